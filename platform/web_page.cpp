#include "platform/web_page.h"

#include <emscripten.h>

namespace platform {

void ShowRunEnded(int status) {
  // A page has no process to end; the page's script shows the ending line (web/page.js).
  EM_ASM({ if (Module.onRunEnded) Module.onRunEnded($0); }, status);
}

int StartState(int programState) {
  return EM_ASM_INT({
    return Module.testClock && Module.testStartState !== null ? Module.testStartState : $0;
  }, programState);
}

}  // namespace platform
