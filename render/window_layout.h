#pragma once

// Where the game's 640 by 480 frame stands in the window: scaled up by a whole number, so that
// every pixel of the frame becomes a crisp square block, and placed with its top-left corner at
// (left, top) of a window of width by height pixels; what lies around it is black. Stateless
// rules of sizes, in pixels.
struct WindowLayout {
  int scale;
  int left;
  int top;
  int width;
  int height;
};

// The window at a scale of its own: the frame fills it.
WindowLayout WindowedLayout(int scale);

// The largest whole scale whose window fits within three quarters of the desktop's width and
// height, so the window leaves room for the desktop's panels; 1 at least, also when the desktop's
// size is unknown (0).
int AutoScale(int desktopWidth, int desktopHeight);

// `scale`, or, when its window does not fit within the desktop's width and height, the largest
// whole scale whose window does (1 at least); `scale` itself when the desktop's size is unknown
// (0).
int FittingScale(int scale, int desktopWidth, int desktopHeight);

// The whole screen, with the frame at the largest whole scale that fits it (1 at least), centred
// between black bars.
WindowLayout FullscreenLayout(int screenWidth, int screenHeight);
