#pragma once

#include <cstddef>
#include <string>

// What the files the game keeps for the player between runs (the arcade's best, the settings)
// share: where they live, and how a new version replaces the old one safely, so that a crash
// leaves the old file or the new one and never half of either. Errors come back as errno values,
// for each file to name in its own words.
namespace platform {

// The file `fileName` in the game's folder of one of the player's base folders: under the folder
// the variable `variable` names when it is an absolute path, otherwise under `underHome` in the
// player's home folder. Empty when there is no home folder either.
std::string KeptFilePath(const char* variable, const char* underHome, const char* fileName);

// The folder that holds `path`: everything before its last slash.
std::string FolderOf(const std::string& path);

// Every folder on the way to `folder`, made for the player alone where it is missing. 0, or why
// the folder named in `*failed` cannot be made.
int MakeFolders(const std::string& folder, std::string* failed);

// Takes the lock on `lockFile`, made when missing and never through a link, waiting while another
// game holds it. The lock is held while `*fd` stays open. 0, or why it could not be had; `*what`
// says which step failed.
int LockBeside(const std::string& lockFile, int* fd, const char** what);

// `text` written into `newFile`, made afresh and exclusively (a new file left by a game stopped
// before is given up; no link in its place is followed), for the player alone, and flushed to the
// disk. 0, or why not, with `*what` saying which step failed; a file that could not be written
// whole is removed.
int WriteNewFile(const std::string& newFile, const char* text, std::size_t length,
                 const char** what);

// The rename of a file is on the disk only once the folder that records it is.
void SyncFolder(const std::string& folder);

}  // namespace platform
