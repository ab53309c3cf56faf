// The browser build's part, in place of display_loss.cpp: a page has no X display to lose, and
// its end comes from the page closing.
#include "platform/display_loss.h"

namespace platform {

bool CatchDisplayLoss(DisplayLossShutdown) { return false; }

}  // namespace platform
