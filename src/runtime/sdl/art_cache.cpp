#include "runtime/sdl/art_cache.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace keno::rt::sdl {
namespace {

constexpr char kMagic[4] = {'K', 'A', 'R', '3'};

struct Header {
  char magic[4];
  std::uint32_t format;
  std::int32_t w;
  std::int32_t h;
  std::uint32_t opaque;
  std::uint32_t unused;    // 0
  std::uint64_t checksum;  // XXH3 (64 bits) of the pixels, row after row of w * 4 bytes
};
static_assert(sizeof(Header) == 32);

// The largest entry kept: no side beyond what a renderer takes as a texture, no more pixels
// than an 8K screen holds (the background filling it, letterboxed, has fewer). A header that
// claims more is a miss before anything is computed from it; art made larger is not kept.
constexpr std::int64_t kLargestSide = 16384;
constexpr std::int64_t kLargestPixels = std::int64_t{7680} * 4320;
// A note is one short line.
constexpr size_t kLargestNote = 4096;

bool FullyOpaque(SDL_Surface* surface) {
  if (surface->format->Amask == 0) return true;
  const auto* pixels = static_cast<const Uint8*>(surface->pixels);
  for (int row = 0; row < surface->h; ++row) {
    const auto* line = reinterpret_cast<const Uint32*>(pixels + row * surface->pitch);
    for (int col = 0; col < surface->w; ++col) {
      if ((line[col] & surface->format->Amask) != surface->format->Amask) return false;
    }
  }
  return true;
}

// Opaque art (the backgrounds) is copied without blending.
void MarkOpacity(SDL_Surface* surface, bool opaque) {
  SDL_SetSurfaceBlendMode(surface, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// A fingerprint of the SVG text, not a defence against anyone: eight bytes a step (a launch
// hashes every SVG of its first picture, and a byte at a time cost a third of a millisecond),
// each step a multiply and a fold of the high half into the low, the length in the last.
std::uint64_t Fingerprint(std::string_view bytes, std::uint64_t hash = 14695981039346656037ull) {
  constexpr std::uint64_t kMultiplier = 0x9e3779b97f4a7c15ull;
  const auto mix = [&hash](std::uint64_t word) {
    hash = (hash ^ word) * kMultiplier;
    hash ^= hash >> 29;
  };
  size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + at, 8);
    mix(word);
  }
  std::uint64_t tail = 0;
  if (at < bytes.size()) std::memcpy(&tail, bytes.data() + at, bytes.size() - at);
  mix(tail);
  mix(bytes.size());
  return hash;
}

std::string Hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// A kept text's file: the prefix, its key in hex, the suffix.
constexpr std::string_view kTextPrefix = "text-";
constexpr std::string_view kTextSuffix = ".text";

// Removes the files of `folder` whose names `doomed` picks (gathered first: a folder is not
// changed while it is read).
void RemoveFilesIf(const std::filesystem::path& folder,
                   const std::function<bool(const std::string&)>& doomed) {
  std::error_code error;
  std::vector<std::filesystem::path> picked;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (doomed(entry.path().filename().string())) picked.push_back(entry.path());
  }
  for (const auto& path : picked) std::filesystem::remove(path, error);
}

std::string ScaleFolder(double scale) {
  return "scale-" + std::to_string(std::lround(scale * 1000));
}

std::string VersionText(int major, int minor, int patch) {
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

std::string VersionText(const SDL_version& version) {
  return VersionText(version.major, version.minor, version.patch);
}

std::string VersionText(const ImageLibrary& image) {
  return VersionText(*image.linked_version());
}

// FreeType draws the glyphs and SDL_ttf lays them out: either one's update may move a pixel.
std::string VersionText(const TextLibrary& text) {
  int major = 0;
  int minor = 0;
  int patch = 0;
  text.freetype_version(&major, &minor, &patch);
  return "SDL_ttf " + VersionText(*text.linked_version()) + " FreeType " +
         VersionText(major, minor, patch);
}

// A name of its own for each write of `path`, beside it: the process and a count of its writes.
std::filesystem::path TemporaryFor(const std::filesystem::path& path) {
  static std::atomic<unsigned long> writes{0};
  return path.string() + "." + std::to_string(::getpid()) + "-" + std::to_string(++writes) + ".tmp";
}

// A cache file opened for reading: never blocking (a FIFO put in its place opens at once), and
// only when it is a regular file (not a device, a FIFO, a socket or a folder a link leads to);
// -1 otherwise. `size` is its length.
int OpenRegular(const std::filesystem::path& path, std::uint64_t& size) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) {
    ::close(fd);
    return -1;
  }
  size = static_cast<std::uint64_t>(status.st_size);
  return fd;
}

// The note's first line; empty when there is none, or when the file is anything but a short
// regular file.
std::string ReadNote(const std::filesystem::path& path) {
  std::uint64_t size = 0;
  const int fd = OpenRegular(path, size);
  if (fd < 0) return {};
  std::string text;
  if (size <= kLargestNote) {
    text.resize(kLargestNote + 1);
    ssize_t got = 0;
    do {
      got = ::pread(fd, text.data(), text.size(), 0);
    } while (got < 0 && errno == EINTR);
    text.resize(got > 0 && static_cast<size_t>(got) <= kLargestNote ? static_cast<size_t>(got) : 0);
  }
  ::close(fd);
  return text.substr(0, text.find('\n'));
}

bool WriteAll(int fd, const void* bytes, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t wrote = ::write(fd, static_cast<const char*>(bytes) + done, size - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<size_t>(wrote);
  }
  return true;
}

// Writes the file whole under a temporary name of its own (made afresh, never through a link
// found there), flushes it to the disk and renames it over `path`, so that a reader never sees
// half of one, even after a power cut; whatever stood at `path` is replaced, a folder too. A
// failure leaves nothing behind. `write` gets the descriptor and says whether all went out.
template <class Write>
void WriteWhole(const std::filesystem::path& path, Write write) {
  const std::filesystem::path temporary = TemporaryFor(path);
  const int fd = ::open(temporary.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const bool written = write(fd) && ::fdatasync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  std::error_code error;
  if (written && closed) {
    std::filesystem::rename(temporary, path, error);
    if (error) {
      // Only a folder cannot be renamed over.
      std::filesystem::remove_all(path, error);
      std::filesystem::rename(temporary, path, error);
    }
    if (!error) return;
  }
  std::filesystem::remove(temporary, error);
}

void WriteLine(const std::filesystem::path& path, const std::string& line) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  WriteWhole(path, [&line](int fd) {
    const std::string text = line + '\n';
    return WriteAll(fd, text.data(), text.size());
  });
}

// Reads `size` bytes from `offset` of the file; false when it is shorter.
bool ReadAt(int fd, void* into, size_t size, off_t offset) {
  size_t done = 0;
  while (done < size) {
    const ssize_t got = ::pread(fd, static_cast<char*>(into) + done, size - done,
                                offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

// Whether the header is one of a picture the game could have kept, checked before any size is
// computed from it.
bool Plausible(const Header& header) {
  return std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 &&
         SDL_BYTESPERPIXEL(header.format) == 4 && header.w > 0 && header.w <= kLargestSide &&
         header.h > 0 && header.h <= kLargestSide &&
         std::int64_t{header.w} * header.h <= kLargestPixels;
}

// The length of the pixels of a plausible header, four bytes a pixel, without its header.
size_t PixelBytes(int w, int h) {
  return static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
}

std::uint64_t Checksum(const void* pixels, size_t size) {
  return XXH3_64bits(pixels, size);
}

// Memory of the process's own for `size` bytes of pixels, its pages made at once (a mapping
// populated in one call, where pages touched one by one would each cost a fault); null when
// there is none. Freed by FreeArt.
void* NewPixels(size_t size) {
  void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  return memory == MAP_FAILED ? nullptr : memory;
}

// The pixels after `header`, copied into the process's own memory: a mapping of the file would
// be pulled from under the game by anyone who truncates it while its bands are made (SIGBUS).
// Null when the file does not hold them all or they are not those written.
SDL_Surface* ReadPixels(int fd, const Header& header) {
  const size_t size = PixelBytes(header.w, header.h);
  void* pixels = NewPixels(size);
  if (pixels == nullptr) return nullptr;
  SDL_Surface* surface = nullptr;
  if (ReadAt(fd, pixels, size, sizeof header) && Checksum(pixels, size) == header.checksum) {
    // SDL only reads a surface made from given pixels (it never frees or writes them here).
    surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, header.w, header.h, 32, header.w * 4,
                                                 header.format);
  }
  if (surface == nullptr) {
    ::munmap(pixels, size);
    return nullptr;
  }
  surface->userdata = pixels;
  return surface;
}

}  // namespace

ArtCache::ArtCache(std::filesystem::path dir, const ImageLibrary* (*image)())
    : dir_(std::move(dir)), image_(image) {
  if (!enabled()) return;
  typesetter_ = ReadNote(TypesetterNotePath());
  version_ = ReadNote(NotePath());
  if (!version_.empty()) return;
  // No note yet (a first run, or a cache made before notes): the library is asked.
  if (const ImageLibrary* library = image_()) {
    version_ = VersionText(*library);
    WriteLine(NotePath(), version_);
  }
}

void ArtCache::NoteRasteriser() const {
  if (!enabled()) return;
  const ImageLibrary* library = image_();
  if (library == nullptr) return;
  if (const std::string version = VersionText(*library); version != version_) {
    WriteLine(NotePath(), version);
  }
}

void ArtCache::NoteTypesetter(const TextLibrary& library) const {
  if (!enabled()) return;
  if (std::string versions = VersionText(library); versions != typesetter_) {
    WriteLine(TypesetterNotePath(), versions);
    typesetter_ = std::move(versions);
  }
}

std::filesystem::path ArtCache::TextPath(const TextSource& text, double scale) const {
  std::error_code error;
  const auto length = std::filesystem::file_size(text.font, error);
  if (error) return {};
  const auto changed = std::filesystem::last_write_time(text.font, error);
  if (error) return {};
  const auto changed_ticks = static_cast<long long>(changed.time_since_epoch().count());
  const std::string source = text.font.string() + "\n" +
                             std::to_string(static_cast<unsigned long long>(length)) + "\n" +
                             std::to_string(changed_ticks) + "\n" +
                             std::to_string(text.point_size) + "\n" + Hex(text.rgb) + "\n";
  const std::uint64_t key = Fingerprint(text.text, Fingerprint(source, Fingerprint(typesetter_)));
  std::string name = std::string(kTextPrefix) + Hex(key) + std::string(kTextSuffix);
  texts_of_this_run_.push_back(name);
  return TextFolder(scale) / name;
}

std::filesystem::path ArtCache::TextFolder(double scale) const {
  return dir_ / ScaleFolder(scale);
}

void ArtCache::ForgetTextsBut(const std::filesystem::path& folder,
                              const std::vector<std::string>& names) {
  RemoveFilesIf(folder, [&names](const std::string& name) {
    return name.starts_with(kTextPrefix) && name.ends_with(kTextSuffix) &&
           std::find(names.begin(), names.end(), name) == names.end();
  });
}

SDL_Surface* ArtCache::KeptText(const TextSource& text, double scale) const {
  if (!enabled() || typesetter_.empty()) return nullptr;
  const std::filesystem::path path = TextPath(text, scale);
  return path.empty() ? nullptr : Read(path);
}

void ArtCache::KeepText(const TextSource& text, double scale, SDL_Surface* rendered,
                        const TextLibrary& library) const {
  if (!enabled()) return;
  NoteTypesetter(library);
  const std::filesystem::path path = TextPath(text, scale);
  if (!path.empty()) Write(path, rendered);
}

// In the format textures are made in without a conversion, its opacity marked: the work is
// done here, off the thread that draws, not when the texture is made.
SDL_Surface* ArtCache::RasteriseSvg(std::string_view svg, int width) const {
  const ImageLibrary* image = image_();
  if (image == nullptr) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* made = image->load_sized_svg(rw, width, 0);
  SDL_RWclose(rw);
  return ArtOf(made);
}

SDL_Surface* ArtOf(SDL_Surface* rasterised) {
  if (rasterised == nullptr) return nullptr;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rasterised, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rasterised);
  if (surface != nullptr) MarkOpacity(surface, FullyOpaque(surface));
  return surface;
}

std::filesystem::path ArtCache::EntryPath(std::string_view name, std::string_view svg, int width,
                                          double scale) const {
  const std::uint64_t key = Fingerprint(version_, Fingerprint(svg));
  return dir_ / ScaleFolder(scale) /
         (std::string(name) + "-" + std::to_string(width) + "-" + Hex(key) + ".art");
}

SDL_Surface* ArtCache::Kept(std::string_view name, std::string_view svg, int frame_w, int frames,
                            double scale) const {
  if (svg.empty() || !enabled()) return nullptr;
  const int width = frame_w * frames;
  return Read(EntryPath(name, svg, width, scale), width);
}

SDL_Surface* ArtCache::Rasterise(std::string_view name, std::string_view svg, int frame_w,
                                 int frames, double scale) const {
  if (svg.empty()) return nullptr;
  const int width = frame_w * frames;
  if (!enabled()) return RasteriseSvg(svg, width);
  if (SDL_Surface* kept = Kept(name, svg, frame_w, frames, scale)) return kept;
  SDL_Surface* surface = RasteriseSvg(svg, width);
  if (surface != nullptr) {
    const std::filesystem::path path = EntryPath(name, svg, width, scale);
    Write(path, surface);
    ForgetOtherEntries(path, name);
    NoteRasteriser();
  }
  return surface;
}

// A picture has one entry a scale; the others under its name were made from an older SVG, by
// another SDL_image or with an older key, and are of no more use once the new one is written.
void ArtCache::ForgetOtherEntries(const std::filesystem::path& path, std::string_view name) {
  const std::string kept = path.filename().string();
  const std::string prefix = std::string(name) + "-";
  const auto is_entry = [&prefix](const std::string& file) {
    // NAME-WIDTH-KEY.art
    if (!file.starts_with(prefix) || !file.ends_with(".art")) return false;
    const std::string_view rest =
        std::string_view(file).substr(prefix.size(), file.size() - prefix.size() - 4);
    const size_t dash = rest.find('-');
    return dash != std::string_view::npos && dash > 0 && dash + 1 < rest.size() &&
           rest.find_first_not_of("0123456789") == dash &&
           rest.find_first_not_of("0123456789abcdef", dash + 1) == std::string_view::npos;
  };
  RemoveFilesIf(path.parent_path(), [&kept, &is_entry](const std::string& file) {
    return file != kept && is_entry(file);
  });
}

SDL_Surface* ArtCache::Read(const std::filesystem::path& path, int width) const {
  std::uint64_t size = 0;
  const int fd = OpenRegular(path, size);
  if (fd < 0) return nullptr;
  Header header{};
  SDL_Surface* surface = nullptr;
  if (ReadAt(fd, &header, sizeof header, 0) && Plausible(header) &&
      (width == 0 || header.w == width) && size == sizeof header + PixelBytes(header.w, header.h)) {
    surface = ReadPixels(fd, header);
  }
  ::close(fd);
  if (surface != nullptr) MarkOpacity(surface, header.opaque != 0);
  return surface;
}

void ArtCache::Write(const std::filesystem::path& path, SDL_Surface* surface) const {
  if (surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface) || surface->w > kLargestSide ||
      surface->h > kLargestSide || std::int64_t{surface->w} * surface->h > kLargestPixels) {
    return;
  }
  std::error_code error;
  const std::filesystem::path folder = path.parent_path();
  if (!std::filesystem::is_directory(folder, error)) {
    // Art for a new scale: the folders of other scales go, so one set is kept.
    for (const auto& entry : std::filesystem::directory_iterator(dir_, error)) {
      if (entry.path().filename().string().starts_with("scale-")) {
        std::filesystem::remove_all(entry.path(), error);
      }
    }
    // Whatever stands in the folder's place (a file, a link) is no folder of the cache's.
    std::filesystem::remove(folder, error);
    std::filesystem::create_directories(folder, error);
  }
  const size_t row_bytes = static_cast<size_t>(surface->w) * 4;
  const auto* pixels = static_cast<const char*>(surface->pixels);
  const auto row = [&](int y) { return pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch; };
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.format = surface->format->format;
  header.w = surface->w;
  header.h = surface->h;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetSurfaceBlendMode(surface, &blend);
  header.opaque = blend == SDL_BLENDMODE_NONE ? 1 : 0;
  XXH3_state_t checksum;
  XXH3_64bits_reset(&checksum);
  for (int y = 0; y < surface->h; ++y) XXH3_64bits_update(&checksum, row(y), row_bytes);
  header.checksum = XXH3_64bits_digest(&checksum);
  WriteWhole(path, [&](int fd) {
    if (!WriteAll(fd, &header, sizeof header)) return false;
    if (static_cast<size_t>(surface->pitch) == row_bytes) {
      return WriteAll(fd, pixels, row_bytes * static_cast<size_t>(surface->h));
    }
    for (int y = 0; y < surface->h; ++y) {
      if (!WriteAll(fd, row(y), row_bytes)) return false;
    }
    return true;
  });
}

void FreeArt(SDL_Surface* surface) {
  if (surface == nullptr) return;
  void* pixels = surface->userdata;
  const size_t size = PixelBytes(surface->w, surface->h);
  SDL_FreeSurface(surface);
  if (pixels != nullptr) ::munmap(pixels, size);
}

std::filesystem::path UserCacheDir(std::string_view app) {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && *xdg == '/') {
    return std::filesystem::path(xdg) / app;
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
    return std::filesystem::path(home) / ".cache" / app;
  }
  return {};
}

}  // namespace keno::rt::sdl
