/*
 * Shows the level's background picture, either in a UI image or in a sprite renderer placed in the
 * world. InitGameBackground prepares the chosen target, finds the level's chapter and gets its
 * bundle from the download cache or the built-in assets; LoadBg then takes the sprite named by the
 * level's section and refits the target. A load counter lets only the latest cached load apply its
 * result. The renderer and a possible camera are objects of their own, which the dialog destroys
 * at its end.
 */
#include "puzzle_dialogs/game_background_dialog.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/camera.h"
#include "foundation/ports/game_ports.h"
#include "foundation/toolbox/format.h"
#include "gamedata/assets/asset.h"
#include "gamedata/record/user_data.h"
#include "gamedata/tables/prefs_define.h"
#include "gamedata/tables/table_util.h"
#include "levelmap/level_map_logic.h"
#include "puzzle_dialogs/round_dialogs_context.h"
#include "puzzle/model/game_play_data.h"
#include "puzzle/screen/puzzle_game_hand_layout.h"

void GameBackgroundDialogView::VisitFields(engine::Fields& f) {
  DialogViewBase::VisitFields(f);
  f.Value("imgBackground", imgBackground);
  f.Value("useSpriteRenderer", useSpriteRenderer);
  f.Value("rendererZ", rendererZ);
  f.Value("bigArea", bigArea);
  f.Value("smallArea", smallArea);
}

// Daily and master plays take the level from the player's record instead of their own LevelId, so
// the chapter and section lookups get a level of the main journey.
int GameBackgroundDialog::GetInvaildLevelByGameType(const GamePlayData& data) {
  UserData& record = RoundDialogsContext::Instance()->Record();
  if (data.IsDaily() || data.IsMaster()) return record.SafeLevel();
  return record.GetSafeLevelID(data.LevelId);
}

bool GameBackgroundDialog::SpriteMode() const { return View() && View()->useSpriteRenderer; }

// In sprite mode the picture lies in the world behind the dialog, so the mask must be clear to let
// it show.
float GameBackgroundDialog::BlackMaskOpacity() const {
  return SpriteMode() ? 0 : GameViewDialogBase<GameBackgroundDialogView>::BlackMaskOpacity();
}

// Can be called again on the same dialog: the adapter and renderer are reused. The target must
// exist before the picture is loaded, since LoadBg and FadeIn work on whatever is there.
void GameBackgroundDialog::InitGameBackground(GamePlayData* data, bool fadeIn) {
  lastFadeIn_ = fadeIn;
  GameBackgroundDialogView* v = View();
  if (!v || !data) return;
  if (!_uguiAdapter) {
    _uguiAdapter = gameObject().GetComponent<PictureAutoAdapter>();
    if (!_uguiAdapter) _uguiAdapter = gameObject().AddComponent<PictureAutoAdapter>();
  }
  _uguiAdapter->_graphic = v->imgBackground.Get();
  _uguiAdapter->InitAdaptUI();
  // In sprite mode the image is switched off but stays the adapter's graphic, because the renderer
  // is fitted from that adapter.
  if (v->imgBackground) v->imgBackground->gameObject().SetActive(!v->useSpriteRenderer);
  if (v->useSpriteRenderer) {
    InitSpriteRenderer();
    // Sized before InitFish, which reads this area's corners.
    if (v->bigArea) v->bigArea->SetSizeDelta({260, 0});
    InitFish(*data);
  }
  RefreshAdapters();

  int level = GetInvaildLevelByGameType(*data);
  LevelMapLogic* journey = LevelMapLogic::Instance();
  ChapterInfo* chapter = journey ? journey->GetAvailableChapterByLvId(level) : nullptr;
  if (!chapter) {
    engine::Log::Error("[GameBackgroundDialog]no chapter for level " + std::to_string(level));
    return SetTransparent();
  }
  IChapterBundles& bundles = RoundDialogsContext::Instance()->Bundles();
  const bool daily = data->IsDaily();
  // Each call takes a new number, so a cached load finishing after a later call is dropped instead
  // of putting back the old picture.
  const int load = ++loads_;
  if (chapter->IsOta && bundles.IsBundleDownloaded(chapter->ResPath)) {
    engine::Ref<GameBackgroundDialog> self(this);
    const std::string resPath = chapter->ResPath;
    // Starts without waiting for the bundle, so the fade may already be under way when the sprite
    // arrives.
    FadeIn(fadeIn);
    bundles.LoadFromCache(resPath + ".bundle", resPath, [self, daily, level, resPath, load](bool ok, KivSDK::Asset* b) {
      GameBackgroundDialog* d = self.Get();
      if (!d || load != d->loads_) return;
      if (ok && b && b->bundle) return d->LoadBg(daily, b, level);
      engine::Log::Error("can not load bundle:" + resPath);
      d->SetTransparent();
    });
    return;
  }
  if (chapter->IsOta) {
    // Not downloaded yet: the first chapter's picture, rather than a wait for the download.
    level = 1;
    // Chapter and level change together: LoadBg reads the picture's name from the level's section
    // and looks it up in this chapter's bundle.
    chapter = journey->GetAvailableChapterByLvId(1);
    if (!chapter) return SetTransparent();
  }
  KivSDK::Asset* bundle = bundles.LoadStreamingAssets(chapter->ResPath + ".bundle");
  LoadBg(daily, bundle, level);
  FadeIn(fadeIn);
}

void GameBackgroundDialog::LoadBg(bool daily, KivSDK::Asset* bundle, int level) {
  GameBackgroundDialogView* v = View();
  VTableSection::EntryPtr section = VTableUtil::GetSectionConfigByLevel(level);
  // A missing section gives an empty name, which skips the sprite lookup and ends in the error
  // below with the current picture left in place.
  const std::string name = section ? (daily ? section->DailyGameBackground : section->GameBackground) : "";
  std::shared_ptr<engine::Sprite> sprite = bundle && !name.empty() ? bundle->LoadSprite(name) : nullptr;
  if (!sprite) {
    engine::Log::Error(Format("can not load bg:{0} from ab:{1}, levelid:{2} sectionid:{3}",
                              section ? section->GameBackground : std::string(), bundle ? bundle->Name() : "null",
                              level, section ? section->Id : 0));
    return;
  }
  // Whichever targets exist get the sprite, so the hidden image has it too and the adapter can
  // measure it.
  if (engine::SpriteRenderer* renderer = _bgRenderer.Get()) renderer->SetSprite(sprite);
  if (engine::Image* image = v->imgBackground.Get()) image->SetSprite(sprite);
  // Run again because the fit made before loading could not know the new sprite.
  RefreshAdapters();
  // The bundle is given back only after the sprite has been taken from it and set.
  RoundDialogsContext::Instance()->Bundles().Unload(bundle);
}

void GameBackgroundDialog::InitSpriteRenderer() {
  // A reused renderer already faces the current hand: its hand layout follows the preference's notice.
  if (_bgRenderer) return;
  engine::GameObject* object = engine::GameObject::Create(kRendererName);
  engine::SpriteRenderer* renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->SetSortingLayerName(kSortingLayer);
  renderer->SetSortingOrder(kSortingOrder);
  _bgRenderer = renderer;
  _rendererAdapter = object->AddComponent<PictureAutoAdapter>();
  auto* hands = object->AddComponent<PuzzleGameHandLayout>();
  hands->_switchType = PuzzleGameHandLayout::ESwitchType::AntiYAxis;
  // Lets the layout follow later changes of the hand preference; the call below covers the current
  // value.
  hands->_listernHandType = true;
  hands->OnValueChanged(PrefsDefine::HandType.Value());  // its start comes a frame later
  // The world is drawn only through a camera; the map's camera is the main one when the map exists.
  if (!engine::Camera::Main()) ownCamera_ = engine::GameObject::Create("Background_Camera")->AddComponent<engine::Camera>();
}

// The UI adapter goes first because the renderer is fitted from its result.
void GameBackgroundDialog::RefreshAdapters() {
  if (_uguiAdapter) _uguiAdapter->AdaptUI();
  if (SpriteMode() && _rendererAdapter && _uguiAdapter) _rendererAdapter->AdaptSpriteRenderer(*_uguiAdapter, View()->rendererZ);
}

void GameBackgroundDialog::InitFish(const GamePlayData& data) {
  GameBackgroundDialogView* v = View();
  if (!v->bigArea || !v->smallArea) return;
  // The big area supplies only its left and right limits, the small one a full rectangle of left,
  // right, bottom and top.
  engine::Vector3 big[4], small[4];
  v->bigArea->GetWorldCorners(big);
  v->smallArea->GetWorldCorners(small);
  VTableChapter::EntryPtr chapter = VTableUtil::GetChapterConfigByLevel(GetInvaildLevelByGameType(data));
  // Corners: lower left first, upper right third.
  Ports::Aquarium().DisplayGameFish(data.GameType, data.LevelId, chapter ? chapter->Id : 0, big[0].x, big[2].x,
                                    small[0].x, small[2].x, small[0].y, small[2].y);
}

// Expects a view, which InitGameBackground has checked. Without a fade, both targets become opaque
// at once, which also undoes an earlier SetTransparent or FadeOut.
void GameBackgroundDialog::FadeIn(bool fadeIn) {
  GameBackgroundDialogView* v = View();
  engine::Image* image = v->imgBackground.Get();
  if (!fadeIn) {
    if (image) image->SetColor(engine::Color::White());
    if (engine::SpriteRenderer* r = _bgRenderer.Get()) r->SetColor(engine::Color::White());
    return;
  }
  if (engine::SpriteRenderer* r = SpriteMode() ? _bgRenderer.Get() : nullptr) {
    r->SetColor({1, 1, 1, 0});
    // The tween may outlive the renderer, so both functions check the reference; once it is gone,
    // the getter reports the end value and the setter does nothing.
    engine::Ref<engine::SpriteRenderer> ref(r);
    engine::Tweens::To(
        r, [ref] { return ref ? ref->GetColor().a : 1.f; },
        [ref](float a) {
          if (ref) ref->SetColor({1, 1, 1, a});
        },
        1.f, kFadeSeconds);
  } else if (image) {
    image->SetColor({1, 1, 1, 0});
    engine::Tweens::Fade(*image, 1, kFadeSeconds);
  }
}

// Starts from the current opacity, so it can take over from a half-finished fade in. Only the
// colour changes; the sprite and objects stay.
void GameBackgroundDialog::FadeOut() {
  GameBackgroundDialogView* v = View();
  if (engine::SpriteRenderer* r = SpriteMode() ? _bgRenderer.Get() : nullptr) {
    engine::Ref<engine::SpriteRenderer> ref(r);
    engine::Tweens::To(
        r, [ref] { return ref ? ref->GetColor().a : 0.f; },
        [ref](float a) {
          if (ref) ref->SetColor({1, 1, 1, a});
        },
        0.f, kFadeSeconds);
  }
  if (engine::Image* image = v ? v->imgBackground.Get() : nullptr) engine::Tweens::Fade(*image, 0, kFadeSeconds);
}

// Clears by opacity rather than by switching objects off, so a later FadeIn can bring the picture
// back.
void GameBackgroundDialog::SetTransparent() {
  if (engine::Image* image = View() ? View()->imgBackground.Get() : nullptr) image->SetColor({1, 1, 1, 0});
  if (engine::SpriteRenderer* r = _bgRenderer.Get()) r->SetColor({1, 1, 1, 0});
}

void GameBackgroundDialog::OnDestroyed() {
  // Destroying the dialog's own object would not remove these two, so they go explicitly; the
  // camera exists only if there was no main one.
  if (_bgRenderer) engine::Destroy(&_bgRenderer->gameObject());
  if (ownCamera_) engine::Destroy(&ownCamera_->gameObject());
  GameViewDialogBase<GameBackgroundDialogView>::OnDestroyed();
}
