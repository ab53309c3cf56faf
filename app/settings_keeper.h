#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/launch_options.h"

namespace platform {
class CSettingsFile;
}

// Keeps the player's settings between runs in the settings file: reads them at start-up, naming
// every line it cannot use, writes the file with its defaults on the first run, and at the run's
// end writes back what the player changed in play (fullscreen, the music). What an option or a
// variable chose for one run is never written. The file is touched only at start-up and at
// shutdown, so play allocates nothing for it.
class CSettingsKeeper {
 public:
  CSettingsKeeper();
  virtual ~CSettingsKeeper();

  // The settings the file at `path` holds, the defaults for whatever it does not.
  LaunchOptions Load(const std::string& path);
  // At the run's end, or whenever the run may end without its shutdown (a page being closed): the
  // run started with `started`, and stands fullscreen or not, with the music on or off. Each that
  // differs from the start is written back, when that changes the file; one that the player has
  // changed back since is what the file held before the run again.
  void KeepChangesInPlay(const LaunchOptions& started, bool fullscreen, bool musicOn);

  // The file's text for `settings`: a comment and a line for every setting, then the lines the
  // game does not know, as they were.
  std::string Text(const LaunchOptions& settings) const;

 private:
  void TakeLine(int number, const std::string& text, const std::string& name,
                const std::string& value);

  std::unique_ptr<platform::CSettingsFile> m_file;  // none before Load
  LaunchOptions m_read;                             // what the file held at start-up
  LaunchOptions m_kept;                             // what the file holds now
  std::vector<std::string> m_unknownLines;
};
