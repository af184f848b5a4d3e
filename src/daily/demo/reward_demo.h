// The reward dialog on its own, for a person to look at: a section chest of 100 coins with the video
// multiplier offered, over the title screen. Texts come from the English column of the string table.
#pragma once

namespace daily {
// False when the UI root or the dialog cannot be built.
bool StartRewardDemo();
}  // namespace daily
