// MainMapBookDialog ("Main_Map_Book_Dialog"): the handbook of the journey. Per chapter it shows, four
// to a page, the chapter's handbook decorations or its fish; unlocked ones with picture, name and
// description, locked ones with picture and the level groups still to go. Chapter tabs and the two
// page-kind tabs choose what is shown; the book always opens on the player's current chapter, on the
// page of the first locked entry. Pages are pooled across chapter and kind changes; fish models are
// made once per fish id and rendered into textures that go with the dialog.
#pragma once

#include <map>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "levelmap/journey_records.h"
#include "ui/stack/game_view_dialog_base.h"
#include "ui/stack/ui_manager.h"
#include "ui/widgets/page_snap_scroller.h"
#include "ui/widgets/page_widgets.h"

// A chapter tab (and each page-kind tab): exactly one of its two looks shows.
class MapBookChooseChapterIcon : public ViewBase {
 public:
  engine::Ref<engine::Button> btnChapter;
  engine::Ref<engine::Image> selectIcon, unSelectIcon;
  engine::Ref<engine::GameObject> selectRoot, unSelectRoot;
  int id = 0;

  void SetSelected(bool selected);
  void VisitFields(engine::Fields& fields) override;
};

// One cell of a page: a decoration look and a fish look, each unlocked or locked.
class MainMapBookViewItem : public ViewBase {
 public:
  engine::Ref<engine::GameObject> unlockRoot, lockRoot;
  engine::Ref<engine::Image> unlockImage, lockImage;
  engine::Ref<engine::Text> unlockTitle, unlockDesc, lockDesc;
  engine::Ref<engine::GameObject> unlockFishRoot, lockFishRoot;
  engine::Ref<engine::RawImage> fishModelTexture, lockFishModelTexture;
  engine::Ref<engine::Text> unlockFishTitle, unlockFishDesc, lockFishDesc;

  void VisitFields(engine::Fields& fields) override;
};

// A page: its first four cells are used.
class MapBookGroup : public ViewBase {
 public:
  std::vector<engine::Ref<MainMapBookViewItem>> items;
  void VisitFields(engine::Fields& fields) override;
};

class MainMapBookView : public DialogViewBase {
 public:
  engine::Ref<engine::GameObject> lockedRoot, unlockedRoot;
  engine::Ref<engine::RectTransform> chapterIconRoot;
  engine::Ref<MapBookChooseChapterIcon> tempChapterIcon;
  engine::Ref<engine::RectTransform> title;
  engine::Ref<engine::Button> boosterBtn;
  engine::Ref<engine::GameObject> chatRoot;
  engine::Ref<engine::Text> boosterDesc;
  engine::Ref<engine::Button> boosterCloseBtn;
  engine::Ref<engine::Image> rewardIcon;
  engine::Ref<engine::RectTransform> traItemRoot;  // the page-snap view's content
  engine::Ref<PageSnapScroller> scrollSnap;
  engine::Ref<MapBookGroup> mapBookGroup;          // the page template
  engine::Ref<ScrollDotsView> scrollDots;
  engine::Ref<engine::Button> btnNext, btnPre;
  engine::Ref<MapBookChooseChapterIcon> fishIcon, decIcon;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::RectTransform> pool;         // holds the pages not in use, hidden

  void VisitFields(engine::Fields& fields) override;
};

class MainMapBookDialog : public GameViewDialogBase<MainMapBookView> {
 public:
  static constexpr const char* kAssetName = "Main_Map_Book_Dialog";
  static constexpr int kCellsPerPage = 4;
  enum class MapBookState { NONE = 0, DEC = 1, FISH = 2 };

  // The preference behind the map book button's "new" mark: 0 nothing new, 1 a new handbook decoration,
  // 2 a new fish.
  static constexpr const char* kNewMarkKey = "HAVE_NEW_DECO_UNLOCK";

  // Registers the scene-file types and the resource name; once per run, after the interface framework.
  static void Register();
  // The map book button's press: reads and clears the "new" mark, tracks the tap, pushes the book and
  // opens it on the fish pages unless the last news was a decoration. The caller hides its mark.
  static MainMapBookDialog* OpenFromMapScreen(VUIManager& manager);

  // Opening, right after the push (showFish first)
  void Init(int chapterId);
  void Init(bool isfish);

  // Taps
  void OnClickChapter(int chapterId);
  void StateChange(MapBookState next);
  void OnClickBooster();
  void OnClickCloseChat();
  void OnNextPage();
  void OnPrePage();

  // The page the book opens on: n leading unlocked entries give page (n - 1) / 4 (0 for none). For
  // decorations only handbook entries count.
  static int StartPage(const std::vector<bool>& unlockedInOrder);
  // Level groups until an entry of `unlockLevel` unlocks, seen at player level `level`.
  static int GroupsToGo(int unlockLevel, int level) { return (unlockLevel - level + 2) / 3; }

  // State
  bool showFish = false;
  int CurrentChapterId() const { return currentChapterId; }
  MapBookState CurrentState() const { return curState; }
  const std::vector<engine::Ref<MapBookGroup>>& Pages() const { return items; }
  const std::vector<engine::Ref<MapBookChooseChapterIcon>>& ChapterButtons() const { return chapterBtns; }

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void FitTabRow();
  void ChangeToUnlock();
  void InitBtn();
  void ChangeChapter(ChapterInfo* chapter);
  void ChapterChange(int next);
  void OnPageChanged(int page);
  void SetTitle(const ChapterInfo& chapter);
  void SelectTab(int chapterId, bool selected);
  MapBookGroup* GetItem();
  void Remove(MapBookGroup* page);
  void SetBookItemVal(MainMapBookViewItem& cell, DecorationInfo* decoration);
  void SetBookItemVal(MainMapBookViewItem& cell, FishInfo* fish);
  std::shared_ptr<engine::Texture> LoadAvatar(int fishId, int width, int height, bool animated);
  engine::GameObject* LoadFish(int fishId);
  void ClearRendererTextures();
  void CloseChatWhenTabsShow();
  int PlayerLevel() const;

  std::vector<engine::Ref<MapBookGroup>> itemPool;
  std::vector<engine::Ref<MapBookChooseChapterIcon>> chapterBtns;
  std::vector<engine::Ref<MapBookGroup>> items;
  int currentChapterId = 0;
  std::map<int, engine::Ref<engine::GameObject>> rtObjext;
  MapBookState curState = MapBookState::DEC;
};
