// A UI test scene: the real UI root on the 1080 x 1920 screen, the game's dialog names registered, and
// test dialogs that record what the stack tells them, next to a recorder of the stack's bus events.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/ui/input.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_event_component.h"
#include "support/engine_fixture.h"
#include "support/fake_ports.h"
#include "ui/audio/audio_manager.h"
#include "ui/dialogs/ui_components.h"
#include "ui/stack/ui_events.h"
#include "ui/stack/ui_manager.h"

namespace ui_testing {

// Everything the dialogs and the bus report, in order.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> lines;
  return lines;
}

class TestDialog : public VGameDialogBase {
 public:
  bool ignoreMask = false;
  bool full = false;

  bool IsIgnoreBlackBG() const override { return ignoreMask; }
  bool IsFullScreen() const override { return full; }
  void OnPush() override { Note("OnPush"); }
  void OnPop() override { Note("OnPop"); }
  void OnLoseTop(VGameDialogBase* newTop) override { Note("OnLoseTop"); }
  void OnBecomeTop(VGameDialogBase* oldTop) override { Note("OnBecomeTop"); }
  void OnAppearFinished() override { Note("OnAppearFinished"); }
  void OnDisappearFinished() override { Note("OnDisappearFinished"); }
  void OnClearDialogsTillLevel() override { Note("OnClear"); }
  void OnBackKey() override {
    Note("OnBackKey");
    VGameDialogBase::OnBackKey();
  }
  void Note(const std::string& what) { Journal().push_back(Label() + "." + what); }
  std::string Label() const { return label.empty() ? DialogName() : label; }
  std::string label;
};
class OtherTestDialog : public TestDialog {};

// The desktop platform with a permission the test sets and a record of the pages opened.
class RecordingPlatform final : public IPlatform {
 public:
  void OpenUrl(const std::string& url) override { opened.push_back(url); }
  bool SysNotificationSwitch() override { return notificationsAllowed; }
  bool notificationsAllowed = false;
  std::vector<std::string> opened;
};

// Plugs a fake port owner into the current engine; the context owns it.
template <class Fake>
Fake* PlugFake() {
  auto owned = std::make_unique<Fake>();
  Fake* fake = owned.get();
  Ports::All().Plug(std::move(owned));
  return fake;
}

// "name key=value ...", for events with text, integer and flag values.
inline std::string TrackedLine(const TrackingEvent& e) {
  std::string line = e.name;
  for (const auto& [key, value] : e.parameters) {
    line += " " + key + "=";
    if (const auto* text = std::get_if<std::string>(&value)) line += *text;
    else if (const auto* flag = std::get_if<bool>(&value)) line += *flag ? "true" : "false";
    else line += std::to_string(std::get<int32_t>(value));
  }
  return line;
}

class UiStackTest : public testing_support::EngineTest {
 protected:
  UiStackTest() {
    Journal().clear();
    ui::InitUiFramework();
    manager_ = VUIManager::LoadRoot();
    UINames::Modify().SetMapping(DialogClass::Of<TestDialog>(), "UiTests/Timed_Dialog");
    auto* bus = VEventManager::Instance();
    listeners_ = {
        bus->Listen<VUIEvents::DialogWillPush>([](auto& e) { Journal().push_back("WillPush " + e.dialogName); }),
        bus->Listen<VUIEvents::DialogPushFinish>([](auto& e) { Journal().push_back("PushFinish " + e.dialogName); }),
        bus->Listen<VUIEvents::DialogWillPop>([](auto& e) { Journal().push_back("WillPop " + e.dialogName); }),
        bus->Listen<VUIEvents::DialogPopFinish>([](auto& e) { Journal().push_back("PopFinish " + e.dialogName); }),
    };
  }
  ~UiStackTest() override {
    for (auto& l : listeners_) VEventManager::Instance()->RemoveListener(l);
  }

  TestDialog* Push(const std::string& name = "UiTests/Timed_Dialog", const std::string& label = {}) {
    auto* d = manager_->PushDialog<TestDialog>(name);
    if (d) d->label = label;
    return d;
  }
  TestDialog* Overlay(const std::string& name = "UiTests/Plain_Dialog", const std::string& label = {}) {
    auto* d = manager_->PushOverlayDialog<TestDialog>(name);
    if (d) d->label = label;
    return d;
  }
  void Seconds(double s) { Eng().StepSeconds(s); }
  // Taps the middle of a control as the player would, then lets the press and release through.
  void TapOn(engine::Component* control) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&control->transform());
    ASSERT_NE(rect, nullptr);
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    engine::Vector3 middle{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0};
    engine::Input::Get().Tap(manager_->rootCanvas()->WorldToScreenPoint(middle));
    Frames(3);
  }
  // Only the lines that contain `part`.
  static std::vector<std::string> Lines(const std::string& part = {}) {
    std::vector<std::string> out;
    for (const std::string& l : Journal())
      if (part.empty() || l.find(part) != std::string::npos) out.push_back(l);
    return out;
  }
  // The audio manager started as the start-up's "managers" task does: the interface's sounds play from
  // then on, and SoundsPlayed() lists them by clip, oldest first.
  static void StartAudio() { VAudioManager::Instance()->Init(); }
  static std::vector<std::string> SoundsPlayed() {
    std::vector<std::string> out;
    for (const engine::AudioCall& c : engine::AudioSystem::Get().Silent()->Calls())
      if (c.kind == engine::AudioCall::Kind::OneShot) out.push_back(c.clip);
    return out;
  }
  std::vector<int> Orders() const {
    std::vector<int> out;
    for (int i = 0; i < manager_->DialogCount(); ++i) out.push_back(manager_->FindDialogByIndex(i)->SortingOrder());
    return out;
  }

  VUIManager* manager_ = nullptr;
  std::vector<std::shared_ptr<VEventListener>> listeners_;
};

}  // namespace ui_testing
