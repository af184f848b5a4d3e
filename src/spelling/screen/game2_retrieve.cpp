/*
 * Puts a stored snapshot back in separate steps for the play state, the hint marks on the slots
 * and the letter area, and saves it from a routine. The dirty flag drives saving: ForceSave does
 * nothing until it is raised and lowers it only after a successful write.
 */
#include "spelling/screen/game2_retrieve.h"

#include <exception>

#include "engine/core/log.h"
#include "spelling/screen/game2_spell.h"
#include "spelling/screen/grid_letter_view.h"
#include "spelling/screen/letter_hint_mask.h"

void Game2Retrieve::TryRetrieve() {
  retrieve_ = false;
  Game2PlayData* data = GameData();
  if (!data) return;
  try {
    retrieve_ = data->RetrievePlayState();
  } catch (const std::exception& e) {
    // A snapshot that still fails to apply is dropped whole, so the level starts fresh.
    engine::Log::Error(std::string("Retrieve game failed ") + e.what() + " TryRetrieve");
    data->DropSnapshot();
    retrieve_ = false;
  }
  // A false return and a caught exception both end here, so the replay key stays only when a state
  // was restored.
  if (!retrieve_) data->Services().prefs->DeleteKey(GamePlayData::KEY_REPLAY_LEVEL);
}

void Game2Retrieve::RetrieveDisplayArea() {
  Game2PlayData* data = GameData();
  if (!data) return;
  data->RetrieveDisplayArea();
  for (size_t i = 0; i < data->HintMasks.size() && i < data->Hinted.size(); ++i) {
    LetterHintMask* mask = data->HintMasks[i].Get();
    if (!mask) continue;
    // A hint is shown only in a slot without a spelled letter; otherwise the mask gets "*", while
    // Hinted keeps the hint for a later undo.
    const bool empty = data->Spelled[i] == Game2PlayData::INVAILD_SPELLED_INDEX;
    mask->UpdateLetter(data->Hinted[i] != "*" && empty ? data->Hinted[i] : "*", true);
  }
  Dialog.ToolSpell->ShowPrompt(false);
}

void Game2Retrieve::RetrieveChooseArea() {
  if (Game2PlayData* data = GameData()) data->RetrieveChooseArea();
}

void Game2Retrieve::StartSave() {
  // Stopping first means a second call replaces the loop instead of running two.
  Stop();
  loop_ = Dialog.StartRoutine(SaveLoop(engine::Ref<PuzzleGame2Dialog>(&Dialog)).Named("Game2SaveLoop"));
}

void Game2Retrieve::Stop() {
  if (loop_) loop_.Stop();
  loop_ = {};
}

void Game2Retrieve::ForceSave() {
  Game2PlayData* data = GameData();
  if (!dirty || !data) return;
  // A failed write keeps the mark, so the next pass tries again.
  if (data->WriteSnapshot()) {
    dirty = false;
    ++writes_;
  } else {
    engine::Log::Warning("[Game2Retrieve]the snapshot of level " + std::to_string(data->LevelId) + " was not written");
  }
}

engine::Routine Game2Retrieve::SaveLoop(engine::Ref<PuzzleGame2Dialog> self) {
  // The dialog is looked up again after each wait, so the loop ends once it is gone.
  while (PuzzleGame2Dialog* d = self.Get()) {
    d->ToolRetrieve->ForceSave();
    co_await engine::WaitRealSeconds{kSaveIntervalRealSeconds};
  }
}
