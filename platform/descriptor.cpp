/*
 * Close sets the descriptor to -1, so the destructor, which skips negatives, never closes it
 * twice.
 */
#include "platform/descriptor.h"

#include <unistd.h>

namespace platform {

CDescriptor::~CDescriptor() {
  if (m_fd >= 0) close(m_fd);
}

int CDescriptor::Close() {
  const int result = close(m_fd);
  m_fd = -1;
  return result;
}

}  // namespace platform
