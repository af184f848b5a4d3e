// The level background "Game_Background_Dialog": the picture of the level's section, from its
// chapter's bundle (shipped, or downloaded into the cache), under every level screen. In sprite mode
// the picture is a world-space sprite behind the aquarium's fish ("background_SpriteRenderer", layer
// "Background", order 100, at depth rendererZ) that mirrors for left-handed play. The back key never
// closes it; the flow fades it in at a level's start and out when it leaves.
#pragma once

#include "engine/ui/rect_transform.h"
#include "engine/world/world_renderers.h"
#include "ui/stack/game_view_dialog_base.h"
#include "ui/widgets/image_effects.h"

class GamePlayData;
class ChapterInfo;
namespace KivSDK {
class Asset;
}
namespace engine {
class Camera;
}

class GameBackgroundDialogView : public DialogViewBase {
 public:
  engine::Ref<engine::Image> imgBackground;
  bool useSpriteRenderer = false;
  float rendererZ = 40;
  engine::Ref<engine::RectTransform> bigArea, smallArea;

  void VisitFields(engine::Fields& fields) override;
};

class GameBackgroundDialog : public GameViewDialogBase<GameBackgroundDialogView> {
 public:
  static constexpr const char* AssetName = "Game_Background_Dialog";
  static constexpr const char* kRendererName = "background_SpriteRenderer";
  static constexpr const char* kSortingLayer = "Background";
  static constexpr int kSortingOrder = 100;
  static constexpr float kFadeSeconds = 1;

  void InitGameBackground(GamePlayData* data, bool fadeIn);
  void FadeOut();

  // The level whose section is shown: the player's for daily and master games, else the play's,
  // clamped to the map.
  static int GetInvaildLevelByGameType(const GamePlayData& data);

  engine::SpriteRenderer* BackgroundRenderer() const { return _bgRenderer.Get(); }
  bool LastShownWithFade() const { return lastFadeIn_; }

  // Dialog hooks
  float BlackMaskOpacity() const override;
  void OnBackKey() override {}
  void OnDestroyed() override;

 private:
  void InitSpriteRenderer();
  void InitFish(const GamePlayData& data);
  void RefreshAdapters();
  void LoadBg(bool daily, KivSDK::Asset* bundle, int level);
  void FadeIn(bool fadeIn);
  void SetTransparent();
  bool SpriteMode() const;

  engine::Ref<engine::SpriteRenderer> _bgRenderer;
  engine::Ref<PictureAutoAdapter> _uguiAdapter;
  engine::Ref<PictureAutoAdapter> _rendererAdapter;
  engine::Ref<engine::Camera> ownCamera_;  // made only when nothing else looks at the world
  bool lastFadeIn_ = false;
  int loads_ = 0;  // a later load makes the answer of an earlier cache load moot
};
