// svg_raster: rasterises every SVG under a resources folder into <out>/<content key>.raster (see
// engine/assets/svg_rasters.h), with the game's own decoder so the pixels are the ones the game would
// draw from the SVG. Each written raster is read back and compared; rasters no SVG names any more are
// removed. Usage: svg_raster OUT_DIR RESOURCES_DIR
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/raster_file.h"
#include "engine/assets/svg_rasters.h"
#include "engine/assets/texture.h"
#include "engine/io/file_io.h"

namespace fs = std::filesystem;

namespace {

struct Job {
  fs::path svg;
  std::string raster;
};

std::span<const uint8_t> AsBytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Writes through a temporary name so an interrupted build never leaves half a file under a raster's name.
bool WriteRaster(const engine::Texture& texture, const fs::path& file) {
  const std::string bytes = engine::rasterfile::Encode(texture.Width(), texture.Height(), texture.Pixels());
  if (bytes.empty()) return false;
  fs::path temporary = file;
  temporary += ".tmp";
  std::error_code ec;
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  const bool written = !out.fail();
  if (written) fs::rename(temporary, file, ec);
  if (!written || ec) fs::remove(temporary, ec);
  return written && !ec;
}

// Empty when the raster is in place and reads back as the SVG's pixels; the fault otherwise.
std::string Rasterise(const Job& job, const fs::path& out) {
  const fs::path file = out / job.raster;
  std::error_code ec;
  if (fs::is_regular_file(file, ec)) return {};
  engine::fileio::ReadResult svg = engine::fileio::ReadRegularFile(job.svg, size_t{64} << 20);
  auto texture = svg ? engine::Texture::DecodeContent(AsBytes(svg.text), job.svg.string()) : nullptr;
  if (!texture) return "cannot decode";
  if (!WriteRaster(*texture, file)) return "cannot write " + file.string();
  engine::fileio::ReadResult written = engine::fileio::ReadRegularFile(file, size_t{64} << 20);
  auto back = written ? engine::rasterfile::Decode(AsBytes(written.text)) : nullptr;
  if (!back || back->Width() != texture->Width() || back->Height() != texture->Height() ||
      back->Pixels() != texture->Pixels()) {
    fs::remove(file, ec);
    return "the raster does not read back as the same pixels";
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: svg_raster OUT_DIR RESOURCES_DIR\n";
    return 2;
  }
  const fs::path out = argv[1];
  const fs::path resources = argv[2];
  std::error_code ec;
  fs::create_directories(out, ec);
  std::vector<Job> jobs;
  for (auto it = fs::recursive_directory_iterator(resources, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".svg") continue;
    engine::fileio::ReadResult svg = engine::fileio::ReadRegularFile(it->path(), size_t{64} << 20);
    if (svg) jobs.push_back({it->path(), engine::SvgRasters::RasterName(AsBytes(svg.text))});
  }
  if (ec) {
    std::cerr << "svg_raster: cannot list " << resources << ": " << ec.message() << "\n";
    return 1;
  }

  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex report;
  auto work = [&] {
    for (size_t i; (i = next++) < jobs.size();) {
      std::string fault = Rasterise(jobs[i], out);
      if (fault.empty()) continue;
      failed = true;
      std::lock_guard lock(report);
      std::cerr << "svg_raster: " << jobs[i].svg.string() << ": " << fault << "\n";
    }
  };
  std::vector<std::thread> threads;
  const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  for (unsigned t = 0; t < count; ++t) threads.emplace_back(work);
  for (std::thread& t : threads) t.join();

  std::set<std::string> wanted;
  for (const Job& job : jobs) wanted.insert(job.raster);
  for (const fs::path& file : engine::fileio::ListRegularFiles(out))
    if (!wanted.contains(file.filename().string())) fs::remove(file, ec);
  std::cout << "svg_raster: " << wanted.size() << " rasters in " << out.string() << "\n";
  return failed ? 1 : 0;
}
