/*
 * Puts pictures on UI images and scales nodes over several frames, using routines for the work
 * that has to wait. A picture request first drops the image's pending request number, then tries
 * the sources that answer at once, a sprite resource and the cache, before it starts a download.
 * PictureState links the two halves: the caller writes a new number for the image, and the
 * download shows its sprite only if that number still stands once the reply is in. Objects can be
 * destroyed while a routine waits, so routines hold a Ref and look the object up again afterwards.
 */
#include "foundation/toolbox/game_utils_pictures.h"

#include <map>
#include <optional>

#include "engine/assets/sprite.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/net/http.h"
#include "engine/ui/image.h"
#include "foundation/context/game_context.h"

namespace GameUtils {

namespace {

// The run's picture state: request numbers per image, the download running per owner, the cache.
struct PictureState {
  int requestCounter = 0;
  // A reply is shown only while its number is still here, so erasing an entry is enough to drop a
  // late reply.
  std::map<int, int> requestOfImage;                   // image instance id -> its newest request
  std::map<int, engine::RoutineHandle> downloadOfOwner;  // owner instance id -> its picture download
  // Keyed by the address as passed. std::less<> allows a lookup by string_view without building a
  // string.
  std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> cache;
};

PictureState& State() { return KivSDK::GameContext::Current().Get<PictureState>(); }

bool IsUrl(std::string_view text) { return text.find("://") != std::string_view::npos; }

engine::Routine Download(engine::Ref<engine::Image> image, int imageId, std::string address, bool cache, int request) {
  // Shared with the callback, so a reply still has a place to go if the routine is stopped before
  // it arrives.
  auto reply = std::make_shared<std::optional<engine::HttpResult>>();
  engine::Http::Get().Send(engine::HttpRequestSpec{.url = address},
                           [reply](engine::HttpResult& result) { *reply = std::move(result); });
  engine::WaitUntil arrived([reply] { return reply->has_value(); });
  co_await arrived;
  const engine::HttpResult& result = **reply;
  if (!result.Succeeded()) {
    engine::Log::Error("[GameUtils] picture download failed: " + result.error);
    co_return;
  }
  PictureState& state = State();
  auto record = state.requestOfImage.find(imageId);
  // Checked before decoding, so a dropped reply is neither decoded nor cached. If one image made
  // requests 4 and 5, reply 4 finds 5 here and leaves, while reply 5 matches and removes the
  // entry.
  if (record == state.requestOfImage.end() || record->second != request) co_return;  // forgotten or replaced
  state.requestOfImage.erase(record);
  engine::Image* target = image.Get();
  if (!target) co_return;
  const auto* bytes = reinterpret_cast<const uint8_t*>(result.body.data());
  std::shared_ptr<engine::Texture> texture = engine::Texture::Decode({bytes, result.body.size()}, "downloaded picture");
  if (!texture) co_return;
  std::shared_ptr<engine::Sprite> sprite = CreateSprite(std::move(texture));
  if (cache) state.cache[address] = sprite;
  target->SetOverrideSprite(std::move(sprite));
}

}  // namespace

void OverrideSpriteByURL(engine::Component* owner, engine::Image* image, std::string_view address, bool cache) {
  PictureState& state = State();
  // Comes before every return, so an empty address, a resource or a cache hit also keeps an older
  // download from replacing the picture later.
  if (image) state.requestOfImage.erase(image->InstanceId());
  if (address.empty() || !image) return;
  if (!IsUrl(address)) {
    if (std::shared_ptr<engine::Sprite> sprite = engine::Sprites::Get().Load(address)) {
      image->SetOverrideSprite(std::move(sprite));
      return;
    }
  }
  if (cache) {
    if (auto hit = state.cache.find(address); hit != state.cache.end()) {
      image->SetOverrideSprite(hit->second);
      return;
    }
  }
  if (!owner || !owner->gameObject().ActiveInHierarchy()) return;
  std::string why;
  if (!engine::Http::IsAllowedUrl(address, &why)) {
    engine::Log::Error("[GameUtils] picture address refused: " + why);
    return;
  }
  // A reference into the map, so the assignment below stores the new handle in the owner's slot.
  engine::RoutineHandle& running = state.downloadOfOwner[owner->InstanceId()];
  owner->StopRoutine(running);
  const int request = ++state.requestCounter;
  state.requestOfImage[image->InstanceId()] = request;
  running = owner->StartRoutine(
      Download(image, image->InstanceId(), std::string(address), cache, request).Named("OverrideSpriteByURL"));
}

void ClearImageMap(const engine::Component* component) {
  // The map is keyed by image id, so the component to pass is the image itself. The transfer is
  // not stopped; its reply fails the request check in Download.
  if (component) State().requestOfImage.erase(component->InstanceId());
}

void SetResourceByPath(engine::Image* image, std::string_view path, bool nativeSize) {
  if (!image || path.empty()) return;
  std::shared_ptr<engine::Sprite> sprite = engine::Sprites::Get().Load(path);
  if (!sprite) return;
  // Sets the image's own sprite, not the override sprite that OverrideSpriteByURL sets.
  image->SetSprite(std::move(sprite));
  if (nativeSize) image->SetNativeSize();
}

std::shared_ptr<engine::Sprite> CreateSprite(std::shared_ptr<engine::Texture> texture, std::array<float, 4> border) {
  if (!texture) return nullptr;
  std::shared_ptr<engine::Sprite> sprite = engine::Sprite::FromTexture(std::move(texture));
  sprite->borderLeft = border[0];
  sprite->borderBottom = border[1];
  sprite->borderRight = border[2];
  sprite->borderTop = border[3];
  sprite->pixelsPerUnit = 100;
  return sprite;
}

namespace {

engine::Routine ScaleByCurve(engine::Ref<engine::GameObject> node, float duration, std::function<float(float)> curve,
                             engine::Vector3 target, std::function<void(engine::GameObject&)> callback) {
  engine::GameObject* object = node.Get();
  if (!object) co_return;
  const engine::Vector3 origin = object->transform().LocalScale();
  const engine::Vector3 difference = target - origin;
  // With duration 1 and frames of 0.4 the scale is set at times 0, 0.4 and 0.8, and 1.2 ends the
  // loop. A duration of zero or less skips the loop, so the target and the callback follow at
  // once. A null curve means linear.
  for (float time = 0; time < duration; time += engine::Time::DeltaTime()) {
    object->transform().SetLocalScale(origin + difference * (curve ? curve(time / duration) : time / duration));
    co_await engine::NextFrame{};
    object = node.Get();
    if (!object) co_return;
  }
  // Lands exactly on the target, whatever the curve gives near its end.
  object->transform().SetLocalScale(target);
  if (callback) callback(*object);
}

}  // namespace

engine::RoutineHandle DoScaleByCurve(engine::GameObject& node, float duration, std::function<float(float)> curve,
                                     engine::Vector3 target, std::function<void(engine::GameObject&)> callback) {
  engine::Component* host = node.ComponentCount() > 1 ? node.ComponentAt(1) : nullptr;
  if (!host) {
    engine::Log::Error("[GameUtils] DoScaleByCurve needs a component on " + node.Name() + " to run on");
    return {};
  }
  return host->StartRoutine(
      ScaleByCurve(&node, duration, std::move(curve), target, std::move(callback)).Named("DoScaleByCurve"));
}

}  // namespace GameUtils
