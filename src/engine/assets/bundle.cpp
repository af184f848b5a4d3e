/*
 * Reads zip archives through libzip in two separate ways. Verify opens a file, inflates its
 * entries piece by piece under a byte budget, throws the data away and closes it again. Open
 * instead keeps the handle inside a Bundle, which finds and reads entries by name on request.
 * BundleOpening joins the two: a worker runs Verify and publishes the outcome through atomics, and
 * Result later calls Open on the thread that asks. The Bundle owns the handle until Unload
 * discards it, while decoded sprites sit in a map that can outlast it.
 */
#include "engine/assets/bundle.h"

#include <zip.h>

#include <algorithm>

#include "engine/assets/sprite.h"
#include "engine/assets/svg_rasters.h"
#include "engine/assets/texture.h"
#include "engine/core/log.h"
#include "engine/core/log_text.h"
#include "engine/core/worker_jobs.h"

namespace engine {

namespace {

// A corrupt directory can claim any size; no asset of ours comes near this.
constexpr zip_uint64_t kMaxEntryBytes = 256u << 20;

zip_t* OpenArchive(const std::filesystem::path& file, std::string* error) {
  int code = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!archive && error) {
    // With no archive there is no handle to ask for a message, so the text is built from the bare
    // code. It is copied into `error` before zip_error_fini releases it.
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    *error = zip_error_strerror(&e);
    zip_error_fini(&e);
  }
  return archive;
}

// Gives the whole entry or nothing. The claimed size is tested before the buffer is allocated, so
// a header claiming more than 256 MiB costs no memory.
std::optional<std::string> ReadEntry(zip_t* archive, zip_uint64_t index, std::string* error) {
  zip_stat_t stat;
  if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) || stat.size > kMaxEntryBytes) {
    if (error) *error = "entry " + std::to_string(index) + " has no usable size";
    return std::nullopt;
  }
  zip_file_t* f = zip_fopen_index(archive, index, 0);
  if (!f) {
    if (error) *error = zip_strerror(archive);
    return std::nullopt;
  }
  std::string data(stat.size, '\0');
  zip_int64_t got = data.empty() ? 0 : zip_fread(f, data.data(), data.size());
  // One more read reaches the end of the stream, where libzip compares the CRC.
  char extra = 0;
  const zip_int64_t tail = zip_fread(f, &extra, 1);
  // With a header size of 10, a stream of 8 bytes gives got = 8 and one of 12 gives tail = 1; both
  // are refused. An empty entry skips the first read and passes when the tail read returns 0.
  const bool whole = got == static_cast<zip_int64_t>(data.size()) && tail == 0;
  if (!whole && error)
    *error = got < 0 || tail < 0 ? zip_file_strerror(f)
                                 : "entry " + std::to_string(index) + " does not hold the " +
                                       std::to_string(data.size()) + " bytes its header says";
  // Closed only after the message is built, because zip_file_strerror reads it from the open
  // entry.
  zip_fclose(f);
  if (!whole) return std::nullopt;
  return data;
}

}  // namespace

std::shared_ptr<Bundle> Bundle::Open(const std::filesystem::path& file) {
  std::string error;
  zip_t* archive = OpenArchive(file, &error);
  if (!archive) {
    Log::Error("[Bundle] cannot open " + file.string() + ": " + error);
    return nullptr;
  }
  return std::shared_ptr<Bundle>(new Bundle(file, archive));
}

namespace {

std::string EntryName(zip_t* archive, zip_uint64_t index) {
  const char* name = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
  return "entry " + std::to_string(index) + (name ? " (" + LogQuote(name, 64) + ")" : std::string());
}

// Inflates one entry piece by piece to the end of its stream, where libzip compares the CRC.
bool CheckEntry(zip_t* archive, zip_uint64_t index, uint64_t& budget, const VerifyLimits& limits,
                std::string& error) {
  zip_stat_t stat;
  if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) || stat.size > kMaxEntryBytes) {
    error = EntryName(archive, index) + " has no usable size";
    return false;
  }
  // Refused on the claimed size, before inflating. With a budget of 128 MB, an entry of 100 MB
  // leaves 28 MB, and a following one of 40 MB stops here.
  if (stat.size > budget) {
    error = "inflates past " + std::to_string(limits.maxInflatedBytes) + " bytes at " + EntryName(archive, index);
    return false;
  }
  zip_file_t* f = zip_fopen_index(archive, index, 0);
  if (!f) {
    error = EntryName(archive, index) + ": " + zip_strerror(archive);
    return false;
  }
  char piece[64 * 1024];
  uint64_t total = 0;
  zip_int64_t got = 0;
  while ((got = zip_fread(f, piece, sizeof piece)) > 0) {
    total += static_cast<uint64_t>(got);
    if (limits.inflatedBytes) *limits.inflatedBytes += static_cast<uint64_t>(got);
    // An entry that yields more than it claimed is dropped at once, so it can overrun its claim,
    // and the budget tested above, by at most one 64 KiB piece.
    if (total > stat.size) break;
    if (limits.cancel && limits.cancel->load()) {
      error = "cancelled";
      zip_fclose(f);
      return false;
    }
  }
  if (got < 0)
    error = EntryName(archive, index) + ": " + zip_file_strerror(f);
  else if (total != stat.size)
    error = EntryName(archive, index) + " holds " + std::to_string(total) + " bytes, its header says " +
            std::to_string(stat.size);
  zip_fclose(f);
  // The min keeps that overrun from wrapping the unsigned budget round to a huge value.
  budget -= std::min(budget, total);
  // Success is read from the message, so `error` must be empty on entry. Verify ensures this by
  // stopping at the first failure.
  return error.empty();
}

}  // namespace

bool Bundle::Verify(const std::filesystem::path& file, std::string* error, const std::function<void(float)>& progress,
                    const VerifyLimits& limits) {
  std::string problem;
  zip_t* archive = OpenArchive(file, &problem);
  if (!archive) {
    if (error) *error = problem;
    return false;
  }
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  uint64_t budget = limits.maxInflatedBytes;
  bool ok = true;
  for (zip_int64_t i = 0; i < count && ok; ++i) {
    ok = CheckEntry(archive, static_cast<zip_uint64_t>(i), budget, limits, problem);
    // Also runs for the entry that failed. With four entries the second reports 0.5.
    if (progress) progress(static_cast<float>(i + 1) / static_cast<float>(count));
  }
  // The loop never runs for an archive without entries, so the final 1 is reported here.
  if (ok && count == 0 && progress) progress(1);
  zip_discard(archive);
  if (!ok && error) *error = problem;
  return ok;
}

Bundle::Bundle(std::filesystem::path file, zip* archive)
    : file_(std::move(file)), name_(file_.filename().string()), zip_(archive) {
  const zip_int64_t count = zip_get_num_entries(zip_, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* n = zip_get_name(zip_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    // Entries without a readable name are left out, so a position in names_ is not always the
    // entry's index in the zip.
    if (n) names_.emplace_back(n);
  }
}

Bundle::~Bundle() { Unload(true); }

bool Bundle::Contains(std::string_view asset) const {
  return std::find(names_.begin(), names_.end(), asset) != names_.end();
}

// A closed bundle or an absent name gives nullopt silently; only an entry that exists but cannot
// be read is logged.
std::optional<std::string> Bundle::LoadText(std::string_view asset) {
  if (!zip_) return std::nullopt;
  const zip_int64_t index = zip_name_locate(zip_, std::string(asset).c_str(), 0);
  if (index < 0) return std::nullopt;
  std::string error;
  auto data = ReadEntry(zip_, static_cast<zip_uint64_t>(index), &error);
  if (!data) Log::Error("[Bundle] " + name_ + ": cannot read " + std::string(asset) + ": " + error);
  return data;
}

std::optional<std::vector<uint8_t>> Bundle::LoadBytes(std::string_view asset) {
  auto text = LoadText(asset);
  if (!text) return std::nullopt;
  return std::vector<uint8_t>(text->begin(), text->end());
}

std::shared_ptr<Sprite> Bundle::LoadSprite(std::string_view asset) {
  // Looked up before the archive is touched, so sprites decoded earlier are still returned after
  // Unload(false).
  if (auto it = sprites_.find(asset); it != sprites_.end()) return it->second;
  auto bytes = LoadBytes(asset);
  if (!bytes) return nullptr;
  Engine* engine = Engine::TryCurrent();
  auto texture = engine ? engine->GetService<SvgRasters>().DecodeContent(*bytes, std::string(asset))
                        : Texture::DecodeContent(*bytes, std::string(asset));
  // A failure is not stored, so the next call reads and decodes the entry again.
  if (!texture) return nullptr;
  auto sprite = Sprite::FromTexture(std::move(texture), std::string(asset));
  sprites_.emplace(std::string(asset), sprite);
  return sprite;
}

// May be called repeatedly: the handle is nulled after the first discard, and the destructor
// relies on that.
void Bundle::Unload(bool unloadAllLoadedObjects) {
  if (zip_) zip_discard(zip_);
  zip_ = nullptr;
  if (unloadAllLoadedObjects) sprites_.clear();
}

BundleOpening::BundleOpening(std::filesystem::path file) : file_(std::move(file)) {
  // The ticket is taken in the capture, on the constructing thread, so the job counts as begun
  // before the worker runs. The lambda uses members through `this`, which works because worker_ is
  // declared last: it starts after them and is joined before they are destroyed.
  worker_ = std::jthread([this, job = WorkerJobs::BeginOnCurrent()]() mutable {
    std::string error;
    const bool ok = Bundle::Verify(file_, &error, [this](float p) { progress_.store(p); });
    if (!ok) Log::Error("[Bundle] cannot read " + file_.string() + ": " + error);
    verified_.store(ok);
    progress_.store(1);
    // Set after verified_, so a reader that sees done also sees the outcome. Progress reaches 1 on
    // failure too.
    done_.store(true);
    job.End();
  });
}

BundleOpening::~BundleOpening() = default;

std::shared_ptr<Bundle> BundleOpening::Result() {
  if (!done_.load()) return nullptr;
  // Opening is tried once; if it fails, later calls keep returning null. opened_ and result_ are
  // plain members, so calls must come from one thread.
  if (!opened_) {
    opened_ = true;
    if (verified_.load()) result_ = Bundle::Open(file_);
  }
  return result_;
}

}  // namespace engine
