// The platform bridge's visible parts on their own: "privacy" and "privacy_help" show the privacy
// dialog, "consent" asks the consent box (once the window is up) and prints the answer.
#pragma once

#include <string_view>

namespace platform {
bool IsPlatformDemo(std::string_view name);
bool StartPlatformDemo(std::string_view name);
}  // namespace platform
