#pragma once
// Writes a sample bank folder: the program folder with ver.txt, the data
// folder with its numbered files and pictures, and the ribbon picture folder.

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace bankgen {

struct Bank {
    QString programDir;                               // where ver.txt and the program live
    QString dataFolder = QStringLiteral("exceldata");  // the data folder's name

    QString dataDir() const { return programDir + QLatin1Char('/') + dataFolder + QLatin1Char('/'); }
    QString examDir() const { return programDir + QStringLiteral("/examdata/"); }
    // DataDir + number + ".mxy"
    QString dataFile(const QString &number) const { return dataDir() + number + QStringLiteral(".mxy"); }

    // GBK text with CRLF line ends. Returns false (and logs) on failure.
    bool writeText(const QString &path, const QStringList &lines) const;
    // A picture stored as PNG whatever the file's extension.
    bool writePicture(const QString &path, const QImage &image) const;
    // Creates the folders.
    bool prepare() const;
};

// The CJK font every drawn caption uses, at a pixel size.
QFont captionFont(int pixelSize, bool bold = false);
// A rectangle in design twips (15 a pixel) as picture pixels.
QRectF twipsToPixels(double left, double top, double width, double height);

// The parts of the bank, each owned by the subsystem whose windows use it.
bool writeShellPart(const Bank &bank);    // ver.txt, information files, shell pictures
bool writeRibbonPart(const Bank &bank);   // examdata: ribbon tab, hover and pressed pictures
bool writeDropdownPart(const Bank &bank); // examdata: drop-down panels, items, flyouts, marks
bool writeQuestionPart(const Bank &bank); // units, steps, question texts, paper table, numbered texts

// Everything, in order. Returns false when any part failed.
bool writeAll(const Bank &bank);

}  // namespace bankgen
