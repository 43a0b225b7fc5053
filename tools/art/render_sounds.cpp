// Writes every recipe in a sounds file to <out_dir>/<Name>.wav (mono, 16-bit),
// so the synthesised sounds can be listened to and measured.
//
//   g++ -std=c++20 -O2 -Isrc src/runtime/sound_synth.cpp
//       tools/art/render_sounds.cpp -o /tmp/render_sounds
//   /tmp/render_sounds assets/sounds.txt /tmp/sounds 44100
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "runtime/sound_synth.h"

namespace {

void WriteLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xffu));
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int sample_rate) {
  std::ofstream out(path, std::ios::binary);
  const auto data_bytes = static_cast<uint32_t>(samples.size() * 2);
  const auto rate = static_cast<uint32_t>(sample_rate);
  out.write("RIFF", 4);
  WriteLittleEndian(out, 36 + data_bytes, 4);
  out.write("WAVEfmt ", 8);
  WriteLittleEndian(out, 16, 4);  // format chunk size
  WriteLittleEndian(out, 1, 2);   // PCM
  WriteLittleEndian(out, 1, 2);   // mono
  WriteLittleEndian(out, rate, 4);
  WriteLittleEndian(out, rate * 2, 4);  // bytes per second
  WriteLittleEndian(out, 2, 2);         // bytes per frame
  WriteLittleEndian(out, 16, 2);        // bits per sample
  out.write("data", 4);
  WriteLittleEndian(out, data_bytes, 4);
  for (const int16_t sample : samples) {
    WriteLittleEndian(out, static_cast<uint16_t>(sample), 2);
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: render_sounds <sounds.txt> <out_dir> [sample_rate]\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const auto list = keno::rt::ParseSoundRecipes(text.str());
  if (!list.ok()) {
    std::cerr << argv[1] << ": " << list.error << "\n";
    return 1;
  }
  const int sample_rate = argc > 3 ? std::atoi(argv[3]) : 44100;
  for (const auto& recipe : list.recipes) {
    const std::string path = std::string(argv[2]) + "/" + recipe.name + ".wav";
    if (!WriteWav(path, keno::rt::Synthesize(recipe, sample_rate), sample_rate)) {
      std::cerr << "cannot write " << path << "\n";
      return 1;
    }
    std::cout << path << "\n";
  }
  return 0;
}
