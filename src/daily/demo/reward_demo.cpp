#include "daily/demo/reward_demo.h"

#include <memory>

#include "daily/daily_dialogs.h"
#include "daily/reward/main_reward_dialog.h"
#include "engine/core/game_object.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/record/record_rules.h"
#include "gamedata/record/user_data.h"
#include "gamedata/record/user_data_logic.h"
#include "gamedata/tables/table_manager.h"
#include "ui/common/main_dialog.h"
#include "ui/demo/screens_demo.h"
#include "ui/dialogs/ui_components.h"
#include "ui/stack/ui_manager.h"

namespace daily {
namespace {

// Every key has a video and watches left, so the multiplier shows.
class DemoVideos final : public IAdverts {
 public:
  bool RvEnabled(std::string_view) override { return true; }
  double GetVideoInfo(std::string_view, int& remaining) override {
    remaining = 5;
    return 0;
  }
};

// Holds what the demo's dialog works with for as long as the scene stands.
class RewardDemoHost final : public engine::Component {
 public:
  // Declared before the record, which keeps a pointer to it: members are destroyed in reverse
  // order, so the rules outlive the record.
  TableRecordRules rules;
  std::unique_ptr<UserData> record;
  IAdverts* videos = nullptr;  // plugged into the advert port, which owns it

  void OnDestroyed() override {
    // Unplugs the adverts just when the port still holds this demo's object; one plugged in later
    // by someone else stays. The record below is treated the same way.
    if (videos && &Ports::Adverts() == videos) Ports::All().Plug(std::unique_ptr<IAdverts>());
    if (VUserDataLogic::Context().record == record.get()) VUserDataLogic::Context().record = nullptr;
  }
};

}  // namespace

bool StartRewardDemo() {
  ui::InitUiFramework();
  InitDailyDialogs();
  VUIManager* manager = VUIManager::LoadRoot();
  if (!manager) return false;
  if (!VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0))) return false;
  ui::UseEnglishTexts();
  auto* host = engine::GameObject::Create("RewardDemo")->AddComponent<RewardDemoHost>();
  RecordEnvironment environment;
  environment.rules = &host->rules;
  // The environment is moved in with its pointer to the host's rules, so the host must exist
  // before the record.
  host->record = std::make_unique<UserData>(std::move(environment));
  host->record->Init();
  VUserDataLogic::Context().record = host->record.get();
  auto videos = std::make_unique<DemoVideos>();
  // The raw pointer is taken before the move, which leaves the local unique_ptr empty.
  host->videos = videos.get();
  Ports::All().Plug(std::move(videos));

  // The title is a backdrop and may be absent; without the reward dialog the demo reports failure.
  if (auto* title = manager->PushDialog<MainDialog>()) title->Init();
  auto* dialog = manager->PushDialog<MainRewardDialog>(MainRewardDialog::kAssetName, "Main_Reward_appear_box03");
  if (!dialog) return false;
  auto args = std::make_shared<GenericRewardArgs>();
  args->titleTID = "TID_CODE_REWARD_SECTION_TITLE";
  args->reason = "section";
  args->AppendReward(ItemType::COIN, 100);
  dialog->Initialize(args);
  return true;
}

}  // namespace daily
