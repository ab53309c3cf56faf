#pragma once

#include <string>

#include "app/launch_options.h"

// Every setting the player may keep, declared once: the settings file, its comments, --help and
// the manual page's list are all made from this table. A setting is a number (the scale, a
// volume) or a switch (fullscreen, the music), kept in LaunchOptions.
enum class SettingKind {
  kScale,    // a whole number from 1 to kLargestScale, or "auto"
  kSwitch,   // "on" or "off" ("yes", "no", "true", "false", "1" and "0" are read too)
  kPercent,  // a whole number from 0 to 100
};

struct Setting {
  const char* name;   // in the settings file
  SettingKind kind;
  int defaultValue;   // a switch: 1 on, 0 off; the scale: CWindow::kAutoScale for auto
  const char* words;  // what the player calls it, in a message: "the music volume"
  const char* help;   // what it does, one line
  const char* option; // the command-line option that sets it for one run; nullptr for none
  const char* variable;  // the environment variable that sets it for one run; nullptr for none
  int LaunchOptions::*number;  // where a number is kept, or nullptr
  bool LaunchOptions::*flag;   // where a switch is kept, or nullptr
};

// Larger windows than 8 times 640 by 480 fit no screen made today.
constexpr int kLargestScale = 8;
constexpr int kLargestPercent = 100;

// The scale, fullscreen, the music, the music volume, the effects volume.
constexpr int kSettingCount = 5;
extern const Setting kSettings[kSettingCount];

// The row named `name`, or nullptr.
const Setting* FindSetting(const std::string& name);

// The values a setting takes, as its messages and comments say them: "a whole number from 0 to
// 100".
std::string RangeOf(const Setting& setting);

// Sets `setting` in `options` from `text`; false, leaving it as it was, when `text` is no value
// of it.
bool TakeSettingValue(const Setting& setting, const std::string& text, LaunchOptions& options);

// The value `options` holds for `setting`, as the file writes it; the default's, for a default.
std::string SettingValueText(const Setting& setting, const LaunchOptions& options);
std::string DefaultValueText(const Setting& setting);

// The options that hold every setting's default.
LaunchOptions DefaultSettings();

// The manual page's list of the settings, in the page's own markup: for each, a tagged paragraph
// headed "name = default" with its help line, the option or variable that sets it for one run,
// and its values.
std::string ManualList();

// `text` broken into lines of at most `width` characters at its spaces, each line beginning with
// `indent` and ending with a newline.
std::string WrapText(const std::string& text, const std::string& indent, std::size_t width);
