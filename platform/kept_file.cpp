/*
 * Finds where kept files live and carries out the steps of replacing one: folders made, lock
 * taken, new file written and flushed, and the folder flushed once the caller has renamed. Each
 * step returns 0 or an errno value, and where several calls can fail a phrase names the failing
 * one, so the caller words the message.
 */
#include "platform/kept_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/descriptor.h"

namespace platform {
namespace {
constexpr const char* kGameFolder = "/voidfall";
// The files and their folders are the player's alone.
constexpr mode_t kFileMode = 0600;
constexpr mode_t kFolderMode = 0700;

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

// Loops because write may take fewer bytes than asked; an interrupted write is retried, and a
// write of 0 bytes counts as failure so the loop cannot spin.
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
}  // namespace

// With XDG_CONFIG_HOME unset, underHome "/.config" and "settings", a HOME of /home/p gives
// /home/p/.config/voidfall/settings; a relative HOME falls back to the password entry's folder.
std::string KeptFilePath(const char* variable, const char* underHome, const char* fileName) {
  const char* base = std::getenv(variable);
  if (IsAbsolute(base)) return std::string(base) + kGameFolder + "/" + fileName;
  const char* home = std::getenv("HOME");
  if (!IsAbsolute(home)) {
    const passwd* user = getpwuid(getuid());
    home = user ? user->pw_dir : nullptr;
  }
  if (!IsAbsolute(home)) return std::string();
  return std::string(home) + underHome + kGameFolder + "/" + fileName;
}

std::string FolderOf(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  // "/a/b" gives "/a"; a path with no slash, or only a leading one, gives "/".
  return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

int MakeFolders(const std::string& folder, std::string* failed) {
  // Starts past the leading slash so the root is never made; for "/a/b" the steps are "/a", then
  // "/a/b".
  std::string::size_type slash = folder.find('/', 1);
  for (;;) {
    const std::string step = folder.substr(0, slash);
    int error = mkdir(step.c_str(), kFolderMode) == 0 ? 0 : errno;
    if (error == EEXIST) {
      // Something that is not a folder may stand in its place.
      struct stat info {};
      error = stat(step.c_str(), &info) != 0 ? errno : S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    }
    if (error != 0) {
      *failed = step;
      return error;
    }
    if (slash == std::string::npos) return 0;
    slash = folder.find('/', slash + 1);
  }
}

int LockBeside(const std::string& lockFile, int* fd, const char** what) {
  *fd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kFileMode);
  if (*fd < 0) {
    *what = "the lock file beside it cannot be made";
    return errno;
  }
  // Only an interruption by a signal while waiting is retried.
  while (flock(*fd, LOCK_EX) != 0) {
    if (errno != EINTR) {
      *what = "the lock file cannot be locked";
      return errno;
    }
  }
  return 0;
}

int WriteNewFile(const std::string& newFile, const char* text, std::size_t length,
                 const char** what) {
  // Removing first lets O_EXCL succeed over a leftover, while anything made in its place in
  // between still makes the open fail.
  unlink(newFile.c_str());
  CDescriptor fd(open(newFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      kFileMode));
  if (fd.Get() < 0) {
    *what = "the new file cannot be made";
    return errno;
  }
  if (!WriteAll(fd.Get(), text, length) || fsync(fd.Get()) != 0 || fd.Close() != 0) {
    // Taken before unlink, which may change errno.
    const int error = errno;
    *what = "the new file cannot be written";
    unlink(newFile.c_str());
    return error;
  }
  return 0;
}

void SyncFolder(const std::string& folder) {
  CDescriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // Nothing is reported: the function gives no result either way.
  if (fd.Get() >= 0) fsync(fd.Get());
}

}  // namespace platform
