/*
 * Runs the disk-image creation that follows a build. Start checks the window's flags, the output's
 * size and the folders, has the image library start writing, and turns on the poll timer.
 * OnPollTick waits for a final code, then hands over to the finishing timer. OnFinishTick, on its
 * second tick, writes the success line, unloads the library and releases both flags, as Refuse
 * also does for any refusal.
 */
#include "compiler/ImageCreationJob.h"

#include <QFileInfo>
#include <QThread>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "compiler/BuildSequence.h"
#include "compiler/DownloadTexts.h"
#include "compiler/ImageLibraryPort.h"
#include "project/ProjectManager.h"

namespace {

const QString kImageFileName = QStringLiteral("Project_Image.img");
const QString kCheckFileName = QStringLiteral("project.chk");

} // namespace

// ---- the project's folders ----

QString ProjectImageFolders::OutputFolder() const
{
    return m_project.GetWorkPath() + QStringLiteral("Output/");
}

QString ProjectImageFolders::ImageFolder()
{
    return m_project.GetImagePath();
}

void ProjectImageFolders::DeleteImageFolder()
{
    CProjectManager::DeleteFolder(m_project.GetImagePath());
}

// Each size is widened to 64 bits before they are added.
qint64 ProjectImageFolders::OutputSize()
{
    return static_cast<qint64>(m_project.GetFontOutputSize()) + static_cast<qint64>(m_project.GetModuleOutputSize());
}

int ProjectImageFolders::ImageSizeCode() const
{
    return m_project.config.imageSizeOption;
}

// ---- the creation ----

bool ImageCreationJob::Refuse(const QString& line)
{
    if (!line.isEmpty())
        WriteOutputLine(line);
    m_frame.EndImageCreation();
    m_frame.ReleaseBusy();
    return false;
}

// Gives the folder time to appear, with up to three looks 50 ms apart. The last look returns the
// path whether or not it is a folder, so the caller checks it again.
QString ImageCreationJob::LookForImageFolder()
{
    for (int look = 1;; ++look) {
        const QString folder = m_folders.ImageFolder();
        if (QFileInfo(folder).isDir() || look == kFolderLooks)
            return folder;
        QThread::msleep(kFolderPauseMs);
    }
}

bool ImageCreationJob::Start(bool imageSetting)
{
    // Not asked for, or another creation holds the flags: nothing to start or to release.
    if (!imageSetting || m_frame.IsImageRunning() || !m_frame.IsBusy() || !m_frame.BeginImageCreation())
        return false;
    // Removed before any check, so an earlier image is gone as soon as a new one is asked for.
    m_folders.DeleteImageFolder();
    // When the output plus 2048 bytes passes the download limit, the flags are released with no
    // output line and the message box explains instead.
    if (m_folders.OutputSize() + kOverhead > kDownloadLimit) {
        Refuse({});
        m_frame.ShowError(ui().strDlgOutputFilesOver249MByte2);
        return false;
    }
    const QString source = m_folders.OutputFolder();
    if (!QFileInfo(source).isDir())
        return Refuse(uiFormat(ui().strCheckImageLibraryOutputMissing, qUtf8Printable(source)));
    const QString folder = LookForImageFolder();
    if (!QFileInfo(folder).isDir())
        return Refuse(uiFormat(ui().strCheckImageLibraryOutputMissing, qUtf8Printable(folder)));
    const QString failure =
        m_library.StartImageFile(source, folder + kImageFileName, folder + kCheckFileName, m_folders.ImageSizeCode());
    if (!failure.isEmpty())
        return Refuse(failure);
    WarnOfSkippedSubfolders(source);
    m_finalCode = 0;
    m_finishCount = 0;
    m_frame.StartPollTimer();
    return true;
}

void ImageCreationJob::OnPollTick()
{
    if (!m_frame.IsImageRunning())
        return;
    const quint32 progress = m_library.Progress();
    if (progress < 100)
        return;
    m_frame.StopPollTimer();
    // Any code of 100 or more ends polling. 100 is success, and its line waits for the finish
    // timer. Other codes are reported now with the library's failure detail, which must be read
    // before Unload forgets it.
    m_finalCode = progress;
    m_finishCount = 0;
    m_frame.StartFinishTimer();
    if (progress == 100)
        return; // the success line follows when the creation finishes
    const QString line = ImageCreationLine(progress);
    if (line.isEmpty())
        return;
    WriteOutputLine(line);
    const QString detail = FailureDetailLine(m_library.FailureDetail());
    if (!detail.isEmpty())
        WriteOutputLine(detail);
}

void ImageCreationJob::OnFinishTick()
{
    // At 1000 ms a tick, the second tick writes the success line, unloads and releases both flags
    // about two seconds after the final code.
    ++m_finishCount;
    if (m_finishCount == kFinishTicks && m_finalCode == 100)
        WriteOutputLine(ImageCreationLine(m_finalCode));
    if (m_finishCount < kFinishTicks)
        return;
    m_frame.StopFinishTimer();
    m_library.Unload();
    m_frame.EndImageCreation();
    m_frame.ReleaseBusy();
}
