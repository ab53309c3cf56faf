/*
 * Keeps the arcade best score in one small file under the user's data folder. Read classifies
 * whatever stands at the path, and Load reports that finding and returns the score, which is 0 for
 * anything but a readable score. Save takes a lock file beside the score, reads the file again
 * and, only when the new score is higher, writes a ".new" file and renames it over the old one.
 * KeepReplay takes the same lock and moves a run's recording into place only when the kept best
 * equals that run's score.
 */
#include "platform/best_score_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/best_score_text.h"
#include "platform/descriptor.h"
#include "platform/kept_file.h"

namespace platform {
namespace {
constexpr const char* kDataFolder = "/.local/share";  // under the home folder
constexpr const char* kFileName = "arcade-best";
constexpr const char* kNewSuffix = ".new";    // the new best, before it is renamed over the old
constexpr const char* kLockSuffix = ".lock";  // locked while a game compares and writes

// This is a hook shared by every instance, null until SetPauseBeforeRename sets it, and Save calls
// it between writing the new file and renaming it.
CBestScoreFile::PauseBeforeRename s_pauseBeforeRename = nullptr;
}  // namespace

// What reading the file found.
struct CBestScoreFile::Reading {
  enum Kind { kMissing, kScore, kDamaged, kLink, kFolder, kNotAFile, kUnreadable } kind;
  BestScoreProblem problem;  // for kDamaged
  int error;                 // errno, for kUnreadable
  // The score is 0 for every kind except kScore, so callers treat any other finding as a best of
  // 0.
  int score;                 // 0 unless kScore
};

std::string BestScorePath() { return KeptFilePath("XDG_DATA_HOME", kDataFolder, kFileName); }

CBestScoreFile::CBestScoreFile(std::string path)
    : m_path(std::move(path)), m_folder(FolderOf(m_path)) {}

void CBestScoreFile::SetPauseBeforeRename(PauseBeforeRename pause) { s_pauseBeforeRename = pause; }

CBestScoreFile::Reading CBestScoreFile::Read() const {
  struct stat info {};
  if (lstat(m_path.c_str(), &info) != 0) {
    // A missing file and a path part that is not a folder both count as missing, so Save simply
    // writes a new file.
    if (errno == ENOENT || errno == ENOTDIR) return {Reading::kMissing, {}, 0, 0};
    return {Reading::kUnreadable, {}, errno, 0};
  }
  // lstat does not follow links, so a link at the path is seen as the link itself.
  if (S_ISLNK(info.st_mode)) return {Reading::kLink, {}, 0, 0};
  if (S_ISDIR(info.st_mode)) return {Reading::kFolder, {}, 0, 0};
  if (!S_ISREG(info.st_mode)) return {Reading::kNotAFile, {}, 0, 0};

  // Not following a link that has taken the file's place since, nor waiting on a pipe.
  CDescriptor fd(open(m_path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.Get() < 0) {
    // With O_NOFOLLOW, ELOOP means the last part of the path is now a link.
    if (errno == ELOOP) return {Reading::kLink, {}, 0, 0};
    return {Reading::kUnreadable, {}, errno, 0};
  }
  // The descriptor is checked again because the path may have changed between lstat and open.
  if (fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return {Reading::kNotAFile, {}, 0, 0};
  }
  // One byte more than a score may take, to see a file that is too long.
  char text[kMaxBestScoreBytes + 1];
  std::size_t length = 0;
  // Interrupted reads are retried. The loop stops at end of file or once the buffer is full.
  while (length < sizeof text) {
    const ssize_t count = read(fd.Get(), text + length, sizeof text - length);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return {Reading::kUnreadable, {}, errno, 0};
    if (count == 0) break;
    length += static_cast<std::size_t>(count);
  }
  const BestScoreText best = ReadBestScoreText(text, length);
  if (best.problem != BestScoreProblem::kNone) return {Reading::kDamaged, best.problem, 0, 0};
  return {Reading::kScore, BestScoreProblem::kNone, 0, best.score};
}

void CBestScoreFile::ReportReading(const Reading& reading) const {
  const char* path = m_path.c_str();
  switch (reading.kind) {
    case Reading::kMissing:
    case Reading::kScore:
      return;
    case Reading::kDamaged:
      std::printf("The best score in %s %s; it counts as 0 and will be replaced.\n", path,
                  DescribeBestScoreProblem(reading.problem));
      return;
    case Reading::kLink:
      std::printf("The best score file %s is a symbolic link, which the game does not follow; "
                  "it counts as 0 and will be replaced by a file.\n", path);
      return;
    case Reading::kFolder:
      std::printf("The best score file %s is a folder; the best counts as 0 and cannot be kept "
                  "until that folder is moved away.\n", path);
      return;
    case Reading::kNotAFile:
      std::printf("The best score file %s is not a regular file; it counts as 0 and will be "
                  "replaced.\n", path);
      return;
    case Reading::kUnreadable:
      std::printf("The best score file %s cannot be read (%s); it counts as 0 and will be "
                  "replaced.\n", path, std::strerror(reading.error));
      return;
  }
}

int CBestScoreFile::Load() const {
  // An empty path means there is no place to keep the score, so Load returns 0 without touching
  // the disk.
  if (m_path.empty()) return 0;
  const Reading reading = Read();
  ReportReading(reading);
  return reading.score;
}

void CBestScoreFile::ReportSaveFailure(const char* what, int error) const {
  std::printf("Could not keep the best score in %s: %s (%s); the game plays on.\n",
              m_path.c_str(), what, std::strerror(error));
}

// Every folder on the way, made for the player alone when it is missing.
bool CBestScoreFile::MakeFolder() const {
  std::string folder;
  const int error = MakeFolders(m_folder, &folder);
  if (error == 0) return true;
  std::printf("Could not keep the best score in %s: the folder %s cannot be made (%s); the game "
              "plays on.\n", m_path.c_str(), folder.c_str(), std::strerror(error));
  return false;
}

bool CBestScoreFile::WriteBeside(const std::string& newFile, int score) const {
  char text[16];
  // Sixteen bytes hold any int written with "%d\n": at most eleven characters, the newline and the
  // terminator.
  const int length = std::snprintf(text, sizeof text, "%d\n", score);
  const char* what = nullptr;
  const int error = WriteNewFile(newFile, text, static_cast<std::size_t>(length), &what);
  if (error != 0) ReportSaveFailure(what, error);
  return error == 0;
}

int CBestScoreFile::Save(int score) const {
  if (m_path.empty()) {
    std::printf("Could not keep the best score: there is no home folder to keep it in; the game "
                "plays on.\n");
    return score;
  }
  if (!MakeFolder()) return score;
  // Another game ending at the same moment waits here until this one has compared and written.
  int lockFd = -1;
  const char* what = nullptr;
  const int lockError = LockBeside(m_path + kLockSuffix, &lockFd, &what);
  // The lock's descriptor is kept for the rest of Save, even when locking failed and it holds -1.
  const CDescriptor lock(lockFd);
  if (lockError != 0) {
    ReportSaveFailure(what, lockError);
    return score;
  }
  const Reading reading = Read();
  // A folder cannot be renamed over, so Save gives up here.
  if (reading.kind == Reading::kFolder) {
    ReportSaveFailure("a folder stands in its place", EISDIR);
    return score;
  }
  // A stored best at least as high wins and is returned unchanged. For example, a stored 120
  // against a score of 100 returns 120 and writes nothing, while a damaged or unreadable file
  // counts as 0, so any positive score replaces it.
  if (reading.score >= score) return reading.score;

  const std::string newFile = m_path + kNewSuffix;
  if (!WriteBeside(newFile, score)) return score;
  // The hook runs only once the new file is fully written and before it replaces the old one.
  if (s_pauseBeforeRename) s_pauseBeforeRename();
  // The rename replaces the old file, or a link in its place, never a link's target.
  if (rename(newFile.c_str(), m_path.c_str()) != 0) {
    ReportSaveFailure("the new file cannot replace the old", errno);
    // The leftover ".new" file is removed when the rename fails.
    unlink(newFile.c_str());
    return score;
  }
  // Syncing the folder makes the rename itself durable.
  SyncFolder(m_folder);
  return score;
}

std::string CBestScoreFile::RunReplayPath() const {
  // Returns an empty string when there is no path or the folder cannot be made.
  if (m_path.empty() || !MakeFolder()) return std::string();
  // The process id suffix gives two games running at once different recording files.
  return ReplayPath() + "." + std::to_string(static_cast<long>(getpid()));
}

bool CBestScoreFile::KeepReplay(const std::string& runFile, int score) const {
  int lockFd = -1;
  const char* what = nullptr;
  const int lockError = LockBeside(m_path + kLockSuffix, &lockFd, &what);
  const CDescriptor lock(lockFd);
  // Another game may have kept a higher best since: its recording stays.
  const bool kept = lockError == 0 && Read().score == score &&
                    rename(runFile.c_str(), ReplayPath().c_str()) == 0;
  if (kept) {
    SyncFolder(m_folder);
  } else {
    // A recording that is not kept is deleted, so run files do not pile up.
    unlink(runFile.c_str());
  }
  return kept;
}

}  // namespace platform
