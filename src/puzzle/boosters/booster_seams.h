// What the crossword screen's boosters, tips, guide and videos reach beyond the screen: the booster
// rows by item type, the tutorial, the how-to-play pages, the beginner pack, tracking and the fish
// behind the level. All are per engine. Until an owner plugs in, the screen meets a game where those
// parts have nothing to do: the tutorial has no steps (every step finished, nothing waits for a
// trigger, triggers go nowhere), the how-to-play page is the pushed dialog with the booster's title
// and text logged, no beginner pack is on offer, tracking goes to the log and no fish reacts.
// GameEvents::OnCanUseItem goes out on the bus and stays unanswered until the shop listens, so a use
// that cannot be paid spends nothing. Rewarded videos come from VideoMgr (gamedata).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "gamedata/record/item_change_tracking.h"
#include "gamedata/tables/item_type.h"
#include "gamedata/tables/table_booster.h"
#include "gamedata/tables/table_game_config.h"

class PuzzleBoosterSeams final : public engine::EngineService {
 public:
  explicit PuzzleBoosterSeams(engine::Engine&) {}
  static PuzzleBoosterSeams& Get() { return engine::Engine::Current().GetService<PuzzleBoosterSeams>(); }

  // Tables: VTableUtil.GetBoosterByType, the booster rows in file order and the game_config row; by
  // default the loaded tables.
  std::function<VTableBooster::EntryPtr(ItemType)> boosterByType;
  std::function<std::vector<VTableBooster::EntryPtr>()> boosterRows;
  std::function<VTableGameConfig::EntryPtr()> gameConfig;

  // Tutorial (VIntroManager): IsIntroFinished, HasAnyOneWaitingFor (trigger, parameter), the trigger
  // event VIntroEvents.TriggerIntroEvent, and UserData.FinishIntro of a step named by its text id.
  std::function<bool(const std::string& step)> isIntroFinished;
  std::function<bool(int trigger, const std::string& param)> hasAnyOneWaitingFor;
  std::function<void(int trigger, const std::string& param)> triggerIntro;
  std::function<void(const std::string& step)> finishIntro;

  // How-to-play: MainHowToPlayDialog.InitBoosterIntro (one booster's page) and Init (all pages), run
  // on the dialog just pushed.
  std::function<void(const VTableBooster::EntryPtr&)> initBoosterIntro;
  std::function<void()> initAllPages;

  // Beginner pack: UserData.BeginnerPackIsOpening, the pack's time left as text
  // (ShopDialogBase.UpdateLeftTime) and the pack's offer (NoAdsPackDetailDialog with condition NONE).
  std::function<bool()> beginnerPackIsOpening;
  std::function<std::string()> beginnerPackTimeLeft;
  std::function<void()> openBeginnerPack;

  // VTrackingManager.LogEvent (no value to sum, not a fresh event); by default the dialogs' tracking
  // hook, which logs.
  std::function<void(const TrackingEvent&)> track;

  // Aquarium: every fish shown behind the level does a forced backflip (Fish.ForceBackflip).
  std::function<void()> fishBackflip;

  static VTableBooster::EntryPtr BoosterByType(ItemType type);
  static std::vector<VTableBooster::EntryPtr> BoosterRows();
  static VTableGameConfig::EntryPtr GameConfig();

  static bool IsIntroFinished(const std::string& step);
  static bool HasAnyOneWaitingFor(int trigger, const std::string& param);
  static void TriggerIntro(int trigger, const std::string& param);
  static void FinishIntro(const std::string& step);
  // Marks the step finished when the tutorial still has it open.
  static void FinishIntroIfOpen(const std::string& step);

  // Pushes "Main_How_To_Play_Dialog" and fills it with one booster's page, or with every page.
  static void ShowBoosterIntro(const VTableBooster::EntryPtr& row);
  static void ShowAllPages();

  static bool BeginnerPackIsOpening();
  static std::string BeginnerPackTimeLeft();
  static void OpenBeginnerPack();

  static void Track(const TrackingEvent& event);
  static void FishBackflip();
};
