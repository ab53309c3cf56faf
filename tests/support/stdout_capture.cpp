/*
 * Points descriptor 1 at a fresh temporary file while body runs, flushing stdio before and after
 * so buffered text lands on the right side, then reads it back and removes it.
 */
#include "tests/support/stdout_capture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

std::string CaptureStdout(const std::function<void()>& body) {
  std::fflush(stdout);
  char path[] = "/tmp/voidfall_stdout_XXXXXX";
  const int file = mkstemp(path);
  const int saved = dup(STDOUT_FILENO);
  dup2(file, STDOUT_FILENO);
  body();
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  close(file);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::remove(path);
  return text.str();
}
