// Raster files: pictures come back pixel for pixel whatever runs they break into, flat art packs small,
// and anything but a whole file the encoder wrote is refused without reading past its bytes.
#include "engine/assets/raster_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <functional>
#include <random>

#include "engine/assets/texture.h"

namespace {

namespace rasterfile = engine::rasterfile;

// Returns a view and not a copy, so the string must outlive the span. A temporary passed inside a
// Decode call lives until that whole expression ends, which is long enough.
std::span<const uint8_t> AsBytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Fills the pixels row by row, so the pixel at (x, y) lands at index y * width + x. A generator
// that keeps state, such as the noise, is also called in that order.
std::vector<uint32_t> Picture(int width, int height, const std::function<uint32_t(int, int)>& pixel) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.push_back(pixel(x, y));
  return pixels;
}

TEST(RasterFile, PicturesComeBackPixelForPixel) {
  // The fixed seed gives the same noise on each run, so a failure can be repeated. The lambda
  // holds the generator by reference, and its copies therefore continue one shared sequence.
  std::mt19937 random(7);
  auto noise = [&random](int, int) { return static_cast<uint32_t>(random()); };
  const std::vector<uint32_t> noiseRow = Picture(37, 1, noise);
  // The shapes favour different runs: the vertical gradient is constant along a row, the
  // horizontal one repeats the row above, and noise offers hardly any repetition. The one-pixel
  // column makes every neighbouring pixel a new row.
  struct Case {
    const char* what;
    int width, height;
    std::function<uint32_t(int, int)> pixel;
  } cases[] = {
      {"one pixel", 1, 1, [](int, int) { return 0x80402010u; }},
      {"one flat colour", 64, 48, [](int, int) { return 0xff336699u; }},
      {"a vertical gradient", 90, 120, [](int, int y) { return 0xff000000u | static_cast<uint32_t>(y) << 8; }},
      {"a horizontal gradient", 300, 20, [](int x, int) { return 0xff000000u | static_cast<uint32_t>(x); }},
      {"noise", 53, 41, noise},
      // The same noisy row again and again: one run from the row above spans many rows.
      {"repeated rows", 37, 30, [&noiseRow](int x, int) { return noiseRow[static_cast<size_t>(x)]; }},
      {"one column", 1, 200, [](int, int y) { return y % 3 == 0 ? 0u : 0xffffffffu; }},
      {"flat with specks", 120, 90,
       [](int x, int y) { return (x * 7 + y * 13) % 97 == 0 ? 0xfff3c4ffu : 0xff361610u; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint32_t> pixels = Picture(c.width, c.height, c.pixel);
    const std::string file = rasterfile::Encode(c.width, c.height, pixels);
    auto texture = rasterfile::Decode(AsBytes(file));
    ASSERT_TRUE(texture);
    // The sizes are checked apart from the pixels, because a flat pixel list alone could not tell
    // a picture from one with width and height swapped.
    EXPECT_EQ(texture->Width(), c.width);
    EXPECT_EQ(texture->Height(), c.height);
    EXPECT_EQ(texture->Pixels(), pixels);
  }
}

TEST(RasterFile, FlatArtPacksToAFractionOfItsPixels) {
  const int w = 1080, h = 1920;
  const std::vector<uint32_t> sky =
      Picture(w, h, [](int x, int y) { return (x * 31 + y * 17) % 4001 == 0 ? 0xffc4f3ffu : 0xff000000u | y / 8; });
  // The 4 is the bytes per pixel, so the limit is one percent of the raw size: 1080 * 1920 pixels
  // take 8294400 bytes, and the file must stay below 82944.
  EXPECT_LT(rasterfile::Encode(w, h, sky).size(), sky.size() * 4 / 100);
}

// A file with the encoder's header over `runs` (the inflated run stream), deflated as the encoder does.
std::string FileWithRuns(uint32_t width, uint32_t height, const std::string& runs) {
  // A real encode supplies the first 8 bytes of the header. Cutting at 20 drops its stream, and
  // the three words written at offsets 8, 12 and 16 replace the width, the height and the inflated
  // size of the runs.
  std::string file = rasterfile::Encode(1, 1, std::vector<uint32_t>{0});
  file.resize(20);
  const uint32_t words[3] = {width, height, static_cast<uint32_t>(runs.size())};
  std::memcpy(file.data() + 8, words, sizeof words);
  // compressBound gives the worst-case size for the buffer; compress then overwrites packed with
  // the size really used.
  uLongf packed = compressBound(runs.size());
  std::string stream(packed, '\0');
  compress(reinterpret_cast<Bytef*>(stream.data()), &packed, reinterpret_cast<const Bytef*>(runs.data()), runs.size());
  // Without this trim the unused tail of the buffer would follow the stream, and the decoder
  // refuses extra bytes there.
  stream.resize(packed);
  return file + stream;
}

// Writes one run: the count shifted left by two with the kind in the low two bits, then seven bits
// per byte, lowest first, with the top bit set while more follow. Runs(4, 1) gives 4 * 4 + 1 = 17,
// the single byte 0x11; Runs(40, 2) gives 162, the bytes 0xa2 0x01. Kind 0 is followed by literal
// pixels, 1 by one fill colour, and 2 copies the row above without data.
std::string Runs(uint32_t count, uint32_t kind, std::string data = {}) {
  std::string out;
  uint64_t value = uint64_t{count} << 2 | kind;
  for (; value >= 0x80; value >>= 7) out.push_back(static_cast<char>(value | 0x80));
  out.push_back(static_cast<char>(value));
  return out + data;
}

const std::string kColour("\x10\x20\x30\xff", 4);

TEST(RasterFile, RefusesAnythingButAWholeFile) {
  const std::vector<uint32_t> pixels = Picture(16, 16, [](int x, int y) { return static_cast<uint32_t>(x * y); });
  const std::string good = rasterfile::Encode(16, 16, pixels);
  ASSERT_TRUE(rasterfile::Decode(AsBytes(good)));
  // Both kinds of input must decode first; otherwise the refusals below could come from a badly
  // crafted frame instead of the defect each case names.
  ASSERT_TRUE(rasterfile::Decode(AsBytes(FileWithRuns(2, 2, Runs(4, 1, kColour))))) << "the crafted file's frame holds";

  uint32_t runBytes = 0;
  std::memcpy(&runBytes, good.data() + 16, 4);
  // Each change works on a fresh copy of the good file, so a case carries one defect only.
  auto with = [&good](const std::function<void(std::string&)>& change) {
    std::string bytes = good;
    change(bytes);
    return bytes;
  };
  // The offset and value are captured by copy because the returned function runs after setWord has
  // ended.
  auto setWord = [](size_t at, uint32_t value) {
    return [at, value](std::string& b) { std::memcpy(b.data() + at, &value, 4); };
  };
  // The crafted cases are all meant for a 2 by 2 picture, so four pixels are exact, three fall
  // short and five overrun. Where the total is right, something else must cause the refusal: the
  // zero-length run is followed by a full fill, and the copy run comes where no row lies above.
  // Four literal pixels need 16 bytes but get 8.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"a PNG", "\x89PNG\r\n\x1a\n"},
      {"the header cut", good.substr(0, 15)},
      {"the stream cut", good.substr(0, good.size() - 1)},
      {"a byte after the stream", good + "x"},
      {"a stream byte changed", with([](std::string& b) { b[b.size() - 2] ^= 0x5a; })},
      {"another magic", with([](std::string& b) { b[0] = 'X'; })},
      {"no width", with(setWord(8, 0))},
      {"too many pixels", with(setWord(8, 9000))},
      {"a run stream of another size", with(setWord(16, runBytes + 1))},
      {"a run stream beyond any picture", with(setWord(16, 0xffffffffu))},
      {"runs short of the picture", FileWithRuns(2, 2, Runs(3, 1, kColour))},
      {"a run past the picture", FileWithRuns(2, 2, Runs(5, 1, kColour))},
      {"a run of nothing", FileWithRuns(2, 2, Runs(0, 1, kColour) + Runs(4, 1, kColour))},
      {"the row above on the first row", FileWithRuns(2, 2, Runs(2, 2) + Runs(2, 1, kColour))},
      {"literal pixels cut", FileWithRuns(2, 2, Runs(4, 0, kColour + kColour))},
      {"a fill without its colour", FileWithRuns(2, 2, Runs(4, 1, "\x10\x20"))},
      {"an unknown kind", FileWithRuns(2, 2, Runs(4, 3, kColour))},
      {"a count too long", FileWithRuns(2, 2, std::string(6, '\x81') + '\x01')},
      {"bytes after the runs", FileWithRuns(2, 2, Runs(4, 1, kColour) + std::string(1, '\0'))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(rasterfile::Decode(AsBytes(c.bytes)));
  }
}

}  // namespace
