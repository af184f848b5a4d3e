// Layers that hold: every library sees all of src/, so an include of a library it does not link would
// compile, and fail only at link time or not at all. This reads the build's link graph and judges every
// include under src/ against it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "layers/include_check.h"
#include "layers/link_graph.h"

namespace {

namespace fs = std::filesystem;
using layers::CheckIncludes;
using layers::IncludeReport;
using layers::LinkGraph;
using layers::SourceFile;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<SourceFile> SourcesUnder(const fs::path& root, const std::string& folder) {
  std::vector<SourceFile> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    files.push_back({.path = fs::relative(entry.path(), root).generic_string(), .text = ReadText(entry.path())});
  }
  // Listed in path order, so a failure reads the same on every run.
  std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
  return files;
}

std::vector<std::string> Described(const IncludeReport& report) {
  std::vector<std::string> lines;
  for (const layers::UnlinkedInclude& include : report.unlinked) lines.push_back(layers::Describe(include));
  return lines;
}

std::string Listed(const std::vector<std::string>& lines) {
  std::string list;
  for (const std::string& line : lines) list += "  " + line + "\n";
  return list;
}

TEST(Layers, EveryIncludeOfAnotherLibraryFollowsALink) {
  const std::string json = ReadText(QUILL_LINK_GRAPH);
  ASSERT_FALSE(json.empty()) << "no link graph at " << QUILL_LINK_GRAPH << " (written when the build is configured)";
  const LinkGraph graph = LinkGraph::Parse(json);
  const IncludeReport report = CheckIncludes(graph, SourcesUnder(QUILL_SOURCE_DIR, "src"), "src");
  EXPECT_TRUE(report.unowned.empty()) << "sources of no library:\n" << Listed(report.unowned);
  EXPECT_TRUE(report.unlinked.empty()) << "includes of libraries not linked:\n" << Listed(Described(report));
  // A check that resolved no include at all would pass on any tree.
  EXPECT_GT(report.crossings, 100);
}

// base <- mid <- top; side lives in a sub-folder of top that top leaves to it, and links only base.
constexpr const char* kProbeGraph = R"({"libraries": [
  {"name": "base", "dir": "src/base", "exclude": [], "deps": []},
  {"name": "mid", "dir": "src/mid", "exclude": [], "deps": ["base"]},
  {"name": "top", "dir": "src/top", "exclude": ["side"], "deps": ["mid"]},
  {"name": "side", "dir": "src/top/side", "exclude": [], "deps": ["base"]}
]})";

TEST(Layers, TheCheckReportsExactlyTheIncludesTheGraphDoesNotAllow) {
  const std::vector<SourceFile> files = {
      {"src/base/b.h", "#pragma once\n#include \"mid/m.h\"\n"},
      {"src/mid/m.h", "#include \"base/b.h\"\n#include <vector>\n#include \"gone/g.h\"\n"},
      {"src/top/t.cpp", "#include \"base/b.h\"\n"                 // through mid
                        "  #  include \"top/side/s.h\"\n"         // a sub-folder top does not own
                        "#include \"side/s.h\"\n"                 // the same file, beside the includer
                        "// #include \"top/side/s.h\"\n"},
      {"src/top/side/s.h", "#include \"base/b.h\"\n#include \"s2.h\"\n"},
      {"src/top/side/s2.h", ""},
      {"src/loose/x.h", "#include \"top/side/s.h\"\n"},
  };
  const IncludeReport report = CheckIncludes(LinkGraph::Parse(kProbeGraph), files, "src");
  EXPECT_EQ(Described(report), (std::vector<std::string>{
                                   "src/base/b.h:2 includes \"mid/m.h\": base does not link mid",
                                   "src/top/t.cpp:2 includes \"top/side/s.h\": top does not link side",
                                   "src/top/t.cpp:3 includes \"side/s.h\": top does not link side",
                               }));
  EXPECT_EQ(report.unowned, std::vector<std::string>{"src/loose/x.h"});
}

TEST(Layers, ALibraryOwnsTheLongestFolderThatHoldsAPath) {
  const LinkGraph graph = LinkGraph::Parse(kProbeGraph);
  const struct {
    const char* path;
    const char* library;
  } cases[] = {
      {"src/top/t.cpp", "top"},
      {"src/top/deep/u.h", "top"},
      {"src/top/side/s.h", "side"},
      {"src/top/sidecar/v.h", "top"},  // a name that only starts like the excluded folder
      {"src/basement/w.h", nullptr},
      {"src/base", nullptr},
  };
  for (const auto& c : cases) {
    const layers::Library* library = graph.LibraryOf(c.path);
    EXPECT_EQ(library ? library->name : "(none)", c.library ? c.library : "(none)") << c.path;
  }
}

}  // namespace
