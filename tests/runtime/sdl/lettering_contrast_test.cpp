// The words the pictures carry (the buttons', the win ribbon's and the bonus sign's, the stand-in
// adverts') stand out from what they are written on: measured in each picture rendered by the
// game's canvas, with its lettering and with its lettering left out. The art script marks a
// word (its letters and the dark outline round them) and its type size; each pixel of the word
// is measured against the face under it by the higher contrast of the word's two colours there,
// its letters' and its outline's: a narrow outline is part of the letters it edges. At least
// 4.5:1, or 3:1 for words of 24 pixels and more, over every look of every picture with a word in
// play (a dim button's word is not marked: it names a control out of play), in both
// arrangements: a portrait picture drawn from a landscape one's art at its own, smaller size is
// measured at that size.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <unistd.h>

#include "game/catalog.h"
#include "runtime/draw_list.h"
#include "runtime/runtime.h"
#include "runtime/sdl/rendered_frames.h"

namespace keno::rt::sdl {
namespace {

const std::filesystem::path kPictureDir = std::filesystem::path(KENO_ASSET_DIR) / "pictures";

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::regex& MarkedLettering() {
  static const std::regex marked(R"re(<path [^>]*data-lettering="(fill|outline)"[^>]*/>)re");
  return marked;
}

struct Lettered {
  std::string picture;  // the catalogue's name
  std::string art;      // the SVG it is drawn from
  double size = 0;      // the type size of its smallest word, in the art's pixels
};
void PrintTo(const Lettered& lettered, std::ostream* out) {
  *out << lettered.picture;
}

// Every picture of the catalogue whose art carries a marked word.
std::vector<Lettered> LetteredPictures() {
  Runtime runtime;
  RegisterCatalog(runtime);
  std::vector<Lettered> found;
  for (PictureId id = 0; id < runtime.pictures().Size(); ++id) {
    const Picture& picture = runtime.pictures().Get(id);
    const std::string art = picture.art.empty() ? picture.name : picture.art;
    const std::string svg = ReadText(kPictureDir / (art + ".svg"));
    // The art script gives each word's letters their type size.
    static const std::regex sized(R"re(data-lettering="fill" data-size="([0-9.]+)")re");
    double size = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), sized);
         it != std::sregex_iterator(); ++it) {
      const double each = std::stod((*it)[1].str());
      size = size == 0 ? each : std::min(size, each);
    }
    if (size > 0) found.push_back({picture.name, art, size});
  }
  return found;
}

// Draws single pictures of the catalogue, at their own size, from the SVGs of one folder.
class PictureRenderer {
 public:
  PictureRenderer(Runtime& runtime, const Picture& picture, const std::filesystem::path& folder)
      : runtime_(runtime),
        width_(static_cast<int>(std::ceil(picture.width))),
        height_(static_cast<int>(std::ceil(picture.height))),
        output_(width_, height_) {
    output_.canvas = std::make_unique<Canvas>(
        output_.renderer, CanvasSources{folder, {"/usr/share/fonts/truetype/dejavu"}, {}});
    output_.canvas->SetOutputSize(width_, height_);
    output_.SetLogicalSize(picture.width, picture.height);
    output_.canvas->set_redraw_everything(true);
  }
  FramePixels Render(PictureId id, int frame) {
    const Picture& picture = runtime_.pictures().Get(id);
    DrawList list;
    list.Picture(id, frame, picture.origin_x, picture.origin_y);
    output_.canvas->Draw(list, runtime_.pictures(), runtime_.fonts(), nullptr);
    SDL_RenderPresent(output_.renderer);
    return PixelsOf(output_);
  }

 private:
  Runtime& runtime_;
  int width_;
  int height_;
  SoftwareOutput output_;
};

struct WordMeasure {
  double ratio = 0;
  std::uint32_t word = 0;  // the word's colour that decides, and the face under it
  std::uint32_t face = 0;
  size_t pixels = 0;
};

// The word of one look: the pixels the lettering changes. Its colours are the darkest and the
// lightest it shows (a stray twentieth of its pixels apart): the letters and their outline. Each
// of its pixels is measured against the face under it by the higher contrast of the two.
WordMeasure MeasureWord(const FramePixels& whole, const FramePixels& face) {
  std::vector<std::pair<double, std::uint32_t>> shades;  // the word's pixels by luminance
  for (size_t i = 0; i < whole.size(); ++i) {
    if (whole[i] != face[i]) shades.emplace_back(Luminance(whole[i]), whole[i]);
  }
  WordMeasure measure;
  measure.pixels = shades.size();
  if (shades.empty()) return measure;
  std::sort(shades.begin(), shades.end());
  const size_t stray = static_cast<size_t>(static_cast<double>(shades.size()) * 0.05);
  const std::pair<double, std::uint32_t> colours[] = {shades[stray],
                                                      shades[shades.size() - 1 - stray]};
  std::vector<std::tuple<double, std::uint32_t, std::uint32_t>> ratios;
  for (size_t i = 0; i < whole.size(); ++i) {
    if (whole[i] == face[i]) continue;
    const double under = Luminance(face[i]);
    const auto& [dark, light] = colours;
    const double with_dark = Contrast(dark.first, under);
    const double with_light = Contrast(light.first, under);
    ratios.emplace_back(std::max(with_dark, with_light),
                        with_dark > with_light ? dark.second : light.second, face[i]);
  }
  std::sort(ratios.begin(), ratios.end(), std::greater<>());
  // As for the screen's texts: the worst twentieth of the word's pixels does not decide.
  const size_t kept = MeasuredShare(ratios.size());
  std::tie(measure.ratio, measure.word, measure.face) = ratios[kept - 1];
  return measure;
}

class PictureLettering : public testing::TestWithParam<Lettered> {
 protected:
  // The folder of the art with its marked lettering left out.
  static void SetUpTestSuite() {
    faces_ = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                       ("keno-faces-" + std::to_string(::getpid())));
    std::filesystem::create_directories(*faces_);
    for (const Lettered& lettered : LetteredPictures()) {
      const std::string svg = ReadText(kPictureDir / (lettered.art + ".svg"));
      std::ofstream(*faces_ / (lettered.art + ".svg"), std::ios::binary)
          << std::regex_replace(svg, MarkedLettering(), "");
    }
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(*faces_);
    delete faces_;
    faces_ = nullptr;
  }
  static std::filesystem::path* faces_;
};
std::filesystem::path* PictureLettering::faces_ = nullptr;

TEST_P(PictureLettering, StandsOutFromWhatItIsWrittenOn) {
  Runtime runtime;
  RegisterCatalog(runtime);
  const PictureId id = runtime.pictures().Find(GetParam().picture);
  ASSERT_NE(id, kNoPicture);
  const Picture& picture = runtime.pictures().Get(id);
  // The size on the screen: a portrait picture drawn from a larger one's art is smaller.
  const double size = GetParam().size * picture.height /
                      runtime.pictures().Get(runtime.pictures().Find(GetParam().art)).height;
  const double needed = NeededTextContrast(size);
  PictureRenderer whole(runtime, picture, kPictureDir);
  PictureRenderer faces(runtime, picture, *faces_);
  int measured = 0;
  for (int frame = 0; frame < picture.frames; ++frame) {
    const WordMeasure word = MeasureWord(whole.Render(id, frame), faces.Render(id, frame));
    if (word.pixels == 0) continue;  // a look without a word in play
    ++measured;
    EXPECT_GE(word.ratio, needed) << "frame " << frame << ": the word at " << size << " px, #"
                                  << std::hex << word.word << " on #" << word.face << std::dec
                                  << " (" << word.pixels << " pixels)";
  }
  EXPECT_GT(measured, 0) << "no look of the picture shows its word";
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureLettering, testing::ValuesIn(LetteredPictures()),
                         [](const testing::TestParamInfo<Lettered>& param_info) {
                           return param_info.param.picture;
                         });

}  // namespace
}  // namespace keno::rt::sdl
