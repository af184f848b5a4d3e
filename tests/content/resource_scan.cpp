/*
 * Reads the project's sources and resources from disk and turns them into lists of names that
 * tests can check. Sources are stripped of comments and cut into lines, regular expressions pick
 * names out of them, and each name travels with its file as a Use. Scene files are parsed to JSON
 * and walked object by object through a visitor. Both collections are read on first request and
 * then kept, so later calls share them and files changed during a run are not seen. Missing takes
 * the collected uses with a test for existence and returns the report, where an empty string means
 * success.
 */
#include "content/resource_scan.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace content {
namespace {

// A file that cannot be opened gives an empty string, not an error; ReadJson then turns that into
// a discarded value.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Extensions are compared exactly, with their dot and in their case: ".h" does not match "x.H".
std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& root,
                                              std::initializer_list<std::string_view> extensions) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end()) files.push_back(entry.path());
  }
  // The order of directory iteration is unspecified; sorting gives the sources, the scenes and the
  // uses drawn from them the same order on each run.
  std::sort(files.begin(), files.end());
  return files;
}

std::string Relative(const std::filesystem::path& file) {
  return std::filesystem::relative(file, ProjectRoot()).generic_string();
}

// Depth first, a parent before its children. Nested objects that are plain data are visited too,
// so a visitor has to filter by type or key. A scalar or a discarded root matches neither branch
// and ends the walk.
void Walk(const SceneFile& scene, const engine::Json& node, const ComponentVisit& visit) {
  if (node.is_object()) {
    auto type = node.find("type");
    visit(scene, node, type != node.end() && type->is_string() ? type->get<std::string>() : std::string());
    for (const auto& [key, value] : node.items()) Walk(scene, value, visit);
  } else if (node.is_array()) {
    for (const engine::Json& item : node) Walk(scene, item, visit);
  }
}

// The extension is appended to the text instead of replacing one, so a stem with a dot of its own
// keeps it: "a.b" is tried as "a.b.png".
bool IsImage(const std::filesystem::path& stem) {
  for (const char* ext : {".png", ".svg", ".jpg"})
    if (std::filesystem::is_regular_file(stem.string() + ext)) return true;
  return false;
}

}  // namespace

std::filesystem::path ProjectRoot() { return QUILL_SOURCE_DIR; }
std::filesystem::path ResourceRoot() { return QUILL_RESOURCE_DIR; }

// A state machine over single characters. Blanked characters become spaces and newlines stay, so
// the text keeps its length and its lines, which the search by line in FindInSources relies on.
std::string BlankComments(std::string_view code) {
  std::string out(code);
  enum class State { Code, Line, Block, String, Char, Raw } state = State::Code;
  std::string rawEnd;
  for (size_t i = 0; i < out.size(); ++i) {
    const char c = out[i];
    const char next = i + 1 < out.size() ? out[i + 1] : '\0';
    switch (state) {
      case State::Code:
        if (c == '/' && next == '/') {
          state = State::Line;
          out[i] = ' ';
        } else if (c == '/' && next == '*') {
          state = State::Block;
          out[i] = ' ';
        } else if (c == 'R' && next == '"' && (i == 0 || !std::isalnum(static_cast<unsigned char>(out[i - 1])))) {
          const size_t open = out.find('(', i + 2);
          // With no parenthesis ahead the state stays Code, and the quote on the next turn opens
          // an ordinary string.
          if (open == std::string::npos) break;
          // Builds the closing mark from the delimiter: for R"re( at i = 0 the parenthesis is at
          // 4, substr(2, 2) is "re", and rawEnd is )re" with its quote.
          rawEnd = ")" + out.substr(i + 2, open - i - 2) + "\"";
          state = State::Raw;
          i = open;
        } else if (c == '"') {
          state = State::String;
        } else if (c == '\'') {
          state = State::Char;
        }
        break;
      case State::Line:
        if (c == '\n') state = State::Code;
        else out[i] = ' ';
        break;
      case State::Block:
        if (c == '*' && next == '/') {
          out[i] = out[i + 1] = ' ';
          // Steps over the closing slash, which could otherwise be read together with a following
          // slash as a new line comment.
          ++i;
          state = State::Code;
        } else if (c != '\n') {
          out[i] = ' ';
        }
        break;
      case State::String:
      case State::Char:
        // Skips the escaped character, so \" or \' does not end the literal.
        if (c == '\\') ++i;
        else if (c == (state == State::String ? '"' : '\'')) state = State::Code;
        break;
      case State::Raw:
        if (out.compare(i, rawEnd.size(), rawEnd) == 0) {
          // Leaves i on the closing quote; the loop's own increment then moves past it, so that
          // quote does not open a new string.
          i += rawEnd.size() - 1;
          state = State::Code;
        }
        break;
    }
  }
  return out;
}

const std::vector<SourceFile>& Sources() {
  static const std::vector<SourceFile> sources = [] {
    std::vector<SourceFile> all;
    for (const auto& file : FilesUnder(ProjectRoot() / "src", {".h", ".cpp"}))
      all.push_back({Relative(file), BlankComments(ReadAll(file))});
    return all;
  }();
  return sources;
}

// The pattern must have the asked group; a group that took no part in a match yields an empty
// name. One line can give several uses.
std::vector<Use> FindInSources(const std::regex& pattern, int group) {
  std::vector<Use> uses;
  for (const SourceFile& source : Sources()) {
    // Line by line, and only lines with a literal: std::regex over whole files takes minutes.
    std::istringstream lines(source.text);
    for (std::string line; std::getline(lines, line);) {
      if (line.find('"') == std::string::npos) continue;
      for (std::sregex_iterator it(line.begin(), line.end(), pattern), end; it != end; ++it)
        uses.push_back({(*it)[group].str(), source.path});
    }
  }
  return uses;
}

// Works in two passes: the pattern cuts out a stretch of text, then the literals in it are listed.
// A group holding "a", "b" gives the uses a and b, both with the path of the match. An empty
// literal gives an empty name, and one containing a backslash is not matched.
std::vector<Use> LiteralsInSources(const std::regex& pattern, int group) {
  static const std::regex literal(R"re("([^"\\]*)")re");
  std::vector<Use> uses;
  for (const Use& match : FindInSources(pattern, group))
    for (std::sregex_iterator it(match.name.begin(), match.name.end(), literal), end; it != end; ++it)
      uses.push_back({(*it)[1].str(), match.where});
  return uses;
}

engine::Json ReadJson(const std::filesystem::path& file) {
  return engine::Json::parse(ReadAll(file), nullptr, /*allow_exceptions=*/false);
}

const std::vector<SceneFile>& Scenes() {
  static const std::vector<SceneFile> scenes = [] {
    std::vector<SceneFile> all;
    for (const auto& file : FilesUnder(ResourceRoot(), {".prefab"}))
      all.push_back({Relative(file), ReadJson(file)});
    return all;
  }();
  return scenes;
}

void ForEachComponent(const ComponentVisit& visit) {
  for (const SceneFile& scene : Scenes()) Walk(scene, scene.root, visit);
}

void ForEachComponent(const SceneFile& scene, const ComponentVisit& visit) { Walk(scene, scene.root, visit); }

bool SpriteShipped(const std::string& path) {
  const std::filesystem::path root = ResourceRoot();
  // Splits at the first colon: "Textures/words:A" is looked for as Textures/words/A with each
  // image extension. After a colon just an image counts, while a path without one may also be a
  // folder.
  if (size_t colon = path.find(':'); colon != std::string::npos)
    return IsImage(root / path.substr(0, colon) / path.substr(colon + 1));
  return IsImage(root / path) || std::filesystem::is_directory(root / path);
}

// Names listed here are left out of the dialog checks, and a dialog test also expects them to have
// no scene file, so shipping one means removing its name here.
const std::set<std::string>& DialogsStillToCome() {
  static const std::set<std::string> names = {"Main_Weekly_Activity_No_Score_Dialog",
                                              "Main_Weekly_Rank_Reward_Dialog", "Common_Debug_Dialog"};
  return names;
}

std::string Missing(const std::vector<Use>& uses, const std::function<bool(const std::string&)>& exists) {
  // The map and the sets sort the report and merge repeats: name a, asked for twice in x.cpp and
  // once in y.cpp, gives the single line "a  <- x.cpp y.cpp".
  std::map<std::string, std::set<std::string>> missing;
  for (const Use& use : uses)
    if (!exists(use.name)) missing[use.name].insert(use.where);
  std::string report;
  for (const auto& [name, places] : missing) {
    report += "  " + name + "  <-";
    for (const std::string& place : places) report += " " + place;
    report += "\n";
  }
  return report;
}

}  // namespace content
