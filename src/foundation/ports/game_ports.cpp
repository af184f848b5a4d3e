/*
 * Fills each port slot with its default at construction and swaps the slot's owner when a
 * subsystem plugs in, so a slot is not left null and the getters can dereference without a check.
 * Ports::All looks the instance up through the current game context on each call.
 */
#include "foundation/ports/game_ports.h"

#include "foundation/context/game_context.h"

namespace {

template <class Port>
void Replace(std::unique_ptr<Port>& slot, std::unique_ptr<Port> owner) {
  // The fallback instantiates the interface class itself, so a pure virtual member added to a port
  // would stop this from compiling. The assignment destroys the previous owner: a reference taken
  // from a getter before Plug dangles afterwards.
  slot = owner ? std::move(owner) : std::make_unique<Port>();
}

}  // namespace

GamePorts::GamePorts()
    : tutorial(std::make_unique<ITutorial>()),
      aquarium(std::make_unique<IAquarium>()),
      daily(std::make_unique<IDaily>()),
      adverts(std::make_unique<IAdverts>()),
      shop(std::make_unique<IShop>()),
      platform(std::make_unique<IPlatform>()),
      tracking(std::make_unique<ITracking>()),
      online(std::make_unique<IOnline>()),
      debug(std::make_unique<IDebug>()) {}

GamePorts::~GamePorts() = default;

void GamePorts::Plug(std::unique_ptr<ITutorial> owner) { Replace(tutorial, std::move(owner)); }
void GamePorts::Plug(std::unique_ptr<IAquarium> owner) { Replace(aquarium, std::move(owner)); }
void GamePorts::Plug(std::unique_ptr<IDaily> owner) { Replace(daily, std::move(owner)); }
void GamePorts::Plug(std::unique_ptr<IAdverts> owner) { Replace(adverts, std::move(owner)); }
void GamePorts::Plug(std::unique_ptr<IShop> owner) { Replace(shop, std::move(owner)); }
void GamePorts::Plug(std::unique_ptr<IPlatform> owner) { Replace(platform, std::move(owner)); }
void GamePorts::Plug(std::unique_ptr<ITracking> owner) { Replace(tracking, std::move(owner)); }
void GamePorts::Plug(std::unique_ptr<IOnline> owner) { Replace(online, std::move(owner)); }
void GamePorts::Plug(std::unique_ptr<IDebug> owner) { Replace(debug, std::move(owner)); }

GamePorts& Ports::All() { return KivSDK::GameContext::Current().Get<GamePorts>(); }
