/*
 * Exercises the typed preference objects, which wrap one key each of the engine's preference
 * store. A write passes through the object into the store, then to disk if auto-save is on, and is
 * announced to subscribers. The tests go round the objects and set or read the store directly to
 * see when a value is compared, cached or left alone. Declarations are also listed in a registry
 * shared by the whole run, whose printed form is checked as well.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/io/file_writer.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/prefs.h"
#include "foundation/persist/prefs_tools.h"
#include "support/engine_fixture.h"

namespace {

using DevCore::PrefsTools;

// The numbers are what gets stored, while the names in the table below are used for printing.
enum class Hand { Right = 0, Left = 1 };
constexpr std::array<KivSerialization::EnumName<Hand>, 2> VSDEnumNames(Hand) {
  return {{{Hand::Right, "Right"}, {Hand::Left, "Left"}}};
}

// A record for the JSON tests. VSDMembers() ties each stored name to its member, and the defaulted
// comparison lets whole records be checked at once.
struct Offer {
  int id = 0;
  std::string name;
  static auto VSDMembers() {
    using namespace KivSerialization;
    return std::tuple{Field("id", &Offer::id), Field("name", &Offer::name)};
  }
  bool operator==(const Offer&) const = default;
};

// The registry lives for the whole run, so every test declares keys of its own.
class PrefsToolsTest : public testing_support::EngineTest {
 protected:
  engine::Prefs& Store() { return Eng().GetPrefs(); }
  // Waits until the background writer is idle, for at most five seconds, so that a write still
  // under way is not mistaken for none.
  bool OnDisk() const {
    engine_->GetFileWriter().WaitIdle(std::chrono::seconds(5));
    return std::filesystem::exists(engine_->GetPrefs().File());
  }
};

TEST_F(PrefsToolsTest, WritesEqualToTheStoredFormChangeNothing) {
  int calls = 0;
  // The last argument switches auto-save on, so an accepted SetValue() would reach the disk and
  // show up in the final check.
  auto count = PrefsTools::PrefsInt("t1.count", [&](auto&) { ++calls; }, true);
  count->SetValue(0);  // absent reads as 0
  EXPECT_FALSE(Store().HasKey("t1.count"));
  // InitValue() fills the absent key without announcing it or flushing. The SetValue(5) that
  // follows equals the stored value and is dropped.
  count->InitValue(5);
  EXPECT_EQ(count->Value(), 5);
  count->SetValue(5);
  auto text = PrefsTools::PrefsString("t1.text", [&](auto&) { ++calls; }, true);
  text->SetValue("");
  EXPECT_FALSE(Store().HasKey("t1.text"));
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(OnDisk());  // nothing was flushed
}

TEST_F(PrefsToolsTest, AcceptedWritesStoreFlushAndAnnounceInOrder) {
  std::vector<std::string> heard;
  auto flag = PrefsTools::PrefsBool("t2.flag", [&](DevCore::IPrefsTools<bool>& v) {
    heard.push_back("first " + std::string(v.Value() ? "true" : "false"));
  });
  int second = flag->SubscribeValueChanged([&](auto&) { heard.push_back("second"); });
  // Any number other than 0 reads as true, but SetValue(true) is compared in stored form: 1 is not
  // 2, so it is written and announced although the value seen by callers stays true.
  Store().SetInt("t2.flag", 2);
  EXPECT_TRUE(flag->Value());
  flag->SetValue(true);  // 1 differs from the stored 2
  EXPECT_EQ(Store().GetInt("t2.flag"), 1);
  // The callback given at declaration comes first, and it already reads the new value.
  EXPECT_EQ(heard, (std::vector<std::string>{"first true", "second"}));
  EXPECT_TRUE(Store().IsDirty());  // no auto-save: in the store, not yet on disk
  EXPECT_FALSE(OnDisk());

  flag->UnsubscribeValueChanged(second);
  flag->SetAutoSave(true);
  flag->SetValue(false);
  // Two calls were heard before; with the second subscriber gone, this write adds one.
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_FALSE(Store().IsDirty());
  EXPECT_TRUE(OnDisk());
}

TEST_F(PrefsToolsTest, InitValueKeepsAnyExistingEntry) {
  int calls = 0;
  // The key exists but holds a string. InitValue() looks at existence and not at type, so it
  // leaves the text in place, and reading it as an integer gives 0.
  Store().SetString("t3.level", "text");
  auto level = PrefsTools::PrefsInt("t3.level", [&](auto&) { ++calls; });
  level->InitValue(9);
  EXPECT_EQ(Store().GetString("t3.level"), "text");
  EXPECT_EQ(level->Value(), 0);
  auto hand = PrefsTools::PrefsEnum<Hand>("t3.hand");
  EXPECT_EQ(&hand->InitValue(Hand::Left), hand.get());  // chains
  EXPECT_EQ(Store().GetInt("t3.hand"), 1);
  EXPECT_EQ(calls, 0);
}

TEST_F(PrefsToolsTest, ADuplicateDeclarationReplacesTheListedObject) {
  auto first = PrefsTools::PrefsInt("t4.key");
  // Same key with another type: the new object takes the place in the list and the clash is logged
  // once. Both objects still read and write the one stored entry.
  auto second = PrefsTools::PrefsEnum<Hand>("t4.key");
  auto other = PrefsTools::PrefsFloat("t4.ratio");
  EXPECT_EQ(log_.Count("prefs:t4.key already define"), 1);
  second->SetValue(Hand::Left);
  other->SetValue(0.5f);
  first->SetValue(3);  // the older object still works on the key
  std::string trace = PrefsTools::LogTrace();
  // The listed object is the enum one. It has no name for 3 and prints the number, whereas 1
  // prints as "Left" below. The text is searched and not compared whole, because the registry also
  // holds keys of other tests.
  EXPECT_NE(trace.find("[t4.key, t4.key:3]\n[t4.ratio, t4.ratio:0.5]\n"), std::string::npos) << trace;
  Store().SetInt("t4.key", 1);
  EXPECT_NE(PrefsTools::LogTrace().find("[t4.key, t4.key:Left]"), std::string::npos);
}

TEST_F(PrefsToolsTest, JsonValuesKeepTheirRecord) {
  int calls = 0;
  auto offer = PrefsTools::PrefsJson<Offer>("t5.offer", [&](auto&) { ++calls; }, true);
  EXPECT_EQ(offer->Value(), std::nullopt);
  offer->SetValue(Offer{1, "pack"});
  // Integers and strings skip an equal write; JSON values do not, so this makes the second call.
  offer->SetValue(Offer{1, "pack"});  // equal records still write and announce
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Store().GetString("t5.offer"), R"({"id":1,"name":"pack"})");
  EXPECT_FALSE(Store().IsDirty());
  Store().SetString("t5.offer", R"({"id":2})");  // not seen once loaded
  EXPECT_EQ(offer->Value(), (Offer{1, "pack"}));
  offer->SetValue(std::nullopt);
  // The fallback "x" would come back if the key were missing, so clearing the record keeps the key
  // with an empty text.
  EXPECT_EQ(Store().GetString("t5.offer", "x"), "");

  // Save() of a value never read keeps what is stored.
  Store().SetString("t5.kept", R"({"id":7,"name":"kept"})");
  auto kept = PrefsTools::PrefsJson<Offer>("t5.kept");
  kept->InitValue(Offer{8, "init"});
  // InitValue() found an entry and did not take over its own record, so Save() has nothing newer
  // to write and must not replace the stored text with an empty or initial one.
  kept->Save();
  EXPECT_EQ(Store().GetString("t5.kept"), R"({"id":7,"name":"kept"})");
  EXPECT_EQ(kept->ToString(), R"(t5.kept:{"id":7,"name":"kept"})");
}

TEST_F(PrefsToolsTest, AnUnreadableJsonValueIsNoRecordUntilWritten) {
  Store().SetString("t6.bad", "{not json");
  auto bad = PrefsTools::PrefsJson<Offer>("t6.bad");
  EXPECT_EQ(bad->Value(), std::nullopt);
  // The failed parse is remembered: the second read gives no record again and logs nothing more.
  EXPECT_EQ(bad->Value(), std::nullopt);
  EXPECT_EQ(log_.Count("Get Prefs:t6.bad throw exception:"), 1);
  // Writing replaces the unreadable state, and the value can be read normally from then on.
  bad->SetValue(Offer{3, ""});
  EXPECT_EQ(bad->Value(), (Offer{3, ""}));
}

}  // namespace
