// save_codec: the player's save file (or a level snapshot) as readable JSON, and back.
//   save_codec dump <save file> [<json file>]   unscrambles; the JSON goes to stdout without a file
//   save_codec pack <json file> <save file>     scrambles; a dumped file packs back to the same bytes
//   save_codec restore <data folder> [<file>]   puts a set-aside record back (the game must not be running)
// The scramble is the game's own (VFileUtil), so this tool reads exactly what the game reads.
#include <cstdio>
#include <iostream>
#include <string>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/io/file_io.h"
#include "foundation/persist/file_util.h"
#include "foundation/persist/json_text.h"
#include "restore.h"

namespace {

int Usage() {
  std::cerr << "usage: save_codec dump <save file> [<json file>]\n"
               "       save_codec pack <json file> <save file>\n"
               "       save_codec restore <data folder> [<set-aside file>]\n";
  return 2;
}

int Dump(const std::string& saveFile, const std::string& jsonFile) {
  auto root = VFileUtil::ReadJSON(saveFile, true);
  if (!root) {
    std::cerr << "save_codec: " << saveFile << " is no readable save file\n";
    return 1;
  }
  std::string text = root->dump(2, ' ', false, engine::Json::error_handler_t::replace) + "\n";
  if (jsonFile.empty()) {
    std::cout << text;
    return 0;
  }
  return engine::fileio::WriteFileAtomic(jsonFile, text) ? 0 : 1;
}

int Pack(const std::string& jsonFile, const std::string& saveFile) {
  auto text = engine::fileio::ReadFile(jsonFile);
  std::string error;
  auto root = text ? JsonText::Parse(*text, &error) : std::nullopt;
  if (!root) {
    std::cerr << "save_codec: " << jsonFile << " is no JSON: " << (text ? error : "cannot read it") << "\n";
    return 1;
  }
  return VFileUtil::WriteJSON(saveFile, *root, true) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetOutputEnabled(false);
  engine::Log::AddSink([](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) std::cerr << line << "\n";
  });
  if (argc < 3) return Usage();
  std::string command = argv[1];
  if (command == "dump" && argc <= 4) return Dump(argv[2], argc == 4 ? argv[3] : "");
  if (command == "pack" && argc == 4) return Pack(argv[2], argv[3]);
  if (command == "restore" && argc <= 4) return save_codec::Restore(argv[2], argc == 4 ? argv[3] : "");
  return Usage();
}
