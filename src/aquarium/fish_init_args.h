// What a level screen tells the level tank about where its fish may swim, in world units.
#pragma once

#include "foundation/toolbox/range.h"

enum class GameType;

struct FishInitArgs {
  ::GameType GameType{};
  int Level = 0;
  int chapterID = 0;
  KivSDK::Range<float> BigRange{0, 0};
  KivSDK::Range<float> SmallXRange{0, 0};
  KivSDK::Range<float> SmallYRange{0, 0};
};
