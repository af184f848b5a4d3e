// KivSDK::Core: the SDK layer's entry point. The game registers itself once at start-up; the clock,
// rank and share functions read it back through Game().
#pragma once

#include "foundation/context/project_info.h"

namespace engine {
class GameObject;
}
namespace KivSDK {

class AccountSaveFile;

// What the SDK layer needs of the game.
class IKivGame {
 public:
  virtual ~IKivGame() = default;
  virtual KivSDK::ProjectInfo GetProjectInfo() const = 0;
  virtual AccountSaveFile* GetUserData() = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual engine::GameObject* GameRuntimeObject() = 0;
};

class Core {
 public:
  // Registers the game for this run and logs its start; with a runtime object also starts the server
  // clock and the Facebook client.
  static void Init(IKivGame* game);
  static IKivGame* Game();
  // No Facebook client on the desktop: logged, nothing is activated.
  static void InitFB();
};

}  // namespace KivSDK
