#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

namespace keno::rt::sdl {

// A file's bytes, read whole into memory of its own: a reader that seeks about in a file (a font
// library reading its tables) then costs no system call at all, and nothing can pull the bytes
// away (a file mapped instead would end the game with SIGBUS once truncated). The file is opened
// without blocking and read only when it is a regular file of at most kLargest bytes. Empty when
// it cannot be opened, is empty, is anything else, or changes length while it is read.
class FileBytes {
 public:
  static constexpr std::size_t kLargest = 64 * 1024 * 1024;

  FileBytes() = default;
  explicit FileBytes(const std::filesystem::path& path);

  const void* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
};

}  // namespace keno::rt::sdl
