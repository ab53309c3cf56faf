#pragma once

// What the browser build tells the page it runs in (web_page.cpp, built only there).
namespace platform {

// The run has ended (Esc, Q or the page closing): the loop has stopped, the last frame stays on
// the canvas, and the page says that a reload plays again. `status` is the exit status a native
// program would end with.
void ShowRunEnded(int status);

// The state the program starts in: its own, or on the page's test clock the one the query switch
// "state" names, so a test can walk the title screen and the briefings too.
int StartState(int programState);

}  // namespace platform
