// bundle_pack OUT.bundle [FILE...]: packs text assets into a zip bundle, each entry named after its
// file without the extension ("level_en_1.json" becomes the asset "level_en_1"). Entries are
// written in the order given with a fixed time stamp, so the same files give the same bundle.
// Without files it writes an empty archive (libzip writes none for an archive without entries).
// bundle_pack OUT.bundle --root DIR: every file under DIR, its asset path kept without the extension
// ("Sprites/water.svg" becomes "Sprites/water"), in path order.
// --store after OUT.bundle keeps the entries uncompressed: the level texts are read whole at start-up,
// where inflating them cost more than the rest of their loading.
#include <zip.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

// The end-of-central-directory record alone: a zip archive with no entries.
bool WriteEmptyArchive(const std::filesystem::path& path) {
  const char record[22] = {'P', 'K', 5, 6};
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(record, sizeof record);
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: bundle_pack OUT.bundle [--store] [FILE... | --root DIR]\n";
    return 2;
  }
  const std::filesystem::path outPath = argv[1];
  const bool store = argc > 2 && std::string(argv[2]) == "--store";
  if (store) {
    --argc;
    ++argv;
  }
  std::vector<std::pair<std::filesystem::path, std::string>> entries;
  if (argc == 4 && std::string(argv[2]) == "--root") {
    const std::filesystem::path root = argv[3];
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
      if (e.is_regular_file()) {
        std::filesystem::path rel = std::filesystem::relative(e.path(), root);
        entries.push_back({e.path(), (rel.parent_path() / rel.stem()).generic_string()});
      }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  } else {
    for (int i = 2; i < argc; ++i) entries.push_back({argv[i], std::filesystem::path(argv[i]).stem().string()});
  }
  const std::filesystem::path temp = outPath.string() + ".tmp";
  std::filesystem::remove(temp);
  if (entries.empty()) {
    if (!WriteEmptyArchive(temp)) {
      std::cerr << "bundle_pack: cannot write " << temp << "\n";
      return 1;
    }
    std::filesystem::rename(temp, outPath);
    return 0;
  }
  int err = 0;
  zip_t* zip = zip_open(temp.c_str(), ZIP_CREATE | ZIP_EXCL, &err);
  if (!zip) {
    std::cerr << "bundle_pack: cannot create " << temp << "\n";
    return 1;
  }
  for (const auto& [file, name] : entries) {
    zip_source_t* source = zip_source_file(zip, file.c_str(), 0, -1);
    const zip_int64_t index = source ? zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      std::cerr << "bundle_pack: cannot add " << file << ": " << zip_strerror(zip) << "\n";
      if (source) zip_source_free(source);
      zip_discard(zip);
      return 1;
    }
    zip_file_set_mtime(zip, static_cast<zip_uint64_t>(index), 0, 0);
    if (store && zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) != 0) {
      std::cerr << "bundle_pack: cannot store " << file << ": " << zip_strerror(zip) << "\n";
      zip_discard(zip);
      return 1;
    }
  }
  if (zip_close(zip) != 0) {
    std::cerr << "bundle_pack: cannot write " << temp << ": " << zip_strerror(zip) << "\n";
    zip_discard(zip);
    return 1;
  }
  std::filesystem::rename(temp, outPath);
  return 0;
}
