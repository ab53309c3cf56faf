#pragma once

#include <string>
#include <vector>

// The file that keeps the player's settings between runs, one for each user:
// $XDG_CONFIG_HOME/voidfall/settings, or ~/.config/voidfall/settings when that variable is unset or
// not an absolute path. Plain text, one "name = value" a line, with "#" comments and blank lines;
// what the names mean is the game's business, not this file's. A new text is written beside the
// old file, flushed to the disk and renamed over it, under a lock on "settings.lock" in the same
// folder, so a crash leaves the old file or the new one. Any trouble is said in one line on
// standard output and the game plays on.
namespace platform {

// The file's path as the environment gives it; empty when there is no home folder to keep it in.
std::string SettingsPath();

// One line of the file that is neither blank nor a comment.
struct SettingsLine {
  int number;         // from 1
  std::string text;   // the whole line, as the file holds it
  std::string name;   // before the "=", without blanks; empty when the line has no "=" or no name
  std::string value;  // after the "=", without blanks at either end
};

class CSettingsFile {
 public:
  // Called between writing the new file and renaming it over the old, so a test can stop or kill
  // the writer there.
  using PauseBeforeRename = void (*)();

  explicit CSettingsFile(std::string path);
  virtual ~CSettingsFile() = default;

  // The lines the file holds. A missing file holds none, without a word; a file that is not a
  // regular file of its own (a folder, a symbolic link, which is not followed, anything else) or
  // cannot be read is named in one line, holds none and is left as it is from then on; a
  // read-only file is read, named in one line, and left as it is.
  std::vector<SettingsLine> Load();
  // Whether the last Load found no file: the game then writes one with its defaults.
  bool Missing() const { return m_state == State::kMissing; }
  // Replaces the file's text, when the last Load found it missing or writable; returns whether it
  // did. A failure is said in one line and leaves the old file as it was.
  bool Save(const std::string& text) const;

  const std::string& Path() const { return m_path; }

  static void SetPauseBeforeRename(PauseBeforeRename pause);

 private:
  enum class State { kMissing, kWritable, kLeftAlone };

  bool Read(std::string* text);
  bool MakeFolder() const;
  void ReportSaveFailure(const char* what, int error) const;

  std::string m_path;
  std::string m_folder;
  State m_state = State::kMissing;
};

}  // namespace platform
