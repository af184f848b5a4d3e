// The desktop's way to open a web page or the mail composer: the system opener (xdg-open, found on
// PATH) started directly with an argument vector, never through a shell, and only for https addresses
// or mailto addresses without spaces or control characters.
#pragma once

#include <string_view>

namespace device {

// True when the address may be handed to the opener: "https://" and a host, no spaces or controls.
bool IsOpenableUrl(std::string_view url);
// Starts the opener and does not wait for it; a refused address or a failed start logs and answers false.
bool OpenInBrowser(std::string_view url);
// The same for a "mailto:" address (see mailto.h); true once the opener started.
bool OpenMailComposer(std::string_view mailto);

}  // namespace device
