/*
 * Fills a dialog with one page per table row, or with a single page for one booster. Init copies
 * the template until there is a page for each row, and from then on the scroller's page event
 * drives OnPageChanged, which plays the shown page's animation. Dragging or pressing a button
 * first rewinds the page being left. InitBoosterIntro fills the first page only and then takes it
 * out of the scroller. The listeners and delayed calls hold Refs, so one that fires after the
 * dialog is gone does nothing.
 */
#include "tutorial/main_how_to_play_dialog.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/assets/scene_file.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "foundation/core/component_util_ext.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/texts/localize_label.h"
#include "levelmap/journey_records.h"
#include "levelmap/level_map_logic.h"
#include "tutorial/intro_resource.h"
#include "ui/widgets/page_snap_scroller.h"
#include "ui/widgets/page_widgets.h"

namespace {
constexpr const char* kTitle = "TID_UI_HTP_TITLE";

// A page's number is its child index under the root. An index past the last child gives null; a
// negative one is not checked here, so callers must not pass it.
HowToPlayPageView* PageAt(engine::RectTransform* root, int i) {
  engine::GameObject* child = root && i < root->gameObject().ChildCount() ? root->gameObject().Child(i) : nullptr;
  return child ? child->GetComponent<HowToPlayPageView>() : nullptr;
}

// The row's animation under the page's attach point, as its first child.
engine::GameObject* AttachAnimation(HowToPlayPageView& page, const std::string& resource, const std::string& who) {
  engine::RectTransform* attach = page.retAttach.Get();
  if (!attach) return nullptr;
  engine::GameObject* copy = InstantiateIntroResource(resource, attach->gameObject(), who);
  // PageAnimation looks at child 0 only, so the copy has to come before whatever the attach point
  // already holds.
  if (copy) copy->SetSiblingIndex(0);
  return copy;
}
}  // namespace

engine::Animation* HowToPlayPageView::PageAnimation() const {
  engine::RectTransform* attach = retAttach.Get();
  engine::GameObject* first = attach && attach->gameObject().ChildCount() > 0 ? attach->gameObject().Child(0) : nullptr;
  return first ? first->GetComponent<engine::Animation>() : nullptr;
}

void HowToPlayPageView::VisitFields(engine::Fields& fields) {
  fields.Value("txtTilte", txtTilte);
  fields.Value("txtIntro", txtIntro);
  fields.Value("retAttach", retAttach);
}

void MainHowToPlayView::VisitFields(engine::Fields& fields) {
  DialogViewBase::VisitFields(fields);
  fields.Value("txtTitle", txtTitle);
  fields.Value("btnClose", btnClose);
  fields.Value("scrollSnap", scrollSnap);
  fields.Value("traItemRoot", traItemRoot);
  fields.Value("objTemplate", objTemplate);
  fields.Value("scrollDots", scrollDots);
  fields.Value("btnNext", btnNext);
  fields.Value("btnPre", btnPre);
}

void MainHowToPlayDialog::BindClose() {
  MainHowToPlayView* v = View();
  if (!v) return;
  if (engine::Text* title = v->txtTitle.Get()) VLocalizeLabel::SetText(*title, kTitle);
  engine::Ref<MainHowToPlayDialog> self(this);
  if (engine::Button* close = v->btnClose.Get()) {
    // Both ways of filling the dialog come through here, and clearing first keeps a single close
    // listener.
    close->RemoveAllClickListeners();
    close->AddClickListener([self] {
      if (MainHowToPlayDialog* d = self.Get()) d->OnClose();
    });
  }
}

void MainHowToPlayDialog::Init() {
  // Bound before the template check, so the dialog can still be closed when it has no pages.
  BindClose();
  MainHowToPlayView* v = View();
  engine::RectTransform* root = v ? v->traItemRoot.Get() : nullptr;
  engine::GameObject* templ = v ? v->objTemplate.Get() : nullptr;
  if (!root || !templ) {
    engine::Log::Error("[HowToPlay] the dialog has no page template");
    return;
  }
  std::vector<VTableHowToPlay::EntryPtr> rows = VTableManager::Instance().GetHowToPlay().entries();
  // Null rows go before the sort, because its comparison reads Order from every row. Rows with an
  // equal Order keep their table order.
  std::erase(rows, nullptr);
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->Order < b->Order; });
  pageCount = static_cast<int>(rows.size());
  if (rows.empty()) {
    engine::Log::Warning("[HowToPlay] the table has no pages");
    templ->SetActive(false);
  }
  // The template serves as the first page, so four rows need three copies. They are made before
  // any page is filled, otherwise each copy would carry the first row's animation too.
  for (size_t i = 1; i < rows.size(); ++i) engine::Instantiate(*templ, &root->gameObject(), false);
  for (int i = 0; i < pageCount; ++i) {
    HowToPlayPageView* page = PageAt(root, i);
    if (!page) continue;
    const VTableHowToPlay::Entry& row = *rows[i];
    if (engine::Text* t = page->txtTilte.Get()) VLocalizeLabel::SetText(*t, row.Title);
    if (engine::Text* t = page->txtIntro.Get()) VLocalizeLabel::SetText(*t, row.Info);
    AttachAnimation(*page, row.Resource, "how-to-play page " + row.Id);
    // Pages start stopped; OnPageChanged plays the one that shows.
    if (engine::Animation* anim = page->PageAnimation()) anim->Stop();
  }
  if (ScrollDotsView* dots = v->scrollDots.Get()) dots->Init(pageCount, false);
  engine::Ref<MainHowToPlayDialog> self(this);
  if (PageSnapScroller* snap = v->scrollSnap.Get()) {
    snap->ClearPageListeners();
    snap->AddPageListener([self](int page) {
      if (MainHowToPlayDialog* d = self.Get()) d->OnPageChanged(page);
    });
    snap->AddBeginDragListener([self] {
      if (MainHowToPlayDialog* d = self.Get()) d->RewindCurrentAnim();
    });
  }
  engine::Ref<PageSnapScroller> snap(v->scrollSnap.Get());
  if (engine::Button* next = v->btnNext.Get())
    next->AddClickListener([self, snap] {
      // Rewinding comes before the move: once the page event arrives, lastPageView points at the
      // new page and the old one can no longer be reached.
      if (MainHowToPlayDialog* d = self.Get()) d->RewindCurrentAnim();
      if (PageSnapScroller* s = snap.Get()) s->NextScreen();
    });
  if (engine::Button* pre = v->btnPre.Get())
    pre->AddClickListener([self, snap] {
      if (MainHowToPlayDialog* d = self.Get()) d->RewindCurrentAnim();
      if (PageSnapScroller* s = snap.Get()) s->PreviousScreen();
    });
}

void MainHowToPlayDialog::OnPageChanged(int page) {
  MainHowToPlayView* v = View();
  // With no pages pageCount is 0 and every page number is refused.
  if (!v || page < 0 || page >= pageCount) return;
  if (ScrollDotsView* dots = v->scrollDots.Get()) dots->ScrollTo(page);
  // Of three pages, page 0 hides the back button and page 2 the next button; a single page hides
  // both.
  if (engine::Button* pre = v->btnPre.Get()) pre->gameObject().SetActive(page != 0);
  if (engine::Button* next = v->btnNext.Get()) next->gameObject().SetActive(page + 1 != pageCount);
  HowToPlayPageView* shown = PageAt(v->traItemRoot.Get(), page);
  lastPageView = shown;
  if (engine::Animation* anim = shown ? shown->PageAnimation() : nullptr) {
    anim->gameObject().SetActive(true);
    anim->Play();
  }
}

void MainHowToPlayDialog::RewindCurrentAnim() {
  HowToPlayPageView* page = lastPageView.Get();
  engine::Animation* anim = page ? page->PageAnimation() : nullptr;
  if (!anim) return;
  // The first frame is sampled at the rewound time before the stop, so the page is left in its
  // opening pose.
  anim->Rewind();
  anim->Sample();
  anim->Stop();
}

void MainHowToPlayDialog::InitBoosterIntro(const VTableBooster::EntryPtr& boosterEntry) {
  BindClose();
  MainHowToPlayView* v = View();
  // Without a booster the dialog keeps only its title and close button.
  if (!v || !boosterEntry) return;
  HowToPlayPageView* page = PageAt(v->traItemRoot.Get(), 0);
  const VTableHowToPlay::EntryPtr row = VTableManager::Instance().GetHowToPlayByID(std::to_string(boosterEntry->HtpId));
  pageCount = page ? 1 : 0;
  if (page) {
    if (!row) engine::Log::Warning("[HowToPlay] no page row " + std::to_string(boosterEntry->HtpId) + " for " + boosterEntry->Id);
    if (engine::Text* t = page->txtTilte.Get()) {
      // A missing row clears the title, so the template's own text does not show.
      if (row) VLocalizeLabel::SetText(*t, row->Title);
      else t->SetText("");
    }
    // The fallback counts three levels to a group: levels 1 to 3 give group 1 and level 4 gives (4
    // - 1) / 3 + 1 = 2. When the map knows the level's group, its id replaces this, raised by one
    // for display.
    int group = (boosterEntry->UnlockLevel - 1) / 3 + 1;
    if (LevelMapLogic* logic = LevelMapLogic::Instance())
      if (std::unique_ptr<GroupInfo> info = logic->GetGroupInfoByLevel(boosterEntry->UnlockLevel)) group = info->Id + 1;
    if (engine::Text* t = page->txtIntro.Get()) VLocalizeLabel::SetText(*t, boosterEntry->HtpDesc, group);
    if (row)
      if (engine::GameObject* copy = AttachAnimation(*page, row->Resource, "booster page " + boosterEntry->Id);
          copy && copy->GetComponent<engine::Animation>()) {
        // The page may be closed within the half second, so the copy is held by a Ref and looked
        // up again.
        engine::Ref<engine::GameObject> played(copy);
        ComponentUtilExt::Delay(this, 0.5f, [played] {
          if (engine::GameObject* c = played.Get())
            if (auto* anim = c->GetComponent<engine::Animation>()) anim->Play();
        });
      }
  }
  // A single page has nowhere to go, so the buttons and dots are hidden.
  if (engine::Button* b = v->btnNext.Get()) b->gameObject().SetActive(false);
  if (engine::Button* b = v->btnPre.Get()) b->gameObject().SetActive(false);
  if (ScrollDotsView* dots = v->scrollDots.Get()) dots->gameObject().SetActive(false);
  engine::Ref<MainHowToPlayDialog> self(this);
  engine::Ref<HowToPlayPageView> single(page);
  ComponentUtilExt::Delay(this, 0.01f, [self, single] {
    MainHowToPlayDialog* d = self.Get();
    MainHowToPlayView* view = d ? d->View() : nullptr;
    if (!view) return;
    // The page moves to the dialog before the scroller is switched off; left inside the scroller,
    // it would disappear with it.
    if (HowToPlayPageView* p = single.Get()) p->gameObject().SetParent(&d->gameObject(), true);
    if (PageSnapScroller* snap = view->scrollSnap.Get()) snap->gameObject().SetActive(false);
  });
}
