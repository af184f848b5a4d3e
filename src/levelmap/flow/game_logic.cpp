/*
 * Turns game events into screen changes: level and daily starts, the clear, the calendar, the
 * title and the map. registerEvents ties each event to a small lambda or a method. A start gets
 * its data from Services and then, for most entry places, goes through StartBehindCurtain, which
 * swaps the old dialogs for the background before the level screen opens. currentPlay shares
 * ownership of the level being played, since events and dialogs often get it as a raw pointer.
 * Level starts and title switches first stop a map return that is still running.
 */
#include "levelmap/flow/game_logic.h"

#include <ctime>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/input.h"
#include "foundation/clock/time_utils.h"
#include "foundation/context/game_context.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/game_event_component.h"
#include "foundation/core/game_start_event.h"
#include "foundation/persist/prefs_tools.h"
#include "foundation/ports/game_ports.h"
#include "foundation/toolbox/date_time.h"
#include "gamedata/record/user_data.h"
#include "gamedata/tables/global_values.h"
#include "gamedata/tables/prefs_define.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "levelmap/from_place_define.h"
#include "levelmap/level_map_context.h"
#include "levelmap/level_map_logic.h"
#include "puzzle/model/game_events.h"
#include "puzzle/model/game_play_data.h"
#include "puzzle/screen/puzzle_game_dialog.h"
#include "spelling/screen/puzzle_game2_dialog.h"
#include "ui/audio/audio_manager.h"
#include "ui/common/change_dialog.h"
#include "ui/common/loading_dialog.h"
#include "ui/common/main_dialog.h"
#include "ui/common/message_dialog.h"
#include "ui/common/settings_dialog.h"
#include "puzzle_dialogs/dictionary_dialog.h"
#include "puzzle_dialogs/extra_words_dialog.h"
#include "puzzle_dialogs/game_background_dialog.h"
#include "puzzle_dialogs/game_clear_dialog.h"
#include "puzzle_dialogs/pre_game_dialog.h"
#include "ui/dialogs/common_dialogs.h"
#include "ui/dialogs/declared_dialogs.h"
#include "ui/registry/popup_events.h"
#include "ui/stack/ui_manager.h"

namespace {

constexpr const char* kBackground = "Game_Background_Dialog";

// Needs the level map context and its record to be in place: neither pointer is checked.
UserData& Record() { return *LevelMapContext::Instance()->record; }

// Null until the manager is initialised, so callers test the result and carry on without sound.
VAudioManager* Audio() {
  VAudioManager* audio = VAudioManager::Instance();
  return audio && audio->IsInited() ? audio : nullptr;
}
void PlaySound(const char* name) {
  if (VAudioManager* audio = Audio()) audio->PlaySound(name);
}

// Null both when no such dialog is open and when the one under that name has another type.
GameBackgroundDialog* FindBackground() {
  return dynamic_cast<GameBackgroundDialog*>(VUIManager::Instance()->FindDialogByName(kBackground));
}

engine::Prefs& Prefs() { return KivSDK::GameContext::Current().Prefs(); }

// Unix seconds of a local date-time, in the device's time zone.
int64_t LocalToUnix(std::chrono::local_seconds local) {
  // floor goes to the earlier midnight, so the time left over for hms is not negative even for
  // dates before 1970.
  const auto day = std::chrono::floor<std::chrono::days>(local);
  const std::chrono::year_month_day ymd{day};
  const std::chrono::hh_mm_ss hms{local - day};
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0: 5 March 2024 becomes tm_year 124, tm_mon 2,
  // tm_mday 5.
  tm.tm_year = static_cast<int>(ymd.year()) - 1900;
  tm.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
  tm.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
  tm.tm_hour = static_cast<int>(hms.hours().count());
  tm.tm_min = static_cast<int>(hms.minutes().count());
  tm.tm_sec = static_cast<int>(hms.seconds().count());
  // With -1 mktime works out itself whether daylight saving applies; a fixed 0 would put summer
  // times an hour off in zones that use it.
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm));
}

// The date part of the daily clock's now.
std::chrono::local_days Today() {
  using namespace std::chrono;
  const std::tm now = VTableUtil::DailyChallengeNow(static_cast<std::time_t>(Record().LocalTimestamp()));
  // Undoes the offsets of std::tm: tm_year 124, tm_mon 2, tm_mday 5 gives 5 March 2024. The time
  // of day is dropped, so results can be compared as whole days.
  return local_days{year{now.tm_year + 1900} / (now.tm_mon + 1) / now.tm_mday};
}

}  // namespace

// Midnight of today goes through the same DateToDayId as the daily start, so the two ids can be
// compared.
int VGameLogic::TodayDayId() const { return UserData::DateToDayId(std::chrono::local_seconds{Today()}); }

// --- events ------------------------------------------------------------------------------------

void VGameLogic::registerEvents() {
  VGameEventComponent* bus = GetEventComp();
  bus->Listen<GameEvents::GameAskForQuit>([](GameEvents::GameAskForQuit&) {
    VUIManager::Instance()->PushDialog<VMainAndroidQuitDialog>("Main_AndroidQuit_Dialog");
  });
  // A new user skips the title and lands in level 1, where the callback runs once the level screen
  // is pushed. For others it runs after the title event has been sent.
  bus->Listen<GameEvents::GameStart>([this](GameEvents::GameStart& e) {
    std::function<void()> callback = e.callback;
    if (VGlobalValues::Current().IsNewUser) {
      SwitchToPuzzleGame(1, FromPlaceDefine::kFirstLevel, std::move(callback));
      return;
    }
    GetEventComp()->Send(GameEvents::SwitchToMainDialog::Create());
    if (callback) callback();
  });
  bus->Listen<GameEvents::GameQuit>([](GameEvents::GameQuit&) {
    // The platform gets the first try; the engine itself quits only when Exit returns false.
    if (!Ports::Platform().Exit()) engine::Engine::Current().Quit();
  });
  bus->Listen<GameEvents::DailyChallengeEntry>(
      [this](GameEvents::DailyChallengeEntry& e) { OnDailyChallengeEntry(e.FromDialogAsset); });
  bus->Listen<GameEvents::SwitchToPuzzleGame>(
      [this](GameEvents::SwitchToPuzzleGame& e) { SwitchToPuzzleGame(e.levelId, e.fromPlace, nullptr); });
  bus->Listen<GameEvents::SwtichToDailyChallenge>(
      [this](GameEvents::SwtichToDailyChallenge& e) { SwitchToDailyPuzzleGame(e.date); });
  // The saves are cleared through the same services that level starts use; when there are none,
  // nothing is cleared.
  bus->Listen<GameEvents::OnApplyOtherUserData>([this](GameEvents::OnApplyOtherUserData&) {
    if (PlayServices* play = Services()) GamePlayData::ClearAllSave(*play);
  });
  bus->Listen<GameEvents::ShowDailyChallengeDialog>([this](GameEvents::ShowDailyChallengeDialog& e) {
    ShowDailyChallengeDialog(e.data, e.Interrupt, e.fromPlace);
  });
  bus->Listen<GameEvents::OnLevelClear>([this](GameEvents::OnLevelClear& e) { LevelClear(e.Data); });
  bus->Listen<GameEvents::OpenExtraDialog>([](GameEvents::OpenExtraDialog& e) {
    if (auto* d = VUIManager::Instance()->PushDialog<ExtraWordsDialog>("Game_Extra_Word_Dialog"))
      d->Init(e.data, e.hideReward);
  });
  bus->Listen<GameEvents::SwitchToMainDialog>([this](GameEvents::SwitchToMainDialog&) { SwitchToMainDialog(); });
  bus->Listen<GameEvents::BackToMainDialog>([this](GameEvents::BackToMainDialog&) { BackToMainDialog(); });
  bus->Listen<GameEvents::SwitchToLevelMap>([this](GameEvents::SwitchToLevelMap& e) { SwitchToLevelMap(e); });
  bus->Listen<GameEvents::PushActionAfterMapLoaded>([this](GameEvents::PushActionAfterMapLoaded& e) {
    // Empty functions are left out, so each action queued here can be called.
    if (e.action) actionQueue.push_back(e.action);
  });
  bus->Listen<GameEvents::ShowSetting>([](GameEvents::ShowSetting&) {
    if (auto* d = VUIManager::Instance()->PushDialog<MainSettingsDialog>("Main_Settings_Dialog")) d->Init();
  });
  bus->Listen<GameEvents::OpenDictDialog>([](GameEvents::OpenDictDialog& e) {
    if (auto* d = VUIManager::Instance()->PushDialog<DictionaryDialog>("Game_Dictionary_Dialog"))
      d->Init(e.words, e.isFromDictBtn);
  });
  bus->Listen<GameEvents::FindRightWordInGame>(
      [this](GameEvents::FindRightWordInGame& e) { OnFindRightWordInGame(e); });
  bus->Listen<GameEvents::LoadLevelMap>(
      [this](GameEvents::LoadLevelMap& e) { LoadLevelMap(e.chapter, e.onFinished, e.onProgress); });
  bus->Listen<GameEvents::TriggerPopupDone>([this](GameEvents::TriggerPopupDone& e) { OnTriggerPopupDone(e); });
}

void VGameLogic::OnUpdate() {
  if (engine::Input::Get().GetKeyDown(engine::KeyCode::Escape)) VUIManager::Instance()->OnBackKey();
}

// Prefers the play object of the context and asks for it on each call, so one that is set later
// takes over from the services built here. Otherwise it builds its own from the puzzles and the
// record, once, and reuses them. Null means that no level can start, and callers then give up.
PlayServices* VGameLogic::Services() {
  LevelMapContext* context = LevelMapContext::Instance();
  if (context->play) return &context->play->Services();
  if (!services) {
    if (!context->puzzles || !context->record) {
      engine::Log::Error("[GameLogic]no level data or player record: no level can start");
      return nullptr;
    }
    services = std::make_unique<RecordPlayServices>(*context->puzzles, *context->record, context->newGameMode);
  }
  return &services->Services();
}

// --- level starts ------------------------------------------------------------------------------

void VGameLogic::StopMapReturn() {
  // Without this, a map return still under way could go on after the new screen has begun to open.
  // Does nothing when none is running.
  if (!switchRoutine) return;
  engine::Log::Info("[GameLogic] clear the running switch to level map");
  ClearSwitchToLevelMapTask();
}

// The level data is made before any dialog is touched, so without services the screens stay as
// they are.
void VGameLogic::SwitchToPuzzleGame(int level, const std::string& from, std::function<void()> callback) {
  LevelMapContext::Instance()->Scene().SetPreVisble(false);
  StopMapReturn();
  PlayServices* play = Services();
  if (!play) return;
  std::shared_ptr<GamePlayData> data = GamePlayData::NormalGame(*play, level);
  // These two places enter at once, without the curtain, its waits or the clearing of dialogs.
  // Others go through StartBehindCurtain.
  if (from == FromPlaceDefine::kFirstLevel || from == FromPlaceDefine::PuzzleGameClear) {
    StartLevelPuzzle(std::move(data), std::move(callback));
    return;
  }
  StartBehindCurtain(std::move(data), [this, callback = std::move(callback)](std::shared_ptr<GamePlayData> d) {
    StartLevelPuzzle(std::move(d), callback);
  });
}

// Runs in two waits: after kMidStepSeconds the old dialogs give way to the background, and
// kScreenDelaySeconds later `enter` opens the level. Both lambdas hold `data`, which keeps the
// level alive until then.
void VGameLogic::StartBehindCurtain(std::shared_ptr<GamePlayData> data,
                                    std::function<void(std::shared_ptr<GamePlayData>)> enter) {
  MainChangeDialog::Hide(nullptr);
  MainChangeDialog::Show([] { MainChangeDialog::Hide(nullptr); }, true);
  // Timed here, not on the curtain: a curtain gone before its mid point must not take the start with it.
  // Both waits end with this component.
  ComponentUtilExt::Delay(this, kMidStepSeconds, [this, data, enter = std::move(enter)] {
    // The clearing must come before the push, or it would take the new background away too.
    VUIManager::Instance()->ClearAllDialogs();
    if (auto* background = VUIManager::Instance()->PushDialog<GameBackgroundDialog>(kBackground))
      background->InitGameBackground(data.get(), true);
    ComponentUtilExt::Delay(this, kScreenDelaySeconds, [data, enter] { enter(data); });
  });
}

// Listeners can rely on the order: PreEnterLevel goes out before the level's dialogs are pushed,
// EnterLevel after the screen has its data and onFinish has run.
void VGameLogic::StartLevelPuzzle(std::shared_ptr<GamePlayData> data, std::function<void()> onFinish) {
  if (!data) return;
  // Ownership is taken before raw pointers to the level go out to listeners and the background.
  currentPlay = data;
  GetEventComp()->Send(GameEvents::PreEnterLevel::Create(data.get()));
  PlaySound("game_start");
  if (VAudioManager* audio = Audio()) audio->PlayLevelBGM();
  VUIManager* manager = VUIManager::Instance();
  // Behind the curtain the background is already up and is only set again, now with false; a
  // direct start may have to push it here.
  GameBackgroundDialog* background = FindBackground();
  if (!background) background = manager->PushDialog<GameBackgroundDialog>(kBackground);
  if (background) background->InitGameBackground(data.get(), false);
  const LevelMapContext* context = LevelMapContext::Instance();
  // A missing newGameMode counts as true: only one that is present and false opens "Game_Dialog".
  if (!context->newGameMode || *context->newGameMode) {
    if (auto* screen = manager->PushDialog<PuzzleGame2Dialog>("Game_Dialog2")) screen->Init(data);
  } else if (auto* screen = manager->PushDialog<PuzzleGameDialog>("Game_Dialog")) {
    screen->Init(data);
  }
  if (onFinish) onFinish();
  if (data->IsNewest()) Ports::Tracking().LogFreshLevelStart(data->LevelId);
  // The time of the first entry outlasts later ones: entered at 1000, left and entered again at
  // 1500, the key still says 1000. LevelClear deletes it, so the next newest or master level
  // starts a time of its own.
  if ((data->IsNewest() || data->IsMaster()) && !Prefs().HasKey(kFirstEnterTimeKey)) {
    Prefs().SetInt64(kFirstEnterTimeKey, Record().LocalTimestamp());
    DevCore::PrefsTools::Save();
  }
  GetEventComp()->Send(GameEvents::EnterLevel::Create(data.get()));
}

void VGameLogic::SwitchToDailyPuzzleGame(std::chrono::local_seconds date) {
  LevelMapContext::Instance()->Scene().SetPreVisble(false);
  StopMapReturn();
  PlayServices* play = Services();
  if (!play) return;
  // The day id and the Unix time come from the same local date, so they name the same day.
  std::shared_ptr<GamePlayData> data =
      GamePlayData::DailyChallengeGame(*play, UserData::DateToDayId(date), LocalToUnix(date));
  StartBehindCurtain(std::move(data), [this](std::shared_ptr<GamePlayData> d) { StartDailyPuzzle(std::move(d)); });
}

void VGameLogic::StartDailyPuzzle(std::shared_ptr<GamePlayData> data) {
  if (!data) return;
  currentPlay = data;
  GetEventComp()->Send(GameEvents::PreEnterLevel::Create(data.get()));
  if (VAudioManager* audio = Audio()) audio->PlayLevelBGM();
  PlaySound("game_start");
  VUIManager* manager = VUIManager::Instance();
  // Unlike StartLevelPuzzle, this leaves a background that is already up alone, as
  // StartBehindCurtain has just set it with this level.
  if (!FindBackground())
    if (auto* background = manager->PushDialog<GameBackgroundDialog>(kBackground))
      background->InitGameBackground(data.get(), false);
  // OnDailyChallengeEntry reads this pair to resume an unfinished day. The id is that of the
  // puzzle, the stamp that of the entry: the puzzle of 3 March opened on 5 March stores the id of
  // 3 March with a stamp of 5 March.
  PrefsDefine::LastDailyChallengeId.SetValue(data->LevelId);
  PrefsDefine::LastDailyChallengeStamp.SetValue(static_cast<int>(Record().LocalTimestamp()));
  DevCore::PrefsTools::Save();
  if (auto* screen = manager->PushDialog<DailyGameDialog>()) screen->Init(data);
  GetEventComp()->Send(GameEvents::EnterLevel::Create(data.get()));
}

// Takes the first that fits: the unfinished day last entered today, today's own puzzle, a day that
// the daily port reports as in progress, and last the calendar. If the puzzle of 3 March was left
// unfinished on 5 March, a second press that day reopens it, while on 6 March the puzzle of 6
// March comes first.
void VGameLogic::OnDailyChallengeEntry(const std::string& fromDialogAsset) {
  using namespace std::chrono;
  const IDaily& daily = Ports::Daily();
  const local_days today = Today();
  auto play = [this](local_seconds date) { GetEventComp()->Send(GameEvents::SwtichToDailyChallenge::Create(date)); };

  const int lastId = PrefsDefine::LastDailyChallengeId.Value();
  const local_days lastEntered = floor<days>(KivSDK::TimeUtils::ToLocalDateTime(PrefsDefine::LastDailyChallengeStamp.Value()));
  // An id of 0 counts as no earlier entry, whatever the stamp says.
  if (lastId != 0 && !daily.IsDailyChallengePassed(lastId) && lastEntered == today)
    return play(UserData::DayIdToDate(lastId));
  if (!daily.IsDailyChallengePassed(UserData::DateToDayId(local_seconds{today}))) return play(local_seconds{today});
  if (std::optional<int> ticketed = daily.TryGetProcessingDailyGame()) return play(UserData::DayIdToDate(*ticketed));
  // No level lies behind the calendar here, hence the null data. The asset name travels as the
  // place, which decides in ShowDailyChallengeDialog whether the curtain is used.
  GetEventComp()->Send(GameEvents::ShowDailyChallengeDialog::Create(nullptr, false, fromDialogAsset));
}

// --- after a level -----------------------------------------------------------------------------

void VGameLogic::LevelClear(GamePlayData* data) {
  if (!data) return;
  if (VAudioManager* audio = Audio()) audio->PlayClearBGM();
  VUIManager* manager = VUIManager::Instance();
  if (data->IsDaily()) {
    // The clear has marked the day passed already; without a clear screen the calendar follows at once.
    if (!Ports::Daily().ShowClear(data)) OpenCalendar(data, false);
    return;
  }
  // The record moves on before the dialog loads: a clear dialog that fails to load, or a switch that
  // ends this routine first, must not lose the clear.
  UserData& record = Record();
  // A replay changes neither progress nor score. Any other clear opens the next level: clearing
  // level 12 unlocks 13.
  if (!data->IsReplay()) {
    record.UnlockLevel(data->LevelId + 1);
    record.SetScore(record.Score() + data->RewardScore());
  }
  if (data->IsNewest() || data->IsMaster()) Prefs().DeleteKey(kFirstEnterTimeKey);
  else if (data->IsReplay()) PrefsDefine::LastReplayLevel.SetValue(0);
  if (data->IsNewest()) {
    // The section gets its completion time only when its last level is cleared as the newest one.
    // In a section ending at level 20, clearing 19 stamps nothing and clearing 20 does. The time
    // is kept in ticks, not in Unix seconds.
    VTableSection::EntryPtr section = VTableManager::Instance().GetSectionByID(data->SectionId);
    if (section && section->EndLevel == data->LevelId) {
      record.SetSectionCompleteTimestamp(data->SectionId, DateTime::Now().Ticks());
      record.MarkDirty();
    }
    Ports::Tracking().LogFreshLevelEnd(data->LevelId);
  }
  // The dialog loads over time while `data` is a raw pointer, so the lambda shares ownership in
  // case another level replaces currentPlay meanwhile. This covers the current play only; other
  // data must be kept alive by its sender.
  std::shared_ptr<GamePlayData> held = currentPlay.get() == data ? currentPlay : nullptr;
  StartRoutine(manager->PushDialogAsync<VGameClearDialog>("Game_Clear_Dialog", [data, held](VGameClearDialog* dialog) {
    if (dialog) dialog->InitWithData(data);
  }));
}

void VGameLogic::ShowDailyChallengeDialog(GamePlayData* data, bool interrupt, const std::string& from) {
  VUIManager* manager = VUIManager::Instance();
  if (from == FromPlaceDefine::MainMap) {
    // From the map there is no curtain: the calendar opens once the top dialog has been popped.
    manager->PopDialog(manager->GetTop(), [this, data, interrupt] { OpenCalendar(data, interrupt); });
    return;
  }
  std::shared_ptr<GamePlayData> held = currentPlay.get() == data ? currentPlay : nullptr;
  // The curtain's callback may come after this component is gone, so it holds a Ref and tests it
  // instead of capturing `this`.
  engine::Ref<VGameLogic> self(this);
  MainChangeDialog::Show(
      [self, data, interrupt, held] {
        VGameLogic* logic = self.Get();
        if (!logic) return;
        // The calendar goes in after the clearing, so it is not removed with the old dialogs, and
        // before the curtain is told to hide.
        VUIManager::Instance()->ClearAllDialogs();
        logic->OpenCalendar(data, interrupt);
        MainChangeDialog::Hide(nullptr);
        // Before any map return has located a level, the player's level stands for it.
        const int level = logic->currentLevel >= 1 ? logic->currentLevel : Record().Level();
        logic->PlayChapterMusic(LevelMapLogic::Instance()->GetAvailableChapterByLvId(level));
      },
      true);
  // Fades the background only while it is the top dialog; if the stack is empty by then or another
  // dialog lies above it, nothing happens.
  ComponentUtilExt::Delay(this, kMidStepSeconds, [] {
    VGameDialogBase* top = VUIManager::Instance()->GetTop();
    if (top && top->DialogName() == kBackground)
      if (auto* background = dynamic_cast<GameBackgroundDialog*>(top)) background->FadeOut();
  });
}

void VGameLogic::OpenCalendar(GamePlayData* data, bool interrupt) {
  if (Ports::Daily().OpenCalendar(data, interrupt)) return;
  // No calendar: the day is over for today, and the calendar closes at once.
  GetEventComp()->Send(GameEvents::PromptShowText::Create("TID_UI_DAY_FINISHED"));
  GetEventComp()->Send(GameEvents::SwitchToLevelMap::Create(-1, false, FromPlaceDefine::DailyChallengeEntry));
}

// --- title and map -----------------------------------------------------------------------------

ChapterInfo* VGameLogic::ChapterWithFallback(int level, bool* fellBack, const std::string& logTag) {
  // Levels below 1, such as -1, stand for the player's own level.
  if (level < 1) level = Record().Level();
  LevelMapLogic* journey = LevelMapLogic::Instance();
  ChapterInfo* chapter = journey->GetAvailableChapterByLvId(level);
  // Only chapters marked IsOta are checked, and any state but Downloaded, a download in progress
  // included, leads to chapter 1 and a prompt. fellBack is written on that path alone, so the
  // caller must set it to false beforehand. The result can be null when the journey has no chapter
  // for the level.
  if (chapter && chapter->IsOta &&
      LevelMapContext::Instance()->RemoteAssets().GetRemoteAssetStatus(chapter->ResPath) !=
          RemoteAssetState::Downloaded) {
    engine::Log::Info(logTag + " Remote asset is not downloaded:" + chapter->ResPath);
    chapter = journey->GetChapInfoByChapId(1);
    if (fellBack) *fellBack = true;
    GetEventComp()->Send(GameEvents::PromptShowText::Create("TID_CHAPTER_RES_NOT_DOWNLOADED"));
  }
  return chapter;
}

void VGameLogic::PlayChapterMusic(const ChapterInfo* chapter) {
  VAudioManager* audio = Audio();
  if (!audio) return;
  // A null chapter is allowed and gets the main music.
  if (chapter) audio->PlayBGM(chapter->BgmRes, true, 1);
  else audio->PlayMainBGM();
}

void VGameLogic::PushTitle(const ChapterInfo* chapter) {
  VGlobalValues::Current().GameState = std::string(VGlobalValues::GAME_STATE_LOBBY);
  PlayChapterMusic(chapter);
  if (MainDialog* title = VUIManager::Instance()->PushDialog<MainDialog>()) title->Init();
}

void VGameLogic::SwitchToMainDialog() {
  // Needs the chapter only for its music: unlike BackToMainDialog, this path does not load the map
  // scene.
  StopMapReturn();
  ChapterInfo* chapter = ChapterWithFallback(Record().Level());
  VUIManager::Instance()->ClearAllDialogs();
  PushTitle(chapter);
}

void VGameLogic::BackToMainDialog() {
  VUIManager* manager = VUIManager::Instance();
  // With the title already in the stack, a repeated event neither clears the dialogs nor loads the
  // chapter again.
  if (manager->FindDialogByName(MainDialog::kAssetName)) return;
  StopMapReturn();
  manager->ClearAllDialogs();
  // Pushed after the clearing, which would otherwise remove it. The Ref lets both scene callbacks
  // notice that the loading dialog has gone in the meantime.
  engine::Ref<VMainLoadingDialog> loading(manager->PushOverlayDialog<VMainLoadingDialog>("Main_Loading_Dialog"));
  ChapterInfo* chapter = ChapterWithFallback(Record().Level());
  engine::Log::Info("BackToMainDialog");
  ILevelMapScene& scene = LevelMapContext::Instance()->Scene();
  scene.SetVisible(true);
  engine::Ref<VGameLogic> self(this);
  scene.SetChapter(
      chapter,
      [self, loading, chapter] {
        VGameLogic* logic = self.Get();
        if (!logic) return;
        engine::Log::Info("SetChapter complete");
        // The title is pushed before the loading dialog is popped, so the map does not show bare
        // between the two.
        logic->PushTitle(chapter);
        if (VMainLoadingDialog* d = loading.Get()) VUIManager::Instance()->PopDialog(d);
        const int level = Record().Level();
        ILevelMapScene& map = LevelMapContext::Instance()->Scene();
        map.FocusLevel(level, true, nullptr);
        map.SetToLevel(level);
      },
      [loading](float p) {
        if (VMainLoadingDialog* d = loading.Get()) d->SetLoadingProgress(p);
      });
}

// Loads the chapter as given and leaves dialogs and music alone. The download check of
// ChapterWithFallback is not made here, so a caller that needs it has to make it first.
void VGameLogic::LoadLevelMap(ChapterInfo* chapter, std::function<void()> onFinished,
                              std::function<void(float)> onProgress) {
  ILevelMapScene& scene = LevelMapContext::Instance()->Scene();
  scene.SetVisible(true);
  scene.SetChapter(
      chapter,
      [onFinished = std::move(onFinished)] {
        // onFinished may be empty; it is tested here, while onProgress goes to the scene as it
        // came.
        if (onFinished) onFinished();
      },
      std::move(onProgress));
}

void VGameLogic::OnFindRightWordInGame(const GameEvents::FindRightWordInGame& evt) {
  // Only level 2 is tracked, by the number of words found: with three words in FoundWords the
  // event is "lv2_word3".
  if (!evt.data || evt.data->LevelId != 2) return;
  Ports::Tracking().LogFreshEvent("lv2_word" + std::to_string(evt.data->FoundWords().size()));
}
