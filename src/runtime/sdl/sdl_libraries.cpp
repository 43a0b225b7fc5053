/*
 * Fills tables of function pointers for SDL_image, SDL_mixer and SDL_ttf, from shared libraries
 * opened at run time or, in the browser build, from the functions linked in. Image, Mixer and Text
 * each hand Once a loader; Once runs it on the first call and keeps the result, null included, so
 * a failed load is not tried again. The loaders run a chain of Symbols lookups sharing one reason
 * string: the first text written to it stops the rest of the chain.
 */
#include "runtime/sdl/sdl_libraries.h"

#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#else
#include <dlfcn.h>
#endif

namespace keno::rt::sdl {
namespace {

// SDL2's libraries keep these sonames for the whole of its major version.
constexpr char kImageSoname[] = "libSDL2_image-2.0.so.0";
constexpr char kMixerSoname[] = "libSDL2_mixer-2.0.so.0";
constexpr char kTextSoname[] = "libSDL2_ttf-2.0.so.0";

#ifndef __EMSCRIPTEN__

// Looks up every function of one library; false at the first one missing.
class Symbols {
 public:
  // `why` must come in empty, since Find and ok take any text in it for a failure; the loaders
  // clear it first.
  Symbols(const std::string& soname, std::string& why) : soname_(soname), why_(why) {
    // Bound lazily, as a linked library is: binding every function of the library and of all
    // it brings at once (RTLD_NOW) costs SDL_ttf's alone 0.8 ms, for functions never called.
    handle_ = ::dlopen(soname.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (handle_ == nullptr) why_ = ::dlerror();
  }
  // The handle stays open for the process: the functions looked up live in it.
  template <class Function>
  Symbols& Find(Function& function, const char* name) {
    // Skipping after a failure keeps the first missing name in `why`. If IMG_SavePNG_RW is
    // missing, load_sized_svg is already set and linked_version is not looked up, so a table is
    // usable only when ok() holds.
    if (handle_ == nullptr || !why_.empty()) return *this;
    // The type comes from the table's field and the cast checks nothing, so each name must belong
    // to a function of exactly that signature.
    function = reinterpret_cast<Function>(::dlsym(handle_, name));
    if (function == nullptr) why_ = soname_ + " has no " + name;
    return *this;
  }
  bool ok() const { return handle_ != nullptr && why_.empty(); }

 private:
  std::string soname_;
  std::string& why_;
  void* handle_ = nullptr;
};
#endif

// Loads the process's copy once; says why on the error output the one time it fails.
template <class Library, class Load>
const Library* Once(Load load, const char* name, const char* without) {
  // A local static is initialised once while other threads wait. Each caller's lambda is a type of
  // its own, so each library gets its own instance of this template and its own static.
  static const Library* const loaded = [&]() -> const Library* {
    static Library library;
    std::string why;
    if (load(library, why)) return &library;
    std::fprintf(stderr, "%s cannot be loaded (%s): %s\n", name, why.c_str(), without);
    return nullptr;
  }();
  return loaded;
}

}  // namespace

bool LoadImageLibrary([[maybe_unused]] const std::string& soname, ImageLibrary& library,
                      std::string& why) {
#ifdef __EMSCRIPTEN__
  why.clear();
  library = {&IMG_LoadSizedSVG_RW, &IMG_SavePNG_RW, &IMG_Linked_Version};
  return true;
#else
  why.clear();
  return Symbols(soname, why)
      .Find(library.load_sized_svg, "IMG_LoadSizedSVG_RW")
      .Find(library.save_png_rw, "IMG_SavePNG_RW")
      .Find(library.linked_version, "IMG_Linked_Version")
      .ok();
#endif
}

bool LoadMixerLibrary([[maybe_unused]] const std::string& soname, MixerLibrary& library,
                      std::string& why) {
#ifdef __EMSCRIPTEN__
  why.clear();
  // Filled by position, in MixerLibrary's field order. Mix_AllocateChannels and Mix_HaltChannel
  // share a signature, so swapping them would still compile.
  library = {&Mix_OpenAudio,  &Mix_CloseAudio, &Mix_AllocateChannels, &Mix_QuerySpec,
             &Mix_LoadWAV_RW, &Mix_FreeChunk,  &Mix_PlayChannel,      &Mix_HaltChannel};
  return true;
#else
  why.clear();
  return Symbols(soname, why)
      .Find(library.open_audio, "Mix_OpenAudio")
      .Find(library.close_audio, "Mix_CloseAudio")
      .Find(library.allocate_channels, "Mix_AllocateChannels")
      .Find(library.query_spec, "Mix_QuerySpec")
      .Find(library.load_wav_rw, "Mix_LoadWAV_RW")
      .Find(library.free_chunk, "Mix_FreeChunk")
      .Find(library.play_channel, "Mix_PlayChannel")
      .Find(library.halt_channel, "Mix_HaltChannel")
      .ok();
#endif
}

bool LoadTextLibrary([[maybe_unused]] const std::string& soname, TextLibrary& library,
                     std::string& why) {
#ifdef __EMSCRIPTEN__
  why.clear();
  library = {&TTF_Init,           &TTF_OpenFontRW,        &TTF_CloseFont, &TTF_RenderUTF8_Blended,
             &TTF_Linked_Version, &TTF_GetFreeTypeVersion};
  return true;
#else
  why.clear();
  return Symbols(soname, why)
      .Find(library.init, "TTF_Init")
      .Find(library.open_font_rw, "TTF_OpenFontRW")
      .Find(library.close_font, "TTF_CloseFont")
      .Find(library.render_utf8_blended, "TTF_RenderUTF8_Blended")
      .Find(library.linked_version, "TTF_Linked_Version")
      .Find(library.freetype_version, "TTF_GetFreeTypeVersion")
      .ok();
#endif
}

const ImageLibrary* Image() {
  return Once<ImageLibrary>(
      [](ImageLibrary& library, std::string& why) {
        return LoadImageLibrary(kImageSoname, library, why);
      },
      "SDL_image", "pictures missing from the art cache are not drawn, nor is the icon");
}

const MixerLibrary* Mixer() {
  return Once<MixerLibrary>(
      [](MixerLibrary& library, std::string& why) {
        return LoadMixerLibrary(kMixerSoname, library, why);
      },
      "SDL_mixer", "playing without sound");
}

const TextLibrary* Text() {
  return Once<TextLibrary>(
      [](TextLibrary& library, std::string& why) {
        if (!LoadTextLibrary(kTextSoname, library, why)) return false;
        // Starting SDL_ttf is part of loading it, so it runs once, in the browser build too, and a
        // failure makes Text() null although every function was found.
        if (library.init() == 0) return true;
        why = std::string("TTF_Init failed: ") + SDL_GetError();
        return false;
      },
      "SDL_ttf", "texts not kept from an earlier run are not drawn");
}

}  // namespace keno::rt::sdl
