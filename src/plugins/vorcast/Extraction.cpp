/*
 * Turns a DGUS project folder into the work folder's pictures, per-page control CSV files, VP
 * lists and extract.log. ExtractDgusProject runs one Extraction. Its Extract prepares the work
 * folder, scans the project and reads both control files, then loads the picture libraries and
 * writes pages, icons, controls and VP lists in that order. The loaded libraries feed the pages,
 * the icons and the art-digit widths of the controls. Step throws Stopped when the caller asks to
 * stop or a write has failed, and Run turns that into kExtractionStopped before it writes the log.
 */
#include "Extraction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

#include <map>
#include <set>
#include <vector>

#include "BigEndian.h"
#include "ColumnTables.h"
#include "ControlFiles.h"
#include "DgusFolder.h"
#include "ExtractLog.h"
#include "PictureLibraries.h"
#include "common/WorkFolderLayout.h"
#include "pictures/BmpFile.h"
#include "platform/CodePage.h"
#include "platform/ExtractionLibraryContract.h"
#include "platform/FileBytes.h"
#include "platform/PathComponent.h"

namespace vorcast {

namespace {

namespace L = WorkFolderLayout;

// Pages above 999 get neither a picture nor control lines.
constexpr int kLastPage = 999;
constexpr int kFirstVpOutside = 0x8000;
// The byte of the T5L configuration that names the background library; the file must be longer
// than that.
constexpr int kT5lLibraryByte = 8;

// Thrown by Step to leave Extract from any depth; only Run catches it.
struct Stopped {};

class Extraction {
public:
    // The work folder is kept absolute with a trailing slash, so relative paths are simply
    // appended. The progress callback is held by reference and must outlive the object, as it does
    // inside ExtractDgusProject.
    Extraction(const QString& dgusFolder, const QString& workFolder, const ProgressFn& progress)
        : m_dgusFolder(dgusFolder), m_work(QDir(workFolder).absolutePath() + u'/'), m_progress(progress)
    {
    }

    int Run();

private:
    int Extract();
    void Step(int progress);
    bool PrepareWorkFolder();
    bool ReadControls();
    void LoadLibraries();
    void WritePages();
    void WriteIcons();
    void WriteControls();
    void WriteVpLists();
    bool WriteFile(const QString& relative, const QByteArray& bytes);
    bool WritePicture(const QString& relative, const QImage& image);
    QString OutputName(const QString& wanted, int page);

    QString m_dgusFolder;
    QString m_work;
    const ProgressFn& m_progress;
    ExtractLog m_log;
    DgusFiles m_files;
    ControlFile m_touch;
    ControlFile m_display;
    // The number of the library that holds the page backgrounds, taken from the T5L configuration;
    // -1 when there is none.
    int m_backgroundLibrary = -1;
    std::map<int, PictureLibrary> m_libraries; // icon and background libraries that loaded
    // Lower-cased names already given to page pictures, so two pages never get names that differ
    // only in case.
    std::set<QString> m_pictureNames;
    // Set by the first failed write and never cleared; the next Step then stops the run, and the
    // result is kExtractionStopped.
    bool m_writeFailed = false;
};

void Extraction::Step(int progress)
{
    // A failed write has been logged already, so the run stops at the next step instead of writing
    // more.
    if (m_writeFailed)
        throw Stopped{};
    // The caller only ever sees values from 1 to 99; a false return from it means stop.
    if (m_progress && !m_progress(std::clamp(progress, 1, 99)))
        throw Stopped{};
}

int Extraction::Run()
{
    int code = kExtractionStopped;
    try {
        code = Extract();
    } catch (const Stopped&) {
        // A stop after a failed write is not logged again, because the write's own error already
        // says why.
        if (!m_writeFailed)
            m_log.Error(QStringLiteral("the extraction was stopped"));
        code = kExtractionStopped;
    }
    // A write failure also overrides a result that Extract returned normally.
    if (m_writeFailed)
        code = kExtractionStopped;
    // The log is written whenever the work folder exists, even after a failure or a stop. Failing
    // to write it makes the result kExtractionStopped.
    if (QFileInfo(m_work).isDir()) {
        QSaveFile log(m_work + QLatin1String(L::kExtractLog));
        const QByteArray bytes = m_log.Bytes();
        if (!log.open(QIODevice::WriteOnly) || log.write(bytes) != bytes.size() || !log.commit())
            code = kExtractionStopped;
    }
    return code;
}

int Extraction::Extract()
{
    Step(1);
    // If the work folder can not be made, the log is not written either, since Run writes it only
    // into a folder that exists.
    if (!PrepareWorkFolder())
        return kExtractionStopped;
    m_files = ScanDgusFolder(m_dgusFolder, m_log);
    if (m_files.dwinSet.isEmpty()) {
        m_log.Error(QStringLiteral("%1: no DWIN_SET folder, not a DGUS project").arg(m_dgusFolder));
        return kExtractionNotDgus;
    }
    // A missing control file of either kind means not a DGUS project; when both are missing, the
    // message names the touch file.
    if (m_files.touchFile.isEmpty() || m_files.displayFile.isEmpty()) {
        m_log.Error(QStringLiteral("DWIN_SET: no %1 file, not a DGUS project")
                        .arg(m_files.touchFile.isEmpty() ? QStringLiteral("touch (13*.bin)") : QStringLiteral("display (14*.bin)")));
        return kExtractionNotDgus;
    }
    // Two files of one kind count as damage, not as a missing project; when both kinds are
    // doubled, the touch files are named.
    if (m_files.twoTouchFiles || m_files.twoDisplayFiles) {
        m_log.Error(QStringLiteral("DWIN_SET: two %1 files").arg(m_files.twoTouchFiles ? QStringLiteral("touch") : QStringLiteral("display")));
        return kExtractionDamaged;
    }
    Step(3);
    if (!ReadControls())
        return kExtractionDamaged;
    Step(5);
    LoadLibraries();
    WritePages();
    WriteIcons();
    WriteControls();
    WriteVpLists();
    Step(99);
    // A failed write in WriteVpLists, which calls no Step, still ends the run as
    // kExtractionStopped here.
    return m_writeFailed ? kExtractionStopped : kExtractionSucceeded;
}

bool Extraction::PrepareWorkFolder()
{
    if (!QDir().mkpath(m_work)) {
        m_writeFailed = true;
        return false;
    }
    // Exactly what this library writes, so that nothing of an earlier project is read again.
    bool ok = true;
    // A symbolic link or plain file in place of a folder is removed itself, not followed. Putting
    // `ok` last means every removal is tried even after one fails.
    for (const char* folder : {L::kBkgFolder, L::kIconFolder, L::kTouchFolder, L::kVariableFolder, L::kVirtualKeyFolder}) {
        const QString path = m_work + QLatin1String(folder);
        const QFileInfo info(path);
        if (info.isSymLink() || info.isFile())
            ok = QFile::remove(path) && ok;
        else if (info.isDir())
            ok = QDir(path).removeRecursively() && ok;
    }
    // extract.log is removed too; Run writes it anew at the end.
    for (const char* file : {L::kVp16Csv, L::kVpStrCsv, L::kExtractLog}) {
        const QString path = m_work + QLatin1String(file);
        if (QFileInfo(path).exists() || QFileInfo(path).isSymLink())
            ok = QFile::remove(path) && ok;
    }
    // A leftover that can not be removed sets m_writeFailed, so the run ends as stopped.
    if (!ok) {
        m_log.Error(QStringLiteral("%1: the files of an earlier extraction can not be removed").arg(m_work));
        m_writeFailed = true;
    }
    return ok;
}

bool Extraction::ReadControls()
{
    QByteArray bytes;
    QString why;
    const QString touchName = QFileInfo(m_files.touchFile).fileName();
    // The touch file is read and checked before the display file is opened; `bytes` is reused for
    // both, and `why` holds the reason on failure.
    if (!ReadFileBytes(m_files.touchFile, bytes, &why)) {
        m_log.Error(QStringLiteral("%1: %2").arg(touchName, why));
        return false;
    }
    m_touch = ReadTouchFile(bytes, touchName, m_log);
    // The damage has been logged already; Extract returns kExtractionDamaged.
    if (m_touch.damaged)
        return false;
    const QString displayName = QFileInfo(m_files.displayFile).fileName();
    if (!ReadFileBytes(m_files.displayFile, bytes, &why)) {
        m_log.Error(QStringLiteral("%1: %2").arg(displayName, why));
        return false;
    }
    m_display = ReadDisplayFile(bytes, displayName, m_log);
    if (m_display.damaged)
        return false;
    // The record counts are logged only once both files have been read without damage.
    m_log.Info(QStringLiteral("%1: %2 records").arg(touchName).arg(m_touch.controls.size()));
    m_log.Info(QStringLiteral("%1: %2 controls%3").arg(displayName).arg(m_display.controls.size())
                   .arg(m_display.indexed ? QStringLiteral(" (DGUS_2)") : QString()));
    return true;
}

void Extraction::LoadLibraries()
{
    if (!m_files.t5lConfig.isEmpty()) {
        QByteArray cfg;
        const QString name = QFileInfo(m_files.t5lConfig).fileName();
        // The background number is kept only when that library file exists; otherwise the pages
        // fall back to the folder's page pictures.
        if (ReadFileBytes(m_files.t5lConfig, cfg) && cfg.size() > kT5lLibraryByte) {
            const int number = U8(cfg, kT5lLibraryByte);
            if (m_files.libraries.count(number))
                m_backgroundLibrary = number;
            else
                m_log.Warning(QStringLiteral("%1: the background library %2 does not exist").arg(name).arg(number));
        } else {
            m_log.Error(QStringLiteral("%1 at 0x0: the file is shorter than 9 bytes, skipped").arg(name));
        }
    }
    // The libraries that display controls name, and the background library.
    std::set<int> named;
    // The controls have not been checked against minBytes yet, so the library byte is
    // bounds-checked here. The set loads each library once, in ascending order.
    for (const Control& control : m_display.controls)
        if (const ControlTable* table = FindControlTable(control); table && table->libraryOffset >= 0)
            if (Fits(control.bytes, table->libraryOffset, 1))
                named.insert(U8(control.bytes, table->libraryOffset));
    if (m_backgroundLibrary >= 0)
        named.insert(m_backgroundLibrary);
    for (int number : named) {
        // One progress step per library lets a stop request take effect between loads.
        Step(5);
        const auto it = m_files.libraries.find(number);
        if (it == m_files.libraries.end()) {
            m_log.Warning(QStringLiteral("DWIN_SET: the icon library %1 that display controls name does not exist").arg(number));
            continue;
        }
        PictureLibrary library;
        // A library that fails to load stays out of m_libraries; its icons are not written, and
        // its widths count as 0.
        if (library.Load(it->second, m_log))
            m_libraries.emplace(number, std::move(library));
    }
}

QString Extraction::OutputName(const QString& wanted, int page)
{
    QString name = wanted;
    // Commas and line breaks would break the bkg CSV line, so they become underscores.
    for (QChar& c : name)
        if (c == u',' || c == u'\n' || c == u'\r')
            c = u'_';
    const QFileInfo info(name);
    // Any other suffix is replaced: "logo.jpg" becomes "logo.bmp" and "a.b.png" becomes "a.b.bmp".
    if (info.suffix().compare(QLatin1String("bmp"), Qt::CaseInsensitive) != 0)
        name = info.completeBaseName() + QStringLiteral(".bmp");
    // A name that is not a single path component, does not survive the code page the CSV is
    // written in, or is already taken (ignoring case) becomes "<page>.bmp". If page 7's "7.bmp" is
    // taken too, the name becomes "7_page.bmp".
    if (!IsSinglePathComponent(name) || !CodePage::RoundTrips(name) || m_pictureNames.count(name.toLower()))
        name = QString::number(page) + QStringLiteral(".bmp");
    if (m_pictureNames.count(name.toLower()))
        name = QString::number(page) + QStringLiteral("_page.bmp");
    m_pictureNames.insert(name.toLower());
    return name;
}

void Extraction::WritePages()
{
    // The pages the controls use.
    std::set<int> used;
    // Every page that some control uses gets a picture, even a page with no picture of its own.
    for (const ControlFile* file : {&m_touch, &m_display})
        for (const Control& control : file->controls)
            used.insert(control.page);

    const PictureLibrary* background = nullptr;
    if (const auto it = m_libraries.find(m_backgroundLibrary); it != m_libraries.end())
        background = &it->second;

    // With a background library, its pictures decide the other pages, and the folder's page
    // pictures are not used at all.
    std::set<int> pages = used;
    if (background)
        for (const auto& [id, size] : background->Sizes())
            pages.insert(id);
    else
        for (const auto& [page, path] : m_files.pictures)
            pages.insert(page);

    QByteArray csv;
    int done = 0;
    for (int page : pages) {
        // Progress runs from 10 toward 50: for 4 pages it reports 10, 20, 30 and 40.
        Step(10 + 40 * done++ / int(pages.size()));
        // Pages outside 0 to 999 are logged here once; WriteControls drops their controls without
        // a second line.
        if (page < 0 || page > kLastPage) {
            m_log.Warning(QStringLiteral("page %1 is outside 0 to 999, its picture and controls are left out").arg(page));
            continue;
        }
        QImage image;
        QString name;
        const auto hmi = m_files.hmiImages.find(page);
        // The picture is tried in this order: the background library's picture for the page, named
        // after the hmi entry if there is one; without a library, the folder's page picture; then
        // the hmi file in DWIN_SET; last, a white picture of the screen size.
        if (background && background->Sizes().count(page)) {
            image = background->Picture(page, m_log);
            name = hmi != m_files.hmiImages.end() ? hmi->second : QString();
        } else if (!background && m_files.pictures.count(page)) {
            const QString path = m_files.pictures.at(page);
            name = QFileInfo(path).fileName();
            if (!image.load(path))
                m_log.Error(QStringLiteral("%1: the picture can not be read, page %2 gets a white picture").arg(name).arg(page));
        }
        // The hmi file is tried whenever the first source gave nothing or failed to load,
        // including a page the background library lacks.
        if (image.isNull() && hmi != m_files.hmiImages.end()) {
            const QString path = QDir(m_files.dwinSet).filePath(hmi->second);
            if (QFileInfo(path).isFile() && image.load(path)) {
                name = hmi->second;
                m_log.Info(QStringLiteral("page %1 has no picture of its own, it takes %2").arg(page).arg(hmi->second));
            }
        }
        if (image.isNull()) {
            image = QImage(m_files.screen, QImage::Format_RGB888);
            image.fill(Qt::white);
            // The white picture keeps no name of its own, so it is named "<page>.bmp" unless that
            // is taken.
            name.clear();
            m_log.Warning(QStringLiteral("page %1 has no picture, it gets a white one").arg(page));
        }
        name = OutputName(name.isEmpty() ? QString::number(page) + QStringLiteral(".bmp") : name, page);
        // A page enters the bkg CSV only when its picture was written; the line is "page,name" in
        // the code page.
        if (WritePicture(QLatin1String(L::kBkgFolder) + u'/' + name, image))
            csv += QByteArray::number(page) + ',' + CodePage::FromUnicode(name) + '\n';
    }
    // The CSV is written even when it is empty.
    WriteFile(QLatin1String(L::kBkgFolder) + u'/' + QLatin1String(L::kBkgCsv), csv);
}

void Extraction::WriteIcons()
{
    QByteArray csv;
    // `running` counts only written icons, so the first CSV column stays dense (0, 1, 2, ...)
    // across all libraries.
    int running = 0;
    int done = 0;
    for (const auto& [number, library] : m_libraries) {
        // `done` counts the skipped background library too, so progress reaches 95 with the last
        // library.
        ++done;
        if (number == m_backgroundLibrary)
            continue;
        for (const auto& [index, size] : library.Sizes()) {
            Step(50 + 45 * done / int(m_libraries.size()));
            const QImage image = library.Picture(index, m_log);
            if (image.isNull())
                continue;
            // Icons are named "<library>_<index>.bmp", for example "3_12.bmp"; a picture that
            // comes back null is skipped without a CSV line.
            const QString name = QStringLiteral("%1_%2.bmp").arg(number).arg(index);
            if (!WritePicture(QLatin1String(L::kIconFolder) + u'/' + name, image))
                continue;
            csv += QByteArray::number(running++) + ',' + QByteArray::number(number) + ',' + QByteArray::number(index) + ','
                   + name.toLatin1() + '\n';
        }
    }
    WriteFile(QLatin1String(L::kIconFolder) + u'/' + QLatin1String(L::kIconCsv), csv);
}

void Extraction::WriteControls()
{
    // The width of a loaded icon, used for the art-digit position; 0 when the library did not load
    // or lacks that icon.
    const auto iconWidth = [this](int library, int index) {
        const auto it = m_libraries.find(library);
        if (it == m_libraries.end())
            return 0;
        const auto size = it->second.Sizes().find(index);
        return size == it->second.Sizes().end() ? 0 : size->second.width();
    };
    // folder -> page -> lines, in file order
    std::map<QString, std::map<int, QByteArray>> files;
    // Touch records come first, then display records, each in file order, and each page's CSV
    // keeps its lines in that order.
    for (const ControlFile* file : {&m_touch, &m_display}) {
        const QString fileName = QFileInfo(file == &m_touch ? m_files.touchFile : m_files.displayFile).fileName();
        for (const Control& control : file->controls) {
            const ControlTable* table = FindControlTable(control);
            const QString kind = control.source == Control::Source::Touch ? QStringLiteral("touch control 0x%1").arg(control.kind, 2, 16, QLatin1Char('0'))
                                                                         : QStringLiteral("display control 0x%1").arg(control.kind, 2, 16, QLatin1Char('0'));
            if (!table) {
                m_log.Warning(QStringLiteral("%1 at %2: page %3: a %4 has no place in the work folder, skipped")
                                  .arg(fileName, Offset(control.offset)).arg(control.page).arg(kind));
                continue;
            }
            // The length is checked before any field is read, so every column offset of the table
            // lies inside the record.
            if (control.bytes.size() < table->minBytes) {
                m_log.Warning(QStringLiteral("%1 at %2: page %3: a %4 is shorter than %5 bytes, skipped")
                                  .arg(fileName, Offset(control.offset)).arg(control.page).arg(kind).arg(table->minBytes));
                continue;
            }
            if (control.page > kLastPage)
                continue; // logged with the pages
            // A display control of kind 0x12 with a nonzero word at 0x06 is a dial clock and is
            // skipped; with 0 it goes to VAR/DIG_RTC.
            if (control.source == Control::Source::Display && control.kind == 0x12 && U16(control.bytes, 0x06) != 0) {
                m_log.Warning(QStringLiteral("%1 at %2: page %3: a dial clock has no place in the work folder, skipped")
                                  .arg(fileName, Offset(control.offset)).arg(control.page));
                continue;
            }
            // A missing library only gets a warning; the control's line is still written.
            if (table->libraryOffset >= 0) {
                const int library = U8(control.bytes, table->libraryOffset);
                if (!m_files.libraries.count(library))
                    m_log.Warning(QStringLiteral("%1 at %2: page %3 names the icon library %4, which does not exist")
                                      .arg(fileName, Offset(control.offset)).arg(control.page).arg(library));
            }
            // The folder name holds a slash, so page 3 of "TPK/RETURN" goes to "TPK/RETURN/3.csv";
            // WriteFile makes the folders.
            files[QLatin1String(table->folder)][control.page] += ControlCsvLine(*table, control, iconWidth) + '\n';
        }
    }
    for (const auto& [folder, pages] : files) {
        // One progress step per folder, each reporting 96.
        Step(96);
        for (const auto& [page, lines] : pages)
            WriteFile(folder + u'/' + QString::number(page) + QStringLiteral(".csv"), lines);
    }
}

void Extraction::WriteVpLists()
{
    std::set<int> numbers;
    std::set<int> texts;
    for (const ControlFile* file : {&m_touch, &m_display}) {
        const QString fileName = QFileInfo(file == &m_touch ? m_files.touchFile : m_files.displayFile).fileName();
        for (const Control& control : file->controls) {
            const ControlTable* table = FindControlTable(control);
            // Only controls that WriteControls also writes are counted; VAR/DIG_RTC has no VP
            // offset and is never counted.
            if (!table || table->vpOffset < 0 || control.bytes.size() < table->minBytes || control.page > kLastPage)
                continue;
            if (!table->numberVp && !table->textVp)
                continue;
            // A kind with numberVp goes to the number list even if textVp is set as well.
            const int vp = U16(control.bytes, table->vpOffset);
            if (vp >= kFirstVpOutside) {
                m_log.Warning(QStringLiteral("%1 at %2: page %3: the VP 0x%4 lies outside the 16-bit VP memory, left out of the VP lists")
                                  .arg(fileName, Offset(control.offset)).arg(control.page).arg(vp, 4, 16, QLatin1Char('0')));
                continue;
            }
            (table->numberVp ? numbers : texts).insert(vp);
        }
    }
    QByteArray vp16;
    // Each number VP becomes "decimal,0xHEX,0"; VP 4096 gives "4096,0x1000,0". The set keeps the
    // VPs unique and ascending.
    for (int vp : numbers)
        vp16 += QByteArray::number(vp) + ",0x" + QByteArray::number(vp, 16).toUpper().rightJustified(4, '0') + ",0\n";
    QByteArray vpStr;
    // A VP used both as a number and as text appears only in vp16.csv; text lines carry one more 0
    // column.
    for (int vp : texts)
        if (!numbers.count(vp))
            vpStr += QByteArray::number(vp) + ",0x" + QByteArray::number(vp, 16).toUpper().rightJustified(4, '0') + ",0,0\n";
    // Both lists are written even when empty, replacing the ones PrepareWorkFolder removed.
    WriteFile(QLatin1String(L::kVp16Csv), vp16);
    WriteFile(QLatin1String(L::kVpStrCsv), vpStr);
}

bool Extraction::WriteFile(const QString& relative, const QByteArray& bytes)
{
    const QString path = m_work + relative;
    // The parent folders are made first; a failure there shows up as a failed open below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves no
    // partial file at the path.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    // Only the first failed write is logged; later ones just leave m_writeFailed set.
    if (!m_writeFailed)
        m_log.Error(QStringLiteral("%1: can not be written").arg(relative));
    m_writeFailed = true;
    return false;
}

bool Extraction::WritePicture(const QString& relative, const QImage& image)
{
    const QString path = m_work + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Every picture is converted to 24-bit RGB before SaveBmpFile writes it.
    if (SaveBmpFile(image.convertToFormat(QImage::Format_RGB888), path))
        return true;
    if (!m_writeFailed)
        m_log.Error(QStringLiteral("%1: can not be written").arg(relative));
    m_writeFailed = true;
    return false;
}

} // namespace

int ExtractDgusProject(const QString& dgusFolder, const QString& workFolder, const ProgressFn& progress)
{
    // The Extraction lives only for this call, so the reference to `progress` that it holds stays
    // valid.
    return Extraction(dgusFolder, workFolder, progress).Run();
}

} // namespace vorcast
