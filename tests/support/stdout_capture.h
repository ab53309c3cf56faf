#pragma once

#include <functional>
#include <string>

// Runs `body` with standard output going to a temporary file and returns what was written: the
// game writes its diagnostic lines there.
std::string CaptureStdout(const std::function<void()>& body);
