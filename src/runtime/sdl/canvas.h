#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/draw_list.h"
#include "runtime/overlay.h"
#include "runtime/picture.h"
#include "runtime/sdl/letterbox.h"
#include "runtime/sdl/lru_cache.h"
#include "runtime/sdl/text_key.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace keno::rt::sdl {

struct TextureFree {
  void operator()(SDL_Texture* texture) const;
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureFree>;

struct FontFree {
  void operator()(TTF_Font* font) const;
};
using FontPtr = std::unique_ptr<TTF_Font, FontFree>;

// Where the canvas finds its art and its fonts.
struct CanvasSources {
  std::filesystem::path picture_dir;             // <name>.svg for every picture
  std::vector<std::filesystem::path> font_dirs;  // <face>.ttf, searched in order
};

// Draws the engine's draw lists with an SDL renderer: the 960 x 600 logical screen letterboxed
// into the output, pictures rasterised from their SVGs at the output's own scale, texts rendered
// with SDL_ttf at that scale and kept in a small cache, since most texts repeat every frame.
class Canvas {
 public:
  static constexpr std::size_t kTextCacheSize = 256;
  static constexpr std::size_t kRasterThreads = 4;

  Canvas(SDL_Renderer* renderer, CanvasSources sources);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // The output is now `width` x `height` pixels: the letterbox follows at once; the art keeps
  // its scale until RasteriseForOutput (a window being dragged larger reuses it meanwhile).
  void SetOutputSize(int width, int height);
  const Letterbox& letterbox() const { return letterbox_; }
  // Makes art and fonts afresh for the current scale when it has changed.
  void RasteriseForOutput();
  bool art_matches_output() const { return art_scale_ == letterbox_.scale; }

  // Clears the output and draws the game's list, then the overlay over it. Does not present.
  void Draw(const DrawList& game, const PictureSet& pictures, const std::vector<Font>& fonts,
            const DisplayOverlay* overlay);
  // Pictures rasterised ahead, before the canvas existed, for an output at `scale`: taken over
  // when that is the canvas's scale, dropped otherwise.
  struct Prefetched {
    double scale = 0;
    std::vector<std::pair<PictureId, SDL_Surface*>> surfaces;
  };
  static Prefetched Prefetch(const rt::DrawList& list, const PictureSet& pictures,
                             const std::filesystem::path& picture_dir, double scale);
  void Adopt(Prefetched prefetched, const PictureSet& pictures);

  // Rasterises one picture not yet made; false when every picture is made. For idle moments.
  bool WarmUp(const PictureSet& pictures);

  // The faces that could not be found, for a warning.
  std::vector<std::string> MissingFaces(const std::vector<Font>& fonts);
  std::size_t cached_texts() const { return texts_.size(); }

 private:
  struct PictureArt {
    bool made = false;
    TexturePtr texture;
    int frame_w = 0;
    int frame_h = 0;
  };
  struct CachedText {
    TexturePtr texture;
    int w = 0;
    int h = 0;
  };

  void DrawCommands(const rt::DrawList& list, const PictureSet& pictures,
                    const std::vector<Font>& fonts, double position_scale);
  void DrawPicture(const DrawCommand& command, const PictureSet& pictures, double position_scale);
  void DrawRect(const DrawCommand& command, double position_scale);
  void DrawText(const DrawCommand& command, std::string_view text, const std::vector<Font>& fonts,
                double position_scale);
  PictureArt& ArtFor(PictureId id, const PictureSet& pictures);
  // Rasterises every picture the list draws and has not made yet, several at once.
  void MakeArtFor(const rt::DrawList& list, const PictureSet& pictures);
  void Adopt(PictureArt& art, SDL_Surface* surface);
  TTF_Font* FontFor(FontId id, const std::vector<Font>& fonts);
  std::filesystem::path FontPath(const std::string& face) const;

  SDL_Renderer* renderer_;
  CanvasSources sources_;
  Letterbox letterbox_;
  double art_scale_ = 0;
  std::vector<PictureArt> art_;
  std::vector<FontPtr> font_handles_;
  std::vector<bool> font_tried_;
  LruCache<TextKey, CachedText, TextKeyHash> texts_{kTextCacheSize};
  TextKey lookup_;
};

}  // namespace keno::rt::sdl
