// UINames: each dialog class to the name of its resource and each name back to a class, so a dialog can
// be pushed by class alone or by name alone. Filled from the fixed table on first use and from the
// dialog declarations at start-up (Reigister). The maps belong to the current engine's run.
#pragma once

#include <string>
#include <string_view>

#include "ui/registry/dialog_class.h"

class UINames {
 public:
  // The resource name of a class, or "" after the error "cant find the dialog type for :" + class.
  static std::string Get(const DialogClass* type);
  template <class T> static std::string Get() { return Get(DialogClass::Of<T>()); }
  // The class registered for a name, or null after the same error with the name.
  static const DialogClass* Get(std::string_view name);

  // Registers every dialog declaration again, logging each class's name.
  static void Reigister();
  // Rows of the fixed table whose classes live in subsystems above the dialog stack (the level
  // screens), added to the current run's maps by their owners' registration, which every run does
  // again; they follow the built-in rows in the order added.
  static void AddFixedEntry(const DialogClass* type, const char* name);

  class UINamesModify {
   public:
    // Replaces earlier entries of the class and of the name.
    void SetMapping(const DialogClass* type, const std::string& name);
  };
  static UINamesModify& Modify();
};
