// What the word guide of the crossword screen hears from the tutorial and asks back: the show and hide
// requests, and the tutorial's mask around the guide. Until the tutorial plugs in, no guide dialog is
// ever open: the mask has nothing to hide or show, and no touch lands on a highlight.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "foundation/core/game_event.h"

namespace GameEvents {

// A tutorial step asks the screen to trace `word` (empty: the intro word or the shortest open one).
struct ShowGuide : VGameEventBaseNoDefaultCreate<ShowGuide> {
  std::string word;
  bool force = false;
  bool showHand = false;
  static std::shared_ptr<ShowGuide> Create(std::string word, bool force, bool showHand);
};

struct HideGuide : VGameEventBase<HideGuide> {};

}  // namespace GameEvents

class PuzzleGuideSeams final : public engine::EngineService {
 public:
  explicit PuzzleGuideSeams(engine::Engine&) {}
  static PuzzleGuideSeams& Get() { return engine::Engine::Current().GetService<PuzzleGuideSeams>(); }

  // VIntroManager.PauseIntro / ResumeIntro: hide and show again the running step's mask.
  std::function<void()> pauseIntro, resumeIntro;
  // A guide dialog is open (VIntroManager.CurrentDialog) and the screen point lies inside one of its
  // clickable highlights (MainIntroDialogBase.IsBlock false).
  std::function<bool(engine::Vector2 screen)> touchOnIntroHighlight;

  static void PauseIntro();
  static void ResumeIntro();
  static bool TouchOnIntroHighlight(engine::Vector2 screen);
};
