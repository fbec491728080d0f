/*
 * Sorts what a DGUS project folder holds into a DgusFiles record. ScanDgusFolder finds DWprj.hmi
 * and hands its lines to ReadHmi for the screen size and the page picture names. It then lists
 * DWIN_SET by name and lets KindOfDgusFile class each file by its extension and leading number.
 * Touch, display and T5L configuration files keep the first found of their kind, and pictures and
 * libraries keep the first of each number; every file gets one info line in the log.
 */
#include "DgusFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/CaseInsensitiveName.h"
#include "platform/CodePage.h"
#include "platform/PathComponent.h"

namespace vorcast {

namespace {

// The largest width or height of SCREENDSIZE that is accepted.
constexpr int kMaxScreenSide = 4096;

// The decimal number that leads the name; -1 when it does not start with a digit.
int LeadingNumber(const QString& name)
{
    qint64 value = -1;
    for (const QChar c : name) {
        if (c < u'0' || c > u'9')
            break;
        // The value is capped at 2^30 so a long run of digits can not overflow the int; "013x.bin"
        // gives 13 and "abc" gives -1.
        value = std::min<qint64>((value < 0 ? 0 : value) * 10 + (c.unicode() - u'0'), 1 << 30);
    }
    return int(value);
}

QString KindText(DgusFileKind kind)
{
    switch (kind) {
    case DgusFileKind::Touch: return QStringLiteral("touch file");
    case DgusFileKind::Display: return QStringLiteral("display file");
    case DgusFileKind::T5lConfig: return QStringLiteral("T5L configuration");
    case DgusFileKind::PagePicture: return QStringLiteral("page picture");
    case DgusFileKind::PictureLibrary: return QStringLiteral("picture library");
    case DgusFileKind::Font: return QStringLiteral("font file, not used");
    case DgusFileKind::Skipped: return QStringLiteral("skipped");
    case DgusFileKind::Unknown: return QStringLiteral("unknown, skipped");
    }
    return {};
}

} // namespace

DgusFileKind KindOfDgusFile(const QString& fileName, int* number)
{
    const int n = LeadingNumber(fileName);
    if (number)
        *number = n;
    // The extension is what follows the last dot, compared in lower case, so "13.BIN" is a touch
    // file. A name without a dot has no extension and ends as Unknown.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString ext = dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
    // Among .bin files only the number decides: 13 is touch, 14 display, 22 skipped, any other
    // number a font, and no number unknown.
    if (ext == QLatin1String("bin")) {
        if (n == 13)
            return DgusFileKind::Touch;
        if (n == 14)
            return DgusFileKind::Display;
        if (n == 22)
            return DgusFileKind::Skipped;
        // the other numbered files are fonts ("0_DWIN_ASC.bin")
        return n >= 0 ? DgusFileKind::Font : DgusFileKind::Unknown;
    }
    // The T5L configuration needs both the .cfg extension and the T5LCFG prefix, in any case; it
    // needs no number.
    if (ext == QLatin1String("cfg") && fileName.startsWith(QLatin1String("T5LCFG"), Qt::CaseInsensitive))
        return DgusFileKind::T5lConfig;
    if (ext == QLatin1String("bmp") || ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return n >= 0 ? DgusFileKind::PagePicture : DgusFileKind::Unknown;
    if (ext == QLatin1String("icl") || ext == QLatin1String("ico"))
        return n >= 0 ? DgusFileKind::PictureLibrary : DgusFileKind::Unknown;
    if (ext == QLatin1String("hzk") || ext == QLatin1String("dzk"))
        return DgusFileKind::Font;
    if (fileName.compare(QLatin1String("CONFIG.txt"), Qt::CaseInsensitive) == 0)
        return DgusFileKind::Skipped;
    return DgusFileKind::Unknown;
}

void ReadHmi(const QByteArray& bytes, const QString& fileName, DgusFiles& files, ExtractLog& log)
{
    QString section;
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QByteArray raw = lines[n];
        // Lines may end in CR LF; the CR is dropped before the code page conversion.
        if (raw.endsWith('\r'))
            raw.chop(1);
        const QString line = CodePage::ToUnicode(raw);
        // A section line must have '[' in its first column. Its trimmed, upper-cased text is kept,
        // so keys are matched only against the section seen last.
        if (line.startsWith(u'[')) {
            section = line.trimmed().toUpper();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        // Only the key is trimmed; an [IMG] file name keeps any spaces around it.
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1);
        if (section == QLatin1String("[INIT]") && key == QLatin1String("SCREENDSIZE")) {
            // "1024x600" splits at the first X of either case into 1024 and 600. Without an X both
            // sides are 0 and the value is refused.
            const qsizetype x = value.indexOf(u'X', 0, Qt::CaseInsensitive);
            const int width = x < 0 ? 0 : value.left(x).trimmed().toInt();
            const int height = x < 0 ? 0 : value.mid(x + 1).trimmed().toInt();
            // A refused size leaves files.screen as it was.
            if (width > 0 && height > 0 && width <= kMaxScreenSide && height <= kMaxScreenSide)
                files.screen = QSize(width, height);
            else
                log.Warning(QStringLiteral("%1 line %2: the screen size \"%3\" is not usable, 800x480 is used")
                                .arg(fileName).arg(n + 1).arg(value));
        } else if (section == QLatin1String("[IMG]")) {
            bool ok = false;
            // The page must be a whole decimal number of 0 or more; any other key in [IMG] is
            // ignored without a log line.
            const int page = key.toInt(&ok, 10);
            if (!ok || page < 0)
                continue;
            if (!IsSinglePathComponent(value)) {
                log.Error(QStringLiteral("%1 line %2: \"%3\" is not a plain file name, the line is left out")
                              .arg(fileName).arg(n + 1).arg(value));
                continue;
            }
            // A later line for the same page replaces the earlier one.
            files.hmiImages[page] = value;
        }
    }
}

DgusFiles ScanDgusFolder(const QString& dgusFolder, ExtractLog& log)
{
    DgusFiles files;
    const QString hmi = FindEntryIgnoringCase(dgusFolder, QStringLiteral("DWprj.hmi"));
    if (!hmi.isEmpty()) {
        QFile file(hmi);
        // An hmi file that is missing or can not be opened only gets a warning, and the scan goes
        // on with the default screen size.
        if (file.open(QIODevice::ReadOnly))
            ReadHmi(file.readAll(), QFileInfo(hmi).fileName(), files, log);
        else
            log.Warning(QStringLiteral("%1: can not be read").arg(QFileInfo(hmi).fileName()));
    } else {
        log.Warning(QStringLiteral("DWprj.hmi: not found"));
    }

    files.dwinSet = FindEntryIgnoringCase(dgusFolder, QStringLiteral("DWIN_SET"));
    // When DWIN_SET is missing or is not a folder, the scan returns with dwinSet empty, which
    // Extract reads as not a DGUS project.
    if (files.dwinSet.isEmpty() || !QFileInfo(files.dwinSet).isDir()) {
        files.dwinSet.clear();
        return files;
    }
    const QDir dir(files.dwinSet);
    // Hidden and system files are listed too, in name order, and that order decides which of two
    // duplicates counts as the first.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        int number = -1;
        DgusFileKind kind = KindOfDgusFile(name, &number);
        const QString path = dir.filePath(name);
        QString note;
        switch (kind) {
        case DgusFileKind::Touch:
            // A second touch or display file sets its flag and keeps the path of the first;
            // Extract ends the run on either flag.
            files.twoTouchFiles = files.twoTouchFiles || !files.touchFile.isEmpty();
            files.touchFile = files.touchFile.isEmpty() ? path : files.touchFile;
            break;
        case DgusFileKind::Display:
            files.twoDisplayFiles = files.twoDisplayFiles || !files.displayFile.isEmpty();
            files.displayFile = files.displayFile.isEmpty() ? path : files.displayFile;
            break;
        case DgusFileKind::T5lConfig:
            if (files.t5lConfig.isEmpty())
                files.t5lConfig = path;
            else
                note = QStringLiteral(" (a second one, skipped)");
            break;
        case DgusFileKind::PagePicture:
            // emplace leaves the first path of a number in place and returns false for a later
            // one, which is logged as skipped.
            if (!files.pictures.emplace(number, path).second)
                note = QStringLiteral(" of page %1 (page %1 has a picture already, skipped)").arg(number);
            else
                note = QStringLiteral(" of page %1").arg(number);
            break;
        case DgusFileKind::PictureLibrary:
            if (!files.libraries.emplace(number, path).second)
                note = QStringLiteral(" %1 (library %1 exists already, skipped)").arg(number);
            else
                note = QStringLiteral(" %1").arg(number);
            break;
        default:
            break;
        }
        // Every listed file is logged, fonts and unknown ones included. The note tells which page
        // or library the file serves or why it was skipped.
        log.Info(name + QStringLiteral(": ") + KindText(kind) + note);
    }
    return files;
}

} // namespace vorcast
