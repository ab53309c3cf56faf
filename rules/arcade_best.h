#pragma once

// The arcade's best score as the running game knows it: the best read when the program started,
// and the highest score handed on to be kept since. Only the arcade program keeps a best; while
// none is kept (the missions, and the tests' harness unless a test keeps one) nothing about it is
// shown.
class CArcadeBest {
 public:
  virtual ~CArcadeBest() = default;

  // The program keeps a best, read from its file at start-up.
  void Keep(int storedBest);
  // Back to keeping none.
  void Forget();
  bool IsKept() const { return m_kept; }

  // The best to show beside `score`: the stored one, or the score once it has passed it.
  int Shown(int score) const { return score > m_stored ? score : m_stored; }
  // Whether `score` beats the best the program started with.
  bool IsNewBest(int score) const { return m_kept && score > m_stored; }
  // Whether `score` is a best not yet handed on to be kept, so it is written only when it grew.
  bool NeedsSaving(int score) const { return m_kept && score > m_handedOn; }
  void HandedOn(int score) { m_handedOn = score; }

 private:
  bool m_kept = false;
  int m_stored = 0;    // read at start-up
  int m_handedOn = 0;  // the highest score given to the file since, at least the stored one
};

// The one best of the running game, read by the level's heads-up display.
extern CArcadeBest g_arcadeBest;
