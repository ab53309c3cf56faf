#pragma once

#include <string>

// The file that keeps the arcade's best score between runs, one for each user:
// $XDG_DATA_HOME/voidfall/arcade-best, or ~/.local/share/voidfall/arcade-best when that variable
// is unset or not an absolute path. A new best is written beside the old file, flushed to the
// disk and renamed over it, under a lock on "arcade-best.lock" in the same folder, so a crash
// leaves the old best or the new one and two games ending at once keep the higher score. Any
// trouble is said in one line on standard output and the game plays on.
namespace platform {

// The file's path as the environment gives it; empty when there is no home folder to keep it in.
std::string BestScorePath();

class CBestScoreFile {
 public:
  // Called between writing the new file and renaming it over the old, so a test can stop or kill
  // the writer there.
  using PauseBeforeRename = void (*)();

  explicit CBestScoreFile(std::string path);
  virtual ~CBestScoreFile() = default;

  // The best the file holds. A missing file is 0 without a word; a file that cannot be read or
  // holds no real score is named in one line and counts as 0. A symbolic link is not followed.
  int Load() const;
  // Keeps `score` unless the file holds as much or more by now (another game may have written
  // it). Returns the best the file holds afterwards; on failure, said in one line, the old file
  // stays as it was and `score` is returned.
  int Save(int score) const;

  const std::string& Path() const { return m_path; }

  // The recording of the best run lives beside the score, as "arcade-best.replay"; a run is
  // recorded beside it under a name of its own ("arcade-best.replay.PID") until it ends. Empty
  // when there is no folder to keep it in, which is then made, or named in one line.
  std::string RunReplayPath() const;
  std::string ReplayPath() const { return m_path + kReplaySuffix; }
  // At the run's end, the run's recording (written whole and flushed to the disk) takes the best
  // recording's place, under the same lock as the score, when the best the file holds is still
  // this run's `score`; otherwise it is removed. Returns whether it was kept.
  bool KeepReplay(const std::string& runFile, int score) const;

  static void SetPauseBeforeRename(PauseBeforeRename pause);

 private:
  struct Reading;
  Reading Read() const;
  void ReportReading(const Reading& reading) const;
  bool MakeFolder() const;
  bool WriteBeside(const std::string& newFile, int score) const;
  void ReportSaveFailure(const char* what, int error) const;

  static constexpr const char* kReplaySuffix = ".replay";

  std::string m_path;
  std::string m_folder;
};

}  // namespace platform
