#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/draw_list.h"
#include "runtime/overlay.h"
#include "runtime/picture.h"
#include "runtime/sdl/art_cache.h"
#include "runtime/sdl/back_buffer.h"
#include "runtime/sdl/damage.h"
#include "runtime/sdl/file_bytes.h"
#include "runtime/sdl/letterbox.h"
#include "runtime/sdl/lru_cache.h"
#include "runtime/sdl/text_key.h"

struct KenoSvgSteps;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace keno::rt::sdl {

struct TextureFree {
  void operator()(SDL_Texture* texture) const;
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureFree>;

// Closes a font with the SDL_ttf that opened it.
struct FontFree {
  void (*close)(TTF_Font* font) = nullptr;
  void operator()(TTF_Font* font) const;
};
using FontPtr = std::unique_ptr<TTF_Font, FontFree>;

// Where the canvas finds its art and its fonts.
struct CanvasSources {
  std::filesystem::path picture_dir;             // <name>.svg for every picture
  std::vector<std::filesystem::path> font_dirs;  // <face>.ttf, searched in order
  std::filesystem::path art_cache;  // where rasterised art is kept between runs; empty: nowhere
};

// Draws the engine's draw lists with an SDL renderer: the logical screen letterboxed
// into the output, pictures rasterised from their SVGs at the output's own scale, texts rendered
// with SDL_ttf at that scale and kept in a small cache, since most texts repeat every frame.
// The texts of the first picture are also kept in the art cache: the next launch draws them from
// there and loads SDL_ttf (with FreeType, HarfBuzz and what they bring) only in the turn after
// its first picture, on a thread aside; a text needed before that which is not kept waits for it.
// The picture drawn so far is kept between frames and only the rectangles where the lists changed
// are drawn again (clipped to each, in the lists' order, from black), so a frame where two spiders
// walk costs two small redraws, and shows exactly what a full redraw would.
class Canvas {
 public:
  static constexpr std::size_t kTextCacheSize = 256;
  static constexpr std::size_t kRasterThreads = 4;
  // The browser build runs without threads (as SDL does there): the calling thread does it all.
#ifdef __EMSCRIPTEN__
  static constexpr bool kWarmsUpAside = false;
#else
  static constexpr bool kWarmsUpAside = true;
#endif
  // Without threads a picture is rasterised a few of its shapes at a time (svg_steps.h), for
  // about this long a turn while a screen waits for it, and this long in a turn that had time to
  // spare; so no turn holds the page for a whole screen-sized picture.
  static constexpr double kStepSeconds = 0.025;
  static constexpr double kSpareStepSeconds = 0.008;
  // The art no screen has needed yet is made aside once the game has run this many turns (a
  // launch's first picture does not share the processor with it), on this many threads.
  static constexpr int kWarmUpAfterTurns = 30;
  static constexpr std::size_t kWarmUpThreads = 2;
  // Past this many separate damaged rectangles, or a third of the output, one redraw of their
  // bounds is cheaper than a redraw of each.
  static constexpr std::size_t kMostRedraws = 8;
  // The most bytes of a picture's rows made into a texture in one turn.
  static constexpr int kBandBytes = 256 * 1024;
  // The page draws each picture from one texture, whose rows are sent a band a turn: there each
  // texture that a redrawn rectangle meets costs a draw call and its state, run by the browser
  // before it shows the frame, and making the texture's memory is the browser's work, not the
  // page's. Elsewhere each band is a texture of its own, so that no turn pays for the memory of
  // a whole screen-sized picture.
#ifdef __EMSCRIPTEN__
  static constexpr bool kOneTexturePerPicture = true;
#else
  static constexpr bool kOneTexturePerPicture = false;
#endif
  // The surfaces whose bands are made are freed aside in batches of at least this many bytes.
  static constexpr size_t kSpentBytes = 4 * 1024 * 1024;
  // How far either side, in logical pixels, the bars above and below the game's area smooth the
  // edge row they continue.
  static constexpr double kEdgeSmoothing = 16;

  // Where the picture stays between frames.
  enum class Keeping {
    kOutput,   // the output keeps its pixels: SDL's software renderer draws into memory that stays
    kTexture,  // a texture of the output's size, copied whole to the output for each present
               // (other renderers' output is undefined after a present)
    kBackBuffer,  // OpenGL's back buffer, never swapped: what changed is copied from it to the
                  // window (SDL's OpenGL renderer under X with Mesa, see BackBufferCopy)
    kNothing,     // nowhere (a renderer that cannot draw into a texture): all is drawn every time
  };

  // `text` gives SDL_ttf's functions (null when it cannot be loaded: then only the texts kept
  // are drawn).
  Canvas(SDL_Renderer* renderer, CanvasSources sources, const TextLibrary* (*text)() = &Text);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // The output is now `width` x `height` pixels: the letterbox follows at once; the art keeps
  // its scale until RasteriseForOutput (a window being dragged larger reuses it meanwhile).
  void SetOutputSize(int width, int height);
  // The logical screen letterboxed into the output (the runtime's view); the letterbox follows
  // at once, the art as for a new output size.
  void SetLogicalSize(double width, double height);
  const Letterbox& letterbox() const {
    return letterbox_;
  }
  const ArtCache& cache() const {
    return cache_;
  }
  // Makes art and fonts afresh for the current scale when it has changed.
  void RasteriseForOutput();
  bool art_matches_output() const {
    return art_scale_ == letterbox_.scale;
  }

  // Brings the kept picture up to date with the game's list and the overlay over it; false when
  // it shows the very pixels it showed before. Kept nowhere, it draws all of it onto the output
  // and says true.
  bool Update(const DrawList& game, const PictureSet& pictures, const std::vector<Font>& fonts,
              const DisplayOverlay* overlay);
  // Puts the kept picture on the output (when it is kept in a texture). Does not present.
  void Show();
  // Show, then puts the frame on the screen: presents, or with the picture kept in the back
  // buffer or in a window's own framebuffer sends the window what changed since the last Present.
  void Present();
  // Update, then Show: the output shows the lists. Does not present.
  void Draw(const DrawList& game, const PictureSet& pictures, const std::vector<Font>& fonts,
            const DisplayOverlay* overlay);
  // The next Update draws everything again (the output was lost or exposed).
  void Invalidate() {
    whole_ = true;
  }
  // Every Update draws everything, every command from black, as before damage was tracked and
  // pictures hid what lies beneath them (to compare both ways).
  void set_redraw_everything(bool redraw) {
    redraw_everything_ = redraw;
  }
  // Chosen from the renderer; another may be asked for (tests try each on the software one).
  Keeping keeping() const {
    return keeping_;
  }
  void set_keeping(Keeping keeping) {
    keeping_ = keeping;
    whole_ = true;
  }
  // Whether each picture is one texture (its rows sent a band at a time) or a texture a band;
  // the art made so far is made again.
  bool one_texture_per_picture() const {
    return one_texture_per_picture_;
  }
  void set_one_texture_per_picture(bool one);
  // Rectangles drawn again by the last Update (the whole output when it drew everything).
  const std::vector<PixelRect>& last_redrawn() const {
    return damage_;
  }
  // Pictures rasterised ahead, before the canvas existed, for an output at `scale`: taken over
  // when that is the canvas's scale, dropped otherwise.
  struct Prefetched {
    double scale = 0;
    std::vector<std::pair<PictureId, SDL_Surface*>> surfaces;
  };
  static Prefetched Prefetch(const rt::DrawList& list, const PictureSet& pictures,
                             const CanvasSources& sources, double scale);
  void Adopt(Prefetched prefetched, const PictureSet& pictures);

  // Makes at most one of the pictures the list draws that are not made yet; true when all are
  // made (so the list can be drawn without making any).
  bool MakeOnePictureFor(const rt::DrawList& list, const PictureSet& pictures);

  // Makes the art that no screen has needed yet, a little at a time; call it every turn. With
  // threads, the pictures are rasterised aside and each call turns at most one into a texture;
  // without, each call rasterises one (for idle turns only). True when it made one.
  bool WarmUp(const PictureSet& pictures);
  // How many of the pictures are not made yet (for the page's tests and measurements, which
  // wait for the art made ahead before they watch idle turns).
  std::size_t ArtLeft(const PictureSet& pictures) const;

  // The faces that could not be found, for a warning.
  std::vector<std::string> MissingFaces(const std::vector<Font>& fonts);
  std::size_t cached_texts() const {
    return texts_.size();
  }
  // How many texts were rendered, and textures made of pictures (one a band), so far, for
  // measurements.
  std::int64_t texts_rendered() const {
    return texts_rendered_;
  }
  std::int64_t pictures_made() const {
    return pictures_made_;
  }

 private:
  // A picture's strip as textures of a band of rows each, top to bottom: making a texture costs
  // the frame fresh memory (a page fault a page), so the art made ahead is turned into textures
  // a band a turn, and no turn pays for a whole screen-sized picture.
  struct PictureArt {
    bool made = false;              // every band is made, or the picture cannot be
    bool opaque = false;            // drawn without blending: it replaces the pixels beneath it
    std::vector<TexturePtr> bands;  // on the page, one texture of all the rows
    int band_rows = 0;
    int rows_made = 0;  // the rows of the strip in the textures so far
    int frame_w = 0;
    int frame_h = 0;
    // The rows the art covers whole: a height that is not a whole number of pixels leaves the
    // strip's last row partly clear.
    int full_rows = 0;
    // A picture of one frame: its first and last rows smoothed (SmoothedEdgeRow), what the bars
    // above and below the game's area show of it, and their texture, made when first shown.
    std::vector<std::uint32_t> edge_rows;
    TexturePtr edges;
  };
  // A picture made aside whose bands are being made, one a turn.
  struct Banding {
    PictureId id = -1;
    SDL_Surface* surface = nullptr;
  };
  struct CachedText {
    TexturePtr texture;
    int w = 0;
    int h = 0;
  };

  // Adds the list's commands as they land on the output to `placed_`.
  void PlaceCommands(const rt::DrawList& list, const PictureSet& pictures,
                     const std::vector<Font>& fonts, double position_scale);
  void PlacePicture(const DrawCommand& command, const PictureSet& pictures, double position_scale);
  void PlaceRect(const DrawCommand& command, double position_scale);
  // The size of a text as rendered. Most texts stand where they stood in the last frame, so the
  // size is remembered by the text's place in the frame's texts and looked up only when changed.
  struct TextSize {
    FontId font = -1;
    std::uint32_t rgba = 0;
    std::string text;
    int w = 0;  // 0: it cannot be rendered
    int h = 0;
  };
  TextSize SizeOf(const DrawCommand& command, std::string_view text,
                  const std::vector<Font>& fonts);
  void PlaceText(const DrawCommand& command, std::string_view text, const std::vector<Font>& fonts,
                 double position_scale);
  // With SDL's software renderer on a window: sends the window only the rectangles drawn since
  // the last Present; false when it cannot (no window; its framebuffer was lost).
  bool PresentDrawn();
  // Draws the placed commands that meet each rectangle, over black, inside it only.
  void Paint(const std::vector<PixelRect>& rects, const std::vector<Font>& fonts);
  // Outside the game's area, the pictures that fill the area (the backdrop, the panels, a
  // full-screen advert) go on to the output's edges by their edge pixels: the bands of the
  // scene run out to the edges of a window of any shape, with no black bars.
  void PaintSurround(const PixelRect& clip);
  // The bars left and right stretch the picture's edge column, so its bands run on; the bars
  // above and below stretch its edge row smoothed, so that a star, a stroke or a panel's border
  // on that row runs on as a soft shade and not as a streak across the whole bar.
  enum class Edge { kLeft, kRight, kTop, kBottom };
  void PaintEdge(const Placed& placed, Edge edge, const PixelRect& bar, const PixelRect& clip);
  // What the surround shows, for noticing that it changed: it is drawn again only then.
  std::uint64_t SurroundKey(const PlacedList& list) const;
  // Whether the placed command replaces every pixel of `clip` whatever lies beneath: an opaque
  // picture, all made, drawn at its own scale, over all of the clip. What comes before it in the
  // list cannot show there, so a redraw of `clip` starts at it.
  bool Hides(const Placed& placed, const PixelRect& clip) const;
  // Paints one placed command, of which only the part inside `clip` shows.
  void PaintOne(const Placed& placed, std::string_view text, const std::vector<Font>& fonts,
                const PixelRect& clip);
  // Art and texts drawn at their own size are copied pixel for pixel, which is what filtering
  // gives there too at a fraction of the cost (an OpenGL done by the processor filters every
  // pixel); stretched, while a resized window settles, they are filtered.
  void SetSampling(SDL_Texture* texture) const;
  // The cached rendering of a text, made when missing; null texture when it cannot be made.
  CachedText& TextFor(FontId font_id, Color color, std::string_view text,
                      const std::vector<Font>& fonts);
  // Whether the kept picture exists at the output's size, making it when needed.
  bool HasKeptPicture();
  PixelRect Area() const;
  PictureArt& ArtFor(PictureId id, const PictureSet& pictures);
  // Draws the placed picture band by band, leaving out the bands outside `clip`.
  void PaintPicture(const Placed& placed, const PixelRect& clip);
  // Copies `rows` of one band onto `onto` in the placed picture's colour and alpha, only the
  // part inside `clip`.
  void CopyTinted(const Placed& placed, SDL_Texture* texture, const SDL_Rect& rows,
                  const SDL_Rect& onto, const PixelRect& clip);
  // Copies `from` of the texture onto `onto`, only the part inside `clip`.
  void CopyClipped(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& onto,
                   const PixelRect& clip);
  // Rasterises every picture the list draws and has not made yet, several at once.
  void MakeArtFor(const rt::DrawList& list, const PictureSet& pictures);
  // Sets the art's frame width and whole rows for the picture at the art's scale.
  void FitArt(PictureArt& art, const Picture& picture) const;
  // Makes every band of the art from the surface, and frees it.
  void Adopt(PictureArt& art, SDL_Surface* surface);
  // Makes the next band of the art from the surface; true when that was the last (the art is
  // then made; the surface stays the caller's).
  bool AdoptBand(PictureArt& art, SDL_Surface* surface);
  // Makes one more band of the picture under way; true when it made one.
  bool BandOneMore(const PictureSet& pictures);
  // Without threads: rasterises more of the picture for about `seconds` (at least one shape;
  // beginning it, unless it is the one under way, is a turn's work of its own), then in a turn
  // of its own turns it into the textures' format and leaves its bands to BandOneMore. With
  // `seconds` infinite all of that is done now, bands too. True once it is rasterised.
  bool StepPicture(PictureId id, const PictureSet& pictures, double seconds);
  void DropStepping();
  void DropBanding();
  // Frees the surfaces whose bands are all made, on a thread of their own, once they hold
  // kSpentBytes or when `all`.
  void FreeSpent(bool all);
  // Takes a surface made for `scale` as the picture's art, unless the art is made already or
  // for another scale (then the surface is freed); true when taken.
  bool AdoptMade(PictureId id, SDL_Surface* surface, double scale, const PictureSet& pictures);
  TTF_Font* FontFor(FontId id, const std::vector<Font>& fonts);
  std::filesystem::path FontPath(const std::string& face) const;
  int PointSize(const Font& font) const;
  // The text as kept by an earlier run for this font, colour and scale, as a texture; none when
  // it was not kept.
  bool MadeFromKept(FontId font_id, Color color, const std::vector<Font>& fonts, CachedText& made);
  // What the text being looked up depends on, for the art cache.
  ArtCache::TextSource KeptTextOf(const Font& font, Color color) const;
  // Renders the text being looked up with SDL_ttf (loading it if need be); the first Update keeps
  // what it renders for the next launch.
  void Render(FontId font_id, Color color, const std::vector<Font>& fonts, CachedText& made);
  // SDL_ttf, loaded (waiting for the thread loading it aside, if any) on the first call.
  const TextLibrary* Typesetter();
  // From the turn after the first picture, SDL_ttf is loaded aside unless it is already in use.
  void LoadTypesetterAside();
  // In the turn after the first picture, the texts earlier launches kept are removed aside, but
  // those of this launch's first picture.
  void ForgetOldTextsAside();
  // Ends the rasterising aside (waiting for the picture under way) and drops what it made.
  void StopWarmingUp();

  SDL_Renderer* renderer_;
  CanvasSources sources_;
  const TextLibrary* (*text_source_)();
  const TextLibrary* text_ = nullptr;
  bool text_loaded_ = false;  // text_ is what loading gave (null: it could not be loaded)
  std::future<const TextLibrary*> text_loading_;
  std::future<void> forgetting_;  // the old texts being removed
  std::int64_t updates_ = 0;      // the first keeps the texts it renders
  ArtCache cache_;
  Letterbox letterbox_;
  double art_scale_ = 0;
  std::vector<PictureArt> art_;
  // The font files, by path, held for as long as fonts read from them (so declared first).
  std::map<std::filesystem::path, FileBytes> font_files_;
  std::vector<FontPtr> font_handles_;
  std::vector<bool> font_tried_;
  LruCache<TextKey, CachedText, TextKeyHash> texts_{kTextCacheSize};
  TextKey lookup_;
  int output_w_ = 0;
  int output_h_ = 0;
  double logical_w_ = 960;
  double logical_h_ = 600;
  TexturePtr kept_;  // the picture as last drawn
  bool kept_tried_ = false;
  bool whole_ = true;
  bool redraw_everything_ = false;
  bool one_texture_per_picture_ = kOneTexturePerPicture;
  Keeping keeping_ = Keeping::kTexture;
  PlacedList drawn_;   // what the kept picture shows
  PlacedList placed_;  // what it is to show
  std::vector<PixelRect> damage_;
  // For each rectangle of damage_ being painted: the first command that shows in it, and its
  // part in the game's area.
  std::vector<size_t> paint_from_;
  std::vector<PixelRect> paint_inside_;
  std::unique_ptr<BackBufferCopy> back_buffer_;  // with kBackBuffer
  std::vector<PixelRect> unpresented_;  // drawn into the back buffer or framebuffer, not yet shown
  std::vector<TextSize> text_sizes_;    // by the text's place among the frame's texts
  size_t next_text_ = 0;
  int warm_turns_ = 0;
  std::atomic<bool> stop_warming_{false};
  std::future<Prefetched> warming_;
  Prefetched warmed_;  // made aside, not yet textures
  Banding banding_;
  // Without threads: the picture being rasterised a few shapes a turn.
  PictureId stepping_id_ = -1;
  KenoSvgSteps* stepping_ = nullptr;
  std::vector<SDL_Surface*> spent_;  // bands all made, to be freed aside
  size_t spent_bytes_ = 0;
  std::future<void> freeing_;
  std::int64_t texts_rendered_ = 0;
  std::int64_t pictures_made_ = 0;
};

}  // namespace keno::rt::sdl
