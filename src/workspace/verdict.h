#pragma once
// What a judged action asks the workspace to do. The rules return one
// verdict per action; the window carries it out and never judges the same
// action a second time (ActionGate).

#include <QChar>
#include <QString>

struct Verdict {
    enum Kind {
        None,         // the action does not answer the step: change nothing
        Next,         // doNext
        Jump,         // GoStep(jump)
        OpenMenu,     // fill the context menu (code, menuNo) and pop it up at the pointer
        ClearAnswer,  // a wrong answer confirmed with Enter: empty Text1
    };
    Kind kind = None;
    QChar jump;        // Jump: the jump code, passed to GoStep unchanged
    int menuNo = 0;    // OpenMenu: the menu digit (ContextMenuNo)
    int menuCode = 0;  // OpenMenu: the context-menu code the menu is filled for

    static Verdict none() { return {}; }
    static Verdict next() { return {Next, {}, 0, 0}; }
    static Verdict jumpTo(QChar code) { return {Jump, code, 0, 0}; }
    static Verdict clearAnswer() { return {ClearAnswer, {}, 0, 0}; }
    static Verdict openMenu(int code, int menuNo) { return {OpenMenu, {}, menuNo, code}; }
    // The hit rule: jump code "0" (or a field past the end of the record)
    // goes to the next step, any other code jumps by it.
    static Verdict hit(const QString &jumpCode)
    {
        if (jumpCode.isEmpty() || jumpCode == u"0") return next();
        return jumpTo(jumpCode[0]);
    }
    // A jump only when the code is not "0": a picture or hotspot whose code
    // is "0" does not react.
    static Verdict jumpIfSet(const QString &jumpCode)
    {
        if (jumpCode.isEmpty() || jumpCode == u"0") return none();
        return jumpTo(jumpCode[0]);
    }

    bool isNone() const { return kind == None; }
    bool advances() const { return kind == Next || kind == Jump; }
    friend bool operator==(const Verdict &, const Verdict &) = default;
};

// One physical action (a press with its release and click, a key press, a
// change the candidate made to an answer box) answers at most one step. The
// window starts an action with begin() on each press (the second press of a
// double click included), key and such change, and when a question is
// loaded; it passes every verdict of that action through take(): once a
// verdict that advances the step or opens the context menu has been taken,
// the later events of the same action (the release that ends a double click
// on a double-click step, the rest of a right click whose menu was used) are
// judged as nothing.
class ActionGate {
public:
    void begin() { m_spent = false; }
    Verdict take(const Verdict &v)
    {
        if (m_spent) return Verdict::none();
        if (v.advances() || v.kind == Verdict::OpenMenu) m_spent = true;
        return v;
    }
    bool spent() const { return m_spent; }

private:
    bool m_spent = false;
};
