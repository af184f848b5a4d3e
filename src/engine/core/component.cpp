/*
 * Connects a component to its surroundings: the owning object supplies its name, transform and
 * scene, and the current engine supplies the routine scheduler. Enabling is recorded here and then
 * reported to the scene.
 */
#include "engine/core/component.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/routine/scheduler.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::Name() const { return owner_->Name(); }
std::string_view Component::TypeName() const { return ComponentRegistry::NameOf(*this); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  owner_->GetScene().ComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return live_; }

void Component::MarkChanged() const {
  // owner_ is null until the component is attached, so a setter called before then has no scene to
  // tell.
  if (owner_) owner_->GetScene().MarkChanged();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // The object's state decides, not enabled_: a disabled component on an active object still
  // starts routines.
  if (!owner_->ActiveInHierarchy() || destroying_) {
    Log::Warning("[Routine] " + (routine.Name().empty() ? std::string("routine") : routine.Name()) +
                 " not started: " + owner_->Path() + " is inactive");
    return {};
  }
  return Engine::Current().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllRoutines() { Engine::Current().Routines().StopAllOn(*this); }

}  // namespace engine
