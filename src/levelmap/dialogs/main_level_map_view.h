// MainLevelMapView: the parts of the map screen "Main_Map_Dialog" as its scene file names them. The
// fields the dialog never reads (btnLevel, levelArrow, feedArrow, btnChest) stay so the scene keeps
// its shape; MainLevelVideoChestView is a view no dialog uses.
#pragma once

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "levelmap/map/chapter_button.h"
#include "ui/stack/dialog_view_base.h"
#include "ui/widgets/timer_button.h"

class MainLevelMapView : public DialogViewBase {
 public:
  // Map and level
  engine::Ref<engine::GameObject> touchArea;
  engine::Ref<ChapterButtonView> nextChapterButton, prevChapterButton;
  engine::Ref<engine::Button> focusLeftButton, focusRightButton;
  engine::Ref<engine::Image> photoRight, photoLeft;
  engine::Ref<engine::GameObject> Tips;
  engine::Ref<engine::GameObject> levelIntroFinger;
  engine::Ref<engine::Text> textPlayLevel;
  engine::Ref<engine::GameObject> masterLevelIcon;

  // Side buttons
  engine::Ref<engine::Button> btnDailyChanllenge, btnSetting;
  engine::Ref<TimerButton> btnFeed, btnVideo;
  engine::Ref<engine::GameObject> beginnerPackEntry, decoRewardButton, handbookButton;
  engine::Ref<engine::GameObject> handbookNew;  // may be absent

  // Talk bubble
  engine::Ref<engine::RectTransform> talkRoot;
  engine::Ref<engine::Text> talkContent;
  engine::Ref<engine::GameObject> leftArrow, rightArrow;

  // Album bubble: with a picture (1) or text only (2)
  engine::Ref<engine::RectTransform> albumRoot;
  engine::Ref<engine::GameObject> bubble1;
  engine::Ref<engine::Image> albumIcon1;
  engine::Ref<engine::RawImage> albumFishIcon;
  engine::Ref<engine::Text> albumText1;
  engine::Ref<engine::GameObject> arrow1Up, arrow1Down;
  engine::Ref<engine::GameObject> bubble2;
  engine::Ref<engine::Text> albumText2;
  engine::Ref<engine::GameObject> arrow2Up, arrow2Down;

  // Present in the scene, not used
  engine::Ref<engine::GameObject> btnLevel, levelArrow, feedArrow, btnChest;

  void VisitFields(engine::Fields& fields) override;
};

class MainLevelVideoChestView : public DialogViewBase {
 public:
  std::vector<engine::Ref<engine::GameObject>> chests;
  engine::Ref<engine::Button> btnWatch, btnGiveUp;

  void VisitFields(engine::Fields& fields) override;
};
