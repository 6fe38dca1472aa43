// The sample bank the build generated, read back the way the program reads it: every step record
// through StepRecord against the description, every picture a step names,
// the context menus, tab strips, cursor files and papers.
#include "bank.h"
#include "questions.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/textfile.h"
#include "platform/vbpicture.h"
#include "session/papertable.h"
#include "session/questionline.h"
#include "workspace/commonfile.h"
#include "workspace/steprecord.h"
#include "workspace/steprecordbuilder.h"
#include "samplebank.h"
#include "testutil.h"

#include <QImageReader>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using namespace bankgen::sample;

// Each question's step codes as the candidate meets them ("L" = a list step).
const std::vector<std::vector<const char *>> kCodes{
    {"0001 9999", "0028 9999", "7000 9999", "6283 9999", "6289 9999", "6290 9999", "6012 9999", "6267 9999",
     "0030 9999", "0001 9201 9999", "9102 9999", "9101 9999"},
    {"0002 0024 9999", "3221 9999", "0001 9999 9999", "0001 0001 0022 8888 9999", "8001 9999", "8002 9999", "3226 7000 9999",
     "3240 9999", "3243 9999", "3225 0021 0001 0021 0001 9999 0021 0001 0021 0001 9999"},
    {"0028 9999", "6009 9999", "6046 9999", "0001 0028 9999", "0028 9999", "0001 0001 0028 9999", "6270 0022 9999",
     "0023 9999", "4140 0022 9999 0022 9999", "3160 0027 9999 0027 9999", "4240 0022 9999 0022 9999", "4125 9999 9999", "3126 0001 0001 3127 9999"},
    {"3161 0001 0001 0001 9999", "3161 0001 0001 L 0001 9999", "3161 0001 0001 0001 9999", "0001 0001 L 0001 0001 9999",
     "0001 0001 L 0001 0001 9999", "3100 0001 9999", "5140 0001 0002 9999", "0001 6266 9999", "7000 0001 L 0001 9999"},
    {"0040 9999", "0041 9999", "0050 9999", "0052 9999", "8002 9999", "3220 0001 0001 9999", "8003 9999",
     "8004 9999", "8006 9999", "8007 9999", "8008 9999", "8009 9999"},
    {"7000 9999", "7000 0001 9999", "7000 0020 0001 9999", "7000 9999", "7000 9999", "7000 9999", "7000 9999", "7000 9999",
     "7000 9999", "7000 0001 0020 0001 9999", "7000 7000 9999", "0024 9999", "7000 9999", "7000 9999", "7000 9999", "7000 9999",
     "7000 9999", "7000 9999"},
};

// Adds two helpers over the suite's bank. text looks a field up in the bank's common file, and
// decodes tells whether a data-folder picture reads back as an image.
class SampleSteps : public SampleBankSuite {
protected:
    // The common file's path is rebuilt from the bank's data folder on each call, then
    // commonfile::textFor returns the text stored under the field.
    static QString text(const QString &field) { return commonfile::textFor(bankfiles::commonFile(bank->dataDir()), field); }
    // Returns true only when QImageReader yields a non-null image. A missing file or one in an
    // unreadable format both give false.
    static bool decodes(const QString &picture)
    {
        QImageReader reader(bank->dataFile(picture));
        // The format is taken from the file's bytes rather than from its name, so the reader does
        // not depend on the file's suffix.
        reader.setDecideFormatFromContent(true);
        return !reader.read().isNull();
    }
};

// Checks the four geometry values and the jump of one box. The what label tags each failure so a
// report names the box that differs.
void expectBox(const BoxField &b, const Rect &r, QChar jump, const char *what)
{
    EXPECT_EQ(b.left, r.left) << what;
    EXPECT_EQ(b.top, r.top) << what;
    EXPECT_EQ(b.width, r.width) << what;
    EXPECT_EQ(b.height, r.height) << what;
    EXPECT_EQ(b.jump, QString(jump)) << what;
}

}  // namespace

// Reads every unit's step records back and compares them field by field with the sample
// description. It then compares each question's sequence of codes with its row in kCodes.
TEST_F(SampleSteps, RecordsCarryTheIntendedCodesAndFields)
{
    // kCodes must hold one row per unit, because kCodes[u] is indexed below with no other bound.
    ASSERT_EQ(units().size(), kCodes.size());
    for (size_t u = 0; u < units().size(); ++u) {
        const auto records = unitRecords(int(u));
        const auto &questions = units()[u].questions;
        // Each question in the description must have exactly one vector of records, and the kCodes
        // row must list one code string per question.
        ASSERT_EQ(records.size(), questions.size());
        ASSERT_EQ(kCodes[u].size(), questions.size()) << "unit " << u;
        // placedOverlays numbers questions from 1, hence q + 1.
        const auto placed = [&](size_t q) { return placedOverlays(int(u), int(q + 1)); };
        for (size_t q = 0; q < questions.size(); ++q) {
            QStringList codes;
            // Holds one list of placed overlays per step, indexed by the step's 0-based position
            // s.
            const auto overlays = placed(q);
            for (size_t s = 0; s < records[q].size(); ++s) {
                // Question and step are shown 1-based, matching the numbering used by screenshot()
                // below.
                SCOPED_TRACE(QStringLiteral("unit %1 question %2 step %3").arg(u).arg(q + 1).arg(s + 1).toStdString());
                const StepRecord &r = records[q][s];
                const Step &step = questions[q].steps[s];
                // Every record line must have exactly the minimum length, so each fixed column is
                // read from the same place in every record.
                ASSERT_EQ(r.line().size(), stepcol::MinLength);
                // A list step adds "L" in place of its code. For example, the unit-3 row "3161
                // 0001 0001 L 0001 9999" has its fourth step as a list step.
                codes << (r.isListStep() ? QStringLiteral("L") : r.stepCode());
                EXPECT_EQ(r.mainPic(), screenshot(int(u), int(q + 1), int(s + 1)));
                EXPECT_EQ(r.ribbonTab(), step.ribbonTab);
                if (r.isListStep()) {
                    // The list's items are stored in the common file under the field the record
                    // names, and commonfile::items splits that text into items.
                    EXPECT_EQ(commonfile::items(text(r.listLineField())), step.items);
                    EXPECT_EQ(r.initialListIndex(), step.listFrom);
                    EXPECT_EQ(r.expectedListIndex(), step.listTo);
                }
                // A step counts as typing when its code begins "002" (for example 0021, 0022 or
                // 0028) or when it is a list step. A code such as 0030 is not a typing step.
                const bool typing = r.stepCode().startsWith(u"002") || r.isListStep();
                if (typing) {
                    // ASSERT_TRUE returns from the whole test, so a typing step without an answer
                    // box stops all later checks.
                    ASSERT_TRUE(r.hasAnswerBox());
                    // The expected jump is taken from the record itself, so only the answer box's
                    // geometry is compared with the description.
                    expectBox(r.answerBox(), step.place, r.answerBox().jump.at(0), "answer box");
                    // List steps carry no typed answer; their answer is the expected list index
                    // checked above.
                    if (!r.isListStep()) { EXPECT_EQ(text(r.answerField()), step.answer); }
                    if (!step.initial.isEmpty()) { EXPECT_EQ(text(r.initialTextField()), step.initial); }
                    // For a typing step, label1 holds the confirmation box, and it carries the
                    // step's jump.
                    if (!step.confirm.empty()) expectBox(r.label1(), step.confirm, step.jump, "red box");
                    if (!step.format.isEmpty()) { EXPECT_EQ(r.textFormat(), step.format); }
                } else if (!step.place.empty()) {
                    // For a non-typing step that has a place, label1 is the hotspot. Without a
                    // place, the record must have no label1 at all.
                    expectBox(r.label1(), step.place, step.jump, "hotspot");
                } else {
                    EXPECT_FALSE(r.hasLabel1());
                }
                if (!step.hint.isEmpty()) { EXPECT_EQ(text(r.hintField()), step.hint); }
                // keyAlternatives is 0-based, while keystroke slots are numbered from 1.
                for (int k = 0; k < step.keyAlternatives.size(); ++k)
                    EXPECT_EQ(r.keystrokeCode(k + 1), step.keyAlternatives[k]);
                // A zero menuAlternative means the description names no context menu, so there is
                // nothing to compare.
                if (step.menuAlternative) { EXPECT_EQ(r.contextMenuCode(), step.menuAlternative); }
                // A jump of the step's own ribbon command is written over slot 1.
                if (step.act == Act::Ribbon && step.menuId && (step.slots.isEmpty() || step.slots[0].isEmpty())) {
                    // The expected value is the encoding StepRecordBuilder::ribbonAction makes
                    // from the menu id and its two items. When slot 1 is set explicitly, the loop
                    // below checks it instead.
                    EXPECT_EQ(r.answerSlot(1), StepRecordBuilder::ribbonAction(step.menuId, step.item1, step.item2));
                }
                // Empty entries in step.slots are not compared, so those record slots may hold
                // anything.
                for (int k = 0; k < step.slots.size(); ++k)
                    if (!step.slots[k].isEmpty()) { EXPECT_EQ(r.answerSlot(k + 1), step.slots[k]); }
                // label4 must be present exactly when the description gives a second rectangle.
                EXPECT_EQ(r.hasLabel4(), !step.second.empty());
                if (r.hasLabel4()) {
                    // The second hotspot is always expected to carry the jump '0'.
                    expectBox(r.label4(), step.second, u'0', "second hotspot");
                    EXPECT_EQ(r.noAdvance(), step.noAdvance);
                    // The band shift is compared only for band kinds "004" and "005".
                    if (r.bandKind() == u"004" || r.bandKind() == u"005") { EXPECT_EQ(r.bandShift(), step.shift); }
                }
                // A null pointerKind means the description leaves the pointer unspecified, so
                // neither field is checked.
                if (!step.pointerKind.isNull()) {
                    EXPECT_EQ(r.pointerKind(), step.pointerKind);
                    EXPECT_EQ(r.pointerNumber(), step.pointer);
                }
                // For a picture drag, the drop point is compared, and overlay 5 must show the
                // picture of this step's last placed overlay. That requires overlays[s] to be
                // non-empty.
                if (step.act == Act::DragPicture) {
                    EXPECT_EQ(r.dropLeft(), step.dropLeft);
                    EXPECT_EQ(r.dropTop(), step.dropTop);
                    EXPECT_EQ(r.overlay(5).picture, overlays[s].back().picture);
                }
                // A record is a tab step exactly when the description gives a tab strip.
                EXPECT_EQ(r.isTabStep(), step.tabs != nullptr);
                if (step.tabs) {
                    EXPECT_EQ(r.tabRow(), QString(step.tabs->row));
                    EXPECT_EQ(r.tabShown(), step.tabShown);
                    EXPECT_EQ(r.tabExpected(), step.tabExpected);
                    EXPECT_EQ(r.tabCarrier(), step.tabCarrier);
                }
                // Back steps reuse the drop columns to hold the place the candidate returns to.
                EXPECT_EQ(r.isBackStep(), step.back > 0);
                if (step.back) {
                    EXPECT_EQ(r.backSteps(), step.back);
                    EXPECT_EQ(r.dropLeft(), step.backPlace.left);
                    EXPECT_EQ(r.dropTop(), step.backPlace.top);
                }
                EXPECT_EQ(r.image6TabNumber(), step.image6Tab);
                // Each placed overlay is checked at its own overlay index, together with its
                // position and jump.
                for (const PlacedOverlay &o : overlays[s]) {
                    const OverlayField f = r.overlay(o.overlay.index);
                    EXPECT_EQ(f.picture, o.picture);
                    EXPECT_EQ(f.left, o.overlay.place.left);
                    EXPECT_EQ(f.top, o.overlay.place.top);
                    EXPECT_EQ(f.jump, QString(o.overlay.jump));
                }
            }
            // The joined codes must match the kCodes row exactly. For example, the first question
            // of unit 0 must give "0001 9999".
            EXPECT_EQ(codes.join(u' '), QString::fromLatin1(kCodes[u][q])) << "unit " << u << " question " << q + 1;
        }
    }
}

// Collects a label for each code and feature seen across all records, then expects every listed
// label to have appeared at least once.
TEST_F(SampleSteps, TheBankUsesEveryKindOfStep)
{
    QSet<QString> seen;
    // Inserts the label only when the condition holds; seen is a set, so repeated sightings do not
    // matter.
    auto note = [&](bool on, const char *what) { if (on) seen.insert(QString::fromLatin1(what)); };
    for (size_t u = 0; u < units().size(); ++u)
        for (const auto &question : unitRecords(int(u)))
            for (const StepRecord &r : question) {
                const QString code = r.stepCode();
                // The raw step code goes into the set, so plain codes such as "0028" match entries
                // in the list below directly.
                seen.insert(r.isListStep() ? QStringLiteral("L") : code);
                const int v = r.stepCodeValue();
                // Codes 3000 to 6000 inclusive are counted as context-menu steps.
                note(v >= 3000 && v <= 6000, "context menu");
                // The code must begin with 9, have 1 as its second digit, end in 02, and not be
                // 9999. From kCodes, "9102" qualifies, while "9101" and "9201" do not.
                note(code.startsWith(u'9') && code != u"9999" && r.stepCode().mid(1, 1) == u"1" && code.endsWith(u"02"), "shift right click");
                // A key field beginning with P counts when it appears in any of the first three
                // key fields.
                note(r.keyField(1).startsWith(u'P') || r.keyField(2).startsWith(u'P') || r.keyField(3).startsWith(u'P'), "P");
                note(r.keyField(1).startsWith(u"RA"), "RA");
                // Fields starting with "RA" are excluded here, so "R" and "RA" are counted as
                // separate kinds.
                note(r.keyField(1).startsWith(u'R') && !r.keyField(1).startsWith(u"RA"), "R");
                note(r.isTabStep() && r.tabRow() == u"A", "one-row tabs");
                note(r.isBackStep(), "Q");
                // The hotspot jump counts only when label1 exists and its jump is something other
                // than "0".
                note(r.label1().jump != u"0" && r.hasLabel1(), "hotspot jump");
                // All six overlay slots are scanned. An empty jump and a "0" jump both count as no
                // jump.
                for (int k = 1; k <= 6; ++k) note(r.overlay(k).jump != u"0" && !r.overlay(k).jump.isEmpty(), "picture jump");
                note(r.pointerKind() == u'M', "cursor file");
                note(r.pointerKind() == u'S', "standard pointer");
            }
    // 0020 and 0026 have no natural use in the sample: every typed answer
    // there is confirmed, and each confirmation can be Enter. 0025 neither:
    // its Enter leaves a wrong text in the box. 0003 neither: a right click
    // that opens a menu is a context-menu step.
    for (const char *c : {"0001", "0002", "0030", "0021", "0022", "0023", "0024", "0027",
                          "0028", "0040", "0041", "0050", "8001", "8002", "8003", "8004", "8006", "8007", "8008", "8009",
                          "8888", "7000", "9999", "L", "context menu", "shift right click", "P", "R", "RA",
                          "one-row tabs", "Q", "hotspot jump", "picture jump", "cursor file",
                          "standard pointer"})
        EXPECT_TRUE(seen.contains(QString::fromLatin1(c))) << c;
}

// Opens every picture the bank refers to: question illustrations, full-size main screens, named
// overlays and each page of the tab strips. It also requires at least two illustrated questions.
TEST_F(SampleSteps, EveryPictureAStepNamesDecodes)
{
    // The tab-strip table is read once; its rows are picked below by a tab step's row letter.
    const auto rows = textfile::readLines(bank->dataFile(filenum::kTabStripTable));
    ASSERT_TRUE(rows);
    for (size_t u = 0; u < units().size(); ++u) {
        // The unit's question file holds one line per question, in the same order as the records.
        const auto tm = textfile::readLines(bankfiles::unitTmFile(bank->dataDir(), int(u)));
        ASSERT_TRUE(tm);
        const auto records = unitRecords(int(u));
        for (size_t q = 0; q < records.size(); ++q) {
            const QuestionLine line = QuestionLine::parse(tm->at(qsizetype(q)));
            if (line.hasPicture) { EXPECT_TRUE(decodes(line.picture)) << line.picture.toStdString(); }
            for (const StepRecord &r : records[q]) {
                // Main screens must not only decode but have exactly the screen size. A null image
                // fails this check as well.
                QImageReader screen(bank->dataFile(r.mainPic()));
                screen.setDecideFormatFromContent(true);
                EXPECT_EQ(screen.read().size(), QSize(screen::kWidth, screen::kHeight)) << r.mainPic().toStdString();
                for (int k = 1; k <= 6; ++k) {
                    const QString pic = r.overlay(k).picture;
                    // An overlay named 000000 is not opened, so only named overlays have to
                    // decode.
                    if (pic != u"000000") { EXPECT_TRUE(decodes(pic)) << pic.toStdString(); }
                }
                if (!r.isTabStep()) continue;
                // The strip's row names a page for every tab.
                const QString row = rows->value(r.tabRow().at(0).unicode() - u'A');
                // The number of tabs on the strip is read from the row's second character.
                const int count = StepRecord::tabNumber(row.mid(1, 1));
                // The expected tab must lie within the strip's tab count.
                ASSERT_GE(count, r.tabExpected());
                // Page k's name is the six characters starting at offset 10k - 1. So tab 1 is read
                // from offset 9 and tab 2 from offset 19.
                for (int k = 1; k <= count; ++k) EXPECT_TRUE(decodes(row.mid(10 * k - 1, 6))) << k;
            }
        }
    }
    int illustrated = 0;
    for (size_t u = 0; u < units().size(); ++u) {
        const auto tm = textfile::readLines(bankfiles::unitTmFile(bank->dataDir(), int(u)));
        // hasPicture is a bool, so each illustrated question adds 1 to the count.
        for (const QString &l : *tm) illustrated += QuestionLine::parse(l).hasPicture;
    }
    EXPECT_GE(illustrated, 2);
}

// An illustration's red 样图 caption stands below its eight rows of cells,
// covering none of them: inside the red frame, the cells hold no red.
TEST_F(SampleSteps, TheIllustrationsCaptionCoversNoCell)
{
    // Counts the illustrations scanned, so the final check proves at least two were actually
    // examined.
    int seen = 0;
    for (size_t u = 0; u < units().size(); ++u) {
        const auto tm = textfile::readLines(bankfiles::unitTmFile(bank->dataDir(), int(u)));
        ASSERT_TRUE(tm);
        for (const QString &l : *tm) {
            const QuestionLine q = QuestionLine::parse(l);
            // Questions without an illustration, or whose picture name is empty, are skipped.
            if (!q.hasPicture || q.picture.isEmpty()) continue;
            QImageReader reader(bank->dataFile(q.picture));
            reader.setDecideFormatFromContent(true);
            const QImage img = reader.read();
            ASSERT_FALSE(img.isNull()) << q.picture.toStdString();
            int red = 0;
            // Eight rows of 18-pixel cells end at y = 144. The 3-pixel inset on the top, left and
            // right keeps the red frame out of the scan.
            for (int y = 3; y < 8 * 18; ++y)
                for (int x = 3; x < img.width() - 3; ++x) {
                    const QColor c = img.pixelColor(x, y);
                    // A pixel counts as red when red is above 180 and both green and blue are
                    // below 90. The bool adds 0 or 1.
                    red += c.red() > 180 && c.green() < 90 && c.blue() < 90;
                }
            EXPECT_EQ(red, 0) << q.picture.toStdString();
            ++seen;
        }
    }
    EXPECT_GE(seen, 2);
}

// The menu block and item a context-menu code names, read as the menu fill reads it.
TEST_F(SampleSteps, ContextMenusHoldTheItemsTheStepsExpect)
{
    // Reads the context-menu file, which holds the blocks of menu items.
    const auto lines = textfile::readLines(bank->contextMenuFile());
    ASSERT_TRUE(lines);
    // 540 lines is four families of 135 lines, and each family is nine menus of 15 lines.
    ASSERT_EQ(lines->size(), 540);
    // Group position (tens digit) -> block line of its items.
    static const int kItemsLine[] = {0, 3, 4, 6, 7, 9, 10, 12, 14, 15};
    // A zero entry means the group has no header line to check.
    static const int kHeaderLine[] = {0, 2, 0, 5, 0, 8, 0, 11, 13, 0};
    int menus = 0;
    for (size_t u = 0; u < units().size(); ++u)
        for (const auto &question : unitRecords(int(u)))
            for (const StepRecord &r : question) {
                const int v = r.stepCodeValue();
                // An explicit context-menu code takes precedence. Otherwise a step code from 3000
                // to 6000 is itself the menu code.
                int code = r.contextMenuCode() ? r.contextMenuCode() : (v >= 3000 && v <= 6000 ? v : 0);
                if (!code) continue;
                ++menus;
                // The menu digit comes from the code that opens the menu: the step code or the "R" field.
                const int opener = v >= 3000 && v <= 6000 ? v : code;
                const int family = code / 1000 - 2, menu = (opener / 100) % 10, group = (code / 10) % 10,
                          item = code % 10;
                SCOPED_TRACE(code);
                // Group 0 has no items line in the table, so a code whose tens digit is 0 fails
                // here.
                ASSERT_GE(group, 1);
                const int first = 135 * (family - 1) + 15 * (menu - 1);   // lines before the block
                if (kHeaderLine[group]) { EXPECT_NE(lines->at(first + kHeaderLine[group] - 1), u"0"); }
                // Items are separated by '|', and the item digit indexes them from 0.
                const QStringList items = lines->at(first + kItemsLine[group] - 1).split(u'|');
                ASSERT_LT(item, items.size());
                EXPECT_FALSE(items[item].isEmpty());
                EXPECT_NE(items[item], u"-");
                EXPECT_NE(items[item], u"0");
            }
    // At least fifteen records, counted across every unit, must name or open a context menu.
    EXPECT_GE(menus, 15);
}

// Each cursor file listed by the sample must start with the fixed four-byte header and load
// through vbpic::cursorFromFile. It must also yield the described hotspot and a 32 by 32 pixmap.
TEST_F(SampleSteps, CursorFilesDecodeWithTheirHotspots)
{
    for (const CursorFile &c : cursorFiles()) {
        SCOPED_TRACE(c.number);
        // The header is checked on the raw bytes, apart from the loader.
        const QByteArray head = testutil::readAll(bank->cursorFile(c.number)).left(4);
        EXPECT_EQ(head, QByteArray("\0\0\2\0", 4));
        QCursor cursor;
        ASSERT_TRUE(vbpic::cursorFromFile(bank->cursorFile(c.number), &cursor));
        EXPECT_EQ(cursor.hotSpot(), QPoint(c.hotX, c.hotY));
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
    }
}

// Reads the paper table and checks that every paper holds 40 codes, each naming an existing unit
// and question.
TEST_F(SampleSteps, PapersHoldFortyValidCodes)
{
    const PaperTable t = PaperTable::read(bankfiles::paperTableFile(bank->dataDir()));
    ASSERT_GE(t.paperCount, 4);
    ASSERT_GE(t.unitCount, 5);
    int questions = 0;
    for (int u = 0; u < t.unitCount; ++u) questions += t.unitQuestionCount(u);
    EXPECT_GE(questions, 48);
    for (int p = 0; p < t.paperCount; ++p) {
        const QString codes = t.paperCodes(p);
        // 160 characters are 40 codes of four digits each.
        ASSERT_EQ(codes.size(), 160) << p;
        for (int k = 0; k < 40; ++k) {
            // A code is the unit times 100 plus the question number, so "0312" means unit 3,
            // question 12. Text that is not a number parses as 0 and then fails the question check
            // below.
            const int code = codes.mid(4 * k, 4).toInt();
            EXPECT_LT(code / 100, t.unitCount) << p << '/' << k;
            EXPECT_GE(code % 100, 1) << p << '/' << k;
            EXPECT_LE(code % 100, t.unitQuestionCount(code / 100)) << p << '/' << k;
        }
    }
}

// Each record with an answer box that is not a tab step names three rows of the font-colour table.
// All three must hold more than one character after trimming.
TEST_F(SampleSteps, AnswerBoxFormatsNameFilledTableRows)
{
    const auto rows = textfile::readLines(bank->dataFile(filenum::kFontColourTable));
    ASSERT_TRUE(rows);
    // At least 30 rows are needed, because the highest row a format can name is 29.
    ASSERT_GE(rows->size(), 30);
    for (size_t u = 0; u < units().size(); ++u)
        for (const auto &question : unitRecords(int(u)))
            for (const StepRecord &r : question) {
                if (!r.hasAnswerBox() || r.isTabStep()) continue;
                const QString f = r.textFormat();
                // Format characters 7, 8 and 9 each pick a row within a band of ten. For example,
                // digits 3, 5 and 2 give rows 3, 15 and 22.
                for (int row : {f.mid(7, 1).toInt(), 10 + f.mid(8, 1).toInt(), 20 + f.mid(9, 1).toInt()})
                    EXPECT_GT(rows->at(row).trimmed().size(), 1) << f.toStdString() << " row " << row;
            }
}
