// DialogClass: a dialog class as a value, for the name registry and pushes by name: its short name and
// how to find or add it on a loaded resource's root object.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "foundation/core/type_name.h"

class VGameDialogBase;

struct DialogClass {
  std::string name;
  VGameDialogBase* (*getOrAdd)(engine::GameObject& object);

  template <class T>
  static const DialogClass* Of() {
    static const DialogClass info{foundation::ShortTypeName<T>(), [](engine::GameObject& o) -> VGameDialogBase* {
                                    if (T* existing = o.GetComponent<T>()) return existing;
                                    return o.AddComponent<T>();
                                  }};
    return &info;
  }
};
