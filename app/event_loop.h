#pragma once

#include <functional>

union SDL_Event;
class CInput;

// Records one event in the input state: key and mouse-button levels and the pointer position.
// Returns true when the event asks the game to quit (the window's close request, Escape or Q
// going down).
bool HandleEvent(const SDL_Event& event, CInput& input);

// From now on no quit request can be lost: the window's close request, Escape and Q are caught as
// each event arrives, before SDL's event queue (128 events) can drop one in a flood of others, and
// SIGTERM, SIGINT and SIGHUP (the terminal closing) ask for a quit as well instead of ending the
// process without its shutdown. Call once SDL has started.
void CatchQuitRequests();

// Until a quit is asked for: drains the event queue into the input state, then runs one frame.
// Events queued behind a quit request are still recorded and one more frame runs.
void RunEventLoop(CInput& input, const std::function<void()>& runFrame);
