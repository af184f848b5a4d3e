// The spelling screen's butterflies, praise picture and paused slot clips: the decoration hint's
// butterflies come from the booster's pool, fly from the mascot to their letters where the offscreen
// picture shows them, and go back to that pool; the praise word is its atlas sprite; a tutorial step
// freezes the slots' clips where they stand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "booster_fakes.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/ui_painter.h"
#include "puzzle/outcome/overlay_object.h"
#include "spelling_screen_fixture.h"

namespace spelling_test {
namespace {

constexpr const char* kButterflies = "decor_03";

// Stops the screen's set-up part way to look at the decoration hint's butterflies, then lets it
// run on to play. A butterfly is found through the grid letter that holds it under ChooseDecor,
// even while it is still flying there.
class SpellingButterflies : public SpellingScreenTest {
 protected:
  SpellingButterflies() {
    rows.Install();
    InstallGameConfig();
    world.tables.decorBooster = MakeBooster(kButterflies, ItemType::DECOR, VTableUtil::BOOSTER_GET_TYPE_FREE, 0);
    // With step 25 no longer open and DECOR items in hand, the butterflies come during set-up.
    tutorial->open.erase("step25");
    world.player.items[ItemType::DECOR] = 5;
  }
  // Pushes the screen for `level` and runs its set-up until `stop` holds or input opens.
  void OpenUntil(int level, const std::function<bool()>& stop) {
    world.player.level = level;
    std::unique_ptr<GamePlayData> made = GamePlayData::NormalGame(world.services, level);
    // Ownership passes from the general play data pointer to the fixture's own; a level of another
    // kind would leave it null and stop at the check below.
    data.reset(dynamic_cast<Game2PlayData*>(made.release()));
    ASSERT_NE(data, nullptr);
    screen = manager_->PushDialog<PuzzleGame2Dialog>();
    ASSERT_TRUE(screen);
    screen->Init(data);
    // Ends at the first of three things: input opens, `stop` holds, or 400 frames have run.
    // Callers check Started to learn which one it was.
    for (int i = 0; i < 400 && !screen->Started && !stop(); ++i) Frames(1);
  }
  // The butterflies standing on grid letters now.
  std::vector<OverlayObject*> Flying() const {
    std::vector<OverlayObject*> out;
    for (GridLetter* g : data->AllChooseLetters)
      if (auto* letter = dynamic_cast<Game2GridLetter*>(g))
        if (auto it = letter->OverlayObjects.find(ChooseDecor); it != letter->OverlayObjects.end() && it->second)
          out.push_back(it->second->GetComponent<OverlayObject>());
    return out;
  }
  // How many pixels around a butterfly change when it is hidden.
  int Drawn(OverlayObject& butterfly, engine::OffscreenRenderer& target) {
    // Taken once, so both pictures cover the same square even if the butterfly moves between them.
    const engine::Vector2 at = manager_->rootCanvas()->WorldToScreenPoint(butterfly.transform().Position());
    auto box = [&] {
      Frames(1);
      engine::UiPainter::PaintFrame(Eng().GetScene(), target);
      std::vector<uint32_t> out;
      // Screen y grows upwards and picture rows downwards, hence 1920 minus y. The square is 48
      // pixels wide and read at every second pixel, giving 24 x 24 = 576 samples.
      for (int y = 1920 - static_cast<int>(at.y) - 24; y < 1920 - static_cast<int>(at.y) + 24; y += 2)
        for (int x = static_cast<int>(at.x) - 24; x < static_cast<int>(at.x) + 24; x += 2)
          out.push_back(target.PixelAt(x, y));
      return out;
    };
    const std::vector<uint32_t> with = box();
    butterfly.gameObject().SetActive(false);
    const std::vector<uint32_t> without = box();
    // Shown again, so its flight can go on and be checked later.
    butterfly.gameObject().SetActive(true);
    int changed = 0;
    // Each differing sample adds one, so the result counts samples out of 576.
    for (size_t i = 0; i < with.size(); ++i) changed += with[i] != without[i];
    return changed;
  }

  FakeBoosterRows rows;
  StepTutorial* tutorial = Plug<StepTutorial>();
};

TEST_F(SpellingButterflies, ButterfliesFlyFromTheMascotToTheirLettersAndGoBackToTheBoostersPool) {
  OpenUntil(3, [] { return Count("decor_booster_fly") > 0; });
  ASSERT_FALSE(screen->Started);
  std::vector<OverlayObject*> flying = Flying();
  ASSERT_EQ(flying.size(), 2u) << "one butterfly for each decoy taken";
  const engine::Vector3 mascot = View()->dogAnimation->transform().Position();
  // Kept so that the next level can show it was given one of these same objects.
  std::set<int> ids;
  for (OverlayObject* b : flying) {
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->overlay, ChooseDecor);
    EXPECT_NEAR(b->transform().Position().x, mascot.x, 1e-3f) << "they set off from the mascot";
    ids.insert(b->gameObject().InstanceId());
  }
  // Shorter than the quickest flight, so both are still in the air when the pictures are taken.
  Eng().StepSeconds(0.2);  // on the way: every flight lasts 0.3 to 0.6 s
  engine::OffscreenRenderer target(1080, 1920);
  ASSERT_TRUE(target.IsValid());
  for (OverlayObject* b : Flying()) EXPECT_GT(Drawn(*b, target), 20) << "a butterfly shows where it flies";
  // Saving the picture is optional; the test judges the pixels either way.
  if (const char* dir = std::getenv("QUILL_SCREENSHOT_DIR"))
    target.WritePng(std::filesystem::path(dir) / "butterfly_decor_hint_flight.png");

  for (int i = 0; i < 400 && !screen->Started; ++i) Frames(1);
  ASSERT_TRUE(screen->Started);
  EXPECT_TRUE(Flying().empty());
  ReusableObjectManager* pools = ReusableObjectManager::Instance();
  // The pool goes by the booster's name, here "decor_03", and the one named after the overlay kind
  // stays empty.
  EXPECT_EQ(pools->IdleCount(kButterflies), 2) << "both are back in the booster's pool";
  EXPECT_EQ(pools->IdleCount("ChooseDecor"), 0);
  manager_->PopDialog(screen.Get(), nullptr);
  // Lets the closed screen finish before another is pushed.
  Seconds(2);

  // The next level's butterfly is one of those, not a new copy.
  OpenUntil(4, [] { return Count("decor_booster_fly") > 1; });
  // The sound count runs on across screens. Level 3 left it at one, so waiting for more than one
  // stops at this level's own flight.
  ASSERT_EQ(Flying().size(), 1u);
  EXPECT_TRUE(ids.contains(Flying().front()->gameObject().InstanceId()));
  for (int i = 0; i < 400 && !screen->Started; ++i) Frames(1);
  // Still two: one was borrowed and returned, and no third was made.
  EXPECT_EQ(pools->IdleCount(kButterflies), 2);
}

TEST_F(SpellingButterflies, OnlyTheDecorationKindsOfAPlayWithDecorationHintsGetAnOverlay) {
  // The stop condition never holds, so this runs until play has started.
  OpenUntil(1, [] { return false; });
  Game2Dialog& tool = *screen->ToolDialog;
  Game2GridLetter* letter = Letter(0);  // "t" of the target: never a decoy
  ASSERT_EQ(letter->OverlayStatus(), None);
  EXPECT_EQ(tool.LoadOverlay(*letter, ChooseDecor, nullptr), nullptr) << "a letter without the bit gets none";
  // The status bit is the one thing that changes between the refused call above and the accepted
  // one below.
  letter->AddStatus(ChooseDecor);
  OverlayObject* made = tool.LoadOverlay(*letter, ChooseDecor, nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform().Parent(), letter->OverlayParent.Get());
  // Asking twice must not stack a second butterfly on the letter.
  EXPECT_EQ(tool.LoadOverlay(*letter, ChooseDecor, nullptr), made) << "the held one comes back";
  // Asked by kind alone, without a letter: Blasted and Butterfly have no overlay object here,
  // while Decor does.
  EXPECT_EQ(tool.LoadOverlay(Blasted), nullptr);
  EXPECT_EQ(tool.LoadOverlay(Butterfly), nullptr);
  EXPECT_NE(tool.LoadOverlay(Decor), nullptr);
}

TEST_F(SpellingButterflies, ThePraiseIsTheWordsOwnAtlasPictureAtItsNativeSize) {
  // The two rows end in 0 and 1, and the one ending in 1 is expected. They are loaded before the
  // screen opens, so the choice is between these two.
  VTableManager::Instance().LoadOneTable(VTableWordPraise::TAB_FILE_DATA,
                                         "1\tgood\twords_good\t10\t0\n4\texcellent\twords_excellent\t10\t1\n");
  OpenUntil(1, [] { return false; });
  Spell("tea");
  Eng().StepSeconds(1.2);
  engine::Image* picture = View()->imgPraiseBg.Get();
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->GetSprite(), nullptr);
  EXPECT_EQ(picture->GetSprite()->name, "words_excellent") << "the only advanced praise";
  EXPECT_TRUE(picture->Enabled());
  const engine::Vector2 size = dynamic_cast<engine::RectTransform&>(picture->transform()).SizeDelta();
  // The picture's rectangle must take the sprite's own size, or the word would be stretched to
  // whatever size the prefab had.
  EXPECT_FLOAT_EQ(size.x, picture->GetSprite()->Size().x);
  EXPECT_FLOAT_EQ(size.y, picture->GetSprite()->Size().y);
}

TEST_F(SpellingButterflies, PausingTheLetterAnimationsFreezesTheSlotClipsAndLeavesThePrompts) {
  OpenUntil(1, [] { return false; });
  Game2SlotView* slot = Slot(0);
  auto* anim = slot->gameObject().AddComponent<engine::Animation>();
  // The clip lasts 1 s and runs for about half a second in total here, so it cannot end during the
  // test and hide a failed pause.
  anim->AddClip({.name = "letter_bg_extra", .length = 1});
  ASSERT_TRUE(anim->Play("letter_bg_extra"));
  Eng().StepSeconds(0.25);
  // Remembered as it is, since the pause must leave the prompt alone whether or not it is running.
  const bool prompt = slot->PromptRunning();
  const float at = anim->GetState("letter_bg_extra")->time;

  screen->ToolSpell->PauseLetterAnim(true);
  Eng().StepSeconds(0.5);
  // Had the clip run on, its time would have gone from about 0.25 to 0.75.
  EXPECT_FLOAT_EQ(anim->GetState("letter_bg_extra")->time, at) << "the clip stands still";
  // Paused is not stopped: a stopped clip could not go on from the same place.
  EXPECT_TRUE(anim->IsPlaying("letter_bg_extra"));
  EXPECT_EQ(slot->PromptRunning(), prompt);

  screen->ToolSpell->PauseLetterAnim(false);
  Eng().StepSeconds(0.25);
  // The tolerance allows for about a frame of rounding.
  EXPECT_NEAR(anim->GetState("letter_bg_extra")->time, at + 0.25f, 0.02f) << "it goes on from where it stood";
  EXPECT_EQ(slot->PromptRunning(), prompt);
}

}  // namespace
}  // namespace spelling_test
