// The file that keeps the arcade's best score, against real files in a scratch folder: every
// state the file can be found in, the lock that lets two games end at once, and a writer stopped or
// killed between writing the new file and renaming it over the old. Each case runs in a child
// process, so one can drop root's rights (root reads and writes whatever the modes say) or be
// stopped and killed.
#include "platform/best_score_file.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/best_score_text.h"

namespace fs = std::filesystem;

namespace {
constexpr uid_t kNobody = 65534;  // Debian's unprivileged user and group
constexpr const char* kElsewhereContent = "7\n";

// A fresh folder under /tmp that an unprivileged user may pass through, removed when done.
class Scratch {
 public:
  Scratch() {
    char path[] = "/tmp/voidfall_best_XXXXXX";
    if (mkdtemp(path)) m_root = path;
    chmod(path, 0755);
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const fs::path& Root() const { return m_root; }
  fs::path Folder() const { return m_root / "data" / "voidfall"; }
  fs::path File() const { return Folder() / "arcade-best"; }
  fs::path Elsewhere() const { return m_root / "elsewhere.txt"; }

 private:
  fs::path m_root;
};

void Write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What a child printed, and the number its body returned.
struct ChildRun {
  std::string output;
  int result = -1;
  bool exited = false;  // false: killed, or the body did not come back
};

struct ChildRights {
  bool unprivileged = false;  // runs as nobody
  bool diskFull = false;      // no file may grow beyond a byte, as on a full disk
};

// Reads a pipe to its end.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[256];
  ssize_t count;
  while ((count = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, count);
  close(fd);
  return text;
}

// Starts a writer that keeps `score` and stops itself between writing and renaming, and waits
// until it has stopped there. Returns its process.
pid_t StartWriterThatStopsBeforeRename(const platform::CBestScoreFile& best, int score) {
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    platform::CBestScoreFile::SetPauseBeforeRename([] { raise(SIGSTOP); });
    best.Save(score);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, WUNTRACED);
  EXPECT_TRUE(WIFSTOPPED(status)) << "the writer did not reach its rename";
  return pid;
}

// Whether the process has ended (and is reaped) or waits for a file lock.
bool EndedOrWaitsForALock(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) == pid) return true;
  std::ifstream call("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  return (call >> number) && number == SYS_flock;
}

ChildRun InChild(const std::function<int()>& body, ChildRights rights = {}) {
  int output[2], result[2];
  if (pipe(output) != 0 || pipe(result) != 0) return {};
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(output[1], STDOUT_FILENO);
    close(output[0]);
    close(result[0]);
    if (rights.unprivileged &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
      _exit(2);
    }
    if (rights.diskFull) {
      const rlimit oneByte{1, 1};
      signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit then fails instead of killing
      setrlimit(RLIMIT_FSIZE, &oneByte);
    }
    const std::string value = std::to_string(body());
    std::fflush(stdout);
    if (write(result[1], value.data(), value.size()) < 0) _exit(3);
    _exit(0);
  }
  close(output[1]);
  close(result[1]);
  ChildRun run;
  run.output = ReadAll(output[0]);
  const std::string value = ReadAll(result[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !value.empty();
  if (run.exited) run.result = std::stoi(value);
  return run;
}
}  // namespace

TEST(BestScoreText, ReadsOneNumberAndNamesEveryOtherContent) {
  using platform::BestScoreProblem;
  struct Case {
    std::string text;
    BestScoreProblem problem;
    int score;
  };
  const Case cases[] = {
      {"120\n", BestScoreProblem::kNone, 120},
      {"0", BestScoreProblem::kNone, 0},
      {" \t42 \r\n", BestScoreProblem::kNone, 42},
      {"999999999\n", BestScoreProblem::kNone, platform::kMaxBestScore},
      {"", BestScoreProblem::kEmpty, 0},
      {" \n\n", BestScoreProblem::kEmpty, 0},
      {"12a\n", BestScoreProblem::kNotANumber, 0},
      {"1 2\n", BestScoreProblem::kNotANumber, 0},
      {"+5", BestScoreProblem::kNotANumber, 0},
      {"0x10", BestScoreProblem::kNotANumber, 0},
      {"-", BestScoreProblem::kNotANumber, 0},
      {std::string("4\0" "2", 3), BestScoreProblem::kNotANumber, 0},
      {"-5\n", BestScoreProblem::kNegative, 0},
      {"-0", BestScoreProblem::kNegative, 0},
      {"1000000000\n", BestScoreProblem::kTooLarge, 0},
      {std::string(64, '9'), BestScoreProblem::kTooLarge, 0},
      {std::string(65, '1'), BestScoreProblem::kTooLong, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "\"" << c.text << "\"");
    const platform::BestScoreText read = platform::ReadBestScoreText(c.text.data(), c.text.size());
    EXPECT_EQ(read.problem, c.problem);
    EXPECT_EQ(read.score, c.score);
  }
}

// The file lives under XDG_DATA_HOME when that is an absolute path, else under the home folder.
TEST(BestScoreFile, ItsPathFollowsTheEnvironment) {
  struct Case {
    const char* dataHome;  // nullptr: unset
    const char* home;
    std::string path;
  };
  const Case cases[] = {
      {"/data/pilot", "/home/pilot", "/data/pilot/voidfall/arcade-best"},
      {nullptr, "/home/pilot", "/home/pilot/.local/share/voidfall/arcade-best"},
      {"", "/home/pilot", "/home/pilot/.local/share/voidfall/arcade-best"},
      {"relative/data", "/home/pilot", "/home/pilot/.local/share/voidfall/arcade-best"},
  };
  // The process's own settings, put back afterwards as they were (nullptr: unset).
  const char* const names[] = {"XDG_DATA_HOME", "HOME"};
  const char* saved[2];
  std::string savedValues[2];
  for (int i = 0; i < 2; ++i) {
    const char* value = std::getenv(names[i]);
    savedValues[i] = value ? value : "";
    saved[i] = value ? savedValues[i].c_str() : nullptr;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.dataHome ? c.dataHome : "(unset)"));
    if (c.dataHome) {
      setenv("XDG_DATA_HOME", c.dataHome, 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
    setenv("HOME", c.home, 1);
    EXPECT_EQ(platform::BestScorePath(), c.path);
  }
  for (int i = 0; i < 2; ++i) {
    if (saved[i]) {
      setenv(names[i], saved[i], 1);
    } else {
      unsetenv(names[i]);
    }
  }
}

// Every state the file can be found in: the best the game reads, the line it says, and the file
// after the game has tried to keep a score of 50.
TEST(BestScoreFile, EachStateOfTheFileIsReadSaidAndReplacedSafely) {
  constexpr int kScore = 50;
  const std::string kStillAFolder = "(the folder, untouched)";
  struct Case {
    const char* name;
    std::function<void(const Scratch&)> arrange;
    ChildRights rights;
    int best;                // what the game reads
    const char* loadLine;    // the end of the line it says, or "" for none
    const char* saveLine;    // what the line said on saving holds, or "" for none
    std::string fileAfter;   // the file's content after the save
  };
  auto file = [](const std::string& text) {
    return [=](const Scratch& s) { Write(s.File(), text); };
  };
  const Case cases[] = {
      {"missing", [](const Scratch&) {}, {}, 0, "", "", "50\n"},
      {"a lower best", file("20\n"), {}, 20, "", "", "50\n"},
      {"a higher best", file("120\n"), {}, 120, "", "", "120\n"},
      {"without a newline", file("30"), {}, 30, "", "", "50\n"},
      {"empty, as a torn write would leave it", file(""), {}, 0,
       "is empty; it counts as 0 and will be replaced.\n", "", "50\n"},
      {"not a number", file("fifty\n"), {}, 0,
       "is not a number; it counts as 0 and will be replaced.\n", "", "50\n"},
      {"negative", file("-300\n"), {}, 0, "is negative; it counts as 0 and will be replaced.\n",
       "", "50\n"},
      {"absurdly large", file("4000000000\n"), {}, 0,
       "is too large to be a real score; it counts as 0 and will be replaced.\n", "", "50\n"},
      {"too long", file(std::string(4096, 'x')), {}, 0,
       "is too long to be a score; it counts as 0 and will be replaced.\n", "", "50\n"},
      {"unreadable to its player",
       [](const Scratch& s) {
         Write(s.File(), "90\n");
         chmod(s.File().c_str(), 0);
         chown(s.Folder().c_str(), kNobody, kNobody);
       },
       {true, false}, 0,
       "cannot be read (Permission denied); it counts as 0 and will be replaced.\n", "", "50\n"},
      {"a pipe in its place", [](const Scratch& s) { mkfifo(s.File().c_str(), 0600); }, {}, 0,
       "is not a regular file; it counts as 0 and will be replaced.\n", "", "50\n"},
      {"a folder in its place",
       [](const Scratch& s) {
         fs::create_directory(s.File());
         Write(s.File() / "keep.txt", "mine");
       },
       {}, 0,
       "is a folder; the best counts as 0 and cannot be kept until that folder is moved away.\n",
       "a folder stands in its place", kStillAFolder},
      {"a symbolic link to another file",
       [](const Scratch& s) {
         Write(s.Elsewhere(), kElsewhereContent);
         fs::create_symlink(s.Elsewhere(), s.File());
       },
       {}, 0, "is a symbolic link, which the game does not follow; it counts as 0 and will be "
              "replaced by a file.\n", "", "50\n"},
      {"a read-only folder",
       [](const Scratch& s) {
         Write(s.File(), "9\n");
         chown(s.Folder().c_str(), kNobody, kNobody);
         chmod(s.Folder().c_str(), 0555);
       },
       {true, false}, 9, "", "the lock file beside it cannot be made (Permission denied)", "9\n"},
      {"a folder that cannot be made",
       [](const Scratch& s) {
         fs::remove(s.Folder());
         Write(s.Folder(), "a file where the folder should be");
       },
       {}, 0, "", "cannot be made (Not a directory)", ""},
      {"a full disk", file("20\n"), {false, true}, 20, "", "the new file cannot be written",
       "20\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scratch scratch;
    fs::create_directories(scratch.Folder());
    c.arrange(scratch);
    const platform::CBestScoreFile best(scratch.File().string());
    const std::string path = scratch.File().string();

    const ChildRun load = InChild([&] { return best.Load(); }, c.rights);
    ASSERT_TRUE(load.exited) << load.output;
    EXPECT_EQ(load.result, c.best);
    if (*c.loadLine) {
      const std::string start = load.output.rfind("The best score in ", 0) == 0
                                    ? "The best score in " + path + " "
                                    : "The best score file " + path + " ";
      EXPECT_EQ(load.output, start + c.loadLine);
    } else {
      EXPECT_EQ(load.output, "");
    }

    const ChildRun save = InChild([&] { return best.Save(kScore); }, c.rights);
    ASSERT_TRUE(save.exited) << save.output;
    if (*c.saveLine) {
      EXPECT_EQ(save.output.rfind("Could not keep the best score in " + path + ": ", 0), 0u)
          << save.output;
      EXPECT_NE(save.output.find(c.saveLine), std::string::npos) << save.output;
      EXPECT_NE(save.output.find("; the game plays on.\n"), std::string::npos) << save.output;
      EXPECT_EQ(save.output.find('\n'), save.output.size() - 1) << "one line";
    } else {
      EXPECT_EQ(save.output, "");
    }

    if (c.fileAfter == kStillAFolder) {
      EXPECT_TRUE(fs::is_directory(scratch.File()));
      EXPECT_EQ(Contents(scratch.File() / "keep.txt"), "mine");
    } else if (!c.fileAfter.empty()) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(scratch.File())));
      EXPECT_EQ(Contents(scratch.File()), c.fileAfter);
      // A file the game wrote is the player's alone.
      struct stat info {};
      stat(scratch.File().c_str(), &info);
      if (c.fileAfter == "50\n") {
        EXPECT_EQ(info.st_mode & 0777, 0600u);
      }
    }
    // Nothing but the file and its lock is left beside it, and no other file is touched.
    EXPECT_FALSE(fs::exists(fs::symlink_status(scratch.File().string() + ".new")));
    if (fs::exists(scratch.Elsewhere())) {
      EXPECT_EQ(Contents(scratch.Elsewhere()), kElsewhereContent);
    }
  }
}

// A crash or a kill in the middle leaves the old best or the new one, never a torn file: a writer
// stopped between writing its new file and renaming it leaves the old file as it was, to be read
// meanwhile and after the writer is killed there, and the next game keeps its best as usual.
TEST(BestScoreFile, AWriterStoppedOrKilledBeforeItsRenameLeavesAValidFile) {
  struct Case {
    const char* old;  // nullptr: no file yet
    int best;         // read while the writer is stopped, and after it is killed
  };
  for (const Case& c : {Case{"120\n", 120}, Case{nullptr, 0}}) {
    SCOPED_TRACE(c.old ? c.old : "no file");
    Scratch scratch;
    fs::create_directories(scratch.Folder());
    if (c.old) Write(scratch.File(), c.old);
    const platform::CBestScoreFile best(scratch.File().string());

    const pid_t writer = StartWriterThatStopsBeforeRename(best, 500);
    for (int look = 0; look < 2; ++look) {
      const ChildRun read = InChild([&] { return best.Load(); });
      EXPECT_EQ(read.result, c.best);
      EXPECT_EQ(read.output, "") << "a valid file, or none";
      EXPECT_EQ(fs::exists(scratch.File()), c.old != nullptr);
      if (look == 0) {
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
      }
    }

    const ChildRun next = InChild([&] { return best.Save(200); });
    EXPECT_EQ(next.output, "");
    EXPECT_EQ(Contents(scratch.File()), "200\n");
    EXPECT_FALSE(fs::exists(scratch.File().string() + ".new")) << "the stopped writer's file";
  }
}

// Two games ending at once keep the higher score, whichever of them writes first: the first is
// held between writing and renaming while the second tries to keep its own score, which must wait
// for the lock, read the first one's best and keep the higher.
TEST(BestScoreFile, TwoGamesEndingAtOnceKeepTheHigherScore) {
  struct Case {
    int first, second;
  };
  for (const Case& c : {Case{50, 80}, Case{80, 50}}) {
    SCOPED_TRACE(testing::Message() << "first " << c.first << ", then " << c.second);
    Scratch scratch;
    const platform::CBestScoreFile best(scratch.File().string());
    const pid_t first = StartWriterThatStopsBeforeRename(best, c.first);

    std::fflush(stdout);
    const pid_t second = fork();
    if (second == 0) {
      best.Save(c.second);
      _exit(0);
    }
    // Polled, not timed: the second game either ends or waits for the lock, and only then is the
    // first one let go.
    while (!EndedOrWaitsForALock(second)) usleep(1000);
    kill(first, SIGCONT);
    waitpid(first, nullptr, 0);
    waitpid(second, nullptr, 0);
    EXPECT_EQ(Contents(scratch.File()), "80\n");
  }
}
