#include "platform/settings_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace platform {
namespace {
constexpr const char* kConfigFolder = "/.config";  // under the home folder
constexpr const char* kGameFolder = "/voidfall";
constexpr const char* kFileName = "/settings";
constexpr const char* kNewSuffix = ".new";    // the new text, before it is renamed over the old
constexpr const char* kLockSuffix = ".lock";  // locked while a game writes
// A settings file is a few hundred bytes; one this large is something else.
constexpr std::size_t kLargestFile = 64 * 1024;
// The file and its folders are the player's alone.
constexpr mode_t kFileMode = 0600;
constexpr mode_t kFolderMode = 0700;

CSettingsFile::PauseBeforeRename s_pauseBeforeRename = nullptr;

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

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

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string Trimmed(const std::string& text, std::size_t from, std::size_t to) {
  while (from < to && IsBlank(text[from])) ++from;
  while (to > from && IsBlank(text[to - 1])) --to;
  return text.substr(from, to - from);
}

// The lines of `text` that are neither blank nor comments.
std::vector<SettingsLine> LinesOf(const std::string& text) {
  std::vector<SettingsLine> lines;
  std::size_t start = 0;
  for (int number = 1; start < text.size(); ++number) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string whole = Trimmed(text, start, end);
    if (!whole.empty() && whole[0] != '#') {
      SettingsLine line{number, text.substr(start, end - start), std::string(), std::string()};
      const std::size_t equals = text.find('=', start);
      if (equals < end) {
        line.name = Trimmed(text, start, equals);
        line.value = Trimmed(text, equals + 1, end);
      }
      lines.push_back(std::move(line));
    }
    start = end + 1;
  }
  return lines;
}
}  // namespace

std::string SettingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (IsAbsolute(config)) return std::string(config) + kGameFolder + kFileName;
  const char* home = std::getenv("HOME");
  if (!IsAbsolute(home)) {
    const passwd* user = getpwuid(getuid());
    home = user ? user->pw_dir : nullptr;
  }
  if (!IsAbsolute(home)) return std::string();
  return std::string(home) + kConfigFolder + kGameFolder + kFileName;
}

CSettingsFile::CSettingsFile(std::string path)
    : m_path(std::move(path)), m_folder(FolderOf(m_path)) {}

void CSettingsFile::SetPauseBeforeRename(PauseBeforeRename pause) { s_pauseBeforeRename = pause; }

// Reads the whole file into `text`, naming what stands in its way; false when there is nothing
// to read.
bool CSettingsFile::Read(std::string* text) {
  const char* path = m_path.c_str();
  m_state = State::kLeftAlone;
  struct stat info {};
  if (lstat(path, &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      m_state = State::kMissing;
    } else {
      std::printf("The settings file %s cannot be read (%s); the defaults are used and it is "
                  "left as it is.\n", path, std::strerror(errno));
    }
    return false;
  }
  if (S_ISLNK(info.st_mode)) {
    std::printf("The settings file %s is a symbolic link, which the game does not follow; the "
                "defaults are used and the link is left as it is.\n", path);
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    std::printf("The settings file %s is a folder; the defaults are used and the folder is left "
                "as it is.\n", path);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    std::printf("The settings file %s is not a regular file; the defaults are used and it is "
                "left as it is.\n", path);
    return false;
  }
  // Not following a link that has taken the file's place since, nor waiting on a pipe.
  Descriptor fd(open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.Get() < 0) {
    std::printf("The settings file %s cannot be read (%s); the defaults are used and it is left "
                "as it is.\n", path, std::strerror(errno));
    return false;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t count = read(fd.Get(), buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      std::printf("The settings file %s cannot be read (%s); the defaults are used and it is "
                  "left as it is.\n", path, std::strerror(errno));
      return false;
    }
    if (count == 0) break;
    text->append(buffer, static_cast<std::size_t>(count));
    if (text->size() > kLargestFile) {
      std::printf("The settings file %s is larger than %zu bytes, far more than settings take; "
                  "the defaults are used and it is left as it is.\n", path, kLargestFile);
      return false;
    }
  }
  // The mode, not access(): a player who made the file read-only meant it, whoever runs the game.
  if ((info.st_mode & S_IWUSR) == 0) {
    std::printf("The settings file %s is read-only: its settings are used, and what changes in "
                "play is not written back.\n", path);
    return true;
  }
  m_state = State::kWritable;
  return true;
}

std::vector<SettingsLine> CSettingsFile::Load() {
  if (m_path.empty()) {
    m_state = State::kLeftAlone;
    std::printf("There is no home folder to keep the settings in; the defaults are used.\n");
    return {};
  }
  std::string text;
  if (!Read(&text)) return {};
  return LinesOf(text);
}

void CSettingsFile::ReportSaveFailure(const char* what, int error) const {
  std::printf("Could not keep the settings in %s: %s (%s); the game plays on.\n", m_path.c_str(),
              what, std::strerror(error));
}

// Every folder on the way, made for the player alone when it is missing.
bool CSettingsFile::MakeFolder() const {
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
      std::printf("Could not keep the settings in %s: the folder %s cannot be made (%s); the "
                  "game plays on.\n", m_path.c_str(), folder.c_str(), std::strerror(error));
      return false;
    }
    if (slash == std::string::npos) return true;
    slash = m_folder.find('/', slash + 1);
  }
}

bool CSettingsFile::WriteBeside(const std::string& newFile, const std::string& text) const {
  // A new file left by a game that was stopped here before is given up; the lock says no other
  // game is writing it now. Made afresh and exclusively, so no link in its place is followed.
  unlink(newFile.c_str());
  Descriptor fd(open(newFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                     kFileMode));
  if (fd.Get() < 0) {
    ReportSaveFailure("the new file cannot be made", errno);
    return false;
  }
  if (!WriteAll(fd.Get(), text.data(), text.size()) || fsync(fd.Get()) != 0 || fd.Close() != 0) {
    ReportSaveFailure("the new file cannot be written", errno);
    unlink(newFile.c_str());
    return false;
  }
  return true;
}

bool CSettingsFile::Save(const std::string& text) const {
  if (m_path.empty() || m_state == State::kLeftAlone) return false;
  if (!MakeFolder()) return false;
  const std::string lockFile = m_path + kLockSuffix;
  Descriptor lock(open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kFileMode));
  if (lock.Get() < 0) {
    ReportSaveFailure("the lock file beside it cannot be made", errno);
    return false;
  }
  // Another game ending at the same moment waits here until this one has written.
  while (flock(lock.Get(), LOCK_EX) != 0) {
    if (errno != EINTR) {
      ReportSaveFailure("the lock file cannot be locked", errno);
      return false;
    }
  }
  const std::string newFile = m_path + kNewSuffix;
  if (!WriteBeside(newFile, text)) return false;
  if (s_pauseBeforeRename) s_pauseBeforeRename();
  // The rename replaces the old file, or whatever link took its place since, never a link's target.
  if (rename(newFile.c_str(), m_path.c_str()) != 0) {
    ReportSaveFailure("the new file cannot replace the old", errno);
    unlink(newFile.c_str());
    return false;
  }
  SyncFolder(m_folder);
  return true;
}

}  // namespace platform
