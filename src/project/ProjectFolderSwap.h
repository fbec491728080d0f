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
// completes it; what is left under the first name is always an unfinished or an old state.
#include <QString>

#include <functional>

// The steps of a save that change a file or a folder, for tests that stop a save or make a step
// fail as a full disk would.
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

    // Makes the staging folder a copy of the project folder (a missing project folder gives an
    // empty one). False, with nothing left, when any part of it could not be made.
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
