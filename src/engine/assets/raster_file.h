// Raster files: decoded RGBA pictures stored so that loading one costs little more than writing its
// pixels. Vector art is mostly flat fills, gradients and rows like the one above, so the pixels are kept
// as runs (one colour repeated, a stretch of the row above, literal pixels) and the runs deflated; the
// deflated stream is a small fraction of the pixels, where a PNG inflates every byte of every row.
// Only the build writes them (tools/svg_raster); reading checks the header, the deflate stream's
// checksum and every run against the picture's bounds, and refuses anything else.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Texture;

namespace rasterfile {

// The file's bytes for a picture of `width` x `height` pixels (0xAABBGGRR words, rows top to bottom).
std::string Encode(int width, int height, std::span<const uint32_t> pixels);
// The picture, or null when the bytes are not a whole raster file of an accepted size.
std::shared_ptr<Texture> Decode(std::span<const uint8_t> bytes);

}  // namespace rasterfile
}  // namespace engine
