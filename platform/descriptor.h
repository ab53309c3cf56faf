#pragma once

namespace platform {

// An open file descriptor, closed when it goes out of scope.
class CDescriptor {
 public:
  explicit CDescriptor(int fd) : m_fd(fd) {}
  virtual ~CDescriptor();
  CDescriptor(const CDescriptor&) = delete;
  CDescriptor& operator=(const CDescriptor&) = delete;

  int Get() const { return m_fd; }
  // Closes now, for a close whose error matters (a write the disk could not take): 0 or -1 with
  // errno set, as close() returns.
  int Close();

 private:
  int m_fd;
};

}  // namespace platform
