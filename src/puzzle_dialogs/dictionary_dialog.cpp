/*
 * Builds one page per word and fills each from an asynchronous dictionary answer. Init lays out
 * the frame, pages and listeners; the snap scroller then reports the page in view to
 * ChangeCurrentIndex, which sends a query event whose callback leads through OnGetContent to the
 * pages waiting for that word. A page moves from loading to its definitions, or to the network
 * error after a minimum wait. Its request counter cancels an error that a later reset or answer
 * has overtaken, and the dialog's tab-switch flag tells a tapped page change from a swiped one.
 */
#include "puzzle_dialogs/dictionary_dialog.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/scene_file.h"
#include "engine/core/fields.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/event_manager.h"
#include "ui/common/dialog_helpers.h"
#include "puzzle/model/game_events.h"

namespace {

// Works byte by byte; the step through unsigned char is needed because toupper is undefined for
// negative char values.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The inset helpers of the background: top inset y = -top, bottom inset y = bottom.
void SetTopBottom(engine::RectTransform* rect, engine::Vector2 topBottom) {
  if (!rect) return;
  // With {55, 55} the upper edge lies 55 below the parent's top and the lower edge 55 above its
  // bottom; the horizontal offsets are kept.
  rect->SetOffsetMax({rect->OffsetMax().x, -topBottom.x});
  rect->SetOffsetMin({rect->OffsetMin().x, topBottom.y});
}

// Null both for a missing tab and for a tab without the component, so callers test the result
// once.
ButtonState* TabState(const engine::Ref<engine::Button>& tab) {
  return tab ? tab->gameObject().GetComponent<ButtonState>() : nullptr;
}

}  // namespace

// --- one page ----------------------------------------------------------------------------------

void DictionaryItemView::VisitFields(engine::Fields& f) {
  ViewBase::VisitFields(f);
  f.Value("objShow", objShow);
  f.Value("objLoading", objLoading);
  f.Value("objNetwork", objNetwork);
  f.Value("txtWord", txtWord);
  f.Value("txtWordConstant", txtWordConstant);
  f.Value("trExplainParent", trExplainParent);
  f.Value("objExplain", objExplain);
  f.Value("trTail", trTail);
  f.Value("tabTwoTopBottom", tabTwoTopBottom);
}

// Puts the page back into loading for a word. The network-error object is not touched here, so
// Init hides it first.
void DictionaryItemView::CleanWithTargetWord(const std::string& target, bool twoTabs) {
  if (twoTabs) {
    // With two tabs the titles already name both words, so the page's fixed word goes and the
    // definitions area takes its own insets.
    SetShown(txtWordConstant, false);
    if (objShow) SetTopBottom(dynamic_cast<engine::RectTransform*>(&objShow->transform()), tabTwoTopBottom);
  } else {
    SetText(txtWordConstant, Upper(target));
  }
  if (objShow) objShow->gameObject().SetActive(false);
  SetShown(objLoading, true);
  // Only a new word scrolls back to the top (position 1); a reset to the same word keeps the
  // reader's place.
  if (target != word) {
    word = target;
    if (objShow) objShow->SetVerticalNormalizedPosition(1);
  }
  explained = false;
  // Outdates an error still waiting in SetExplain, which would otherwise cover the fresh loading
  // state.
  ++requests_;
}

// Null lines mean there was no answer and lead to the error; a list, even an empty one, counts as
// an answer and ends the loading state.
void DictionaryItemView::SetExplain(const std::vector<std::string>* lines, double requestTime) {
  const int request = ++requests_;
  if (!lines) {
    // The wait counts from the request, not from the answer: a failure after 0.2 s shows 0.3 s
    // later, one after 10 s without further delay.
    const double waited = engine::Time::RealtimeSinceStartup() - requestTime;
    engine::Ref<DictionaryItemView> self(this);
    // By the time this runs the page may be gone, reset or answered, so it checks the reference,
    // the request number and the explained flag before showing the error.
    ComponentUtilExt::Delay(this, static_cast<float>(std::max(0.0, kMinErrorDelaySeconds - waited)), [self, request] {
      DictionaryItemView* page = self.Get();
      if (page && page->requests_ == request && !page->explained) page->ShowError();
    });
    return;
  }
  SetShown(objLoading, false);
  SetShown(objNetwork, false);
  if (objShow) objShow->gameObject().SetActive(true);
  SetText(txtWord, word);
  engine::GameObject* parent = trExplainParent ? &trExplainParent->gameObject() : nullptr;
  if (parent && objExplain) {
    // The two extra children are the word's title and the tail: three lines need five children.
    // Rows are only added, and surplus ones are hidden below for reuse.
    while (parent->ChildCount() < static_cast<int>(lines->size()) + 2)
      engine::Instantiate(*objExplain, parent, false);
    // New copies land behind the tail, so the order is restored after copying; the loop relies on
    // the title being first and the tail last.
    if (txtWord) txtWord->gameObject().SetSiblingIndex(0);
    if (trTail) trTail->gameObject().SetAsLastSibling();
    for (int k = 1; k < parent->ChildCount() - 1; ++k) {
      engine::GameObject* row = parent->Child(k);
      // Child k carries line k - 1. With two lines and six children, rows 1 and 2 are shown and
      // rows 3 and 4 hidden.
      const bool has = k - 1 < static_cast<int>(lines->size());
      row->SetActive(has);
      if (engine::Text* text = row->GetComponent<engine::Text>(); text && has) text->SetText((*lines)[k - 1]);
    }
    // Must follow the loop, since the height counts only the rows left active.
    LayOutLines();
  }
  // From here OnGetContent passes this page over, so a repeated answer does not rebuild it.
  explained = true;
}

void DictionaryItemView::LayOutLines() {
  // The container grows with its lines so the definitions area scrolls over all of them.
  engine::RectTransform* parent = trExplainParent.Get();
  auto* layout = parent ? parent->gameObject().GetComponent<engine::VerticalLayoutGroup>() : nullptr;
  if (!layout) return;
  float height = 0;
  int shown = 0;
  for (int i = 0; i < parent->gameObject().ChildCount(); ++i) {
    engine::GameObject* child = parent->gameObject().Child(i);
    if (!child->ActiveSelf()) continue;
    auto* rect = dynamic_cast<engine::RectTransform*>(&child->transform());
    engine::Text* text = child->GetComponent<engine::Text>();
    // A text counts with the height its content asks for, since its rect may still have the size
    // from before the new text; other children count with their rect.
    height += text ? text->PreferredHeight() : (rect ? rect->Size().y : 0);
    ++shown;
  }
  // Three children of 30, 20 and 20 with spacing 10 give 70 + 20 + 40 = 130. The max keeps the
  // spacing from going negative when nothing is shown.
  height += layout->Spacing() * std::max(0, shown - 1) + 40;
  parent->SetSizeDelta({parent->SizeDelta().x, height});
  layout->ForceRebuild();
}

// Leaves explained false, so a later answer can still replace the error with definitions.
void DictionaryItemView::ShowError() {
  SetShown(objLoading, false);
  if (objShow) objShow->gameObject().SetActive(false);
  SetShown(objNetwork, true);
}

// --- the dialog --------------------------------------------------------------------------------

void DictionaryView::VisitFields(engine::Fields& f) {
  DialogViewBase::VisitFields(f);
  f.Value("doubleTitle", doubleTitle);
  f.Value("titleLeftBtn", titleLeftBtn);
  f.Value("titleRightBtn", titleRightBtn);
  f.Value("titleLeftBtnText", titleLeftBtnText);
  f.Value("titleRightBtnText", titleRightBtnText);
  f.Value("pressedBtnImage", pressedBtnImage);
  f.Value("releasedBtnImage", releasedBtnImage);
  f.Value("titlePressedTextColor", titlePressedTextColor);
  f.Value("titleReleasedTextColor", titleReleasedTextColor);
  f.Value("btnClose", btnClose);
  f.Value("btnNext", btnNext);
  f.Value("btnPrevious", btnPrevious);
  f.Value("scrollView", scrollView);
  f.Value("scrollDots", scrollDots);
  f.Value("scrollSnap", scrollSnap);
  f.Value("objWordCell", objWordCell);
  f.Value("tfBackground", tfBackground);
}

void DictionaryDialog::ApplyTabLook(engine::Button* tab, engine::Text* label, bool focused) const {
  const DictionaryView* v = View();
  if (!v) return;
  if (engine::Image* image = tab ? tab->gameObject().GetComponent<engine::Image>() : nullptr) {
    // The focused tab is the one to press for the other word; the page in view has the pressed look.
    const std::string& sprite = focused ? v->releasedBtnImage : v->pressedBtnImage;
    // An empty sprite name keeps the image the tab already has.
    if (!sprite.empty()) image->SetSprite(sprite);
  }
  if (label) label->SetColor(focused ? v->titleReleasedTextColor : v->titlePressedTextColor);
}

// Sets up the frame for one of four cases, by source and word count, then the pages. The close
// button is wired before the early returns, so the dialog can be closed even without pages.
void DictionaryDialog::Init(const std::vector<std::string>& list, bool fromDictBtn) {
  DictionaryView* v = View();
  if (!v) return;
  isFromDictBtn = fromDictBtn;
  words = list;
  engine::Ref<DictionaryDialog> self(this);
  // Tabs are for board words only; a list from the dictionary button pages with arrows and dots
  // even when it holds two words.
  const bool tabs = !isFromDictBtn && words.size() >= 2;
  SetShown(v->doubleTitle, tabs);
  if (tabs) {
    OnButton(v->titleRightBtn.Get(), self, [](DictionaryDialog* d) { d->OnNext(); });
    OnButton(v->titleLeftBtn.Get(), self, [](DictionaryDialog* d) { d->OnPre(); });
    SetText(v->titleRightBtnText, Upper(words[1]));
    SetText(v->titleLeftBtnText, Upper(words[0]));
    for (auto [tab, label] : {std::pair{v->titleLeftBtn.Get(), v->titleLeftBtnText.Get()},
                              std::pair{v->titleRightBtn.Get(), v->titleRightBtnText.Get()}}) {
      if (ButtonState* state = tab ? tab->gameObject().GetComponent<ButtonState>() : nullptr) {
        engine::Ref<engine::Button> tabRef(tab);
        engine::Ref<engine::Text> labelRef(label);
        // Subscribed before the focus is set below, so the listener is in place for that change.
        state->onActivate.Subscribe([self, tabRef, labelRef](ButtonState&, bool focused) {
          if (DictionaryDialog* d = self.Get()) d->ApplyTabLook(tabRef.Get(), labelRef.Get(), focused);
        });
      }
    }
    // The first page shows the left word, so the right tab is the one offered for pressing.
    if (ButtonState* right = TabState(v->titleRightBtn)) right->SetFocus(true);
    // Marks the first page report as no swipe; otherwise ChangeCurrentIndex would find the left
    // tab unfocused and move the focus there while the left word is in view.
    _titleSwitchWord = true;
  }
  SetShown(v->btnNext, false);
  SetShown(v->btnPrevious, false);
  engine::RectTransform* background = v->tfBackground.Get();
  // One word from the button takes topBottom2, and several change only the bottom inset to 32.
  // From the board, one word takes topBottom3 and two take topBottom1.
  if (isFromDictBtn && words.size() == 1) {
    SetTopBottom(background, topBottom2);
  } else if (isFromDictBtn) {
    if (background) background->SetOffsetMin({background->OffsetMin().x, 32});
    SetShown(v->btnNext, true);
  } else {
    SetTopBottom(background, words.size() == 1 ? topBottom3 : topBottom1);
    SetShown(v->scrollDots, false);
  }
  // No valid page equals -1, so the first report of page 0 is not dropped as unchanged and sends
  // its query.
  currentIndex = -1;
  OnButton(v->btnClose.Get(), self, [](DictionaryDialog* d) { d->OnClose(); });
  if (words.size() > 1 && isFromDictBtn) {
    if (ScrollDotsView* dots = v->scrollDots.Get()) dots->Init(static_cast<int>(words.size()), true);
  } else {
    SetShown(v->scrollDots, false);
  }
  if (words.empty()) return;
  engine::RectTransform* content = v->scrollView ? v->scrollView->Content() : nullptr;
  DictionaryItemView* cell = v->objWordCell.Get();
  if (!content || !cell) return;
  // The cell itself serves the first word, so three words need two copies.
  for (size_t i = 1; i < words.size(); ++i) engine::Instantiate(cell->gameObject(), &content->gameObject(), false);
  // The content is as wide as its pages, so the scroll view can reach the last one.
  const float pageWidth = v->scrollView->Viewport() ? v->scrollView->Viewport()->Size().x : 0;
  content->SetSizeDelta({pageWidth * static_cast<float>(words.size()), content->SizeDelta().y});
  // Pages are gathered in child order, which is what pairs page i with word i below.
  _allDivs.clear();
  for (int i = 0; i < content->gameObject().ChildCount(); ++i)
    if (auto* page = content->gameObject().Child(i)->GetComponent<DictionaryItemView>()) _allDivs.push_back(page);
  for (size_t i = 0; i < _allDivs.size() && i < words.size(); ++i) {
    SetShown(_allDivs[i]->objNetwork, false);
    _allDivs[i]->CleanWithTargetWord(words[i], !isFromDictBtn && words.size() > 1);
  }
  OnButton(v->btnNext.Get(), self, [](DictionaryDialog* d) { d->OnNext(); });
  OnButton(v->btnPrevious.Get(), self, [](DictionaryDialog* d) { d->OnPre(); });
  if (PageSnapScroller* snap = v->scrollSnap.Get()) {
    // Old listeners go first, so a second Init does not make one page change arrive twice.
    snap->ClearPageListeners();
    snap->AddPageListener([self](int page) {
      if (DictionaryDialog* d = self.Get()) d->ChangeCurrentIndex(page);
    });
  }
}

// The flag is set before the scroller moves, because the page report that reads and clears it may
// come during the move.
void DictionaryDialog::OnNext() {
  _titleSwitchWord = true;
  if (PageSnapScroller* snap = View() ? View()->scrollSnap.Get() : nullptr) snap->NextScreen();
}

void DictionaryDialog::OnPre() {
  _titleSwitchWord = true;
  if (PageSnapScroller* snap = View() ? View()->scrollSnap.Get() : nullptr) snap->PreviousScreen();
}

// Takes each page report from the scroller. A repeated or out-of-range page is ignored before the
// switch flag is touched, so the mark survives until a real change.
void DictionaryDialog::ChangeCurrentIndex(int page) {
  DictionaryView* v = View();
  if (!v || page == currentIndex || page < 0 || page >= static_cast<int>(words.size())) return;
  currentIndex = page;
  engine::Ref<DictionaryDialog> self(this);
  // The answer may come after the dialog has closed, hence the reference in the callback. The send
  // time goes along so the page can work out how long the error must still wait.
  VEventManager::Instance()->Send(GameEvents::QueryWordFromDict::Create(
      words[page],
      [self](const std::string& word, const std::vector<std::string>* lines, double time) {
        if (DictionaryDialog* d = self.Get()) d->OnGetContent(word, lines, time);
      },
      engine::Time::RealtimeSinceStartup()));
  if (ScrollDotsView* dots = v->scrollDots.Get()) dots->ScrollTo(page);
  const int last = static_cast<int>(words.size()) - 1;
  if (isFromDictBtn && words.size() > 1) {
    // With three words, page 0 offers only next, page 1 both and page 2 only previous.
    SetShown(v->btnNext, page != last);
    SetShown(v->btnPrevious, page != 0);
  } else if (words.size() > 1 && !_titleSwitchWord) {
    ButtonState* left = TabState(v->titleLeftBtn);
    ButtonState* right = TabState(v->titleRightBtn);
    // A swipe moves the focus to the other tab, so the focused one again stands for the word not
    // in view.
    if (left && left->Focus()) {
      if (right) right->SetFocus(true);
    } else if (left) {
      left->SetFocus(true);
    }
  }
  // The mark covers one page change; the next swipe moves the focus again.
  _titleSwitchWord = false;
}

// Pages are matched by word, not by index, so an answer arriving after the user has paged on still
// reaches its page, and a word listed twice fills both.
void DictionaryDialog::OnGetContent(const std::string& word, const std::vector<std::string>* lines, double time) {
  if (destroyed) return;
  for (DictionaryItemView* page : _allDivs)
    if (page && !page->IsExplained() && page->GetWord() == word) page->SetExplain(lines, time);
}

void DictionaryDialog::OnDestroyed() {
  // Set before the base teardown, so a late answer does not walk page pointers that may no longer
  // be valid.
  destroyed = true;
  GameViewDialogBase<DictionaryView>::OnDestroyed();
}
