/*
 * Renders registered objects into textures, one camera for each object. Adding an object places it
 * and a new camera far from the scene under a common root, and records both by the object's
 * instance id. Removing it erases the record and destroys both. The texture is shared between the
 * record, the camera and the caller, so it can outlive the other two.
 */
#include "ui/widgets/render_texture_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/engine.h"

namespace {

struct RenderTargets final : engine::EngineService {
  explicit RenderTargets(engine::Engine&) {}
  struct Entry {
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Camera> camera;
    std::shared_ptr<engine::RenderTexture> texture;
  };
  std::map<int, Entry> Cameras;  // by the target's instance id
  engine::Ref<engine::GameObject> _root;

  // Created on first use, and created anew if the earlier root has been destroyed.
  engine::GameObject& Root() {
    if (!_root) _root = engine::GameObject::Create("RenderTextureManager");
    return *_root;
  }
};

RenderTargets& Targets() { return engine::Engine::Current().GetService<RenderTargets>(); }

}  // namespace

std::shared_ptr<engine::RenderTexture> RenderTextureManager::AddRenderObject(engine::GameObject* target, int width,
                                                                              int height, engine::Vector3 position,
                                                                              engine::Vector3 rotation,
                                                                              float localScale) {
  if (!target) return nullptr;
  RenderTargets& targets = Targets();
  engine::GameObject& root = targets.Root();
  auto it = targets.Cameras.find(target->InstanceId());
  // A live registration wins: the size, placement and scale passed in this call are ignored.
  if (it != targets.Cameras.end() && it->second.target) return it->second.texture;
  int n = static_cast<int>(targets.Cameras.size());
  // The step grows with the number of records: for n = 2 the camera goes to (-9800, -9800, 0).
  engine::Vector3 at = DefaultPos + OffsetVector3 * static_cast<float>(n);
  auto texture = std::make_shared<engine::RenderTexture>(width, height, 16);
  engine::GameObject* cameraObject = engine::GameObject::Create("RTCamera" + std::to_string(n));
  cameraObject->transform().SetPosition(at);
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  // This is half the visible height, so the camera shows 6.4 units from bottom to top.
  camera->SetOrthographicSize(3.2f);
  // Zero alpha leaves the parts the object does not cover transparent.
  camera->SetBackgroundColor({1, 1, 1, 0});
  camera->SetTargetTexture(texture);
  // The caller's position is relative to a point 10 units in front of the camera and 1 above it.
  target->transform().SetPosition(at + position + engine::Vector3{0, 1, 10});
  target->transform().SetLocalEulerAngles(rotation);
  target->transform().SetLocalScale({localScale, localScale, localScale});
  cameraObject->SetParent(&root, true);
  target->SetParent(&root, true);
  targets.Cameras[target->InstanceId()] = {target, camera, texture};
  return texture;
}

void RenderTextureManager::RemoveRenderObject(engine::GameObject* target) {
  if (!target) return;
  RenderTargets& targets = Targets();
  auto it = targets.Cameras.find(target->InstanceId());
  if (it == targets.Cameras.end()) return;
  // Copied first, because erasing destroys the record the iterator refers to.
  RenderTargets::Entry entry = it->second;
  targets.Cameras.erase(it);
  if (engine::Camera* camera = entry.camera.Get()) {
    camera->SetTargetTexture(nullptr);
    engine::Destroy(&camera->gameObject());
  }
  // The target is destroyed too, not just unregistered, so callers must not go on using it.
  engine::Destroy(target);
}

engine::Camera* RenderTextureManager::CameraOf(engine::GameObject* target) {
  if (!target) return nullptr;
  auto& cameras = Targets().Cameras;
  auto it = cameras.find(target->InstanceId());
  return it == cameras.end() ? nullptr : it->second.camera.Get();
}

// Counts records, including one whose target was destroyed elsewhere without RemoveRenderObject.
int RenderTextureManager::Count() { return static_cast<int>(Targets().Cameras.size()); }
