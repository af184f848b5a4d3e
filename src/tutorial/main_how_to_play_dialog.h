// MainHowToPlayDialog: the how-to-play pages, swiped one by one, each with a title, a text and a small
// looping animation that plays only while its page shows; or the single page of a locked booster, naming
// the level group that unlocks it. The pages come from the table "how_to_play".
#pragma once

#include <memory>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gamedata/tables/table_booster.h"
#include "gamedata/tables/table_how_to_play.h"
#include "ui/stack/game_view_dialog_base.h"

class PageSnapScroller;
class ScrollDotsView;

class HowToPlayPageView : public engine::Component {
 public:
  engine::Ref<engine::Text> txtTilte;
  engine::Ref<engine::Text> txtIntro;
  engine::Ref<engine::RectTransform> retAttach;

  // The animation of the page's first attached child; null when it has none.
  engine::Animation* PageAnimation() const;
  void VisitFields(engine::Fields& fields) override;
};

class MainHowToPlayView : public DialogViewBase {
 public:
  engine::Ref<engine::Text> txtTitle;
  engine::Ref<engine::Button> btnClose;
  engine::Ref<PageSnapScroller> scrollSnap;
  engine::Ref<engine::RectTransform> traItemRoot;
  engine::Ref<engine::GameObject> objTemplate;
  engine::Ref<ScrollDotsView> scrollDots;
  engine::Ref<engine::Button> btnNext;
  engine::Ref<engine::Button> btnPre;

  void VisitFields(engine::Fields& fields) override;
};

class MainHowToPlayDialog : public GameViewDialogBase<MainHowToPlayView> {
 public:
  static constexpr const char* kAssetName = "Main_How_To_Play_Dialog";

  // Every page, ordered by the rows' Order.
  void Init();
  // The one page of a booster.
  void InitBoosterIntro(const VTableBooster::EntryPtr& boosterEntry);
  void Initialize(const VTableBooster::EntryPtr& args) {
    if (args) InitBoosterIntro(args);
    else Init();
  }
  // The last shown page's animation back to its first frame, stopped.
  void RewindCurrentAnim();
  bool CloseByMask() const override { return true; }

  HowToPlayPageView* LastPageView() const { return lastPageView.Get(); }
  int PageCount() const { return pageCount; }

 private:
  void BindClose();
  void OnPageChanged(int page);

  engine::Ref<HowToPlayPageView> lastPageView;
  int pageCount = 0;
};
