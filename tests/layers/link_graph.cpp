/*
 * Works out which library owns a path and which libraries another one pulls in. Parse turns JSON
 * into a list and hands it to the constructor, which gathers the full set of names behind each
 * library once, so Reaches is a lookup while LibraryOf scans the list on each call.
 */
#include "layers/link_graph.h"

#include <nlohmann/json.hpp>

namespace layers {
namespace {

// "src/a" holds "src/a/b.h" but not "src/ab/c.h".
bool Holds(std::string_view dir, std::string_view path) {
  return path.size() > dir.size() && path.starts_with(dir) && path[dir.size()] == '/';
}

}  // namespace

LinkGraph::LinkGraph(std::vector<Library> libraries) : libraries_(std::move(libraries)) {
  std::map<std::string, const Library*> by_name;
  for (const Library& library : libraries_) by_name[library.name] = &library;
  for (const Library& library : libraries_) {
    std::set<std::string>& reached = reach_[library.name];
    std::vector<std::string> pending = library.deps;
    while (!pending.empty()) {
      const std::string next = pending.back();
      pending.pop_back();
      // The insert doubles as the visited check: a name already reached is not expanded again, so
      // a cycle such as a -> b -> a ends, with a then reaching itself. A name that no library
      // carries is kept as reached but leads no further.
      if (!reached.insert(next).second) continue;
      if (const auto it = by_name.find(next); it != by_name.end())
        pending.insert(pending.end(), it->second->deps.begin(), it->second->deps.end());
    }
  }
}

LinkGraph LinkGraph::Parse(std::string_view json) {
  const nlohmann::json doc = nlohmann::json::parse(json);
  std::vector<Library> libraries;
  for (const nlohmann::json& entry : doc.at("libraries")) {
    libraries.push_back({.name = entry.at("name").get<std::string>(),
                         .dir = entry.at("dir").get<std::string>(),
                         .exclude = entry.at("exclude").get<std::vector<std::string>>(),
                         .deps = entry.at("deps").get<std::vector<std::string>>()});
  }
  return LinkGraph(std::move(libraries));
}

const Library* LinkGraph::LibraryOf(std::string_view path) const {
  const Library* best = nullptr;
  for (const Library& library : libraries_) {
    if (!Holds(library.dir, path) || (best && best->dir.size() >= library.dir.size())) continue;
    bool excluded = false;
    // An excluded path can still fall to a library with a shorter dir: if "src/a" excludes "gen",
    // "src/a/gen/x.h" goes to the library at "src".
    for (const std::string& sub : library.exclude) excluded = excluded || Holds(library.dir + "/" + sub, path);
    if (!excluded) best = &library;
  }
  return best;
}

bool LinkGraph::Reaches(const std::string& from, const std::string& to) const {
  const auto it = reach_.find(from);
  return it != reach_.end() && it->second.contains(to);
}

}  // namespace layers
