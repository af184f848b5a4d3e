/*
 * Runs the component lifecycle: becoming active creates a component, enables it and enters it in
 * live_, the frame phases walk that list, and destruction is queued until FlushDestroyed runs the
 * last hooks and frees the objects. Hooks can change the scene in the middle of a walk, so a
 * component that leaves live_ turns its slot into a null hole instead of shifting the others. The
 * holes are closed at the end of RunLateUpdate. For the same reason loops go by index, flags are
 * set before the hook they belong to, and state is checked again after a hook returns.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <exception>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/routine/scheduler.h"

namespace engine {
namespace {

// Every hook runs inside its own guard: a throwing component is logged and the frame goes on.
template <class F>
void Guarded(Component& c, const char* hook, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error(std::string("[Engine] ") + hook + " of " + std::string(c.TypeName()) + " on " +
               c.gameObject().Path() + " threw: " + e.what());
  } catch (...) {
    Log::Error(std::string("[Engine] ") + hook + " on " + c.gameObject().Path() + " threw");
  }
}

// Walks parent before children and stops at an inactive object, which leaves out its whole
// subtree. Disabled components are included as long as they were created. The list holds Refs, so
// a component freed by an earlier hook of the same broadcast is skipped.
void CollectCreated(GameObject& o, std::vector<Ref<Component>>& out) {
  if (!o.ActiveInHierarchy()) return;
  for (int i = 0; i < o.ComponentCount(); ++i)
    if (o.ComponentAt(i)->IsCreated()) out.emplace_back(o.ComponentAt(i));
  for (int i = 0; i < o.ChildCount(); ++i) CollectCreated(*o.Child(i), out);
}

// Counts the object itself and all its descendants, inactive ones and those waiting for
// destruction included.
int CountObjects(const GameObject& o) {
  int n = 1;
  for (int i = 0; i < o.ChildCount(); ++i) n += CountObjects(*o.Child(i));
  return n;
}

void DumpObject(const GameObject& o, int depth, std::ostringstream& out) {
  out << std::string(depth * 2, ' ') << o.Name();
  // Tells an object switched off itself from one that is on but sits below an inactive ancestor.
  if (!o.ActiveSelf()) out << " (inactive)";
  else if (!o.ActiveInHierarchy()) out << " (inactive parent)";
  out << " [";
  for (int i = 0; i < o.ComponentCount(); ++i) {
    Component* c = o.ComponentAt(i);
    std::string_view name = c->TypeName();
    out << (i ? ", " : "") << (name.empty() ? "?" : name);
    if (!c->Enabled()) out << " off";
    if (c->RunningRoutineCount() > 0) out << " routines:" << c->RunningRoutineCount();
  }
  out << "]\n";
  for (int i = 0; i < o.ChildCount(); ++i) DumpObject(*o.Child(i), depth + 1, out);
}

}  // namespace

Scene::Scene(RoutineScheduler& routines) : routines_(routines) {}

Scene::~Scene() { Clear(); }

// "A/B/C" looks for a root "A" and hands "B/C" to that object's own Find. The first root of that
// name not being destroyed decides the answer, so a second "A" is not tried when the rest is
// missing in the first.
GameObject* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (const auto& r : roots_) {
    if (r->Name() != rootName || r->IsDestroying()) continue;
    return slash == std::string_view::npos ? r.get() : r->Find(path.substr(slash + 1));
  }
  return nullptr;
}

int Scene::ObjectCount() const {
  int n = 0;
  for (const auto& r : roots_) n += CountObjects(*r);
  return n;
}

// The returned vector is the one that owns the object, so erasing the entry frees it.
std::vector<std::unique_ptr<GameObject>>& Scene::SiblingsOf(GameObject& object) {
  return object.parent_ ? object.parent_->children_ : roots_;
}

// --- lifecycle -------------------------------------------------------------------------------

void Scene::ComponentBecameActive(Component& c) {
  MarkChanged();
  if (c.destroying_) return;
  if (!c.created_) {
    // Set before the hook, so that a hook which toggles its own component cannot run OnCreated
    // twice.
    c.created_ = true;
    Guarded(c, "OnCreated", [&] { c.OnCreated(); });
  }
  // OnCreated may have disabled or destroyed the component, deactivated its object, or already
  // made it live through a nested call, so every condition is read afresh here.
  if (c.enabled_ && !c.live_ && !c.destroying_ && c.owner_->activeInHierarchy_) {
    c.live_ = true;
    AddLive(c);
    Guarded(c, "OnEnabled", [&] { c.OnEnabled(); });
  }
}

void Scene::ComponentBecameInactive(Component& c) {
  MarkChanged();
  if (c.live_) {
    c.live_ = false;
    RemoveLive(c);
    Guarded(c, "OnDisabled", [&] { c.OnDisabled(); });
  }
  // Runs even when the component was not live, since a disabled component can still have routines.
  // Merely disabling a component, in ComponentEnabledChanged, leaves its routines running.
  routines_.StopAllOn(c);
}

void Scene::ComponentEnabledChanged(Component& c) {
  MarkChanged();
  // Under an inactive object only the flag counts for now; ComponentBecameActive reads it when the
  // object is activated.
  if (!c.owner_->activeInHierarchy_ || c.destroying_) return;
  if (c.enabled_) {
    ComponentBecameActive(c);
  } else if (c.live_) {
    c.live_ = false;
    RemoveLive(c);
    Guarded(c, "OnDisabled", [&] { c.OnDisabled(); });
  }
}

void Scene::AddLive(Component& c) {
  if (dynamic_cast<Transform*>(&c)) return;  // transforms get no frame calls
  c.liveIndex_ = static_cast<int>(live_.size());
  live_.push_back(&c);
}

// Leaves a null in the slot, because a frame phase may be walking live_ and shifting entries would
// make it skip one.
void Scene::RemoveLive(Component& c) {
  if (c.liveIndex_ < 0) return;
  live_[c.liveIndex_] = nullptr;
  c.liveIndex_ = -1;
  ++liveHoles_;
}

// Moves the survivors down in order and renumbers them: [A, null, C] becomes [A, C] and C's
// liveIndex_ goes from 2 to 1. It must not run while a frame phase is still walking the list.
void Scene::CompactLive() {
  if (liveHoles_ == 0) return;
  size_t out = 0;
  for (size_t i = 0; i < live_.size(); ++i) {
    if (!live_[i]) continue;
    live_[i]->liveIndex_ = static_cast<int>(out);
    live_[out++] = live_[i];
  }
  live_.resize(out);
  liveHoles_ = 0;
}

void Scene::RunUpdate() {
  // The length is taken once, so components that become live during this phase wait for the next
  // update. Both loops use the same bound, so every component updated here has been offered
  // OnStart first.
  size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && !c->started_) {
      c->started_ = true;
      Guarded(*c, "OnStart", [&] { c->OnStart(); });
    }
  }
  for (size_t i = 0; i < n; ++i)
    if (Component* c = live_[i]) Guarded(*c, "OnUpdate", [&] { c->OnUpdate(); });
}

void Scene::RunLateUpdate() {
  size_t n = live_.size();
  // Components that went live during this frame's update are already in the list but not started;
  // the started_ check holds them back until their OnStart has run.
  for (size_t i = 0; i < n; ++i)
    if (Component* c = live_[i]; c && c->started_) Guarded(*c, "OnLateUpdate", [&] { c->OnLateUpdate(); });
  CompactLive();
}

void Scene::BroadcastPause(bool paused) {
  std::vector<Ref<Component>> targets;
  for (size_t i = 0; i < roots_.size(); ++i) CollectCreated(*roots_[i], targets);
  for (auto& ref : targets)
    if (Component* c = ref.Get()) Guarded(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

void Scene::BroadcastQuit() {
  std::vector<Ref<Component>> targets;
  for (size_t i = 0; i < roots_.size(); ++i) CollectCreated(*roots_[i], targets);
  for (auto& ref : targets)
    if (Component* c = ref.Get()) Guarded(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
}

// --- destruction -----------------------------------------------------------------------------

void Scene::MarkDestroy(GameObject& object) {
  MarkChanged();
  // The flag keeps an object from being queued twice. Its children are not marked until the flush
  // reaches them.
  if (object.destroying_) return;
  object.destroying_ = true;
  destroyQueue_.push_back({&object, {}});
}

void Scene::MarkDestroy(Component& component) {
  MarkChanged();
  if (component.destroying_) return;
  if (&component == &component.owner_->transform()) {
    Log::Error("[Scene] a transform cannot be destroyed alone; destroy " + component.owner_->Path());
    return;
  }
  component.destroying_ = true;
  destroyQueue_.push_back({{}, &component});
}

void Scene::FlushDestroyed() {
  // Hooks may destroy more; those are handled in the same flush.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    // A copy, because a hook that destroys something appends to destroyQueue_ and may move its
    // storage.
    PendingDestroy entry = destroyQueue_[i];
    // A Ref comes back null if its target was freed earlier in this flush, for example a child
    // queued after its parent.
    if (GameObject* o = entry.object.Get()) DestroyNow(*o);
    else if (Component* c = entry.component.Get()) DestroyNow(*c);
  }
  destroyQueue_.clear();
}

// Takes the whole subtree out of play before RunOnDestroyed starts, so every OnDisabled in it
// comes before the first OnDestroyed.
void Scene::DisableForDestroy(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) ComponentBecameInactive(*object.components_[i]);
  object.activeInHierarchy_ = false;
  for (size_t i = 0; i < object.children_.size(); ++i) DisableForDestroy(*object.children_[i]);
}

void Scene::RunOnDestroyed(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    // Keeps the component from being enabled or queued again by the hooks that follow. One that
    // was never created gets no OnDestroyed.
    c.destroying_ = true;
    if (c.created_) Guarded(c, "OnDestroyed", [&] { c.OnDestroyed(); });
  }
  for (size_t i = 0; i < object.children_.size(); ++i) {
    object.children_[i]->destroying_ = true;
    RunOnDestroyed(*object.children_[i]);
  }
}

void Scene::DestroyNow(GameObject& object) {
  ++freeCount_;
  MarkChanged();
  Ref<GameObject> alive(&object);
  DisableForDestroy(object);
  RunOnDestroyed(object);
  // The hooks above may have led to the object being freed already; touching it then would be a
  // use after free.
  if (!alive) return;
  auto& siblings = SiblingsOf(object);
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
  if (it == siblings.end()) return;
  // Ownership is moved out before the erase, so destructors run once the sibling list is whole
  // again.
  std::unique_ptr<GameObject> doomed = std::move(*it);
  siblings.erase(it);
  doomed.reset();
}

void Scene::DestroyNow(Component& component) {
  ++freeCount_;
  MarkChanged();
  Ref<Component> alive(&component);
  if (component.live_) {
    component.live_ = false;
    RemoveLive(component);
    Guarded(component, "OnDisabled", [&] { component.OnDisabled(); });
  }
  routines_.StopAllOn(component);
  if (component.created_) Guarded(component, "OnDestroyed", [&] { component.OnDestroyed(); });
  if (!alive) return;
  auto& list = component.owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  if (it != list.end()) {
    std::unique_ptr<Component> doomed = std::move(*it);
    list.erase(it);
  }
}

void Scene::Clear() {
  MarkChanged();
  // Each pass destroys the roots that hooks created during the pass before. The limit of eight
  // ends the loop when hooks keep creating new ones.
  for (int pass = 0; pass < 8 && !roots_.empty(); ++pass) {
    for (size_t i = 0; i < roots_.size(); ++i) MarkDestroy(*roots_[i]);
    FlushDestroyed();
  }
  CompactLive();
  roots_.clear();  // whatever hooks kept creating is freed without further hooks
  live_.clear();
}

std::string Scene::Dump() const {
  std::ostringstream out;
  for (const auto& r : roots_) DumpObject(*r, 0, out);
  return out.str();
}

}  // namespace engine
