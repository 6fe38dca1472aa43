// The question-bank update's part of the sample: the bank's installed update
// list, and a sample update server's folder tree, served as it stands by any
// static web server (the README names one): a newer list with one file for
// each of the four folders and a program file, and a new banner.
#include "bank.h"

#include "base/codes.h"
#include "base/textfile.h"
#include "shell/readinfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace bankgen {

namespace {

// The program's file as the list names it.
const QString kProgramEntry = QStringLiteral("ksexcel.exe");

QString entry(QChar folder, const QString &stamp, const QString &name)
{
    return folder + stamp + name;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    return QDir().mkpath(QFileInfo(path).absolutePath()) && textfile::writeBytes(path, bytes);
}

bool writeLines(const QString &path, const QStringList &lines)
{
    QByteArray out;
    for (const QString &l : lines) out += textfile::encodeGbk(l) + "\r\n";
    return writeBytes(path, out);
}

}  // namespace

QStringList sampleInstalledList()
{
    const QString stamp = kSampleInstalledVersion;
    QStringList lines{stamp};
    for (int t = 0; t < 5; ++t) lines << entry(u'D', stamp, QStringLiteral("l3818%1").arg(t));
    lines << entry(u'K', stamp, filenum::kBanner);
    return lines;
}

bool writeUpdateServer(const Bank &bank, const QString &serverDir)
{
    // Later than any copy here, whenever the bank was made: each listed file is
    // fetched; the list's own version decides whether the update runs at all.
    const QString stamp = QStringLiteral("209912312359");
    const QString root = serverDir + QStringLiteral("/up/qhyf/") + sampleSubject() + QLatin1Char('/');
    const QString dataFolder = root + bank.dataFolder + QLatin1Char('/');
    const auto &info = readinfo::makerInfoDefaults();

    QStringList list{kSampleServerVersion};
    bool ok = true;
    // D: the questions page, with the news of the update.
    QStringList faq = sampleHelpPage(4);
    faq.insert(faq.size() - 1, QStringLiteral("<p style=\"color:#c83c3c\">本页已由题库升级更新。</p>"));
    ok = writeLines(dataFolder + QStringLiteral("l38184.rar"), faq) && ok;
    list << entry(u'D', stamp, QStringLiteral("l38184"));
    // K: a new banner.
    const QStringList banner{QStringLiteral("题库已升级◎新版帮助见“常见问题”"), QStringLiteral("&H0C7FE9"),
                             info[makerinfo::kWebAddress]};
    ok = writeLines(root + QStringLiteral("ksdata/170100.rar"), banner) && ok;
    list << entry(u'K', stamp, filenum::kBanner);
    // E and M: the bank's own ribbon picture and context-menu captions again.
    const struct {
        QChar folder;
        QString source, remote, name;
    } copies[] = {
        {u'E', bank.examFile(QStringLiteral("000001")), root + QStringLiteral("examdata/000001.rar"), QStringLiteral("000001")},
        {u'M', bank.contextMenuFile(), root + QStringLiteral("sMenu.rar"), QStringLiteral("sMenu.sys")},
    };
    for (const auto &c : copies) {
        QFile f(c.source);
        if (!f.open(QIODevice::ReadOnly)) continue;   // that part of the bank was not made
        ok = writeBytes(c.remote, f.readAll()) && ok;
        list << entry(c.folder, stamp, c.name);
    }
    // M: a program file, handed to the updater (or kept beside the program).
    ok = writeBytes(root + QStringLiteral("ksexcel.rar"), QByteArrayLiteral("sample program file\n")) && ok;
    list << entry(u'M', stamp, kProgramEntry);

    ok = writeLines(dataFolder + filenum::kUpdateList + QStringLiteral(".txt"), list) && ok;
    // The banner the update window fetches when it opens.
    ok = writeLines(serverDir + QStringLiteral("/up/ad/") + info[makerinfo::kBannerTag] + QStringLiteral("/170100.rar"),
                    banner) && ok;
    return ok;
}

}  // namespace bankgen
