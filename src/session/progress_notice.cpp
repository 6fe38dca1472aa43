#include "session/progress.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/textfile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <utility>

namespace progress {

QString writeFailedText()
{
    return QStringLiteral("磁盘已满或文件夹无法写入，进度未能保存。");
}

namespace {

WriteFailedNotice &writeFailedNotice()
{
    static WriteFailedNotice n;
    return n;
}

// NoticeOnce: how many live, and the texts they hold back.
int &noticeOnceDepth()
{
    static int depth = 0;
    return depth;
}
QStringList &heldNotices()
{
    static QStringList held;
    return held;
}

void show(const QString &text)
{
    if (writeFailedNotice())
        writeFailedNotice()(text);
    else
        qWarning().noquote() << text;
}

// Something that is no file of ours stands at a progress file's place: a
// link (never written through), a folder, a FIFO, a device.
bool inTheWay(const QString &path)
{
    if (path.isEmpty()) return false;
    if (textfile::isLink(path)) return true;
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
}

// The program's own file at that place, but refused: bytes that are not
// text (a NUL, a broken character) or far past any progress file's size.
bool damaged(const QString &path)
{
    if (path.isEmpty() || textfile::isLink(path)) return false;
    QFile probe;
    const textfile::ReadError e = textfile::openForRead(probe, path);
    if (e != textfile::ReadError::None) return e == textfile::ReadError::Damaged;
    QByteArray bytes;
    return textfile::readOpened(probe, &bytes) == textfile::ReadError::Damaged || !textfile::isText(bytes);
}

// The damaged files kept aside by saves not yet done, with their kept paths.
QHash<QString, QString> &setAside()
{
    static QHash<QString, QString> kept;
    return kept;
}

// The damaged files kept aside in this run: a save of one of them that fails
// fails for another cause (the disk, the folder), which is what is told.
QSet<QString> &keptInThisRun()
{
    static QSet<QString> kept;
    return kept;
}

// What a progress file holds, in the candidate's words.
QString contentOf(const QString &fileName)
{
    const QString number = fileName.section(u'.', 0, 0);
    if (number == filenum::kUnitProgress) return QStringLiteral("各单元的学习进度");
    if (number == filenum::kPaperHistory) return QStringLiteral("各试卷的考试时间和最高分");
    if (number == filenum::kFavouriteList) return QStringLiteral("收藏的题目");
    if (number == filenum::kFavouriteFlags) return QStringLiteral("收藏题目的复习标记");
    if (number == filenum::kWrongBookList) return QStringLiteral("错题本中的题目");
    if (number == filenum::kWrongBookFlags) return QStringLiteral("错题本的复习标记");
    if (number == filenum::kRandomPapers) return QStringLiteral("保存的随机试卷");
    if (number.size() == 6 && number.startsWith(filenum::kPaperWrongPrefix)) return QStringLiteral("一份试卷的错题");
    if (number.startsWith(filenum::kPracticeRecord + u'-')) return QStringLiteral("上次未能保存的进度");
    return QStringLiteral("学习进度");
}

// A file of ours stands at a progress file's place and cannot be opened for
// reading (its permissions): told as such, not as a full disk.
bool cannotOpen(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path)) return false;
    QFile probe;
    return textfile::openForRead(probe, path) == textfile::ReadError::Missing;
}

// A file of ours that its owner made read-only: the writer leaves it as it
// is, as an editor would, whatever room the disk has.
bool readOnly(const QString &path)
{
    if (path.isEmpty() || textfile::isLink(path)) return false;
    const QFileInfo info(path);
    return info.isFile() && !info.isWritable();
}

}  // namespace

void setWriteFailedNotice(WriteFailedNotice notice)
{
    writeFailedNotice() = std::move(notice);
}

NoticeCapture *&capture();

void reportWriteFailed(const QString &path)
{
    const QString text = writeFailedText(path);
    errorhook::raise(QStringLiteral("savefile"), errorhook::kPathAccess, text.simplified() + u' ' + path);
    noticeWriteFailed(path);
}

QString failureReason(const QString &path)
{
    if (path.isEmpty()) return QStringLiteral("磁盘已满或文件夹无法写入");
    const QString name = QStringLiteral("ksdata 中的 ") + QFileInfo(path).fileName();
    if (inTheWay(path)) return name + QStringLiteral(" 不是本程序的文件");
    if (damaged(path) && !keptInThisRun().contains(path)) return name + QStringLiteral(" 已损坏");
    if (cannotOpen(path)) return name + QStringLiteral(" 无法读取");
    if (readOnly(path)) return name + QStringLiteral(" 是只读的");
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir() || !folder.isWritable()) return QStringLiteral("进度文件夹 ksdata 不能写入");
    return QStringLiteral("磁盘已满或文件夹无法写入");
}

QStringList reasonSentences(const QStringList &paths)
{
    // What stands wrong with one file, or "" when the cause is the folder or
    // the disk (the same tests in the same order as failureReason).
    const auto fileCause = [](const QString &path) -> QString {
        if (path.isEmpty()) return {};
        if (inTheWay(path)) return QStringLiteral("不是本程序的文件");
        if (damaged(path) && !keptInThisRun().contains(path)) return QStringLiteral("已损坏");
        if (cannotOpen(path)) return QStringLiteral("无法读取");
        if (readOnly(path)) return QStringLiteral("是只读的");
        return {};
    };
    QStringList causes;   // of files, in the order first met
    QHash<QString, QStringList> files;
    QStringList wider;    // the folder, the disk
    int named = 0;
    for (const QString &path : paths) {
        const QString cause = fileCause(path);
        if (cause.isEmpty()) {
            const QFileInfo folder(QFileInfo(path).absolutePath());
            const QString why = !path.isEmpty() && (!folder.isDir() || !folder.isWritable())
                                    ? QStringLiteral("进度文件夹 ksdata 不能写入。")
                                    : QStringLiteral("磁盘已满或文件夹无法写入。");
            if (!wider.contains(why)) wider.append(why);
            continue;
        }
        const QString name = QFileInfo(path).fileName();
        if (!causes.contains(cause)) causes.append(cause);
        if (files[cause].contains(name)) continue;
        files[cause].append(name);
        ++named;
    }
    QStringList out;
    if (named == 1 && wider.isEmpty()) {
        // One file alone: with what it holds, in the candidate's words.
        const QString name = files.value(causes.first()).first();
        out.append(QStringLiteral("ksdata 中的 %1（%2）%3。").arg(name, contentOf(name), causes.first()));
    } else if (named > 0) {
        // More: by their names, in one sentence, so the box still holds it
        // (what the practice could not save is named above them).
        // Each file by its number alone: the whole names of three files
        // and two causes push the box's last line out of it.
        QStringList clauses;
        for (const QString &cause : causes) {
            QStringList numbers;
            for (const QString &name : files.value(cause)) numbers.append(name.section(u'.', 0, 0));
            clauses.append(numbers.join(u'、') + u' ' + cause);
        }
        out.append(QStringLiteral("ksdata 中的文件 ") + clauses.join(u'；') + u'。');
    }
    return out + wider;
}

QStringList NoticeCapture::textsButKept() const
{
    QStringList out;
    for (const QString &text : m_texts)
        if (!m_keptTexts.contains(text)) out.append(text);
    return out;
}

QStringList NoticeCapture::reasons() const
{
    QStringList out;
    for (const QString &path : m_failed) {
        const QString why = failureReason(path);
        if (!out.contains(why)) out.append(why);
    }
    return out;
}

void noticeWriteFailed()
{
    noticeWriteFailed(QString());
}

QString writeFailedText(const QString &path)
{
    if (inTheWay(path)) return fileInTheWayText(path);
    if (damaged(path) && !keptInThisRun().contains(path)) return damagedText(path);
    if (cannotOpen(path)) return unreadableText(path);
    if (readOnly(path)) return notWritableText(path);
    return writeFailedText();
}

bool canWrite(const QString &appPath)
{
    const QFileInfo folder(bankfiles::ksDataDir(appPath));
    return folder.isDir() && !textfile::isLink(folder.filePath()) && folder.isWritable();
}

QString unwritableFolderText(const QString &appPath)
{
    const QFileInfo ksdata(bankfiles::ksDataDir(appPath));
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(ksdata.isDir() ? ksdata.filePath() : appPath));
    return QStringLiteral("\r\n本软件所在的文件夹不能写入：\r\n%1\r\n练习进度、收藏和考试成绩都将无法保存。"
                          "请把本软件放到可以写入的文件夹中再运行。")
        .arg(folder);
}

UnsavedNotice::UnsavedNotice(const QString &appPath, QString what) : m_appPath(appPath), m_what(std::move(what))
{
    if (!canWrite(appPath)) m_capture.emplace();
}

UnsavedNotice::~UnsavedNotice()
{
    if (!m_capture) return;
    const QStringList failed = m_capture->failedFiles();
    const QStringList texts = m_capture->texts();
    m_capture.reset();
    if (!failed.isEmpty()) notice(unsavedText(m_appPath, m_what, failed));
    for (const QString &text : texts) notice(text);
}

QStringList reasonSentences(const QString &appPath, const QStringList &paths)
{
    QStringList why = reasonSentences(paths);
    const QString folder = QStringLiteral("进度文件夹 ksdata 不能写入。");
    if (!why.isEmpty() && !canWrite(appPath) && !why.contains(folder)) why.append(folder);
    return why;
}

QString unsavedText(const QString &appPath, const QString &what, const QStringList &failed)
{
    return QStringLiteral("未能保存：%1。\r\n原因：%2").arg(what, reasonSentences(appPath, failed).join(QString()));
}

QString unreadableText(const QString &path)
{
    return QStringLiteral("\r\n进度文件夹 ksdata 中的 %1\r\n无法读取，进度未能保存。\r\n"
                          "请检查该文件的读写权限后再试。")
        .arg(QFileInfo(path).fileName());
}

QString notWritableText(const QString &path)
{
    return QStringLiteral("\r\n进度文件夹 ksdata 中的 %1\r\n不能写入（只读），进度未能保存。\r\n"
                          "请检查该文件的读写权限后再试。")
        .arg(QFileInfo(path).fileName());
}

QString fileInTheWayText(const QString &path)
{
    return QStringLiteral("\r\n进度文件夹 ksdata 中的 %1\r\n不是本程序的文件，进度未能保存到该处。\r\n"
                          "请删除或移走它，以便保存进度。")
        .arg(QFileInfo(path).fileName());
}

QString damagedText(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    return QStringLiteral("\r\n进度文件夹 ksdata 中的 %1（%2）\r\n已损坏，已原样保留，未作任何改动。\r\n"
                          "它无法另存（磁盘已满或文件夹无法写入），本次的进度未能保存，之前保存的其它进度不受影响。")
        .arg(name, contentOf(name));
}

bool setAsideDamaged(const QString &path)
{
    if (!QFileInfo(path).isFile() || !damaged(path)) return false;
    const QString kept = textfile::keepCopy(path);
    if (kept.isEmpty()) return false;
    qWarning().noquote() << "progress: damaged" << path << "kept as" << kept;
    setAside().insert(path, kept);
    keptInThisRun().insert(path);
    return true;
}

void tellSetAside(const QString &path, bool saved)
{
    if (path.isEmpty()) {
        while (!setAside().isEmpty()) tellSetAside(setAside().constBegin().key(), saved);
        return;
    }
    const auto it = setAside().constFind(path);
    if (it == setAside().constEnd()) return;
    const QString text = keptText(path, *it, saved);
    if (NoticeCapture *c = capture(); c && !c->m_keptTexts.contains(text)) {
        c->m_keptTexts.append(text);
        c->m_keptLines.append(QStringLiteral("另：%1 已损坏，已原样另存。").arg(QFileInfo(path).fileName()));
    }
    setAside().erase(it);
    notice(text);
}

QString keptCopyOf(const QString &path)
{
    return setAside().value(path);
}

QString keptText(const QString &path, const QString &kept, bool saved)
{
    const QString name = QFileInfo(path).fileName();
    QString text = QStringLiteral("\r\n进度文件夹 ksdata 中的 %1（%2）\r\n已损坏，已原样保留为 %3，未作任何改动。")
                       .arg(name, contentOf(name), QFileInfo(kept).fileName());
    if (saved) text += QStringLiteral("\r\n本次的进度已保存到新的 %1 中。").arg(name);
    return text;
}

void noticeWriteFailed(const QString &path)
{
    if (NoticeCapture *c = capture()) {
        if (!c->m_failed.contains(path)) c->m_failed.append(path);
        return;
    }
    notice(path.isEmpty() ? writeFailedText() : writeFailedText(path));
}

NoticeCapture *&capture()
{
    static NoticeCapture *c = nullptr;
    return c;
}

NoticeCapture::NoticeCapture() : m_outer(capture())
{
    capture() = this;
}

NoticeCapture::~NoticeCapture()
{
    capture() = m_outer;
}

void notice(const QString &text)
{
    if (NoticeCapture *c = capture()) {
        if (!c->m_texts.contains(text)) c->m_texts.append(text);
        return;
    }
    if (noticeOnceDepth() == 0) {
        show(text);
        return;
    }
    if (!heldNotices().contains(text)) heldNotices().append(text);
}

NoticeOnce::NoticeOnce()
{
    ++noticeOnceDepth();
}

NoticeOnce::~NoticeOnce()
{
    if (--noticeOnceDepth() > 0) return;
    const QStringList held = std::exchange(heldNotices(), {});
    for (const QString &text : held) show(text);
}

QString journalBlockedText(const QString &journal)
{
    return QStringLiteral("\r\n进度文件夹 ksdata 中的 %1\r\n不是本程序的文件，无法用来保护保存。\r\n"
                          "进度仍照常保存；请删除或移走它，\r\n以免保存时断电丢失进度。")
        .arg(QFileInfo(journal).fileName());
}

}  // namespace progress
