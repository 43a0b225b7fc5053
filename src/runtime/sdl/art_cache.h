#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace keno::rt::sdl {

// Rasterised pictures kept on disk between launches: rasterising the SVG art is most of what a
// launch spends before its first picture, and the same art at the same size gives the same
// pixels every time. An entry is named after the picture, its size and a hash of its SVG text
// and of the rasteriser's version, so an edited picture or a new library is simply a miss. One
// output scale is kept at a time: art made for a new scale replaces the folders of the others.
// Entries are written whole under a temporary name and renamed, so a reader never sees half of
// one; any failure to read or write is a miss, and the picture is rasterised as without a cache.
// Safe to use from several threads at once for different pictures.
class ArtCache {
 public:
  // Keeps nothing when `dir` is empty.
  explicit ArtCache(std::filesystem::path dir = {}) : dir_(std::move(dir)) {}

  // The strip of `frames` frames, each `frame_w` pixels wide, of the picture `name` whose SVG
  // text is `svg`, rasterised at `scale`, in ARGB8888 and with the blend mode none when it is
  // fully opaque; null when the SVG cannot be read.
  SDL_Surface* Rasterise(std::string_view name, std::string_view svg, int frame_w, int frames,
                         double scale) const;

  bool enabled() const { return !dir_.empty(); }

 private:
  std::filesystem::path EntryPath(std::string_view name, std::string_view svg, int width,
                                  double scale) const;
  SDL_Surface* Read(const std::filesystem::path& path) const;
  void Write(const std::filesystem::path& path, SDL_Surface* surface) const;

  std::filesystem::path dir_;
};

// Where a game keeps such things on this system: $XDG_CACHE_HOME/<app>, else ~/.cache/<app>;
// empty when neither is known (then nothing is kept).
std::filesystem::path UserCacheDir(std::string_view app);

}  // namespace keno::rt::sdl
