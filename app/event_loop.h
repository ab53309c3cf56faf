#pragma once

#include <functional>

union SDL_Event;
class CInput;

// Records one event in the input state: key and mouse-button levels and the pointer position.
// Returns true when the event asks the game to quit (the window's close request, Escape, or the
// key marked Q going down where it quits: see IsQuitKey, with the input's thrust keys).
bool HandleEvent(const SDL_Event& event, CInput& input);

// From now on no quit request can be lost: the window's close request, Escape and Q are caught as
// each event arrives, before SDL's event queue (128 events) can drop one in a flood of others, and
// SIGTERM, SIGINT and SIGHUP (the terminal closing) ask for a quit as well instead of ending the
// process without its shutdown. Call once SDL has started.
void CatchQuitRequests();

// Asks for a quit from outside the event queue (the gamepad's Back held): the loop ends as after
// a quit key, one frame later.
void AskToQuit();

// Whether a quit was asked for outside the event queue (a signal, the pad's Back held), for a
// loop that polls no events.
bool QuitWasAsked();

// Events recorded in one pass of the loop at most: far more than a player and a fast mouse make
// in a frame. A flood of input (a stuck key repeater, a broken device) is then recorded over
// several frames, in order and without dropping any, instead of holding the window still until
// the queue is drained.
constexpr int kMostEventsPerFrame = 1024;

// Until a quit is asked for: records the queued events into the input state, at most
// `mostEvents` of them, then runs one frame. A quit request (the close request, Escape or Q seen
// as it arrived, or a signal) stops the recording at once, whatever is still queued, and one more
// frame runs.
void RunEventLoop(CInput& input, const std::function<void()>& runFrame,
                  int mostEvents = kMostEventsPerFrame);
