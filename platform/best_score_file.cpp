#include "platform/best_score_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/best_score_text.h"

namespace platform {
namespace {
constexpr const char* kDataFolder = "/.local/share";  // under the home folder
constexpr const char* kGameFolder = "/voidfall";
constexpr const char* kFileName = "/arcade-best";
constexpr const char* kNewSuffix = ".new";    // the new best, before it is renamed over the old
constexpr const char* kLockSuffix = ".lock";  // locked while a game compares and writes
// The file and its folders are the player's alone.
constexpr mode_t kFileMode = 0600;
constexpr mode_t kFolderMode = 0700;

CBestScoreFile::PauseBeforeRename s_pauseBeforeRename = nullptr;

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

// The folder that holds `path`: everything before its last slash.
std::string FolderOf(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return m_fd; }
  // Closes now, for a close whose error matters (a write the disk could not take).
  int Close() {
    const int result = close(m_fd);
    m_fd = -1;
    return result;
  }

 private:
  int m_fd;
};

bool WriteAll(int fd, const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(fd, text, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text += written;
    length -= static_cast<std::size_t>(written);
  }
  return true;
}

// The rename is on the disk only once the folder that records it is.
void SyncFolder(const std::string& folder) {
  Descriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() >= 0) fsync(fd.Get());
}
}  // namespace

// What reading the file found.
struct CBestScoreFile::Reading {
  enum Kind { kMissing, kScore, kDamaged, kLink, kFolder, kNotAFile, kUnreadable } kind;
  BestScoreProblem problem;  // for kDamaged
  int error;                 // errno, for kUnreadable
  int score;                 // 0 unless kScore
};

std::string BestScorePath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (IsAbsolute(data)) return std::string(data) + kGameFolder + kFileName;
  const char* home = std::getenv("HOME");
  if (!IsAbsolute(home)) {
    const passwd* user = getpwuid(getuid());
    home = user ? user->pw_dir : nullptr;
  }
  if (!IsAbsolute(home)) return std::string();
  return std::string(home) + kDataFolder + kGameFolder + kFileName;
}

CBestScoreFile::CBestScoreFile(std::string path)
    : m_path(std::move(path)), m_folder(FolderOf(m_path)) {}

void CBestScoreFile::SetPauseBeforeRename(PauseBeforeRename pause) { s_pauseBeforeRename = pause; }

CBestScoreFile::Reading CBestScoreFile::Read() const {
  struct stat info {};
  if (lstat(m_path.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {Reading::kMissing, {}, 0, 0};
    return {Reading::kUnreadable, {}, errno, 0};
  }
  if (S_ISLNK(info.st_mode)) return {Reading::kLink, {}, 0, 0};
  if (S_ISDIR(info.st_mode)) return {Reading::kFolder, {}, 0, 0};
  if (!S_ISREG(info.st_mode)) return {Reading::kNotAFile, {}, 0, 0};

  // Not following a link that has taken the file's place since, nor waiting on a pipe.
  Descriptor fd(open(m_path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.Get() < 0) {
    if (errno == ELOOP) return {Reading::kLink, {}, 0, 0};
    return {Reading::kUnreadable, {}, errno, 0};
  }
  if (fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return {Reading::kNotAFile, {}, 0, 0};
  }
  // One byte more than a score may take, to see a file that is too long.
  char text[kMaxBestScoreBytes + 1];
  std::size_t length = 0;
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
  std::string::size_type slash = m_folder.find('/', 1);
  for (;;) {
    const std::string folder = m_folder.substr(0, slash);
    int error = mkdir(folder.c_str(), kFolderMode) == 0 ? 0 : errno;
    if (error == EEXIST) {
      // Something that is not a folder may stand in its place.
      struct stat info {};
      error = stat(folder.c_str(), &info) != 0 ? errno : S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    }
    if (error != 0) {
      std::printf("Could not keep the best score in %s: the folder %s cannot be made (%s); the "
                  "game plays on.\n", m_path.c_str(), folder.c_str(), std::strerror(error));
      return false;
    }
    if (slash == std::string::npos) return true;
    slash = m_folder.find('/', slash + 1);
  }
}

bool CBestScoreFile::WriteBeside(const std::string& newFile, int score) const {
  // A new file left by a game that was stopped here before is given up; the lock says no other
  // game is writing it now. Made afresh and exclusively, so no link in its place is followed.
  unlink(newFile.c_str());
  Descriptor fd(open(newFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                     kFileMode));
  if (fd.Get() < 0) {
    ReportSaveFailure("the new file cannot be made", errno);
    return false;
  }
  char text[16];
  const int length = std::snprintf(text, sizeof text, "%d\n", score);
  if (!WriteAll(fd.Get(), text, static_cast<std::size_t>(length)) || fsync(fd.Get()) != 0 ||
      fd.Close() != 0) {
    ReportSaveFailure("the new file cannot be written", errno);
    unlink(newFile.c_str());
    return false;
  }
  return true;
}

int CBestScoreFile::Save(int score) const {
  if (m_path.empty()) {
    std::printf("Could not keep the best score: there is no home folder to keep it in; the game "
                "plays on.\n");
    return score;
  }
  if (!MakeFolder()) return score;
  const std::string lockFile = m_path + kLockSuffix;
  Descriptor lock(open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kFileMode));
  if (lock.Get() < 0) {
    ReportSaveFailure("the lock file beside it cannot be made", errno);
    return score;
  }
  // Another game ending at the same moment waits here until this one has compared and written.
  while (flock(lock.Get(), LOCK_EX) != 0) {
    if (errno != EINTR) {
      ReportSaveFailure("the lock file cannot be locked", errno);
      return score;
    }
  }
  const Reading reading = Read();
  if (reading.kind == Reading::kFolder) {
    ReportSaveFailure("a folder stands in its place", EISDIR);
    return score;
  }
  if (reading.score >= score) return reading.score;

  const std::string newFile = m_path + kNewSuffix;
  if (!WriteBeside(newFile, score)) return score;
  if (s_pauseBeforeRename) s_pauseBeforeRename();
  // The rename replaces the old file, or a link in its place, never a link's target.
  if (rename(newFile.c_str(), m_path.c_str()) != 0) {
    ReportSaveFailure("the new file cannot replace the old", errno);
    unlink(newFile.c_str());
    return score;
  }
  SyncFolder(m_folder);
  return score;
}

std::string CBestScoreFile::RunReplayPath() const {
  if (m_path.empty() || !MakeFolder()) return std::string();
  return ReplayPath() + "." + std::to_string(static_cast<long>(getpid()));
}

bool CBestScoreFile::KeepReplay(const std::string& runFile, int score) const {
  const std::string lockFile = m_path + kLockSuffix;
  Descriptor lock(open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kFileMode));
  while (lock.Get() >= 0 && flock(lock.Get(), LOCK_EX) != 0) {
    if (errno != EINTR) break;
  }
  // Another game may have kept a higher best since: its recording stays.
  const bool kept = lock.Get() >= 0 && Read().score == score &&
                    rename(runFile.c_str(), ReplayPath().c_str()) == 0;
  if (kept) {
    SyncFolder(m_folder);
  } else {
    unlink(runFile.c_str());
  }
  return kept;
}

}  // namespace platform
