// The two app-update boxes the remote configuration offers after a login: the recommendation (update
// or next time, closed by either answer) and the forced update (one button that stays). Both are
// overlays without a close button. The answers go back to the remote configuration, which keeps the
// recommendation's throttle, the tracking and the opening of the store.
#pragma once

#include <functional>
#include <string>

class VCommonMessageDialog;

namespace UpdatePrompts {

// `onAnswer(true)` for "update", false for "next time".
VCommonMessageDialog* ShowRecommendUpdate(std::function<void(bool update)> onAnswer);
// `onUpdate` runs at every press; the box stays.
VCommonMessageDialog* ShowForceUpdate(std::function<void()> onUpdate);

// Makes these boxes the remote configuration's update prompts for this run, and sends its tracking
// through the interface's tracking hook.
void Register();

}  // namespace UpdatePrompts
