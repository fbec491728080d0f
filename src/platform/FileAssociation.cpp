/*
 * Writes and removes the files that tie ".qpj" project files to one editor version under the
 * freedesktop rules: a shared-mime-info package, a desktop entry, an icon and the default line in
 * "mimeapps.list". Each file is compared with its bytes on disk and written atomically only when
 * they differ, so a repeated registration changes nothing. Register puts the three files in place
 * before it edits "mimeapps.list". Unregister removes them and drops the default line only when
 * that line names this version. Whenever one of the three files was written or removed, the
 * desktop's cache tools run on the data folders.
 */
#include "platform/FileAssociation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <optional>

#include "platform/AtomicFile.h"
#include "platform/Folders.h"

namespace FileAssociation {

namespace {

const QString kDefaultGroup = QStringLiteral("[Default Applications]");
constexpr int kToolWaitMs = 10000;

// An environment value is used only when it is set and absolute; an empty or relative value falls
// back to Qt's location. Either way the result ends with "/".
QString XdgFolder(const char* variable, QStandardPaths::StandardLocation fallback)
{
    const QString fromEnvironment = qEnvironmentVariable(variable);
    if (!fromEnvironment.isEmpty() && QDir::isAbsolutePath(fromEnvironment))
        return WithSlash(fromEnvironment);
    return WithSlash(QStandardPaths::writableLocation(fallback));
}

// ---- files written whole, or not at all ----

std::optional<QByteArray> ReadWholeFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives nullopt, which callers can tell apart from an existing
    // empty file.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Written is kept apart from Unchanged so that Register can tell whether the caches need
// refreshing.
enum class WriteResult { Unchanged, Written, Failed };

WriteResult WriteIfChanged(const QString& path, const QByteArray& bytes)
{
    const std::optional<QByteArray> old = ReadWholeFile(path);
    // Equal bytes skip the write entirely, so an unchanged file is left as it is and counts toward
    // no cache refresh.
    if (old && *old == bytes)
        return WriteResult::Unchanged;
    // Parent folders such as "mime/packages/" may not exist yet, so the whole chain is made first.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return WriteResult::Failed;
    return WriteFileAtomically(path, bytes) ? WriteResult::Written : WriteResult::Failed;
}

// ---- the files' contents ----

QByteArray MimePackage()
{
    // The comment is HTML-escaped because it becomes XML text.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"%1\">\n"
               "    <comment>%2</comment>\n"
               "    <glob pattern=\"*.qpj\"/>\n"
               "  </mime-type>\n"
               "</mime-info>\n")
        .arg(kMimeType, kMimeComment.toHtmlEscaped())
        .toUtf8();
}

// A value of the "string" and "localestring" types: backslashes and line breaks escaped.
QString KeyFileString(const QString& text)
{
    QString escaped;
    // Example: the title "A\B" becomes "A\\B", and a line break becomes the two characters "\n",
    // so the value stays on one key-file line.
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\\': escaped += QStringLiteral("\\\\"); break;
        case u'\n': escaped += QStringLiteral("\\n"); break;
        case u'\t': escaped += QStringLiteral("\\t"); break;
        case u'\r': escaped += QStringLiteral("\\r"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

// Name and Icon are escaped as key-file strings, while Exec takes ExecValue, which does its own
// quoting before the same escaping.
QByteArray DesktopEntry(const Setup& setup)
{
    QString entry;
    entry += QStringLiteral("[Desktop Entry]\n");
    entry += QStringLiteral("Type=Application\n");
    entry += QStringLiteral("Name=") + KeyFileString(setup.title) + u'\n';
    entry += QStringLiteral("Exec=") + ExecValue(setup.programPath) + u'\n';
    entry += QStringLiteral("Icon=") + KeyFileString(setup.IconPath()) + u'\n';
    entry += QStringLiteral("MimeType=") + kMimeType + QStringLiteral(";\n");
    entry += QStringLiteral("Terminal=false\n");
    return entry.toUtf8();
}

// ---- "mimeapps.list" ----

bool IsGroupHeader(const QString& line)
{
    // Callers pass trimmed lines, so blanks before "[" do not hide a header.
    return line.startsWith(u'[');
}

// The index of the project type's line in "[Default Applications]", if there is one.
std::optional<qsizetype> DefaultLine(const QStringList& lines)
{
    // Each header resets the flag, so a line for the type under another group, such as "[Added
    // Associations]", is never taken.
    bool inDefaults = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (IsGroupHeader(line)) {
            inDefaults = line == kDefaultGroup;
            continue;
        }
        // The key is the text before the first "=", trimmed. The contains check stops a bare line
        // equal to the type name, which has no "=", from matching. The first matching line wins.
        if (inDefaults && line.section(u'=', 0, 0).trimmed() == kMimeType && line.contains(u'='))
            return i;
    }
    return std::nullopt;
}

// The first desktop id of the line's value: the default application.
QString DefaultOf(const QString& line)
{
    // Example: "application/x-qvl-editor-project=a.desktop;b.desktop;" gives "a.desktop". An empty
    // value gives an empty id, which matches no DesktopId.
    const QStringList ids = line.section(u'=', 1).split(u';', Qt::SkipEmptyParts);
    return ids.isEmpty() ? QString() : ids.first().trimmed();
}

QStringList Lines(const QByteArray& bytes)
{
    QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    // Splitting a file that ends with a newline leaves one empty last item. Dropping it lets
    // Joined add exactly one newline back, so an unedited list turns back into the same bytes.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QByteArray Joined(const QStringList& lines)
{
    // An empty list gives an empty file rather than a lone newline.
    return lines.isEmpty() ? QByteArray() : (lines.join(u'\n') + u'\n').toUtf8();
}

QStringList WithDefault(QStringList lines, const QString& desktopId)
{
    const QString line = kMimeType + u'=' + desktopId + u';';
    // An existing default line is replaced where it stands, and the other lines keep their order.
    if (const auto at = DefaultLine(lines)) {
        lines[*at] = line;
        return lines;
    }
    // With no default line, the new line goes right under an existing "[Default Applications]"
    // header.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed() == kDefaultGroup) {
            lines.insert(i + 1, line);
            return lines;
        }
    }
    // With no such group, one is appended. A blank line goes before it unless the list is empty or
    // already ends with a blank line.
    if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
        lines << QString();
    lines << kDefaultGroup << line;
    return lines;
}

// ---- the desktop's caches ----

void RunTool(const QString& name, const QString& folder)
{
    // A tool not found on the PATH is skipped without error.
    const QString tool = QStandardPaths::findExecutable(name);
    if (tool.isEmpty())
        return;
    QProcess process;
    // The tool's errors reach this program's stderr, and its output is discarded.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(tool, {folder});
    // A tool still running after kToolWaitMs (10 s) is killed. The second wait gives it up to one
    // more second to exit before the QProcess is destroyed.
    if (!process.waitForFinished(kToolWaitMs))
        process.kill();
    process.waitForFinished(1000);
}

void RefreshCaches(const Setup& setup)
{
    RunTool(QStringLiteral("update-mime-database"), setup.dataHome + QStringLiteral("mime"));
    RunTool(QStringLiteral("update-desktop-database"), setup.dataHome + QStringLiteral("applications"));
}

bool RemoveFile(const QString& path, bool& changed)
{
    // A dangling symbolic link reports as not existing but still has to go, hence the isSymLink
    // check. An absent file counts as success and leaves changed alone.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return true;
    if (!QFile::remove(path))
        return false;
    changed = true;
    return true;
}

} // namespace

QString Setup::DesktopId() const
{
    return QStringLiteral("qvl-editor_v%1.desktop").arg(version);
}

QString Setup::DesktopEntryPath() const
{
    // WithSlash lets dataHome be given with or without its trailing "/".
    return WithSlash(dataHome) + QStringLiteral("applications/") + DesktopId();
}

QString Setup::IconPath() const
{
    return WithSlash(iconFolder) + QStringLiteral("qvl-editor_v%1.png").arg(version);
}

QString Setup::MimePackagePath() const
{
    return WithSlash(dataHome) + QStringLiteral("mime/packages/") + kMimePackageName;
}

QString Setup::MimeAppsPath() const
{
    return WithSlash(configHome) + QStringLiteral("mimeapps.list");
}

QString UserDataHome()
{
    return XdgFolder("XDG_DATA_HOME", QStandardPaths::GenericDataLocation);
}

QString UserConfigHome()
{
    return XdgFolder("XDG_CONFIG_HOME", QStandardPaths::GenericConfigLocation);
}

QString ExecValue(const QString& programPath)
{
    // Inside double quotes, '"', '`', '$' and '\' take a backslash; a literal '%' is written
    // twice. The whole value is then escaped as a key-file string, which doubles backslashes.
    QString quoted = QStringLiteral("\"");
    // Example: the path /opt/a$b/ed becomes "/opt/a\$b/ed" %f here, and the key-file escaping in
    // the return then doubles that backslash.
    for (QChar c : programPath) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    // " %f" comes after the closing quote, so the selected file is passed as an argument of its
    // own.
    quoted += QStringLiteral("\" %f");
    return KeyFileString(quoted);
}

bool CheckAtStartup(const Setup& setup)
{
    const std::optional<QByteArray> mimeApps = ReadWholeFile(setup.MimeAppsPath());
    // A missing "mimeapps.list" means there is no default to keep, so nothing is written.
    if (!mimeApps)
        return false;
    const QStringList lines = Lines(*mimeApps);
    const auto at = DefaultLine(lines);
    // Only a default that is exactly this version's entry leads to a registration, which rewrites
    // the entry so its Exec names the running program. The result of Register is not used.
    if (!at || DefaultOf(lines[*at]) != setup.DesktopId())
        return false;
    Register(setup);
    return true;
}

bool Register(const Setup& setup)
{
    // An empty program path or XDG folder gives false before any file is touched.
    if (setup.programPath.isEmpty() || setup.dataHome.isEmpty() || setup.configHome.isEmpty())
        return false;
    // All three writes are tried even when one fails. iconPng is called only here; without a
    // callback the icon file is written empty.
    const WriteResult results[] = {
        WriteIfChanged(setup.MimePackagePath(), MimePackage()),
        WriteIfChanged(setup.IconPath(), setup.iconPng ? setup.iconPng() : QByteArray()),
        WriteIfChanged(setup.DesktopEntryPath(), DesktopEntry(setup)),
    };
    bool ok = true;
    bool changed = false;
    // ok turns false on any failure, and changed turns true on any actual write.
    for (WriteResult result : results) {
        ok = ok && result != WriteResult::Failed;
        changed = changed || result == WriteResult::Written;
    }
    if (ok) {
        // The default follows only once the entry it names is in place.
        const QStringList lines = Lines(ReadWholeFile(setup.MimeAppsPath()).value_or(QByteArray()));
        const auto at = DefaultLine(lines);
        // A default that already names this entry leaves the file as it is. A change made here
        // alone sets no changed flag and runs no cache tool.
        if (!at || DefaultOf(lines[*at]) != setup.DesktopId()) {
            const WriteResult result = WriteIfChanged(setup.MimeAppsPath(), Joined(WithDefault(lines, setup.DesktopId())));
            ok = result != WriteResult::Failed;
        }
    }
    if (changed)
        RefreshCaches(setup);
    return ok;
}

bool Unregister(const Setup& setup)
{
    bool changed = false;
    // Each removal is tried even after an earlier one failed: the call comes before "&& ok", so it
    // is never skipped.
    bool ok = RemoveFile(setup.DesktopEntryPath(), changed);
    ok = RemoveFile(setup.IconPath(), changed) && ok;
    ok = RemoveFile(setup.MimePackagePath(), changed) && ok;
    if (const std::optional<QByteArray> mimeApps = ReadWholeFile(setup.MimeAppsPath())) {
        QStringList lines = Lines(*mimeApps);
        const auto at = DefaultLine(lines);
        // The default line is removed only when it names this version, so a default set for
        // another version or program stays.
        if (at && DefaultOf(lines[*at]) == setup.DesktopId()) {
            lines.removeAt(*at);
            ok = WriteFileAtomically(setup.MimeAppsPath(), Joined(lines)) && ok;
        }
    }
    if (changed)
        RefreshCaches(setup);
    return ok;
}

} // namespace FileAssociation
