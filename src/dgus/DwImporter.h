#pragma once
// The DGUS import: turns the work folder that the extraction library wrote into a new project
// "Project_CSV" in the output folder, written to disk and left closed. One object per import;
// it works headless, on the thread that calls it.
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "dgus/PageSteps.h"

class CFontLibrary;
class CProjectManager;
class DwConversionContext;
struct DwProblem;

class DwImporter {
public:
    static constexpr char kProjectName[] = "Project_CSV";

    enum class Result {
        Imported,   // the project is complete on disk
        NotStarted, // the work or the output folder is not a folder; nothing was done
        Failed,     // stopped with its ERROR line; nothing of the project is left
    };

    // The project object is emptied and refilled; the font library's slots are reset at the
    // start and the end.
    DwImporter(CProjectManager& project, CFontLibrary& fonts, QString dgusFolder);
    ~DwImporter();
    DwImporter(const DwImporter&) = delete;
    DwImporter& operator=(const DwImporter&) = delete;

    // The steps each page runs (the standard ones unless replaced, for tests).
    void SetPageSteps(DwPageSteps steps) { m_steps = std::move(steps); }

    // Both folders end with "/" or not. A "Project_CSV" that exists already in the output folder
    // (folder, file or link) is an error: it stays as it is.
    Result Import(const QString& workFolder, const QString& outputFolder);

private:
    class Failure;

    void Run();
    void LoadSettings();
    void ImportBackgrounds();
    void ImportIcons();
    void ImportVps();
    void ImportAnimations();
    void WriteProjectTree();
    void ConvertPages();
    void SetAllocationCounters();
    void WriteProjectFiles();
    // A picture the table refused: a WARNING when it cannot be read; when it can (and is no
    // background too small, which the table reported), it could not be stored: the import stops.
    void CheckRefusedPicture(const QString& path, bool background);
    void Report(const DwProblem& problem);
    void ReportAll(const std::vector<DwProblem>& problems);

    CProjectManager& m_project;
    CFontLibrary& m_fonts;
    QString m_dgusFolder;
    QString m_workFolder;     // ends with "/"
    QString m_outputFolder;   // ends with "/"
    QString m_projectFolder;  // the output folder's "Project_CSV/"
    DwPageSteps m_steps;
    std::unique_ptr<DwConversionContext> m_context;
    QStringList m_packages;   // the animation packages made, in order
    bool m_createdFolder = false;
};
