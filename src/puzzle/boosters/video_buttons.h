// Rewarded-video buttons of the level screens on top of VideoMgr: a countdown button bound to a video
// key, and the request for a video. Until the advert subsystem plugs a source into VideoMgr no video
// can show, so a request is answered at once with OnShowRvFailed and bound buttons stay hidden.
#pragma once

#include <functional>
#include <string>

#include "foundation/core/component_base.h"
#include "ui/widgets/timer_button.h"

namespace VideoButtons {

// Shows `button` while the key is open and watches remain, counting its cool-down down. A tap while it
// counts runs `waitingTap`; a tap once it is ready runs `tapAction`, or without one opens the video
// offer of the key. Each refresh (the binding, then every VideoRefresh of the key heard on `owner`)
// runs `refreshHook`; after the binding a refresh only shows the button, leaving its hiding to the hook.
void RefreshVideoButton(const std::string& key, TimerButton* button, KivSDK::VBaseComponent& owner,
                        const std::string& place,
                        std::function<void()> waitingTap, std::function<void()> tapAction,
                        std::function<void()> refreshHook);

// GameEvents.ShowRv for the key's slot; answered at once with OnShowRvFailed when no video of the key
// can show.
void ShowRv(const std::string& key);

}  // namespace VideoButtons
