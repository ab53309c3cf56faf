#pragma once

#include <cstddef>
#include <cstdint>

struct SDL_RWops;

// The mixer converts a whole sound to its own format (44.1 kHz, 16-bit stereo) in memory when it
// loads it. A long sound at a low rate grows many times over on the way, and the mixer's own size
// computation overflows for the longest, so each sound file's header is read first and a sound
// that would grow beyond a sane size is refused before the mixer sees it.

// Bytes a sound may take once converted: over six minutes of sound; the game's music takes 4 MB.
constexpr std::uint64_t kMaxConvertedSoundBytes = 64ull * 1024 * 1024;

// Reads the header of the sound in `file` (WAVE, AIFF, FLAC, Ogg Vorbis or Creative Voice, the
// formats the mixer reads) and tells whether it fits once converted. On refusal it writes why into
// `reason`. A file in none of these formats is left to the mixer, which says what is wrong with
// it. Leaves the stream at its start.
bool SoundFileFits(SDL_RWops* file, char* reason, std::size_t reasonSize);

// The same check of the file at `path`, read through the C library rather than SDL; a file that
// cannot be opened is refused, saying why, and so is a file in none of the formats above. For the
// browser's SDL, whose RWops are no structures to read through but small numbers, the first of
// them 0, which reads as a failure, and whose mixer says nothing of a file it cannot decode.
bool SoundFileFits(const char* path, char* reason, std::size_t reasonSize);
