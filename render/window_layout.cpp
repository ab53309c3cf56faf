#include "render/window_layout.h"

#include <algorithm>

#include "render/frame.h"

namespace {
// How much of the desktop's width and height an automatically scaled window may take.
constexpr int kAutoShareNumerator = 3;
constexpr int kAutoShareDenominator = 4;

// The largest whole scale at which the frame fits in width by height; 1 at least.
int LargestScaleWithin(int width, int height) {
  return std::max(1, std::min(width / kFrameWidth, height / kFrameHeight));
}
}  // namespace

WindowLayout WindowedLayout(int scale) {
  return WindowLayout{scale, 0, 0, kFrameWidth * scale, kFrameHeight * scale};
}

int AutoScale(int desktopWidth, int desktopHeight) {
  return LargestScaleWithin(desktopWidth * kAutoShareNumerator / kAutoShareDenominator,
                            desktopHeight * kAutoShareNumerator / kAutoShareDenominator);
}

int FittingScale(int scale, int desktopWidth, int desktopHeight) {
  if (desktopWidth <= 0 || desktopHeight <= 0) return scale;
  return std::min(scale, LargestScaleWithin(desktopWidth, desktopHeight));
}

WindowLayout FullscreenLayout(int screenWidth, int screenHeight) {
  const int scale = LargestScaleWithin(screenWidth, screenHeight);
  const int width = std::max(screenWidth, kFrameWidth * scale);
  const int height = std::max(screenHeight, kFrameHeight * scale);
  return WindowLayout{scale, (width - kFrameWidth * scale) / 2, (height - kFrameHeight * scale) / 2,
                      width, height};
}
