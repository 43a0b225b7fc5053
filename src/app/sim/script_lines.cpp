/*
 * Hands out a file's lines from a buffer refilled by plain reads. Next searches from `start_` for
 * a line end and calls Fill while it finds none; Fill drops the bytes already handed out and
 * appends at most one chunk.
 */
#include "app/sim/script_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace keno::sim {
namespace {

constexpr size_t kChunk = 16 * 1024;

}  // namespace

ScriptLines::ScriptLines(const std::string& path) : path_(path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    throw ScriptReadError("cannot read script '" + path + "': " + std::strerror(errno));
  }
  struct stat info {};
  // Opening a folder for reading succeeds, so it has to be caught here. The destructor does not
  // run when a constructor throws, hence the explicit close.
  if (::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd_);
    throw ScriptReadError("cannot read script '" + path + "': it is a folder");
  }
}

ScriptLines::~ScriptLines() {
  ::close(fd_);
}

std::optional<std::string> ScriptLines::Next() {
  size_t scanned = 0;  // bytes of the coming line known to hold no line end
  while (true) {
    // Worked out afresh each time round, because Fill moves the buffer's contents and resets
    // `start_`.
    const auto begin = buffer_.begin() + static_cast<std::ptrdiff_t>(start_);
    const auto end = std::find(begin + static_cast<std::ptrdiff_t>(scanned), buffer_.end(), '\n');
    const size_t length = static_cast<size_t>(end - begin);
    if (length > kMaxLineBytes) {
      throw ScriptReadError(path_ + ":" + std::to_string(number_ + 1) +
                            ": the line is longer than 64 KiB");
    }
    const bool ended = end != buffer_.end();
    // A last line without a line end still counts: `a\nb` gives two lines, while `a\n` gives one
    // and no empty line after it.
    if (ended || (at_end_ && length > 0)) {
      ++number_;
      std::string line(begin, end);
      start_ += length + (ended ? 1 : 0);
      return line;
    }
    if (at_end_) return std::nullopt;
    scanned = length;
    at_end_ = !Fill();
  }
}

bool ScriptLines::Fill() {
  // What was read already drops out first, so the buffer holds at most one line and a chunk.
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
  start_ = 0;
  const size_t held = buffer_.size();
  buffer_.resize(held + kChunk);
  ssize_t got = 0;
  do {
    got = ::read(fd_, buffer_.data() + held, kChunk);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    // Saved at once, since the calls that follow may change errno.
    const int error = errno;
    buffer_.resize(held);
    throw ScriptReadError("cannot read script '" + path_ + "' at line " +
                          std::to_string(number_ + 1) + ": " + std::strerror(error));
  }
  buffer_.resize(held + static_cast<size_t>(got));
  return got > 0;
}

}  // namespace keno::sim
