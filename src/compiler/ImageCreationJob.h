#pragma once
// The disk image that follows a build when the settings ask for it: the image library writes
// "Project_Image.img" and "project.chk" into the output folder's "IMG" folder; a 500 ms poll
// watches for its final code, and two ticks of a 1000 ms finishing timer later the outcome is
// written, the library unloaded and the window's flags released.
#include <QString>

#include <QtGlobal>

class CProjectManager;
class ImageLibraryPort;

// The main window's side: its busy and image-running flags, its two timers and its message box.
class ImageCreationFrame {
public:
    virtual ~ImageCreationFrame() = default;
    virtual bool IsBusy() const = 0;
    virtual void ReleaseBusy() = 0;
    // Sets the image-running flag; false when another creation holds it.
    virtual bool BeginImageCreation() = 0;
    virtual void EndImageCreation() = 0;
    virtual bool IsImageRunning() const = 0;
    virtual void StartPollTimer() = 0;
    virtual void StopPollTimer() = 0;
    virtual void StartFinishTimer() = 0;
    virtual void StopFinishTimer() = 0;
    // An error message box with the program's caption.
    virtual void ShowError(const QString& text) = 0;
};

// The project's folders and sizes the creation reads.
class ImageCreationFolders {
public:
    virtual ~ImageCreationFolders() = default;
    virtual QString OutputFolder() const = 0;
    // The "IMG" folder, made when missing; "/"-terminated.
    virtual QString ImageFolder() = 0;
    virtual void DeleteImageFolder() = 0;
    // The estimated module storage of the output: fonts and module files.
    virtual qint64 OutputSize() = 0;
    virtual int ImageSizeCode() const = 0;
};

// The folders of the open project.
class ProjectImageFolders : public ImageCreationFolders {
public:
    explicit ProjectImageFolders(CProjectManager& project) : m_project(project) {}
    QString OutputFolder() const override;
    QString ImageFolder() override;
    void DeleteImageFolder() override;
    qint64 OutputSize() override;
    int ImageSizeCode() const override;

private:
    CProjectManager& m_project;
};

class ImageCreationJob {
public:
    static constexpr int kPollMs = 500;
    static constexpr int kFinishMs = 1000;
    static constexpr int kFinishTicks = 2;
    static constexpr qint64 kOverhead = 2048;
    static constexpr int kFolderLooks = 3;
    static constexpr int kFolderPauseMs = 50;

    ImageCreationJob(ImageCreationFrame& frame, ImageCreationFolders& folders, ImageLibraryPort& library)
        : m_frame(frame), m_folders(folders), m_library(library)
    {
    }

    // Starts a creation after a build when `imageSetting` is on; true while it runs (it then
    // releases the busy flag itself). A refusal writes why and releases both flags.
    bool Start(bool imageSetting);
    // Timer 1, every 500 ms while the image is being made.
    void OnPollTick();
    // Timer 911, every 1000 ms once a final code was seen.
    void OnFinishTick();

private:
    bool Refuse(const QString& line);
    QString LookForImageFolder();

    ImageCreationFrame& m_frame;
    ImageCreationFolders& m_folders;
    ImageLibraryPort& m_library;
    quint32 m_finalCode = 0;
    int m_finishCount = 0;
};
