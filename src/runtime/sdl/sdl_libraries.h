#pragma once

#include <SDL.h>

#include <string>

struct Mix_Chunk;
typedef struct _TTF_Font TTF_Font;

namespace keno::rt::sdl {

// SDL_image, SDL_mixer and SDL_ttf are opened when first needed rather than linked: between them
// they bring some forty-five shared libraries (image and sound codecs, a synthesiser with its own
// dependencies, FreeType, HarfBuzz and GLib) whose loading, relocation and start-up code a launch
// would pay before its first picture, though it needs none of them there: the sounds are made
// after the first picture, SVGs are rasterised only when the art cache misses and for the window
// icon, and the first picture's texts are kept beside the art. Each library is looked for once,
// by its soname, and kept for the whole process. The browser build links all three statically,
// and there these are its functions themselves.

// The functions of SDL_image the game uses.
struct ImageLibrary {
  SDL_Surface* (*load_sized_svg)(SDL_RWops* src, int width, int height) = nullptr;
  int (*save_png_rw)(SDL_Surface* surface, SDL_RWops* dst, int free_dst) = nullptr;
  const SDL_version* (*linked_version)() = nullptr;
};

// The functions of SDL_mixer the game uses.
struct MixerLibrary {
  int (*open_audio)(int frequency, Uint16 format, int channels, int chunk_size) = nullptr;
  void (*close_audio)() = nullptr;
  int (*allocate_channels)(int channels) = nullptr;
  int (*query_spec)(int* frequency, Uint16* format, int* channels) = nullptr;
  Mix_Chunk* (*load_wav_rw)(SDL_RWops* src, int free_src) = nullptr;
  void (*free_chunk)(Mix_Chunk* chunk) = nullptr;
  int (*play_channel)(int channel, Mix_Chunk* chunk, int loops) = nullptr;
  int (*halt_channel)(int channel) = nullptr;
};

// The functions of SDL_ttf the game uses.
struct TextLibrary {
  int (*init)() = nullptr;
  TTF_Font* (*open_font_rw)(SDL_RWops* src, int free_src, int point_size) = nullptr;
  void (*close_font)(TTF_Font* font) = nullptr;
  SDL_Surface* (*render_utf8_blended)(TTF_Font* font, const char* text, SDL_Color fg) = nullptr;
  const SDL_version* (*linked_version)() = nullptr;
  void (*freetype_version)(int* major, int* minor, int* patch) = nullptr;
};

// The process's SDL_image, loaded on the first call; null when it cannot be (then `why` of
// the first failure was printed once on the error output).
const ImageLibrary* Image();
// The process's SDL_mixer, loaded on the first call; null when it cannot be.
const MixerLibrary* Mixer();
// The process's SDL_ttf, loaded and started (TTF_Init) on the first call; null when it cannot
// be. Safe to call from any thread: the first call loads it, the others wait for it.
const TextLibrary* Text();

// Loads from the shared library `soname` (a file name the dynamic linker looks up, or a path);
// false with the reason in `why` when it or one of the functions is missing.
bool LoadImageLibrary(const std::string& soname, ImageLibrary& library, std::string& why);
bool LoadMixerLibrary(const std::string& soname, MixerLibrary& library, std::string& why);
bool LoadTextLibrary(const std::string& soname, TextLibrary& library, std::string& why);

}  // namespace keno::rt::sdl
