// The panel's test controls, one table: the label the button shows, its English gloss, and the issue
// whose subsystem wires it (0: wired by the debug tools themselves). A row whose owner has not landed
// shows "(not in this build)", greyed, and a press only logs.
#pragma once

#include <span>
#include <string>

struct DebugControl {
  int number;
  const char* label;
  const char* gloss;
  int owner;           // 0: the debug tools
  bool flag = false;   // the label is followed by the flag's "True"/"False"
  bool input = false;  // an input field, not a button
};

std::span<const DebugControl> DebugControls();
const DebugControl* FindDebugControl(int number);
// Whether the row's owner is part of this build.
bool IsDebugControlWired(const DebugControl& control);
inline constexpr const char* kNotInThisBuild = "(not in this build)";
