// Views: the component of a dialog's resource that holds its controls. DialogViewBase also finds the
// dialog's open and close clips on its clip player by their names' endings and keeps their lengths,
// which the dialog's show and hide wait on.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/core/component_base.h"

class ViewBase : public VComponentBase {};

class DialogViewBase : public ViewBase {
 public:
  static constexpr const char* OPEN_ANIMATION_KEY_WORD = "open";
  static constexpr const char* OPEN_ANIMATION_KEY_WORD1 = "appear";
  static constexpr const char* CLOSE_ANIMATION_KEY_WORD = "close";
  static constexpr const char* CLOSE_ANIMATION_KEY_WORD1 = "disappear";

  // Clips
  virtual const std::string& OpenAnimName() const { return openAnimName; }
  virtual void SetOpenAnimName(std::string name) { openAnimName = std::move(name); }
  virtual const std::string& CloseAnimName() const { return closeAnimName; }
  virtual void SetCloseAnimName(std::string name) { closeAnimName = std::move(name); }
  virtual float OpenAnimLength() const { return openAnimLength; }
  virtual void SetOpenAnimLength(float seconds) { openAnimLength = seconds; }
  virtual float CloseAnimLength() const { return closeAnimLength; }
  virtual void SetCloseAnimLength(float seconds) { closeAnimLength = seconds; }
  // Finds the clips: a name ending in "close" or "disappear" is the close clip, else one ending in
  // "open" or "appear" the open clip; a later match replaces an earlier one.
  virtual void InitAnimation();

  // Sounds
  const std::string& OpenSound() const { return openSound; }
  const std::string& CloseSound() const { return closeSound; }
  const std::vector<engine::Ref<engine::Animation>>& ExtraAnims() const { return extraAnims; }

  void VisitFields(engine::Fields& fields) override;

 private:
  std::string openSound = "open";
  std::string closeSound = "close";
  std::string openAnimName;
  std::string closeAnimName;
  float openAnimLength = 0;
  float closeAnimLength = 0;
  std::vector<engine::Ref<engine::Animation>> extraAnims;
};

// A general view for simple dialogs, filled on the resource.
class CommonView : public DialogViewBase {
 public:
  std::vector<engine::Ref<engine::Button>> buttons;
  std::vector<engine::Ref<engine::Image>> images;
  std::vector<engine::Ref<engine::Text>> texts;
  std::vector<engine::Ref<engine::GameObject>> objects;

  void VisitFields(engine::Fields& fields) override;
};
