// bundle_manifest OUT VERSION BUNDLE...: writes the bundle manifest "v_manifest":
// {"__version": VERSION, "__assets": {"<file name>": "<first 128 bits of its SHA-256, hex>"}}.
// The game compares a downloaded bundle with this digest before it enters the download cache.
#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

std::string Digest128(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string data = bytes.str();
  unsigned char sha[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(data.data(), data.size(), sha, &size, EVP_sha256(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (int i = 0; i < 16; ++i) {
    hex += kHex[sha[i] >> 4];
    hex += kHex[sha[i] & 15];
  }
  return hex;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: bundle_manifest OUT VERSION BUNDLE...\n";
    return 2;
  }
  std::string text = "{\"__version\": \"" + std::string(argv[2]) + "\", \"__assets\": {";
  for (int i = 3; i < argc; ++i) {
    const std::filesystem::path bundle = argv[i];
    if (!std::filesystem::is_regular_file(bundle)) {
      std::cerr << "bundle_manifest: no file " << bundle << "\n";
      return 1;
    }
    text += (i > 3 ? ", \"" : "\"") + bundle.filename().string() + "\": \"" + Digest128(bundle) + "\"";
  }
  text += "}}\n";
  const std::filesystem::path out = argv[1];
  const std::filesystem::path temp = out.string() + ".tmp";
  {
    std::ofstream file(temp, std::ios::trunc);
    file << text;
    if (!file.flush()) {
      std::cerr << "bundle_manifest: cannot write " << temp << "\n";
      return 1;
    }
  }
  std::filesystem::rename(temp, out);
  return 0;
}
