// Components that attach sounds to controls and clips without code: a button's click, a toggle's
// change, and the start or end of a clip. Each plays through VAudioManager.PlaySound.
#pragma once

#include <string>

#include "foundation/core/component_base.h"

class VBtnSound : public VComponentBase {
 public:
  std::string soundName = "button_click";
  void PlaySound();

  void VisitFields(engine::Fields& fields) override;
  void OnCreated() override;
};

class VTogSound : public VComponentBase {
 public:
  std::string onSound = "button_click";
  std::string offSound = "button_click";

  void VisitFields(engine::Fields& fields) override;
  void OnStart() override;
};

class AnimSound : public VComponentBase {
 public:
  enum class EType { none = 0, start = 1, end = 2 };
  EType type = EType::none;
  std::string animName;
  std::string soundName;

  void AnimSoundPlay(const std::string& name);

  void VisitFields(engine::Fields& fields) override;
  void OnStart() override;
};

// The scene-file names of these components ("VBtnSound", "VTogSound", "AnimSound").
void RegisterAudioComponents();
