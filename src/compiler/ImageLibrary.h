#pragma once
// The program's side of the image library (libhalvex.so): loads it from the library folder,
// resolves its exports, fills the path buffers, owns the running and progress integers it shares
// with the library's worker, cancels and unloads.
#include <QString>

#include <memory>

class QLibrary;

// The library file in the program's library folder.
QString GetImageLibraryPath();

struct ImageLibraryFailure {
    int reason = 0;      // ImageLibraryContract::FailureReason
    int errorNumber = 0; // errno of a read or write error
    QString file;        // relative to the output, drive or image folder
};

class ImageLibrary {
public:
    static constexpr const char* kFileName = "libhalvex.so";

    ImageLibrary();
    ~ImageLibrary(); // unloads, waiting for a worker that still runs
    ImageLibrary(const ImageLibrary&) = delete;
    ImageLibrary& operator=(const ImageLibrary&) = delete;

    // Each start unloads a library still held, loads it again and starts its worker. An empty
    // result means started; otherwise it is the reason nothing started (an ERROR line).
    QString StartCopy(const QString& outputFolder, const QString& driveRoot, int mode);
    QString StartImageFile(const QString& source, const QString& image, const QString& check, int sizeCode);

    // The progress integer read as unsigned: below 100 while working, then a final code.
    quint32 Progress() const;
    bool IsLoaded() const;
    // Asks the worker to stop (running := 0); its final code follows.
    void Cancel();
    // Cancels, waits up to `waitMs` for a final code, then unloads the library and releases the
    // integers. When none comes in time, both are kept for the rest of the program rather than
    // freed under a worker that still writes them; returns false then.
    bool Unload(int waitMs = 10000);
    // What the library says about its last failure; ask before Unload, which forgets it.
    ImageLibraryFailure FailureDetail() const;

private:
    struct Loaded;
    QString Load(QString* failure);
    std::unique_ptr<Loaded> m_loaded;
};
