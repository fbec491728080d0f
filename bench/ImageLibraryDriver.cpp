// A small driver of the image library for bench/image_library_bench.sh, through the program's
// loader:
//   bench_image_library image <library folder> <output folder> <image file> <check file> <size code>
//   bench_image_library copy <library folder> <output folder> <drive root>
//   bench_image_library verify <output folder> <drive root>
// Prints the seconds taken and the final code (or the verify's result and read rate).
#include "compiler/DownloadTexts.h"
#include "compiler/ImageLibrary.h"
#include "compiler/ModuleVerify.h"
#include "platform/Folders.h"
#include "platform/ImageLibraryContract.h"
#include "platform/ModuleFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <cstdio>

namespace {

// The start calls return before the work ends, so this polls Progress every half millisecond until
// it reports a final code. The time runs from before the start call to that code. Any code other
// than success also prints the failure detail. The library is unloaded before the exit status is
// returned.
int Finish(ImageLibrary& library, const QElapsedTimer& timer)
{
    while (!ImageLibraryContract::IsFinalCode(library.Progress()))
        QThread::usleep(500);
    const double seconds = timer.nsecsElapsed() / 1e9;
    const quint32 code = library.Progress();
    std::printf("seconds=%.3f code=%u\n", seconds, code);
    if (code != ImageLibraryContract::kSuccess)
        std::printf("%s\n", qPrintable(FailureDetailLine(library.FailureDetail())));
    library.Unload();
    return code == ImageLibraryContract::kSuccess ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // With no arguments this is an empty string, which matches no mode and falls through to the
    // usage message.
    const QString mode = args.value(1);
    if (mode == QLatin1String("image") && args.size() == 7) {
        Folders::SetLibraryFolder(args[2]);
        ImageLibrary library;
        QElapsedTimer timer;
        timer.start();
        // A non-empty string is a refusal. It is printed and Finish is never called.
        const QString refusal = library.StartImageFile(args[3], args[4], args[5], args[6].toInt());
        if (!refusal.isEmpty()) {
            std::printf("%s\n", qPrintable(refusal));
            return 1;
        }
        return Finish(library, timer);
    }
    if (mode == QLatin1String("copy") && args.size() == 5) {
        Folders::SetLibraryFolder(args[2]);
        ImageLibrary library;
        QElapsedTimer timer;
        timer.start();
        const QString refusal = library.StartCopy(args[3], args[4], 2);
        if (!refusal.isEmpty()) {
            std::printf("%s\n", qPrintable(refusal));
            return 1;
        }
        return Finish(library, timer);
    }
    if (mode == QLatin1String("verify") && args.size() == 4) {
        QElapsedTimer timer;
        timer.start();
        const ModuleVerifyResult result = VerifyModuleFiles(args[2], args[3]);
        const double seconds = timer.nsecsElapsed() / 1e9;
        // Sums the size of every file in each module folder under the drive root, measured after
        // verification, to give the read rate. For example, 300 MB in 2 s prints 150.0.
        qint64 bytes = 0;
        for (const std::string& folder : ModuleFolderNames())
            for (const std::string& file : ListFolderFiles((args[3] + u'/' + QString::fromStdString(folder)).toStdString()))
                bytes += QFileInfo(args[3] + u'/' + QString::fromStdString(folder) + u'/' + QString::fromStdString(file)).size();
        std::printf("seconds=%.3f passed=%d files=%d drive_MB_per_s=%.1f\n", seconds, result.passed ? 1 : 0, result.total,
            bytes / 1e6 / seconds);
        return result.passed ? 0 : 1;
    }
    std::fprintf(stderr, "usage: see the comment at the top of ImageLibraryDriver.cpp\n");
    return 2;
}
