#pragma once
// The image library as the download window and the disk-image creation use it: start a copy or
// an image, poll, cancel, unload, and ask why it failed. The program's port wraps ImageLibrary;
// tests put fakes or the library's linked code behind it.
#include "compiler/ImageLibrary.h"

#include <QString>

class ImageLibraryPort {
public:
    virtual ~ImageLibraryPort() = default;
    // An empty result means started; otherwise the ERROR line saying why nothing started.
    virtual QString StartCopy(const QString& outputFolder, const QString& driveRoot, int mode) = 0;
    virtual QString StartImageFile(const QString& source, const QString& image, const QString& check,
        int sizeCode) = 0;
    // Below 100 while working, then a final code (read as unsigned).
    virtual quint32 Progress() const = 0;
    virtual void Cancel() = 0;
    virtual void Unload() = 0;
    virtual ImageLibraryFailure FailureDetail() const = 0;
    virtual bool IsLoaded() const = 0;
};

// The library file of the program's library folder, loaded for each start.
class LoadedImageLibrary : public ImageLibraryPort {
public:
    QString StartCopy(const QString& outputFolder, const QString& driveRoot, int mode) override
    {
        return m_library.StartCopy(outputFolder, driveRoot, mode);
    }
    QString StartImageFile(const QString& source, const QString& image, const QString& check, int sizeCode) override
    {
        return m_library.StartImageFile(source, image, check, sizeCode);
    }
    quint32 Progress() const override { return m_library.Progress(); }
    void Cancel() override { m_library.Cancel(); }
    void Unload() override { m_library.Unload(); }
    ImageLibraryFailure FailureDetail() const override { return m_library.FailureDetail(); }
    bool IsLoaded() const override { return m_library.IsLoaded(); }

private:
    ImageLibrary m_library;
};
