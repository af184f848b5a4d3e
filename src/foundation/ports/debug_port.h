// IDebug: the debug panel as the game reaches it. Its members come with the panel; an owner that lands
// after it wires its own rows.
#pragma once

class IDebug {
 public:
  virtual ~IDebug() = default;
};
