#pragma once
// SaveFiles: file moves that keep a save file whole. A SQLite file travels with its journal
// and WAL files, so every move here takes those along.
#include <ctime>
#include <string>

namespace engine::SaveFiles {

// "<path>.corrupt-YYYYMMDD-HHMMSS" in local time, with "-2", "-3", ... when that name is taken.
std::string AsideName(const std::string& path, std::time_t now);

// Renames the file and its journal files to AsideName; false (with `error` set) if it could not.
bool MoveAside(const std::string& path, std::string& movedTo, std::string& error);

// Renames `from` (and nothing else) over `to`, then syncs the folder so that the rename itself
// survives a crash.
bool Replace(const std::string& from, const std::string& to, std::string& error);

// Removes the journal files beside `path`, if any (not the file itself).
void RemoveJournals(const std::string& path);

// Makes the folder and any missing parents with mode 0700, whatever the umask: saves and crash
// reports are the player's own. Folders that exist already keep their mode. False (with `error`
// set) when one cannot be made or something that is not a folder is in the way.
bool MakePrivateFolders(const std::string& folder, std::string& error);

}  // namespace engine::SaveFiles
