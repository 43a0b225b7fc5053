/*
 * Loads a file in one pass inside the constructor: the opened descriptor is checked, a local
 * buffer filled, and both members set together only after a complete read, so a failure leaves the
 * object empty.
 */
#include "runtime/sdl/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <utility>

namespace keno::rt::sdl {

FileBytes::FileBytes(const std::filesystem::path& path) {
  // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before fstat could turn
  // it down.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
      static_cast<std::uint64_t>(status.st_size) <= kLargest) {
    const auto size = static_cast<std::size_t>(status.st_size);
    std::unique_ptr<char[]> bytes(new char[size + 1]);
    std::size_t done = 0;
    // One byte more than the length asked: a file that grew meanwhile is not taken either.
    while (done <= size) {
      const ssize_t got = ::read(fd, bytes.get() + done, size + 1 - done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    // For a size of 10, a file that grew gives 11 and one cut short gives less than 10; both are
    // dropped.
    if (done == size) {
      bytes_ = std::move(bytes);
      size_ = size;
    }
  }
  ::close(fd);
}

}  // namespace keno::rt::sdl
