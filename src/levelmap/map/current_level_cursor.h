// CurrentLevelCursor: the marker with the player's portrait that stands on the current group and
// jumps to the next. The portrait follows the social login: a social picture only when logged in and
// only from an https address; anything else shows "portraits/portrait_default".
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/world/world_renderers.h"
#include "foundation/core/component_extensions.h"
#include "online/social_props.h"
#include "ui/stack/dialog_view_base.h"

class CurrentLevelCursorView : public DialogViewBase {
 public:
  engine::Ref<engine::SpriteRenderer> Photo;
  engine::Ref<engine::GameObject> UnlockEffect;

  void VisitFields(engine::Fields& fields) override;
};

class CurrentLevelCursor : public VComponentBase, public IViewController {
 public:
  static constexpr const char* kDefaultPortrait = "portraits/portrait_default";
  static constexpr float kPortraitSize = 135;

  void SetView(ViewBase* view) override;
  CurrentLevelCursorView* View() const { return view.Get(); }
  void Init(engine::Component* root);
  void Refresh(VSocialProps::IsFBLoggedIn* evt);
  engine::Routine MoveTo(engine::Vector3 targetPos, float duration, std::function<void()> finish);
  void Leave(std::function<void()> finish);

  // The picture for a stored social address: the address only when it is used and https after its
  // escapes are resolved, else the default portrait.
  static std::string PictureFor(std::string_view socialPic, bool useSocial);
  // Backslash escapes resolved; a bad or cut escape is kept as written, nothing throws.
  static std::string Unescape(std::string_view text);
  const std::string& Picture() const { return picture_; }
  bool UseSocial() const { return useSocial; }

 private:
  void SetPicture(const std::string& picture);

  engine::Ref<CurrentLevelCursorView> view;
  engine::Ref<engine::Component> root;
  bool useSocial = false;
  std::string picture_;
};
