/*
 * Makes gtest print a Verdict by its kind, with the jump character or the menu code and number. It
 * also lets a test collect the warnings logged while a WarningCapture lives.
 */
#pragma once
// Readable verdicts in test failures, and a capture of warnings.

#include "workspace/verdict.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <ostream>

inline void PrintTo(const Verdict &v, std::ostream *os)
{
    static const char *names[] = {"None", "Next", "Jump", "OpenMenu", "ClearAnswer"};
    *os << names[v.kind];
    if (v.kind == Verdict::Jump) *os << '(' << char(v.jump.unicode()) << ')';
    if (v.kind == Verdict::OpenMenu) *os << '(' << v.menuCode << ", menu " << v.menuNo << ')';
}

// Collects the warnings logged while it lives.
class WarningCapture {
public:
    // The list is static and shared, so constructing a capture clears it. The old handler is
    // restored on destruction but never called meanwhile, so captured warnings are not printed.
    WarningCapture() { s_lines = {}; m_old = qInstallMessageHandler(&WarningCapture::handle); }
    ~WarningCapture() { qInstallMessageHandler(m_old); }
    const QStringList &lines() const { return s_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
    {
        // Only warnings are kept, each prefixed with its logging category name, or nothing, and a
        // space.
        if (type == QtWarningMsg)
            s_lines.append(QString::fromLatin1(ctx.category ? ctx.category : "") + u' ' + msg);
    }
    static inline QStringList s_lines;
    QtMessageHandler m_old = nullptr;
};
