/*
 * Dresses a chapter map and its level nodes by switching objects on and off, writing labels and
 * placing children. The items follow one path: SetView keeps the view if its type fits, then
 * Refresh with a record stores that record and calls the virtual Refresh, which turns the level's
 * state into looks. AutoAlign runs by itself: it takes its factor and rest position once at start,
 * then shifts its object in each late update.
 */
#include "levelmap/map/map_node_views.h"

#include <cmath>

#include "engine/assets/scene_file.h"
#include "engine/core/fields.h"
#include "levelmap/map/map_looks.h"
#include "engine/core/game_object.h"
#include "engine/ui/camera.h"
#include "engine/ui/rect_transform.h"
#include "foundation/core/component_util_ext.h"
#include "gamedata/tables/item_type.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "levelmap/map/level_map.h"
#include "ui/widgets/placement_widgets.h"

using map_looks::Show;

// A result of 0 means no usable eye distance, and OnStart then falls back to a factor of 1.
float AutoAlign::EyeDistance() {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return 0;
  if (auto* cam2d = camera->GetComponent<V2DCamera>(); cam2d && cam2d->ZEye() > 0) return cam2d->ZEye();
  // Half the view angle, turned from degrees to radians. A field of view of 60 and an orthographic
  // size of 5 give 5 / tan(30°), about 8.66.
  const float half = std::tan(camera->FieldOfView() / 2 * 0.017453292f);
  return half > 0 ? camera->OrthographicSize() / half : 0.f;
}

// Runs once per object, since the scale is multiplied in place and a second run would apply k
// again. With e = 10, an object at z = 5 gets k = 1.5 and one at z = -5 gets 0.5.
void AutoAlign::OnStart() {
  trans = &transform();
  // The chapter object: the ancestor that the chapter map holds.
  for (engine::GameObject* o = gameObject().Parent(); o; o = o->Parent())
    if (o->Parent() && o->Parent()->GetComponent<LevelMap>()) {
      alignTrans = &o->transform();
      break;
    }
  const float e = EyeDistance();
  // No eye distance means no depth: the object stays where the map puts it.
  k = e != 0 ? (transform().LocalPosition().z + e) / e : 1.f;
  // The rest position; OnLateUpdate computes from it and not from the current position, so shifts
  // never add up.
  origin = transform().LocalPosition();
  engine::Vector3 s = transform().LocalScale();
  transform().SetLocalScale({s.x * k, s.y * k, s.z});
}

void AutoAlign::OnLateUpdate() {
  engine::Transform* chapter = alignTrans.Get();
  const float x = chapter ? chapter->LocalPosition().x : 0.f;
  // Makes the object's x plus the chapter's x equal k times what it would be without depth. With k
  // = 1.5, origin.x = 2 and the chapter at -4, next.x is 2 + (-2) * 0.5 = 1, and 1 - 4 = -3 = 1.5
  // * -2.
  const engine::Vector3 next{origin.x + (origin.x + x) * (k - 1), origin.y, origin.z};
  // Skips the write while the map rests, so the transform is not touched every frame.
  if (!(transform().LocalPosition() == next)) transform().SetLocalPosition(next);
}

void CommingSoonView::Click() {
  if (auto* animation = gameObject().GetComponent<engine::Animation>(); animation && !animation->DefaultClip().empty())
    ComponentUtilExt::PlayAnimation(this, *animation, animation->DefaultClip(), nullptr);
}

void LevelPointView::VisitFields(engine::Fields& fields) {
  fields.Value("completedGo", completedGo);
  fields.Value("currentGo", currentGo);
  fields.Value("lockedGo", lockedGo);
  fields.Value("masterGo", masterGo);
  fields.Value("completedText", completedText);
  fields.Value("currentText", currentText);
  fields.Value("lockedText", lockedText);
}

// A view of another type leaves the stored one in place.
void LevelPointItem::SetView(ViewBase* v) {
  if (auto* own = dynamic_cast<LevelPointView*>(v)) view = own;
}

void LevelPointItem::Refresh(const LevelInfo* levelInfo) {
  // Only the pointer is kept, so the record must outlive the item or be replaced first. The call
  // below is virtual and reaches SectionRewardItem's own version.
  levelInfo_ = levelInfo;
  Refresh();
}

void LevelPointItem::Refresh() {
  if (!levelInfo_) return;
  SetLevel(levelInfo_->LevelId);
  SetState(levelInfo_->LevelState());
  // Only master levels switch the whole node; other types keep whatever active state it has.
  if (levelInfo_->Type == LevelInfo::LevelType::Master) gameObject().SetActive(levelInfo_->IsMasterLevelVisible());
}

void LevelPointItem::SetLevel(int level) {
  LevelPointView* v = view.Get();
  if (!v) return;
  // All three labels get the number, so it is right whichever state is shown next.
  for (engine::Ref<engine::Text>* label : {&v->completedText, &v->currentText, &v->lockedText})
    if (engine::Text* t = label->Get()) t->SetText(std::to_string(level));
}

void LevelPointItem::SetState(LevelInfo::State state) {
  LevelPointView* v = view.Get();
  // UNLOCKED has no look here and leaves the previous one standing.
  if (!v || state == LevelInfo::State::UNLOCKED) return;
  // Without a record the level counts as normal. Any other type shows masterGo until it is
  // completed, then completedGo like a normal level.
  const bool normal = !levelInfo_ || levelInfo_->Type == LevelInfo::LevelType::Normal;
  const bool completed = state == LevelInfo::State::COMPLETED;
  Show(v->completedGo, completed);
  Show(v->currentGo, normal && state == LevelInfo::State::CURRENT);
  Show(v->lockedGo, normal && state == LevelInfo::State::LOCKED);
  Show(v->masterGo, !normal && !completed);
  if (normal && state == LevelInfo::State::CURRENT) PlayAnimation("level_current");
}

void SectionRewardView::VisitFields(engine::Fields& fields) {
  fields.Value("GetRoot", GetRoot);
  fields.Value("RewardRoot", RewardRoot);
  fields.Value("LockRoot", LockRoot);
  fields.Value("FishRoot", FishRoot);
  fields.Value("AquaticPlantRoot", AquaticPlantRoot);
}

// The base class's own view stays unset, so SetLevel and SetState do nothing on a reward item.
void SectionRewardItem::SetView(ViewBase* v) {
  if (auto* own = dynamic_cast<SectionRewardView*>(v)) rewardView = own;
}

void SectionRewardItem::Refresh() {
  SectionRewardView* v = rewardView.Get();
  if (!v || !levelInfo_) return;
  switch (levelInfo_->LevelState()) {
    case LevelInfo::State::LOCKED: Show(v->RewardRoot, true), Show(v->LockRoot, true), Show(v->GetRoot, false); break;
    case LevelInfo::State::CURRENT: Show(v->RewardRoot, true), Show(v->GetRoot, false), Show(v->LockRoot, false); break;
    case LevelInfo::State::COMPLETED: Show(v->GetRoot, true), Show(v->RewardRoot, false), Show(v->LockRoot, false); break;
    case LevelInfo::State::UNLOCKED: break;
  }
}

void LevelShadowView::VisitFields(engine::Fields& fields) {
  // The data key is a C++ keyword, hence the different member name.
  fields.Value("template", templ);
  fields.Value("baseLength", baseLength);
  fields.Value("xGap", xGap);
  fields.Value("yGap", yGap);
  fields.Value("startPos", startPos);
}

// Call it once: each call adds three more copies below the template row. SetNumber expects the
// rows to be the first four children. With startPos.y = 0 and yGap = 10 the copies sit at -10, -20
// and -30.
void LevelShadowView::Init(const std::string& bgPath) {
  engine::RectTransform* row = templ.Get();
  if (!row) return;
  if (auto* image = row->gameObject().GetComponent<engine::Image>()) image->SetSprite(bgPath);
  startPos = row->AnchoredPosition();
  for (int i = 1; i <= 3; ++i) {
    engine::GameObject* copy = engine::Instantiate(row->gameObject(), &gameObject(), false);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&copy->transform()))
      rect->SetAnchoredPosition({startPos.x, startPos.y - yGap * i});
    copy->SetActive(false);
  }
}

// Spreads count over rows of four, a row of n being baseLength + (n - 1) * xGap wide. For 6, r
// starts at 5: the first row gets 3 gaps, the second has r = 1 and gets 1, the third has r = -3
// and is hidden. Counts above 16 look like 16, and zero or less changes nothing.
void LevelShadowView::SetNumber(int count) {
  if (count <= 0) return;
  int r = count - 1;
  for (int i = 0; i < std::min(4, gameObject().ChildCount()); ++i, r -= 4) {
    engine::GameObject* child = gameObject().Child(i);
    if (r < 0) {
      child->SetActive(false);
      continue;
    }
    child->SetActive(true);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&child->transform()))
      rect->SetSizeDelta({baseLength + xGap * std::min(r, 3), rect->SizeDelta().y});
  }
}

void StatusNodeView::VisitFields(engine::Fields& fields) {
  fields.Value("btnUnlock", btnUnlock);
  fields.Value("txtUnlock", txtUnlock);
  fields.Value("btnLock", btnLock);
  fields.Value("txtLock", txtLock);
  fields.Value("btnFinish", btnFinish);
  fields.Value("txtFinish", txtFinish);
}

void StatusNodeView::SetStatus(Status status, const std::string& text, std::function<void()> onClick) {
  engine::Button* shown = nullptr;
  engine::Text* label = nullptr;
  switch (status) {
    case Status::Finisehd: shown = btnFinish.Get(), label = txtFinish.Get(); break;
    case Status::Unlocked: shown = btnUnlock.Get(), label = txtUnlock.Get(); break;
    case Status::Locked: shown = btnLock.Get(), label = txtLock.Get(); break;
    // A value outside the enum changes neither buttons nor text.
    default: return;
  }
  Show(btnFinish.Get(), status == Status::Finisehd);
  Show(btnUnlock.Get(), status == Status::Unlocked);
  Show(btnLock.Get(), status == Status::Locked);
  // An empty callback adds no listener, and only the shown button receives one.
  if (shown && onClick) shown->AddClickListener(std::move(onClick));
  if (label) label->SetText(text);
}

void LevelStatusNodeView::VisitFields(engine::Fields& fields) {
  StatusNodeView::VisitFields(fields);
  fields.Value("imgUnlockCircle", imgUnlockCircle);
  fields.Value("imgLock", imgLock);
  fields.Value("imgFinish", imgFinish);
  fields.Value("circleText", circleText);
  fields.Value("circleTextNow", circleTextNow);
}

void LevelStatusNodeView::SetStatus(Status status, const std::string& text, std::function<void()> onClick,
                                    const std::string& letters, engine::Color circleColor) {
  // The qualified name is needed because this class's five-argument SetStatus hides the base's
  // three-argument one.
  StatusNodeView::SetStatus(status, text, std::move(onClick));
  CircleText* done = circleText.Get();
  CircleText* now = circleTextNow.Get();
  if (status == Status::Finisehd) {
    if (done) done->gameObject().SetActive(true), done->SetLetters(letters, circleColor);
    Show(now, false);
  } else if (status == Status::Unlocked) {
    if (now) now->gameObject().SetActive(true), now->SetLetters(letters, circleColor);
    Show(done, false);
  } else if (status == Status::Locked) {
    Show(done, false), Show(now, false);
  }
}

void ChestItem::VisitFields(engine::Fields& fields) {
  fields.Value("imgIcon", imgIcon);
  fields.Value("txtNum", txtNum);
  fields.Value("btnOpen", btnOpen);
  fields.Value("imgOpenChest", imgOpenChest);
  fields.Value("imgCloseChest", imgCloseChest);
}

void ChestItem::SetOpen(int type, int num) {
  // Type -1 keeps the icon and number from before, and 0 sets the number only. Other types also
  // look up a booster's icon; if none is found, the old icon stays.
  if (type != -1) {
    if (type != 0)
      if (VTableBooster::EntryPtr booster =
              VTableUtil::GetBoosterByType(VTableManager::Instance(), static_cast<ItemType>(type)))
        if (engine::Image* icon = imgIcon.Get()) icon->SetSprite(booster->UiResource);
    if (engine::Text* t = txtNum.Get()) t->SetText(std::to_string(num));
  }
  Show(imgOpenChest.Get(), true), Show(txtNum.Get(), true), Show(imgIcon.Get(), true);
  Show(imgCloseChest.Get(), false);
}

// Hides the icon and number without clearing them, so a later SetOpen with type -1 brings them
// back.
void ChestItem::SetClose() {
  Show(imgCloseChest.Get(), true);
  Show(imgOpenChest.Get(), false), Show(txtNum.Get(), false), Show(imgIcon.Get(), false);
}

void LevelPointFix::VisitFields(engine::Fields& fields) {
  fields.Value("BaseY", BaseY);
  fields.Value("ScaleFactor", ScaleFactor);
}

void LevelPointFix::FixScale() {
  for (int i = 0; i < gameObject().ChildCount(); ++i) {
    engine::Transform& t = gameObject().Child(i)->transform();
    // Children higher up become smaller. With BaseY = 0 and ScaleFactor = 0.05, y = 4 gives 0.8, y
    // = -4 gives 1.2 and y = 20 gives 0. The scale is overwritten, so repeated calls give the same
    // result.
    const float s = 1 - (t.LocalPosition().y - BaseY) * ScaleFactor;
    t.SetLocalScale({s, s, 1});
  }
}

void LevelPointFix::FixRotate() {
  const int n = gameObject().ChildCount();
  // Turns each inner child along the line between its two neighbours: (0, 0) and (2, 2) give 45
  // degrees. The first and last child lack a neighbour and keep their rotation, so fewer than
  // three children means no change.
  for (int i = 1; i + 1 < n; ++i) {
    engine::Vector3 a = gameObject().Child(i - 1)->transform().LocalPosition();
    engine::Vector3 b = gameObject().Child(i + 1)->transform().LocalPosition();
    gameObject().Child(i)->transform().SetLocalRotation(std::atan2(b.y - a.y, b.x - a.x) * 57.29578f);
  }
}
