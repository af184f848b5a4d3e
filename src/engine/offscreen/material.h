// Materials and CPU shaders. A material names a shader and carries named textures and a colour; a
// shader is a CPU pass registered by name that writes a destination picture from a source picture and
// the material, one pass index at a time. Without a registered shader a blit is a plain copy.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/texture.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace engine {

class RenderTexture;

class Material {
 public:
  explicit Material(std::string shaderName = {}) : shaderName_(std::move(shaderName)) {}

  const std::string& ShaderName() const { return shaderName_; }
  void SetShaderName(std::string name) { shaderName_ = std::move(name); }
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  // Textures by property name ("_MainTex"); null when unset.
  std::shared_ptr<Texture> GetTexture(std::string_view property) const;
  void SetTexture(std::string property, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
  float GetFloat(std::string_view property, float fallback = 0) const;
  void SetFloat(std::string property, float value) { floats_[std::move(property)] = value; }

 private:
  std::string shaderName_;
  Color color_ = Color::White();
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
  std::map<std::string, float, std::less<>> floats_;
};

// One pass of a CPU shader: read `source`, write every pixel of `destination`.
struct ShaderPass {
  const Texture& source;
  RenderTexture& destination;
  const Material& material;
  int pass = 0;
};
using CpuShader = std::function<void(const ShaderPass&)>;

class Shaders final : public EngineService {
 public:
  explicit Shaders(Engine&) {}
  static Shaders& Get() { return Engine::Current().GetService<Shaders>(); }
  // Registers (or replaces) the shader of that name for this engine.
  void Register(std::string name, CpuShader shader);
  const CpuShader* Find(std::string_view name) const;

 private:
  std::map<std::string, CpuShader, std::less<>> shaders_;
};

// Copies `source` into `destination`, scaled with bilinear sampling, or runs the material's shader pass
// (all passes in order for pass -1). A material whose shader is not registered copies plainly.
void Blit(const Texture& source, RenderTexture& destination, const Material* material = nullptr, int pass = -1);
// One bilinear sample at texture coordinates (0..1, from the top-left), edges clamped.
uint32_t SampleBilinear(const Texture& texture, float u, float v);

}  // namespace engine
