// One libFuzzer program per target: QUILL_FUZZ_TARGET names the target this program runs.
#include <cstdio>
#include <cstdlib>

#include "fuzz/targets.h"

namespace {
const fuzz::Target* target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  target = fuzz::FindTarget(QUILL_FUZZ_TARGET);
  if (!target) {
    std::fprintf(stderr, "no fuzz target %s\n", QUILL_FUZZ_TARGET);
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  target->feed({data, size});
  return 0;
}
