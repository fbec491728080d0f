/*
 * Compares the files of each module folder in the output folder against the same relative paths on
 * the drive, stopping at the first difference, a stop request or a missing drive folder. Every
 * folder's file list is gathered before the first comparison, so the first progress report already
 * carries the total.
 */
#include "compiler/ModuleVerify.h"

#include "platform/Folders.h"
#include "platform/ModuleFiles.h"

#include <QFileInfo>

#include <string>
#include <vector>

bool CompareFilesExact(const QString& a, const QString& b)
{
    // Forwards to the std::string overload; toStdString converts the paths as UTF-8.
    return CompareFilesExact(a.toStdString(), b.toStdString());
}

ModuleVerifyResult VerifyModuleFiles(const QString& outputFolder, const QString& driveRoot,
    const std::function<void(int, int)>& progress, const std::atomic<bool>* stop)
{
    ModuleVerifyResult result;
    // An empty drive root gives a result that did not pass, with total 0 and no failedFile.
    if (driveRoot.isEmpty())
        return result;
    std::vector<std::pair<QString, std::vector<std::string>>> folders;
    for (const std::string& name : ModuleFolderNames()) {
        const QString folder = QString::fromStdString(name);
        // A missing drive folder ends the walk before any comparison, with failedFile left empty;
        // total then counts only the folders listed before it.
        if (!QFileInfo(PathInFolder(driveRoot, folder)).isDir())
            return result;
        // The list comes from the output folder, so a file that exists only on the drive is never
        // compared.
        folders.emplace_back(folder, ListFolderFiles(PathInFolder(outputFolder, folder).toStdString()));
        result.total += static_cast<int>(folders.back().second.size());
    }
    if (progress)
        progress(0, result.total);
    for (const auto& [folder, files] : folders) {
        for (const std::string& file : files) {
            if (stop && stop->load())
                return result;
            const QString relative = folder + u'/' + QString::fromStdString(file);
            if (!CompareFilesExact(PathInFolder(driveRoot, relative), PathInFolder(outputFolder, relative))) {
                result.failedFile = relative;
                return result;
            }
            ++result.compared;
            if (progress)
                progress(result.compared, result.total);
        }
    }
    // Reached only when every listed file compared equal, including when no file was listed.
    result.passed = true;
    return result;
}
