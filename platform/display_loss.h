#pragma once

// The loss of the X display under a running game: the X server ends, a session closes, a forwarded
// display drops. The X library then ends the process from inside whatever call met the broken
// connection (the event poll, mostly), with status 1 and a line of its own, past the game's
// shutdown. Caught here instead, the game ends as it does on a hang-up.
namespace platform {

// What the game does before it ends without a display: the parts of its shutdown that need none
// (what the run keeps, written; the sound stopped), and its own line. Never called twice.
using DisplayLossShutdown = void (*)();

// From now on a lost X display runs `shutdown` and ends the process with status 0, whichever SDL
// 1.2 library the game runs on: both reach the display through the X library, which the game does
// not link itself but finds loaded. Call once the window exists. Returns false when the game is not
// on an X display (no X library loaded), where there is nothing to catch.
bool CatchDisplayLoss(DisplayLossShutdown shutdown);

}  // namespace platform
