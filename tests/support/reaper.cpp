// reaper: runs a test's command so that every process the command starts ends with the test,
// however the test ends: by itself, or killed (ctest kills only the process it started, even at
// its timeout, and a script's background X server or a browser would run on).
//   reaper COMMAND [ARGUMENT...]
// The process ctest starts only waits. Its child, the keeper, takes every orphan among the
// command's descendants as its own (a child subreaper) and is told by the kernel when the
// process ctest started ends. When the command ends, or that process does, the keeper kills every
// descendant left and reaps it. The exit status is the command's.
#include <dirent.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {
constexpr int kExitCannotRun = 127;
// The status of a command that a signal ended, as a shell gives it.
constexpr int kSignalStatusBase = 128;
// How long the keeper rests between looks at the command, and between rounds of killing while
// new orphans come to it, µs.
constexpr useconds_t kRoundPause = 10000;
// Rounds of killing at most: a fork bomb must not hold the keeper for ever.
constexpr int kMostRounds = 1000;

volatile sig_atomic_t s_testEnded = 0;
extern "C" void OnTestEnded(int) { s_testEnded = 1; }

// Every process whose line of parents leads to `ancestor`, from /proc.
std::vector<pid_t> Descendants(pid_t ancestor) {
  std::map<pid_t, pid_t> parentOf;
  if (DIR* proc = opendir("/proc")) {
    while (dirent* entry = readdir(proc)) {
      const pid_t pid = static_cast<pid_t>(std::atol(entry->d_name));
      if (pid <= 0) continue;
      std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
      std::string line;
      if (!std::getline(stat, line)) continue;
      // "pid (name) state ppid ...": the name may hold spaces and parentheses.
      const std::size_t close = line.rfind(')');
      if (close == std::string::npos) continue;
      char state = 0;
      int parent = 0;
      if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) == 2) {
        parentOf[pid] = parent;
      }
    }
    closedir(proc);
  }
  std::vector<pid_t> found;
  for (const auto& process : parentOf) {
    pid_t up = process.second;
    for (int depth = 0; up > 1 && up != ancestor && depth < 1000; ++depth) {
      const auto next = parentOf.find(up);
      up = next == parentOf.end() ? 0 : next->second;
    }
    if (up == ancestor) found.push_back(process.first);
  }
  return found;
}

// Kills every descendant and reaps them all, orphans that come to the keeper meanwhile included.
void KillAllDescendants() {
  for (int round = 0; round < kMostRounds; ++round) {
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    const std::vector<pid_t> left = Descendants(getpid());
    if (left.empty() && waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD) return;
    for (pid_t pid : left) kill(pid, SIGKILL);
    usleep(kRoundPause);
  }
}

// The keeper: runs the command and ends what it leaves. Returns the exit status.
int Keep(pid_t test, char** command) {
  struct sigaction action = {};
  action.sa_handler = OnTestEnded;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != test) s_testEnded = 1;

  const pid_t child = fork();
  if (child == 0) {
    signal(SIGTERM, SIG_DFL);
    prctl(PR_SET_PDEATHSIG, 0);
    execvp(command[0], command);
    std::perror(command[0]);
    _exit(kExitCannotRun);
  }
  int exitStatus = kExitCannotRun;
  // Looked at again and again rather than waited on: a wait begun just after the test ended would
  // hold the keeper until the command ended by itself.
  while (child > 0 && !s_testEnded) {
    int status = 0;
    const pid_t ended = waitpid(-1, &status, WNOHANG);
    if (ended == child) {
      exitStatus = WIFEXITED(status) ? WEXITSTATUS(status)
                                     : kSignalStatusBase + WTERMSIG(status);
      break;
    }
    if (ended < 0 && errno != EINTR) break;
    if (ended == 0) usleep(kRoundPause);
  }
  KillAllDescendants();
  return exitStatus;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: reaper COMMAND [ARGUMENT...]\n");
    return 2;
  }
  const pid_t test = getpid();
  const pid_t keeper = fork();
  if (keeper == 0) return Keep(test, argv + 1);
  if (keeper < 0) return kExitCannotRun;
  // A signal that ends this process reaches the keeper through the kernel; SIGINT from a
  // terminal reaches the whole group anyway.
  int status = 0;
  while (waitpid(keeper, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : kSignalStatusBase + WTERMSIG(status);
}
