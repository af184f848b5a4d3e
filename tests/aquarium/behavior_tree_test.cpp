// The behaviour-tree layer through a probe tree: a task that writes its steps to a journal and answers
// what the test tells it, under the composites, decorators, events and owner controls fish rely on.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/bt/behavior_tree.h"
#include "engine/bt/builtin_tasks.h"
#include "engine/bt/setting_binder.h"

namespace {

using engine::Vector3;
using namespace engine::bt;

// The journal keeps the order in which probes were stepped, and most tests compare it whole. A
// probe without an answer stays Running, so a test names only the probes that have to finish and
// the others hold their branch open.
struct Script {
  std::vector<std::string> journal;
  std::map<std::string, TaskStatus> answer;  // by probe name; Running when not given
};
// Probes are made by the registry from JSON and cannot be handed the fixture's script, so they
// reach it through this pointer. The fixture sets it and clears it again; a probe stepped outside
// that time would dereference null.
Script* script = nullptr;

class Probe final : public Action {
 public:
  void DescribeSettings(SettingBinder& b) override { b.String("name", name); }
  void OnStart(TaskContext&) override { script->journal.push_back(name + ".start"); }
  TaskStatus OnUpdate(TaskContext&) override {
    // The step is written before the answer is looked up. The lookup uses find because operator[]
    // would insert a value-initialised status for a probe that has to read as Running.
    script->journal.push_back(name + ".update");
    auto it = script->answer.find(name);
    return it == script->answer.end() ? TaskStatus::Running : it->second;
  }
  void OnEnd(TaskContext&) override { script->journal.push_back(name + ".end"); }
  std::string name;
};

// Holds the "Locked" flag while its child runs and clears it however the child stops.
class LockProbe final : public Decorator {
 public:
  void DescribeSettings(SettingBinder& b) override { b.Bool("locked", locked); }
  // The flag is written through the tree's variables, so a test that binds it with {"var":
  // "Locked"} can read it back with Get<bool>.
  void OnStart(TaskContext& ctx) override { locked.Set(ctx.variables, true); }
  void OnEnd(TaskContext& ctx) override { locked.Set(ctx.variables, false); }
  Setting<bool> locked;
};

// Never able to run: its parent sees Inactive.
class Closed final : public Decorator {
 public:
  bool CanExecute(TaskContext&) override { return false; }
};

class TreeTest : public ::testing::Test {
 protected:
  TreeTest() {
    registry = TaskRegistry::Builtins();
    registry.Add<Probe>("Probe");
    registry.Add<LockProbe>("Lock");
    registry.Add<Closed>("Closed");
    // Only a registered object type can be the type of a variable: "SharedThing" parses, while
    // "Fish", never registered here, is refused in the last fault case.
    registry.AddObjectType("SharedThing");
    script = &s;
  }
  ~TreeTest() override { script = nullptr; }

  // Wraps a root task and its variables into one definition and builds a tree from it, or returns
  // null when the definition is refused. The definition stays in def, so a test can build a second
  // tree from the same one.
  std::unique_ptr<BehaviorTree> Make(const std::string& root, const std::string& vars = "{}") {
    def = TreeDefinition::Parse(R"({"variables": )" + vars + R"(, "root": )" + root + "}", registry, "probe");
    if (!def) return nullptr;
    return std::make_unique<BehaviorTree>(def, 7);
  }
  // Gives the JSON of one probe: P("a") is {"task": "Probe", "settings": {"name": "a"}}.
  static std::string P(const std::string& name) {
    return R"({"task": "Probe", "settings": {"name": ")" + name + R"("}})";
  }
  // Hands the journal over and leaves it empty, so each call returns just the steps since the one
  // before. A bare call throws away the steps a test does not care about.
  std::vector<std::string> Take() { return std::exchange(s.journal, {}); }

  Script s;
  TaskRegistry registry;
  std::shared_ptr<const TreeDefinition> def;
};

using J = std::vector<std::string>;

TEST_F(TreeTest, SequenceRunsThroughInstantTasksInOneTickAndRepeatsTheRootOnceATick) {
  s.answer = {{"a", TaskStatus::Success}, {"b", TaskStatus::Success}};
  auto tree = Make(R"({"task": "Sequence", "children": [)" + P("a") + "," + P("b") + "]}");
  ASSERT_TRUE(tree);
  tree->Tick(0.1f);
  EXPECT_EQ(Take(), (J{"a.start", "a.update", "a.end", "b.start", "b.update", "b.end"}));
  // Every task ends at once: the root would spin; it starts once a tick instead.
  for (int i = 0; i < 5; ++i) tree->Tick(0.1f);
  // One tick above and five here, each with a single start of the root.
  EXPECT_EQ(tree->RootStarts(), 6);
}

TEST_F(TreeTest, RepeaterOverInstantChildrenWaitsForTheNextTick) {
  s.answer = {{"a", TaskStatus::Success}};
  auto tree = Make(R"({"task": "Repeater", "children": [)" + P("a") + "]}");
  ASSERT_TRUE(tree);
  for (int i = 0; i < 3; ++i) tree->Tick(0.1f);
  // Each tick makes one pass of three steps (start, update, end), so three ticks give 9. The
  // repeater itself never ends, which is why the root has started once.
  EXPECT_EQ(Take().size(), 9u);
  EXPECT_EQ(tree->RootStarts(), 1);
}

TEST_F(TreeTest, PriorityBranchAbortsTheRunningOneWithEndStepsInnermostFirst) {
  // The event branch comes first and so outranks the lock. With no event waiting it fails, and the
  // selector falls through to the lock with its swim probe.
  auto tree = Make(R"({"task": "Repeater", "children": [{"task": "PrioritySelector", "children": [
      {"task": "Sequence", "children": [{"task": "EventReceived", "settings": {"eventName": "Backflip"}}, )" +
                       P("flip") + R"(]},
      {"task": "Lock", "settings": {"locked": {"var": "Locked"}}, "children": [)" + P("swim") + R"(]}]}]})",
                   R"({"Locked": {"type": "Bool"}})");
  ASSERT_TRUE(tree);
  tree->Tick(0.1f);
  EXPECT_EQ(tree->ActivePath(), "Repeater/PrioritySelector/Lock/Probe");
  EXPECT_EQ(tree->Get<bool>("Locked"), true);
  Take();
  tree->SendEvent("Backflip");
  tree->Tick(0.1f);
  // The running branch is ended before the winning one starts. In the other order the lock's end
  // step could clear what the new branch had just set.
  EXPECT_EQ(Take(), (J{"swim.end", "flip.start", "flip.update"}));
  EXPECT_EQ(tree->Get<bool>("Locked"), false);  // the lock's end step ran
  EXPECT_EQ(tree->ActivePath(), "Repeater/PrioritySelector/Sequence/Probe");
}

TEST_F(TreeTest, EventsStayLatchedUntilTakenAndCarryTheirArguments) {
  s.answer = {{"a", TaskStatus::Running}};
  auto tree = Make(R"({"task": "Selector", "children": [
      {"task": "Sequence", "children": [{"task": "EventReceived", "settings": {"eventName": "MoveTarget",
          "storeArg1": {"var": "SeekTarget"}, "storeArg2": {"var": "SafeDist"}}}, )" + P("move") + R"(]},
      )" + P("a") + "]}",
                   R"({"SeekTarget": {"type": "Vector3"}, "SafeDist": {"type": "Float", "value": 9}})");
  ASSERT_TRUE(tree);
  tree->Tick(0.1f);
  // Sent while the other branch runs: nothing takes it yet, and it waits.
  tree->SendEvent("MoveTarget", Vector3{1, 2, 3}, 0.5f);
  // A plain Selector does not look at its earlier children again while a later one runs, unlike
  // the PrioritySelector above, so the event is left waiting.
  tree->Tick(0.1f);
  EXPECT_TRUE(tree->HasEvent("MoveTarget"));
  s.answer["a"] = TaskStatus::Success;
  tree->Tick(0.1f);  // the root ends; the next tick takes the event
  tree->Tick(0.1f);
  EXPECT_FALSE(tree->HasEvent("MoveTarget"));
  EXPECT_EQ(tree->Get<Vector3>("SeekTarget"), (Vector3{1, 2, 3}));
  // The variable started at 9, so 0.5 can only have come from the event's second argument.
  EXPECT_EQ(tree->Get<float>("SafeDist"), 0.5f);
  // "move" has no answer and stays Running, which keeps the taken branch on the active path for
  // this check.
  EXPECT_EQ(tree->ActivePath(), "Selector/Sequence/Probe");
}

TEST_F(TreeTest, PauseKeepsTheBranchStopEndsItAndStartBeginsAtTheRoot) {
  auto tree = Make(R"({"task": "Lock", "settings": {"locked": {"var": "Locked"}}, "children": [)" + P("a") + "]}",
                   R"({"Locked": {"type": "Bool"}})");
  ASSERT_TRUE(tree);
  tree->Tick(0.1f);
  Take();
  tree->SetPaused(true);
  tree->Tick(0.1f);
  // A paused tick steps nothing, yet the branch stays active.
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(tree->ActivePath(), "Lock/Probe");
  tree->SetPaused(false);
  tree->Tick(0.1f);
  // An update without a start shows that the same run goes on after the pause.
  EXPECT_EQ(Take(), (J{"a.update"}));
  // Sent only so that Stop has a latched event to drop.
  tree->SendEvent("Clicked");
  tree->Stop();
  // Stop runs the end steps within the call, without a tick, so the lock's flag is already cleared
  // on the next line.
  EXPECT_EQ(Take(), (J{"a.end"}));
  EXPECT_EQ(tree->Get<bool>("Locked"), false);
  EXPECT_FALSE(tree->HasEvent("Clicked"));
  tree->Tick(0.1f);
  EXPECT_TRUE(Take().empty());
  tree->Start();
  tree->Tick(0.1f);
  EXPECT_EQ(Take(), (J{"a.start", "a.update"}));
  tree->Restart();
  // Restart ends the running branch at once but starts nothing itself: the new start is left to a
  // later tick.
  EXPECT_EQ(Take(), (J{"a.end"}));
}

TEST_F(TreeTest, InactiveReadsAsFailureToTheParent) {
  s.answer = {{"b", TaskStatus::Success}};
  auto tree = Make(R"({"task": "Selector", "children": [{"task": "Closed", "children": [)" + P("a") + "]}," + P("b") +
                   "]}");
  ASSERT_TRUE(tree);
  tree->Tick(0.1f);
  // Probe "a" leaves no step, since its closed parent never starts it, and the selector moves on
  // to "b" in the same tick.
  EXPECT_EQ(Take(), (J{"b.start", "b.update", "b.end"}));
}

TEST_F(TreeTest, RaceAndTimeoutEndWhatNeverEndsOnItsOwn) {
  s.answer = {{"b", TaskStatus::Running}};
  auto tree = Make(R"({"task": "Sequence", "children": [{"task": "Parallel", "children": [{"task": "Idle"},
      {"task": "Wait", "settings": {"seconds": 0.25}}]}, {"task": "Timeout", "settings": {"seconds": 0.5},
      "children": [)" + P("b") + "]}]}");
  ASSERT_TRUE(tree);
  // A tick of 0.0625 s is exact in binary, so the sums carry no rounding. Three ticks make 0.1875
  // s, still short of the wait's 0.25 s.
  for (int i = 0; i < 3; ++i) tree->Tick(0.0625f);
  EXPECT_EQ(tree->ActivePath(), "Sequence/Parallel/Idle");
  // The fourth tick reaches 0.25 s. The wait ends the whole Parallel although Idle never would,
  // and the sequence enters the timeout in that same tick.
  tree->Tick(0.0625f);
  EXPECT_EQ(tree->ActivePath(), "Sequence/Timeout/Probe");
  // Eight ticks make the timeout's 0.5 s, which ends the probe while it still answers Running.
  for (int i = 0; i < 8; ++i) tree->Tick(0.0625f);
  EXPECT_EQ(s.journal.back(), "b.end");
}

TEST_F(TreeTest, EachInstanceHasItsOwnTasksAndVariables) {
  auto a = Make(R"({"task": "SetFloat", "settings": {"target": {"var": "F"}, "value": 2}})", R"({"F": {"type": "Float"}})");
  ASSERT_TRUE(a);
  // Built from the definition the first tree left in def, so the two share the definition but not
  // the value of F.
  BehaviorTree b(def, 9);
  a->Tick(0.1f);
  EXPECT_EQ(a->Get<float>("F"), 2.f);
  EXPECT_EQ(b.Get<float>("F"), 0.f);
  EXPECT_FALSE(a->Get<bool>("F"));    // another kind reads none
  EXPECT_FALSE(a->Set<float>("Nope", 1));
}

TEST_F(TreeTest, ObjectVariablesAreWeak) {
  auto tree = Make(R"({"task": "Idle"})", R"({"Thing": {"type": "SharedThing"}})");
  ASSERT_TRUE(tree);
  {
    struct Thing : engine::Object {};
    auto thing = std::make_unique<Thing>();
    EXPECT_TRUE(tree->Set<ObjectRef>("Thing", ObjectRef(thing.get())));
    EXPECT_EQ(tree->GetObject<Thing>("Thing"), thing.get());
  }
  // The base type is asked for, so a null here means that the object has died and not that the
  // type failed to match.
  EXPECT_EQ(tree->GetObject<engine::Object>("Thing"), nullptr);
}

TEST_F(TreeTest, DefinitionsWithAnyFaultAreRefusedWithTheirPath) {
  // The fault is matched against the first error in full. Its path names children by index after a
  // slash and settings after a dot: root/0.seconds is the "seconds" setting of the root's first
  // child.
  struct Case {
    std::string root, vars, fault;
  };
  const std::vector<Case> cases = {
      {R"({"task": "Swim"})", "{}", "root: unknown task \"Swim\""},
      {R"({"task": "Wait", "settings": {"secnds": 1}})", "{}", "root.secnds: unknown setting"},
      {R"({"task": "Wait", "settings": {"seconds": "1"}})", "{}", "root.seconds: literal of the wrong type"},
      {R"({"task": "Sequence", "children": [{"task": "Wait", "settings": {"seconds": {"var": "T"}}}]})", "{}",
       "root/0.seconds: unknown variable \"T\""},
      {R"({"task": "Wait", "settings": {"seconds": {"var": "B"}}})", R"({"B": {"type": "Bool"}})",
       "root.seconds: variable \"B\" has another kind"},
      {R"({"task": "Inverter"})", "{}", "root: a decorator has one child"},
      {R"({"task": "Sequence"})", "{}", "root: a composite needs children"},
      {R"({"task": "Idle", "colour": 1})", "{}", "root: unknown key \"colour\""},
      {R"({"task": "Idle"})", R"({"X": {"type": "Fish"}})", "variables.X: unknown type \"Fish\""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    auto refused = TreeDefinition::Parse(R"({"variables": )" + c.vars + R"(, "root": )" + c.root + "}", registry,
                                         "probe", &errors);
    EXPECT_FALSE(refused) << c.root;
    // Stops the test before errors[0] would read an empty list.
    ASSERT_FALSE(errors.empty()) << c.root;
    EXPECT_EQ(errors[0], c.fault);
  }
  // JSON cut off in the middle is refused too, and the error list may be left out.
  EXPECT_FALSE(TreeDefinition::Parse("{\"root\": ", registry, "probe"));
}

}  // namespace
