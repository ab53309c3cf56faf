/*
 * Turns the bytes of a best-score file into a score or the kind of damage found, and names that
 * damage as the end of a sentence. The reader checks the length first, skips blanks, takes an
 * optional minus and the digits, skips trailing blanks, then decides in a fixed order: not a
 * number, negative, too large.
 */
#include "platform/best_score_text.h"

namespace platform {
namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr int kDecimalBase = 10;
}  // namespace

BestScoreText ReadBestScoreText(const char* text, std::size_t length) {
  if (length > kMaxBestScoreBytes) return {BestScoreProblem::kTooLong, 0};
  std::size_t at = 0;
  while (at < length && IsBlank(text[at])) ++at;
  if (at == length) return {BestScoreProblem::kEmpty, 0};

  const bool negative = text[at] == '-';
  if (negative) ++at;
  const std::size_t digitsFrom = at;
  // Counted in 64 bits: a number of up to 64 digits is cut off at the limit before it overflows.
  long long value = 0;
  while (at < length && IsDigit(text[at])) {
    // The largest value ever multiplied is 999999999, so the sum stays far inside 64 bits;
    // "12345678901" stops growing at 1234567890 and ends as kTooLarge.
    if (value <= kMaxBestScore) value = value * kDecimalBase + (text[at] - '0');
    ++at;
  }
  const bool hasDigits = at > digitsFrom;
  while (at < length && IsBlank(text[at])) ++at;
  // Checked before the sign, so "-" alone or "-5x" is kNotANumber, while "-5" and "-0" are
  // kNegative.
  if (!hasDigits || at != length) return {BestScoreProblem::kNotANumber, 0};
  if (negative) return {BestScoreProblem::kNegative, 0};
  if (value > kMaxBestScore) return {BestScoreProblem::kTooLarge, 0};
  return {BestScoreProblem::kNone, static_cast<int>(value)};
}

const char* DescribeBestScoreProblem(BestScoreProblem problem) {
  switch (problem) {
    case BestScoreProblem::kNone: return "holds a score";
    case BestScoreProblem::kEmpty: return "is empty";
    case BestScoreProblem::kNotANumber: return "is not a number";
    case BestScoreProblem::kNegative: return "is negative";
    case BestScoreProblem::kTooLarge: return "is too large to be a real score";
    case BestScoreProblem::kTooLong: return "is too long to be a score";
  }
  // Reached only for a value outside the listed enumerators.
  return "is damaged";
}

}  // namespace platform
