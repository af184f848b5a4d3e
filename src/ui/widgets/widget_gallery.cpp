/*
 * Builds the demo screen in code, section by section from top to bottom, using small helpers that
 * create a positioned node and put an image or text on it. A GalleryDriver on the root receives
 * references to the widgets that need feeding and updates them each frame; the turning of the
 * mascot and the fish is done by endless tweens instead. Several widgets are assembled under an
 * inactive node and activated once their fields are set, so the order of lines within a section
 * matters. On the driver's third update the carousel is captured, and the callback shows the
 * picture both plain and blurred.
 */
#include "ui/widgets/widget_gallery.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/assets/sprite.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/world/world_renderers.h"
#include "ui/widgets/book.h"
#include "ui/widgets/bytes_image.h"
#include "ui/widgets/button_widgets.h"
#include "ui/widgets/control_states.h"
#include "ui/widgets/gaussian_filter.h"
#include "ui/widgets/page_widgets.h"
#include "ui/widgets/progress_bars.h"
#include "ui/widgets/render_texture_manager.h"
#include "ui/widgets/screen_snapshot.h"
#include "ui/widgets/scroll_rect_loop.h"
#include "ui/widgets/skeleton_play.h"
#include "ui/widgets/text_widgets.h"
#include "ui/widgets/timer_button.h"

namespace widgets {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;

// The shared palette. kInk serves as the camera background and as the text colour on light panels;
// kCream is the default label colour and the paper tone of the book pages.
const Color kInk = Color::FromRgba8(24, 46, 72);
const Color kCream = Color::FromRgba8(255, 244, 224);
const Color kOrange = Color::FromRgba8(240, 122, 26);
const Color kGold = Color::FromRgba8(255, 184, 77);
const Color kSky = Color::FromRgba8(79, 195, 247);
const Color kLeaf = Color::FromRgba8(124, 179, 66);
const Color kRose = Color::FromRgba8(236, 98, 130);

// For members and setters that take a sprite object. Panel sets its sprite by path instead.
std::shared_ptr<engine::Sprite> Sprite(const char* path) { return engine::Sprites::Get().Load(path); }

// The position is measured from the node's anchors, which stay at their defaults unless the caller
// moves them, as the book's page lambda does.
RectTransform& Node(const std::string& name, RectTransform& parent, Vector2 at, Vector2 size) {
  RectTransform& r = RectTransform::CreateObject(name, &parent.gameObject());
  r.SetAnchoredPosition(at);
  r.SetSizeDelta(size);
  return r;
}

// A null sprite leaves a plain image, for callers that draw a flat colour or assign a sprite
// object themselves. With a sprite the type becomes Sliced, so a caller that needs Filled must set
// it afterwards.
Image& Panel(const std::string& name, RectTransform& parent, Vector2 at, Vector2 size, const char* sprite,
             Color color = Color::White()) {
  Image* image = Node(name, parent, at, size).gameObject().AddComponent<Image>();
  if (sprite) {
    image->SetSprite(std::string_view(sprite));  // by path, so copies of the node keep it
    image->SetType(Image::Type::Sliced);
  }
  image->SetColor(color);
  return *image;
}

Text& Label(const std::string& name, RectTransform& parent, Vector2 at, Vector2 size, std::string text, int fontSize,
            Color color = kCream, engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
  Text* t = Node(name, parent, at, size).gameObject().AddComponent<Text>();
  t->SetText(std::move(text));
  t->SetFontSize(fontSize);
  t->SetColor(color);
  t->SetAlignment(align);
  // Text lies on top of buttons and draggable pages. Left as a raycast target it would take the
  // touch meant for the widget beneath it.
  t->SetRaycastTarget(false);
  return *t;
}

// A dot with "on" and "off" children, for the page dots.
RectTransform& Dot(RectTransform& parent, Color on) {
  RectTransform& dot = Node("Dot", parent, {0, 0}, {44, 44});
  Panel("off", dot, {0, 0}, {26, 26}, "Demo/Sprites/bar", Color{1, 1, 1, 0.35f});
  // Starts inactive, so a new dot shows its "off" look until something switches it.
  Panel("on", dot, {0, 0}, {34, 34}, "Demo/Sprites/bar", on).gameObject().SetActive(false);
  return dot;
}

// Paints a book page in memory: a tinted background, a number of horizontal stripes, and a line
// along the first and last pixel rows.
std::shared_ptr<engine::Sprite> PageSprite(Color color, int stripes) {
  const int w = 160, h = 200;
  // Packs a colour into one pixel with red in the lowest byte and alpha in the highest. Channels
  // are clamped before scaling, so an out-of-range value cannot spill into its neighbour; 0.5
  // becomes 127.5 and rounds to 128.
  auto pack = [](Color c) {
    auto ch = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return ch(c.r) | ch(c.g) << 8 | ch(c.b) << 16 | ch(c.a) << 24;
  };
  // The background lies 18% of the way from cream to the page colour, which keeps the full-colour
  // stripes readable on it.
  std::vector<uint32_t> px(w * h, pack(Color::Lerp(kCream, color, 0.18f)));
  // Stripes are 14 rows high and start 34 rows apart: the first covers rows 30 to 43, the fifth
  // 166 to 179. A sixth would start at row 200, the page height, so the bound on y leaves it
  // undrawn.
  for (int s = 0; s < stripes; ++s)
    for (int y = 30 + s * 34; y < 44 + s * 34 && y < h; ++y)
      for (int x = 20; x < w - 20; ++x) px[y * w + x] = pack(color);
  for (int x = 0; x < w; ++x) px[x] = px[(h - 1) * w + x] = pack(color);
  return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(w, h, std::move(px)), "page");
}

// Wraps the body in a complete 96 by 96 SVG document and returns its characters as bytes.
// Single-quoted attributes keep the C++ strings free of escapes.
std::vector<uint8_t> SvgBytes(const std::string& body) {
  std::string text = "<svg xmlns='http://www.w3.org/2000/svg' width='96' height='96'>" + body + "</svg>";
  return {text.begin(), text.end()};
}

// The byte pictures of the gallery, as a chapter map's bundle would hold them.
struct GalleryBytes : BytesAssetSource {
  // Answers for two names: a square colour picture, and a white disc on black for the one ending
  // in _A. Both use the same 96 by 96 canvas, so they line up pixel for pixel.
  std::optional<std::vector<uint8_t>> LoadBytes(std::string_view name) const override {
    if (name == "shell_RGB.bytes") return SvgBytes("<rect width='96' height='96' fill='#ec6282'/><rect x='20' y='20' width='56' height='56' fill='#ffb84d'/>");
    if (name == "shell_A.bytes") return SvgBytes("<rect width='96' height='96' fill='#000'/><circle cx='48' cy='48' r='46' fill='#fff'/>");
    // No value means the name is not held here, which a caller can tell apart from an empty
    // picture.
    return std::nullopt;
  }
};

// What the gallery does each frame: cycles the progress bars, rotates the skeleton and the fish,
// and takes the capture once the first frames are drawn.
class GalleryDriver : public engine::Component {
 public:
  // BuildWidgetGallery fills these while it builds. Each is tested before use, so the driver copes
  // with one that was never set.
  engine::Ref<SliceProgressBar> bar;
  engine::Ref<ImageProgress> dial;
  engine::Ref<DevCore::ScreenSnapshot> snapshot;
  engine::Ref<RectTransform> captureArea;
  engine::Ref<engine::RawImage> captureView, blurView;
  engine::Ref<Text> clicks;
  engine::Ref<CustomFontText> shrinking;
  int clickCount = 0;

  void OnUpdate() override {
    float t = static_cast<float>(engine::Time::GameTime());
    // Moves the sine's range of -1 to 1 onto 0 to 1, so the dial begins at 0.5 and swings smoothly
    // between empty and full.
    if (ImageProgress* d = dial.Get()) d->OnProgress(0.5f + 0.5f * std::sin(t));
    // A new target is given only once targetProgress is empty; without that test a fresh target
    // would be issued on each update. The fill decides the direction: from 0.2 the next target is
    // 0.9, and from 0.9 it is 0.2 again.
    if (SliceProgressBar* b = bar.Get(); b && b->targetProgress.empty())
      b->SetProgress(b->progress && b->progress->FillAmount() > 0.5f ? 0.2f : 0.9f, 1.2f);
    if (CustomFontText* s = shrinking.Get()) {
      static const char* kTexts[] = {"Shrinks to fit", "A much longer line that shrinks to fit its box"};
      // Swaps the line every two units of game time: at t = 3 the half is cut to 1 and picks the
      // long line, at t = 4 the result 2 % 2 = 0 picks the short one.
      s->SetText(kTexts[static_cast<int>(t / 2) % 2]);
    }
    // The increment comes first, so frames are counted whatever the references hold, and equality
    // lets the capture run once. If either reference is missing on the third update, no later
    // frame tries again.
    if (++frames_ == 3 && snapshot && captureArea) {
      // The callback holds a Ref instead of the bare pointer because it may run after the driver
      // is gone; it checks the Ref before touching the views.
      engine::Ref<GalleryDriver> self = this;
      snapshot->Snapshot1(captureArea.Get(), [self](std::shared_ptr<engine::Texture> texture) {
        GalleryDriver* g = self.Get();
        if (!g || !texture) return;
        if (g->captureView) g->captureView->SetTexture(texture);
        // Both targets take the captured texture's size, so the pixels written into the source fit
        // it exactly and the blur keeps the proportions.
        engine::RenderTexture source(texture->Width(), texture->Height()), blurred(texture->Width(), texture->Height());
        source.Write(texture->Pixels());
        // The filter is used as a plain local object with its default settings. It is not attached
        // to a camera, so OnRenderImage has to be called by hand.
        Gaussian::GaussianFilter blur;
        blur.OnRenderImage(source, blurred);
        if (g->blurView) g->blurView->SetTexture(blurred.GetTexture());
      });
    }
  }

 private:
  int frames_ = 0;
};

}  // namespace

// The camera and the Shell object are created without a parent, so removing the returned root does
// not remove them.
GameObject* BuildWidgetGallery() {
  engine::GameObject* cameraObject = GameObject::Create("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetBackgroundColor(kInk);
  auto* snapshot = cameraObject->AddComponent<DevCore::ScreenSnapshot>();

  RectTransform& root = RectTransform::CreateObject("WidgetGallery");
  root.gameObject().AddComponent<engine::Canvas>();
  root.gameObject().AddComponent<engine::GraphicRaycaster>();
  // The driver is created before the widgets, so each section below can hand it references as it
  // goes.
  auto* driver = root.gameObject().AddComponent<GalleryDriver>();
  driver->snapshot = snapshot;
  Label("Title", root, {0, 890}, {1000, 90}, "Widgets", 64, kGold);

  // Countdown button and hold-to-repeat button
  Image& timerBg = Panel("TimerButton", root, {-300, 770}, {340, 120}, "Demo/Sprites/button");
  timerBg.gameObject().AddComponent<engine::Button>();
  Text& timerText = Label("Countdown", *timerBg.GetRectTransform(), {0, 0}, {320, 100}, "", 44, kInk);
  auto* timer = timerBg.gameObject().AddComponent<TimerButton>();
  timer->button = timerBg.gameObject().GetComponent<engine::Button>();
  timer->txtTimer = &timerText;
  timer->TID = "Free coins!";
  timer->TimeFormat = TimerButton::FormatMMSS;
  // The callback returns the time left until game time 75: at 15 it gives 60, and past 75 it goes
  // negative. It captures readyAt by value because it is called after this function has returned.
  double readyAt = 75;
  timer->Init([readyAt] { return static_cast<float>(readyAt - engine::Time::GameTime()); }, nullptr, nullptr, nullptr);

  Image& holdBg = Panel("HoldButton", root, {120, 770}, {260, 120}, "Demo/Sprites/button");
  Label("HoldLabel", *holdBg.GetRectTransform(), {0, 0}, {240, 100}, "Hold me", 40, kInk);
  Text& clicks = Label("Repeats", root, {400, 770}, {240, 100}, "0", 56, kGold);
  driver->clicks = &clicks;
  auto* emit = holdBg.gameObject().AddComponent<ClickEmit>();
  // The subscription may outlast the driver, so the handler captures a Ref and gives up when it is
  // empty.
  engine::Ref<GalleryDriver> driverRef = driver;
  emit->OnTouch.Subscribe([driverRef] {
    GalleryDriver* d = driverRef.Get();
    if (!d) return;
    d->clickCount++;
    if (d->clicks) d->clicks->SetText(std::to_string(d->clickCount));
  });

  // Focus group of three tabs
  RectTransform& tabs = Node("Tabs", root, {0, 630}, {1000, 100});
  // Building under an inactive parent holds back the tabs' start-up until each knows its group and
  // has its handler. The icon row, carousel, letters, shrinking text, mascot and book below follow
  // the same pattern.
  tabs.gameObject().SetActive(false);
  auto* group = tabs.gameObject().AddComponent<ControlGroup>();
  const char* names[] = {"Daily", "Map", "Shop"};
  std::vector<ButtonState*> states;
  for (int i = 0; i < 3; ++i) {
    // Centres the three tabs at -320, 0 and 320; at 280 wide they leave gaps of 40.
    Image& tab = Panel(names[i], tabs, {-320.f + 320.f * static_cast<float>(i), 0}, {280, 96}, "Demo/Sprites/button");
    tab.gameObject().AddComponent<engine::Button>();
    Label("Label", *tab.GetRectTransform(), {0, 0}, {260, 90}, names[i], 40, kInk);
    auto* state = tab.gameObject().AddComponent<ButtonState>();
    state->_belongGroup = group;
    engine::Ref<Image> tabImage = &tab;
    // The tab's colour follows its focus: white shows the sprite unchanged, the grey-blue dims it.
    state->onActivate.Subscribe([tabImage](ButtonState&, bool focus) {
      if (tabImage) tabImage->SetColor(focus ? Color::White() : Color{0.55f, 0.6f, 0.7f, 1});
    });
    // The handler runs only on a change of state, so the unfocused look has to be set once by
    // hand.
    tab.SetColor(Color{0.55f, 0.6f, 0.7f, 1});
    states.push_back(state);
  }
  tabs.gameObject().SetActive(true);
  // Comes after the subscriptions and the activation, so the first tab's handler can hear the
  // change and brighten it.
  states[0]->SetFocus(true);

  // Page dots and page icons
  RectTransform& dotRow = Node("Dots", root, {-260, 520}, {300, 50});
  // The row holds this single dot when Init asks for five. Its sprites were set by path, which is
  // what copies of a node keep.
  Dot(dotRow, kGold);
  auto* dots = dotRow.gameObject().AddComponent<ScrollDotsView>();
  dots->Init(5, true);
  auto* dotLayout = dotRow.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  dotLayout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  dots->ScrollTo(1);
  RectTransform& iconRow = Node("PageIcons", root, {260, 520}, {300, 50});
  iconRow.gameObject().SetActive(false);
  iconRow.gameObject().AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(12);
  // Built without a sprite so that Panel does not make it Sliced; the star is assigned on the next
  // line.
  Image& icon = Panel("Icon", iconRow, {0, 0}, {30, 30}, nullptr);
  icon.SetSprite(Sprite("Demo/Sprites/star"));
  auto* indicator = iconRow.gameObject().AddComponent<VPageIndicator>();
  indicator->_icon = &icon;
  indicator->_disableSprite = Sprite("Demo/Sprites/bar");
  indicator->_enableSprite = Sprite("Demo/Sprites/star");
  iconRow.gameObject().SetActive(true);
  indicator->SetCount(5);
  indicator->SetIndex(2);

  // Carousel
  Image& view = Panel("Carousel", root, {0, 310}, {900, 300}, "Demo/Sprites/panel");
  view.gameObject().AddComponent<engine::RectMask2D>();
  view.gameObject().SetActive(false);
  RectTransform& content = Node("Content", *view.GetRectTransform(), {0, 0}, {900, 300});
  auto* carousel = view.gameObject().AddComponent<SwitchViewAnimation>();
  carousel->content = &content;
  const Color pageColors[] = {kOrange, kLeaf, kRose};
  for (int i = 0; i < 3; ++i) {
    Image& page = Panel("Page" + std::to_string(i), content, {0, 0}, {860, 260}, "Demo/Sprites/panel", pageColors[i]);
    Label("Text", *page.GetRectTransform(), {0, 0}, {800, 200}, "Page " + std::to_string(i + 1) + ": swipe me", 56);
    // The pages are all created at the same spot and only listed here; placing them side by side
    // is left to the carousel.
    carousel->contentTrans.push_back(page.GetRectTransform());
  }
  for (int i = 0; i < 3; ++i) {
    // The dots sit under the root because the carousel's mask clips its children. The view ends at
    // y = 160 (310 less half of 300), while the dots reach from 125 to 155 and would be cut away.
    RectTransform& dot = Node("Dot" + std::to_string(i), root, {-60.f + 60.f * static_cast<float>(i), 140}, {30, 30});
    Panel("no", dot, {0, 0}, {22, 22}, "Demo/Sprites/bar", Color{1, 1, 1, 0.35f});
    Panel("yes", dot, {0, 0}, {30, 30}, "Demo/Sprites/bar", kGold);
    carousel->dianArray.push_back(&dot.gameObject());
  }
  view.gameObject().SetActive(true);
  // Called by hand once the page and dot lists are filled, and ahead of Init, which gets one flag
  // per page.
  carousel->OnStart();
  carousel->Init({true, true, true});
  // The carousel measures 900 by 300, the same 3 to 1 shape as the 240 by 80 views below, so the
  // capture is shown undistorted.
  driver->captureArea = view.GetRectTransform();

  // Recycling list of 1,000 rows
  Image& listView = Panel("List", root, {-280, -60}, {440, 360}, "Demo/Sprites/panel");
  listView.gameObject().AddComponent<engine::RectMask2D>();
  auto* scroll = listView.gameObject().AddComponent<engine::ScrollRect>();
  scroll->SetHorizontal(false);
  RectTransform& listContent = Node("Content", *listView.GetRectTransform(), {0, 0}, {440, 0});
  scroll->SetContent(&listContent);
  RectTransform& row = Node("Row", listContent, {0, 0}, {400, 64});
  Label("Text", row, {0, 0}, {380, 60}, "", 34, kInk, engine::TextAnchor::MiddleLeft);
  auto* list = listView.gameObject().AddComponent<VScrollRectLoop>();
  // Set before Init, so the padding is in place when the list is first laid out.
  list->adapterParams.paddingTop = 12;
  // Rows are reused as the list scrolls, so the callback must rewrite whatever depends on the
  // index. ItemIndex counts from zero: index 0 reads "Row 1 of 1,000".
  list->Init(1000, &row, nullptr, [](VItemViewsHolder& h) {
    if (Text* t = h.root->gameObject().GetComponentInChildren<Text>())
      t->SetText("Row " + std::to_string(h.ItemIndex + 1) + " of 1,000");
  });

  // Progress bars
  Image& barBg = Panel("BarBack", root, {250, 120}, {420, 44}, "Demo/Sprites/bar", Color{1, 1, 1, 0.25f});
  Image& bar = Panel("Bar", *barBg.GetRectTransform(), {0, 0}, {420, 44}, "Demo/Sprites/bar", kLeaf);
  // Panel left the image Sliced, and a fill amount only shows on a Filled image. Starting at 0.2
  // makes the driver's first target 0.9.
  bar.SetType(Image::Type::Filled);
  bar.SetFillAmount(0.2f);
  driver->bar = bar.gameObject().AddComponent<SliceProgressBar>();
  Image& dial = Panel("Dial", root, {250, 20}, {110, 110}, "Demo/Sprites/star", kGold);
  dial.SetType(Image::Type::Filled);
  dial.SetFillMethod(Image::FillMethod::Vertical);
  driver->dial = dial.gameObject().AddComponent<ImageProgress>();
  driver->dial->progressImg = &dial;

  // Circle letters
  RectTransform& circle = Node("CircleText", root, {250, -150}, {220, 220});
  Panel("Disc", circle, {0, 0}, {210, 210}, "Demo/Sprites/bar", Color{1, 1, 1, 0.12f});
  RectTransform& letters = Node("Letters", circle, {0, 0}, {220, 220});
  RectTransform& letter = Node("Letter", letters, {0, 80}, {60, 60});
  letter.gameObject().AddComponent<Text>()->SetFontSize(44);
  letters.gameObject().SetActive(false);
  auto* ring = letters.gameObject().AddComponent<CircleText>();
  // The template has to be set while the node is still inactive; the letters are asked for after
  // activation.
  ring->template_ = &letter.gameObject();
  letters.gameObject().SetActive(true);
  ring->SetLetters("quill", kGold);

  // Shrinking text
  RectTransform& shrinkBox = *Panel("ShrinkBox", root, {-280, -330}, {440, 90}, "Demo/Sprites/panel", kSky).GetRectTransform();
  RectTransform& shrink = Node("Shrinking", shrinkBox, {0, 0}, {400, 70});
  shrink.gameObject().SetActive(false);
  auto* shrinking = shrink.gameObject().AddComponent<CustomFontText>();
  shrinking->SetFontSize(44);
  shrinking->SetColor(kInk);
  shrinking->SetAlignment(engine::TextAnchor::MiddleCenter);
  // Keeps the long line from wrapping, so it is the width of the box that makes the text shrink.
  shrinking->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
  shrink.gameObject().SetActive(true);
  driver->shrinking = shrinking;

  // Skeleton with a bone follower
  RectTransform& mascot = Node("Mascot", root, {250, -370}, {128, 160});
  mascot.gameObject().SetActive(false);
  auto* skeleton = mascot.gameObject().AddComponent<engine::SkeletonAnimation>();
  skeleton->SetSkeletonDataPath("Demo/Spine/mascot");
  auto* player = mascot.gameObject().AddComponent<SkeletonPlay>();
  player->currentClipName = "idle";
  player->currentClipLoop = true;
  mascot.gameObject().SetActive(true);
  // The endless yoyo swings the mascot between its starting angle and 14 degrees, which also makes
  // the bone follower's movement visible.
  engine::Tweens::RotateLocal(mascot, 14, 0.9f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
  Image& star = Panel("Follower", root, {0, 0}, {56, 56}, nullptr, kGold);
  star.SetSprite(Sprite("Demo/Sprites/star"));
  // The star is a child of the root, not of the mascot, so its movement comes from the binding to
  // the "hand" bone alone.
  star.gameObject().AddComponent<SkeletonBoneBinding>()->Binding(skeleton, "hand");

  // Capture and its blur, byte image, render-texture thumbnail
  Label("CaptureLabel", root, {-380, -470}, {240, 40}, "capture", 30);
  auto* capture = Node("Capture", root, {-380, -560}, {240, 80}).gameObject().AddComponent<engine::RawImage>();
  driver->captureView = capture;
  Label("BlurLabel", root, {-120, -470}, {240, 40}, "blur", 30);
  auto* blurred = Node("Blur", root, {-120, -560}, {240, 80}).gameObject().AddComponent<engine::RawImage>();
  driver->blurView = blurred;

  Label("BytesLabel", root, {130, -470}, {240, 40}, "byte image", 30);
  GameObject* shell = GameObject::Create("Shell");
  // World objects are placed in world units, here at 100 canvas units to one: 1.3 lines up with
  // the label at x = 130, and -5.6 with the row at y = -560.
  shell->transform().SetPosition({1.3f, -5.6f, 0});
  shell->AddComponent<engine::SpriteRenderer>();
  auto* bytes = shell->AddComponent<BytesImage>();
  bytes->infos.push_back({true, shell, "shell", ""});
  // The byte source is a temporary that ends with this statement, which suits the synchronous
  // call.
  bytes->InitSync(GalleryBytes{});

  Label("ThumbLabel", root, {390, -470}, {240, 40}, "render texture", 30);
  GameObject* fish = GameObject::Create("Fish");
  fish->AddComponent<engine::SpriteRenderer>()->SetSprite(Sprite("Demo/Sprites/fish"));
  std::shared_ptr<engine::RenderTexture> thumb = RenderTextureManager::AddRenderObject(fish, 160, 160, {0, -1, 0}, {}, 4);
  // Each loop adds a full turn and ends at the angle where it began. Linear easing keeps the speed
  // constant, so no pause shows where the loops join.
  engine::Tweens::RotateLocal(fish->transform(), 360, 6).SetRelative().SetEase(engine::Ease::Linear).SetLoops(-1);
  auto* thumbView = Node("Thumb", root, {390, -570}, {140, 140}).gameObject().AddComponent<engine::RawImage>();
  thumbView->SetTexture(thumb->GetTexture());

  // The book
  RectTransform& bookHolder = Node("Book", root, {0, -800}, {640, 260});
  bookHolder.gameObject().SetActive(false);
  RectTransform& panel = Node("Panel", bookHolder, {0, 0}, {640, 260});
  // Makes one page of half the panel's width, with its pivot in the lower left corner. Anchor x =
  // 0 therefore fills the left half, and x = 0.5 starts at 320, the spine of the 640-wide panel.
  auto page = [&](const char* name, Vector2 anchor, bool mask) -> Image& {
    Image& image = Panel(name, panel, {0, 0}, {320, 260}, nullptr);
    image.GetRectTransform()->SetAnchorMin(anchor);
    image.GetRectTransform()->SetAnchorMax(anchor);
    image.GetRectTransform()->SetPivot({0, 0});
    // The mask needs the image for its shape, but hiding the graphic leaves only the clipping
    // visible.
    if (mask) image.gameObject().AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    return image;
  };
  auto* book = bookHolder.gameObject().AddComponent<Book>();
  book->BookPanel = &panel;
  book->canvas = root.gameObject().GetComponent<engine::Canvas>();
  // Creation order is also sibling order, so the pages underneath are made first and the shadow
  // last.
  book->LeftNext = &page("LeftNext", {0, 0}, false);
  book->RightNext = &page("RightNext", {0.5f, 0}, false);
  book->NextPageClip = &page("NextPageClip", {0.5f, 0}, true);
  book->ClippingPlane = &page("ClippingPlane", {0.5f, 0}, true);
  book->Left = &page("Left", {0.5f, 0}, false);
  book->Right = &page("Right", {0.5f, 0}, false);
  Image& shadow = page("Shadow", {0.5f, 0}, false);
  shadow.SetColor(Color{0, 0, 0, 0.18f});
  book->Shadow = &shadow;
  book->background = PageSprite(kInk, 0);
  const Color bookColors[] = {kOrange, kSky, kLeaf, kRose, kGold, kOrange};
  // The stripe counts run 1, 2, 3, 4, 5 and then 1 again, which keeps within the five stripes that
  // fit on a page.
  for (int i = 0; i < 6; ++i) book->bookPages.push_back(PageSprite(bookColors[i], 1 + i % 5));
  for (bool right : {false, true}) {
    // Centred at -160 and 160 and 320 wide, the two areas cover one half of the book each and meet
    // at the spine.
    RectTransform& area = Node(right ? "RightArea" : "LeftArea", bookHolder, {right ? 160.f : -160.f, 0}, {320, 260});
    Image* hit = area.gameObject().AddComponent<Image>();
    // The image is invisible and serves only as a surface for touches, which need a graphic to
    // land on.
    hit->SetColor(Color::Clear());
    auto* drag = area.gameObject().AddComponent<BookDragArea>();
    drag->book = book;
    drag->rightPage = right;
  }
  // Set up while the holder is inactive, so both delays are in place before the flipping can
  // start.
  auto* flipper = bookHolder.gameObject().AddComponent<AutoFlip>();
  flipper->DelayBeforeStarting = 0.5f;
  flipper->TimeBetweenPages = 2;
  bookHolder.gameObject().SetActive(true);
  return &root.gameObject();
}

}  // namespace widgets
