// The dictionary "Game_Dictionary_Dialog": one page per word (a DictionaryItemView each) with a loading
// state, the definitions, or a network-error state no sooner than 0.5 s after the request. Words come
// from a tapped board cell (one or two, with tabs for two) or from a dictionary button (any number, with
// dots and paging buttons). A page asks GameEvents.QueryWordFromDict each time it comes into view.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/scroll_rect.h"
#include "ui/stack/game_view_dialog_base.h"
#include "ui/widgets/control_states.h"
#include "ui/widgets/page_snap_scroller.h"
#include "ui/widgets/page_widgets.h"

class DictionaryItemView : public ViewBase {
 public:
  engine::Ref<engine::ScrollRect> objShow;
  engine::Ref<engine::GameObject> objLoading, objNetwork;
  engine::Ref<engine::Text> txtWord, txtWordConstant;
  engine::Ref<engine::RectTransform> trExplainParent;
  engine::Ref<engine::GameObject> objExplain;
  engine::Ref<engine::RectTransform> trTail;
  static constexpr double kMinErrorDelaySeconds = 0.5;
  engine::Vector2 tabTwoTopBottom{55, 55};

  void CleanWithTargetWord(const std::string& word, bool twoTabs);
  void SetExplain(const std::vector<std::string>* lines, double requestTime);
  bool IsExplained() const { return explained; }
  const std::string& GetWord() const { return word; }

  void VisitFields(engine::Fields& fields) override;

 private:
  void ShowError();
  void LayOutLines();

  std::string word;
  bool explained = false;
  int requests_ = 0;  // a later answer or reset makes a pending error state moot
};

class DictionaryView : public DialogViewBase {
 public:
  engine::Ref<engine::GameObject> doubleTitle;
  engine::Ref<engine::Button> titleLeftBtn, titleRightBtn;
  engine::Ref<engine::Text> titleLeftBtnText, titleRightBtnText;
  std::string pressedBtnImage, releasedBtnImage;
  engine::Color titlePressedTextColor = engine::Color::White(), titleReleasedTextColor = engine::Color::White();
  engine::Ref<engine::Button> btnClose, btnNext, btnPrevious;
  engine::Ref<engine::ScrollRect> scrollView;
  engine::Ref<ScrollDotsView> scrollDots;
  engine::Ref<PageSnapScroller> scrollSnap;
  engine::Ref<DictionaryItemView> objWordCell;
  engine::Ref<engine::RectTransform> tfBackground;

  void VisitFields(engine::Fields& fields) override;
};

class DictionaryDialog : public GameViewDialogBase<DictionaryView> {
 public:
  static constexpr const char* AssetName = "Game_Dictionary_Dialog";
  static constexpr engine::Vector2 topBottom1{75.29f, 19}, topBottom2{37, 19}, topBottom3{40, 19};

  void Init(const std::vector<std::string>& words, bool isFromDictBtn);
  void OnNext();
  void OnPre();
  void ChangeCurrentIndex(int page);
  void OnGetContent(const std::string& word, const std::vector<std::string>* lines, double time);

  int CurrentIndex() const { return currentIndex; }
  bool IsFromDictBtn() const { return isFromDictBtn; }
  const std::vector<std::string>& Words() const { return words; }
  const std::vector<DictionaryItemView*>& Pages() const { return _allDivs; }

  bool CloseByMask() const override { return true; }
  void OnDestroyed() override;

 private:
  void ApplyTabLook(engine::Button* tab, engine::Text* label, bool focused) const;

  std::vector<std::string> words;
  int currentIndex = -1;
  bool destroyed = false;
  bool isFromDictBtn = false;
  std::vector<DictionaryItemView*> _allDivs;
  bool _titleSwitchWord = false;
};
