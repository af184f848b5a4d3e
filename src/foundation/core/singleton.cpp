/*
 * Collects reset callbacks and runs them in registration order; the list is kept, so each
 * ResetAllSingletons call repeats them.
 */
#include "foundation/core/singleton.h"

namespace foundation {
namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void RegisterSingletonReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ResetAllSingletons() {
  for (auto& reset : Resets()) reset();
}

}  // namespace foundation
