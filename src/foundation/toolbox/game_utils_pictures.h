// GameUtils pictures: a picture by address shown on an image (a resource path, a cached download or a
// new download over the engine's HTTP client), sprites over textures, and a scale driven by a curve.
// Downloads run as routines on the caller's owner component and end with it. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/routine/routine.h"

namespace engine {
class Component;
class GameObject;
class Image;
class Texture;
struct Sprite;
}  // namespace engine

namespace GameUtils {

// Shows the picture at `address` on the image: a sprite resource of that path (for texts that are not
// URLs), else the cached download (with `cache`), else a download started on `owner` (active). Only
// the newest request for an image is shown, whichever reply comes first; a new download on the owner
// stops its earlier picture download there, nothing else. Only https, or http to a loopback host, is
// fetched; other addresses and failed downloads are logged and leave the picture as it was.
void OverrideSpriteByURL(engine::Component* owner, engine::Image* image, std::string_view address, bool cache);
// Forgets the running download of the component, so its reply will not be shown.
void ClearImageMap(const engine::Component* component);
// Shows the sprite resource at `path` on the image, at its pixel size when `nativeSize`.
void SetResourceByPath(engine::Image* image, std::string_view path, bool nativeSize);
// A sprite over the whole texture; a non-zero border (left, bottom, right, top) makes it sliced.
std::shared_ptr<engine::Sprite> CreateSprite(std::shared_ptr<engine::Texture> texture,
                                             std::array<float, 4> border = {0, 0, 0, 0});
// Scales the node from its scale to `target` along curve(time / duration) over game time, then calls
// back with the node; runs on the node's first component beyond its transform (none: logged, no routine).
engine::RoutineHandle DoScaleByCurve(engine::GameObject& node, float duration, std::function<float(float)> curve,
                                     engine::Vector3 target, std::function<void(engine::GameObject&)> callback);

}  // namespace GameUtils
