/*
 * Shows the book of a chapter's fish or decorations as pages of cells, each locked or unlocked,
 * under a row of chapter tabs. Opening runs Init, which clones the tabs, moves to the player's
 * current chapter and then wires the buttons. A tap on a tab or on the fish and decoration switch
 * goes through ChapterChange, which returns the shown pages to a pool before ChangeChapter fills
 * pages again. What gets filled depends on curState, so it must be set before that call. Fish
 * models are kept by id in rtObjext until the dialog is destroyed.
 */
#include "levelmap/dialogs/main_map_book_dialog.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/ui/layout_group.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/record/user_data.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "gamedata/texts/localization_manager.h"
#include "gamedata/texts/localize_label.h"
#include "levelmap/level_map_logic.h"
#include "ui/common/dialog_helpers.h"
#include "ui/registry/dialog_declarations.h"
#include "ui/widgets/render_texture_manager.h"

namespace {

// Played on the dialog's own Animation when another chapter is chosen; the next clip plays when
// the switch between fish and decorations is used.
constexpr const char* kChapterShow = "Forms_unlock_show";
constexpr const char* kStateShow = "Forms_unlock_show01";
constexpr const char* kBubbleAppear = "unlock_item_bubble_appear";
constexpr const char* kBubbleDisappear = "unlock_item_bubble_disappear";
constexpr float kModelScale = 10;

// Falls back to the id itself when there is no localization manager, so a text is still shown.
std::string Translate(const std::string& id) {
  VLocalizationManager* texts = VLocalizationManager::Instance();
  return texts ? texts->Translate(id) : id;
}

void SetSpriteAtNativeSize(const engine::Ref<engine::Image>& image, const std::string& sprite) {
  if (engine::Image* i = image.Get()) {
    i->SetSprite(std::string_view(sprite));
    // Must follow SetSprite, because the native size is taken from the sprite now set.
    i->SetNativeSize();
  }
}

void SetLabel(const engine::Ref<engine::Text>& text, const std::string& id) {
  if (engine::Text* t = text.Get()) VLocalizeLabel::SetText(*t, id);
}

// This overload passes a number into the text; the locked cells use it for the groups still to go.
void SetLabel(const engine::Ref<engine::Text>& text, const std::string& id, int value) {
  if (engine::Text* t = text.Get()) VLocalizeLabel::SetText(*t, id, value);
}

}  // namespace

// Exactly one of the two roots is shown, so a tab has no state in between. The fish and decoration
// switches use the same component.
void MapBookChooseChapterIcon::SetSelected(bool selected) {
  SetShown(selectRoot, selected);
  SetShown(unSelectRoot, !selected);
}

void MapBookChooseChapterIcon::VisitFields(engine::Fields& f) {
  f.Value("btnChapter", btnChapter);
  f.Value("selectIcon", selectIcon);
  f.Value("unSelectIcon", unSelectIcon);
  f.Value("selectRoot", selectRoot);
  f.Value("unSelectRoot", unSelectRoot);
  f.Value("id", id);
}

void MainMapBookViewItem::VisitFields(engine::Fields& f) {
  f.Value("unlockRoot", unlockRoot);
  f.Value("unlockImage", unlockImage);
  f.Value("unlockTitle", unlockTitle);
  f.Value("unlockDesc", unlockDesc);
  f.Value("lockRoot", lockRoot);
  f.Value("lockImage", lockImage);
  f.Value("lockDesc", lockDesc);
  f.Value("unlockFishRoot", unlockFishRoot);
  f.Value("fishModelTexture", fishModelTexture);
  f.Value("unlockFishTitle", unlockFishTitle);
  f.Value("unlockFishDesc", unlockFishDesc);
  f.Value("lockFishRoot", lockFishRoot);
  f.Value("lockFishModelTexture", lockFishModelTexture);
  f.Value("lockFishDesc", lockFishDesc);
}

void MapBookGroup::VisitFields(engine::Fields& f) { f.Value("items", items); }

void MainMapBookView::VisitFields(engine::Fields& f) {
  // The base view's fields come first; without this call they would be left out of the visit.
  DialogViewBase::VisitFields(f);
  f.Value("lockedRoot", lockedRoot);
  f.Value("unlockedRoot", unlockedRoot);
  f.Value("chapterIconRoot", chapterIconRoot);
  f.Value("tempChapterIcon", tempChapterIcon);
  f.Value("title", title);
  f.Value("boosterBtn", boosterBtn);
  f.Value("chatRoot", chatRoot);
  f.Value("boosterDesc", boosterDesc);
  f.Value("boosterCloseBtn", boosterCloseBtn);
  f.Value("rewardIcon", rewardIcon);
  f.Value("traItemRoot", traItemRoot);
  f.Value("scrollSnap", scrollSnap);
  f.Value("mapBookGroup", mapBookGroup);
  f.Value("scrollDots", scrollDots);
  f.Value("btnNext", btnNext);
  f.Value("btnPre", btnPre);
  f.Value("fishIcon", fishIcon);
  f.Value("decIcon", decIcon);
  f.Value("closeBtn", closeBtn);
  f.Value("pool", pool);
}

void MainMapBookDialog::Register() {
  using R = engine::ComponentRegistry;
  R::Register<MapBookChooseChapterIcon>("MapBookChooseChapterIcon");
  R::Register<MainMapBookViewItem>("MainMapBookViewItem");
  R::Register<MapBookGroup>("MapBookGroup");
  R::Register<MainMapBookView>("MainMapBookView");
  R::Register<MainMapBookDialog>("MainMapBookDialog");
  // Ties the dialog class to the same asset name that OpenFromMapScreen pushes.
  DialogAssetNameAttribute::Of<MainMapBookDialog>(kAssetName).Register();
}

MainMapBookDialog* MainMapBookDialog::OpenFromMapScreen(VUIManager& manager) {
  engine::Prefs& prefs = engine::Engine::Current().GetPrefs();
  // The mark is read before it is cleared, because it decides the opening side: 1 opens on
  // decorations, anything else, including no stored value, on fish. It is cleared even if the
  // dialog then fails to open.
  const int news = prefs.GetInt(kNewMarkKey, 0);
  prefs.SetInt(kNewMarkKey, 0);
  Ports::Tracking().LogEvent({"sys_tap", {{"sysType", std::string("map_book")}}});
  auto* book = manager.PushDialog<MainMapBookDialog>(kAssetName);
  if (!book) return nullptr;
  // Has to be set before Init, which reads it through ChangeToUnlock to choose the first state.
  book->showFish = news != 1;
  book->Init(1);
  return book;
}

void MainMapBookDialog::OnCreated() {
  GameViewDialogBase::OnCreated();
  if (MainMapBookView* v = View()) {
    // The tab and the page group are templates: they stay hidden, and their copies are switched on
    // when made. The booster bubble and its close button stay hidden until the booster is tapped.
    SetShown(v->tempChapterIcon, false);
    SetShown(v->chatRoot, false);
    SetShown(v->boosterCloseBtn, false);
    SetShown(v->mapBookGroup, false);
  }
}

void MainMapBookDialog::OnDestroyed() {
  // Done before the base class tears down, while the models are still listed in rtObjext.
  ClearRendererTextures();
  GameViewDialogBase::OnDestroyed();
}

int MainMapBookDialog::PlayerLevel() const {
  LevelMapLogic* logic = LevelMapLogic::Instance();
  // Without the journey logic the level is 0, so a chapter that starts above 0 shows as locked.
  return logic ? logic->Record().Level() : 0;
}

// --- opening ---------------------------------------------------------------------------------------

void MainMapBookDialog::Init(bool isfish) {
  showFish = isfish;
  // The literal is an int and so picks the chapter overload. Passing a bool here would call this
  // same method again without end.
  Init(1);
}

// Builds the whole dialog. Nothing here empties chapterBtns, so a second call would add a second
// set of tabs.
void MainMapBookDialog::Init(int chapterId) {
  MainMapBookView* v = View();
  LevelMapLogic* logic = LevelMapLogic::Instance();
  if (!v || !logic) {
    engine::Log::Error("MainMapBookDialog.Init: no view or no journey");
    return;
  }
  // The number of tabs comes from the chapter that holds the highest level in the tables. If none
  // is found, last is 0 and no tabs are made.
  ChapterInfo* lastChapter = logic->GetAvailableChapterByLvId(VTableUtil::MaxLevelID());
  const int last = lastChapter ? lastChapter->Id() : 0;
  engine::Ref<MainMapBookDialog> self(this);
  MapBookChooseChapterIcon* tab = v->tempChapterIcon.Get();
  for (int c = 1; tab && v->chapterIconRoot && c <= last; ++c) {
    engine::GameObject* copy = engine::Instantiate(tab->gameObject(), &v->chapterIconRoot->gameObject());
    auto* icon = copy->GetComponent<MapBookChooseChapterIcon>();
    if (VTableChapter::EntryPtr row = VTableManager::Instance().GetChapter().GetEntryByID(c)) {
      if (icon->selectIcon) icon->selectIcon->SetSprite(std::string_view(row->Icon + "_on"));
      if (icon->unSelectIcon) icon->unSelectIcon->SetSprite(std::string_view(row->Icon + "_off"));
    }
    // The id is what SelectTab compares later; the copy would otherwise keep the template's value.
    icon->id = c;
    chapterBtns.emplace_back(icon);
    copy->SetActive(true);
    OnButton(icon->btnChapter.Get(), self, [c](MainMapBookDialog* d) { d->OnClickChapter(c); });
    icon->SetSelected(c == chapterId);
  }
  // Needs the finished tab list, since the width is worked out from its size.
  FitTabRow();
  // Set before ChangeToUnlock, which switches this tab off and falls back to it when there is no
  // current chapter.
  currentChapterId = chapterId;
  ChangeToUnlock();
  InitBtn();
}

// The tab row scrolls: its content is as wide as its tabs.
void MainMapBookDialog::FitTabRow() {
  MainMapBookView* v = View();
  engine::RectTransform* row = v->chapterIconRoot.Get();
  auto* tab = v->tempChapterIcon ? dynamic_cast<engine::RectTransform*>(&v->tempChapterIcon->transform()) : nullptr;
  if (!row || !tab || chapterBtns.empty()) return;
  auto* layout = row->gameObject().GetComponent<engine::HorizontalLayoutGroup>();
  const float spacing = layout ? layout->Spacing() : 0;
  const float n = static_cast<float>(chapterBtns.size());
  // One gap before each tab and one after the last: 5 tabs of 120 with a spacing of 10 give 600 +
  // 60 = 660. The tab width is read from the template, and the height is left as it is.
  row->SetSizeDelta({n * tab->SizeDelta().x + (n + 1) * spacing, row->SizeDelta().y});
}

// Moves from the chapter Init was given to the one the player is in. Opened with 1 while the
// player is in chapter 4, it switches tab 1 off and tab 4 on. Without a current chapter the locked
// view is shown and the given tab stays selected.
void MainMapBookDialog::ChangeToUnlock() {
  MainMapBookView* v = View();
  LevelMapLogic* logic = LevelMapLogic::Instance();
  ChapterInfo* current = logic ? logic->GetCurrentChapter() : nullptr;
  curState = showFish ? MapBookState::FISH : MapBookState::DEC;
  if (MapBookChooseChapterIcon* fish = v->fishIcon.Get()) fish->SetSelected(showFish);
  if (MapBookChooseChapterIcon* dec = v->decIcon.Get()) dec->SetSelected(!showFish);
  ChangeChapter(current);
  const int cur = current ? current->Id() : currentChapterId;
  // Off before on, so that the tab ends up selected when both ids are the same.
  SelectTab(currentChapterId, false);
  SelectTab(cur, true);
  currentChapterId = cur;
}

void MainMapBookDialog::InitBtn() {
  MainMapBookView* v = View();
  engine::Ref<MainMapBookDialog> self(this);
  OnButton(v->boosterBtn.Get(), self, [](MainMapBookDialog* d) { d->OnClickBooster(); });
  OnButton(v->boosterCloseBtn.Get(), self, [](MainMapBookDialog* d) { d->OnClickCloseChat(); });
  OnButton(v->closeBtn.Get(), self, [](MainMapBookDialog* d) { d->OnClose(); });
  if (MapBookChooseChapterIcon* fish = v->fishIcon.Get())
    OnButton(fish->btnChapter.Get(), self, [](MainMapBookDialog* d) { d->StateChange(MapBookState::FISH); });
  if (MapBookChooseChapterIcon* dec = v->decIcon.Get())
    OnButton(dec->btnChapter.Get(), self, [](MainMapBookDialog* d) { d->StateChange(MapBookState::DEC); });
  if (PageSnapScroller* snap = v->scrollSnap.Get()) {
    // Cleared first so that a repeated call does not leave two listeners reporting each page
    // change.
    snap->ClearPageListeners();
    snap->AddPageListener([self](int page) {
      if (MainMapBookDialog* d = self.Get()) d->OnPageChanged(page);
    });
  }
  OnButton(v->btnNext.Get(), self, [](MainMapBookDialog* d) { d->OnNextPage(); });
  OnButton(v->btnPre.Get(), self, [](MainMapBookDialog* d) { d->OnPrePage(); });
}

void MainMapBookDialog::SelectTab(int chapterId, bool selected) {
  for (const auto& tab : chapterBtns)
    if (tab && tab->id == chapterId) tab->SetSelected(selected);
}

// --- pages -----------------------------------------------------------------------------------------

int MainMapBookDialog::StartPage(const std::vector<bool>& unlockedInOrder) {
  const auto firstLocked = std::find(unlockedInOrder.begin(), unlockedInOrder.end(), false);
  // Counts the entries before the first locked one; later unlocked entries do not matter. If a
  // page held 4 cells, 5 leading unlocked entries would give (5 - 1) / 4 = page 1, and 4 would
  // still give page 0. With everything unlocked it is the last page.
  const int n = static_cast<int>(firstLocked - unlockedInOrder.begin());
  return (n - 1) / kCellsPerPage;  // truncated towards zero: none unlocked is page 0 too
}

void MainMapBookDialog::OnPageChanged(int page) {
  MainMapBookView* v = View();
  if (ScrollDotsView* dots = v->scrollDots.Get()) dots->ScrollTo(page);
  // Pages count from 0: of 3 pages, page 0 hides the back button and page 2 hides the forward one,
  // since 2 + 1 equals the page count.
  SetShown(v->btnPre, page != 0);
  SetShown(v->btnNext, page + 1 != static_cast<int>(items.size()));
}

void MainMapBookDialog::OnNextPage() {
  // Moves the scroller only. Dots and buttons are brought up to date by OnPageChanged through the
  // page listener.
  if (PageSnapScroller* snap = View()->scrollSnap.Get()) snap->NextScreen();
}

void MainMapBookDialog::OnPrePage() {
  if (PageSnapScroller* snap = View()->scrollSnap.Get()) snap->PreviousScreen();
}

MapBookGroup* MainMapBookDialog::GetItem() {
  MainMapBookView* v = View();
  MapBookGroup* page = nullptr;
  // Pool entries are Refs whose page may be gone, so empty ones are thrown away until a live page
  // turns up or the pool runs out.
  while (!page && !itemPool.empty()) {
    page = itemPool.back().Get();
    itemPool.pop_back();
  }
  // A new page is cloned only when the pool had none to give, so the number of page objects
  // follows the largest chapter shown so far.
  if (!page && v->mapBookGroup && v->pool) {
    engine::GameObject* copy = engine::Instantiate(v->mapBookGroup->gameObject(), &v->pool->gameObject());
    copy->SetActive(true);
    page = copy->GetComponent<MapBookGroup>();
  }
  if (!page || !v->traItemRoot) return page;
  // Attached without keeping its world placement, and the scale is then set back to 1, so a page
  // from the pool looks the same as a new one.
  page->gameObject().SetParent(&v->traItemRoot->gameObject(), false);
  page->gameObject().transform().SetLocalScale({1, 1, 1});
  // Pages are added in the order they are filled, and the size of this list is the page count used
  // for the content width, the dots and the buttons.
  items.emplace_back(page);
  return page;
}

void MainMapBookDialog::Remove(MapBookGroup* page) {
  MainMapBookView* v = View();
  if (v->pool) page->gameObject().SetParent(&v->pool->gameObject(), false);
  // Erases from items, so a caller must not be looping over that list; ChapterChange loops over a
  // copy.
  std::erase_if(items, [page](const engine::Ref<MapBookGroup>& p) { return p.Get() == page; });
  itemPool.emplace_back(page);
}

void MainMapBookDialog::SetTitle(const ChapterInfo& chapter) {
  engine::RectTransform* holder = View()->title.Get();
  if (!holder) return;
  // The holder keeps one title as its first child. The old title goes before the new one is looked
  // up, so if that fails the title stays empty and an error is logged.
  if (holder->gameObject().ChildCount() > 0) engine::Destroy(holder->gameObject().Child(0));
  const std::string name = chapter.entry ? chapter.entry->TitleImage : std::string();
  engine::Resources& resources = engine::Engine::Current().GetResources();
  if (name.empty() || !resources.HasPrefab(name) || !resources.Instantiate(name, &holder->gameObject()))
    engine::Log::Error("MainMapBookDialog: cannot load the chapter title " + name);
}

// Expects items to be empty: it adds pages and removes none. Callers that switch chapters return
// the old pages first.
void MainMapBookDialog::ChangeChapter(ChapterInfo* chapter) {
  MainMapBookView* v = View();
  // No chapter at all is treated like one the player has not reached. Only the locked view is
  // shown, and no pages are built.
  if (!chapter || PlayerLevel() < chapter->StartLevel()) {
    SetShown(v->lockedRoot, true);
    SetShown(v->unlockedRoot, false);
    return;
  }
  SetShown(v->unlockedRoot, true);
  SetShown(v->lockedRoot, false);
  VTableManager& tables = VTableManager::Instance();
  VTableBooster::EntryPtr booster = tables.GetBoosterByID(chapter->entry ? chapter->entry->BoosterId : "");
  if (booster && v->rewardIcon) v->rewardIcon->SetSprite(std::string_view(booster->UiResource));
  SetTitle(*chapter);

  // Runs parallel to the list being shown, entry for entry, which lets StartPage work for fish and
  // decorations alike.
  std::vector<bool> unlocked;
  std::vector<DecorationInfo*> decorations;
  std::vector<FishInfo*> fish;
  if (curState == MapBookState::FISH) {
    fish = chapter->GetFishInfos();
    for (FishInfo* f : fish) unlocked.push_back(f->IsUnlock());
  } else {
    // Only decorations marked for the handbook get a cell, and they are filtered before counting
    // so that they leave no gaps in the pages.
    for (DecorationInfo* d : chapter->GetDecorationInfoList())
      if (d->IsHandbook()) decorations.push_back(d);
    for (DecorationInfo* d : decorations) unlocked.push_back(d->IsUnlock());
  }
  const size_t count = unlocked.size();
  // Rounds up to whole pages. If a page held 4 cells, 10 entries would start pages at 0, 4 and 8,
  // and the third page would have 2 filled cells and 2 empty ones.
  for (size_t first = 0; first < count; first += kCellsPerPage) {
    MapBookGroup* page = GetItem();
    if (!page) break;
    for (size_t k = 0; k < kCellsPerPage && k < page->items.size(); ++k) {
      MainMapBookViewItem* cell = page->items[k].Get();
      if (!cell) continue;
      const size_t at = first + k;
      // Cells past the last entry get null and are hidden. Skipping them would leave old content
      // showing on a page that came from the pool.
      if (curState == MapBookState::FISH) SetBookItemVal(*cell, at < count ? fish[at] : nullptr);
      else SetBookItemVal(*cell, at < count ? decorations[at] : nullptr);
    }
  }
  // The content is as wide as its pages, so the scroll view reaches the last one.
  auto* scroll = v->scrollSnap ? v->scrollSnap->gameObject().GetComponent<engine::ScrollRect>() : nullptr;
  if (engine::RectTransform* viewport = scroll ? scroll->Viewport() : nullptr; viewport && v->traItemRoot)
    v->traItemRoot->SetSizeDelta({viewport->Size().x * static_cast<float>(items.size()), v->traItemRoot->SizeDelta().y});
  if (ScrollDotsView* dots = v->scrollDots.Get()) dots->Init(static_cast<int>(items.size()), false);
  if (v->boosterDesc) {
    const std::string boosterTitle = booster ? Translate(booster->Title) : std::string();
    const std::string chapterTitle = chapter->entry ? Translate(chapter->entry->Title) : std::string();
    VLocalizeLabel::SetTextFormats(*v->boosterDesc, "TID_CODE_BOOK_BOOSTER_DESC", {boosterTitle, chapterTitle});
  }
  const int page = StartPage(unlocked);
  engine::Ref<MainMapBookDialog> self(this);
  // The dialog and its view are looked up again when the delayed call runs, since either may be
  // gone by then.
  ComponentUtilExt::Delay(this, 0, [self, page] {
    MainMapBookDialog* d = self.Get();
    if (!d || !d->View()) return;
    if (PageSnapScroller* snap = d->View()->scrollSnap.Get()) snap->JumpToScreen(page);
    // Called directly as well, so dots and buttons are right even if the jump itself reports no
    // page change.
    d->OnPageChanged(page);
  });
}

// Also used by StateChange with the chapter already open, to rebuild its pages for the other kind.
// Switching the tab off and then on leaves it selected in that case.
void MainMapBookDialog::ChapterChange(int next) {
  MainMapBookView* v = View();
  SelectTab(currentChapterId, false);
  SelectTab(next, true);
  currentChapterId = next;
  std::vector<engine::Ref<MapBookGroup>> shown = items;
  // Goes from last to first because the pool hands out its newest entry first. Pages A, B, C go in
  // as C, B, A, so GetItem returns A first and the pages keep their order.
  for (auto it = shown.rbegin(); it != shown.rend(); ++it)
    if (MapBookGroup* page = it->Get()) Remove(page);
  // Drops any entries whose page no longer exists, which the loop above passes over.
  items.clear();
  if (ScrollDotsView* dots = v->scrollDots.Get()) dots->Clear();
  LevelMapLogic* logic = LevelMapLogic::Instance();
  ChangeChapter(logic ? logic->GetChapInfoByChapId(next) : nullptr);
  if (ScrollDotsView* dots = v->scrollDots.Get()) dots->ScrollTo(0);
}

// --- cells -----------------------------------------------------------------------------------------

void MainMapBookDialog::SetBookItemVal(MainMapBookViewItem& cell, DecorationInfo* decoration) {
  // A pooled cell may last have shown a fish, so both fish roots are hidden before the decoration
  // roots are set.
  SetShown(cell.unlockFishRoot, false);
  SetShown(cell.lockFishRoot, false);
  if (!decoration) {
    SetShown(cell.unlockRoot, false);
    SetShown(cell.lockRoot, false);
    return;
  }
  const VTableDecoration::EntryPtr& row = decoration->decorationConfig;
  const bool unlocked = decoration->IsUnlock();
  SetShown(cell.unlockRoot, unlocked);
  SetShown(cell.lockRoot, !unlocked);
  if (unlocked) {
    SetSpriteAtNativeSize(cell.unlockImage, row->Icon);
    SetLabel(cell.unlockTitle, row->Title);
    SetLabel(cell.unlockDesc, row->Description);
  } else {
    // The locked look uses the same picture as the unlocked one but in its own image, and its text
    // tells how many groups are left instead of giving title and description.
    SetSpriteAtNativeSize(cell.lockImage, row->Icon);
    SetLabel(cell.lockDesc, "TID_CODE_BOOK_DECORATION_LOCK", GroupsToGo(row->UnlockLevel, PlayerLevel()));
  }
}

void MainMapBookDialog::SetBookItemVal(MainMapBookViewItem& cell, FishInfo* fish) {
  SetShown(cell.unlockRoot, false);
  SetShown(cell.lockRoot, false);
  if (!fish) {
    SetShown(cell.unlockFishRoot, false);
    SetShown(cell.lockFishRoot, false);
    return;
  }
  const VTableFish::EntryPtr& row = fish->entry;
  const bool unlocked = fish->IsUnlock();
  SetShown(cell.unlockFishRoot, unlocked);
  SetShown(cell.lockFishRoot, !unlocked);
  // Each look has its own picture target, so the model is drawn into the one whose root was just
  // shown.
  engine::RawImage* texture = unlocked ? cell.fishModelTexture.Get() : cell.lockFishModelTexture.Get();
  if (texture) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&texture->gameObject().transform());
    const engine::Vector2 size = rect ? rect->Size() : engine::Vector2{};
    // Rendered at twice the size of the cell's rectangle: a 150 by 150 picture gets a 300 by 300
    // texture. The unlocked flag decides whether the model is animated.
    std::shared_ptr<engine::Texture> shown =
        LoadAvatar(row->Id, static_cast<int>(2 * size.x), static_cast<int>(2 * size.y), unlocked);
    // Without a model (its template is missing) the cell keeps its texts and shows no picture.
    texture->gameObject().SetActive(shown != nullptr);
    // Comes after the null test because the move leaves shown empty.
    texture->SetTexture(std::move(shown));
  }
  if (unlocked) {
    SetLabel(cell.unlockFishTitle, row->Title);
    SetLabel(cell.unlockFishDesc, row->Description);
  } else {
    SetLabel(cell.lockFishDesc, "TID_CODE_BOOK_FISH_LOCK", GroupsToGo(row->UnlockLevel, PlayerLevel()));
  }
}

// --- fish models -----------------------------------------------------------------------------------

engine::GameObject* MainMapBookDialog::LoadFish(int fishId) {
  VTableFish::EntryPtr row = VTableManager::Instance().GetFishByID(fishId);
  const std::string name = row ? row->Icon : std::string();
  engine::Resources& resources = engine::Engine::Current().GetResources();
  engine::GameObject* model = name.empty() || !resources.HasPrefab(name) ? nullptr : resources.Instantiate(name);
  // An unknown fish, an empty name, a missing prefab and a failed load all end here with null,
  // which LoadAvatar passes on as no texture.
  if (!model) engine::Log::Error("cannot load fish:" + name);
  return model;
}

std::shared_ptr<engine::Texture> MainMapBookDialog::LoadAvatar(int fishId, int width, int height, bool animated) {
  engine::GameObject* model = nullptr;
  if (auto it = rtObjext.find(fishId); it != rtObjext.end()) {
    model = it->second.Get();
  } else {
    model = LoadFish(fishId);
    // Stored even when loading failed, so a missing model is tried and logged once per dialog and
    // not each time its page is filled.
    rtObjext[fishId] = engine::Ref<engine::GameObject>(model);
  }
  if (!model) return nullptr;
  // The icon's clip player moves only where the fish is shown as unlocked.
  for (engine::Animation* animation : model->GetComponentsInChildren<engine::Animation>(true))
    animation->SetEnabled(animated);
  std::shared_ptr<engine::RenderTexture> texture =
      RenderTextureManager::AddRenderObject(model, width, height, {}, {}, kModelScale);
  return texture ? texture->GetTexture() : nullptr;
}

void MainMapBookDialog::ClearRendererTextures() {
  // Takes the models out of the render texture manager before the map is emptied, since the map
  // holds the only list of them here.
  for (auto& [id, model] : rtObjext)
    if (engine::GameObject* m = model.Get()) RenderTextureManager::RemoveRenderObject(m);
  rtObjext.clear();
}

// --- booster bubble and tabs -----------------------------------------------------------------------

void MainMapBookDialog::OnClickChapter(int chapterId) {
  // A tap on the open chapter is ignored, which keeps the current page and avoids a rebuild.
  if (chapterId == currentChapterId) return;
  CloseChatWhenTabsShow();
  ChapterChange(chapterId);
  if (auto* animation = gameObject().GetComponent<engine::Animation>())
    ComponentUtilExt::PlayAnimation(this, *animation, kChapterShow, nullptr);
}

void MainMapBookDialog::StateChange(MapBookState next) {
  if (next == curState) return;
  MainMapBookView* v = View();
  if (MapBookChooseChapterIcon* fish = v->fishIcon.Get()) fish->SetSelected(next == MapBookState::FISH);
  if (MapBookChooseChapterIcon* dec = v->decIcon.Get()) dec->SetSelected(next == MapBookState::DEC);
  // Must come before ChapterChange, which leads to ChangeChapter reading curState to pick the list
  // and the kind of cell.
  curState = next;
  CloseChatWhenTabsShow();
  ChapterChange(currentChapterId);
  if (auto* animation = gameObject().GetComponent<engine::Animation>())
    ComponentUtilExt::PlayAnimation(this, *animation, kStateShow, nullptr);
}

void MainMapBookDialog::CloseChatWhenTabsShow() {
  MainMapBookView* v = View();
  if (v->chapterIconRoot && v->chapterIconRoot->gameObject().ActiveSelf()) OnClickCloseChat();
}

void MainMapBookDialog::OnClickBooster() {
  MainMapBookView* v = View();
  if (!v->chatRoot) return;
  // Shown before its clip is started, and the close button follows so that a tap can dismiss the
  // bubble.
  v->chatRoot->SetActive(true);
  ComponentUtilExt::PlayObjectAnimation(this, v->chatRoot.Get(), kBubbleAppear, nullptr);
  SetShown(v->boosterCloseBtn, true);
}

void MainMapBookDialog::OnClickCloseChat() {
  MainMapBookView* v = View();
  // The button goes at once while the bubble stays until its clip has ended, so it cannot be
  // tapped again during the clip.
  SetShown(v->boosterCloseBtn, false);
  if (!v->chatRoot) return;
  // The callback keeps its own Ref to the bubble, so it needs neither the dialog nor the view when
  // the clip ends.
  engine::Ref<engine::GameObject> chat = v->chatRoot;
  ComponentUtilExt::PlayObjectAnimation(this, chat.Get(), kBubbleDisappear, [chat] {
    if (engine::GameObject* c = chat.Get()) c->SetActive(false);
  });
}
