/*
 * Exercises the helpers for text, numbers, lists, random draws, JSON and debug output, mostly
 * through tables of input and expected result. Pure functions are tested without an engine. Tests
 * that install a translator, a generator or a reachability function use the engine fixture,
 * because those are shared by the whole run. The random tests also cover a second toolbox that
 * must draw from the same shared generator.
 */
#include "foundation/toolbox/game_utils.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "engine/core/log.h"
#include "foundation/toolbox/v_game_utils.h"
#include "scripted_random.h"
#include "support/engine_fixture.h"

namespace {

TEST(GameUtilsTest, HashStringRunsOverUtf16UnitsFromTheEnd) {
  // Each step multiplies the running value by 33 and xors in a unit. For "a", 5381 * 33 = 177573,
  // and xor 97 gives 177604. For "ab" the b goes in first: 177607, then 177607 * 33 = 5861031, and
  // xor 97 gives 5861062.
  const std::pair<const char*, uint32_t> cases[] = {
      {"", 5381}, {"a", 177604}, {"ab", 5861062}, {"abc", 193415941},
      {"\xC3\xA9", 177484},         // e acute, one unit
      {"\xF0\x9F\x98\x80", 5191800},  // a face outside the basic plane, two units
  };
  for (auto [text, want] : cases) EXPECT_EQ(GameUtils::HashString(text), want) << text;
  EXPECT_EQ(GameUtils::HashString("a", 0), 97u);
  // A negative start is taken as its 32-bit pattern, and the products wrap at 2^32.
  EXPECT_EQ(GameUtils::HashString("abc", -1), 4294894463u);
  EXPECT_EQ(GameUtils::HashString(u"abc"), 193415941u);
}

TEST(GameUtilsTest, IntegerTexts) {
  // 7 is the fallback. Outer spaces are allowed, but the rest must be one complete number, and a
  // value one past the int32 maximum falls back instead of wrapping.
  const std::pair<const char*, int32_t> parses[] = {
      {"12x", 7}, {" 42 ", 42}, {"-17", -17}, {"+3", 3}, {"", 7}, {"-", 7}, {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1}, {"2147483648", 7}, {"4 2", 7}};
  for (auto [text, want] : parses) EXPECT_EQ(GameUtils::ParseWithDefault(text, 7), want) << text;

  // The old entry shows that the output list is replaced, not extended. Parts that are empty or
  // not numbers are dropped.
  std::vector<int32_t> ids = {99};
  GameUtils::SplitStringToIds(ids, "1,x,, 3,-4", ',');
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 3, -4}));

  std::vector<std::vector<int32_t>> groups = {{5}};
  // Groups without a valid number, such as () and (x), leave no empty entry behind.
  GameUtils::SplitStringToIdArrays(groups, "(1,2)(3, 4)()(x)", ',', '(', ')');
  EXPECT_EQ(groups, (std::vector<std::vector<int32_t>>{{1, 2}, {3, 4}}));

  EXPECT_EQ(GameUtils::JoinIdsToString({1, 2, 3}, ';'), "1;2;3");
  EXPECT_EQ(GameUtils::JoinIdsToString({}, ';'), "");

  GameUtils::HostAddress host = GameUtils::ParseHost("example.org:8080");
  EXPECT_EQ(host.host, "example.org");
  EXPECT_EQ(host.port, 8080);
  // Port 0 means that none was given; a port that is not a number ends the same way.
  EXPECT_EQ(GameUtils::ParseHost("example.org").port, 0);
  EXPECT_EQ(GameUtils::ParseHost("example.org:http").port, 0);
}

// The translator, the generators and the reachability test belong to the engine's run.
class GameUtilsRunTest : public testing_support::EngineTest {};

TEST_F(GameUtilsRunTest, TextIdsTranslateThroughTheInstalledFunction) {
  // Nothing is installed yet, so the id itself comes back.
  EXPECT_EQ(GameUtils::Localization("TID_CODE_JAN"), "TID_CODE_JAN");
  GameUtils::SetTranslator([](std::string_view tid) {
    // Static, so the installed function can use it beyond this statement. The transparent
    // comparison allows lookup by string_view without building a string.
    static const std::map<std::string, std::string, std::less<>> table = {
        {"TID_CODE_JANUARY", "January {0}"}, {"TID_CODE_ABB_MAY", "May {0}"}, {"TID_CODE_DEC", "{0} Dec"},
        {"TID_HELLO", "Hi {0}, {1:D2}"}};
    auto found = table.find(tid);
    return found != table.end() ? found->second : std::string(tid);
  });
  EXPECT_EQ(GameUtils::FromDateMonth(DateTime(2024, 1, 9)), "January 9");
  EXPECT_EQ(GameUtils::FromDateAbbMonth(DateTime(2024, 5, 31)), "May 31");
  EXPECT_EQ(GameUtils::FormatDateToDayMonth(DateTime(2023, 12, 25)), "25 Dec");
  EXPECT_EQ(GameUtils::Localization("TID_HELLO", "Ann", 3), "Hi Ann, 03");
  EXPECT_EQ(GameUtils::ToLocalizedString(1234, "F0"), "1234");
  EXPECT_EQ(GameUtils::ToLocalizedString(0.99f, "F2"), "0.99");
  EXPECT_EQ(GameUtils::ToLocalizedString(int64_t{5}, "F2"), "5.00");
}

TEST(GameUtilsTest, DayAndPriceTexts) {
  // 11, 12 and 13 take TH despite their last digit, while 21, 22 and 23 follow it.
  const std::pair<int32_t, const char*> days[] = {{1, "1ST"},   {2, "2ND"},   {3, "3RD"},   {4, "4TH"},
                                                  {11, "11TH"}, {12, "12TH"}, {13, "13TH"}, {21, "21ST"},
                                                  {22, "22ND"}, {23, "23RD"}, {30, "30TH"}};
  for (auto [day, want] : days) EXPECT_EQ(GameUtils::FormatDay(day), want);

  // A space goes between a leading currency sign and the amount, whose minus sign counts as part
  // of it. Prices that start with the amount, already have the space or have no amount stay
  // unchanged. The yen literal is split because a hex escape would otherwise swallow the digits
  // after it.
  const std::pair<const char*, const char*> prices[] = {
      {"$0.99", "$ 0.99"},
      {"US$1.99", "US$ 1.99"},
      {"0,99 \xE2\x82\xAC", "0,99 \xE2\x82\xAC"},
      {"\xE2\x82\xAC-1,50", "\xE2\x82\xAC -1,50"},
      {"\xC2\xA5" "120", "\xC2\xA5 120"},
      {"$", "$"},
      {"$ 1", "$ 1"},
  };
  for (auto [price, want] : prices) EXPECT_EQ(GameUtils::InsertSpaceIntoIapPrice(price), want) << price;
}

TEST(GameUtilsTest, ListHelpers) {
  std::vector<int> list = {5, 6, 7};
  // The last element fills the gap, so order is not kept: 7 moves to the front.
  GameUtils::UnorderedListFastRemoveAt(list, 0);
  EXPECT_EQ(list, (std::vector<int>{7, 6}));
  GameUtils::UnorderedListFastRemoveAt(list, 1);
  EXPECT_EQ(list, std::vector<int>{7});
  // An index past the end changes nothing.
  GameUtils::UnorderedListFastRemoveAt(list, 4);
  EXPECT_EQ(list, std::vector<int>{7});

  std::unordered_set<int> set = {1};
  EXPECT_EQ(GameUtils::AddRange(set, std::vector<int>{1, 2, 3}).size(), 3u);

  // An empty list yields the element type's default value.
  EXPECT_EQ(GameUtils::RandomElement(std::vector<int>{}), 0);
}

TEST_F(GameUtilsRunTest, ShufflesDrawFromTheSharedGeneratorNotTheGlobalOne) {
  // Draws 0, 0: swap(0, 2) then swap(0, 1).
  auto scripted = std::make_unique<ScriptedRandom>(std::deque<int32_t>{0, 0, 1, 4});
  // Set takes ownership, so this plain pointer is kept for inspection and is valid only until the
  // generator is replaced.
  ScriptedRandom* random = scripted.get();
  SharedRandom().Set(std::move(scripted));
  auto global = std::make_unique<ScriptedRandom>(std::deque<int32_t>{});
  ScriptedRandom* untouched = global.get();
  GlobalRandom().Set(std::move(global));
  std::vector<int> list = {1, 2, 3};
  // The bounds asked for are 3, then 2. With both draws 0 the list goes from 1, 2, 3 to 3, 2, 1
  // and then 2, 3, 1.
  GameUtils::Shuffle(list);
  EXPECT_EQ(list, (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(random->Asked(), (std::vector<int32_t>{3, 2}));

  // The SDK toolbox goes on with the same generator: draws 1 then 4.
  std::vector<int> pair = {1, 2};
  // A draw of 1 swaps the second element with itself, so the pair stays as it was.
  KivSDK::VGameUtils::Shuffle(pair);
  EXPECT_EQ(pair, (std::vector<int>{1, 2}));
  EXPECT_EQ(KivSDK::VGameUtils::NextRandom(2, 6), 4);
  EXPECT_EQ(KivSDK::VGameUtils::NextRandom(0), 0);
  EXPECT_TRUE(untouched->Asked().empty());
  // Takes the scripted generator away, after which random must not be used. The next draw is no
  // longer known in advance, so only its range is checked.
  SharedRandom().Set(nullptr);
  double d = KivSDK::VGameUtils::NextDouble();
  EXPECT_TRUE(d >= 0 && d < 1);
}

TEST(GameUtilsTest, BitsAndNumbers) {
  EXPECT_FALSE(GameUtils::BitAny(0, 0xFF));
  EXPECT_TRUE(GameUtils::BitAny(0b1010, 0b0010));
  // An empty mask asks for no bits and so is satisfied. The next mask, 0110, shares just one of
  // its two bits with the value, which is not enough.
  EXPECT_TRUE(GameUtils::BitYes(0b1010, 0));
  EXPECT_FALSE(GameUtils::BitYes(0b1010, 0b0110));
  EXPECT_TRUE(GameUtils::BitNo(0b1010, 0b0101));
  EXPECT_EQ(GameUtils::BitErase(0b1111, 0b0101), 0b1010);
  // Sums past either int32 limit stay at that limit.
  EXPECT_EQ(GameUtils::SafePlus(2147483647, 1), 2147483647);
  EXPECT_EQ(GameUtils::SafePlus(-2147483647 - 1, -1), -2147483647 - 1);
  EXPECT_EQ(GameUtils::SafePlus(2, 3), 5);
  EXPECT_TRUE(GameUtils::FloatEqual(1.0f, 1.0000005f));
  EXPECT_FALSE(GameUtils::FloatEqual(1.0f, 1.00001f));
  EXPECT_TRUE(GameUtils::FloatEqual(1.0f, 1.4f, 0.5f));
  EXPECT_TRUE(GameUtils::FloatApproximateEqual(1.0f, 1.009f));
  EXPECT_FALSE(GameUtils::FloatApproximateEqual(1.0f, 1.02f));
  EXPECT_TRUE(GameUtils::DoubleEqual(1.0, 1.000000005));
  EXPECT_FALSE(GameUtils::DoubleEqual(1.0, 1.0000001));
}

TEST(GameUtilsTest, JsonAndEncodingHelpers) {
  engine::LogCapture log;
  std::optional<engine::Json> parsed = GameUtils::TryParse(R"({"a": [1, 2]})");
  ASSERT_TRUE(parsed);
  EXPECT_EQ((*parsed)["a"][1], 2);
  EXPECT_FALSE(GameUtils::TryParse("{\"a\":"));
  // Two parses ran but one line was logged, so success is silent.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);

  EXPECT_EQ(GameUtils::StringToJson("a\"b/c\\d\n\t\r\b\f"), "a\\\"b\\/c\\\\d\\n\\t\\r\\b\\f");
  // The escaped backslash pair disappears completely instead of turning into one backslash.
  EXPECT_EQ(GameUtils::NormalizeJsonString("a\\\"b\\\\"), "a\"b");
  const std::pair<const char*, const char*> base64[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"\xC3\xA9", "w6k="}};
  for (auto [text, want] : base64) EXPECT_EQ(GameUtils::ConvertToBase64(text), want);

  EXPECT_EQ(GameUtils::GetHash(""), std::string(32, '0'));
  EXPECT_EQ(GameUtils::GetHash("0123456789ABCDEF0123456789abcdef"), "0123456789abcdef0123456789abcdef");
  // Short input is filled up with zeros on the right to 32 digits; text that is not hexadecimal
  // gives zeros only and a log line.
  EXPECT_EQ(GameUtils::GetHash("ab12"), "ab120000000000000000000000000000");
  EXPECT_EQ(GameUtils::GetHash("xyz"), std::string(32, '0'));
  EXPECT_TRUE(log.Contains("OTA >> exception occurred while parse hash string: "));

  std::istringstream stream("ab");
  EXPECT_FALSE(GameUtils::Eof(stream));
  stream.get();
  stream.get();
  // Both characters are read, but the stream's own end flag is not set until a read fails, so the
  // helper has to look ahead.
  EXPECT_TRUE(GameUtils::Eof(stream));
}

TEST_F(GameUtilsRunTest, NetworkReachabilityComesFromTheDevice) {
  EXPECT_TRUE(GameUtils::IsNetValid());
  GameUtils::SetNetworkReachability([] { return false; });
  EXPECT_FALSE(GameUtils::IsNetValid());
  // An empty function removes the override and brings the default answer back.
  GameUtils::SetNetworkReachability({});
  EXPECT_TRUE(GameUtils::IsNetValid());
}

TEST(GameUtilsTest, DebugTexts) {
  EXPECT_EQ(GameUtils::FormatString(std::vector<int>{1, 2}, "T", false), "T\n1,2,");
  EXPECT_EQ(GameUtils::FormatString(std::vector<std::string>{"a", "b"}, "T", true), "T\n\ta\n\tb\n");
  std::vector<int> list = {1, 2, 3, 4};
  EXPECT_EQ(GameUtils::FormatString(list, 1, 2), "2, 3, ");
  // A negative start prints the whole list, and the next case shows a range running past the end
  // cut to what exists.
  EXPECT_EQ(GameUtils::FormatString(list, -1, 2), "1, 2, 3, 4, ");
  EXPECT_EQ(GameUtils::FormatString(list, 3, 9), "4, ");
  EXPECT_EQ(GameUtils::ToPrettyString(std::map<std::string, int>{}), "{}");
  EXPECT_EQ(GameUtils::ToPrettyString(std::map<std::string, int>{{"a", 1}, {"b", 2}}), "{ a=1  b=2 }");
  std::string stack = GameUtils::StackTrace();
  EXPECT_EQ(stack.rfind("\r\n FileName: ", 0), 0u);
  EXPECT_NE(stack.find(" Function: "), std::string::npos);
}

}  // namespace
