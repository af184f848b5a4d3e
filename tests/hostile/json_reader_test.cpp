/*
 * Pins which texts the strict JSON reader accepts and what it says when it refuses one, then how
 * it treats repeated keys and very large objects. The same table also goes through two other
 * parsing entry points, which must accept and refuse exactly the same texts, so a change to one
 * reader that the others do not share fails here.
 */
#include <gtest/gtest.h>

#include "engine/core/json_parse.h"
#include "foundation/persist/json_text.h"
#include "foundation/toolbox/game_utils.h"
#include "hostile/hostile_fixture.h"

namespace {

using engine::Json;

// The text is a std::string because some cases hold NUL bytes, at which a C string would end. The
// error is a fragment to be found in the message.
struct Case {
  const char* name;
  std::string text;
  const char* error;  // nullptr: the text is read
};

TEST(StrictReaderHostileTest, RefusesWholeDocumentsOnly) {
  // 256 levels are read and 257 are not. An integer too long for 64 bits falls back to a float,
  // but 1e400 is beyond a double and is refused. In the UTF-8 case, 0xC3 opens a two-byte
  // character and 0x28 cannot continue it.
  const Case cases[] = {
      {"nesting of a hundred thousand arrays", hostile::Nested(100000), "nesting deeper than 256"},
      {"nesting of a hundred thousand objects", hostile::Nested(100000, R"({"a":)", "}"), "nesting deeper than 256"},
      {"nesting at the limit", hostile::Nested(256), nullptr},
      {"one past the limit", hostile::Nested(257), "nesting deeper than 256"},
      {"trailing NUL then garbage", hostile::WithNul("{}", "garbage"), "NUL byte"},
      {"trailing NUL alone", hostile::WithNul("{\"a\": 1}", ""), "NUL byte"},
      {"NUL inside a text", hostile::WithNul("[\"a", "\"]"), "NUL byte"},
      {"trailing document", "{} {}", "syntax error"},
      {"trailing word", "[1] x", "syntax error"},
      {"trailing white space", "{\"a\": [1, 2]} \n\t", nullptr},
      {"number beyond a double", "[1e400]", "number overflow"},
      {"negative number beyond a double", "{\"a\": -1e999}", "number overflow"},
      {"integer beyond 64 bits becomes a float", "[123456789012345678901234567890]", nullptr},
      {"invalid UTF-8", "[\"\xc3\x28\"]", "syntax error"},
      {"empty text", "", "syntax error"},
      {"lone surrogate escape", R"(["\ud800"])", "syntax error"},
  };
  for (const Case& c : cases) {
    std::string error;
    std::optional<Json> tree = engine::ParseJson(c.text, &error);
    EXPECT_EQ(tree.has_value(), c.error == nullptr) << c.name << ": " << error;
    if (c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
    // Only acceptance is compared here, not the wording of the error.
    EXPECT_EQ(JsonText::Parse(c.text).has_value(), tree.has_value()) << c.name;
    EXPECT_EQ(GameUtils::TryParse(c.text).has_value(), tree.has_value()) << c.name;
  }
}

TEST(StrictReaderHostileTest, RepeatedKeysKeepTheirFirstPlaceAndLastValue) {
  // Below and above the size from which an object is read through its own index.
  for (int extra : {0, 40}) {
    std::string text = R"({"b": 1, "a": 2)";
    for (int i = 0; i < extra; ++i) text += ",\"k" + std::to_string(i) + "\": " + std::to_string(i);
    text += R"(, "b": {"x": [3]}})";
    std::optional<Json> tree = engine::ParseJson(text);
    ASSERT_TRUE(tree) << extra;
    // The second "b" adds no entry: with 40 extra keys the object holds 42, not 43.
    EXPECT_EQ(tree->size(), 2u + extra);
    EXPECT_EQ(tree->begin().key(), "b");
    EXPECT_EQ((*tree)["b"], Json::parse(R"({"x": [3]})"));
    EXPECT_EQ(*tree, Json::parse(text)) << "the same tree as the library's own reader";
  }
}

TEST(StrictReaderHostileTest, AHundredThousandKeysReadInOrder) {
  std::string text = "{";
  for (int i = 0; i < 100000; ++i) text += (i ? ",\"key" : "\"key") + std::to_string(i) + "\":" + std::to_string(i);
  text += "}";
  std::optional<Json> tree = engine::ParseJson(text);
  ASSERT_TRUE(tree);
  // The keys are all different, so a smaller count would mean that some were lost or merged.
  ASSERT_EQ(tree->size(), 100000u);
  EXPECT_EQ(std::prev(tree->end()).key(), "key99999");
  EXPECT_EQ((*tree)["key4242"], 4242);
}

}  // namespace
