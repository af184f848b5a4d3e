// IDebug: the debug panel as the game reaches it. The default has no panel: lines are dropped and Open
// says no; the debug tools (dev builds only) post the lines on the bus and load the panel.
#pragma once

#include <string>

class IDebug {
 public:
  virtual ~IDebug() = default;
  virtual void Info(const std::string& key, const std::string& value, bool print);
  virtual void Clear(const std::string& key);
  virtual void Error(const std::string& text);
  // Loads the panel, or shows and hides its buttons once it is there; false when there is none.
  virtual bool Open();
};
