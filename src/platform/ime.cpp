/*
 * Implements the input-method service: service() returns a Service installed by a test, else a
 * static DesktopService. layouts() probes ibus first, then fcitx5, and stores the engine names it
 * found together with the tool. activate(handle) maps a handle back to that stored list, so
 * handles refer to the last layouts() call. Tool output counts only when the process exits
 * normally, with code 0, within the time limit.
 */
#include "platform/ime.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <optional>

namespace ime {

Service::~Service() = default;

namespace {

constexpr int kToolTimeoutMs = 2000;

// A tool's standard output, or nullopt when it is missing, fails or hangs.
std::optional<QString> runTool(const QString &program, const QStringList &args)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) return std::nullopt;
    QProcess p;
    p.start(path, args);   // no shell
    // A hung tool is killed and reaped, and the call then answers as if the tool were missing.
    if (!p.waitForFinished(kToolTimeoutMs)) {
        p.kill();
        p.waitForFinished(kToolTimeoutMs);
        return std::nullopt;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// An engine or input-method name as a tool may be given it.
bool plainName(const QString &name)
{
    // Keeps only names of 1 to 64 characters, each a letter, a digit or one of _ : . @ -; other
    // names are dropped from the list.
    static const QRegularExpression ok(QStringLiteral("^[A-Za-z0-9_:.@-]{1,64}$"));
    return ok.match(name).hasMatch();
}

class DesktopService final : public Service {
public:
    QList<Layout> layouts() override
    {
        m_engines.clear();
        m_tool = Tool::None;
        // ibus counts only when it lists at least one usable engine; an empty list falls through
        // to fcitx5.
        if (const auto engines = ibusEngines(); engines && !engines->isEmpty()) {
            m_tool = Tool::Ibus;
            m_engines = *engines;
        } else if (const auto current = runTool(QStringLiteral("fcitx5-remote"), {QStringLiteral("-n")})) {
            m_tool = Tool::Fcitx;
            m_engines = {QStringLiteral("keyboard-us")};
            // fcitx5 reports only the current input method, so the list is the plain US layout
            // plus that method when it is not itself a keyboard layout: "pinyin" gives handle 1
            // keyboard-us and handle 2 pinyin.
            if (plainName(*current) && !current->startsWith(u"keyboard-")) m_engines.append(*current);
        }
        QList<Layout> out;
        if (m_tool == Tool::None) {
            // With no framework the built-in pair is returned, and activate then accepts handles 1
            // and 2 without switching anything.
            out = {{1, QString()}, {2, QStringLiteral("中文(简体) - 拼音输入法")}};
            return out;
        }
        // Handles are list positions plus one; only the first kMaxLayouts engines are listed.
        for (int i = 0; i < m_engines.size() && i < kMaxLayouts; ++i) {
            const QString &e = m_engines[i];
            const bool plain = e.startsWith(u"xkb:") || e.startsWith(u"keyboard-");
            out.append({int32_t(i + 1), plain ? QString() : e});
        }
        return out;
    }

    bool activate(int32_t handle) override
    {
        if (m_tool == Tool::None) return handle >= 1 && handle <= 2;
        if (handle < 1 || handle > m_engines.size()) return false;
        const QString name = m_engines[handle - 1];
        if (m_tool == Tool::Ibus) return runTool(QStringLiteral("ibus"), {QStringLiteral("engine"), name}).has_value();
        return runTool(QStringLiteral("fcitx5-remote"), {QStringLiteral("-s"), name}).has_value();
    }

private:
    enum class Tool { None, Ibus, Fcitx };

    // ibus's preloaded engines: "['xkb:us::eng', 'libpinyin']".
    static std::optional<QStringList> ibusEngines()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("ibus")).isEmpty()) return std::nullopt;
        const auto text = runTool(QStringLiteral("gsettings"),
                                  {QStringLiteral("get"), QStringLiteral("org.freedesktop.ibus.general"),
                                   QStringLiteral("preload-engines")});
        if (!text) return std::nullopt;
        QStringList out;
        static const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
        for (auto it = quoted.globalMatch(*text); it.hasNext();) {
            const QString name = it.next().captured(1);
            if (plainName(name)) out.append(name);
        }
        return out;
    }

    Tool m_tool = Tool::None;
    QStringList m_engines;
};

Service *&installed()
{
    static Service *s = nullptr;
    return s;
}

}  // namespace

Service *service()
{
    static DesktopService desktop;
    return installed() ? installed() : &desktop;
}

void setService(Service *s) { installed() = s; }

}  // namespace ime
