#pragma once
// A save never changes the project folder file by file. It builds the new state as a whole
// folder beside the project folder, "<project folder>.qvl-saving", that starts as the old state
// (its files hard links of the project folder's, so a large project costs little) and is then
// brought up to date from the working copy; flushed to the disk, it takes the project folder's
// place in one step. Whatever instant a save is stopped at, the project folder holds the old
// project or the new one, whole.
//
// Where the file system cannot exchange two names in one step, the complete new state is first
// renamed "<project folder>.qvl-saved", the project folder then "<project folder>.qvl-saving"
// and the new state the project folder. Recover recognises each moment of that sequence and
// completes it; what is left under the first name without a complete state under the second is
// always an unfinished or an old state.
#include <QString>
#include <QStringList>

#include <functional>

// The steps of a save or a Save As that change a file or a folder (a project's whole-tree copy
// counts its steps too), for tests that stop a save or make a step fail as a full disk would.
enum class SaveStep { CreateFolder, Link, Copy, Remove, Sync, Exchange, Rename, Delete };

// Runs before every step; false makes that step fail (for Exchange: the file system refuses it).
using SaveStepHook = std::function<bool(SaveStep)>;
void SetSaveStepHook(SaveStepHook hook);
// True, unless a test's hook says otherwise.
bool SaveStepAllowed(SaveStep step);

class ProjectFolderSwap {
public:
    // `projectFolder` without a trailing "/"; a symbolic link stands for the folder it names.
    explicit ProjectFolderSwap(const QString& projectFolder);

    // Completes or clears what an interrupted save left beside the project folder.
    static void Recover(const QString& projectFolder);
    // Recovers the folder of a project file about to be opened, and gives the file to open: the
    // same path, or for a file chosen inside a folder an interrupted save left (say, in a file
    // dialog that no longer shows the project folder), that file in the project folder.
    static QString RecoverProjectFile(const QString& projectFile);

    // Copies the tree of `source` ("Output" excepted) over the project folder as a whole: the
    // folder then holds what it held with every file of `source` written over it, or, on a
    // failure, is as it was (or still missing). `failed` gets what could not be copied.
    static bool CopyTreeOver(const QString& projectFolder, const QString& source, QStringList* failed);

    // Makes the staging folder a copy of the project folder (a missing project folder gives an
    // empty one). False, with nothing left, when any part of it could not be made or when the
    // project folder's name is taken by something that is not a folder.
    bool Prepare();
    // The folder the new state is written into, ending with "/".
    QString StagingFolder() const;
    // Flushes the staging folder and puts it in the project folder's place; the staging folder
    // then holds the old state. False when the project folder could not be replaced: it is as
    // it was.
    bool Commit();
    // Removes the staging folder: an unfinished new state, or the old state after Commit.
    void Discard();

private:
    bool RenameSequence();

    QString m_project;
    QString m_staging;
    QString m_saved;
};
