/*
 * Fills the dialog with one button per extra word found and sends a dictionary-opening event when
 * one is tapped. Init does all the work from the play data: it drops the old rows, copies the
 * template for each word, hides the template and then chooses between the reward, replay and empty
 * displays.
 */
#include "puzzle_dialogs/extra_words_dialog.h"

#include <cctype>

#include "engine/assets/scene_file.h"
#include "engine/core/fields.h"
#include "foundation/core/event_manager.h"
#include "foundation/toolbox/game_utils.h"
#include "ui/common/dialog_helpers.h"
#include "puzzle/model/game_events.h"
#include "puzzle/model/game_play_data.h"

void ExtraWordsView::VisitFields(engine::Fields& f) {
  DialogViewBase::VisitFields(f);
  f.Value("btnClose", btnClose);
  f.Value("title", title);
  f.Value("content", content);
  f.Value("contentParent", contentParent);
  f.Value("reward", reward);
  f.Value("rewardInfo", rewardInfo);
  f.Value("nonRewardInfo", nonRewardInfo);
  f.Value("emptyBackground", emptyBackground);
}

void ExtraWordsDialog::Init(GamePlayData* data, bool hideReward) {
  playData = data;
  rewardHidden = hideReward;
  ExtraWordsView* v = View();
  if (!v || !data) return;
  SetShown(v->nonRewardInfo, data->IsReplay());
  engine::Ref<ExtraWordsDialog> self(this);
  OnButton(v->btnClose.Get(), self, [](ExtraWordsDialog* d) { d->OnClose(); });
  SetText(v->title, GameUtils::Localization("TID_UI_PRIZE_WORD_TITLE"));
  // Rows of an earlier Init are destroyed first, so calling it again does not list the words
  // twice.
  for (engine::Button* row : rows) engine::Destroy(&row->gameObject());
  rows.clear();
  engine::Button* templateRow = v->content.Get();
  engine::GameObject* parent = v->contentParent ? &v->contentParent->gameObject() : nullptr;
  for (const std::string& word : data->FoundExtraWords) {
    if (!templateRow || !parent) break;
    engine::GameObject* copy = engine::Instantiate(templateRow->gameObject(), parent, false);
    // After the first Init the template is inactive and its copies start inactive too.
    copy->SetActive(true);
    std::string upper = word;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (engine::Text* text = copy->GetComponentInChildren<engine::Text>(true)) text->SetText(upper);
    engine::Button* button = copy->GetComponent<engine::Button>();
    // Captures the word as stored, not the upper-case label, because the dictionary lookup accepts
    // only a to z in lower case.
    OnButton(button, self, [word](ExtraWordsDialog*) {
      VEventManager::Instance()->Send(GameEvents::OpenDictDialog::Create({word}, true));
    });
    rows.push_back(button);
  }
  // Hidden after the copying, and also when there are no words, so the bare template does not show
  // as a row.
  if (templateRow) templateRow->gameObject().SetActive(false);
  SetText(v->reward, std::to_string(data->ExtraWordsReward()));
  const bool found = !data->FoundExtraWords.empty();
  // The reward needs at least one word, a first play and a caller that does not hide it; the empty
  // background depends on the words alone.
  SetShown(v->rewardInfo, !hideReward && found && !data->IsReplay());
  SetShown(v->emptyBackground, !found);
}
