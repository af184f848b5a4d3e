// KivSDK::GameContext: everything one run of the game shares (content tables, player record, bus,
// preferences, clock, seeded generators, singletons, the build's project settings), owned by the engine
// that runs it. A new engine starts with a new context, so nothing is carried from one run (or test) to
// the next. The accessors the rest of the game knows (VTableManager::Instance(), GlobalRandom(),
// Singleton<T>::Instance(), ...) are thin views of the current engine's context.
// Depends on the engine only: the services of higher layers are held by type, made on first use.
#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "foundation/context/project_info.h"

namespace engine {
class Prefs;
}

namespace KivSDK {

class GameContext final : public engine::EngineService {
 public:
  explicit GameContext(engine::Engine& engine) : engine_(engine) {}
  ~GameContext() override;
  GameContext(const GameContext&) = delete;
  GameContext& operator=(const GameContext&) = delete;

  // The current engine's context; Current() needs a running engine.
  static GameContext& Current() { return engine::Engine::Current().GetService<GameContext>(); }
  static GameContext* TryCurrent();

  // Services
  engine::Engine& GetEngine() const { return engine_; }
  engine::Prefs& Prefs() const;
  ProjectInfo& Project() { return project_; }
  // The context's one T, made on first use as T(GameContext&) or T(); destroyed with the context,
  // newest first.
  template <class T> T& Get();
  // The context's T if one was made.
  template <class T> T* Find() const;

 private:
  engine::Engine& engine_;
  ProjectInfo project_;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
};

template <class T>
T* GameContext::Find() const {
  for (const auto& [type, service] : services_)
    if (type == std::type_index(typeid(T))) return static_cast<T*>(service.get());
  return nullptr;
}

template <class T>
T& GameContext::Get() {
  if (T* found = Find<T>()) return *found;
  std::shared_ptr<T> fresh;
  if constexpr (std::is_constructible_v<T, GameContext&>) fresh = std::make_shared<T>(*this);
  else fresh = std::make_shared<T>();
  T& ref = *fresh;
  services_.emplace_back(std::type_index(typeid(T)), std::move(fresh));
  return ref;
}

}  // namespace KivSDK
