/*
 * Turns lists of drawing commands into pixels on an SDL renderer, repainting just what changed
 * since the last update. Update makes the pictures and texts a list needs, places the commands as
 * rectangles in output pixels, compares them with the list drawn before and paints the difference;
 * Present then puts the result on the window. This depends on the last picture surviving
 * somewhere: in a texture, in the renderer's output or in the back buffer, and whole_ asks for a
 * full repaint when it did not. Art belongs to one scale, art_scale_, and goes up to textures in
 * horizontal bands, made at once when needed or ahead of time by WarmUp. The output size has to be
 * set before drawing, since the letterbox and the scale come from it.
 */
#include "runtime/sdl/canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <span>
#include <thread>

#include "runtime/runtime.h"
#include "runtime/thread_priority.h"
#ifdef __EMSCRIPTEN__
#include "runtime/sdl/svg_steps.h"
#endif

namespace keno::rt::sdl {
namespace {

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. Edges computed from the same value
// land on the same pixel because they share this rounding.
int Px(double value) {
  return static_cast<int>(std::lround(value));
}

// The whole file in one read (a character at a time costs a launch more than the reading).
std::string ReadFile(const std::filesystem::path& path) {
  // Opened at its end so that tellg gives the size. A failed tellg gives -1, which becomes an
  // empty string, so a missing, unreadable or empty file all come back empty.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  std::string bytes(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return {};
  return bytes;
}

// A picture 33 wide at scale 1.5 is 49.5 pixels, rounded to 50, and a strip of four such frames is
// 200 wide. The floor of one pixel keeps a tiny picture from having frames of no width.
int FrameWidth(const Picture& picture, double scale) {
  return std::max(1, Px(picture.width * scale));
}

// The picture's strip rasterised at `scale` so that each frame is a whole number of pixels wide
// and the strip splits into frames exactly; null when its SVG is missing or unreadable (or,
// `kept_only`, when the art cache does not hold it).
SDL_Surface* Rasterise(const ArtCache& cache, const std::filesystem::path& picture_dir,
                       const Picture& picture, double scale, bool kept_only = false) {
  // Several pictures may name the same SVG through `art`, but the cache is still given each
  // picture's own name.
  const std::string& art = picture.art.empty() ? picture.name : picture.art;
  const std::string svg = ReadFile(picture_dir / (art + ".svg"));
  const int frame_w = FrameWidth(picture, scale);
  return kept_only ? cache.Kept(picture.name, svg, frame_w, picture.frames, scale)
                   : cache.Rasterise(picture.name, svg, frame_w, picture.frames, scale);
}

}  // namespace

// A texture has to go before its renderer, which frees the textures it still has when it is
// destroyed.
void TextureFree::operator()(SDL_Texture* texture) const {
  SDL_DestroyTexture(texture);
}

// The font library is reached through a table of functions, so each handle carries the function
// that closes it.
void FontFree::operator()(TTF_Font* font) const {
  if (close != nullptr) close(font);
}

// Chooses where the last picture is kept. The software renderer's output holds it already; a
// usable back buffer, tried last, overrides the other choices.
Canvas::Canvas(SDL_Renderer* renderer, CanvasSources sources, const TextLibrary* (*text)())
    : renderer_(renderer),
      sources_(std::move(sources)),
      text_source_(text),
      cache_(sources_.art_cache) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && std::string_view(info.name) == "software") {
    keeping_ = Keeping::kOutput;
  }
#ifdef __EMSCRIPTEN__
  // The page's WebGL canvas keeps its drawing buffer between frames (keno_page.js asks for it),
  // and drawing into a texture would cost a round trip to the browser's GPU process a frame.
  keeping_ = Keeping::kOutput;
#endif
  // BackBufferCopy::For needs the renderer's OpenGL context to be current, so the canvas is best
  // made right after the renderer. Null leaves the choice made above.
  back_buffer_ = BackBufferCopy::For(renderer_);
  if (back_buffer_) keeping_ = Keeping::kBackBuffer;
}

// The warming task reads cache_, sources_ and stop_warming_, so it has to be over before any
// member goes.
Canvas::~Canvas() {
  StopWarmingUp();
  texts_.Clear();
  art_.clear();
  font_handles_.clear();
}

// Rasterises for the first size only. A later size just moves the letterbox, and the art made
// before is stretched to it until RasteriseForOutput is called: art made at scale 1 is drawn half
// as large again at scale 1.5.
void Canvas::SetOutputSize(int width, int height) {
  letterbox_ = FitLetterbox(width, height, logical_w_, logical_h_);
  output_w_ = width;
  output_h_ = height;
  whole_ = true;
  if (art_scale_ == 0) RasteriseForOutput();
}

// The same size again returns at once, without a full repaint. Before the output size is known the
// new size is just remembered, and SetOutputSize fits it later.
void Canvas::SetLogicalSize(double width, double height) {
  if (width == logical_w_ && height == logical_h_) return;
  logical_w_ = width;
  logical_h_ = height;
  if (output_w_ > 0 && output_h_ > 0) SetOutputSize(output_w_, output_h_);
}

// Drops whatever was made for the old scale: pictures, texts, their sizes and the opened fonts.
// The fonts' bytes in font_files_ do not depend on the scale and stay, so reopening a font reads
// no file.
void Canvas::RasteriseForOutput() {
  if (art_scale_ == letterbox_.scale) return;
  StopWarmingUp();
  art_scale_ = letterbox_.scale;
  whole_ = true;
  texts_.Clear();
  text_sizes_.clear();
  art_.clear();
  font_handles_.clear();
  font_tried_.clear();
}

// The two ways lay out `bands` differently, one texture for the strip or one for each band, so art
// made the one way, or half made, cannot be carried on the other way.
void Canvas::set_one_texture_per_picture(bool one) {
  if (one == one_texture_per_picture_) return;
  StopWarmingUp();
  one_texture_per_picture_ = one;
  art_.clear();
  whole_ = true;
}

// Returns the picture's art, making it now if need be. Art that could not be made comes back with
// `made` set and no bands, so it is not tried again each frame. The id has to be within the set,
// which callers check, and the reference lasts until art_ is resized or cleared.
Canvas::PictureArt& Canvas::ArtFor(PictureId id, const PictureSet& pictures) {
  const auto index = static_cast<size_t>(id);
  if (art_.size() <= index) art_.resize(static_cast<size_t>(pictures.Size()));
  PictureArt& art = art_[index];
  if (art.made) return art;
  if (banding_.id == id) {
    // Needed now: the rest of its bands are made at once.
    while (!AdoptBand(art, banding_.surface)) {
    }
    // The bands are textures of their own by now, so the surface they came from can go.
    DropBanding();
    return art;
  }
  if (!kWarmsUpAside && !cache_.enabled()) {
    // Needed now: the rest of its shapes are rasterised at once.
    StepPicture(id, pictures, std::numeric_limits<double>::infinity());
    return art;
  }
  // FitArt comes before Adopt because the edge rows are taken using frame_w and full_rows.
  const Picture& picture = pictures.Get(id);
  FitArt(art, picture);
  Adopt(art, Rasterise(cache_, sources_.picture_dir, picture, art_scale_));
  return art;
}

// frame_w uses the same rounding as the rasteriser, so frames are found where they were drawn.
// full_rows counts the rows the picture fills whole: 33 high at 1.5 is 49.5, so 49. The small
// addition rescues products that fall just short of a whole number: 100 * 0.29 comes to
// 28.999999999999996 and still gives 29.
void Canvas::FitArt(PictureArt& art, const Picture& picture) const {
  art.frame_w = FrameWidth(picture, art_scale_);
  art.full_rows = std::max(1, static_cast<int>(std::floor(picture.height * art_scale_ + 1e-6)));
}

void Canvas::DropStepping() {
#ifdef __EMSCRIPTEN__
  KenoSvgEnd(stepping_);
#endif
  stepping_ = nullptr;
  // No picture has the id -1, so the next StepPicture starts its drawing afresh.
  stepping_id_ = -1;
}

// Rasterises a picture a shape at a time for about `seconds`. False means call again; true means
// there is nothing left to rasterise, though the bands may still have to be made from banding_. An
// infinite time finishes the picture, bands included, in this call.
bool Canvas::StepPicture(PictureId id, const PictureSet& pictures, double seconds) {
#ifdef __EMSCRIPTEN__
  PictureArt& art = art_[static_cast<size_t>(id)];
  const Picture& picture = pictures.Get(id);
  FitArt(art, picture);
  const bool at_once = !std::isfinite(seconds);
  // One drawing is under way at a time: asking for another picture throws away the shapes done for
  // the one before.
  if (stepping_id_ != id) {
    DropStepping();
    const std::string& name = picture.art.empty() ? picture.name : picture.art;
    const std::string svg = ReadFile(sources_.picture_dir / (name + ".svg"));
    stepping_ =
        svg.empty() ? nullptr : KenoSvgBegin(svg.data(), svg.size(), art.frame_w * picture.frames);
    if (stepping_ == nullptr) {
      Adopt(art, nullptr);  // no picture: drawn as nothing
      return true;
    }
    stepping_id_ = id;
    // Parsing is a turn's part (a large picture's takes 10 ms).
    if (!at_once) return false;
  }
  const std::uint64_t start = SDL_GetPerformanceCounter();
  const auto spent = [start] {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
  };
  bool whole = false;
  // At least one shape is drawn however short the turn, so repeated calls get to the end.
  do {
    whole = KenoSvgStep(stepping_, 1) != 0;
  } while (!whole && spent() < seconds);
  // Turning it into the textures' format, and the textures, are a turn's part too.
  if (!whole || (!at_once && spent() > seconds / 2)) return false;
  // Reached in a timed turn if no more than half of it is gone. With a turn of 4 ms, a drawing
  // finished after 1 ms is taken now, and one finished after 3 ms waits for the next turn, which
  // starts a new clock.
  SDL_Surface* surface = ArtOf(KenoSvgTake(stepping_));
  DropStepping();
  if (!at_once && surface != nullptr) {
    // AdoptBand goes on from rows_made, so it has to be zero before the first band of a new
    // surface. banding_ owns the surface from here, and BandOneMore or ArtFor makes its bands.
    art.bands.clear();
    art.rows_made = 0;
    banding_ = {id, surface};
  } else {
    Adopt(art, surface);
  }
  return true;
#else
  (void)id;
  (void)pictures;
  (void)seconds;
  return true;
#endif
}

// Takes over the surface, turns all of it into bands and frees it. A null surface marks the
// picture as made with no bands, which draws nothing.
void Canvas::Adopt(PictureArt& art, SDL_Surface* surface) {
  art.bands.clear();
  art.rows_made = 0;
  if (surface == nullptr) {
    art.made = true;
    return;
  }
  // Each call takes at least one row further, so the loop ends even when a texture cannot be made.
  while (!AdoptBand(art, surface)) {
  }
  FreeArt(surface);
}

// Uploads the next rows of the strip and says whether it is now whole. rows_made carries the
// position from call to call, so the calls for one picture must pass the same surface, which stays
// the caller's to free.
bool Canvas::AdoptBand(PictureArt& art, SDL_Surface* surface) {
  // As many whole rows as fit in kBandBytes, and at least one. If that were 64000 bytes, a pitch
  // of 8000 would give 8 rows a band, and a strip of 20 rows would go up as 8, 8 and 4.
  const int rows = std::max(1, kBandBytes / std::max(1, surface->pitch));
  const int top = art.rows_made;
  if (top == 0) {
    art.edge_rows.clear();
    art.edges.reset();
    // Edge rows are taken just from a strip of a single frame, and the pixels are read as 32-bit
    // values, so another pixel size is left out. PaintEdge then falls back to the bands.
    if (surface->w == art.frame_w && surface->format->BytesPerPixel == 4) {
      const int radius = std::max(1, Px(kEdgeSmoothing * art_scale_));
      // The first row and the last one the picture fills whole: with 49 full rows on a surface of
      // 50 that is row 48, not the partly covered row 49. The order matters, since PaintEdge takes
      // row 0 for the top and row 1 for the bottom.
      for (const int row : {0, std::min(art.full_rows, surface->h) - 1}) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(
            static_cast<const Uint8*>(surface->pixels) +
            static_cast<std::ptrdiff_t>(row) * surface->pitch);
        const std::vector<std::uint32_t> smoothed = SmoothedEdgeRow(
            std::span<const std::uint32_t>(pixels, static_cast<size_t>(surface->w)), radius);
        art.edge_rows.insert(art.edge_rows.end(), smoothed.begin(), smoothed.end());
      }
    }
  }
  const int height = std::min(rows, surface->h - top);
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetSurfaceBlendMode(surface, &blend);
  // A surface with blending off holds an opaque picture, which is what lets Hides skip the things
  // beneath it. The mode is set on each texture by hand, as a texture made from part of the rows
  // would not take over the strip's.
  const bool opaque = blend == SDL_BLENDMODE_NONE;
  const SDL_BlendMode mode = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  Uint8* band_pixels =
      static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(top) * surface->pitch;
  if (one_texture_per_picture_) {
    // The whole strip's texture first (its memory is the browser's to make, not the page's),
    // then its rows a band at a time.
    if (top == 0) {
      art.bands.clear();
      art.bands.emplace_back(SDL_CreateTexture(renderer_, surface->format->format,
                                               SDL_TEXTUREACCESS_STATIC, surface->w, surface->h));
      if (art.bands.front()) SDL_SetTextureBlendMode(art.bands.front().get(), mode);
    }
    // Without a texture the rows are still counted below, so the picture comes to an end and is
    // then marked as undrawable.
    if (SDL_Texture* texture = art.bands.front().get()) {
      const SDL_Rect band{0, top, surface->w, height};
      if (SDL_UpdateTexture(texture, &band, band_pixels, surface->pitch) != 0) {
        // Dropping the texture makes the later bands skip their upload, and the check at the end
        // then clears the picture.
        art.bands.front().reset();
      }
    }
    // Band 0 spans all the rows, so the painting code needs no case of its own for a single
    // texture.
    art.band_rows = surface->h;
  } else {
    // The band's rows, shared with the surface, not copied.
    SDL_Surface* rows_of = SDL_CreateRGBSurfaceWithFormatFrom(
        band_pixels, surface->w, height, 32, surface->pitch, surface->format->format);
    TexturePtr texture(rows_of != nullptr ? SDL_CreateTextureFromSurface(renderer_, rows_of)
                                          : nullptr);
    // This frees the wrapper alone; the pixels belong to `surface`.
    if (rows_of != nullptr) SDL_FreeSurface(rows_of);
    if (texture) SDL_SetTextureBlendMode(texture.get(), mode);
    // A null texture is pushed too: band i is taken to start at row i * band_rows, so a missing
    // entry would shift the ones after it.
    art.bands.push_back(std::move(texture));
    art.band_rows = rows;
  }
  // Goes up once a band, so a picture of three bands adds three.
  ++pictures_made_;
  art.opaque = opaque;
  art.frame_h = surface->h;
  art.rows_made = top + height;
  art.made = art.rows_made >= surface->h;
  // A band that could not be made leaves the picture undrawn, as a picture that cannot be made.
  if (art.made && std::any_of(art.bands.begin(), art.bands.end(),
                              [](const TexturePtr& band) { return !band; })) {
    // PlacePicture skips a picture without bands, so nothing is drawn with gaps in it.
    art.bands.clear();
  }
  return art.made;
}

namespace {

// The pictures of `list` for which `made` says no, each once, in drawing order.
template <class Made>
std::vector<PictureId> MissingPictures(const rt::DrawList& list, const PictureSet& pictures,
                                       Made made) {
  std::vector<PictureId> missing;
  for (const DrawCommand& command : list.Commands()) {
    // The range is checked before `made` is asked, because the callers' tests index art_ with the
    // id.
    if (command.kind != DrawCommand::Kind::kPicture || command.picture < 0 ||
        command.picture >= pictures.Size() || made(command.picture)) {
      continue;
    }
    if (std::find(missing.begin(), missing.end(), command.picture) == missing.end()) {
      missing.push_back(command.picture);
    }
  }
  return missing;
}

// Rasterising is pure work on memory, so the pictures of a new screen are made side by side;
// the textures, which belong to the renderer, are made from the surfaces afterwards.
// `stop`, when given, ends the work early: the pictures not begun stay null.
std::vector<SDL_Surface*> RasteriseMany(const std::vector<PictureId>& ids,
                                        const PictureSet& pictures, const ArtCache& cache,
                                        const std::filesystem::path& picture_dir, double scale,
                                        size_t threads, const std::atomic<bool>* stop = nullptr) {
  // The result runs parallel to `ids`, and its surfaces are the caller's to free. A null may mean
  // a picture that cannot be made or, after a stop, one not begun, so a stopped result must not be
  // adopted as it is.
  std::vector<SDL_Surface*> surfaces(ids.size(), nullptr);
  const auto stopped = [stop] { return stop != nullptr && *stop; };
  // Kept art is only read from its file: threads are started for the art to be rasterised.
  std::vector<size_t> made;
  for (size_t i = 0; i < ids.size() && !stopped(); ++i) {
    if (cache.enabled())
      surfaces[i] = Rasterise(cache, picture_dir, pictures.Get(ids[i]), scale, true);
    if (surfaces[i] == nullptr) made.push_back(i);
  }
  // Each worker draws the next free index from this counter. Every index goes to one thread and
  // the vector is not resized, so the slots of `surfaces` can be written without a lock.
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t k = next++; k < made.size() && !stopped(); k = next++) {
      surfaces[made[k]] = Rasterise(cache, picture_dir, pictures.Get(ids[made[k]]), scale);
    }
  };
  const size_t most = Canvas::kWarmsUpAside ? threads : 1;
  // The calling thread works too, so it takes one helper fewer: three pictures and four threads
  // start two helpers, ten pictures start three. The empty case is split off because size() - 1
  // would wrap around.
  const size_t helpers = made.empty() ? 0 : std::min(made.size() - 1, most - 1);
  std::vector<std::thread> workers;
  workers.reserve(helpers);
  for (size_t i = 0; i < helpers; ++i) workers.emplace_back(work);
  work();
  // The workers use this function's locals by reference, so they have to end before it returns.
  for (std::thread& worker : workers) worker.join();
  return surfaces;
}

}  // namespace

// Makes a screen's missing pictures together before they are placed. Any it leaves out are made
// one by one by ArtFor when PlacePicture asks for them.
void Canvas::MakeArtFor(const rt::DrawList& list, const PictureSet& pictures) {
  if (art_.size() < static_cast<size_t>(pictures.Size())) {
    art_.resize(static_cast<size_t>(pictures.Size()));
  }
  // The picture under way is finished from what was made aside (ArtFor).
  const std::vector<PictureId> missing = MissingPictures(list, pictures, [this](PictureId id) {
    return art_[static_cast<size_t>(id)].made || banding_.id == id;
  });
  // A single picture gains nothing from threads and is left to ArtFor.
  if (missing.size() < 2) return;
  const std::vector<SDL_Surface*> surfaces =
      RasteriseMany(missing, pictures, cache_, sources_.picture_dir, art_scale_, kRasterThreads);
  for (size_t i = 0; i < missing.size(); ++i) {
    PictureArt& art = art_[static_cast<size_t>(missing[i])];
    FitArt(art, pictures.Get(missing[i]));
    Adopt(art, surfaces[i]);
  }
}

// Makes at most one picture a call, so that a new screen can be prepared across turns. True means
// that nothing in the list is left to make.
bool Canvas::MakeOnePictureFor(const rt::DrawList& list, const PictureSet& pictures) {
  if (art_.size() < static_cast<size_t>(pictures.Size())) {
    art_.resize(static_cast<size_t>(pictures.Size()));
  }
  const std::vector<PictureId> missing = MissingPictures(
      list, pictures, [this](PictureId id) { return art_[static_cast<size_t>(id)].made; });
  if (missing.empty()) return true;
  if (!kWarmsUpAside && !cache_.enabled()) {
    // A few shapes a turn; the screen is drawn once its last picture is whole.
    if (banding_.id == missing.front()) {
      // Its shapes are done and just the bands remain; ArtFor makes them in one go.
      ArtFor(missing.front(), pictures);
    } else {
      StepPicture(missing.front(), pictures, kStepSeconds);
    }
    // The last picture counts once it is `made`: StepPicture may have finished its shapes and left
    // the bands to the next call.
    return missing.size() == 1 && art_[static_cast<size_t>(missing.front())].made;
  }
  ArtFor(missing.front(), pictures);
  return missing.size() == 1;
}

// Rasterises a list's pictures without touching a canvas or a renderer, so it needs neither to
// exist yet. The result owns its surfaces, which have to be handed to Adopt to become textures or
// be freed, and carries the scale they were made for.
Canvas::Prefetched Canvas::Prefetch(const rt::DrawList& list, const PictureSet& pictures,
                                    const CanvasSources& sources, double scale) {
  Prefetched prefetched;
  prefetched.scale = scale;
  const std::vector<PictureId> ids =
      MissingPictures(list, pictures, [](PictureId) { return false; });
  const std::vector<SDL_Surface*> surfaces = RasteriseMany(
      ids, pictures, ArtCache(sources.art_cache), sources.picture_dir, scale, kRasterThreads);
  for (size_t i = 0; i < ids.size(); ++i) prefetched.surfaces.emplace_back(ids[i], surfaces[i]);
  return prefetched;
}

// Takes over every surface in the batch: each becomes textures or is freed. The ids have to come
// from the same picture set as the one passed here.
void Canvas::Adopt(Prefetched prefetched, const PictureSet& pictures) {
  if (art_.size() < static_cast<size_t>(pictures.Size())) {
    art_.resize(static_cast<size_t>(pictures.Size()));
  }
  for (auto& [id, surface] : prefetched.surfaces)
    AdoptMade(id, surface, prefetched.scale, pictures);
}

bool Canvas::AdoptMade(PictureId id, SDL_Surface* surface, double scale,
                       const PictureSet& pictures) {
  PictureArt& art = art_[static_cast<size_t>(id)];
  // An exact comparison is enough, as it asks whether the scale is the very one the art is for. At
  // any other, the frames would have the wrong width. A null surface that passes this test marks
  // the picture as one that cannot be made.
  if (scale != art_scale_ || art.made) {
    FreeArt(surface);
    return false;
  }
  FitArt(art, pictures.Get(id));
  Adopt(art, surface);
  return true;
}

// Ends all work done ahead and frees its surfaces, waiting for the tasks that free or rasterise
// them. It has to run before art_ is cleared for a new scale or layout, so that no surface of the
// old kind is adopted afterwards.
void Canvas::StopWarmingUp() {
  const auto drop = [](Prefetched& made) {
    for (auto& entry : made.surfaces) {
      FreeArt(entry.second);
    }
    made = {};
  };
  drop(warmed_);
  DropBanding();
  DropStepping();
  for (SDL_Surface* surface : spent_) FreeArt(surface);
  spent_.clear();
  spent_bytes_ = 0;
  if (freeing_.valid()) freeing_.get();
  if (warming_.valid()) {
    // The task looks at the flag before each picture, so get() waits for no more than the pictures
    // already begun. It is lowered again afterwards, or the next warm-up would stop at once.
    stop_warming_ = true;
    Prefetched unfinished = warming_.get();
    drop(unfinished);
    stop_warming_ = false;
  }
  // Starting the count again is what makes a later WarmUp launch a new task.
  warm_turns_ = 0;
}

// Frees the surface alone; bands already made stay in the picture's art.
void Canvas::DropBanding() {
  if (banding_.surface != nullptr) FreeArt(banding_.surface);
  banding_ = {};
}

// Makes one band of the picture under way; false when there was none to make.
bool Canvas::BandOneMore(const PictureSet& pictures) {
  if (banding_.surface == nullptr) return false;
  PictureArt& art = art_[static_cast<size_t>(banding_.id)];
  // Made meanwhile, for a screen that needed it at once.
  if (art.made) {
    DropBanding();
    return false;
  }
  FitArt(art, pictures.Get(banding_.id));
  if (AdoptBand(art, banding_.surface)) {
    // The finished surface is set aside for FreeSpent rather than freed here. At four bytes a
    // pixel without padding, one of 1920 by 1080 adds 8,294,400 bytes.
    spent_.push_back(banding_.surface);
    spent_bytes_ +=
        static_cast<size_t>(banding_.surface->pitch) * static_cast<size_t>(banding_.surface->h);
    banding_ = {};
  }
  return true;
}

// Gathers surfaces until they reach kSpentBytes and frees them in one task, instead of starting a
// thread for each. `all` frees a smaller batch too, for when no more are coming.
void Canvas::FreeSpent(bool all) {
  if (spent_.empty() || (!all && spent_bytes_ < kSpentBytes)) return;
  // Freeing a screen-sized surface unmaps it, which costs up to half a millisecond: not a
  // frame's. The batch before is long done by now.
  if (freeing_.valid()) freeing_.get();
  freeing_ = std::async(std::launch::async, [spent = std::move(spent_)] {
    RunInBackground();
    for (SDL_Surface* surface : spent) FreeArt(surface);
  });
  spent_.clear();
  spent_bytes_ = 0;
}

// Does one turn's share of making pictures ahead and says whether it made anything. False does not
// mean that all are made: it is also the answer while the turns are being counted or the task is
// still running.
bool Canvas::WarmUp(const PictureSet& pictures) {
  if (art_scale_ == 0) return false;
  if (art_.size() < static_cast<size_t>(pictures.Size())) {
    art_.resize(static_cast<size_t>(pictures.Size()));
  }
  if (!kWarmsUpAside) {
    // Bands of a texture, or a few shapes of the next picture, for a few milliseconds a turn.
    if (banding_.surface != nullptr) {
      const std::uint64_t start = SDL_GetPerformanceCounter();
      while (BandOneMore(pictures) &&
             static_cast<double>(SDL_GetPerformanceCounter() - start) <
                 kSpareStepSeconds * static_cast<double>(SDL_GetPerformanceFrequency())) {
      }
      // Without threads to hand them to, the surfaces are freed on the spot.
      for (SDL_Surface* surface : spent_) FreeArt(surface);
      spent_.clear();
      spent_bytes_ = 0;
      return true;
    }
    for (size_t i = 0; i < art_.size(); ++i) {
      // The first unmade picture gets the whole turn. One that cannot be made is marked `made` and
      // does not hold up those after it.
      if (art_[i].made) continue;
      if (cache_.enabled()) {
        ArtFor(static_cast<PictureId>(i), pictures);
      } else {
        StepPicture(static_cast<PictureId>(i), pictures, kSpareStepSeconds);
      }
      return true;
    }
    return false;
  }
  // The turn that drew the first picture is the first here.
  if (++warm_turns_ > 1) LoadTypesetterAside();
  // An equality, so it runs at one turn of the count and not again until StopWarmingUp resets it.
  if (warm_turns_ == 2) ForgetOldTextsAside();
  if (warm_turns_ == kWarmUpAfterTurns) {
    std::vector<PictureId> ids;
    for (size_t i = 0; i < art_.size(); ++i) {
      if (!art_[i].made) ids.push_back(static_cast<PictureId>(i));
    }
    if (ids.empty()) return false;
    // The ids and the scale are copied, but the task uses this canvas and the picture set by
    // reference. Both have to live until it ends, which StopWarmingUp waits for.
    warming_ = std::async(std::launch::async, [this, ids, &pictures, scale = art_scale_] {
      // No frame waits for it: the game's thread goes first (its helpers inherit this).
      RunInBackground();
      Prefetched made;
      made.scale = scale;
      const std::vector<SDL_Surface*> surfaces = RasteriseMany(
          ids, pictures, cache_, sources_.picture_dir, scale, kWarmUpThreads, &stop_warming_);
      for (size_t i = 0; i < ids.size(); ++i) made.surfaces.emplace_back(ids[i], surfaces[i]);
      return made;
    });
    return false;
  }
  // A wait of zero asks without blocking. get() leaves the future invalid, so the result is taken
  // over once.
  if (warming_.valid() && warming_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    warmed_ = warming_.get();
  }
  // With no warmed surface left and no band under way, the remainder is freed whatever its size.
  FreeSpent(warmed_.surfaces.empty() && banding_.surface == nullptr);
  // One band of a texture a turn: making one costs fresh memory and a copy of its rows.
  if (BandOneMore(pictures)) return true;
  while (!warmed_.surfaces.empty()) {
    const auto [id, surface] = warmed_.surfaces.back();
    warmed_.surfaces.pop_back();
    if (surface == nullptr || warmed_.scale != art_scale_ || art_[static_cast<size_t>(id)].made) {
      AdoptMade(id, surface, warmed_.scale, pictures);  // frees it, or marks it unmakeable
      continue;
    }
    // AdoptBand sees the start of a strip by rows_made being zero, so what an earlier attempt left
    // is cleared first.
    art_[static_cast<size_t>(id)].bands.clear();
    art_[static_cast<size_t>(id)].rows_made = 0;
    banding_ = {id, surface};
    return BandOneMore(pictures);
  }
  return false;
}

// Pictures without an entry in art_ yet count as left: of ten pictures with four made, six remain.
// One that could not be made counts as made.
std::size_t Canvas::ArtLeft(const PictureSet& pictures) const {
  const auto made = static_cast<std::size_t>(
      std::count_if(art_.begin(), art_.end(), [](const PictureArt& art) { return art.made; }));
  return static_cast<std::size_t>(pictures.Size()) - std::min(made, art_.size());
}

// The first folder that has the face wins, so the order of font_dirs is an order of preference.
// The error argument makes a folder that cannot be read count as a miss instead of throwing.
std::filesystem::path Canvas::FontPath(const std::string& face) const {
  for (const auto& dir : sources_.font_dirs) {
    std::filesystem::path path = dir / (face + ".ttf");
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return path;
  }
  return {};
}

// Opens a font on first use. font_tried_ records failures as well, so a missing font costs one
// attempt and not one for each text; RasteriseForOutput clears it along with the handles, as the
// point size depends on the scale.
TTF_Font* Canvas::FontFor(FontId id, const std::vector<Font>& fonts) {
  if (id < 0 || static_cast<size_t>(id) >= fonts.size()) return nullptr;
  const auto index = static_cast<size_t>(id);
  if (font_handles_.size() <= index) {
    font_handles_.resize(fonts.size());
    font_tried_.resize(fonts.size(), false);
  }
  if (!font_tried_[index]) {
    font_tried_[index] = true;
    const std::filesystem::path path = FontPath(fonts[index].face);
    const TextLibrary* library = path.empty() ? nullptr : Typesetter();
    if (library != nullptr) {
      // Opened from memory: from a file, the font library seeks and reads it in small pieces,
      // some six hundred system calls for the first font.
      auto file = font_files_.find(path);
      if (file == font_files_.end()) file = font_files_.emplace(path, FileBytes(path)).first;
      // The bytes have to outlive the font, because SDL_RWFromConstMem reads them in place and the
      // library goes back to them while rendering.
      const FileBytes& bytes = file->second;
      if (!bytes.empty()) {
        font_handles_[index] = FontPtr(
            library->open_font_rw(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())),
                                  1, PointSize(fonts[index])),
            FontFree{library->close_font});
      }
    }
  }
  return font_handles_[index].get();
}

// Taken from the art's scale, not the letterbox's, so that texts and pictures are stretched alike
// while a window settles. Size 18 at 1.25 is 22.5, which gives 23.
int Canvas::PointSize(const Font& font) const {
  return std::max(1, Px(font.size * art_scale_));
}

// Waits for the load begun aside if there is one, and otherwise loads on this thread. A null
// library is remembered too, so a failed load is not repeated.
const TextLibrary* Canvas::Typesetter() {
  if (text_loaded_) return text_;
  text_ = text_loading_.valid() ? text_loading_.get() : text_source_();
  text_loaded_ = true;
  if (text_ != nullptr) cache_.NoteTypesetter(*text_);
  return text_;
}

void Canvas::LoadTypesetterAside() {
  if (text_loaded_) return;
  if (text_loading_.valid()) {
    // Taken over once loaded, so that no later text waits for it.
    if (text_loading_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) Typesetter();
    return;
  }
  // The function pointer is copied, so the task does not read the canvas.
  text_loading_ = std::async(std::launch::async, [source = text_source_] {
    RunInBackground();
    return source();
  });
}

void Canvas::ForgetOldTextsAside() {
  if (!cache_.enabled()) return;
  // The folder and the names are worked out on this thread and handed over by value, so the task
  // does not touch cache_ while drawing goes on.
  forgetting_ = std::async(std::launch::async, [folder = cache_.TextFolder(art_scale_),
                                                names = cache_.TextsOfThisRun()] {
    RunInBackground();
    ArtCache::ForgetTextsBut(folder, names);
  });
}

// Takes the text from lookup_, so TextFor must have filled it for this very text.
ArtCache::TextSource Canvas::KeptTextOf(const Font& font, Color color) const {
  return {FontPath(font.face), PointSize(font), PackColor(color) >> 8, lookup_.text};
}

// Fills `made` from the art cache while there is no typesetter, so that a screen of known texts
// need not wait for one. True says that the cache held the text, even if its texture then failed;
// the caller looks at the texture itself.
bool Canvas::MadeFromKept(FontId font_id, Color color, const std::vector<Font>& fonts,
                          CachedText& made) {
  // Until SDL_ttf is loaded, or without it.
  if (text_ != nullptr || !cache_.enabled() || font_id < 0 ||
      static_cast<size_t>(font_id) >= fonts.size()) {
    return false;
  }
  const ArtCache::TextSource source = KeptTextOf(fonts[static_cast<size_t>(font_id)], color);
  SDL_Surface* kept = source.font.empty() ? nullptr : cache_.KeptText(source, art_scale_);
  if (kept == nullptr) return false;
  made.texture.reset(SDL_CreateTextureFromSurface(renderer_, kept));
  made.w = kept->w;
  made.h = kept->h;
  FreeArt(kept);
  return true;
}

// A face is listed once for each font that uses it, so it can appear more than once.
std::vector<std::string> Canvas::MissingFaces(const std::vector<Font>& fonts) {
  std::vector<std::string> missing;
  for (const Font& font : fonts) {
    if (FontPath(font.face).empty()) missing.push_back(font.face);
  }
  return missing;
}

PixelRect Canvas::Area() const {
  return PixelRect{Px(letterbox_.x), Px(letterbox_.y), Px(letterbox_.w), Px(letterbox_.h)};
}

// Makes sure there is a render target of the output's size. A failed attempt is remembered in
// kept_tried_ so that it is not repeated each frame, and a texture of another size is replaced.
bool Canvas::HasKeptPicture() {
  if (kept_) {
    int w = 0;
    int h = 0;
    SDL_QueryTexture(kept_.get(), nullptr, nullptr, &w, &h);
    if (w == output_w_ && h == output_h_) return true;
    kept_.reset();
    kept_tried_ = false;
  }
  if (kept_tried_ || SDL_RenderTargetSupported(renderer_) == SDL_FALSE) return false;
  kept_tried_ = true;
  kept_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                output_w_, output_h_));
  if (!kept_) return false;
  // Copied pixel for pixel: no blending, no filtering.
  SDL_SetTextureBlendMode(kept_.get(), SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(kept_.get(), SDL_ScaleModeNearest);
  // A new target holds nothing of the last picture, so the next paint has to cover all of it.
  whole_ = true;
  return true;
}

// Brings the kept picture up to date and says whether anything was painted. It does not show the
// result: Show or Present has to follow.
bool Canvas::Update(const rt::DrawList& game, const PictureSet& pictures,
                    const std::vector<Font>& fonts, const DisplayOverlay* overlay) {
  MakeArtFor(game, pictures);
  placed_.Clear();
  // SizeOf matches texts by their place in the frame, so the count starts anew with each one.
  next_text_ = 0;
  PlaceCommands(game, pictures, fonts, letterbox_.scale);
  // Overlay positions are in output pixels from the letterbox's corner. With that corner at 100
  // and a scale of 2, x = 10 lands at 120 for the game and at 110 for the overlay.
  if (overlay != nullptr) PlaceCommands(overlay->draw(), pictures, fonts, 1);
  // This has to come before `whole` is worked out, since making a new texture sets whole_.
  const bool into_texture = keeping_ == Keeping::kTexture && HasKeptPicture();
  const bool kept =
      into_texture || keeping_ == Keeping::kOutput || keeping_ == Keeping::kBackBuffer;
  SDL_SetRenderTarget(renderer_, into_texture ? kept_.get() : nullptr);
  // Stretched art (while a resized window settles) is not drawn piecewise: a clipped stretch
  // need not land on the same pixels as a whole one.
  const bool whole = !kept || whole_ || redraw_everything_ || !art_matches_output() ||
                     drawn_.items().empty() || SurroundKey(placed_) != SurroundKey(drawn_);
  damage_.clear();
  if (whole) {
    damage_.push_back(PixelRect{0, 0, output_w_, output_h_});
  } else {
    FindDamage(drawn_, placed_, damage_);
    const PixelRect area = Area();
    // The bars around the game's area can be left out here: a change in the pictures that fill
    // them alters SurroundKey, which makes the repaint a whole one.
    for (PixelRect& rect : damage_) rect = Intersect(rect, area);
    std::erase_if(damage_, [](const PixelRect& rect) { return rect.Empty(); });
    Coalesce(damage_, kMostRedraws, area.Area() / 3);
  }
  Paint(damage_, fonts);
  if (keeping_ == Keeping::kBackBuffer || keeping_ == Keeping::kOutput) {
    // Several updates may come before one Present, so the rectangles pile up until they have been
    // sent.
    unpresented_.insert(unpresented_.end(), damage_.begin(), damage_.end());
    Coalesce(unpresented_, kMostRedraws, Area().Area() / 3);
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  whole_ = false;
  ++updates_;
  // What was just painted becomes the list that the next update is compared with.
  std::swap(drawn_, placed_);
  return !damage_.empty();
}

// Needed just when the picture is kept in a texture; otherwise it is in the output already.
void Canvas::Show() {
  if (keeping_ != Keeping::kTexture || !kept_) return;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, kept_.get(), nullptr, nullptr);
}

// Tries the cheapest way first: copying back-buffer rectangles, then sending window rectangles,
// then presenting the whole output.
void Canvas::Present() {
  Show();
  if (keeping_ == Keeping::kBackBuffer) {
    const bool copied = back_buffer_->Present(unpresented_, output_h_);
    // Cleared even when the copy failed, because the whole output is presented and repainted in
    // that case.
    unpresented_.clear();
    if (copied) return;
    // A swap leaves the back buffer undefined.
    whole_ = true;
  }
#ifndef __EMSCRIPTEN__
  if (keeping_ == Keeping::kOutput && PresentDrawn()) return;
#endif
  unpresented_.clear();
  SDL_RenderPresent(renderer_);
}

// SDL's software renderer draws into the window's framebuffer, and its present sends the whole
// of it to the window system, which copies every pixel of the window each frame; a walking
// spider changes a few thousand of them.
bool Canvas::PresentDrawn() {
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  if (window == nullptr) return false;
  std::vector<SDL_Rect> rects;
  rects.reserve(unpresented_.size());
  for (const PixelRect& rect : unpresented_)
    rects.push_back(SDL_Rect{rect.x, rect.y, rect.w, rect.h});
  // The drawing is queued until the renderer flushes it into the framebuffer.
  if (SDL_RenderFlush(renderer_) != 0) return false;
  // With no rectangles there is nothing to send and the frame counts as presented. On a failure
  // unpresented_ is left alone, and Present falls back to sending everything.
  if (!rects.empty() &&
      SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) != 0) {
    return false;
  }
  unpresented_.clear();
  return true;
}

// Presenting is left to the caller, who may draw more on top first.
void Canvas::Draw(const rt::DrawList& game, const PictureSet& pictures,
                  const std::vector<Font>& fonts, const DisplayOverlay* overlay) {
  Update(game, pictures, fonts, overlay);
  Show();
}

// Works in two passes: the first finds for each rectangle the item to start from and paints the
// black and the surround where needed, the second paints the items. paint_from_ and paint_inside_
// run parallel to `rects`.
void Canvas::Paint(const std::vector<PixelRect>& rects, const std::vector<Font>& fonts) {
  const PixelRect area = Area();
  const std::span<const Placed> items = placed_.items();
  paint_from_.clear();
  paint_inside_.clear();
  for (const PixelRect& rect : rects) {
    const PixelRect inside = Intersect(rect, area);
    // A spider's rectangle over the backdrop needs neither the black beneath it nor anything
    // the backdrop covers: each is a draw call of its own, and the page's are costly.
    size_t from = 0;
    bool hidden = false;
    if (!inside.Empty() && !redraw_everything_) {
      // Searched from the top down, so the uppermost picture that covers the rectangle decides. If
      // item 2 of five hides it, items 0 and 1 are skipped there.
      for (size_t i = items.size(); i-- > 0;) {
        if (Hides(items[i], inside)) {
          from = i;
          hidden = true;
          break;
        }
      }
    }
    // A rectangle that reaches beyond the game's area needs the black and the surround even when
    // its inner part is hidden.
    if (!hidden || inside != rect) {
      const SDL_Rect all{rect.x, rect.y, rect.w, rect.h};
      SDL_RenderSetClipRect(renderer_, &all);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderFillRect(renderer_, &all);
      PaintSurround(rect);
    }
    paint_from_.push_back(from);
    paint_inside_.push_back(inside);
  }
  // Inside the game's area each command is clipped by its own rectangles, not by the renderer.
  SDL_RenderSetClipRect(renderer_, nullptr);
  const auto paint = [&](size_t i, size_t r) {
    const PixelRect& inside = paint_inside_[r];
    if (inside.Empty() || i < paint_from_[r] || Intersect(items[i].covers, inside).Empty()) return;
    PaintOne(items[i], placed_.TextOf(items[i]), fonts, inside);
  };
  bool apart = true;
  for (size_t r = 0; r < paint_inside_.size() && apart; ++r) {
    for (size_t q = r + 1; q < paint_inside_.size() && apart; ++q) {
      apart = Intersect(paint_inside_[r], paint_inside_[q]).Empty();
    }
  }
  if (apart) {
    // Rectangles apart, each command goes into all of them before the next: the copies of one
    // texture follow one another, which SDL sends as one draw call, and the blending changes
    // once a command, not once a rectangle.
    for (size_t i = 0; i < items.size(); ++i) {
      for (size_t r = 0; r < paint_inside_.size(); ++r) paint(i, r);
    }
  } else {
    // Overlapping rectangles are painted through one at a time, so a later one's hiding picture
    // wipes the overlap before anything is blended on it. Going command by command, a
    // half-transparent text would be blended there twice.
    for (size_t r = 0; r < paint_inside_.size(); ++r) {
      for (size_t i = 0; i < items.size(); ++i) paint(i, r);
    }
  }
}

// Whether the picture alone decides every pixel of `clip`. Opaque bands are copied with blending
// off, so not even a tint with alpha lets something beneath show through. Stretched art is ruled
// out, as its edges are subject to rounding.
bool Canvas::Hides(const Placed& placed, const PixelRect& clip) const {
  if (placed.kind != DrawCommand::Kind::kPicture || !art_matches_output()) return false;
  const PictureArt& art = art_[static_cast<size_t>(placed.picture)];
  if (!art.made || !art.opaque || art.bands.empty()) return false;
  // The bands hold the strip's rows whole: a source past them would leave pixels undrawn.
  if (placed.source.y < 0 || placed.source.y + placed.source.h > art.frame_h) return false;
  return Intersect(placed.where, clip) == clip;
}

namespace {

// The output row where source row `row` of a placed picture lands: stretched art (a resized
// window settling) scales the rows.
int OutputRow(const Placed& placed, int row) {
  const PixelRect& source = placed.source;
  const PixelRect& where = placed.where;
  // With 100 source rows on 150 output rows starting at y = 20, row 50 lands at 95. Neighbouring
  // bands ask for the same row at their common edge, so they meet without a gap.
  return where.y + Px(static_cast<double>(row - source.y) * where.h / std::max(1, source.h));
}

// Whether a placed picture covers the whole game's area (to a pixel of rounding).
bool FillsArea(const Placed& placed, const PixelRect& area) {
  return placed.kind == DrawCommand::Kind::kPicture && placed.covers.x <= area.x + 1 &&
         placed.covers.y <= area.y + 1 && placed.covers.w >= area.w - 1 &&
         placed.covers.h >= area.h - 1;
}

}  // namespace

// Fills the bars beside the game's area by stretching the edges of the pictures that cover it, in
// drawing order. With an output 1000 wide and an area of 800 at x = 100, the left bar runs from 0
// to 100 and the right one from 900 to 1000.
void Canvas::PaintSurround(const PixelRect& clip) {
  const PixelRect area = Area();
  const int right = area.x + area.w;
  const int bottom = area.y + area.h;
  const std::pair<Edge, PixelRect> bars[] = {
      {Edge::kLeft, {0, 0, area.x, output_h_}},
      {Edge::kRight, {right, 0, output_w_ - right, output_h_}},
      {Edge::kTop, {0, 0, output_w_, area.y}},
      {Edge::kBottom, {0, bottom, output_w_, output_h_ - bottom}},
  };
  for (const auto& [edge, bar] : bars) {
    const PixelRect part = Intersect(bar, clip);
    if (part.Empty()) continue;
    for (const Placed& placed : placed_.items()) {
      if (FillsArea(placed, area)) {
        PaintEdge(placed, edge, bar, part);
      }
    }
  }
}

void Canvas::PaintEdge(const Placed& placed, Edge edge, const PixelRect& bar,
                       const PixelRect& clip) {
  PictureArt& art = art_[static_cast<size_t>(placed.picture)];
  const PixelRect& source = placed.source;
  const PixelRect& where = placed.where;
  const bool across = edge == Edge::kTop || edge == Edge::kBottom;
  // The smoothed rows stand for the first and last rows of the whole picture, so they serve just a
  // source that spans its full height.
  if (across && !art.edge_rows.empty() && source.y == 0 && source.h == art.frame_h) {
    if (!art.edges) {
      art.edges.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STATIC, art.frame_w, 2));
      if (!art.edges) return;
      // The texture is made on first use from the two rows that AdoptBand put by; the pitch is
      // four bytes for each pixel.
      SDL_UpdateTexture(art.edges.get(), nullptr, art.edge_rows.data(), art.frame_w * 4);
      SDL_SetTextureBlendMode(art.edges.get(), SDL_BLENDMODE_BLEND);
    }
    const SDL_Rect row{source.x, edge == Edge::kTop ? 0 : 1, source.w, 1};
    CopyTinted(placed, art.edges.get(), row, SDL_Rect{where.x, bar.y, where.w, bar.h}, clip);
    return;
  }
  const auto row_at = [&](int row) { return OutputRow(placed, row); };
  for (size_t i = 0; i < art.bands.size(); ++i) {
    const int top = static_cast<int>(i) * art.band_rows;
    const int from = std::max(top, source.y);
    const int to = std::min(top + art.band_rows, source.y + source.h);
    if (from >= to) continue;
    SDL_Rect rows{};
    SDL_Rect onto{};
    if (edge == Edge::kLeft || edge == Edge::kRight) {
      // The picture's first or last column, stretched across the bar, row by row.
      const int column = edge == Edge::kLeft ? source.x : source.x + source.w - 1;
      // Subtracting `top` turns a row of the strip into a row of this band's texture.
      rows = SDL_Rect{column, from - top, 1, to - from};
      onto = SDL_Rect{bar.x, row_at(from), bar.w, row_at(to) - row_at(from)};
    } else {
      // Its first or last row, stretched down or up the bar.
      const int row = edge == Edge::kTop ? source.y : source.y + source.h - 1;
      // One band holds the edge row; the others have nothing to add.
      if (row < from || row >= to) continue;
      rows = SDL_Rect{source.x, row - top, source.w, 1};
      onto = SDL_Rect{where.x, bar.y, where.w, bar.h};
    }
    CopyTinted(placed, art.bands[i].get(), rows, onto, clip);
  }
}

// Sums up what the bars depend on: the picture, its frame (by source.x) and its colour, for each
// picture that fills the area, with their order counting. No such picture gives 0, and the added 1
// makes even a picture whose part is 0 change the key.
std::uint64_t Canvas::SurroundKey(const PlacedList& list) const {
  const PixelRect area = Area();
  std::uint64_t key = 0;
  for (const Placed& placed : list.items()) {
    if (!FillsArea(placed, area)) continue;
    const std::uint64_t part = (static_cast<std::uint64_t>(placed.picture) << 40) ^
                               (static_cast<std::uint64_t>(placed.source.x) << 8) ^
                               PackColor(placed.color);
    key = key * 1000003u + part + 1;
  }
  return key;
}

void Canvas::PaintOne(const Placed& placed, std::string_view text, const std::vector<Font>& fonts,
                      const PixelRect& clip) {
  const SDL_Rect where{placed.where.x, placed.where.y, placed.where.w, placed.where.h};
  switch (placed.kind) {
    case DrawCommand::Kind::kPicture:
      PaintPicture(placed, clip);
      break;
    case DrawCommand::Kind::kRect:
      // An opaque rectangle overwrites what is there; the rest are blended.
      SDL_SetRenderDrawBlendMode(renderer_,
                                 placed.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, placed.color.r, placed.color.g, placed.color.b,
                             placed.color.a);
      if (const PixelRect part = Intersect(placed.where, clip); !part.Empty()) {
        const SDL_Rect fill{part.x, part.y, part.w, part.h};
        SDL_RenderFillRect(renderer_, &fill);
      }
      break;
    case DrawCommand::Kind::kText: {
      // A size remembered in text_sizes_ does not prove that the texture is still cached, so the
      // text is looked up again and remade if need be.
      const CachedText& made = TextFor(placed.font, placed.color, text, fonts);
      if (!made.texture) break;
      SetSampling(made.texture.get());
      CopyClipped(made.texture.get(), SDL_Rect{0, 0, made.w, made.h}, where, clip);
      break;
    }
  }
}

// At the art's own scale the nearest pixel is the exact one; stretched art is smoothed. The mode
// is changed just when it differs from the one set.
void Canvas::SetSampling(SDL_Texture* texture) const {
  const SDL_ScaleMode wanted = art_matches_output() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
  SDL_ScaleMode mode = wanted;
  if (SDL_GetTextureScaleMode(texture, &mode) == 0 && mode != wanted) {
    SDL_SetTextureScaleMode(texture, wanted);
  }
}

void Canvas::PaintPicture(const Placed& placed, const PixelRect& clip) {
  const PictureArt& art = art_[static_cast<size_t>(placed.picture)];
  const PixelRect& source = placed.source;
  const PixelRect& where = placed.where;
  const auto row_at = [&](int row) { return OutputRow(placed, row); };
  for (size_t i = 0; i < art.bands.size(); ++i) {
    // With bands of 8 rows and source rows 0 to 20, band 2 starts at row 16 and supplies rows 16
    // to 20, which are rows 0 to 4 of its own texture.
    const int top = static_cast<int>(i) * art.band_rows;
    const int from = std::max(top, source.y);
    const int to = std::min(top + art.band_rows, source.y + source.h);
    if (from >= to) continue;
    // The height is the difference of two rounded edges. At a stretch of 1.5, rows 0, 5 and 10
    // land at 0, 8 and 15, so bands of five rows come out 8 and 7 high; rounding each height by
    // itself would give 8 twice and an overlap.
    const SDL_Rect onto{where.x, row_at(from), where.w, row_at(to) - row_at(from)};
    // A band outside the clip would change no pixel, yet cost a draw call: a screen-sized
    // backdrop has dozens of bands, and a spider's rectangle meets one or two.
    if (onto.y >= clip.y + clip.h || onto.y + onto.h <= clip.y) continue;
    const SDL_Rect rows{source.x, from - top, source.w, to - from};
    CopyTinted(placed, art.bands[i].get(), rows, onto, clip);
  }
}

void Canvas::CopyTinted(const Placed& placed, SDL_Texture* texture, const SDL_Rect& rows,
                        const SDL_Rect& onto, const PixelRect& clip) {
  // Tint and alpha stay set on a texture, which several commands may share, so they are set before
  // each copy.
  SDL_SetTextureColorMod(texture, placed.color.r, placed.color.g, placed.color.b);
  SDL_SetTextureAlphaMod(texture, placed.color.a);
  SetSampling(texture);
  CopyClipped(texture, rows, onto, clip);
}

void Canvas::CopyClipped(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& onto,
                         const PixelRect& clip) {
  const PixelRect part = Intersect(PixelRect{onto.x, onto.y, onto.w, onto.h}, clip);
  if (part.Empty()) return;
  // A texture placed at x = 100, 50 wide, under a clip that starts at 120 is copied from 20 pixels
  // further into the source, 30 wide.
  if (from.w == onto.w && from.h == onto.h) {
    // Pixel for pixel: the part of the source under the clip, which lands on the very pixels.
    const SDL_Rect source{from.x + part.x - onto.x, from.y + part.y - onto.y, part.w, part.h};
    const SDL_Rect target{part.x, part.y, part.w, part.h};
    SDL_RenderCopy(renderer_, texture, &source, &target);
    return;
  }
  // Stretched, a part of the source need not land where that part of the whole lands.
  const SDL_Rect scissor{clip.x, clip.y, clip.w, clip.h};
  SDL_RenderSetClipRect(renderer_, &scissor);
  SDL_RenderCopy(renderer_, texture, &from, &onto);
  // Paint relies on no clip rectangle being set while it goes through the items.
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// The scale applies to positions and to the sizes of rectangles; pictures and texts keep the size
// that the letterbox gives them.
void Canvas::PlaceCommands(const rt::DrawList& list, const PictureSet& pictures,
                           const std::vector<Font>& fonts, double position_scale) {
  for (const DrawCommand& command : list.Commands()) {
    switch (command.kind) {
      case DrawCommand::Kind::kPicture:
        PlacePicture(command, pictures, position_scale);
        break;
      case DrawCommand::Kind::kRect:
        PlaceRect(command, position_scale);
        break;
      case DrawCommand::Kind::kText:
        PlaceText(command, list.TextOf(command), fonts, position_scale);
        break;
    }
  }
}

namespace {

Placed PlacedAt(DrawCommand::Kind kind, PixelRect where, PixelRect area) {
  Placed placed;
  placed.kind = kind;
  placed.where = where;
  // `where` stays whole, since the source rows are worked out from it, while `covers` is the
  // visible part. That is empty for an item outside the area, which Paint then skips.
  placed.covers = Intersect(where, area);
  return placed;
}

}  // namespace

void Canvas::PlacePicture(const DrawCommand& command, const PictureSet& pictures,
                          double position_scale) {
  if (command.picture < 0 || command.picture >= pictures.Size()) return;
  const Picture& picture = pictures.Get(command.picture);
  PictureArt& art = ArtFor(command.picture, pictures);
  // This also keeps the remainder below from dividing by zero.
  if (art.bands.empty() || picture.frames <= 0) return;
  // Wraps in both directions: of four frames, 9 becomes 1 and -1 becomes 3, where a single
  // remainder would leave -1.
  const int frame = ((command.frame % picture.frames) + picture.frames) % picture.frames;
  // While the art is older than the output's scale it is stretched to fit.
  const double stretch = letterbox_.scale / art_scale_;
  // The origin belongs to the picture, so it takes the letterbox's scale even for an overlay. With
  // the letterbox at 100, a scale of 2, x = 50 and an origin of 10, a game picture starts at 180
  // and an overlay's at 130.
  const double left =
      letterbox_.x + command.x * position_scale - picture.origin_x * letterbox_.scale;
  const double top =
      letterbox_.y + command.y * position_scale - picture.origin_y * letterbox_.scale;
  Placed placed = PlacedAt(
      command.kind,
      PixelRect{Px(left), Px(top), Px(art.frame_w * stretch), Px(art.frame_h * stretch)}, Area());
  placed.picture = command.picture;
  placed.color = command.color;
  placed.source = PixelRect{frame * art.frame_w, 0, art.frame_w, art.frame_h};
  placed_.Add(placed);
}

void Canvas::PlaceRect(const DrawCommand& command, double position_scale) {
  const double left = letterbox_.x + command.x * position_scale;
  const double top = letterbox_.y + command.y * position_scale;
  // Both edges are rounded and subtracted, so rectangles that touch still touch. At scale 1, two
  // that are 1.5 wide, at 0 and 1.5, become 0 to 2 and 2 to 3; rounding the widths instead would
  // make them overlap.
  Placed placed =
      PlacedAt(command.kind,
               PixelRect{Px(left), Px(top), Px(left + command.w * position_scale) - Px(left),
                         Px(top + command.h * position_scale) - Px(top)},
               Area());
  placed.color = command.color;
  placed_.Add(placed);
}

// Finds the texture for a text or makes it, from the art cache if possible and with the font
// library otherwise. lookup_ must be filled first, as both ways read the text from it. A text that
// could not be made is stored without a texture, so a lookup that finds it does not try again.
Canvas::CachedText& Canvas::TextFor(FontId font_id, Color color, std::string_view text,
                                    const std::vector<Font>& fonts) {
  lookup_.font = font_id;
  lookup_.rgba = PackColor(color);
  lookup_.text.assign(text);
  if (CachedText* cached = texts_.Find(lookup_)) return *cached;
  CachedText made;
  if (!MadeFromKept(font_id, color, fonts, made)) Render(font_id, color, fonts, made);
  if (made.texture) {
    // Setting these once is enough, since the colour is part of the key.
    SDL_SetTextureBlendMode(made.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(made.texture.get(), color.a);
  }
  return texts_.Insert(lookup_, std::move(made));
}

// A font in hand means that Typesetter has set text_, so it needs no check of its own. On failure
// `made` is left without a texture.
void Canvas::Render(FontId font_id, Color color, const std::vector<Font>& fonts, CachedText& made) {
  TTF_Font* font = FontFor(font_id, fonts);
  if (font == nullptr) return;
  // Rendered fully opaque; the colour's own alpha is applied to the texture by TextFor.
  const SDL_Color sdl_color{color.r, color.g, color.b, 255};
  SDL_Surface* surface = text_->render_utf8_blended(font, lookup_.text.c_str(), sdl_color);
  ++texts_rendered_;
  if (surface == nullptr) return;
  // Holds until the first Update has finished, so the texts of the first frame are the ones kept:
  // those that MadeFromKept can supply before the font library is loaded.
  if (updates_ == 0) {
    cache_.KeepText(KeptTextOf(fonts[static_cast<size_t>(font_id)], color), art_scale_, surface,
                    *text_);
  }
  made.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
  made.w = surface->w;
  made.h = surface->h;
  SDL_FreeSurface(surface);
}

// Compares the nth text of this frame with the nth of the last, so an unchanged text needs no
// search of the cache. A text added in front shifts the others and costs them one lookup each. A
// text without a texture is recorded with size 0.
Canvas::TextSize Canvas::SizeOf(const DrawCommand& command, std::string_view text,
                                const std::vector<Font>& fonts) {
  if (text_sizes_.size() <= next_text_) text_sizes_.resize(next_text_ + 1);
  TextSize& size = text_sizes_[next_text_++];
  const std::uint32_t rgba = PackColor(command.color);
  if (size.font == command.font && size.rgba == rgba && size.text == text) return size;
  const CachedText& cached = TextFor(command.font, command.color, text, fonts);
  size.font = command.font;
  size.rgba = rgba;
  size.text.assign(text);
  size.w = cached.texture ? cached.w : 0;
  size.h = cached.texture ? cached.h : 0;
  return size;
}

void Canvas::PlaceText(const DrawCommand& command, std::string_view text,
                       const std::vector<Font>& fonts, double position_scale) {
  // An empty text returns before SizeOf and so takes no slot there.
  if (text.empty()) return;
  // Copied, because the reference points into a vector that later texts may enlarge.
  const TextSize size = SizeOf(command, text, fonts);
  if (size.w == 0) return;
  const double stretch = letterbox_.scale / art_scale_;
  const double w = size.w * stretch;
  double left = letterbox_.x + command.x * position_scale;
  // Alignment uses the width as it will be drawn: a text 80 wide placed at 200 starts at 160 when
  // centred and at 120 when aligned right.
  if (command.align == Align::kCenter) left -= w / 2;
  if (command.align == Align::kRight) left -= w;
  const double top = letterbox_.y + command.y * position_scale;
  Placed placed =
      PlacedAt(command.kind, PixelRect{Px(left), Px(top), Px(w), Px(size.h * stretch)}, Area());
  placed.font = command.font;
  placed.color = command.color;
  placed_.Add(placed, text);
}

}  // namespace keno::rt::sdl
