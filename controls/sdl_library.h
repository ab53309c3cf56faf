#pragma once

// Which of Debian's two SDL 1.2 libraries the game runs on. They differ in how they report the
// keys' places and a gamepad's layout: the compatibility layer on SDL 2 reports the versions
// 1.2.50 and up, the classic library ends at 1.2.15. The browser's SDL reports an old version and
// so reads as the classic library here; the callers that care say so.
bool IsCompatibilityLayer();
