// The start hook the program runs once before the first scene loads: the platform utilities get
// their listener, then the advert bridge and the social bridge start (their ports plugged before).
#pragma once

namespace game::controller {

class KivSDK_Connector {
 public:
  static void OnBeforeSceneLoadRuntimeMethod();
};

}  // namespace game::controller
