/*
 * Shows local help pages in a QTextBrowser that loads every resource through loadResource.
 * navigate records the page and its folder, then has the browser read it. loadResource answers the
 * page request with the file's decoded text, or the missing-page text, and answers other requests
 * only with files from that folder. m_lastReadOk carries the page read's outcome from loadResource
 * back to navigate, so it must be reset before the browser reads.
 */
#include "platform/helpbrowser.h"

#include "base/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextDocument>
#include <cctype>

HelpBrowser::HelpBrowser(QWidget *parent, const QString &name) : QTextBrowser(parent)
{
    setObjectName(name);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setAcceptDrops(false);
    setUndoRedoEnabled(false);
}

bool HelpBrowser::navigate(const QString &path, const QString &fragment)
{
    const QFileInfo info(path);
    // m_file and m_folder are set before the load, because loadResource runs during setSource or
    // reload and checks each request against them.
    m_file = path;
    m_folder = QDir::cleanPath(info.absolutePath());
    m_lastReadOk = false;
    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    // A page shown again is read again: the update may have replaced it.
    if (source().adjusted(QUrl::RemoveFragment) == url) reload();
    else setSource(url, QTextDocument::HtmlResource);
    // No way back or forward to a page the owner did not choose.
    clearHistory();
    if (!fragment.isEmpty()) scrollToAnchor(fragment);
    return m_lastReadOk;
}

QString HelpBrowser::decodePage(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder byMark = QStringDecoder::decoderForHtml(bytes);
        if (byMark.isValid()) return byMark.decode(bytes);
    }
    const QByteArray head = bytes.left(1024).toLower();
    qsizetype at = head.indexOf("charset=");
    if (at >= 0) {
        // Skips "charset=" (8 characters) and any quotes or blanks after it, then takes the run of
        // letters, digits, '-' and '_': for charset="utf-8" that gives utf-8.
        at += 8;
        while (at < head.size() && (head[at] == '"' || head[at] == '\'' || head[at] == ' ')) ++at;
        qsizetype end = at;
        while (end < head.size() && (std::isalnum(static_cast<unsigned char>(head[end])) || head[end] == '-' || head[end] == '_'))
            ++end;
        const QByteArray charset = head.mid(at, end - at);
        if (!charset.isEmpty()) {
            QStringDecoder declared(charset.constData());
            if (declared.isValid()) return declared.decode(bytes);
        }
    }
    // Also reached when the declared name is one QStringDecoder does not know.
    return textfile::decodeGbk(bytes);
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    // Refusals hand back an empty value, not a null one: on a null value the
    // document would go and read the file itself.
    if (type == QTextDocument::HtmlResource) {
        // Only the file navigate recorded is read as a page; any other HTML request, such as a
        // followed link, gets empty text.
        if (!name.isLocalFile()
            || QFileInfo(name.toLocalFile()).absoluteFilePath() != QFileInfo(m_file).absoluteFilePath())
            return QVariant(QString());
        const auto bytes = textfile::readBytes(name.toLocalFile());
        m_lastReadOk = bytes.has_value();
        return QVariant(bytes ? decodePage(*bytes) : m_missingText);
    }
    QUrl url = name;
    // A relative name such as pic.png resolves against the page's folder, and the file must then
    // lie directly in that folder, so sub/pic.png and ../x.css load as nothing.
    if (url.isRelative()) url = QUrl::fromLocalFile(m_folder + QLatin1Char('/')).resolved(url);
    if (m_folder.isEmpty() || !url.isLocalFile() || url.hasQuery()) return QVariant(QByteArray());
    const QFileInfo file(url.toLocalFile());
    if (QDir::cleanPath(file.absolutePath()) != m_folder) return QVariant(QByteArray());
    const auto bytes = textfile::readBytes(file.absoluteFilePath());
    if (!bytes) return QVariant(QByteArray());
    if (type == QTextDocument::StyleSheetResource) return QVariant(decodePage(*bytes));
    return QVariant(*bytes);
}
