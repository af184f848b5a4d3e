/*
 * Sets up the map scene around a throwaway player record. LoadMapPreview works in a fixed order:
 * tables, record, the record published through LevelMapContext, progress written into it, then the
 * journey logic and at last the scene, each stage using what the ones before it prepared.
 * StartMapPreview takes that result, lays an input area over the screen and sets the chapter. A
 * stage that fails ends the run with an empty result, which StartMapPreview turns into false.
 */
#include "levelmap/map/map_preview.h"

#include <memory>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "gamedata/record/user_data.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "levelmap/level_map_context.h"
#include "levelmap/level_map_logic.h"
#include "levelmap/map/level_map_manager.h"
#include "levelmap/map/map_components.h"
#include "ui/widgets/touch_widgets.h"

namespace levelmap {
namespace {

// The record gets its outside rules through this interface. A new player starts with no gold, and
// the level limit comes from the loaded tables.
class PreviewRules final : public IRecordRules {
 public:
  int64_t NewPlayerGold() const override { return 0; }
  int MaxLevelID() const override { return VTableUtil::MaxLevelID(); }
};

// Owns the scratch record for as long as the preview runs.
class PreviewRecord final : public engine::Component {
 public:
  // The record's environment points at these rules, so they are declared first: members are
  // destroyed in reverse order, and the record goes before them.
  PreviewRules rules;
  std::unique_ptr<UserData> record;
};

}  // namespace

std::optional<MapPreviewScene> LoadMapPreview(int chapterId) {
  RegisterLevelMapComponents();
  VTableManager& tables = VTableManager::Instance();
  if (!tables.LoadTables(VTableManager::ResourceProvider(0))) {
    engine::Log::Error("[MapPreview] the tables do not load: " + tables.LastError());
    return std::nullopt;
  }
  VTableUtil::OnTableLoaded();

  auto* holder = engine::GameObject::Create("MapPreviewRecord")->AddComponent<PreviewRecord>();
  RecordEnvironment env;
  env.rules = &holder->rules;
  env.deviceId = "map-preview";
  holder->record = std::make_unique<UserData>(env);
  holder->record->Init();
  LevelMapContext* context = LevelMapContext::Instance();
  // The context holds a plain pointer. Ownership stays with the holder component, so the record
  // lives as long as that game object does.
  context->record = holder->record.get();

  // Part-way through the chapter: its earlier sections done and their chests taken.
  const VTableChapter::EntryPtr row = tables.GetChapter().GetEntryByID(chapterId);
  if (!row) {
    engine::Log::Error("[MapPreview] there is no chapter " + std::to_string(chapterId));
    return std::nullopt;
  }
  // Both ends of the chapter's section range are included, and the table's own order is kept. The
  // index arithmetic below counts on that order running from early to late.
  std::vector<VTableSection::EntryPtr> sections;
  for (const auto& s : tables.GetSection().entries())
    if (s->Id >= row->BeginSection && s->Id <= row->EndSection) sections.push_back(s);
  if (sections.empty()) {
    engine::Log::Error("[MapPreview] chapter " + std::to_string(chapterId) + " has no sections");
    return std::nullopt;
  }
  // Five sections give 2, so the first two count as done and the third is the current one. A
  // single section gives 0 and no chest is marked.
  const size_t middle = sections.size() / 2;
  for (size_t i = 0; i < middle; ++i)
    holder->record->SetSectionRewardTaken(chapterId * LevelMapLogic::BONUS_BASE + sections[i]->EndLevel);
  const VTableSection::EntryPtr& current = sections[middle];
  // The integer division comes before the multiplication, so the step into the section is a
  // multiple of three near its middle. Levels 21 to 40 give 20 / 6 = 3, and 21 + 9 = 30. A section
  // of fewer than six levels stays at its first level.
  const int level = current->BeginLevel + 3 * ((current->EndLevel - current->BeginLevel + 1) / 6);
  holder->record->Members().level = level;
  LevelMapLogic* logic = engine::GameObject::Create("LevelMapLogic")->AddComponent<LevelMapLogic>();
  ChapterInfo* chapter = logic->GetChapInfoByChapId(chapterId);
  if (!chapter) {
    engine::Log::Error("[MapPreview] the journey has no chapter " + std::to_string(chapterId));
    return std::nullopt;
  }
  logic->SyncLevelData(level, false);

  LevelMapManager* manager = LevelMapManager::LoadScene();
  if (!manager) return std::nullopt;
  return MapPreviewScene{manager, chapter, holder->record.get()};
}

bool StartMapPreview(int chapterId) {
  std::optional<MapPreviewScene> scene = LoadMapPreview(chapterId);
  if (!scene) return false;
  LevelMapManager* manager = scene->manager;

  // The drag area: a transparent full-screen image that hands drags and taps to the map.
  engine::RectTransform& area = engine::RectTransform::CreateObject("MapDragArea");
  // Anchors in opposite corners with a zero size delta stretch the area over its whole parent.
  area.SetAnchorMin({0, 0});
  area.SetAnchorMax({1, 1});
  area.SetSizeDelta({0, 0});
  area.gameObject().AddComponent<engine::Canvas>();
  area.gameObject().AddComponent<engine::GraphicRaycaster>();
  auto* image = area.gameObject().AddComponent<engine::Image>();
  image->SetColor(engine::Color{1, 1, 1, 0});
  auto* drag = area.gameObject().AddComponent<UIDragHandler>();
  // The handlers may outlive the map, so they hold a Ref and look it up on every event instead of
  // keeping the raw pointer.
  engine::Ref<LevelMapManager> held(manager);
  drag->OnDragBegan.Subscribe([held](engine::PointerEventData& e) {
    if (LevelMapManager* m = held.Get()) m->TouchBegan(e);
  });
  drag->OnDragMoved.Subscribe([held](engine::PointerEventData& e) {
    if (LevelMapManager* m = held.Get()) m->TouchMoved(e);
  });
  drag->OnDragEnded.Subscribe([held](engine::PointerEventData& e) {
    if (LevelMapManager* m = held.Get()) m->TouchEnded(e);
  });
  drag->OnClicked.Subscribe([held](engine::PointerEventData& e) {
    if (LevelMapManager* m = held.Get()) m->OnClick(e);
  });
  // Focusing and the unlock area sit in the callback, not after the call, so they run when
  // SetChapter reports back, even if that is later than its return.
  manager->SetChapter(scene->chapter, [held] {
    if (LevelMapManager* m = held.Get()) {
      m->FocusCurrentLevel(true, nullptr);
      m->RefreshUnlockArea(m->GetCurrentLevel());
    }
  }, nullptr);
  return true;
}

}  // namespace levelmap
