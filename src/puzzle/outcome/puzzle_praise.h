// The praise shown for found words on both level screens: a picture from the table "word_praise",
// drawn by weight without repeats until its pool is used up, shown for the length of its clip
// "game_guliyu" with a cheering sound. Long words, bonus words and the last word get an advanced
// praise, words under four letters none, others a common one by chance.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/core/object.h"
#include "engine/core/math.h"
#include "puzzle/model/praise_words.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class CrossAnswer;
class GamePlayData;

class PuzzlePraise {
 public:
  struct View {
    engine::Ref<engine::GameObject> objPraiseWord;  // carries the clip "game_guliyu"
    engine::Ref<engine::Image> imgPraiseBg;
    engine::Ref<engine::Text> txtPraise;            // kept hidden
  };

  // A new picker; the praise hidden and tinted; the clip's length taken.
  void InitPraiseWord(View view, engine::Color praiseColor, const VTableWordPraise& table, RandomGenerator& random);
  // The praise (or the no-praise sound) for answers found together; the clip's length in every case.
  float TriggerPraiseWords(std::span<CrossAnswer* const> answers, bool allCleared, const GamePlayData& data,
                           int praiseWordRate);
  // A new praise replaces one still showing; no title shows the object without a picture.
  void ShowPraiseWord(const std::optional<std::string>& title);
  // Hides the praise once its time is over; called every frame.
  void PraiseUpdate();

  bool IsShowing() const { return isShowingPraiseWord; }
  float AnimLength() const { return praiseWordAnimLength; }
  const View& GetView() const { return view_; }

  std::unique_ptr<PraiseWordsPicker> praiseWordsPicker;
  bool isShowingPraiseWord = false;
  double praiseWordDisapperTime = 0;  // game time
  float praiseWordAnimLength = 0;

 private:
  View view_;
  RandomGenerator* random_ = nullptr;
};
