/*
 * Pins down the JSON that KivSerialization produces for records listing their members through
 * VSDMembers, and what reading such JSON back does to a record. Sample holds one member for nearly
 * each supported kind plus the odd cases, and Filled gives it recognisable values that the write,
 * round-trip, rewrite and null tests share. Output is mostly compared as printed text, so key
 * order and number format count as well as values. The reading tests separate three outcomes: a
 * value converted, a member left alone, and a failure that either stops the call or is skipped and
 * reported.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "foundation/persist/json_text.h"
#include "foundation/persist/kiv_serialization.h"

namespace {

using engine::Json;
using namespace std::chrono_literals;

// As a value a Kind is written as its number, as a dictionary key by its name: RANDOM_HINT gives
// "kind":1 but "byKind":{"RANDOM_HINT":2}. Zero is COIN, not NONE, which decides what a null reads
// as.
enum class Kind : int { NONE = -1, COIN = 0, RANDOM_HINT = 1 };
// The parameter has no name and is not read; its type alone ties this table to Kind. A key such as
// "GOLD" that is neither in the table nor a number is refused on reading.
constexpr std::array<KivSerialization::EnumName<Kind>, 3> VSDEnumNames(Kind) {
  return {{{Kind::NONE, "NONE"}, {Kind::COIN, "COIN"}, {Kind::RANDOM_HINT, "RANDOM_HINT"}}};
}

// The JSON keys "c" and "ls" differ from the member names, so a test that sees them knows the VSD
// key was used. The defaulted comparison lets whole vectors and maps of Inner be compared at once.
struct Inner {
  int64_t count = 0;
  bool lock = false;
  static auto VSDMembers() {
    using namespace KivSerialization;
    return std::tuple{Field("count", &Inner::count, VSD{.key = "c"}), Field("lock", &Inner::lock, VSD{.key = "ls"})};
  }
  bool operator==(const Inner&) const = default;
};

// Several defaults are deliberately not zero: after a read, title "made" or level 1 means the key
// was absent, while a null would have left an empty text or 0.
struct Sample {
  std::optional<std::string> nickname;
  std::string title = "made";
  int level = 1;
  bool flag = true;
  int16_t small = 0;
  int64_t ticks = 0;
  // Passes through single precision on its way: 0.1 comes back as 0.1f widened to double, and a
  // magnitude beyond float's range fails the read.
  double precise = 0;
  // Stored as whole seconds since the clock's epoch, so fractions of a second are lost.
  std::chrono::system_clock::time_point created{};
  Kind kind = Kind::NONE;
  int legacy = 0;          // NoSerialize without a key: still written, under its own name
  std::string secret;      // NoSerialize with a key: never written, still read
  int first = 0;           // first and second share one key
  int second = 0;
  // The writer logs this type and leaves the key out, while the rest of the record is still
  // written.
  unsigned char tag = 0;   // unsupported kind
  std::vector<std::optional<std::string>> names;
  std::vector<Kind> kinds;
  std::vector<Inner> inners;
  std::map<Kind, int> byKind;
  std::map<int, Inner> byId;
  Inner nested;

  int GetScore() const { return score_; }
  void SetScore(int v) { score_ = v; }

  // The order of this tuple is the order of the keys in the output, and also the order in which a
  // read visits members, apart from properties, which go first. Without a VSD key, the first
  // argument serves as the JSON key.
  static auto VSDMembers() {
    using namespace KivSerialization;
    return std::tuple{
        Field("nickname", &Sample::nickname), Field("title", &Sample::title), Field("level", &Sample::level),
        Field("flag", &Sample::flag), Field("small", &Sample::small), Field("ticks", &Sample::ticks),
        Field("precise", &Sample::precise), Field("created", &Sample::created), Field("kind", &Sample::kind),
        Field("legacy", &Sample::legacy, VSD{.NoSerialize = true}),
        Field("secret", &Sample::secret, VSD{.key = "s", .NoSerialize = true}),
        Field("first", &Sample::first, VSD{.key = "dup"}), Field("second", &Sample::second, VSD{.key = "dup"}),
        Field("tag", &Sample::tag), Field("names", &Sample::names), Field("kinds", &Sample::kinds),
        Field("inners", &Sample::inners), Field("byKind", &Sample::byKind), Field("byId", &Sample::byId),
        Field("nested", &Sample::nested),
        // Listed last, visited first: properties come before fields.
        Property("Score", &Sample::GetScore, &Sample::SetScore, VSD{.key = "score"})};
  }

 private:
  // Private, so the serializer reaches it through the getter and setter given to Property.
  int score_ = 0;
};

// Doubles of this size lie 128 apart, so the odd last digit would change if the number ever passed
// through one.
constexpr int64_t kTicks = 638400000000000123;  // 100-ns ticks of a date in 2024: beyond a double's 53 bits

// Sets all members away from their defaults except nickname, which stays empty so that the write
// meets a null field. Changing a value here means changing the expected text and the round-trip
// checks too.
Sample Filled() {
  Sample s;
  s.title = "Ünïcode 🐟";
  s.level = 12;
  s.flag = false;
  s.small = -300;
  s.ticks = kTicks;
  s.precise = 0.1;
  // 30.9 seconds, to show that the fraction is cut off rather than rounded: 30 is written, not 31.
  s.created = std::chrono::system_clock::time_point(30900ms);
  s.kind = Kind::RANDOM_HINT;
  s.legacy = 4;
  s.secret = "hidden";
  s.first = 1;
  s.second = 2;
  s.tag = 9;
  // The empty element in the middle is dropped on writing, so the list shrinks to two and "b"
  // moves up to index 1.
  s.names = {"a", std::nullopt, "b"};
  s.kinds = {Kind::COIN, Kind::RANDOM_HINT};
  s.inners = {{5, true}};
  s.byKind = {{Kind::COIN, 100}, {Kind::RANDOM_HINT, 2}};
  s.byId = {{7, {3, false}}};
  s.nested = {1, true};
  s.SetScore(42);
  return s;
}

TEST(SerializationTest, WritesMarkedMembersByTheirRules) {
  // Has to exist before the write, since the messages checked at the end are logged during it.
  engine::LogCapture log;
  Json node = KivSerialization::ObjectToJSON(Filled());
  // score leads although it is listed last. nickname, secret and tag are missing, each for its own
  // reason: null, NoSerialize with a key, and unsupported type. first and second both write "dup",
  // and the later value 2 stands.
  EXPECT_EQ(JsonText::Print(node),
            R"({"score":42,"title":"Ünïcode 🐟","level":12,"flag":false,"small":-300,"ticks":638400000000000123,)"
            R"("precise":0.1,"created":30,"kind":1,"legacy":4,"dup":2,"names":["a","b"],"kinds":[0,1],)"
            R"("inners":[{"c":5,"ls":true}],"byKind":{"COIN":100,"RANDOM_HINT":2},"byId":{"7":{"c":3,"ls":false}},)"
            R"("nested":{"c":1,"ls":true}})");
  EXPECT_TRUE(log.Contains("KivSerialization field is null nickname"));
  EXPECT_TRUE(log.Contains("KivSerialization unsupported data unsigned char"));
}

TEST(SerializationTest, WritesIntoAGivenRootKeepingForeignKeys) {
  // "level" sits between two foreign keys on purpose, so that its move out of the middle can be
  // seen.
  Json root = Json::parse(R"({"foreign":1,"level":0,"other":true})");
  Sample s;
  s.level = 3;
  KivSerialization::ObjectToJSON(s, root);
  EXPECT_EQ(root.begin().key(), "foreign");
  EXPECT_EQ(root["other"], true);
  // A rewritten field moves to the end of the object, in member order.
  std::vector<std::string> keys;
  for (auto& [k, v] : root.items()) keys.push_back(k);
  // level has left the second slot, so the foreign key behind it moves up from index 2 to 1.
  EXPECT_EQ(keys[1], "other");
  EXPECT_EQ(root["level"], 3);
}

// Goes through printed text rather than handing the node straight back, so the printer and the
// parser are tested along with the two conversions. Members that lose something on the way are
// compared with the reduced value, not with what Filled set.
TEST(SerializationTest, RoundTripsThroughText) {
  Json node = KivSerialization::ObjectToJSON(Filled());
  auto parsed = JsonText::Parse(JsonText::Print(node));
  ASSERT_TRUE(parsed);
  Sample back;
  ASSERT_TRUE(KivSerialization::FromJSON(*parsed, back));
  EXPECT_EQ(back.ticks, kTicks);
  EXPECT_EQ(back.title, "Ünïcode 🐟");
  EXPECT_EQ(back.small, -300);
  EXPECT_EQ(back.precise, static_cast<double>(0.1f));
  EXPECT_EQ(back.created, std::chrono::system_clock::time_point(30s));
  EXPECT_EQ(back.kind, Kind::RANDOM_HINT);
  // The null element was dropped when writing, so it cannot come back.
  EXPECT_EQ(back.names, (std::vector<std::optional<std::string>>{"a", "b"}));
  EXPECT_EQ(back.kinds, (std::vector<Kind>{Kind::COIN, Kind::RANDOM_HINT}));
  EXPECT_EQ(back.inners, (std::vector<Inner>{{5, true}}));
  EXPECT_EQ(back.byKind, (std::map<Kind, int>{{Kind::COIN, 100}, {Kind::RANDOM_HINT, 2}}));
  EXPECT_EQ(back.byId, (std::map<int, Inner>{{7, {3, false}}}));
  EXPECT_EQ(back.nested, (Inner{1, true}));
  EXPECT_EQ(back.GetScore(), 42);
  EXPECT_EQ(back.first, 2);  // both members read the one shared field
  EXPECT_EQ(back.second, 2);
  EXPECT_EQ(back.secret, "");
}

// A record whose keys are distinct, so a rewrite reuses its nodes.
struct Profile {
  std::optional<std::string> nick;
  std::string title = "t";
  std::vector<std::optional<std::string>> names;
  std::vector<Inner> inners;
  std::map<int, Inner> byId;
  std::map<Kind, int> byKind;
  Inner nested;
  static auto VSDMembers() {
    using namespace KivSerialization;
    return std::tuple{Field("nick", &Profile::nick), Field("title", &Profile::title), Field("names", &Profile::names),
                      Field("inners", &Profile::inners), Field("byId", &Profile::byId),
                      Field("byKind", &Profile::byKind), Field("nested", &Profile::nested)};
  }
};

// Rewriting a node in place must end in the same text as writing the changed record from nothing.
// Comparing text also catches entries left in the wrong order, which matters where a dictionary
// gains an entry between existing ones.
TEST(SerializationTest, ARewriteGivesWhatAFreshWriteGives) {
  Profile before;
  before.nick = "n";
  before.names = {"a", std::nullopt, "b"};
  before.inners = {{1, true}, {2, false}};
  before.byId = {{1, {1, true}}, {5, {5, false}}, {9, {9, true}}};
  before.byKind = {{Kind::COIN, 1}};
  struct Case {
    const char* what;
    std::function<void(Profile&)> change;
  };
  // Key 4 must land between 1 and 5, as the map sorts its keys, and NONE, being -1, must land
  // before COIN. The shorter list starts as ["a","b"] and must end as ["c"], because its empty
  // element is not written.
  const std::vector<Case> cases = {
      {"nothing changed", [](Profile&) {}},
      {"an optional member emptied", [](Profile& p) { p.nick.reset(); }},
      {"a longer text", [](Profile& p) { p.title = std::string(100, 'x'); }},
      {"a list shorter, an element emptied", [](Profile& p) { p.names = {std::nullopt, "c"}; }},
      {"a list longer", [](Profile& p) { p.inners.push_back({3, true}); }},
      {"a dictionary entry inserted in the middle", [](Profile& p) { p.byId[4] = {4, true}; }},
      {"a dictionary entry removed", [](Profile& p) { p.byId.erase(5); }},
      {"a dictionary emptied, another filled", [](Profile& p) { p.byId.clear(); p.byKind[Kind::NONE] = 7; }},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so no case sees the node left by the one before.
    Json node = KivSerialization::ObjectToJSON(before);
    Profile after = before;
    c.change(after);
    KivSerialization::RewriteObjectJSON(after, node);
    EXPECT_EQ(JsonText::Print(node), JsonText::Print(KivSerialization::ObjectToJSON(after))) << c.what;
  }
  // Whatever the node held, even another kind; a record with a repeated key is written afresh.
  for (Json node : {Json(3), Json::array({1, 2}), Json::parse(R"({"nested":[1],"x":1,"title":2})")}) {
    // Unlike ObjectToJSON with a given root, a rewrite keeps no foreign keys: "x" must be gone. A
    // number or array must become an object, and "nested" must change from an array to a record.
    KivSerialization::RewriteObjectJSON(before, node);
    EXPECT_EQ(node, KivSerialization::ObjectToJSON(before)) << node.dump();
  }
  Json node = KivSerialization::ObjectToJSON(Filled());
  Sample other = Filled();
  // second is the later writer of "dup", so the rewritten node must hold 5 there.
  other.second = 5;
  KivSerialization::RewriteObjectJSON(other, node);
  EXPECT_EQ(JsonText::Print(node), JsonText::Print(KivSerialization::ObjectToJSON(other)));
}

TEST(SerializationTest, ReadsNullsAbsentKeysAndUnwrittenMembers) {
  // Starts from filled values, so a member reset by a null can be told from one that was not
  // touched.
  Sample s = Filled();
  auto node = Json::parse(R"({"level":null,"flag":null,"title":null,"precise":null,"created":null,"kind":null,
                               "nested":null,"inners":null,"byKind":null,"s":"from file","legacy":"text","nickname":5})");
  ASSERT_TRUE(KivSerialization::FromJSON(node, s));
  // Null gives a plain 0, not the 1 that the member is declared with.
  EXPECT_EQ(s.level, 0);
  EXPECT_FALSE(s.flag);
  EXPECT_EQ(s.title, "");
  EXPECT_EQ(s.precise, 0);
  EXPECT_EQ(s.created, std::chrono::system_clock::time_point{});
  // Null becomes number 0, which is COIN; the declared default NONE plays no part.
  EXPECT_EQ(s.kind, Kind::COIN);
  // Text where a number is expected gives 0 and does not fail the read.
  EXPECT_EQ(s.legacy, 0);
  // The optional now holds a value: a number in place of text does not leave it at nullopt.
  EXPECT_EQ(s.nickname, "");
  EXPECT_EQ(s.nested, (Inner{1, true}));  // containers and records ignore a null node
  EXPECT_EQ(s.inners.size(), 1u);
  EXPECT_EQ(s.byKind.size(), 2u);
  EXPECT_EQ(s.secret, "from file");
  EXPECT_EQ(s.ticks, kTicks);  // absent: unchanged
  EXPECT_EQ(s.GetScore(), 42);

  // An empty list reads as an empty list, and title, which is absent, keeps its default.
  Sample fresh;
  ASSERT_TRUE(KivSerialization::FromJSON(Json::parse(R"({"names":[],"byId":{}})"), fresh));
  EXPECT_EQ(fresh.title, "made");
  EXPECT_TRUE(fresh.names.empty());
}

// Each text has a good "level", one bad member and a good "nested". Members are visited in
// VSDMembers order, so level is stored before the failure and nested is never reached.
TEST(SerializationTest, ReadFailuresStopTheCallAndKeepWhatWasRead) {
  struct Case {
    const char* json;
    const char* message;
  };
  // The two "small" values lie outside int16_t's -32768 to 32767, the second by just one. "7" and
  // "07" are different texts but the same int key, so the second is a repeat. The seconds in
  // "created" fit int64_t but not the clock's range, and -3.5e38 is just past float's limit of
  // about 3.4e38.
  const Case cases[] = {
      {R"({"level":5,"small":40000,"nested":{"c":9}})", "does not fit"},
      {R"({"level":5,"small":-32769,"nested":{"c":9}})", "does not fit"},
      {R"({"level":5,"byId":{"7":{},"x":{}},"nested":{"c":9}})", "is not a"},
      {R"({"level":5,"byId":{"7":{},"07":{}},"nested":{"c":9}})", "repeats"},
      {R"({"level":5,"byKind":{"GOLD":1},"nested":{"c":9}})", "is not a"},
      {R"({"level":5,"created":9223372036854775807,"nested":{"c":9}})", "out of range"},
      {R"({"level":5,"precise":1e300,"nested":{"c":9}})", "does not fit float"},
      {R"({"level":5,"precise":-3.5e38,"nested":{"c":9}})", "does not fit float"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Sample s;
    auto result = KivSerialization::FromJSON(Json::parse(c.json), s);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
    EXPECT_EQ(s.level, 5);  // read before the failure
    EXPECT_EQ(s.nested.count, 0);  // visited after it
  }
}

// The same kinds of failure as in the stopping read, but here each one is noted in skipped and the
// read goes on to the end and succeeds.
TEST(SerializationTest, SkippingReadLeavesOutOnlyWhatFails) {
  Sample s;
  s.small = 7;
  std::vector<std::string> skipped;
  auto result = KivSerialization::FromJSONSkipping(
      Json::parse(R"({"level":5,"small":40000,"precise":1e300,"byId":{"7":{"c":2},"x":{},"8":{"c":"3"}},)"
                  R"("byKind":{"GOLD":1,"COIN":2},"inners":[{"c":1},{"c":1e300},{"c":3}],"nested":{"c":9}})"),
      s, skipped);
  ASSERT_TRUE(result);
  EXPECT_EQ(s.level, 5);
  EXPECT_EQ(s.small, 7) << "a failed member keeps its value";
  EXPECT_EQ(s.nested.count, 9) << "read after the failures";
  // "x" is dropped. "8" stays although its count is given as text, and no line is reported for it.
  EXPECT_EQ(s.byId.size(), 2u);
  EXPECT_EQ(s.byKind.size(), 1u);
  ASSERT_EQ(s.inners.size(), 3u) << "the innermost failing piece goes, not its element";
  // Element 1 stays in the list with its default count, so the elements after it keep their
  // indexes.
  EXPECT_EQ(s.inners[1].count, 0);
  EXPECT_EQ(s.inners[2].count, 3);
  // A path joins keys with dots and puts a list index in brackets. The size check together with
  // one match per path means nothing else was reported; the order of the lines is left open.
  const std::vector<std::string> paths = {"small", "precise", "inners.[1].c", "byKind.GOLD", "byId.x"};
  ASSERT_EQ(skipped.size(), paths.size());
  for (const std::string& path : paths)
    EXPECT_TRUE(std::any_of(skipped.begin(), skipped.end(), [&](const std::string& line) { return line.starts_with(path + ":"); }))
        << path;
}

// The property getter returns nullopt, so a write logs it as null and leaves out the key, as with
// an empty optional field.
struct BaseRecord {
  int baseField = 1;
  std::optional<std::string> BaseName() const { return std::nullopt; }
  void SetBaseName(std::optional<std::string>) {}
  static auto VSDMembers() {
    using namespace KivSerialization;
    return std::tuple{Field("baseField", &BaseRecord::baseField),
                      Property("BaseName", &BaseRecord::BaseName, &BaseRecord::SetBaseName)};
  }
};

struct DerivedRecord : BaseRecord {
  int ownField = 2;
  int Own() const { return 3; }
  void SetOwn(int) {}
  // Hides the base's function of the same name, so the inherited members must be appended by hand.
  // Putting the base's tuple last is what places ownField before baseField.
  static auto VSDMembers() {
    using namespace KivSerialization;
    return std::tuple_cat(std::tuple{Field("ownField", &DerivedRecord::ownField),
                                     Property("Own", &DerivedRecord::Own, &DerivedRecord::SetOwn)},
                          BaseRecord::VSDMembers());
  }
};

TEST(SerializationTest, DerivedRecordsVisitOwnMembersBeforeInheritedOnes) {
  engine::LogCapture log;
  EXPECT_EQ(JsonText::Print(KivSerialization::ObjectToJSON(DerivedRecord{})), R"({"Own":3,"ownField":2,"baseField":1})");
  EXPECT_TRUE(log.Contains("KivSerialization property is null BaseName"));
}

TEST(SerializationTest, DictionaryKeysParseLikeNumbersAndNames) {
  Sample s;
  // The key "1" is not a name of Kind, so it is taken as a number and gives RANDOM_HINT. Spaces
  // and a plus sign around an int key are accepted: " +12 " is 12.
  ASSERT_TRUE(KivSerialization::FromJSON(Json::parse(R"({"byKind":{"COIN":1,"1":2},"byId":{" +12 ":{"c":4}}})"), s));
  EXPECT_EQ(s.byKind, (std::map<Kind, int>{{Kind::COIN, 1}, {Kind::RANDOM_HINT, 2}}));
  EXPECT_EQ(s.byId.at(12).count, 4);
}

TEST(SerializationTest, StrictReaderRefusesBadText) {
  // Must come back as an error; a parser that recursed without a limit could use up the stack on
  // this many brackets.
  const std::string deep(100000, '[');
  // Among these are text after a complete value, a byte that cannot occur in UTF-8, and a balanced
  // text just one level too deep, which nothing but the depth limit can refuse.
  const std::string cases[] = {"", "{", "[1,]", R"({"a":1} x)", "nul", "\"\xff\"", "{\"a\" 1}", deep,
                               std::string(JsonText::kMaxDepth + 1, '[') + std::string(JsonText::kMaxDepth + 1, ']')};
  for (const std::string& text : cases) {
    std::string error;
    EXPECT_FALSE(JsonText::Parse(text, &error)) << text.substr(0, 20);
    EXPECT_FALSE(error.empty());
  }
  // Exactly kMaxDepth levels still parse, so the limit is inclusive.
  auto deepest = std::string(JsonText::kMaxDepth, '[') + std::string(JsonText::kMaxDepth, ']');
  EXPECT_TRUE(JsonText::Parse(deepest));
  // The largest uint64_t: too big for int64_t and not exact in a double, so it has to be kept as
  // unsigned.
  EXPECT_EQ(JsonText::Parse("18446744073709551615")->get<uint64_t>(), 18446744073709551615u);
}

}  // namespace
