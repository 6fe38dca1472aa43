// The question part of the sample bank: the units' question and steps files,
// the numbered text file, the paper table and the fixed papers' set files,
// the font and tab-strip tables and the context menus, all made from the
// description in questions.cpp and tables.cpp.
#include "bank.h"
#include "questions.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "session/questionline.h"
#include "session/questionset.h"
#include "ribbon/ribbonhotspots.h"
#include "workspace/layoutrules.h"
#include "workspace/steprecordbuilder.h"
#include "workspace/sysmenu.h"

#include <QFontMetrics>
#include <QRect>

#include <algorithm>

#include <QDebug>

#include <algorithm>

namespace bankgen {

namespace {

using sample::Act;

// Collects the numbered text lines; a text's line number is its place.
class Texts {
public:
    int add(const QString &text)
    {
        m_lines.append(QString::number(m_lines.size() + 1).rightJustified(3, u'0') + text);
        return int(m_lines.size());
    }
    const QStringList &lines() const { return m_lines; }

private:
    QStringList m_lines;
};

bool typingAct(Act a)
{
    return a >= Act::Type && a <= Act::FormulaBar;
}

// A typed step's hint is only what is typed: the workspace words it itself
// ("输入 " + hint, + " 并按回车键" and the like by the step code), so a
// hint that says how to type or confirm reads twice.
bool bareTypedHint(const QString &hint)
{
    static const QString kWorded[] = {QStringLiteral("输入"), QStringLiteral("回车"), QStringLiteral("单击"),
                                      QStringLiteral("点击"), QStringLiteral("选择"), QStringLiteral("按")};
    for (const QString &w : kWorded)
        if (hint.contains(w)) return false;
    return !hint.trimmed().isEmpty();
}

// The hint label's size in design twips: its lines ("|") in the label's
// own bold 11-point face (15 pixels, rounded up), with room to spare. The
// face falls back per character (Latin, quotes): the pictures' face alone
// measures a hint holding Latin text narrower than it shows.
QSize hintSize(const QString &hint)
{
    QFont face(QStringLiteral("宋体"));
    face.setPixelSize(15);
    face.setBold(true);
    const QFontMetrics label(face), pictures(captionFont(15, true));
    int width = 0;
    const QStringList lines = hint.split(u'|');
    for (const QString &l : lines)
        width = std::max({width, label.horizontalAdvance(l), pictures.horizontalAdvance(l)});
    return {(width + 24) * 15, int(lines.size()) * 20 * 15};
}

// The hint stands below its target, or above it near the screen's foot;
// where the step opens a menu it stands clear of it. A context menu opens
// right of the pointer, down or up as the screen allows: the hint ends left
// of the target's middle, above it. A drop-down opens below its ribbon
// button and its flyouts to the right: the hint ends left of the button,
// just under the ribbon. A palette on the screen keeps its right side free.
// Where the workspace pops a context menu up for a right click on the
// target's middle (design twips): right of the pointer and down, turned
// left near the window's right edge, lifted near its foot. The menus of the
// bank differ in size: the rectangle covers each of them wherever it opens.
QRect contextMenuArea(const sample::Rect &r)
{
    const QPoint pointer((r.left + r.width / 2) / 15, (r.top + r.height / 2) / 15);
    QRect area;
    for (const QSize menu : {QSize(150, 230), QSize(240, 230), QSize(150, 330), QSize(240, 330)})
        area |= QRect(sysmenu::placeMenu(pointer, menu, QRect(0, 0, 1024, 600), 1.0), menu);
    return {area.left() * 15, area.top() * 15, area.width() * 15, area.height() * 15};
}

// The answer window and the question panel docked at its lower right corner (design twips).
constexpr int kScreenWidth = 15360, kScreenHeight = 9000, kPanelWidth = 4980, kPanelHeight = 3630;
constexpr QRect kPanel{kScreenWidth - kPanelWidth, kScreenHeight - kPanelHeight, kPanelWidth, kPanelHeight};

void placeHint(StepRecordBuilder &b, const sample::Step &step, int line)
{
    constexpr int kGap = 120;
    // A typed step's hint is shown as the workspace words it.
    const QSize size = hintSize(typingAct(step.act) ? layoutrules::typedHint(sample::stepCode(step), step.hint).caption
                                                    : step.hint);
    // Wherever it stands, the hint reads whole: on the screen, and left of
    // the question panel docked at its lower right corner. Where a right
    // click on the target opens a menu (the step's own or its alternative),
    // the hint stays clear of it too, and of the target and the drop-down
    // the step opens: beside, above or below the menu, under the ribbon.
    struct Fitted {
        StepRecordBuilder &b;
        QSize size;
        int line;
        QRect menu, target, dropDown;
        // The step's dialog and its controls: the hint stands on none of
        // them and wholly in or wholly out of the box, never across its edge.
        QRect dialog;
        std::vector<QRect> controls;
        bool offDialog(const QRect &h) const
        {
            if (dialog.isEmpty() || !h.intersects(dialog)) return true;
            if (!dialog.contains(h)) return false;
            return std::none_of(controls.begin(), controls.end(), [&h](const QRect &c) { return h.intersects(c); });
        }
        QRect placed(int left, int top) const
        {
            left = std::clamp(left, 0, std::max(0, kScreenWidth - size.width()));
            top = std::clamp(top, 0, std::max(0, kScreenHeight - size.height()));
            if (QRect(left, top, size.width(), size.height()).intersects(kPanel))
                left = std::max(0, kPanel.left() - kGap - size.width());
            return {left, top, size.width(), size.height()};
        }
        bool clear(const QRect &h) const
        {
            const int ribbonFoot = sample::screen::kRibbonBottom * 15;
            const QRect sheet(0, ribbonFoot, kScreenWidth, kScreenHeight - ribbonFoot);
            return sheet.contains(h) && !h.intersects(kPanel) && !h.intersects(menu) && !h.intersects(target)
                   && !h.intersects(dropDown) && offDialog(h);
        }
        void hint(int left, int top) const
        {
            QRect h = placed(left, top);
            const QRect in = h.intersects(menu) ? menu : h.intersects(target) ? target : QRect();
            if (!in.isEmpty() || !offDialog(h)) {
                const int w = size.width(), ht = size.height();
                std::vector<QPoint> tries;
                if (!in.isEmpty())
                    tries = {{in.left() - kGap - w, h.top()}, {in.right() + kGap, h.top()},
                             {h.left(), in.top() - kGap - ht}, {h.left(), in.bottom() + kGap},
                             {in.left() - kGap - w, in.top()}, {in.right() + kGap, in.top()}};
                // Out of the dialog: under it, over it, beside it.
                if (!dialog.isEmpty())
                    tries.insert(tries.end(), {{h.left(), dialog.bottom() + kGap}, {h.left(), dialog.top() - kGap - ht},
                                               {dialog.left() - kGap - w, h.top()}, {dialog.right() + kGap, h.top()}});
                for (const QPoint &t : tries) {
                    const QRect tried = placed(t.x(), t.y());
                    if (clear(tried)) {
                        h = tried;
                        break;
                    }
                }
            }
            b.hint(h.left(), h.top(), line);
        }
    } fit{b, size, line, {}, {}, {}, {}, {}};
    const auto twipRect = [](const sample::Rect &p) { return QRect(p.left, p.top, p.width, p.height); };
    if (step.dialog) {
        fit.dialog = twipRect(step.dialog->place);
        for (const sample::Widget &w : step.dialog->widgets) fit.controls.push_back(twipRect(w.place));
    } else if (step.tabs) {
        // The hint stays while the dialog shows the page it opens on and
        // then the chosen tab's page: off both, and off the tab headers.
        const sample::Rect &d = step.tabs->place;
        fit.dialog = twipRect(d);
        std::vector<sample::Widget> pages = step.tabPage;
        for (const int tab : {step.tabShown, step.tabExpected})
            for (const sample::Widget &w : sample::tabPageWidgets(*step.tabs, tab)) pages.push_back(w);
        for (const sample::Widget &w : pages) fit.controls.push_back(twipRect(w.place));
        const int count = int(step.tabs->tabs.size());
        fit.controls.emplace_back(d.left, d.top + sample::tabgeom::kTop * 15, d.width,
                                  (sample::tabgeom::pageTop(count) - sample::tabgeom::kTop) * 15);
    }
    sample::Rect r = !step.place.empty() ? step.place : !step.confirm.empty() ? step.confirm : step.second;
    if ((step.act == Act::ContextMenu || step.menuAlternative) && !r.empty()) {
        fit.menu = contextMenuArea(r);
        fit.target = QRect(r.left, r.top, r.width, r.height);
    }
    // A typed step confirmed by a click: the hint leaves that box in sight.
    if (typingAct(step.act) && !step.confirm.empty())
        fit.target = QRect(step.confirm.left, step.confirm.top, step.confirm.width, step.confirm.height);
    if (step.act == Act::ContextMenu && !r.empty()) {
        // Too near the sheet's left edge: right of where the menu ends.
        constexpr int kMenuWidth = 240 * 15;
        const int pointer = r.left + r.width / 2;
        if (pointer - kGap < size.width()) {
            fit.hint(pointer + kMenuWidth, r.top);
            return;
        }
        const int above = r.top - kGap - size.height();
        fit.hint(pointer - kGap - size.width(),
               above >= sample::screen::kRibbonBottom * 15 ? above : r.top + r.height + kGap);
        return;
    }
    // A palette and the menu it opens beside: the hint stays off both.
    for (const sample::Widget &w : step.marks)
        if (w.kind == sample::Widget::Palette || w.kind == sample::Widget::Menu)
            fit.menu |= QRect(w.place.left, w.place.top, w.place.width, w.place.height);
    for (const sample::Widget &w : step.marks)
        if (w.kind == sample::Widget::Palette) {
            fit.hint(w.place.left + w.place.width + kGap, r.empty() ? w.place.top : r.top);
            return;
        }
    // A step answered in a drop-down of the ribbon, its own or one of its
    // slots' ("H" + menu id + item).
    int dropMenu = step.act == Act::Ribbon && step.item1 ? step.menuId : 0;
    for (const QString &slot : step.slots)
        if (!dropMenu && slot.startsWith(u'H') && slot.mid(5, 2).toInt() > 0) dropMenu = slot.mid(1, 4).toInt();
    // A drop-down of the sheet opens from Label4 (the filter button): over
    // it ("H20"), under it ("H21", "H24") or at the pointer inside it
    // ("H23"); the hint stands right of all of these, or left where the
    // right has no room, level with the button.
    if (dropMenu >= 2000 && !step.second.empty()) {
        const sample::Rect &from = step.second;
        const QSizeF panel = firstLevelPanelSize(dropMenu, dropMenu % 100);
        fit.dropDown = QRect(from.left, from.top, from.width + int(panel.width()), from.height + int(panel.height()));
        const int right = from.left + from.width + int(panel.width()) + kGap;
        if (right + size.width() <= 15360 - 4980 || from.left - kGap - size.width() < 0)
            fit.hint(right, from.top);
        else
            fit.hint(from.left - kGap - size.width(), from.top);
        return;
    }
    if (dropMenu >= 100 && dropMenu < 2000) {
        // The drop-down opens under the button's picture, from its left: the
        // hint stands left of it, or right of it where the left has no room.
        const int tab = dropMenu / 100, index = dropMenu % 100;
        if (const auto anchor = ribbon::findRow(tab, ribbon::pictureAnchor(tab, index))) {
            // Kept on the screen as the workspace keeps it (scale 1).
            const int width = int(firstLevelPanelSize(dropMenu, index).width());
            const int panelLeft = std::min(int(anchor->left), 15300 - width);
            const int top = (sample::screen::kRibbonBottom + 6) * 15;
            fit.dropDown = QRect(panelLeft, sample::screen::kRibbonBottom * 15, width,
                                 int(firstLevelPanelSize(dropMenu, index).height()));
            const int left = panelLeft - kGap - size.width();
            if (left >= 0) fit.hint(left, top);
            else fit.hint(panelLeft + width + kGap, top);
            return;
        }
    }
    if (r.empty()) r = {6000, 4200, 0, 0};
    const int below = r.top + r.height + 90;
    fit.hint(r.left, below < 8400 ? below : std::max(0, r.top - 450));
}

QString stepRecord(const sample::Step &step, const QString &screenshot,
                   const std::vector<sample::PlacedOverlay> &overlays, Texts &texts)
{
    StepRecordBuilder b;
    b.mainPic(screenshot);
    b.ribbonTab(step.ribbonTab);
    const sample::Rect &r = step.place;
    if (step.act == Act::List)
        b.listStep(texts.add(step.items.join(u'|')), step.listFrom, step.listTo);
    else
        b.stepCode(sample::stepCode(step));
    for (const auto &o : overlays)
        b.overlay(o.overlay.index, o.overlay.place.left, o.overlay.place.top, o.picture, o.overlay.jump);

    if (typingAct(step.act) || step.act == Act::List) {
        b.answerBox(r.left, r.top, r.width, r.height);
        if (!step.confirm.empty())
            b.label1(step.confirm.left, step.confirm.top, step.confirm.width, step.confirm.height, step.jump);
        if (!step.answer.isEmpty()) b.answer(texts.add(step.answer));
        if (!step.initial.isEmpty()) b.initialText(texts.add(step.initial));
        if (!step.format.isEmpty()) b.textFormat(step.format);
    } else if (!r.empty()) {
        b.label1(r.left, r.top, r.width, r.height, step.jump);
    }
    for (int k = 0; k < step.keyAlternatives.size() && k < 3; ++k)
        if (!step.keyAlternatives[k].isEmpty()) b.keystroke(k + 1, step.keyAlternatives[k]);
    if (step.menuAlternative) b.contextMenu(step.menuAlternative, step.menuShortForm);
    if (step.act == Act::Ribbon && step.menuId)
        b.answerSlot(1, StepRecordBuilder::ribbonAction(step.menuId, step.item1, step.item2));
    for (int k = 0; k < step.slots.size() && k < 4; ++k)
        if (!step.slots[k].isEmpty()) b.answerSlot(k + 1, step.slots[k]);
    if (!step.second.empty()) {
        const sample::Rect &f = step.second;
        b.label4(f.left, f.top, f.width, f.height).noAdvanceMark(step.noAdvance);
    }
    if (!step.pointerKind.isNull()) b.pointer(step.pointerKind, step.pointer, step.dragJump);
    if (step.act == Act::DragPicture) b.dropPoint(step.dropLeft, step.dropTop);
    if (step.tabs) b.tabCode(step.tabs->row, step.tabShown, step.tabExpected, step.tabCarrier);
    if (step.back) {
        b.backCode(step.back);
        b.dropPoint(step.backPlace.left, step.backPlace.top);
    }
    if (step.image6Tab) b.image6Tab(step.image6Tab);
    if (!step.hint.isEmpty()) placeHint(b, step, texts.add(step.hint));
    return b.build();
}

QString questionLine(int unit, int number, const sample::Question &q)
{
    QString line = question::codeText(unit * 100 + number) + QString::number(q.steps.size()).rightJustified(2, u'0');
    if (q.illustrated) line += QStringLiteral("picture") + sample::screenshot(unit, number, 0);
    return line + q.text;
}

}  // namespace

bool writeQuestionPart(const Bank &bank)
{
    const auto &units = sample::units();
    Texts texts;
    bool ok = true;

    QString unitCounts;
    for (size_t u = 0; u < units.size(); ++u) {
        QStringList tm, steps;
        const auto &questions = units[u].questions;
        for (size_t q = 0; q < questions.size(); ++q) {
            tm.append(questionLine(int(u), int(q + 1), questions[q]));
            const auto overlays = sample::placedOverlays(int(u), int(q + 1));
            for (size_t s = 0; s < questions[q].steps.size(); ++s) {
                const sample::Step &step = questions[q].steps[s];
                if (typingAct(step.act) && !step.hint.isEmpty() && !bareTypedHint(step.hint)) {
                    qWarning() << "bankgen: unit" << u + 1 << "question" << q + 1 << "step" << s + 1
                               << "words its typed hint" << step.hint;
                    ok = false;
                }
                steps.append(stepRecord(questions[q].steps[s], sample::screenshot(int(u), int(q + 1), int(s + 1)),
                                        overlays[s], texts));
            }
        }
        ok = bank.writeText(bankfiles::unitTmFile(bank.dataDir(), int(u)), tm) && ok;
        ok = bank.writeText(bankfiles::unitStepFile(bank.dataDir(), int(u)), steps) && ok;
        unitCounts += QString::number(questions.size()).rightJustified(2, u'0');
    }
    ok = bank.writeText(bankfiles::commonFile(bank.dataDir()), texts.lines()) && ok;

    const auto &papers = sample::papers();
    QStringList table{QString::number(papers.size()).rightJustified(2, u'0')
                          + QString::number(units.size()).rightJustified(2, u'0'),
                      unitCounts};
    for (const auto &p : papers) table.append(p.codes);
    ok = bank.writeText(bankfiles::paperTableFile(bank.dataDir()), table) && ok;

    // The fixed papers' set files, as a start of each paper writes them.
    for (size_t p = 0; p < papers.size(); ++p) {
        const auto set = questionset::assemble(bank.dataDir(), papers[p].codes, int(p), int(units.size()));
        if (!set.written || !set.leftOut.isEmpty()) {
            qWarning() << "bankgen: fixed paper" << p << "is incomplete";
            ok = false;
        }
    }

    ok = bank.writeText(bank.dataFile(filenum::kFontColourTable), sample::fontColourRows()) && ok;
    ok = bank.writeText(bank.dataFile(filenum::kTabStripTable), sample::tabStripRows()) && ok;
    ok = bank.writeText(bank.contextMenuFile(), sample::contextMenuLines()) && ok;
    return ok;
}

}  // namespace bankgen
