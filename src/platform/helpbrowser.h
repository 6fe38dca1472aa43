#pragma once
// The embedded browser of the help pages (ui): a QTextBrowser that runs no
// scripts, fetches nothing from the network and follows no link by itself.
//  - navigate(path) shows a local HTML file, read through the guarded reader
//    and decoded by the charset its head declares (GBK when it declares
//    none); a file that cannot be read shows the missing-page text instead.
//  - The pictures and style sheets a page names come only from the page's
//    own folder, by a plain file name; anything else loads as nothing.
//  - A click on a link raises anchorClicked with the link resolved against
//    the page; the owner decides what it opens.

#include <QTextBrowser>

class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget *parent = nullptr, const QString &name = {});

    // Shows the file (read afresh, also when it is the page shown) and
    // scrolls to fragment when one is given. False when it could not be read.
    bool navigate(const QString &path, const QString &fragment = {});
    // The file last navigated to, as given ("" before the first).
    QString currentFile() const { return m_file; }
    // What a page that cannot be read shows (HTML).
    void setMissingText(const QString &html) { m_missingText = html; }

    // The text of a page's bytes: a byte-order mark or a charset declared in
    // its first kilobyte decides, else GBK.
    static QString decodePage(const QByteArray &bytes);

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    QString m_file;
    QString m_folder;       // the shown page's folder, absolute
    QString m_missingText;
    bool m_lastReadOk = false;
};
