#pragma once
// Saving a project: the project folder is first copied into its backup folder
// ("<project folder>.bak"), then made equal to the working copy. Both steps mirror folder by
// folder: new and changed files are copied, files the source no longer has are deleted, files
// that are equal are not touched. Only files lying directly in the listed folders take part, so
// "Output", "Animation_temp", "JPG_FORMAT" and every other subfolder are never mirrored.
// A whole save (SaveAll) mirrors into a copy of the project folder that then takes its place
// (ProjectFolderSwap), so that the project folder is never a mix of two states.
#include <QObject>
#include <QPointer>
#include <QString>

#include <mutex>
#include <optional>
#include <vector>

class CProjectManager;

// The folders a save or a backup works on, taken from the project at one moment, so that a save
// on another thread reads nothing the editor may change meanwhile.
struct MirrorFolders {
    QString workPath;              // the working copy, ending with "/"; empty: none
    QString projectFolder;         // the project folder without a trailing "/"; empty: none
    std::vector<int> animationIds; // one folder "ANI%03d" each
    QPointer<QObject> mainFrame;   // receives the "saved" message

    // The project's folders now (the project folder is created when missing).
    static MirrorFolders Of(const CProjectManager& project);
};

// One file of a folder listing. In the destination listing the mark means that the source has
// no file of that name (it is deleted); in the source listing, that the file is copied.
struct __FileRecordInfo {
    QString name;
    bool mark = true;
};

class CFolderMirror {
public:
    using Listing = std::vector<__FileRecordInfo>;

    // Mirrors the project's folders as they are at each step.
    explicit CFolderMirror(const CProjectManager& project);
    // Mirrors fixed folders (a save on another thread).
    explicit CFolderMirror(MirrorFolders folders);

    // Fills the list with every file (hidden and system files too) lying directly in the folder,
    // each marked. False, with an empty list, when the path is not a readable folder.
    static bool ListFiles(const QString& folder, Listing& list);
    // True when the destination folder holds a file of that name with the same bytes as the
    // source's; the matching destination record's mark is cleared (the file is kept).
    static bool CompareFile(const QString& destination, const QString& source, Listing& destinationList,
                            const QString& name);
    // Copies the marked source files over the destination, then deletes the destination files
    // that are still marked. The number of copies and deletions that failed.
    static int CopyChangedFiles(const QString& destination, const QString& source, const Listing& sourceList,
                                const Listing& destinationList);
    // Makes the destination folder's files equal to the source folder's (both are created when
    // missing). When the source cannot be listed nothing is deleted. The number of failures.
    int MirrorFolder(const QString& destination, const QString& source);

    // Working copy -> project folder. Each returns the number of failures.
    int SaveProjectFiles();
    int SaveResourceFiles();
    int SavePages();
    int SaveBackgroundImages();
    int SaveIcons();
    int SaveFonts();
    int SaveUsrBins();
    int SaveWaves();
    int SaveAnimations(); // one folder "ANI%03d" per animation of the table
    // Project folder -> backup folder.
    int BackupProjectFiles();
    int BackupResourceFiles();
    int BackupPages();
    int BackupBackgroundImages();
    int BackupIcons();
    int BackupFonts();
    int BackupUsrBins();
    int BackupWaves();
    int BackupAnimations();

    // Every save step in order, into a copy of the project folder that replaces it only when
    // every step succeeded. On full success, and when postSaved is set, the main frame gets the
    // "saved" message; otherwise an ERROR line counts the failures and the project folder is as
    // it was. True on full success.
    bool SaveAll(bool postSaved);
    // Every backup step in order; an ERROR line when anything failed. True on full success.
    bool BackupAll();

private:
    struct Direction;
    int Mirror(const Direction& direction, const QString& relative);
    int MirrorAnimations(const Direction& direction, const std::vector<int>& animationIds);
    // Every mirrored folder in save order; the number of failures.
    int MirrorAll(const Direction& direction, const std::vector<int>& animationIds);
    int SaveThroughStaging(const MirrorFolders& folders);
    MirrorFolders CurrentFolders() const;

    const CProjectManager* m_project = nullptr;
    MirrorFolders m_folders; // without a project
    // One save or backup at a time: Ctrl+S, the menu and the build may all ask for one.
    std::recursive_mutex m_mutex;
    Listing m_destinationList;
    Listing m_sourceList;
};
