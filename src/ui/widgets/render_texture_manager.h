// RenderTextureManager: shows scene objects in textures (the map's album and book show fish so). Each
// target gets its own orthographic camera far from the scene, drawing into a texture of its own.
// The registry lives per engine, under the object "RenderTextureManager".
#pragma once

#include <map>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/offscreen/render_texture.h"
#include "engine/ui/camera.h"

class RenderTextureManager {
 public:
  static constexpr engine::Vector3 DefaultPos{-10000, -10000, 0};
  static constexpr engine::Vector3 OffsetVector3{100, 100, 0};

  // A target already registered returns its texture.
  static std::shared_ptr<engine::RenderTexture> AddRenderObject(engine::GameObject* target, int width, int height,
                                                                engine::Vector3 position, engine::Vector3 rotation,
                                                                float localScale);
  static void RemoveRenderObject(engine::GameObject* target);
  static engine::Camera* CameraOf(engine::GameObject* target);
  static int Count();
};
