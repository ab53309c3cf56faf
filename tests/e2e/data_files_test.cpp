// The game's data files as a player's machine may hold them: one missing, one broken, one far too
// long. Each file that cannot be loaded is named once on standard output, with the folder it was
// looked for in and why, and the game plays on without it.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "audio/sounds.h"
#include "level/level.h"
#include "render/picture_library.h"
#include "rules/gamestate.h"
#include "tests/support/game_harness.h"
#include "tests/support/headless_sdl.h"
#include "tests/support/stdout_capture.h"

namespace {

// Every file the game reads, all in the folder the tests run in (the game's).
const std::vector<std::string>& GameFiles() {
  static const std::vector<std::string> files = {
      "player.png", "enemy.png", "ice.png", "bullet.png", "asteroid8.png", "blackhole.png",
      "outpost.png", "escape.png", "bomb.png", "radar.png", "arrow.png", "gameover2.png",
      "titlescreen.png", "mission1.png", "mission2.png", "ENDING.png",
      "laser.wav", "boom.wav", "boom2.wav", "whoosh.wav", "bomb_beep_low_left.wav",
      "bomb_beep_highleft.wav", "bomb_beep_low.wav", "bomb_beep_highright.wav", "music.wav",
      "verdana.ttf"};
  return files;
}

// A folder holding the game's files as links to the real ones, but for those a case changes.
class PlayerFolder {
 public:
  PlayerFolder() {
    char game[4096];
    if (getcwd(game, sizeof game)) m_game = game;
    char made[] = "/tmp/voidfall_data_XXXXXX";
    if (mkdtemp(made)) m_path = made;
    for (const std::string& file : GameFiles()) {
      if (symlink((m_game + "/" + file).c_str(), (m_path + "/" + file).c_str()) != 0) m_ok = false;
    }
  }
  ~PlayerFolder() {
    for (const std::string& file : GameFiles()) unlink((m_path + "/" + file).c_str());
    for (const std::string& file : m_written) unlink((m_path + "/" + file).c_str());
    rmdir(m_path.c_str());
  }

  bool Ok() const { return m_ok && !m_path.empty(); }
  const std::string& Path() const { return m_path; }
  void Remove(const std::string& file) { unlink((m_path + "/" + file).c_str()); }
  // Puts `bytes` in place of `file`, followed by `holeBytes` of nothing (a sparse file).
  void Write(const std::string& file, const std::string& bytes, long holeBytes = 0) {
    Remove(file);
    std::ofstream out(m_path + "/" + file, std::ios::binary);
    out << bytes;
    if (holeBytes > 0) {
      out.seekp(holeBytes - 1, std::ios::cur);
      out.put('\0');
    }
    m_written.push_back(file);
  }

  // Starts a game in state 4 from this folder as a program does (pictures, fonts, sounds), plays
  // a few ticks and returns what it printed. The game folder's files are read again afterwards.
  std::string StartAndPlay(bool* playedOn) {
    StartHeadlessSdl();
    ReleasePictures();
    chdir(m_path.c_str());
    const std::string printed = CaptureStdout([&] {
      CGameHarness game(kStateMission1);
      LoadSounds();
      game.Tick(5);
      *playedOn = game.State() == kStateMission1 && !game.GameOver();
    });
    chdir(m_game.c_str());
    ReleasePictures();
    LoadSounds();
    return printed;
  }

 private:
  std::string m_game, m_path;
  std::vector<std::string> m_written;
  bool m_ok = true;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void Little(std::string& out, unsigned value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

// A WAVE header for `dataBytes` of sound in the given format (1: integer PCM, 3: float).
std::string WaveHeader(int format, int rate, int channels, int bits, unsigned dataBytes) {
  std::string out = "RIFF";
  Little(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  Little(out, 16, 4);
  Little(out, static_cast<unsigned>(format), 2);
  Little(out, static_cast<unsigned>(channels), 2);
  Little(out, static_cast<unsigned>(rate), 4);
  Little(out, static_cast<unsigned>(rate * channels * bits / 8), 4);
  Little(out, static_cast<unsigned>(channels * bits / 8), 2);
  Little(out, static_cast<unsigned>(bits), 2);
  out += "data";
  Little(out, dataBytes, 4);
  return out;
}

}  // namespace

// With each data file missing in turn, exactly one line names it (the font adds its own two
// lines), and the game plays on.
TEST(DataFiles, EachMissingFileIsNamedOnceAndTheGamePlaysOn) {
  for (const std::string& file : GameFiles()) {
    SCOPED_TRACE(file);
    PlayerFolder folder;
    ASSERT_TRUE(folder.Ok());
    folder.Remove(file);
    bool playedOn = false;
    std::vector<std::string> lines = Lines(folder.StartAndPlay(&playedOn));
    EXPECT_TRUE(playedOn);
    const std::string expected =
        "Could not load \"" + file + "\" from " + folder.Path() + ": Couldn't open " + file;
    if (file == "verdana.ttf") {
      ASSERT_EQ(lines.size(), 3u);
      EXPECT_EQ(lines[0], "TTF_OpenFont: Couldn't open verdana.ttf");
      EXPECT_EQ(lines[1], "TTF_OpenFont: Couldn't open verdana.ttf");
      EXPECT_EQ(lines[2], expected);
    } else {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0], expected);
    }
  }
}

// Broken files are named with the library's reason or the game's; a music file that would take
// more than 64 MB once converted is refused before the mixer sees it, quickly and without a crash
// (a long low-rate file used to overflow the mixer's size computation).
TEST(DataFiles, BrokenOrOversizedFilesAreNamedAndLeftOut) {
  struct Case {
    const char* file;
    std::string bytes;
    long holeBytes;
    const char* reason;  // the start of the reason given
  };
  const Case cases[] = {
      {"music.wav", WaveHeader(1, 22050, 1, 8, 132300000), 132300000,
       "the sound would take 1009 MB once converted"},
      {"music.wav", WaveHeader(1, 44100, 2, 16, 1270080000), 0,
       "the sound would take 1211 MB once converted"},
      {"boom.wav", WaveHeader(3, 44100, 2, 32, 4000), 4000, ""},   // float samples
      {"laser.wav", WaveHeader(1, 44100, 2, 24, 6000), 6000, ""},  // 24-bit samples
      {"whoosh.wav", "not a sound at all", 0, ""},
      {"player.png", std::string("\x89PNG\r\n\x1a\n", 8) + "cut short", 0, ""},
      {"enemy.png", "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    PlayerFolder folder;
    ASSERT_TRUE(folder.Ok());
    folder.Write(c.file, c.bytes, c.holeBytes);
    bool playedOn = false;
    const std::vector<std::string> lines = Lines(folder.StartAndPlay(&playedOn));
    EXPECT_TRUE(playedOn);
    ASSERT_EQ(lines.size(), 1u);
    const std::string start =
        std::string("Could not load \"") + c.file + "\" from " + folder.Path() + ": ";
    EXPECT_EQ(lines[0].rfind(start + c.reason, 0), 0u) << lines[0];
    EXPECT_GT(lines[0].size(), start.size() + 5) << "a reason is given";
  }
}
