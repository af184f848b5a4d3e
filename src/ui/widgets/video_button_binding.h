// The binding of a video button (a TimerButton) to a video key: shown only while the key is open and
// watches are left, counting down its cool-down, with the coin video dialog as the default click; a
// button that runs out of watches plays its disappear clip first. Refreshed by each VideoRefresh of
// the key heard on `eventTarget`; the button's click actions stay those of its first binding. The
// answers are the advert port's (VideoMgr), so any owner of the port binds its buttons with this.
#pragma once

#include <functional>
#include <string>

#include "foundation/core/component_base.h"

class TimerButton;

namespace widgets {

void BindVideoButton(std::string videoKey, TimerButton* button, KivSDK::VBaseComponent* eventTarget, std::string from,
                     std::function<void()> disabledClick, std::function<void()> enableClick,
                     std::function<void()> onRefresh);

}  // namespace widgets
