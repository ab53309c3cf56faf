// The table of settings against what the player reads about them: --help and the manual page
// list every setting of the table, in its order, with its default and its values.
#include "app/settings_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/launch_options.h"
#include "tests/support/stdout_capture.h"

namespace {
// The manual page's settings: each ".B name = default" after a ".TP" in its SETTINGS section, with
// the text that follows it up to the next paragraph.
struct ManualEntry {
  std::string heading;
  std::string text;
};

std::vector<ManualEntry> ManualSettings(const std::string& path) {
  std::ifstream in(path);
  std::vector<ManualEntry> entries;
  bool inSection = false, afterTp = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(".SH ", 0) == 0) inSection = line == ".SH SETTINGS";
    if (!inSection) continue;
    if (line == ".TP") {
      afterTp = true;
    } else if (afterTp) {
      entries.push_back({line.rfind(".B ", 0) == 0 ? line.substr(3) : line, ""});
      afterTp = false;
    } else if (!entries.empty() && line.rfind(".", 0) != 0) {
      entries.back().text += line + " ";
    }
  }
  return entries;
}
}  // namespace

TEST(SettingsTable, TheManualPageListsEverySettingWithItsDefaultAndValues) {
  const std::vector<ManualEntry> entries = ManualSettings(VOIDFALL_MANUAL_PAGE);
  ASSERT_EQ(entries.size(), static_cast<size_t>(kSettingCount));
  for (int i = 0; i < kSettingCount; ++i) {
    const Setting& setting = kSettings[i];
    SCOPED_TRACE(setting.name);
    EXPECT_EQ(entries[i].heading, std::string(setting.name) + " = " + DefaultValueText(setting));
    EXPECT_NE(entries[i].text.find(RangeOf(setting) + "."), std::string::npos) << entries[i].text;
  }
}

TEST(SettingsTable, HelpListsEverySettingAndEveryOption) {
  const std::string help = CaptureStdout([] { PrintHelp("/usr/lib/games/voidfall/voidfall"); });
  const std::string usage = help.substr(0, help.find('\n'));
  std::size_t at = 0;
  for (const Setting& setting : kSettings) {
    SCOPED_TRACE(setting.name);
    std::string line = std::string("\n  ") + setting.name + " = " + DefaultValueText(setting);
    const std::size_t found = help.find(line + " ");
    ASSERT_NE(found, std::string::npos) << help;
    EXPECT_GT(found, at) << "in the table's order";
    at = found;
    const std::size_t end = help.find('\n', found + 1);
    EXPECT_NE(help.substr(found, end - found).find(RangeOf(setting)), std::string::npos);
    if (setting.option) {
      EXPECT_NE(usage.find(std::string("[") + setting.option), std::string::npos) << usage;
      EXPECT_NE(help.find(std::string("\n  ") + setting.option), std::string::npos) << help;
    }
  }
  EXPECT_EQ(usage.rfind("Usage: voidfall [", 0), 0u) << usage;
}
