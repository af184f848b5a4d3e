// The two app-update boxes the remote configuration offers after a login: the recommendation (update
// or next time, closed by either answer) and the forced update (one button that stays). Both are
// overlays without a close button; the store address comes from the login reply, so only an https
// address is opened. The recommendation's throttle is the caller's.
#pragma once

#include <string>

class VCommonMessageDialog;

namespace UpdatePrompts {

VCommonMessageDialog* ShowRecommendUpdate(const std::string& storeUrl);
VCommonMessageDialog* ShowForceUpdate(const std::string& storeUrl);

}  // namespace UpdatePrompts
