// The desktop's way to open a web page: the system opener (xdg-open) started directly, never through
// a shell, and only for https addresses without control characters.
#pragma once

#include <string_view>

namespace device {

// True when the address may be handed to the opener: "https://" and a host, no spaces or controls.
bool IsOpenableUrl(std::string_view url);
// Starts the opener and does not wait for it; a refused address or a failed start logs and answers false.
bool OpenInBrowser(std::string_view url);

}  // namespace device
