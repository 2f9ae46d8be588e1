/*
 * One terminal among the three descriptors is enough; errno is restored because a failing isatty
 * sets it.
 */
#include "platform/console_window.h"

#include <unistd.h>

#include <cerrno>

namespace yplat {

bool ConsoleWindowPresent() {
  int saved = errno;
  bool present = isatty(STDIN_FILENO) || isatty(STDOUT_FILENO) || isatty(STDERR_FILENO);
  errno = saved;
  return present;
}

}  // namespace yplat
