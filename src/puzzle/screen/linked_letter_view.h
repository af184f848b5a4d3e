// The strip above the wheel that spells the linked word: pooled LinkingLetterViews laid side by side,
// centred, on a background that stretches under them. Both level screens use it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "puzzle/screen/letter_view.h"
#include "puzzle/screen/screen_pool.h"

class LinkingLetterView : public engine::Component, public IPooledPart {
 public:
  void SetLetter(const std::string& letter);
  engine::Vector2 GetSizeDelta();

  void VisitFields(engine::Fields& f) override;

  ELetterType letterType = ELetterType::Text;
  engine::Ref<engine::Image> imgLetter;
  engine::Ref<engine::Text> txtLetter;
};

class LinkedLetterView : public engine::Component {
 public:
  // Takes `count` strip letters from the pool, hidden; ends one frame later.
  engine::Routine Init(int count, float scale, engine::Color color);
  void RefreshLetters(const std::vector<std::string>& words);
  std::vector<engine::Vector3> GetPositions() const;
  const std::vector<std::string>& GetWords() const { return words; }
  // Every strip letter back to the pool, the last one first.
  void RecycleOnExit();
  void SetPool(ScreenPool* p) { pool = p; }

  void VisitFields(engine::Fields& f) override;

  engine::Ref<engine::Image> bg;
  float border = 40;
  float scale = 0.52f;
  std::vector<std::string> words;

 private:
  std::vector<LinkingLetterView*> Letters() const;
  engine::Ref<ScreenPool> pool;
};
