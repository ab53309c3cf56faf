#pragma once

#include <cstddef>

// The arcade's best score is kept as a short text file: the score in decimal and a newline. This
// reads such a text without touching any file, so every kind of damage can be told apart and named.
namespace platform {

// Larger scores are taken for damage: at 20 points an enemy, a run would have to last for years.
constexpr int kMaxBestScore = 999999999;
// A score and its newline take at most 10 bytes; a file longer than this holds something else.
constexpr std::size_t kMaxBestScoreBytes = 64;

enum class BestScoreProblem {
  kNone,        // a score
  kEmpty,       // nothing, or only blanks: a file cut short
  kNotANumber,  // anything but one decimal number between blanks
  kNegative,
  kTooLarge,    // above kMaxBestScore
  kTooLong,     // more than kMaxBestScoreBytes bytes
};

struct BestScoreText {
  BestScoreProblem problem;
  int score;  // 0 unless problem is kNone
};

// Reads `length` bytes of `text`: one decimal number, with blanks (spaces, tabs, line ends) allowed
// before and after it.
BestScoreText ReadBestScoreText(const char* text, std::size_t length);

// What is wrong, as the end of a sentence that begins with the file: "is not a number".
const char* DescribeBestScoreProblem(BestScoreProblem problem);

}  // namespace platform
