/*
 * Turns the image library's final codes and failure details into output-pane texts in the current
 * language through ui(), and warns of the output subfolders that are not copied.
 */
#include "compiler/DownloadTexts.h"

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "platform/Folders.h"
#include "platform/ImageLibraryContract.h"
#include "platform/ModuleFiles.h"

using namespace ImageLibraryContract;

namespace {

// Each known final code maps to its own text; any other code maps to an empty string.
QString CodeText(quint32 code)
{
    const UiTexts& t = ui();
    switch (code) {
    case kNoQpnlFolder:
        return t.strOutCode222QPNLDirectoryInvalid;
    case kFormatMissing:
        return t.strOutCode333FormatBinIsMissing;
    case kFormatDamaged:
        return t.strOutCode444FormatBinIsCorrupted;
    case kCancelled:
        return t.strOutCode555ThreadStateIs0;
    case kCopyFailed:
        return t.strOutCode666CopyFailed;
    case kNoDestination:
        return t.strOutCode777NoValidDestinationDriveVistraModuleFound;
    default:
        return {};
    }
}

} // namespace

QString GetDownloadResultText(quint32 code)
{
    // Two codes have no text of their own and borrow the text of a related code.
    if (code == kOutputNotFolder)
        return CodeText(kNoQpnlFolder);
    if (code == kNoRoomOnDrive)
        return CodeText(kNoDestination);
    return CodeText(code);
}

QString ImageCreationLine(quint32 code)
{
    // Only image creation has a success line; the download's success text is written by its
    // controller.
    if (code == kSuccess)
        return ui().strOutOutputProjectImageFileDone;
    return CodeText(code);
}

QString FailureDetailLine(const ImageLibraryFailure& detail)
{
    const UiTexts& t = ui();
    // The UTF-8 bytes are kept in locals so the constData pointers stay valid for the uiFormat
    // calls.
    const QByteArray file = detail.file.toUtf8();
    // qt_error_string turns the system error number into its message; only the read and write
    // cases use it.
    const QByteArray why = qt_error_string(detail.errorNumber).toUtf8();
    switch (detail.reason) {
    case kReadError:
        return uiFormat(t.strCheckCopyReadError, file.constData(), why.constData());
    case kWriteError:
        return uiFormat(t.strCheckCopyWriteError, file.constData(), why.constData());
    case kReadBackDiffers:
        return uiFormat(t.strCheckCopyReadBackDiffers, file.constData());
    case kNoRoom:
        return uiFormat(t.strCheckCopyNoRoom, file.constData());
    case kDriveGone:
        return uiFormat(t.strCheckCopyDriveGone, file.constData());
    case kTooLarge:
        return uiFormat(t.strCheckCopyTooLarge, file.constData());
    case kBadName:
        return uiFormat(t.strCheckCopyBadName, file.constData());
    default:
        return {};
    }
}

void WarnOfSkippedSubfolders(const QString& outputFolder)
{
    // For each module folder name, each subfolder found under the output is named as
    // "name/subfolder" in its own warning.
    for (const std::string& name : ModuleFolderNames()) {
        const QString folder = PathInFolder(outputFolder, QString::fromStdString(name));
        for (const std::string& subfolder : ListSubfolders(folder.toStdString()))
            WriteOutputLine(uiFormat(ui().strCheckSubfolderSIsNotWritten, (name + "/" + subfolder).c_str()));
    }
}
