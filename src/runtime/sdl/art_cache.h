#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/sdl/sdl_libraries.h"

namespace keno::rt::sdl {

// Rasterised pictures kept on disk between launches: rasterising the SVG art is most of what a
// launch spends before its first picture, and the same art at the same size gives the same
// pixels every time. An entry is named after the picture, its size and a hash of its SVG text
// and of the rasteriser's version, so an edited picture or a new library is simply a miss. One
// output scale is kept at a time: art made for a new scale replaces the folders of the others.
// Entries are written whole under a temporary name, flushed to the disk and renamed, so a reader
// never sees half of one. Whatever is read is distrusted: each file is opened without blocking
// and only when it is a regular file, read with a bound (a note a few KiB, an entry exactly the
// length its header gives, itself bounded by the largest picture the game makes), and an
// entry's pixels are copied into the game's own memory (a file truncated meanwhile cannot pull
// them away) and must match the checksum written with them. Anything else, and any failure to
// read or write, is a miss: the picture is rasterised as without a cache and its entry
// replaced. Safe to use from several threads at once for different pictures.
//
// The rasteriser's version comes from a note in the folder, written by the last run that had
// SDL_image loaded, so that a launch whose art is all kept never loads the library: after an
// update of the library the first run still reads the art made by the old one, notes the new
// version once the library is loaded (NoteRasteriser), and the next run makes the art afresh.
//
// The texts of a launch's first picture are kept the same way (KeepText), as SDL_ttf rendered
// them, so that the next launch shows them before it has loaded the font libraries at all. Their
// keys name the font file (its path, length and time of change), the size, the colour, the
// characters, and the versions of SDL_ttf and FreeType from a note of their own (`typesetter`).
class ArtCache {
 public:
  // Keeps nothing when `dir` is empty. `image` gives SDL_image's functions (null when it is
  // missing: then only the art kept can be had).
  explicit ArtCache(std::filesystem::path dir = {}, const ImageLibrary* (*image)() = &Image);

  // The strip of `frames` frames, each `frame_w` pixels wide, of the picture `name` whose SVG
  // text is `svg`, rasterised at `scale`, in ARGB8888 and with the blend mode none when it is
  // fully opaque; null when the SVG cannot be read. Read only, and freed with FreeArt.
  SDL_Surface* Rasterise(std::string_view name, std::string_view svg, int frame_w, int frames,
                         double scale) const;

  // The same when it is kept, else null (nothing is rasterised).
  SDL_Surface* Kept(std::string_view name, std::string_view svg, int frame_w, int frames,
                    double scale) const;

  bool enabled() const { return !dir_.empty(); }

  // Notes the version of the SDL_image now loaded when it is not the one the note gives.
  void NoteRasteriser() const;

  // What a rendered text's pixels depend on.
  struct TextSource {
    std::filesystem::path font;  // the font file
    int point_size = 0;
    std::uint32_t rgb = 0;  // 0xRRGGBB (the alpha is applied to the texture, not rendered)
    std::string_view text;
  };
  // The text as KeepText kept it for `scale`, read only (freed with FreeArt); null when it is
  // not kept. Opens no font and loads no font library.
  SDL_Surface* KeptText(const TextSource& text, double scale) const;
  // Keeps `rendered`, the surface `library` rendered for the text, for later runs.
  void KeepText(const TextSource& text, double scale, SDL_Surface* rendered,
                const TextLibrary& library) const;
  // Notes the versions of the SDL_ttf now loaded when they are not the ones the note gives: the
  // texts kept by another version are made afresh from the next run.
  void NoteTypesetter(const TextLibrary& library) const;
  // Where the texts of `scale` are kept, and the names of those this cache has looked for or
  // kept so far (after the first picture: that picture's texts).
  std::filesystem::path TextFolder(double scale) const;
  std::vector<std::string> TextsOfThisRun() const { return texts_of_this_run_; }
  // Removes the texts kept in `folder` but those named: each launch keeps its first picture's
  // texts, a credit that changed is a text of its own, and only the last launch's are of use.
  // Touches nothing of this cache (runs on a thread aside).
  static void ForgetTextsBut(const std::filesystem::path& folder,
                             const std::vector<std::string>& names);

 private:
  std::filesystem::path EntryPath(std::string_view name, std::string_view svg, int width,
                                  double scale) const;
  // The entry at `path`, when it is whole and sound (and, unless `width` is 0, that wide).
  SDL_Surface* Read(const std::filesystem::path& path, int width = 0) const;
  void Write(const std::filesystem::path& path, SDL_Surface* surface) const;
  SDL_Surface* RasteriseSvg(std::string_view svg, int width) const;
  // Removes the entries of the picture `name` beside `path` but that one.
  static void ForgetOtherEntries(const std::filesystem::path& path, std::string_view name);
  std::filesystem::path NotePath() const { return dir_ / "rasteriser"; }
  std::filesystem::path TypesetterNotePath() const { return dir_ / "typesetter"; }
  std::filesystem::path TextPath(const TextSource& text, double scale) const;

  std::filesystem::path dir_;
  const ImageLibrary* (*image_)();
  std::string version_;  // of the rasteriser, in the keys
  // The versions of SDL_ttf and FreeType, in the texts' keys; noted afresh by the thread that
  // draws (the only one that keeps texts).
  mutable std::string typesetter_;
  mutable std::vector<std::string> texts_of_this_run_;  // file names, looked for or kept
};

// A picture as SDL_image rasterised it, in the format textures are made in without a
// conversion and with its opacity marked, as ArtCache::Rasterise gives art; frees `rasterised`.
// Null when `rasterised` is.
SDL_Surface* ArtOf(SDL_Surface* rasterised);

// Frees a surface that ArtCache::Rasterise gave (kept art is in memory of the cache's own).
void FreeArt(SDL_Surface* surface);

// Where a game keeps such things on this system: $XDG_CACHE_HOME/<app>, else ~/.cache/<app>;
// empty when neither is known (then nothing is kept).
std::filesystem::path UserCacheDir(std::string_view app);

}  // namespace keno::rt::sdl
