// VIntroConfigs: the step file "Intros/VIntroSteps". Triggers are listed once by id and steps name them,
// so steps that name one id share one record. The reader is strict: a trigger or step with an unknown
// class, kind or field, a field of the wrong type, a missing reference, a repeated id or a type outside
// 0-4 is skipped with one "[IntroLog]" line naming the step (or trigger) and the field; a file that is
// not readable JSON gives no steps.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"
#include "foundation/ports/intro_types.h"

class VIntroConfigs {
 public:
  static constexpr const char* kResourcePath = "Intros/VIntroSteps";

  // Reading
  static VIntroConfigs Read(const engine::Json& file);
  static VIntroConfigs Parse(std::string_view text);
  // The shipped file; no steps when it is missing or unreadable.
  static VIntroConfigs Load();

  // Editing, for the authoring tools
  void AddStep();
  void AddStepAt(int index);
  void RemoveStep();
  void RemoveStepAt(int index);
  int FindIndex(const std::string& id) const;

  std::shared_ptr<VIntroTriggerData> DefaultTrigger;
  std::vector<std::shared_ptr<VIntroStep>> Steps;
};

// The waiting time of a WaitForSeconds refresh: a decimal with a point ("1.5") read the same in every
// locale; none for anything else, a negative or a non-finite number.
std::optional<float> ParseIntroSeconds(std::string_view text);
