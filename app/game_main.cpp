#include "app/game_main.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>

#include "app/arcade_best_keeper.h"
#include "app/engine.h"
#include "app/event_loop.h"
#include "app/settings_keeper.h"
#include "app/replay_player.h"
#include "app/replay_recorder.h"
#include "app/replay_viewing.h"
#include "audio/sounds.h"
#include "controls/gamepad.h"
#include "controls/input.h"
#include "controls/sdl_library.h"
#include "platform/display_loss.h"
#include "platform/settings_file.h"
#include "render/draw.h"
#include "render/picture_library.h"
#include "render/window.h"

namespace {
constexpr int kAudioRate = 44100;             // Hz
constexpr int kAudioChannels = 2;             // stereo
constexpr int kAudioChunkSize = 2048;         // sample frames
constexpr int kExitSuccess = 0;
constexpr int kExitStartFailed = 1;
constexpr int kExitFontsFailed = 2;

// The engine of the running game, for the event loop's frames.
CEngine* s_engine = nullptr;
// The arcade's best score, read at start-up and written when the run ends.
CArcadeBestKeeper s_bestKeeper;
// The first gamepad present at start-up, if any.
CGamepad s_gamepad;
// The player's settings, kept between runs, and what the running game started with.
CSettingsKeeper s_settingsKeeper;
const LaunchOptions* s_runOptions = nullptr;
// The run recorded with --record, and the recording played with --replay.
CReplayRecorder s_recorder;
CReplayPlayer s_player;

// The display has gone: nothing can be shown any more, and the process ends when this returns. What
// the run keeps is kept (its recording, with its end), and the sound stops, as in the shutdown
// after a quit.
void EndWithoutDisplay() {
  printf("The display went away, so the game ends.\n");
  s_recorder.Finish();
  s_bestKeeper.Finish();
  KeepSettingsChangedInPlay();
  Mix_CloseAudio();
}

// A replay checked unseen: every tick as fast as the machine allows, no frame drawn, until the
// file ends, the world leaves the recording, or a quit is asked for (a signal).
int CheckReplay(CEngine& engine, CReplayPlayer& player) {
  while (!player.Done() && player.DivergedAt() == 0 && !QuitWasAsked()) engine.StepWorld();
  return player.Report();
}
}  // namespace

LaunchOptions LoadSettings() { return s_settingsKeeper.Load(platform::SettingsPath()); }

void KeepSettingsChangedInPlay() {
  if (!s_runOptions) return;
  s_settingsKeeper.KeepChangesInPlay(*s_runOptions, CDraw::Instance()->Window().IsFullscreen(),
                                     IsMusicOn());
}

int InitSDL(const LaunchOptions& options) {
  // The window's flip waits for the display's refresh, as a hardware double-buffered window does,
  // so a frame never tears. The pace of the game comes from the engine's ticks, not from the
  // flips. A value the player has set is kept.
  setenv("SDL12COMPAT_SYNC_TO_VBLANK", "1", 0);
  // Each key reports the symbol of its place on the keyboard, so the thrust keys lie under the
  // left hand on every layout. The classic SDL 1.2 library reports the place as the scancode.
  setenv("SDL12COMPAT_USE_KEYBOARD_LAYOUT", "0", 0);

  // Asked before SDL starts, so that neither its video nor its sound starts where no window can
  // be shown: the reason is then the last line the player reads, and the terminal stays as it
  // was. SDL 2 also opens its windows on Wayland.
  if (!CWindow::DisplayAnswers(IsCompatibilityLayer())) return 1;
  if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO) == -1) {
    printf("Could not initialize SDL: %s.\n", SDL_GetError());
    return 1;
  }
  if (Mix_OpenAudio(kAudioRate, AUDIO_S16LSB, kAudioChannels, kAudioChunkSize) < 0) {
    printf("Warning: Couldn't set 44100 Hz 16-bit audio\n- Reason: %s\n", SDL_GetError());
    return 1;
  }
  return CDraw::Instance()->SetVideoMode(options.scale, options.fullscreen);
}

int RunGame(int startState, const LaunchOptions& options) {
  // A replay that cannot be played starts nothing.
  if (options.replayPath && !s_player.Open(options.replayPath, startState)) {
    return CReplayPlayer::kNotAReplay;
  }
  CInput* input = CInput::Instance();
  input->Reset();
  if (options.verify) {
    // A check needs no display and no sound device, wherever it runs.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  // A timed replay draws as fast as the machine allows: no flip waits for the display.
  if (options.timedemo) setenv("SDL12COMPAT_SYNC_TO_VBLANK", "0", 1);
  printf("Initializing SDL.\n");
  if (InitSDL(options) != 0) {
    SDL_Quit();
    return kExitStartFailed;
  }

  CatchQuitRequests();
  platform::CatchDisplayLoss(EndWithoutDisplay);
  s_gamepad.Open();

  printf("Initializing Engine.\n");
  s_engine = new CEngine;
  s_engine->SetStartState(startState);
  if (!s_engine->Init()) {
    // The mixer's thread is stopped first so that it does not run on while the process ends.
    Mix_CloseAudio();
    SDL_Quit();
    return kExitFontsFailed;
  }
  LoadSounds();
  SetMusicOn(options.musicOn);
  SetVolumes(options.musicVolume, options.effectsVolume);
  s_runOptions = &options;
  int status = kExitSuccess;
  if (options.replayPath) {
    // A replay keeps no best: the run was the recording's.
    s_player.Watch(*s_engine);
    s_engine->SetTickHook(&s_player);
  } else {
    s_bestKeeper.Start(startState);
    if (options.recordPath) s_recorder.Start(options.recordPath, startState, *s_engine);
    // The arcade records every run, to keep the recording of a new best.
    if (s_bestKeeper.RunReplayPath()) {
      s_recorder.Start(s_bestKeeper.RunReplayPath(), startState, *s_engine);
    }
    if (s_recorder.IsRecording()) s_engine->SetTickHook(&s_recorder);
  }
  printf("Done Initializing.\n");

  if (options.verify) {
    status = CheckReplay(*s_engine, s_player);
  } else if (options.timedemo) {
    status = TimeReplay(*s_engine, *input, s_player, options.replayPath);
  } else if (options.replayPath) {
    status = WatchReplay(*s_engine, *input, s_player);
  } else {
    RunEventLoop(*input, [input] {
      // Read before each frame, paused or not, so that the pad's Start and Back end a pause too.
      if (s_gamepad.Poll(*input)) AskToQuit();
      s_engine->PlayOneFrame();
      s_bestKeeper.AfterFrame(s_engine->IsGameOver());
    });
  }
  // Every way of quitting, the signals too, ends the loop and comes here first.
  s_recorder.Finish();
  s_bestKeeper.Finish();
  KeepSettingsChangedInPlay();
  s_runOptions = nullptr;
  s_engine->SetTickHook(nullptr);

  FreeSounds();
  s_engine->Shutdown();
  // Everything the game made is given back, so a leak checker finds nothing of the game's.
  delete s_engine;
  s_engine = nullptr;
  ReleasePictures();
  // The fonts go too, and with them the lines of text kept rendered in them.
  CDraw::Instance()->SetFont(FontSize::kLarge, nullptr);
  CDraw::Instance()->SetFont(FontSize::kSmall, nullptr);
  s_gamepad.Close();
  Mix_CloseAudio();
  SDL_Quit();
  return status;
}
