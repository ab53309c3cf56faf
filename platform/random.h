#pragma once

// The game's one random generator. It stands in for the C runtime's rand() with the portable
// generator that the C standard gives as its example, so every platform and C library draws the
// same sequence. The game never seeds it: every start lays out the same field.
namespace platform {

constexpr int kRandMax = 32767;

// Next value in 0..kRandMax.
int Rand();

// Puts the generator back to the state it has at program start (tests only).
void ResetRand();

}  // namespace platform
