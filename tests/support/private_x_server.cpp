#include "tests/support/private_x_server.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/support/test_child.h"

namespace {
// The colour depth of a desktop, bits per pixel.
constexpr int kScreenDepth = 24;
// How long the server may take to say which display it took, ms; a loaded machine is slow.
constexpr int kStartLimitMs = 20000;

// A program's window can go at any moment, between a question about it and the answer; the
// server's error for a window that is gone must not end the test (Xlib's own handler exits).
int IgnoreError(Display*, XErrorEvent*) { return 0; }
}  // namespace

PrivateXServer::PrivateXServer(int width, int height) {
  const std::string screen =
      std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(kScreenDepth);
  // The server picks a free display number itself and writes it to this pipe when it is ready to
  // take connections.
  int ready[2];
  if (pipe(ready) != 0) {
    m_failure = "no pipe for the X server";
    return;
  }
  const pid_t test = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // SIGTERM lets the server remove its lock file and socket.
    EndWithTheTest(test, SIGTERM);
    close(ready[0]);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    const std::string fd = std::to_string(ready[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-nolisten", "tcp", "-screen",
           "0", screen.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ready[1]);
  if (pid < 0) {
    close(ready[0]);
    m_failure = "cannot start Xvfb";
    return;
  }
  m_pid = pid;

  std::string number;
  pollfd wait = {ready[0], POLLIN, 0};
  char c = 0;
  while (poll(&wait, 1, kStartLimitMs) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') {
    number += c;
  }
  close(ready[0]);
  if (number.empty()) {
    m_failure = "Xvfb could not start (is the Debian package xvfb installed?)";
    return;
  }
  m_name = ":" + number;
  m_connection = XOpenDisplay(m_name.c_str());
  if (!m_connection) {
    m_failure = "Xvfb started on " + m_name + " but does not answer";
    return;
  }
  XSetErrorHandler(IgnoreError);
}

PrivateXServer::~PrivateXServer() {
  if (m_connection) XCloseDisplay(m_connection);
  if (m_pid > 0) {
    kill(m_pid, SIGTERM);
    int status = 0;
    waitpid(m_pid, &status, 0);
  }
}

void PrivateXServer::End() {
  if (m_connection) XCloseDisplay(m_connection);
  m_connection = nullptr;
  if (m_pid > 0) {
    kill(m_pid, SIGKILL);
    int status = 0;
    waitpid(m_pid, &status, 0);
  }
  m_pid = -1;
}
