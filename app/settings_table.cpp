/*
 * Keeps one table of settings and uses it to read, write and document the player's options. Each
 * row has a kind, a default and a member pointer into LaunchOptions, either an int or a bool.
 * ValueOf turns text into an int by kind and gives -1 for none; Set stores that int through the
 * row's pointer; TextOf turns an int back into the file's words. DefaultSettings, SettingValueText
 * and ManualList all walk these same rows.
 */
#include "app/settings_table.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "render/window.h"

// Number and percent rows fill `number`; switch rows fill `flag`. SettingValueText reads `flag`
// whenever `number` is null.
const Setting kSettings[kSettingCount] = {
    {"scale", SettingKind::kScale, 1, "the scale",
     "the window this many times the game's 640 by 480, every pixel a square block; auto: the "
     "largest that fits within three quarters of the desktop",
     "--scale", "VOIDFALL_SCALE", &LaunchOptions::scale, nullptr},
    {"fullscreen", SettingKind::kSwitch, 0, "fullscreen",
     "start filling the screen, the picture centred between black bars; F11 or Alt+Enter "
     "changes it in play",
     "--fullscreen", nullptr, nullptr, &LaunchOptions::fullscreen},
    {"music", SettingKind::kSwitch, 1, "the music",
     "the music plays; M changes it in play", nullptr, nullptr, nullptr,
     &LaunchOptions::musicOn},
    {"music_volume", SettingKind::kPercent, 100, "the music volume",
     "the music's volume, in percent of the game's own", "--music-volume",
     nullptr, &LaunchOptions::musicVolume, nullptr},
    {"effects_volume", SettingKind::kPercent, 100, "the effects volume",
     "the volume of the shots, explosions and the bomb's beeps, in percent of the game's own",
     "--effects-volume", nullptr, &LaunchOptions::effectsVolume, nullptr},
};

namespace {
// A whole decimal number and nothing else, or -1.
int WholeNumber(const std::string& text) {
  // Refusing more than nine digits keeps atoi within int range; "999999999" is the largest text
  // taken.
  if (text.empty() || text.size() > 9) return -1;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
  }
  return std::atoi(text.c_str());
}

const char* const kOnWords[] = {"on", "yes", "true", "1"};
const char* const kOffWords[] = {"off", "no", "false", "0"};

// The match is exact and case-sensitive, so "On" or " on" is neither an on word nor an off word.
bool OneOf(const std::string& text, const char* const (&words)[4]) {
  for (const char* word : words) {
    if (text == word) return true;
  }
  return false;
}

// The value of `text`, or -1 when it is none.
int ValueOf(const Setting& setting, const std::string& text) {
  switch (setting.kind) {
    case SettingKind::kScale: {
      // TextOf maps CWindow::kAutoScale back to "auto", so the word survives a write and a read.
      if (text == "auto") return CWindow::kAutoScale;
      const int scale = WholeNumber(text);
      // "0", "9" and WholeNumber's -1 all fail the bounds and give -1.
      return scale >= 1 && scale <= kLargestScale ? scale : -1;
    }
    case SettingKind::kSwitch:
      return OneOf(text, kOnWords) ? 1 : OneOf(text, kOffWords) ? 0 : -1;
    case SettingKind::kPercent: {
      const int percent = WholeNumber(text);
      // WholeNumber's -1 passes through as -1, so only the upper bound needs testing: "101" gives
      // -1 and "0" gives 0.
      return percent <= kLargestPercent ? percent : -1;
    }
  }
  return -1;
}

std::string TextOf(const Setting& setting, int value) {
  switch (setting.kind) {
    case SettingKind::kScale:
      return value == CWindow::kAutoScale ? "auto" : std::to_string(value);
    case SettingKind::kSwitch:
      return value ? "on" : "off";
    case SettingKind::kPercent:
      return std::to_string(value);
  }
  return std::string();
}

// A switch stores any nonzero value as true.
void Set(const Setting& setting, int value, LaunchOptions& options) {
  if (setting.number) options.*setting.number = value;
  if (setting.flag) options.*setting.flag = value != 0;
}
}  // namespace

const Setting* FindSetting(const std::string& name) {
  for (const Setting& setting : kSettings) {
    if (name == setting.name) return &setting;
  }
  return nullptr;
}

std::string RangeOf(const Setting& setting) {
  switch (setting.kind) {
    case SettingKind::kScale:
      return "a whole number from 1 to " + std::to_string(kLargestScale) + ", or auto";
    case SettingKind::kSwitch:
      return "on or off";
    case SettingKind::kPercent:
      return "a whole number from 0 to " + std::to_string(kLargestPercent);
  }
  return std::string();
}

bool TakeSettingValue(const Setting& setting, const std::string& text, LaunchOptions& options) {
  const int value = ValueOf(setting, text);
  if (value < 0) return false;
  Set(setting, value, options);
  return true;
}

std::string SettingValueText(const Setting& setting, const LaunchOptions& options) {
  // A switch's bool becomes 1 or 0 so that TextOf writes "on" or "off".
  return TextOf(setting, setting.number ? options.*setting.number : options.*setting.flag ? 1 : 0);
}

std::string DefaultValueText(const Setting& setting) {
  return TextOf(setting, setting.defaultValue);
}

LaunchOptions DefaultSettings() {
  LaunchOptions options;
  // Each row's default overwrites whatever LaunchOptions starts with; a field no row names keeps
  // its own initial value.
  for (const Setting& setting : kSettings) Set(setting, setting.defaultValue, options);
  return options;
}

std::string WrapText(const std::string& text, const std::string& indent, std::size_t width) {
  std::string wrapped;
  std::string line = indent;
  std::size_t start = 0;
  while (start < text.size()) {
    // Words are split at single spaces, so two spaces in a row make an empty word that adds an
    // extra space.
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    // The first word on a line is never moved, so a word longer than `width` stands alone on an
    // overlong line. For example, "a bb" at width 3 gives "a\nbb\n".
    const bool first = line.size() == indent.size();
    if (!first && line.size() + 1 + word.size() > width) {
      wrapped += line + "\n";
      line = indent;
    }
    line += (line.size() == indent.size() ? "" : " ") + word;
    start = end + 1;
  }
  // The last line is always added, so empty text still gives `indent` and a newline.
  return wrapped + line + "\n";
}

namespace {
// The manual page's source lines are kept within this many characters.
constexpr std::size_t kManualLineWidth = 78;

// `text` as the manual page's markup writes it: a hyphen is a minus sign in an option's name.
std::string Roff(const char* text) {
  std::string out;
  for (const char* c = text; *c; ++c) {
    // For example, "--scale" becomes "\-\-scale".
    if (*c == '-') out += '\\';
    out += *c;
  }
  return out;
}
}  // namespace

std::string ManualList() {
  std::string list;
  for (const Setting& setting : kSettings) {
    std::string help = setting.help;
    // Only the first letter of the help text is raised, giving a sentence once ".", is appended.
    help[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(help[0])));
    // ".TP" starts a tagged paragraph whose tag is the bold line, such as "scale = 1".
    list += ".TP\n.B " + std::string(setting.name) + " = " + DefaultValueText(setting) + "\n";
    list += WrapText(help + ".", "", kManualLineWidth);
    // The scale row names both its option and its variable. The volumes and fullscreen name their
    // option only. The music has neither, so it gets no "For one run" line.
    if (setting.option && setting.variable) {
      list += "For one run,\n.B " + Roff(setting.option) + "\nor\n.BR " +
              Roff(setting.variable) + " .\n";
    } else if (setting.option) {
      list += "For one run,\n.BR " + Roff(setting.option) + " .\n";
    }
    list += "Its values: " + RangeOf(setting) + ".\n";
  }
  return list;
}
