#pragma once

#include <cstdint>
#include <vector>

struct SDL_Surface;

// A picture ready to be drawn into the window: its pixels in the window's own format, so drawing
// never converts a pixel, and, for a picture with a transparent colour, the runs of the pixels that
// are drawn, so drawing copies those runs and skips the rest whole.
//
// The runs do what a colour key with run-length acceleration does; the SDL 1.2 layer the game runs
// on has no such acceleration, and a keyed blit through it compares every pixel. A picture with an
// alpha channel of its own, or one that could not be put in the window's format, is drawn by SDL's
// blit instead.
class CPicture {
 public:
  // Takes over `surface`. With `keyed`, the pixels of colour `key` (0xRRGGBB, matched in the
  // picture's own format, whatever it is) are transparent.
  CPicture(SDL_Surface* surface, bool keyed, std::uint32_t key);
  virtual ~CPicture();
  CPicture(const CPicture&) = delete;
  CPicture& operator=(const CPicture&) = delete;

  int Width() const;
  int Height() const;
  // Draws the picture with its top-left corner at (x, y) of `target`, the window, cut at its
  // edges. The window must be locked where SDL asks for it.
  void DrawOn(SDL_Surface* target, int x, int y) const;

 private:
  // A run of drawn pixels in one row of the picture.
  struct Run {
    std::int16_t row;
    std::int16_t left;
    std::int16_t length;
  };

  void FindRuns(bool keyed, std::uint32_t key);

  SDL_Surface* m_surface;
  std::vector<Run> m_runs;
  bool m_drawnByRuns = false;  // false: SDL's blit draws it
};
