/*
 * Keeps the settings file. Load builds the settings from the defaults plus every usable line,
 * names each unusable line and keeps it as text. Text renders a whole file from a set of settings
 * and those kept lines. KeepChangesInPlay rewrites the file only when that rendered text changes.
 * m_read holds the start-up state, and m_kept holds what was last written.
 */
#include "app/settings_keeper.h"

#include <cctype>
#include <cstdio>

#include "app/settings_table.h"
#include "platform/settings_file.h"

namespace {
// The file's comments are at most this wide.
constexpr std::size_t kCommentWidth = 79;

constexpr const char* kHeading =
    "Voidfall's settings, read when the game starts: one \"name = value\" a line, and \"#\" "
    "begins a comment. An option or a variable given for one run wins for that run and is not "
    "written here; F11 or Alt+Enter and M in play are written back when the game ends.";
constexpr const char* kUnknownHeading =
    "Lines this version of the game does not read, kept as they were:";
}  // namespace

CSettingsKeeper::CSettingsKeeper() = default;

CSettingsKeeper::~CSettingsKeeper() = default;

void CSettingsKeeper::TakeLine(int number, const std::string& text, const std::string& name,
                               const std::string& value) {
  // The path stays valid as long as m_file lives.
  const char* path = m_file->Path().c_str();
  const Setting* setting = name.empty() ? nullptr : FindSetting(name);
  if (!setting) {
    m_unknownLines.push_back(text);
    if (name.empty()) {
      std::printf("Line %d of %s, \"%s\", is not \"name = value\"; it is kept as it is and does "
                  "nothing.\n", number, path, text.c_str());
    } else {
      std::printf("Line %d of %s sets \"%s\", which the game does not know; it is kept as it is "
                  "and does nothing.\n", number, path, name.c_str());
    }
    return;
  }
  // A bad value is set to the default explicitly, so a later bad line for a setting undoes an
  // earlier good one.
  if (TakeSettingValue(*setting, value, m_kept)) return;
  std::printf("Line %d of %s sets %s to \"%s\", but it is %s; using %s.\n", number, path,
              setting->name, value.c_str(), RangeOf(*setting).c_str(),
              DefaultValueText(*setting).c_str());
  TakeSettingValue(*setting, DefaultValueText(*setting), m_kept);
}

LaunchOptions CSettingsKeeper::Load(const std::string& path) {
  m_file = std::make_unique<platform::CSettingsFile>(path);
  // The defaults come first, so settings the file omits keep them.
  m_kept = DefaultSettings();
  m_unknownLines.clear();
  for (const platform::SettingsLine& line : m_file->Load()) {
    TakeLine(line.number, line.text, line.name, line.value);
  }
  // The first run leaves a file to edit, with every setting and what it does. A file that cannot
  // be written is said once, not again at the end.
  if (m_file->Missing() && !m_file->Save(Text(m_kept))) m_file.reset();
  m_read = m_kept;
  return m_kept;
}

void CSettingsKeeper::KeepChangesInPlay(const LaunchOptions& started, bool fullscreen,
                                        bool musicOn) {
  if (!m_file) return;
  // Starts from what the file held at start-up, not from m_kept. For example: the file says
  // windowed, the player turns fullscreen on and it is written; later they turn it off. Off now
  // equals the start, so the kept value is windowed again, the text differs from m_kept, and it is
  // written back.
  LaunchOptions kept = m_read;
  // Compared with how the run started, so a fullscreen chosen only by an option and left alone in
  // play is not written.
  if (fullscreen != started.fullscreen) kept.fullscreen = fullscreen;
  if (musicOn != started.musicOn) kept.musicOn = musicOn;
  const std::string text = Text(kept);
  // When the text is unchanged, the file is left alone.
  if (text == Text(m_kept)) return;
  // m_kept moves only when the save succeeds, so a failed write is tried again at the next call.
  if (m_file->Save(text)) m_kept = kept;
}

std::string CSettingsKeeper::Text(const LaunchOptions& settings) const {
  std::string text = WrapText(kHeading, "# ", kCommentWidth);
  for (const Setting& setting : kSettings) {
    std::string comment = std::string(setting.help) + " (" + RangeOf(setting) + "; " +
                          DefaultValueText(setting) + " by default)";
    // Capitalises the help for the comment. The string is never empty, because the range is always
    // appended.
    comment[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(comment[0])));
    text += "\n" + WrapText(comment, "# ", kCommentWidth);
    text += std::string(setting.name) + " = " + SettingValueText(setting, settings) + "\n";
  }
  if (!m_unknownLines.empty()) {
    text += "\n" + WrapText(kUnknownHeading, "# ", kCommentWidth);
    // Unknown lines come last and verbatim; each Load starts this list afresh.
    for (const std::string& line : m_unknownLines) text += line + "\n";
  }
  return text;
}
