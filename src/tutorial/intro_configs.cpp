/*
 * Turns the JSON step file into step and trigger records. Load fetches the text, Parse makes it
 * JSON and Read walks it in a fixed order: triggers first, into an index by id, then the default
 * trigger and the steps, which look their triggers up in that index. A Reader goes through each
 * record and keeps its first fault, so a false result drops the whole record and Skip logs why.
 * The remaining methods edit the step list in memory and do not write it back.
 */
#include "tutorial/intro_configs.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "tutorial/intro_triggers.h"

namespace {

using engine::Json;

// One record being read: the first fault is kept and the record is skipped.
struct Reader {
  std::string what;  // "step step1" or "trigger t1"
  std::string fault;

  // Returns false so a reader can report and leave in one statement. Later faults are dropped: for
  // "class": 5, Text notes "not a text", and the "missing" that ReadTrigger adds afterwards does
  // not replace it.
  bool Fail(const std::string& field, const std::string& why) {
    if (fault.empty()) fault = field + ": " + why;
    return false;
  }
  bool Text(const Json& v, const std::string& field, std::string& out) {
    if (!v.is_string()) return Fail(field, "not a text");
    out = v.get<std::string>();
    return true;
  }
  bool Bool(const Json& v, const std::string& field, bool& out) {
    if (!v.is_boolean()) return Fail(field, "not true or false");
    out = v.get<bool>();
    return true;
  }
  bool Int(const Json& v, const std::string& field, int& out) {
    // The range is tested on the 64-bit value before the cast, so 2147483648 is refused rather
    // than wrapped to a negative number.
    if (!v.is_number_integer() || v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX)
      return Fail(field, "not a 32-bit integer");
    out = static_cast<int>(v.get<int64_t>());
    return true;
  }
  bool Float(const Json& v, const std::string& field, float& out) {
    if (!v.is_number() || !std::isfinite(v.get<double>())) return Fail(field, "not a number");
    out = v.get<float>();
    return true;
  }
  template <size_t N>
  bool Floats(const Json& v, const std::string& field, std::array<float, N>& out) {
    if (!v.is_array() || v.size() != N) return Fail(field, "not " + std::to_string(N) + " numbers");
    for (size_t i = 0; i < N; ++i)
      if (!Float(v[i], field, out[i])) return false;
    return true;
  }
};

// Tries the values 0 to 131 and compares names, so a kind numbered above 131 is not found until
// the bound is raised. A value whose name is empty never matches, which keeps an empty text in the
// file from selecting it.
std::optional<IntroTrigger> KindNamed(const std::string& name) {
  for (int value = 0; value <= 131; ++value)
    if (name == IntroTriggerName(static_cast<IntroTrigger>(value)) && *IntroTriggerName(static_cast<IntroTrigger>(value)))
      return static_cast<IntroTrigger>(value);
  return std::nullopt;
}

// The position in the table becomes the enum value, so each table must list its names in the order
// of the enumerators, without gaps. "Up_Right" in kArrowNames gives 5. The comparison is
// case-sensitive.
template <class E, size_t N>
std::optional<E> EnumNamed(const std::string& name, const std::array<const char*, N>& names) {
  for (size_t i = 0; i < N; ++i)
    if (name == names[i]) return static_cast<E>(i);
  return std::nullopt;
}

constexpr std::array<const char*, 7> kMaskNames = {"Highlight", "Letter", "ChooseLetter", "Level",
                                                   "ButterFlyLetter", "ButterFlyHit", "MapDecoration"};
constexpr std::array<const char*, 9> kArrowNames = {"None", "Up", "Down", "Left", "Right",
                                                    "Up_Right", "Up_Left", "Down_Right", "Down_Left"};
constexpr std::array<const char*, 3> kLevelTypeNames = {"Normal", "Daily", "Master"};

std::shared_ptr<VIntroTriggerData> MakeTrigger(const std::string& cls) {
  if (cls == "VIntroTriggerData") return std::make_shared<VIntroTriggerData>();
  if (cls == "VLevelTrigger") return std::make_shared<VLevelTrigger>();
  if (cls == "VCommonTrigger") return std::make_shared<VCommonTrigger>();
  if (cls == "VDialogTrigger") return std::make_shared<VDialogTrigger>();
  if (cls == "VStepTrigger") return std::make_shared<VStepTrigger>();
  return nullptr;
}

bool ReadTriggerField(Reader& r, VIntroTriggerData& t, const std::string& key, const Json& v) {
  // ReadTrigger has already used this key to choose the type; without this line it would end as an
  // unknown field.
  if (key == "class") return true;
  if (key == "kind") {
    std::string name;
    if (!r.Text(v, key, name)) return false;
    std::optional<IntroTrigger> kind = KindNamed(name);
    if (!kind) return r.Fail(key, "unknown kind \"" + name + "\"");
    t.TriggerType = *kind;
    return true;
  }
  if (key == "DelayIfNotFirstIntro") return r.Float(v, key, t.DelayIfNotFirstIntro);
  // The casts decide which fields are allowed: LevelId passes only on an object that is a
  // VLevelTrigger, and on others it falls through to the unknown field fault at the end.
  if (auto* level = dynamic_cast<VLevelTrigger*>(&t)) {
    if (key == "LevelId") return r.Int(v, key, level->LevelId);
    if (key == "CheckForbid3") return r.Bool(v, key, level->CheckForbid3);
    if (key == "CheckWeekendActivity") return r.Bool(v, key, level->CheckWeekendActivity);
    if (key == "Type") {
      std::string name;
      if (!r.Text(v, key, name)) return false;
      std::optional<VLevelTrigger::LevelType> type = EnumNamed<VLevelTrigger::LevelType>(name, kLevelTypeNames);
      if (!type) return r.Fail(key, "unknown level type \"" + name + "\"");
      level->Type = *type;
      return true;
    }
  }
  if (auto* common = dynamic_cast<VCommonTrigger*>(&t); common && key == "TriggerParam")
    return r.Text(v, key, common->TriggerParam);
  if (auto* dialog = dynamic_cast<VDialogTrigger*>(&t); dialog && key == "DialogName")
    return r.Text(v, key, dialog->DialogName);
  return r.Fail(key, "unknown field");
}

std::shared_ptr<VIntroTriggerData> ReadTrigger(Reader& r, const Json& node) {
  if (!node.is_object()) return r.Fail("", "not an object"), nullptr;
  std::string cls;
  if (!node.contains("class") || !r.Text(node["class"], "class", cls)) return r.Fail("class", "missing"), nullptr;
  std::shared_ptr<VIntroTriggerData> t = MakeTrigger(cls);
  if (!t) return r.Fail("class", "unknown class \"" + cls + "\""), nullptr;
  // Fields are optional apart from the class: one that is not listed, even kind, keeps the default
  // of the new object.
  for (const auto& [key, value] : node.items())
    if (!ReadTriggerField(r, *t, key, value)) return nullptr;
  return t;
}

using TriggerIndex = std::map<std::string, std::shared_ptr<VIntroTriggerData>>;

bool ReadReference(Reader& r, const TriggerIndex& triggers, const std::string& key, const Json& v,
                   std::shared_ptr<VIntroTriggerData>& out) {
  std::string id;
  if (!r.Text(v, key, id)) return false;
  auto it = triggers.find(id);
  if (it == triggers.end()) return r.Fail(key, "no trigger \"" + id + "\"");
  // The pointer is shared, not copied, so a later change to this trigger shows in each step that
  // names the id. A trigger that was skipped is not in the index, and the steps that name it are
  // refused too.
  out = it->second;
  return true;
}

bool ReadStepField(Reader& r, const TriggerIndex& triggers, VIntroStep& s, const std::string& key, const Json& v) {
  if (key == "Id") return r.Text(v, key, s.Id);
  if (key == "Description") return r.Text(v, key, s.Description);
  if (key == "Type") {
    int type = 0;
    if (!r.Int(v, key, type)) return false;
    if (type < 0 || type > 4) return r.Fail(key, "type " + std::to_string(type) + " outside 0-4");
    s.Type = static_cast<IntroType>(type);
    return true;
  }
  if (key == "SkipShowAnimationIfNotFirst") return r.Bool(v, key, s.SkipShowAnimationIfNotFirst);
  if (key == "Mask") {
    std::string name;
    if (!r.Text(v, key, name)) return false;
    std::optional<MaskType> mask = EnumNamed<MaskType>(name, kMaskNames);
    if (!mask) return r.Fail(key, "unknown mask \"" + name + "\"");
    s.Mask = *mask;
    return true;
  }
  if (key == "MaskParam") return r.Text(v, key, s.MaskParam);
  if (key == "MaskColor") return r.Floats(v, key, s.MaskColor);
  if (key == "Content") return r.Text(v, key, s.Content);
  if (key == "ContentPosition") return r.Floats(v, key, s.ContentPosition);
  if (key == "LayoutOffset") return r.Int(v, key, s.LayoutOffset);
  if (key == "ReverseDogDir") return r.Bool(v, key, s.ReverseDogDir);
  if (key == "LockDogDir") return r.Bool(v, key, s.LockDogDir);
  if (key == "HideDog") return r.Bool(v, key, s.HideDog);
  if (key == "IntroAnimation") return r.Text(v, key, s.IntroAnimation);
  if (key == "UseHand") return r.Bool(v, key, s.UseHand);
  if (key == "ArrowDirections") {
    if (!v.is_array()) return r.Fail(key, "not a list");
    for (const Json& e : v) {
      std::string name;
      if (!r.Text(e, key, name)) return false;
      std::optional<ArrowStyle> arrow = EnumNamed<ArrowStyle>(name, kArrowNames);
      if (!arrow) return r.Fail(key, "unknown arrow \"" + name + "\"");
      s.ArrowDirections.push_back(*arrow);
    }
    return true;
  }
  if (key == "ArrowOffsets") {
    if (!v.is_array()) return r.Fail(key, "not a list");
    for (const Json& e : v) {
      std::array<float, 2> offset{};
      if (!r.Floats(e, key, offset)) return false;
      s.ArrowOffsets.push_back(offset);
    }
    return true;
  }
  if (key == "StartTrigger") return ReadReference(r, triggers, key, v, s.StartTrigger);
  if (key == "RefreshTrigger") return ReadReference(r, triggers, key, v, s.RefreshTrigger);
  if (key == "FinishTrigger") return ReadReference(r, triggers, key, v, s.FinishTrigger);
  if (key == "NextStepId") return r.Text(v, key, s.NextStepId);
  if (key == "StartBI") return r.Text(v, key, s.StartBI);
  if (key == "EndBI") return r.Text(v, key, s.EndBI);
  if (key == "Deprecated") return r.Bool(v, key, s.Deprecated);
  return r.Fail(key, "unknown field");
}

// A refresh that waits must say how long; otherwise the guide shows at once, which the step can survive.
void CheckWaitForSeconds(VIntroStep& s) {
  if (s.RefreshKind() != IntroTrigger::WaitForSeconds) return;
  // The cast is null when the trigger is of another class, which has no TriggerParam to hold the
  // seconds, so that case takes the fallback as well.
  const auto* common = dynamic_cast<const VCommonTrigger*>(s.RefreshTrigger.get());
  if (common && ParseIntroSeconds(common->TriggerParam)) return;
  engine::Log::Warning("[IntroLog] step " + s.Id +
                       " RefreshTrigger: WaitForSeconds needs a VCommonTrigger with seconds like \"1.5\"; shows at once");
  // A new record is assigned because the old one may be shared with other steps; changing it in
  // place would alter them too.
  s.RefreshTrigger = std::make_shared<VIntroTriggerData>();
}

void Skip(const Reader& r) { engine::Log::Warning("[IntroLog] skipped " + r.what + " - " + r.fault); }

}  // namespace

std::optional<float> ParseIntroSeconds(std::string_view text) {
  float seconds = 0;
  const char* end = text.data() + text.size();
  // from_chars ignores the locale, skips no leading space and takes no plus sign. It stops at the
  // first character it cannot use, so ptr must equal end: "1.5s", "1,5" and, in fixed format,
  // "1e3" are refused, while "2" and "0" pass. The isfinite test catches "inf" and "nan", which
  // from_chars does read.
  auto [ptr, ec] = std::from_chars(text.data(), end, seconds, std::chars_format::fixed);
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(seconds) || seconds < 0) return std::nullopt;
  return seconds;
}

VIntroConfigs VIntroConfigs::Read(const Json& file) {
  VIntroConfigs configs;
  if (!file.is_object()) {
    engine::Log::Error("[IntroLog] the step file is not an object: no steps");
    return configs;
  }
  for (const auto& [key, value] : file.items())
    if (key != "triggers" && key != "steps" && key != "DefaultTrigger")
      engine::Log::Warning("[IntroLog] the step file has an unknown field " + key);
  TriggerIndex triggers;
  if (file.contains("triggers") && file["triggers"].is_object()) {
    for (const auto& [id, node] : file["triggers"].items()) {
      Reader r{"trigger " + id, ""};
      if (std::shared_ptr<VIntroTriggerData> t = ReadTrigger(r, node)) triggers.emplace(id, std::move(t));
      else Skip(r);
    }
  }
  if (file.contains("DefaultTrigger")) {
    Reader r{"DefaultTrigger", ""};
    if (!ReadReference(r, triggers, "DefaultTrigger", file["DefaultTrigger"], configs.DefaultTrigger)) Skip(r);
  }
  if (!file.contains("steps") || !file["steps"].is_array()) {
    engine::Log::Error("[IntroLog] the step file has no list of steps");
    return configs;
  }
  std::set<std::string> ids;
  int index = 0;
  for (const Json& node : file["steps"]) {
    auto step = std::make_shared<VIntroStep>();
    // The position counts refused steps too, and it names the record until its Id is known to be a
    // text.
    Reader r{"step #" + std::to_string(index++), ""};
    if (node.is_object() && node.contains("Id") && node["Id"].is_string()) r.what = "step " + node["Id"].get<std::string>();
    bool ok = node.is_object() || r.Fail("", "not an object");
    if (ok)
      for (const auto& [key, value] : node.items())
        if (!(ok = ReadStepField(r, triggers, *step, key, value))) break;
    // The file must give all three roles. The test looks at the node, so the step's own defaults
    // cannot pass for a given trigger.
    for (const char* role : {"StartTrigger", "RefreshTrigger", "FinishTrigger"})
      if (ok && !node.contains(role)) ok = r.Fail(role, "missing");
    // The id is claimed last, so a faulty step does not use it up: if the first "step1" fails and
    // the second is valid, the second is kept. Among valid ones the first wins.
    if (ok && !ids.insert(step->Id).second) ok = r.Fail("Id", "repeated id");
    if (!ok) {
      Skip(r);
      continue;
    }
    CheckWaitForSeconds(*step);
    configs.Steps.push_back(std::move(step));
  }
  return configs;
}

VIntroConfigs VIntroConfigs::Parse(std::string_view text) {
  std::optional<Json> json = engine::ParseJson(text);
  if (!json) {
    engine::Log::Error("[IntroLog] the step file is not readable JSON: no steps");
    return {};
  }
  return Read(*json);
}

// A missing file, unreadable JSON and a root that is not an object all end as configs with no
// steps, so callers need no error path of their own.
VIntroConfigs VIntroConfigs::Load() {
  std::optional<std::string> text = engine::Engine::Current().GetResources().LoadText(kResourcePath);
  if (!text) {
    engine::Log::Error(std::string("[IntroLog] no step file at ") + kResourcePath + ": no steps");
    return {};
  }
  return Parse(*text);
}

void VIntroConfigs::AddStep() {
  auto step = std::make_shared<VIntroStep>();
  // All three roles point at the one DefaultTrigger object, which is null if the file gave none;
  // an edit through one role shows in the others.
  step->StartTrigger = step->RefreshTrigger = step->FinishTrigger = DefaultTrigger;
  Steps.push_back(std::move(step));
}

// The index may equal the size, which appends: with 3 steps, 0 to 3 are valid here but only 0 to 2
// in RemoveStepAt. Unlike AddStep, this does not give the new step the DefaultTrigger.
void VIntroConfigs::AddStepAt(int index) {
  if (index < 0 || index > static_cast<int>(Steps.size())) {
    engine::Log::Warning("Index out of range");
    return;
  }
  Steps.insert(Steps.begin() + index, std::make_shared<VIntroStep>());
}

void VIntroConfigs::RemoveStep() {
  if (!Steps.empty()) Steps.pop_back();
}

void VIntroConfigs::RemoveStepAt(int index) {
  if (index < 0 || index >= static_cast<int>(Steps.size())) {
    engine::Log::Warning("Index out of range");
    return;
  }
  Steps.erase(Steps.begin() + index);
}

// Gives the first match. Read keeps ids unique, but steps added by the editing methods are not
// checked, so an id can occur twice after editing.
int VIntroConfigs::FindIndex(const std::string& id) const {
  for (size_t i = 0; i < Steps.size(); ++i)
    if (Steps[i]->Id == id) return static_cast<int>(i);
  return -1;
}
