// What the desktop native layer takes from the window library: the clipboard, the screen saver and a
// message box. Without a window (headless runs) nothing is shown and the clipboard is this run's memory.
#pragma once

#include <string>
#include <vector>

namespace device {

bool HasWindow();
void KeepScreenAwake();
void SetClipboardText(const std::string& text);
std::string ClipboardText();
// A modal box with one button per label (the first answers Return, the last Escape); the index of
// the pressed button, or -1 when no box could be shown.
int ShowChoiceBox(const std::string& title, const std::string& message, const std::vector<std::string>& buttons);

}  // namespace device
