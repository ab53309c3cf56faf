#pragma once

#include <functional>

union SDL_Event;
class CInput;

// Records one event in the input state: key and mouse-button levels and the pointer position.
// Returns true when the event asks the game to quit (the window's close request, Escape or Q
// going down).
bool HandleEvent(const SDL_Event& event, CInput& input);

// Until a quit is asked for: drains the event queue into the input state, then runs one frame.
// Events queued behind a quit request are still recorded and one more frame runs.
void RunEventLoop(CInput& input, const std::function<void()>& runFrame);
