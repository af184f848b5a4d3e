/*
 * Builds object trees from JSON text and checks the components, fields and references that result.
 * The fixture registers Panel by name, SceneFile::Build creates the tree and resolves its
 * references, and only then do the creation hooks run. Instantiate is tested on such a built tree,
 * with one reference turned to an object outside it. Faulty input is expected to leave a usable
 * tree and a log message, so several tests read the captured log as well as the objects.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Json;

// A game-side component with references, as dialogs have them.
class Panel : public engine::Component {
 public:
  engine::Ref<engine::Button> close;
  engine::Ref<GameObject> badge;
  std::vector<engine::Ref<GameObject>> items;
  // The default differs from any title in the test data, so a title that was refused can be told
  // from one that was loaded.
  std::string title = "none";
  int createdRefsSeen = 0;

  // The names given here are the keys looked up in the JSON. createdRefsSeen is left out on
  // purpose of the test: it must be set by the hook alone.
  void VisitFields(engine::Fields& f) override {
    f.Value("close", close);
    f.Value("badge", badge);
    f.Value("items", items);
    f.Value("title", title);
  }
  // Counts the references already set at the moment the hook runs: 2 if they were resolved
  // beforehand, 0 if they would come later. Checking the references after Build could not show
  // that order.
  void OnCreated() override { createdRefsSeen = (close ? 1 : 0) + (badge ? 1 : 0); }
};

// References are written either as names or as child indexes after a #. From the dialog, #1 is its
// second child, Badge, and #0/0 is the first child of Frame, which is Close. The unknown component
// comes last on Badge to show that the rest is still built.
const char* kDialog = R"({
  "name": "Dialog",
  "transform": {"type": "RectTransform", "sizeDelta": [400, 300]},
  "components": [{"type": "Panel", "title": "Hello", "close": {"ref": "Frame/Close"},
                  "badge": {"ref": "#1"}, "items": [{"ref": "#0/0"}, {"ref": "Badge"}]}],
  "children": [
    {"name": "Frame", "children": [
      {"name": "Close", "components": [{"type": "Button", "interactable": false}]}]},
    {"name": "Badge", "active": false,
     "components": [{"type": "Animation", "clips": [{"name": "pop", "length": 0.25}], "defaultClip": "pop"},
                    {"type": "NoSuchThing"}]}
  ]
})";

class SceneFileTest : public testing_support::EngineTest {
 protected:
  // Build finds component types by their registered name, so this has to happen before a test body
  // parses a scene that uses Panel.
  SceneFileTest() { engine::ComponentRegistry::Register<Panel>("Panel"); }
};

TEST_F(SceneFileTest, BuildsTheTreeResolvesReferencesThenRunsHooks) {
  GameObject* dialog = engine::SceneFile::Build(Json::parse(kDialog), nullptr, "dialog fixture");
  ASSERT_NE(dialog, nullptr);
  auto* panel = dialog->GetComponent<Panel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->title, "Hello");
  EXPECT_EQ(panel->createdRefsSeen, 2) << "references are resolved before OnCreated";
  // The same path can yield a component or an object: close is declared as a Button reference and
  // gets the Button on that object, while items[0] gets the object itself.
  EXPECT_EQ(panel->close.Get(), dialog->Find("Frame/Close")->GetComponent<engine::Button>());
  EXPECT_FALSE(panel->close->Interactable());
  EXPECT_EQ(panel->badge.Get(), dialog->Find("Badge"));
  ASSERT_EQ(panel->items.size(), 2u);
  EXPECT_EQ(panel->items[0].Get(), dialog->Find("Frame/Close"));
  EXPECT_EQ(panel->items[1].Get(), dialog->Find("Badge"));
  // The pointer form of the cast gives null for a plain transform, which the next assertion can
  // report.
  auto* rect = dynamic_cast<engine::RectTransform*>(&dialog->transform());
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->SizeDelta(), (engine::Vector2{400, 300}));
  EXPECT_FALSE(dialog->Find("Badge")->ActiveSelf());
  EXPECT_TRUE(log_.Contains("unknown component type NoSuchThing"));
}

TEST_F(SceneFileTest, BadFieldsKeepDefaultsAndMissingReferencesAreNull) {
  const char* text = R"({"name": "P", "components": [
      {"type": "Panel", "title": 5, "close": {"ref": "Nope"}}]})";
  GameObject* p = engine::SceneFile::Build(Json::parse(text), nullptr, "bad fixture");
  auto* panel = p->GetComponent<Panel>();
  // A number where a string is expected leaves the default in place, and building goes on to the
  // next field.
  EXPECT_EQ(panel->title, "none");
  EXPECT_FALSE(panel->close);
  EXPECT_TRUE(log_.Contains("field title of Panel has the wrong kind"));
  EXPECT_TRUE(log_.Contains("reference Nope not found"));
}

TEST_F(SceneFileTest, InstantiateCopiesFieldsAndPointsInnerReferencesIntoTheCopy) {
  GameObject* outside = GameObject::Create("Outside");
  GameObject* original = engine::SceneFile::Build(Json::parse(kDialog), nullptr, "dialog fixture");
  // Now close points inside the tree and badge outside it, so one copy shows both rules: inner
  // references move to the copy's own objects, outer ones keep their target.
  original->GetComponent<Panel>()->badge = outside;  // a reference that leaves the tree
  original->SetActive(false);
  // Outside serves twice, as the target of badge and as the parent of the copy.
  GameObject* copy = engine::Instantiate(*original, outside);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->ActiveSelf()) << "the copy keeps the template's active switch";
  copy->SetActive(true);
  auto* panel = copy->GetComponent<Panel>();
  EXPECT_EQ(panel->title, "Hello");
  EXPECT_EQ(panel->close.Get(), copy->Find("Frame/Close")->GetComponent<engine::Button>());
  EXPECT_EQ(panel->badge.Get(), outside);
  auto* anim = copy->Find("Badge")->GetComponent<engine::Animation>();
  ASSERT_NE(anim, nullptr);
  // The clip list belongs to a component on a child, so this shows that the copy carries nested
  // data below the root too.
  EXPECT_FLOAT_EQ(anim->GetClip("pop")->length, 0.25f);
  EXPECT_EQ(copy->Parent(), outside);
}

// Covers a path that starts by climbing, an absolute one, and one that goes down once and up
// twice, ending above the root. Refusal is an empty or null result plus a log entry.
TEST_F(SceneFileTest, ResourcesRefuseUnsafePaths) {
  auto& res = Eng().GetResources();
  EXPECT_EQ(res.LoadText("../etc/passwd"), std::nullopt);
  EXPECT_EQ(res.LoadText("/etc/passwd"), std::nullopt);
  EXPECT_EQ(res.Instantiate("Dialogs/../../x"), nullptr);
  EXPECT_TRUE(log_.Contains("refused path"));
}

}  // namespace
