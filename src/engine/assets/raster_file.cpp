#include "engine/assets/raster_file.h"

#include <zlib.h>
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/assets/image_header.h"
#include "engine/assets/texture.h"

namespace engine::rasterfile {
namespace {

static_assert(std::endian::native == std::endian::little, "pixels and header words are stored little-endian");

// Header: magic, width, height, size of the run stream once inflated; the deflated run stream follows.
constexpr char kMagic[8] = {'R', 'A', 'S', 'T', 'E', 'R', '\x1a', '\x01'};
constexpr size_t kHeaderBytes = sizeof kMagic + 3 * 4;
// deflate packs at most about 1032 bytes into one, so a claimed run stream beyond that is refused
// before anything is allocated for it.
constexpr uint64_t kMaxInflateRatio = 1032;

// A run is a varint of count << 2 | kind, then a colour (Fill) or `count` colours (Literal).
enum Kind : uint32_t { Literal = 0, Fill = 1, Above = 2 };
// Runs shorter than this are cheaper as literals.
constexpr size_t kMinRun = 2;

void PutWord(std::string& out, uint32_t word) { out.append(reinterpret_cast<const char*>(&word), 4); }

void PutVarint(std::string& out, uint64_t value) {
  for (; value >= 0x80; value >>= 7) out.push_back(static_cast<char>(value | 0x80));
  out.push_back(static_cast<char>(value));
}

std::string EncodeRuns(int width, std::span<const uint32_t> pixels) {
  std::string runs;
  const size_t n = pixels.size();
  const size_t w = static_cast<size_t>(width);
  size_t literalFrom = 0;
  auto flushLiteral = [&](size_t end) {
    if (end == literalFrom) return;
    PutVarint(runs, uint64_t{end - literalFrom} << 2 | Literal);
    runs.append(reinterpret_cast<const char*>(&pixels[literalFrom]), (end - literalFrom) * 4);
  };
  for (size_t i = 0; i < n;) {
    size_t fill = 1;
    while (i + fill < n && pixels[i + fill] == pixels[i]) ++fill;
    size_t above = 0;
    if (i >= w)
      while (i + above < n && pixels[i + above] == pixels[i + above - w]) ++above;
    if (std::max(fill, above) < kMinRun) {
      ++i;
      continue;
    }
    flushLiteral(i);
    if (above >= fill) {
      PutVarint(runs, uint64_t{above} << 2 | Above);
      i += above;
    } else {
      PutVarint(runs, uint64_t{fill} << 2 | Fill);
      PutWord(runs, pixels[i]);
      i += fill;
    }
    literalFrom = i;
  }
  flushLiteral(n);
  return runs;
}

uint32_t ReadWord(const uint8_t* at) {
  uint32_t word;
  std::memcpy(&word, at, 4);
  return word;
}

// Writes the runs into `pixels`; false unless they cover it exactly.
bool DecodeRuns(std::span<const uint8_t> runs, size_t width, std::vector<uint32_t>& pixels) {
  const uint8_t* at = runs.data();
  const uint8_t* const end = at + runs.size();
  uint32_t* const first = pixels.data();
  uint32_t* out = first;
  uint32_t* const last = first + pixels.size();
  while (at < end) {
    uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
      if (at == end || shift > 35) return false;
      const uint8_t byte = *at++;
      value |= uint64_t{byte & 0x7fu} << shift;
      if (!(byte & 0x80)) break;
    }
    const uint64_t count = value >> 2;
    if (count == 0 || count > static_cast<uint64_t>(last - out)) return false;
    switch (value & 3) {
      case Literal:
        if (static_cast<uint64_t>(end - at) / 4 < count) return false;
        std::memcpy(out, at, count * 4);
        at += count * 4;
        break;
      case Fill:
        if (end - at < 4) return false;
        std::fill_n(out, count, ReadWord(at));
        at += 4;
        break;
      case Above:
        if (static_cast<size_t>(out - first) < width) return false;
        // In pieces of at most a row, so that source and destination never overlap.
        for (uint64_t left = count; left > 0;) {
          const size_t piece = std::min<uint64_t>(left, width);
          std::memcpy(out, out - width, piece * 4);
          out += piece;
          left -= piece;
        }
        continue;
      default:
        return false;
    }
    out += count;
  }
  return out == last;
}

// The picture's memory with its pages mapped by one call instead of one fault per page as the pixels are
// first written: on a virtual machine those faults are most of what loading a big picture costs. A kernel
// without the call refuses it, and the pages fault as before.
std::vector<uint32_t> FreshPixels(size_t count) {
  std::vector<uint32_t> pixels;
  pixels.reserve(count);
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(pixels.data()) + page - 1) & ~(page - 1);
  const uintptr_t end = reinterpret_cast<uintptr_t>(pixels.data() + count) & ~(page - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#endif
  pixels.resize(count);
  return pixels;
}

}  // namespace

std::string Encode(int width, int height, std::span<const uint32_t> pixels) {
  const std::string runs = EncodeRuns(width, pixels);
  uLongf packedSize = compressBound(runs.size());
  std::string file(kHeaderBytes + packedSize, '\0');
  std::memcpy(file.data(), kMagic, sizeof kMagic);
  const uint32_t words[3] = {static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                             static_cast<uint32_t>(runs.size())};
  std::memcpy(file.data() + sizeof kMagic, words, sizeof words);
  if (compress2(reinterpret_cast<Bytef*>(file.data() + kHeaderBytes), &packedSize,
                reinterpret_cast<const Bytef*>(runs.data()), runs.size(), Z_BEST_COMPRESSION) != Z_OK)
    return {};
  file.resize(kHeaderBytes + packedSize);
  return file;
}

std::shared_ptr<Texture> Decode(std::span<const uint8_t> bytes) {
  if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return nullptr;
  const uint32_t width = ReadWord(bytes.data() + 8);
  const uint32_t height = ReadWord(bytes.data() + 12);
  const uint32_t runBytes = ReadWord(bytes.data() + 16);
  if (!IsAcceptedImageSize({width, height, ""})) return nullptr;
  const std::span<const uint8_t> packed = bytes.subspan(kHeaderBytes);
  const uint64_t pixelCount = uint64_t{width} * height;
  // A literal of every pixel, each behind the longest varint, is the most any picture needs.
  if (runBytes > pixelCount * 9 || runBytes > packed.size() * kMaxInflateRatio) return nullptr;

  std::vector<uint8_t> runs(runBytes);
  uLongf inflated = runBytes;
  uLong consumed = packed.size();
  // Inflating checks the stream's Adler-32; all of the bytes after the header must be that stream.
  if (uncompress2(runs.data(), &inflated, packed.data(), &consumed) != Z_OK || inflated != runBytes ||
      consumed != packed.size())
    return nullptr;
  std::vector<uint32_t> pixels = FreshPixels(pixelCount);
  if (!DecodeRuns(runs, width, pixels)) return nullptr;
  return std::make_shared<Texture>(static_cast<int>(width), static_cast<int>(height), std::move(pixels));
}

}  // namespace engine::rasterfile
