// LevelGroupItem: the point of one group on the chapter map (three levels, a section chest or the
// master level). It shows the group's number and state, the levels done, whether the group leads to a
// fish, widens the group's path line and plays the unlock and completion clips. Its view holds the
// parts; parts marked optional are skipped when the scene leaves them out.
#pragma once

#include <functional>
#include <vector>

#include "foundation/core/component_extensions.h"
#include "levelmap/journey_records.h"
#include "levelmap/map/map_number_label.h"
#include "ui/stack/dialog_view_base.h"

class MapLines;
class MapLineRes;

class LevelGroupItemView : public ViewBase {
 public:
  engine::Ref<engine::GameObject> completedGo, currentGo, lockedGo, masterGo;
  // World-space labels: the number moves with its point when the map scrolls.
  engine::Ref<MapNumberLabel> completedText, completedText1, completedText2, currentText, lockedText;
  std::vector<engine::Ref<engine::GameObject>> levelPoints;
  engine::Ref<engine::GameObject> FishRoot, AquaticPlantRoot, bubbleGo;

  void VisitFields(engine::Fields& fields) override;
};

class LevelGroupItem : public VComponentBase, public IViewController {
 public:
  // Set-up (the chapter map gives the record and the path registry)
  void SetView(ViewBase* view) override;
  void Init(GroupInfo* group, MapLines* lines);
  LevelGroupItemView* View() const { return view.Get(); }

  // Looks
  virtual void Refresh();
  void Refresh(GroupInfo* group);
  virtual void RefreshWithAnimation(std::function<void()> onFinish);
  void SetLevel(int level);
  void SetState(GroupState state);
  void TryToPlay(GroupState state, std::function<void()> onFinish);
  GroupState OldState() const { return oldState; }

  // Path line
  void PlayAddPathAni(float during);
  void PlayMode() { PlayAddPathAni(1.2f); }
  engine::Routine PlayUnlockAnimation();

  GroupInfo* GroupInfo_() const { return groupInfo; }

 private:
  void RefreshLevelPoints(GroupState state);
  void WidenPath();
  MapLineRes* Anchor() const;

  ::GroupInfo* groupInfo = nullptr;  // the record (GroupInfo)
  engine::Ref<LevelGroupItemView> view;
  engine::Ref<MapLines> lines_;
  GroupState oldState = GroupState::NONE;
};
