// The settings file against real files in a scratch folder: every state the player may leave it
// in, what the game reads and says of it, and what stands there after a run whose player pressed
// F11 and M; and a writer killed between writing and renaming. Each run is a child process, so one
// can drop root's rights (root reads and writes whatever the modes say) or be stopped and killed.
#include "app/settings_keeper.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/settings_table.h"
#include "platform/settings_file.h"
#include "render/window.h"

namespace fs = std::filesystem;

namespace {
constexpr uid_t kNobody = 65534;  // Debian's unprivileged user and group
constexpr const char* kElsewhereContent = "music = off\n";

// A fresh folder under /tmp that an unprivileged user may pass through, removed when done.
class Scratch {
 public:
  Scratch() {
    char path[] = "/tmp/voidfall_settings_XXXXXX";
    if (mkdtemp(path)) m_root = path;
    chmod(path, 0755);
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  fs::path Folder() const { return m_root / "config" / "voidfall"; }
  fs::path File() const { return Folder() / "settings"; }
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

// The lines of a settings text that are neither blank nor comments.
std::vector<std::string> SettingLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  }
  return lines;
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[256];
  ssize_t count;
  while ((count = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, count);
  close(fd);
  return text;
}

struct ChildRights {
  bool unprivileged = false;  // runs as nobody
  bool diskFull = false;      // no file may grow beyond a byte, as on a full disk
};

// Runs `body` in a child with the given rights; what it printed.
std::string InChild(const std::function<void()>& body, ChildRights rights = {}) {
  int output[2];
  if (pipe(output) != 0) return "(no pipe)";
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(output[1], STDOUT_FILENO);
    close(output[0]);
    if (rights.unprivileged &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
      _exit(2);
    }
    if (rights.diskFull) {
      const rlimit oneByte{1, 1};
      signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit then fails instead of killing
      setrlimit(RLIMIT_FSIZE, &oneByte);
    }
    body();
    std::fflush(stdout);
    _exit(0);
  }
  close(output[1]);
  std::string said = ReadAll(output[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) said += "(the child failed)";
  return said;
}

// The settings as "name = value" lines, to compare at a glance.
std::vector<std::string> Described(const LaunchOptions& options) {
  std::vector<std::string> lines;
  for (const Setting& setting : kSettings) {
    lines.push_back(std::string(setting.name) + " = " + SettingValueText(setting, options));
  }
  return lines;
}

// The lines `said` names, FILE and FOLDER standing for the settings file and its folder.
std::string Said(const std::vector<std::string>& lines, const Scratch& scratch) {
  std::string said;
  for (std::string line : lines) {
    for (const auto& name : {std::make_pair(std::string("FILE"), scratch.File().string()),
                             std::make_pair(std::string("FOLDER"), scratch.Folder().string())}) {
      const std::size_t at = line.find(name.first);
      if (at != std::string::npos) line.replace(at, name.first.size(), name.second);
    }
    said += line + "\n";
  }
  return said;
}

const std::vector<std::string> kDefaults = {"scale = 1", "fullscreen = off", "music = on",
                                            "music_volume = 100", "effects_volume = 100"};
}  // namespace

// Each state the file may be found in: the lines the game says when it reads it, the settings it
// plays with, and the file after a run in which the player pressed F11 and M once each (a file
// left alone keeps its content).
TEST(SettingsFile, EachStateIsReadSaidAndWrittenBackSafely) {
  const std::string kUntouched = "(as it was)";
  struct Case {
    const char* name;
    std::function<void(const Scratch&)> arrange;
    ChildRights rights;
    std::vector<std::string> said;      // each line said, in order
    std::vector<std::string> settings;  // what the game plays with
    std::vector<std::string> after;     // the file's setting lines after the run, or kUntouched
  };
  auto file = [](const std::string& text) {
    return [=](const Scratch& s) { Write(s.File(), text); };
  };
  const Case cases[] = {
      {"missing: written with its defaults, then with what changed",
       [](const Scratch&) {}, {}, {}, kDefaults,
       {"scale = 1", "fullscreen = on", "music = off", "music_volume = 100",
        "effects_volume = 100"}},
      {"every setting chosen",
       file("scale = auto\nfullscreen = yes\n  music=off  \nmusic_volume = 40\n"
            "effects_volume = 0\n"),
       {}, {},
       {"scale = auto", "fullscreen = on", "music = off", "music_volume = 40",
        "effects_volume = 0"},
       {"scale = auto", "fullscreen = off", "music = on", "music_volume = 40",
        "effects_volume = 0"}},
      {"unknown names and a line of no setting, kept",
       file("# mine\ncolour = red\nmusic_volume = 70\njust words\n"), {},
       {"Line 2 of FILE sets \"colour\", which the game does not know; it is kept as it is and "
        "does nothing.",
        "Line 4 of FILE, \"just words\", is not \"name = value\"; it is kept as it is and does "
        "nothing."},
       {"scale = 1", "fullscreen = off", "music = on", "music_volume = 70",
        "effects_volume = 100"},
       {"scale = 1", "fullscreen = on", "music = off", "music_volume = 70",
        "effects_volume = 100", "colour = red", "just words"}},
      {"bad values, each its default",
       file("scale = 9\nfullscreen = maybe\nmusic_volume = -5\neffects_volume = 50%\n"
            "music = off\n"),
       {},
       {"Line 1 of FILE sets scale to \"9\", but it is a whole number from 1 to 8, or auto; "
        "using 1.",
        "Line 2 of FILE sets fullscreen to \"maybe\", but it is on or off; using off.",
        "Line 3 of FILE sets music_volume to \"-5\", but it is a whole number from 0 to 100; using "
        "100.",
        "Line 4 of FILE sets effects_volume to \"50%\", but it is a whole number from 0 to 100; "
        "using 100."},
       {"scale = 1", "fullscreen = off", "music = off", "music_volume = 100",
        "effects_volume = 100"},
       {"scale = 1", "fullscreen = on", "music = on", "music_volume = 100",
        "effects_volume = 100"}},
      {"a folder in its place",
       [](const Scratch& s) {
         fs::create_directory(s.File());
         Write(s.File() / "keep.txt", "mine");
       },
       {}, {"The settings file FILE "
        "is a folder; the defaults are used and the folder is left as it is."}, kDefaults,
       {kUntouched}},
      {"a symbolic link to another file",
       [](const Scratch& s) {
         Write(s.Elsewhere(), kElsewhereContent);
         fs::create_symlink(s.Elsewhere(), s.File());
       },
       {}, {"The settings file FILE "
        "is a symbolic link, which the game does not follow; the defaults are used and the "
            "link is left as it is."},
       kDefaults, {kUntouched}},
      {"a pipe in its place", [](const Scratch& s) { mkfifo(s.File().c_str(), 0600); }, {},
       {"The settings file FILE "
        "is not a regular file; the defaults are used and it is left as it is."}, kDefaults,
       {kUntouched}},
      {"unreadable to its player",
       [](const Scratch& s) {
         Write(s.File(), "music = off\n");
         chmod(s.File().c_str(), 0);
         chown(s.Folder().c_str(), kNobody, kNobody);
       },
       {true, false},
       {"The settings file FILE "
        "cannot be read (Permission denied); the defaults are used and it is left as it is."},
       kDefaults, {kUntouched}},
      {"read-only",
       [](const Scratch& s) {
         Write(s.File(), "music = off\n");
         chmod(s.File().c_str(), 0400);
       },
       {}, {"The settings file FILE "
        "is read-only: its settings are used, and what changes in play is not written back."},
       {"scale = 1", "fullscreen = off", "music = off", "music_volume = 100",
        "effects_volume = 100"},
       {kUntouched}},
      {"far too large", file(std::string(100 * 1024, '#')), {},
       {"The settings file FILE "
        "is larger than 65536 bytes, far more than settings take; the defaults are used and it "
        "is left as it is."},
       kDefaults, {kUntouched}},
      {"a folder that cannot be made",
       [](const Scratch& s) {
         fs::remove(s.Folder());
         Write(s.Folder(), "a file where the folder should be");
       },
       {},
       {"Could not keep the settings in FILE: the folder FOLDER cannot be made (Not a "
        "directory); the game plays on."},
       kDefaults, {}},
      {"a full disk", file("music = off\n"), {false, true},
       {"Could not keep the settings in FILE: the new file cannot be written (File too large); the "
        "game plays on."},
       {"scale = 1", "fullscreen = off", "music = off", "music_volume = 100",
        "effects_volume = 100"},
       {kUntouched}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scratch scratch;
    fs::create_directories(scratch.Folder());
    c.arrange(scratch);
    const std::string before = fs::is_regular_file(fs::symlink_status(scratch.File()))
                                   ? Contents(scratch.File())
                                   : std::string();
    const std::string said = InChild(
        [&] {
          CSettingsKeeper keeper;
          const LaunchOptions settings = keeper.Load(scratch.File().string());
          for (const std::string& line : Described(settings)) std::printf("| %s\n", line.c_str());
          std::fflush(stdout);
          // F11 and M, each pressed once in play.
          keeper.KeepChangesInPlay(settings, !settings.fullscreen, !settings.musicOn);
        },
        c.rights);

    std::string lines;
    std::vector<std::string> settings;
    std::istringstream in(said);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("| ", 0) == 0) {
        settings.push_back(line.substr(2));
      } else {
        lines += line + "\n";
      }
    }
    EXPECT_EQ(lines, Said(c.said, scratch));
    EXPECT_EQ(settings, c.settings);

    if (c.after == std::vector<std::string>{kUntouched}) {
      if (fs::is_directory(fs::symlink_status(scratch.File()))) {
        EXPECT_EQ(Contents(scratch.File() / "keep.txt"), "mine");
      } else if (fs::is_symlink(fs::symlink_status(scratch.File()))) {
        EXPECT_EQ(Contents(scratch.Elsewhere()), kElsewhereContent);
      } else if (fs::is_regular_file(fs::symlink_status(scratch.File()))) {
        EXPECT_EQ(Contents(scratch.File()), before);
      } else {
        EXPECT_TRUE(fs::exists(fs::symlink_status(scratch.File()))) << "still in its place";
      }
    } else if (c.after.empty()) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(scratch.File())));
    } else {
      EXPECT_EQ(SettingLines(Contents(scratch.File())), c.after);
      struct stat info {};
      stat(scratch.File().c_str(), &info);
      EXPECT_EQ(info.st_mode & 0777, 0600u) << "the player's alone";
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(scratch.File().string() + ".new")));
  }
}

// A run in which nothing changed in play leaves the file as the player wrote it, comments and
// order and all; a run whose options chose differently writes none of them back.
TEST(SettingsFile, WhatTheOptionsChoseIsNotWrittenBack) {
  Scratch scratch;
  fs::create_directories(scratch.Folder());
  const std::string mine = "# my own words\nmusic_volume=40\nscale = 2\n";
  Write(scratch.File(), mine);
  const std::string said = InChild([&] {
    CSettingsKeeper keeper;
    const LaunchOptions kept = keeper.Load(scratch.File().string());
    const char* argv[] = {"voidfall", "--scale", "3", "--fullscreen", "--music-volume", "90"};
    const LaunchOptions run = ReadLaunchOptions(6, argv, kept);
    std::printf("| %d %d %d\n", run.scale, run.fullscreen ? 1 : 0, run.musicVolume);
    keeper.KeepChangesInPlay(run, run.fullscreen, run.musicOn);
  });
  EXPECT_EQ(said, "| 3 1 90\n");
  EXPECT_EQ(Contents(scratch.File()), mine);
}

// A page may be closed without the game's shutdown, so what changed is written back at times in
// the run as well: the music turned off is written, and turned on again, the file is as before.
TEST(SettingsFile, AChangeWrittenInTheRunAndChangedBackIsUndone) {
  Scratch scratch;
  fs::create_directories(scratch.Folder());
  const std::string said = InChild([&] {
    CSettingsKeeper keeper;
    const LaunchOptions settings = keeper.Load(scratch.File().string());
    keeper.KeepChangesInPlay(settings, settings.fullscreen, false);
    std::printf("| %s\n", SettingLines(Contents(scratch.File()))[2].c_str());
    keeper.KeepChangesInPlay(settings, settings.fullscreen, true);
  });
  EXPECT_EQ(said, "| music = off\n");
  EXPECT_EQ(SettingLines(Contents(scratch.File())), kDefaults);
}

// A crash or a kill in the middle leaves the old file or the new one, never a torn file: a writer
// stopped between writing its new file and renaming it leaves the old file as it was, to be read
// meanwhile and after the writer is killed there; the next game writes as usual.
TEST(SettingsFile, AWriterKilledBeforeItsRenameLeavesTheOldFile) {
  Scratch scratch;
  fs::create_directories(scratch.Folder());
  const std::string old = "music = off\n";
  Write(scratch.File(), old);
  auto toggleMusic = [&] {
    CSettingsKeeper keeper;
    const LaunchOptions settings = keeper.Load(scratch.File().string());
    keeper.KeepChangesInPlay(settings, settings.fullscreen, !settings.musicOn);
  };

  std::fflush(stdout);
  const pid_t writer = fork();
  if (writer == 0) {
    platform::CSettingsFile::SetPauseBeforeRename([] { raise(SIGSTOP); });
    toggleMusic();
    _exit(0);
  }
  int status = 0;
  waitpid(writer, &status, WUNTRACED);
  ASSERT_TRUE(WIFSTOPPED(status)) << "the writer did not reach its rename";
  EXPECT_EQ(Contents(scratch.File()), old) << "while the writer is stopped";
  kill(writer, SIGKILL);
  waitpid(writer, nullptr, 0);
  EXPECT_EQ(Contents(scratch.File()), old) << "after the writer was killed";

  EXPECT_EQ(InChild(toggleMusic), "");
  EXPECT_EQ(SettingLines(Contents(scratch.File()))[2], "music = on");
  EXPECT_FALSE(fs::exists(scratch.File().string() + ".new")) << "the killed writer's file";
}

// The file lives under XDG_CONFIG_HOME when that is an absolute path, else under the home folder.
TEST(SettingsFile, ItsPathFollowsTheEnvironment) {
  struct Case {
    const char* configHome;  // nullptr: unset
    std::string path;
  };
  const Case cases[] = {
      {"/config/pilot", "/config/pilot/voidfall/settings"},
      {nullptr, "/home/pilot/.config/voidfall/settings"},
      {"", "/home/pilot/.config/voidfall/settings"},
      {"relative/config", "/home/pilot/.config/voidfall/settings"},
  };
  const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  const std::string savedConfigHome = configHome ? configHome : "";
  setenv("HOME", "/home/pilot", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.configHome ? c.configHome : "(unset)");
    if (c.configHome) {
      setenv("XDG_CONFIG_HOME", c.configHome, 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    EXPECT_EQ(platform::SettingsPath(), c.path);
  }
  setenv("HOME", savedHome.c_str(), 1);
  if (configHome) {
    setenv("XDG_CONFIG_HOME", savedConfigHome.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}
