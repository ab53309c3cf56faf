#include "platform/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/descriptor.h"
#include "platform/kept_file.h"

namespace platform {
namespace {
constexpr const char* kConfigFolder = "/.config";  // under the home folder
constexpr const char* kFileName = "settings";
constexpr const char* kNewSuffix = ".new";    // the new text, before it is renamed over the old
constexpr const char* kLockSuffix = ".lock";  // locked while a game writes
// A settings file is a few hundred bytes; one this large is something else.
constexpr std::size_t kLargestFile = 64 * 1024;

CSettingsFile::PauseBeforeRename s_pauseBeforeRename = nullptr;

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

std::string SettingsPath() { return KeptFilePath("XDG_CONFIG_HOME", kConfigFolder, kFileName); }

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
  CDescriptor fd(open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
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
  std::string folder;
  const int error = MakeFolders(m_folder, &folder);
  if (error == 0) return true;
  std::printf("Could not keep the settings in %s: the folder %s cannot be made (%s); the game "
              "plays on.\n", m_path.c_str(), folder.c_str(), std::strerror(error));
  return false;
}

bool CSettingsFile::Save(const std::string& text) const {
  if (m_path.empty() || m_state == State::kLeftAlone) return false;
  if (!MakeFolder()) return false;
  // Another game ending at the same moment waits here until this one has written.
  int lockFd = -1;
  const char* what = nullptr;
  const int lockError = LockBeside(m_path + kLockSuffix, &lockFd, &what);
  const CDescriptor lock(lockFd);
  if (lockError != 0) {
    ReportSaveFailure(what, lockError);
    return false;
  }
  const std::string newFile = m_path + kNewSuffix;
  const int writeError = WriteNewFile(newFile, text.data(), text.size(), &what);
  if (writeError != 0) {
    ReportSaveFailure(what, writeError);
    return false;
  }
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
