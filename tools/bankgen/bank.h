#pragma once
// Writes a sample bank folder: the program folder with ver.txt, the data
// folder with its numbered files and pictures, and the ribbon picture folder.

#include "base/bankfiles.h"

#include <QSizeF>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class QPainter;

namespace bankgen {

struct Bank {
    QString programDir;                               // where ver.txt and the program live
    QString dataFolder = QStringLiteral("exceldata");  // the data folder's name

    QString dataDir() const { return bankfiles::dataDir(programDir, dataFolder); }
    QString examDir() const { return bankfiles::examDataDir(programDir); }
    // A numbered file of the data folder / of the ribbon picture folder.
    QString dataFile(const QString &number) const { return bankfiles::numberedFile(dataDir(), number); }
    QString examFile(const QString &name) const { return bankfiles::numberedFile(examDir(), name); }
    // The program folder's context-menu captions and cursor files "ico" + nn + ".CUR".
    QString contextMenuFile() const { return programDir + QStringLiteral("/sMenu.sys"); }
    QString cursorFile(int number) const
    {
        return programDir + QStringLiteral("/ico%1.CUR").arg(number, 2, 10, QLatin1Char('0'));
    }

    // GBK text with CRLF line ends. Returns false (and logs) on failure.
    bool writeText(const QString &path, const QStringList &lines) const;
    // A picture stored as PNG whatever the file's extension; a quality of
    // 80 trades a third more bytes for a much quicker encoding.
    bool writePicture(const QString &path, const QImage &image, int quality = -1) const;
    // Creates the folders.
    bool prepare() const;
};

// A picture to draw on, filled (transparent unless told).
QImage canvas(int w, int h, const QColor &fill = Qt::transparent);
// The CJK font every drawn caption uses, at a pixel size.
QFont captionFont(int pixelSize, bool bold = false);
// Design twips (twips::kPerPixel a pixel) as picture pixels.
double twipsToPixels(double twips);
QRectF twipsToPixels(double left, double top, double width, double height);

// What a picture shows where: each control drawn, its rectangle (picture
// pixels) and its caption, so tests can find a named control in a picture.
struct Drawn {
    QRectF rect;
    QString caption;
    QString owner;   // the menu a drop-down entry belongs to, else empty
    QRectF text{};   // where a drop-down entry's caption is drawn (null: no caption drawn)
};
using Scene = std::vector<Drawn>;

// The ribbon screenshot of a tab, as the ribbon picture folder holds it and
// as every screenshot of a step on that tab shows it at its top.
QImage tabPicture(int tab, Scene *scene = nullptr);
// Button `index` of `tab` drawn again where the tab picture has it: pressed
// (a format the active cell has), a colour button with the bar of the
// colour chosen last (an invalid colour keeps its own), or with another
// caption (empty keeps its own). Returns where it is drawn (pixels).
QRectF drawRibbonButtonState(QPainter &p, int tab, int index, bool pressed, const QColor &bar = {},
                             const QString &caption = {});
// A first-level drop-down (a menu id, or a chrome menu by its hotspot), its
// long list's scrolled page when asked, and a flyout by key.
QImage panelPicture(int32_t menuId, int32_t zhuIndex, bool scrolled = false, Scene *scene = nullptr);
QImage flyoutPicture(int32_t key, Scene *scene = nullptr);
// The hover picture every palette shares for swatch `item` (1-70): the lit
// swatch at its corner and the tip naming its colour (the scene's entries are
// the tip's lines).
QImage paletteHoverPicture(int item, Scene *scene = nullptr);
// The colour of a palette's swatch `item` (1-60 theme colours, 61-70 standard).
QColor swatchColour(int item);

namespace sample { struct Step; struct PlacedOverlay; }
// The screenshot of step `step` (from 1) of question `question` (from 1) of
// unit `unit` (from 0), and the page of a tab-strip step's expected tab as its
// carrier picture shows it (scene rectangles in screen pixels).
QImage stepScreenshot(int unit, int question, int step, Scene *scene = nullptr);
// The selection that screenshot shows ("B3", "3:3" a whole row, "C:C" a whole column).
QString shownSelection(int unit, int question, int step);
QImage tabPagePicture(const sample::Step &step, Scene *scene = nullptr);
// An overlay picture as the bank holds it.
QImage overlayPictureImage(const sample::PlacedOverlay &placed);

// The parts of the bank, each drawn for the windows that use it.
bool writeShellPart(const Bank &bank);    // ver.txt, information files, shell pictures
bool writeRibbonPart(const Bank &bank);   // examdata: ribbon tab, hover and pressed pictures
bool writeDropdownPart(const Bank &bank); // examdata: drop-down panels, items, flyouts, marks
bool writeQuestionPart(const Bank &bank); // units, steps, question texts, paper table, numbered texts, tables
bool writeScreenPart(const Bank &bank);   // screenshots, overlays, tab pages, illustrations, cursor files
bool writeHomePart(const Bank &bank);     // the home screen's pictures and button strips, sample banner
bool writeExamPart(const Bank &bank);     // login pages, hand-in and notice faces, score report
bool writePanelPart(const Bank &bank);    // the question panel's and the input-method setting's pictures
// The size (twips) of the first-level drop-down a ribbon button opens, as its picture is drawn.
QSizeF firstLevelPanelSize(int32_t menuId, int32_t zhuIndex);
bool writeHelpPart(const Bank &bank);     // the five help topics

// The sample module's subject (ver.txt line 1).
QString sampleSubject();
// A help topic's page (0-4) as lines of HTML.
QStringList sampleHelpPage(int topic);
// The places (第1、2套) the question panel and the score report give the
// sample's sprint or mock papers: their rows in the paper table, from 1.
enum class PaperKind { Sprint, Mock };
QString paperSets(PaperKind kind);
// The small second text of a home button's face ("" for none).
QString homeFaceNote(int number);
// The caption a button face of the question panel carries ("" for none).
QString panelFaceCaption(const QString &name);

// The update: the bank's installed list (its version first), and a sample
// update server's folder tree with a newer list and its files.
inline const QString kSampleInstalledVersion = QStringLiteral("202612011200");
inline const QString kSampleServerVersion = QStringLiteral("202701011200");
QStringList sampleInstalledList();
bool writeUpdateServer(const Bank &bank, const QString &serverDir);

// Everything, in order. Returns false when any part failed.
bool writeAll(const Bank &bank);

}  // namespace bankgen
