// Writes the seeds of the game data fuzzer into the folder it is given
// (fuzz/corpus/gamedata): a small file of each format the readers take, and
// a HOG archive holding one of each, all made here from the formats' layout.
//
//   build-fuzz/fuzz/gamedata_seeds fuzz/corpus/gamedata
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/gamedata_writers.h"

namespace {

using namespace quillon::testing;

// The glyphs stand in character order, one for each of 'a' to 'c', and each has as many rows as
// the height, so the range, the height and both tables must change together. The proportional
// glyphs are 1, 3 and 9 pixels wide, and the cell width is that of the widest.
FontSpec Font(bool proportional, bool colour, bool kerned) {
  FontSpec spec;
  spec.width = proportional ? 9 : 3;
  spec.height = 3;
  spec.proportional = proportional;
  spec.colour = colour;
  spec.kerned = kerned;
  spec.first = 'a';
  spec.last = 'c';
  spec.glyphs = proportional ? std::vector<std::vector<std::string>>{{"#", ".", "#"}, {"#.#", "###", "#.#"}, {"#.......#", ".#######.", "#.......#"}}
                             : std::vector<std::vector<std::string>>{{"#.#", ".#.", "#.#"}, {"###", "#.#", "###"}, {"..#", ".#.", "#.."}};
  return spec;
}

BbmSpec Bbm(bool planar, bool packed, int planes, int masking) {
  BbmSpec spec;
  spec.planar = planar;
  spec.packed = packed;
  spec.planes = planes;
  spec.masking = masking;
  spec.width = 5;
  spec.height = 3;
  // Row by row, 5 x 3 = 15 values. The highest is 7, so 3 planes (0 to 7) are the fewest that can
  // hold them. The seven 7s in a row give packing a run to shorten.
  spec.pixels = {0, 1, 2, 3, 4, 5, 6, 7, 7, 7, 7, 7, 7, 7, 1};
  spec.colours = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  return spec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  // In a PCX file a byte from 0xC0 up starts a run, so a pixel of that value can't stand there as
  // a plain byte.
  const std::vector<std::uint8_t> pixels{1, 1, 1, 1, 2, 0xC0, 3, 3, 0, 0, 0, 0};
  const std::vector<Rgb8> colours{{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 0, 255}};
  const std::vector<std::pair<std::string, std::string>> files{
      {"font3-1.fnt", PsfnBytes(Font(true, false, true))},
      {"fixed.fnt", PsfnBytes(Font(false, false, false))},
      {"colour.fnt", PsfnBytes(Font(true, true, false))},
      {"brief03.pcx", PcxBytes(4, 3, pixels, colours)},
      {"padded.pcx", PcxBytes(4, 3, pixels, colours, 6)},
      {"earth.bbm", BbmBytes(Bbm(false, true, 8, 0))},
      {"moon01.bbm", BbmBytes(Bbm(true, false, 3, 1))},
      {"sun.bbm", BbmBytes(Bbm(true, true, 4, 2))},
  };
  const std::string folder = argv[1];
  const auto write = [&](const std::string& name, const std::string& bytes) {
    // The folder must exist already, as opening a stream creates none.
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
  };
  bool written = true;
  // The write stands left of &&, so one failure doesn't skip the files after it.
  for (const auto& [name, bytes] : files) written = write(name, bytes) && written;
  written = write("descent2.hog", HogBytes(files)) && written;
  return written ? 0 : 1;
}
