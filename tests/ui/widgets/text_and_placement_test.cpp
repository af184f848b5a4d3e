// Letters on a circle, the shrinking text, named art, world-position targets and the 2D camera.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/camera.h"
#include "engine/ui/ui_fixture.h"
#include "ui/widgets/placement_widgets.h"
#include "ui/widgets/text_widgets.h"
#include "ui/widgets/timer_button.h"
#include "ui/widgets/page_widgets.h"
#include "ui/widgets/widget_components.h"
#include "engine/assets/scene_file.h"
#include "engine/ui/text.h"

namespace {

using testing_support::UiTest;

// Checks widgets by the numbers they leave on transforms, texts and cameras, with expected values
// worked out from the geometry of each test. Where fields must be ready at creation, the widget is
// added to an inactive object, filled in, then activated; elsewhere a frame runs after the fields
// are set. World-position targets enter a registry reached through their class, and lookers find
// them there by tag. The last test builds widgets from scene JSON to check their fields and
// references.
class TextWidgetsTest : public UiTest {};

TEST_F(TextWidgetsTest, CircleLettersClockwiseFromTheTop) {
  engine::RectTransform& circle = Node("Circle", nullptr, {0, 0}, {300, 300});
  // Its distance of 100 above the centre becomes the radius once the circle is activated.
  engine::RectTransform& letter = Node("Letter", &circle, {0, 100}, {60, 60});
  letter.gameObject().AddComponent<engine::Text>();
  circle.gameObject().SetActive(false);
  auto* text = circle.gameObject().AddComponent<CircleText>();
  text->template_ = &letter.gameObject();
  circle.gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(text->radius, 100);
  text->SetLetters("abc", engine::Color{1, 0, 0, 1});
  ASSERT_EQ(circle.gameObject().ChildCount(), 3);
  const char* expected[] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* child = circle.gameObject().Child(i);
    EXPECT_EQ(child->GetComponent<engine::Text>()->GetText(), expected[i]);
    // The angle starts at 90 degrees and falls by 360 / 3 per letter: 90, -30 and -150 degrees,
    // giving about (0, 100), (86.6, -50) and (-86.6, -50).
    float a = engine::math::kPi / 2 - 2 * engine::math::kPi * static_cast<float>(i) / 3;
    auto* r = dynamic_cast<engine::RectTransform*>(&child->transform());
    EXPECT_NEAR(r->AnchoredPosition().x, 100 * std::cos(a), 1e-3f);
    EXPECT_NEAR(r->AnchoredPosition().y, 100 * std::sin(a), 1e-3f);
  }
  EXPECT_GT(circle.gameObject().Child(1)->transform().LocalPosition().x, 0);  // B to the right: clockwise
  // A shorter word reuses the children: the second now reads E, and the third is switched off but
  // kept.
  text->SetLetters("de", engine::Color::White());
  EXPECT_FALSE(circle.gameObject().Child(2)->ActiveSelf());
  EXPECT_EQ(circle.gameObject().Child(1)->GetComponent<engine::Text>()->GetText(), "E");
}

TEST_F(TextWidgetsTest, ShrinkingTextHalvesAndComesBack) {
  engine::RectTransform& r = Node("Label", nullptr, {0, 0}, {100, 200});
  r.gameObject().SetActive(false);
  auto* text = r.gameObject().AddComponent<CustomFontText>();
  text->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
  r.gameObject().SetActive(true);
  text->SetText("WWWWWWWW");
  float wide = text->PreferredWidth();
  ASSERT_GT(wide, 100);
  // Sized so the text is exactly twice the rect's width and fits its height.
  r.SetSizeDelta({wide / 2, text->PreferredHeight() * 2});
  // The width ratio is (wide / 2) / wide = 0.5, while the height has room to spare, so width
  // decides the scale. The rect changed but the text did not, so the refresh is asked for here.
  text->RefreshScale();
  EXPECT_NEAR(text->transform().LocalScale().x, 0.5f, 1e-4f);
  // Setting text rescales without a separate refresh. One W would fit several times over, but the
  // scale is not raised above one.
  text->SetText("W");
  EXPECT_FLOAT_EQ(text->transform().LocalScale().x, 1);
  text->SetText("");  // measures zero: scale one, no division by zero
  EXPECT_FLOAT_EQ(text->transform().LocalScale().x, 1);
}

TEST_F(TextWidgetsTest, SelectorsAndNamedArt) {
  engine::Text* plain = Node("Plain", nullptr, {0, 0}, {10, 10}).gameObject().AddComponent<engine::Text>();
  TextSelector selector;
  EXPECT_FALSE(selector.IsVaild());
  EXPECT_EQ(selector.text(), "");
  selector._normal = plain;
  selector.SetText("hello");
  EXPECT_EQ(plain->GetText(), "hello");
  EXPECT_EQ(selector.TextObject(), plain);

  ArtsSelector arts;
  EXPECT_EQ(arts.GetSpriteByName("cell"), nullptr);
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = "cell";
  arts._images.push_back(sprite);
  arts._colors.push_back({"gold", {1, 0.8f, 0, 1}});
  EXPECT_EQ(arts.GetSpriteByName("cell"), sprite);
  EXPECT_EQ(arts.GetSpriteByName("other"), nullptr);
  EXPECT_EQ(arts.GetColorByName("gold"), (engine::Color{1, 0.8f, 0, 1}));
  // A missing sprite gives null, but a colour has no null, so an unknown name reads as white and
  // cannot be told from a white entry.
  EXPECT_EQ(arts.GetColorByName("silver"), engine::Color::White());
}

class PlacementTest : public UiTest {};

TEST_F(PlacementTest, DuplicateTagIsRejectedAndItsDestructionKeepsTheFirst) {
  auto* first = Node("A", nullptr, {0, 0}, {1, 1}).gameObject().AddComponent<WorldPosTarget>();
  first->TargetTag = "chest";
  auto* second = Node("B", nullptr, {0, 0}, {1, 1}).gameObject().AddComponent<WorldPosTarget>();
  second->TargetTag = "chest";
  // Both tags are set after the components were added; registration has happened by the end of
  // this frame.
  Frames(1);
  EXPECT_TRUE(log_.Contains("dup target or empty:chest"));
  EXPECT_EQ(WorldPosTarget::Targets().at("chest").Get(), first);
  // The rejected component carries the same tag as the registered one, so its teardown must not
  // remove the entry by tag alone.
  engine::Destroy(&second->gameObject());
  Frames(1);
  ASSERT_TRUE(WorldPosTarget::Targets().contains("chest"));
  EXPECT_EQ(WorldPosTarget::Targets().at("chest").Get(), first);
  engine::Destroy(&first->gameObject());
  Frames(1);
  EXPECT_FALSE(WorldPosTarget::Targets().contains("chest"));
}

TEST_F(PlacementTest, LookerFollowsItsTargetOrLogsAMissingOne) {
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  (void)camera;
  engine::GameObject* world = engine::GameObject::Create("Fish");
  world->transform().SetPosition({2, 3, 0});
  world->AddComponent<WorldPosTarget>()->TargetTag = "fish";
  Frames(1);
  engine::RectTransform& badge = Node("Badge", nullptr, {0, 0}, {10, 10});
  auto* looker = badge.gameObject().AddComponent<WorldPosUILooker>();
  looker->_targetTag = "fish";
  looker->_binding = true;
  Frames(1);
  EXPECT_NEAR(badge.Position().x, 2, 1e-4f);
  EXPECT_NEAR(badge.Position().y, 3, 1e-4f);
  // Moving the target without touching the looker checks that the position is followed on later
  // frames, not copied once.
  world->transform().SetPosition({-1, 0.5f, 0});
  Frames(1);
  EXPECT_NEAR(badge.Position().x, -1, 1e-4f);
  looker->Look("nobody", false);
  EXPECT_TRUE(log_.Contains("can not found target:nobody"));
}

TEST_F(PlacementTest, TwoDCameraSizesOrthographicAndPerspective) {
  engine::GameObject* object = engine::GameObject::Create("MapCamera");
  object->SetActive(false);
  auto* camera = object->AddComponent<engine::Camera>();
  // The expected 1.3 lies one unit beyond this near plane. With the camera at z = -1.3 and the
  // canvas plane 1.3 away, the canvas sits at z = 0.
  camera->SetNearClipPlane(0.3f);
  auto* v2d = object->AddComponent<V2DCamera>();
  v2d->canvas = canvas_;
  v2d->isUICamera = true;
  Frames(1);
  object->SetActive(true);
  Frames(1);
  // Half the 1920-pixel height at 100 pixels per unit: 1920 / 100 / 2 = 9.6.
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 9.6f);
  EXPECT_FLOAT_EQ(v2d->ZEye(), 1.3f);
  EXPECT_FLOAT_EQ(object->transform().Position().z, -1.3f);
  EXPECT_FLOAT_EQ(canvas_->PlaneDistance(), 1.3f);
  EXPECT_NEAR(v2d->SizeInPixel().x, 1080, 1e-3f);
  EXPECT_NEAR(v2d->SizeInPixel().y, 1920, 1e-3f);

  engine::GameObject* other = engine::GameObject::Create("Perspective");
  other->SetActive(false);
  auto* persp = other->AddComponent<engine::Camera>();
  persp->SetOrthographic(false);
  persp->SetFieldOfView(60);
  auto* v = other->AddComponent<V2DCamera>();
  v->canvas = canvas_;
  other->SetActive(true);
  Frames(1);
  // The distance at which a 60-degree field of view spans 19.2 units of height: half the height
  // over the tangent of 30 degrees, about 16.63.
  EXPECT_NEAR(v->ZEye(), 19.2f / (2 * std::tan(30 * 0.017453292f)), 1e-4f);
}

}  // namespace

namespace {

// A countdown button and a carousel described in a scene file, as a dialog resource carries them.
TEST_F(PlacementTest, WidgetsComeFromSceneFilesWithTheirFields) {
  // The type names must be registered before the scene is built, or the loader could not turn them
  // into these components.
  RegisterWidgetComponents();
  // References are paths from the dialog's root and may point to nodes listed later, as Video does
  // with its Label child. The raw string keeps both backslashes and JSON decodes them to one, so
  // the field holds mm\:ss.
  engine::Json tree = engine::Json::parse(R"({
    "name": "Dialog", "transform": {"type": "RectTransform"},
    "children": [
      {"name": "Video", "transform": {"type": "RectTransform"},
       "components": [{"type": "Button"},
                      {"type": "TimerButton", "button": {"ref": "Video"}, "txtTimer": {"ref": "Video/Label"},
                       "TID": "TID_UI_FREE", "TimeFormat": "mm\\:ss"}],
       "children": [{"name": "Label", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]}]},
      {"name": "Pages", "transform": {"type": "RectTransform"},
       "components": [{"type": "SwitchViewAnimation", "content": {"ref": "Pages/Content"}, "SmoothTime": 0.25,
                       "contentTrans": [{"ref": "Pages/Content/A"}, {"ref": "Pages/Content/B"}]}],
       "children": [{"name": "Content", "transform": {"type": "RectTransform"},
                     "children": [{"name": "A", "transform": {"type": "RectTransform"}},
                                  {"name": "B", "transform": {"type": "RectTransform"}}]}]}
    ]})");
  engine::GameObject* dialog = engine::SceneFile::Build(tree, &root_->gameObject(), "test");
  ASSERT_NE(dialog, nullptr);
  auto* timer = dialog->Find("Video")->GetComponent<TimerButton>();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->TimeFormat, "mm\\:ss");
  // 75 seconds is 1 minute 15, and showing it as 01:15 takes both the loaded format and the
  // resolved label reference.
  timer->Init([] { return 75.f; }, nullptr, nullptr, nullptr);
  EXPECT_EQ(dialog->Find("Video/Label")->GetComponent<engine::Text>()->GetText(), "01:15");
  auto* pages = dialog->Find("Pages")->GetComponent<SwitchViewAnimation>();
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->contentTrans.size(), 2u);
  EXPECT_FLOAT_EQ(pages->SmoothTime, 0.25f);
  pages->Init({true, true});
  EXPECT_EQ(pages->PageCount(), 2);
}

}  // namespace
