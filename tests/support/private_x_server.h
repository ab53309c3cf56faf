#pragma once

#include <string>

typedef struct _XDisplay Display;

// A private X server (Xvfb) for the tests that drive the real programs in a real window, with a
// connection to it. It takes a free display number of its own, so tests running side by side on
// one machine never meet, and does not reset when its last program closes. The server's errors
// about windows that are gone are ignored. The server ends with the object.
class PrivateXServer {
 public:
  // A screen of width by height pixels, at a desktop's colour depth; by default larger than the
  // game's 640 by 480 window.
  explicit PrivateXServer(int width = 1024, int height = 768);
  ~PrivateXServer();
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  // Whether the server runs and answers; if not, Failure says why in one line.
  bool Running() const { return m_connection != nullptr; }
  const std::string& Failure() const { return m_failure; }

  // The display's name for DISPLAY, such as ":3".
  const std::string& Name() const { return m_name; }
  Display* Connection() const { return m_connection; }

  // Ends the server at once, as a crash or a dropped session does, under the programs still
  // connected to it; the test's own connection is closed first.
  void End();

 private:
  int m_pid = -1;
  std::string m_name;
  std::string m_failure;
  Display* m_connection = nullptr;
};
