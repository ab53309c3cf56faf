/*
 * Builds the game's launch options in three layers: it starts from a copy of the kept settings,
 * then applies each setting's environment variable, then the command line, so each later layer
 * wins. Every setting is found in kSettings and set through TakeSettingValue. The replay options
 * are matched by hand before the settings loop. After the loop, relative record and replay files
 * are joined to the launcher's folder, and combinations that cannot run together are dropped with
 * one line each. PrintHelp builds the usage line, the option list and the settings-file list from
 * the same table.
 */
#include "app/launch_options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/settings_table.h"

namespace {
// --help's lines are at most this wide, and the help of each option starts in this column.
constexpr std::size_t kHelpWidth = 79;
constexpr std::size_t kHelpColumn = 21;

bool TakesValue(const Setting& setting) { return setting.kind != SettingKind::kSwitch; }

// Sets the setting from `text`, or says in one line why it cannot and keeps the value before.
void Take(const Setting& setting, const char* named, const char* text, LaunchOptions& options) {
  if (TakeSettingValue(setting, text, options)) return;
  // `named` is the variable's name or the option as typed, so the line says where the bad value
  // came from.
  std::printf("Ignoring %s %s \"%s\": it is %s; using %s.\n", setting.words, named, text,
              RangeOf(setting).c_str(), SettingValueText(setting, options).c_str());
}

// What follows an option that takes a value, in the usage line.
const char* ValueName(const Setting& setting) {
  // Only a scale setting accepts the word "auto"; every other value setting shows a plain number.
  return setting.kind == SettingKind::kScale ? "N|auto" : "N";
}

// A relative file named on the command line of a launcher, which runs the game in its data folder,
// is the player's file in the folder the launcher was started from: the launcher says which.
const char* FromCallersFolder(const char* file, std::string& storage) {
  const char* folder = std::getenv("VOIDFALL_CALLER_DIR");
  // A null file, an absolute file, or an unset or relative folder leaves the file as given.
  if (!file || file[0] == '/' || !folder || folder[0] != '/') return file;
  // For example, folder "/games" and file "run.rec" give "/games/run.rec". The result lives in
  // `storage`, so the caller must keep that string alive for as long as it uses the pointer.
  storage = std::string(folder) + "/" + file;
  return storage.c_str();
}

// Whether `option` is `name`, which takes the next argument as a file: it is kept in `*file`, or
// a missing one is named in one line.
bool TakesFile(const char* option, const char* name, int argc, const char* const* argv, int* i,
               const char** file) {
  // Returns true even when the file is missing, so the caller skips the option either way. `*i` is
  // moved past the file so the file is not read again as an option.
  if (std::strcmp(option, name) != 0) return false;
  if (*i + 1 < argc) {
    *file = argv[++*i];
  } else {
    std::printf("Ignoring %s without a file.\n", name);
  }
  return true;
}
}  // namespace

LaunchOptions ReadLaunchOptions(int argc, const char* const* argv, const LaunchOptions& kept) {
  LaunchOptions options = kept;
  // A help request never carries over from the kept settings.
  options.showHelp = false;
  for (const Setting& setting : kSettings) {
    const char* value = setting.variable ? std::getenv(setting.variable) : nullptr;
    // An empty variable counts as unset.
    if (value && *value) Take(setting, setting.variable, value, options);
  }

  for (int i = 1; i < argc; ++i) {
    const char* option = argv[i];
    if (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0) {
      options.showHelp = true;
      continue;
    }
    // --replay and --timedemo write the same field, so whichever is given later names the file.
    if (TakesFile(option, "--record", argc, argv, &i, &options.recordPath) ||
        TakesFile(option, "--replay", argc, argv, &i, &options.replayPath)) {
      continue;  // the file is kept, or its absence named
    }
    if (TakesFile(option, "--timedemo", argc, argv, &i, &options.replayPath)) {
      options.timedemo = true;
      continue;
    }
    if (std::strcmp(option, "--verify") == 0) {
      options.verify = true;
      continue;
    }
    bool known = false;
    for (const Setting& setting : kSettings) {
      if (!setting.option) continue;
      const std::size_t length = std::strlen(setting.option);
      // This is a prefix match, so "--music-volume=50" matches "--music-volume". The character
      // after the prefix then decides: here option[14] is '=' and "50" is taken.
      if (std::strncmp(option, setting.option, length) != 0) continue;
      if (!TakesValue(setting)) {
        // A switch must match exactly; a longer word is some other option, and the search goes on.
        if (option[length] != '\0') continue;
        // A switch on the command line can only turn its setting on.
        TakeSettingValue(setting, "on", options);
      } else if (option[length] == '=') {
        Take(setting, setting.option, option + length + 1, options);
      } else if (option[length] != '\0') {
        // For example, "--scalex" is not "--scale"; the search goes on.
        continue;
      } else if (i + 1 < argc) {
        // The next argument is taken as the value even if it starts with "--".
        Take(setting, setting.option, argv[++i], options);
      } else {
        std::printf("Ignoring %s without a value; using %s.\n", setting.option,
                    SettingValueText(setting, options).c_str());
      }
      known = true;
      break;
    }
    if (!known) {
      std::printf("Ignoring the unknown option \"%s\" (--help lists the options).\n", option);
    }
  }
  // These strings are static so the returned paths outlive this call. A second call overwrites
  // them.
  static std::string recordPath, replayPath;
  options.recordPath = FromCallersFolder(options.recordPath, recordPath);
  options.replayPath = FromCallersFolder(options.replayPath, replayPath);
  // These checks come after the paths are resolved and after every argument is read, so the order
  // of the options does not matter.
  if (options.verify && !options.replayPath) {
    std::printf("Ignoring --verify without --replay FILE.\n");
    options.verify = false;
  }
  if (options.recordPath && options.replayPath) {
    std::printf("Ignoring --record while a replay plays.\n");
    options.recordPath = nullptr;
  }
  return options;
}

void PrintHelp(const char* program) {
  // Only the last part of the program's path appears in the usage line.
  const char* slash = std::strrchr(program, '/');
  std::string usage = std::string("Usage: ") + (slash ? slash + 1 : program);
  std::string options;
  const std::string helpIndent(kHelpColumn, ' ');
  for (const Setting& setting : kSettings) {
    if (!setting.option) continue;
    std::string named = setting.option;
    if (TakesValue(setting)) named += std::string(" ") + ValueName(setting);
    usage += " [" + named + "]";
    std::string help = setting.help;
    if (TakesValue(setting)) help += " (" + RangeOf(setting) + ")";
    if (setting.variable) {
      help += std::string("; also ") + setting.variable + "=N, the command line wins";
    }
    std::string wrapped = WrapText(help, helpIndent, kHelpWidth);
    const std::string lead = "  " + named;
    // When the option fits before the help column, it overwrites the indent of the first wrapped
    // line. For example, "  --scale N|auto" is 16 characters, under 21. A longer option gets a
    // line of its own above the help.
    if (lead.size() < kHelpColumn) {
      wrapped.replace(0, lead.size(), lead);
    } else {
      wrapped = lead + "\n" + wrapped;
    }
    options += wrapped;
  }
  // The replay's options, which are no settings: a recording is chosen for one run only.
  usage += "\n       [--record FILE] [--replay FILE [--verify]] [--timedemo FILE]";
  const struct {
    const char* named;
    const char* help;
  } kReplayOptions[] = {
      {"--record FILE", "record the run to FILE as it is played"},
      {"--replay FILE", "watch a recorded run: P pauses, a held Tab fast-forwards, Esc or Q ends it"},
      {"--verify",
       "with --replay: play it unseen as fast as possible and say whether it ended as recorded "
       "(exit 0; 1: it went otherwise; 2: no replay of this program)"},
      {"--timedemo FILE", "play a recorded run drawn as fast as possible; print ticks and frames a "
                          "second"},
  };
  for (const auto& replayOption : kReplayOptions) {
    std::string wrapped = WrapText(replayOption.help, helpIndent, kHelpWidth);
    const std::string lead = std::string("  ") + replayOption.named;
    // All four replay options are shorter than kHelpColumn, so they always fit in the indent.
    wrapped.replace(0, lead.size(), lead);
    options += wrapped;
  }
  // "  --help" is 8 characters, and 13 spaces bring its help to column 21.
  options += std::string("  --help") + std::string(kHelpColumn - 8, ' ') + "print this and quit\n";

  std::string settings = WrapText(
      "The settings file, $XDG_CONFIG_HOME/voidfall/settings (~/.config/voidfall/settings), "
      "keeps these between runs, one \"name = value\" a line, written with the defaults "
      "shown on the first run. An option or variable wins for its run and is not written "
      "there; F11 or Alt+Enter and M in play are written back when the game ends.",
      "", kHelpWidth);
  for (const Setting& setting : kSettings) {
    std::string lead = std::string("  ") + setting.name + " = " + DefaultValueText(setting);
    // The option is padded to column 20, and the space after it puts the range in the help column.
    // Longer options just get the one space.
    if (lead.size() < kHelpColumn - 1) lead.resize(kHelpColumn - 1, ' ');
    settings += lead + " " + RangeOf(setting) + "\n";
  }

  std::printf(
      "%s\n"
      "\n"
      "%s"
      "\n"
      "%s"
      "\n"
      "Keys, by their place on the keyboard (named as on a US keyboard):\n"
      "  W A S D        thrust up, left, down, right\n"
      "  mouse          aim; any button fires\n"
      "  1 / 2          freeze gun / plasma gun\n"
      "  Space          move on from the title and the briefings\n"
      "  P or Pause     pause and go on (minimising the window pauses too)\n"
      "  M              music off and on; the effects and the bomb's beeps play on\n"
      "  F11, Alt+Enter fullscreen and back\n"
      "  Esc or Q       quit\n"
      "\n"
      "A gamepad found at start-up plays too: the left stick thrusts, the right stick aims, the\n"
      "right trigger or A fires, Start pauses, Back held a second quits (man voidfall).\n",
      usage.c_str(), options.c_str(), settings.c_str());
}
