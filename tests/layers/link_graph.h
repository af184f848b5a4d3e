// The build's link graph as the layer check reads it: the folder each library owns and the libraries it
// links. The graph comes from the build (see cmake/LinkGraph.cmake), so the check knows no folder names.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace layers {

struct Library {
  std::string name;
  std::string dir;                   // relative to the project root
  std::vector<std::string> exclude;  // sub-folders of dir that are not this library's
  std::vector<std::string> deps;     // libraries linked directly
};

class LinkGraph {
 public:
  explicit LinkGraph(std::vector<Library> libraries);
  // The format the build writes: {"libraries": [{"name", "dir", "exclude": [...], "deps": [...]}, ...]}.
  // Throws on text that is not that.
  static LinkGraph Parse(std::string_view json);

  // The library whose folder is the longest prefix of `path` (relative to the project root) and does not
  // exclude it; null for a path no library owns.
  const Library* LibraryOf(std::string_view path) const;
  // Whether `from` links `to`, directly or through other libraries.
  bool Reaches(const std::string& from, const std::string& to) const;

 private:
  std::vector<Library> libraries_;
  std::map<std::string, std::set<std::string>> reach_;
};

}  // namespace layers
