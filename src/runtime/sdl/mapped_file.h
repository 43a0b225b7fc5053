#pragma once

#include <cstddef>
#include <filesystem>

namespace keno::rt::sdl {

// A file mapped into memory, read only, for as long as the object lives: a reader that seeks
// about in a file (a font library reading its tables) then costs no system call at all, and the
// pages are the file cache's own. Empty when the file cannot be opened or is empty.
class MappedFile {
 public:
  MappedFile() = default;
  explicit MappedFile(const std::filesystem::path& path);
  ~MappedFile();
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const void* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return data_ == nullptr; }

 private:
  void* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace keno::rt::sdl
