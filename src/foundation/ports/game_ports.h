// GamePorts: one port per subsystem that plugs in at start-up, held by the game context. Each starts as
// its default ("not there": no step runs, no fish, no video, no shop, the desktop platform, events to the
// log); a subsystem replaces its default where the start-up list names it, and every caller asks the
// port, so nothing else changes when an owner arrives. Ports::Tutorial() and its siblings are views of
// the current engine's context.
#pragma once

#include <memory>

#include "foundation/ports/adverts_port.h"
#include "foundation/ports/aquarium_port.h"
#include "foundation/ports/daily_port.h"
#include "foundation/ports/debug_port.h"
#include "foundation/ports/online_port.h"
#include "foundation/ports/platform_port.h"
#include "foundation/ports/shop_port.h"
#include "foundation/ports/tracking_port.h"
#include "foundation/ports/tutorial_port.h"

class GamePorts {
 public:
  GamePorts();
  ~GamePorts();

  ITutorial& Tutorial() const { return *tutorial; }
  IAquarium& Aquarium() const { return *aquarium; }
  IDaily& Daily() const { return *daily; }
  IAdverts& Adverts() const { return *adverts; }
  IShop& Shop() const { return *shop; }
  IPlatform& Platform() const { return *platform; }
  ITracking& Tracking() const { return *tracking; }
  IOnline& Online() const { return *online; }
  IDebug& Debug() const { return *debug; }

  // Replaces a port's owner; null puts the default back.
  void Plug(std::unique_ptr<ITutorial> owner);
  void Plug(std::unique_ptr<IAquarium> owner);
  void Plug(std::unique_ptr<IDaily> owner);
  void Plug(std::unique_ptr<IAdverts> owner);
  void Plug(std::unique_ptr<IShop> owner);
  void Plug(std::unique_ptr<IPlatform> owner);
  void Plug(std::unique_ptr<ITracking> owner);
  void Plug(std::unique_ptr<IOnline> owner);
  void Plug(std::unique_ptr<IDebug> owner);

 private:
  std::unique_ptr<ITutorial> tutorial;
  std::unique_ptr<IAquarium> aquarium;
  std::unique_ptr<IDaily> daily;
  std::unique_ptr<IAdverts> adverts;
  std::unique_ptr<IShop> shop;
  std::unique_ptr<IPlatform> platform;
  std::unique_ptr<ITracking> tracking;
  std::unique_ptr<IOnline> online;
  std::unique_ptr<IDebug> debug;
};

// The current engine's ports.
namespace Ports {
GamePorts& All();
inline ITutorial& Tutorial() { return All().Tutorial(); }
inline IAquarium& Aquarium() { return All().Aquarium(); }
inline IDaily& Daily() { return All().Daily(); }
inline IAdverts& Adverts() { return All().Adverts(); }
inline IShop& Shop() { return All().Shop(); }
inline IPlatform& Platform() { return All().Platform(); }
inline ITracking& Tracking() { return All().Tracking(); }
inline IOnline& Online() { return All().Online(); }
inline IDebug& Debug() { return All().Debug(); }
}  // namespace Ports
