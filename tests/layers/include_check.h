// The layer check: a source may include a file of another library only when its own library links that
// library, directly or through others. A function of the graph and the files, so a made-up tree can
// probe it.
#pragma once

#include <string>
#include <vector>

#include "layers/link_graph.h"

namespace layers {

struct SourceFile {
  std::string path;  // relative to the project root
  std::string text;
};

struct UnlinkedInclude {
  std::string file;
  int line = 0;
  std::string include;  // as written
  std::string from;     // the including file's library
  std::string to;       // the included file's library
};

struct IncludeReport {
  std::vector<UnlinkedInclude> unlinked;
  std::vector<std::string> unowned;  // files of no library, which the check cannot judge
  int crossings = 0;                 // includes of another library's file that were checked
};

// `include_root` is the folder every library puts on its include path ("src"). A quoted include is looked
// up beside the including file first, then under the root; includes of files not among `files` (system
// and third-party headers) are not judged.
IncludeReport CheckIncludes(const LinkGraph& graph, const std::vector<SourceFile>& files,
                            const std::string& include_root);

std::string Describe(const UnlinkedInclude& include);

}  // namespace layers
