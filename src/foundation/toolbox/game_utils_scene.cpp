/*
 * Searches and edits the object tree, sets UI rectangle edges and graphic colours, and turns
 * colours into text and back. The functions keep no state between calls: what a later call needs,
 * such as the button states to restore, is handed back to the caller. Tree edits act on direct
 * children, while the button and touch functions reach the whole subtree, inactive objects
 * included. ReplaceChildByTemplate builds on RemoveAllChildren, and the four channel setters share
 * SetChannel.
 */
#include "foundation/toolbox/game_utils_scene.h"

#include <cctype>
#include <cmath>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/toolbox/format.h"

namespace GameUtils {

// The loop has no early exit. With children A, X, X, where A also holds an X, the result moves
// from A's inner X to the first direct X and then to the second. FindChildRecursiveNameAndType
// differs: it returns at its first hit.
engine::GameObject* FindChildRecursive(const engine::GameObject& parent, std::string_view name) {
  engine::GameObject* result = nullptr;
  for (int i = 0; i < parent.ChildCount(); ++i) {
    engine::GameObject* child = parent.Child(i);
    if (child->Name() == name) result = child;
    if (!result) result = FindChildRecursive(*child, name);
  }
  return result;
}

void FindAndSetText(const engine::GameObject* root, std::string_view path, std::string text) {
  if (engine::Text* label = FindChindComponentByName<engine::Text>(root, path)) label->SetText(std::move(text));
}

void RemoveAllChildren(engine::GameObject& parent, std::span<engine::Component* const> kept) {
  // Runs backwards so that detaching a child does not shift the indices still to be visited.
  for (int i = parent.ChildCount() - 1; i >= 0; --i) {
    engine::GameObject* child = parent.Child(i);
    bool keep = false;
    // Compares with direct children only: a kept component deeper down does not save the child
    // above it. Null entries are ignored.
    for (engine::Component* k : kept) keep = keep || (k && &k->gameObject() == child);
    if (keep) continue;
    // Detached first, so the child has left the parent before anything new is added under it.
    child->SetParent(nullptr);
    engine::Destroy(child);
  }
}

engine::GameObject* ReplaceChildByTemplate(engine::GameObject& root, std::string_view resourceName) {
  // The children go before the name is looked up, so an unknown resource leaves the root empty.
  RemoveAllChildren(root);
  engine::Resources& resources = engine::Engine::Current().GetResources();
  if (!resources.HasPrefab(resourceName)) return nullptr;
  return resources.Instantiate(resourceName, &root);
}

std::string GetObjectPath(const engine::GameObject& object) {
  std::string path;
  // Walks upwards and puts each name in front: "/Leaf", then "/Root/Leaf".
  for (const engine::GameObject* o = &object; o; o = o->Parent()) path = "/" + o->Name() + path;
  return path;
}

void GetParents(const engine::GameObject& node, std::vector<engine::GameObject*>& list) {
  for (engine::GameObject* o = node.Parent(); o; o = o->Parent()) list.push_back(o);
}

void DisableRaycastTargetRecursive(engine::GameObject& root) {
  // Only a button on the same object spares a graphic; a label on a child object of a button is
  // switched off too.
  for (engine::Graphic* graphic : root.GetComponentsInChildren<engine::Graphic>(true))
    if (!graphic->GetComponent<engine::Button>()) graphic->SetRaycastTarget(false);
}

// When restoring, `enabled` is ignored, buttons missing from the record stay as they are, and the
// answer is empty, so the caller must keep the first record. After two disabling calls the second
// record holds only the disabled states, so restoring the original states needs the first one.
std::map<int, bool> SetAllButtonsEnabled(engine::GameObject& root, const std::map<int, bool>* saved, bool enabled) {
  std::map<int, bool> states;
  for (engine::Button* button : root.GetComponentsInChildren<engine::Button>(true)) {
    if (saved) {
      if (auto it = saved->find(button->InstanceId()); it != saved->end()) button->SetInteractable(it->second);
      continue;
    }
    states[button->InstanceId()] = button->Interactable();
    button->SetInteractable(enabled);
  }
  return states;
}

// --- rectangles and colours ------------------------------------------------------------------

void SetTop(engine::RectTransform& rect, float top) { rect.SetOffsetMax({rect.OffsetMax().x, -top}); }
void SetBottom(engine::RectTransform& rect, float bottom) { rect.SetOffsetMin({rect.OffsetMin().x, bottom}); }
void SetLeft(engine::RectTransform& rect, float left) { rect.SetOffsetMin({left, rect.OffsetMin().y}); }
// Top and right are given as inward distances, while OffsetMax grows outward, hence the minus: a
// right of 10 stores x = -10. The other axis is read back and kept.
void SetRight(engine::RectTransform& rect, float right) { rect.SetOffsetMax({-right, rect.OffsetMax().y}); }

namespace {

// The colour is copied, changed in one channel and written back whole; the answer is the colour
// that was set.
engine::Color SetChannel(engine::Graphic& graphic, float engine::Color::*channel, float value) {
  engine::Color color = graphic.GetColor();
  color.*channel = value;
  graphic.SetColor(color);
  return color;
}

// Knows upper-case letters only, so ColorValue converts to upper case first; -1 marks any other
// character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

engine::Color SetGraphicColorR(engine::Graphic& g, float v) { return SetChannel(g, &engine::Color::r, v); }
engine::Color SetGraphicColorG(engine::Graphic& g, float v) { return SetChannel(g, &engine::Color::g, v); }
engine::Color SetGraphicColorB(engine::Graphic& g, float v) { return SetChannel(g, &engine::Color::b, v); }
engine::Color SetGraphicColorA(engine::Graphic& g, float v) { return SetChannel(g, &engine::Color::a, v); }

// The text must be digits alone: a leading "#" counts as an invalid digit and gives black.
engine::Color ColorValue(std::string_view hex) {
  std::vector<int> digits;
  for (char c : hex) digits.push_back(HexDigit(static_cast<char>(std::toupper(static_cast<unsigned char>(c)))));
  const size_t n = digits.size();
  bool valid = n == 3 || n == 4 || n == 6 || n == 8;
  for (int d : digits) valid = valid && d >= 0;
  if (!valid) {
    engine::Log::Warning("pasrse color failed " + std::string(hex));
    return engine::Color::Black();
  }
  // Alpha starts at 255, so the forms with 3 or 6 digits come out opaque.
  uint8_t channels[4] = {0, 0, 0, 255};
  // In the short forms one digit fills a channel by doubling: 8 gives 8 * 17 = 136, the same as
  // "88". In the long forms "80" gives 8 * 16 + 0 = 128.
  const bool single = n <= 4;
  for (size_t i = 0; i < (single ? n : n / 2); ++i)
    channels[i] = static_cast<uint8_t>(single ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1]);
  return engine::Color::FromRgba8(channels[0], channels[1], channels[2], channels[3]);
}

std::string ColorText(std::string_view text, engine::Color color) {
  // Clamping keeps each channel to two hex digits, which the fixed eight-character view below
  // relies on. 0.5 becomes 127.5, rounds to 128 and prints as 80.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char hex[9];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
  return Format("<color=#{0}>{1}</color>", std::string_view(hex, 8), text);
}

float CaleWorldRaduis(const engine::RectTransform& rect) {
  engine::Vector3 corners[4];
  rect.GetWorldCorners(corners);
  // Corners 0 and 2 are opposite, so a 3 by 4 rectangle gives 5 * 0.5 = 2.5.
  return engine::Vector3::Distance(corners[0], corners[2]) * 0.5f;
}

// --- debug -----------------------------------------------------------------------------------

std::string ToLog(const engine::GameObject& node) {
  const engine::Transform& t = node.transform();
  auto v3 = [](engine::Vector3 v) { return Format("({0}, {1}, {2})", v.x, v.y, v.z); };
  auto v2 = [](engine::Vector2 v) { return Format("({0}, {1})", v.x, v.y); };
  std::string text = node.Name() + "\n";
  text += Format("wp:{0}  lp:{1}\n", v3(t.Position()), v3(t.LocalPosition()));
  text += Format("ws:{0}  ls:{1}\n", v3(t.LossyScale()), v3(t.LocalScale()));
  text += Format("lr euler:{0}\n", v3(t.LocalEulerAngles()));
  // The cast is null for a plain transform, whose dump then ends after the rotation line.
  if (const auto* rect = dynamic_cast<const engine::RectTransform*>(&t)) {
    text += Format("anchorMax:{0} anchorMin:{1}\n", v2(rect->AnchorMax()), v2(rect->AnchorMin()));
    text += Format("offsetMax:{0} offsetMin:{1}\n", v2(rect->OffsetMax()), v2(rect->OffsetMin()));
    text += Format("pivot:{0}\n", v2(rect->Pivot()));
    text += Format("sizeDelta:{0}\n", v2(rect->SizeDelta()));
    text += Format("anchoredPosition:{0}\n", v2(rect->AnchoredPosition()));
  }
  return text;
}

}  // namespace GameUtils
