#pragma once
// Hard links and the exchange of two folders in one step: what a save needs to build a whole
// project folder beside the old one and put it in the old one's place.
#include <QString>

// Makes `link` a second name of the file `target` (a symbolic link is linked itself, never
// followed). False when the file system cannot (no hard links there) or the name is taken.
bool HardLink(const QString& target, const QString& link);

enum class ExchangeResult {
    Done,    // each path now names what the other named
    Refused, // the file system does not exchange names; nothing changed
    Failed,  // a path is missing or cannot be changed; nothing changed
};

// Swaps the names of two folders in one step, so that no moment exists at which either name is
// missing.
ExchangeResult ExchangeFolders(const QString& a, const QString& b);

// Renames `from` to `to` within one file system; an existing empty folder `to` is replaced.
bool RenameFolder(const QString& from, const QString& to);

// Makes the names in the folder and in every folder below it durable (the files' contents are
// the writers' to flush). False when a folder cannot be opened or synced.
bool SyncFolderTree(const QString& folder);
