#include "compiler/ImageLibrary.h"

#include "common/Multilingual.h"
#include "platform/Folders.h"
#include "platform/ImageLibraryContract.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLibrary>
#include <QThread>

#include <atomic>
#include <cstring>
#include <vector>

namespace {

using namespace ImageLibraryContract;

// The integers the library's worker reads and writes; kept alive while it may.
struct SharedInts {
    int running = 0;
    int progress = 0;
};

// Libraries and integers left to a worker that never ended: kept until the program ends.
// The list itself is never destroyed either, so that what it keeps stays reachable through
// the exit (a list freed by the static destructors would leave them lost).
std::vector<void*>& Abandoned()
{
    static auto* kept = new std::vector<void*>;
    return *kept;
}

// Copies a UTF-8 path into a zero-filled buffer; false when it does not fit with its zero.
bool FillPathBuffer(std::vector<char>& buffer, size_t size, const QString& path)
{
    const QByteArray utf8 = path.toUtf8();
    buffer.assign(size, '\0');
    if (utf8.size() >= static_cast<qsizetype>(size) || utf8.contains('\0'))
        return false;
    std::memcpy(buffer.data(), utf8.constData(), static_cast<size_t>(utf8.size()));
    return true;
}

constexpr char kDriveLetter = 'm';

} // namespace

struct ImageLibrary::Loaded {
    QLibrary library;
    SharedInts* ints = new SharedInts;
    StartCreatingImageFn startCopy = nullptr;
    StartCreatingImageFileFn startImageFile = nullptr;
    RegisterModuleDriveFn registerDrive = nullptr;
    GetFailureDetailFn failureDetail = nullptr;
    // Buffers the library copies at once; kept with the library all the same.
    std::vector<char> buffers[3];
    bool started = false; // a worker was started and owes a final code

    int& Running() { return ints->running; }
    int& ProgressInt() { return ints->progress; }
};

QString GetImageLibraryPath()
{
    return PathInFolder(Folders::LibraryFolder(), QString::fromLatin1(ImageLibrary::kFileName));
}

ImageLibrary::ImageLibrary() = default;

ImageLibrary::~ImageLibrary()
{
    Unload();
}

QString ImageLibrary::Load(QString* failure)
{
    Unload();
    const QString path = GetImageLibraryPath();
    if (!QFileInfo(path).isFile()) {
        *failure = uiFormat(ui().strCheckImageLibraryMissing, qUtf8Printable(path));
        return {};
    }
    auto loaded = std::make_unique<Loaded>();
    loaded->library.setFileName(path);
    if (loaded->library.load()) {
        loaded->startCopy = reinterpret_cast<StartCreatingImageFn>(loaded->library.resolve(kStartCopyExport));
        loaded->startImageFile = reinterpret_cast<StartCreatingImageFileFn>(loaded->library.resolve(kStartImageFileExport));
        loaded->registerDrive = reinterpret_cast<RegisterModuleDriveFn>(loaded->library.resolve(kRegisterDriveExport));
        loaded->failureDetail = reinterpret_cast<GetFailureDetailFn>(loaded->library.resolve(kFailureDetailExport));
    }
    if (!loaded->startCopy || !loaded->startImageFile || !loaded->registerDrive || !loaded->failureDetail) {
        if (loaded->library.isLoaded())
            loaded->library.unload();
        delete loaded->ints;
        loaded->ints = nullptr;
        *failure = uiFormat(ui().strCheckImageLibraryNotLoadable, qUtf8Printable(path));
        return {};
    }
    m_loaded = std::move(loaded);
    return path;
}

QString ImageLibrary::StartCopy(const QString& outputFolder, const QString& driveRoot, int mode)
{
    std::vector<char> output;
    if (!FillPathBuffer(output, kOutputPathBufferSize, WithoutSlash(outputFolder)))
        return uiFormat(ui().strCheckImageLibraryPathTooLong, qUtf8Printable(outputFolder));
    if (!QFileInfo(outputFolder).isDir())
        return uiFormat(ui().strCheckImageLibraryOutputMissing, qUtf8Printable(outputFolder));
    if (driveRoot.isEmpty() || !QFileInfo(driveRoot).isDir() || driveRoot.toUtf8().contains('\0'))
        return uiFormat(ui().strCheckImageLibraryDriveUnusable, qUtf8Printable(driveRoot));
    QString failure;
    if (Load(&failure).isEmpty())
        return failure;
    if (m_loaded->registerDrive(kDriveLetter, WithoutSlash(driveRoot).toUtf8().constData()) != 0)
        return uiFormat(ui().strCheckImageLibraryDriveUnusable, qUtf8Printable(driveRoot));
    m_loaded->buffers[0] = std::move(output);
    std::atomic_ref<int>(m_loaded->ProgressInt()).store(0, std::memory_order_release);
    std::atomic_ref<int>(m_loaded->Running()).store(1, std::memory_order_release);
    m_loaded->started = true;
    m_loaded->startCopy(m_loaded->buffers[0].data(), kDriveLetter, static_cast<unsigned char>(mode == 1 ? 1 : 2),
        &m_loaded->Running(), &m_loaded->ProgressInt());
    return {};
}

QString ImageLibrary::StartImageFile(const QString& source, const QString& image, const QString& check, int sizeCode)
{
    std::vector<char> buffers[3];
    const QString paths[3] = {WithoutSlash(source), image, check};
    for (int i = 0; i < 3; ++i)
        if (!FillPathBuffer(buffers[i], kImagePathBufferSize, paths[i]))
            return uiFormat(ui().strCheckImageLibraryPathTooLong, qUtf8Printable(paths[i]));
    if (!QFileInfo(source).isDir())
        return uiFormat(ui().strCheckImageLibraryOutputMissing, qUtf8Printable(source));
    QString failure;
    if (Load(&failure).isEmpty())
        return failure;
    for (int i = 0; i < 3; ++i)
        m_loaded->buffers[i] = std::move(buffers[i]);
    std::atomic_ref<int>(m_loaded->ProgressInt()).store(0, std::memory_order_release);
    std::atomic_ref<int>(m_loaded->Running()).store(1, std::memory_order_release);
    m_loaded->started = true;
    // The work buffer is never used by the library; none is handed over.
    m_loaded->startImageFile(m_loaded->buffers[0].data(), m_loaded->buffers[1].data(), m_loaded->buffers[2].data(),
        static_cast<unsigned char>(sizeCode), &m_loaded->Running(), &m_loaded->ProgressInt(), nullptr);
    return {};
}

quint32 ImageLibrary::Progress() const
{
    if (!m_loaded)
        return 0;
    return static_cast<quint32>(std::atomic_ref<int>(m_loaded->ProgressInt()).load(std::memory_order_acquire));
}

bool ImageLibrary::IsLoaded() const
{
    return m_loaded != nullptr;
}

void ImageLibrary::Cancel()
{
    if (m_loaded)
        std::atomic_ref<int>(m_loaded->Running()).store(0, std::memory_order_release);
}

bool ImageLibrary::Unload(int waitMs)
{
    if (!m_loaded)
        return true;
    Cancel();
    QElapsedTimer waited;
    waited.start();
    const bool started = m_loaded->started;
    while (started && !IsFinalCode(Progress()) && waited.elapsed() < waitMs)
        QThread::msleep(5);
    if (started && !IsFinalCode(Progress())) {
        // The worker may still write the integers and run library code: keep both.
        Loaded* kept = m_loaded.release();
        Abandoned().push_back(kept);
        return false;
    }
    // Unloading joins the library's worker, which has nothing left to do but return.
    m_loaded->library.unload();
    delete m_loaded->ints;
    m_loaded.reset();
    return true;
}

ImageLibraryFailure ImageLibrary::FailureDetail() const
{
    ImageLibraryFailure detail;
    if (!m_loaded)
        return detail;
    char file[4096] = {};
    const int code = m_loaded->failureDetail(file, static_cast<int>(sizeof file));
    detail.reason = FailureReasonOf(code);
    detail.errorNumber = FailureErrnoOf(code);
    detail.file = QString::fromUtf8(file);
    return detail;
}
