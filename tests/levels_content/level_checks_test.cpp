// The generator's own checks must catch each way a level can be broken; a passing level is the
// small four-by-four crossword the format notes use.
#include "tools/levelgen/level_checks.h"

#include <gtest/gtest.h>

#include <functional>

#include "level_files.h"

namespace {

using engine::Json;

// A placement is x, y and direction, 1 across and 0 down. "cats" fills row 0, "cast" runs down
// from its c at (0, 0) and "sat" from its s at (3, 0), so the cells span exactly 4 by 4. The cases
// below rely on these positions.
Json Example() {
  return Json::parse(R"({"ans":["cats","cast","sat"],"ansfreq":[3,2,1],"layout":[[0,0,1],[0,0,0],[3,0,0]],
    "w":4,"h":4,"add":["sac"],"ext":["act","acts","scat"],"shrt":["at","as"],"bn":1,"tips":"c***","allchars":"catsoe"})");
}

TEST(CheckCrossword, AcceptsAConnectedCrossword) { EXPECT_EQ(levelgen::CheckCrossword(Example()), ""); }

TEST(CheckCrossword, NamesTheBrokenRule) {
  struct Case {
    const char* name;
    std::function<void(Json&)> breakIt;
    const char* expected;
  };
  // Each edit is meant to break one rule and leave the others intact, so that the message found
  // belongs to that rule. "rat" for "sat", for instance, puts an r where "cats" has its s at (3,
  // 0).
  const Case cases[] = {
      {"crossing letters differ", [](Json& l) { l["ans"][2] = "rat"; }, "crossing letters differ"},
      {"three answers in a cell",
       [](Json& l) {
         // "cat" agrees with the letters already there, so the only complaint left is the third
         // answer on the c at (0, 0).
         l["ans"].push_back("cat");
         l["layout"].push_back({0, 0, 1});
       },
       "more than two answers"},
      {"letters touching",
       [](Json& l) {
         // "ate" runs down from (2, 1), right beside the a and t of "sat" at (3, 1) and (3, 2),
         // with no answer across to join them.
         l["ans"].push_back("ate");
         l["layout"].push_back({2, 1, 0});
       },
       "touch in a row"},
      {"two separate crosswords",
       [](Json& l) {
         // "tea" lies in row 5, while "cast" ends in row 3, so nothing connects them. The height
         // grows to 6 to keep the size correct.
         l["ans"].push_back("tea");
         l["layout"].push_back({0, 5, 1});
         l["h"] = 6;
       },
       "connected"},
      {"box away from the origin",
       [](Json& l) {
         // The shift moves the last column from 3 to 4, so the width becomes 5 and still covers
         // every cell.
         for (Json& p : l["layout"]) p[0] = p[0].get<int>() + 1;
         l["w"] = 5;
       },
       "(0, 0)"},
      {"size not the box", [](Json& l) { l["w"] = 5; }, "\"w\" and \"h\""},
      {"placement missing", [](Json& l) { l["layout"].erase(2); }, "one placement per answer"},
      {"two-letter answer", [](Json& l) { l["ans"][2] = "sa"; }, "3 to 8 letters"},
      {"wheel of eight letters",
       [](Json& l) { l = Json::parse(R"({"ans":["abcdefgh"],"ansfreq":[1],"layout":[[0,0,1]],"w":8,"h":1})"); },
       "more than seven"},
  };
  // Each case edits a fresh copy, so no damage carries over to the next.
  for (const Case& c : cases) {
    Json level = Example();
    c.breakIt(level);
    // An accepted level gives an empty message, which contains none of the expected texts, so a
    // missed fault fails here too.
    EXPECT_NE(levelgen::CheckCrossword(level).find(c.expected), std::string::npos)
        << c.name << ": " << levelgen::CheckCrossword(level);
  }
}

TEST(CheckWords, CatchesWordsInTheWrongListOrMissing) {
  const levelgen::Lexicon* lexicon = &levels_content::ShippedLexicon();
  const Json shipped = levels_content::NormalLevels()["100"];
  // The unchanged level must pass first, otherwise the errors below could come from the level
  // itself and not from the edits.
  ASSERT_EQ(levelgen::CheckWords(shipped, *lexicon), "");

  // The removed word can still be spelled from the level's letters, so the check must notice its
  // absence.
  Json missing = shipped;
  missing["ext"].erase(0);
  EXPECT_NE(levelgen::CheckWords(missing, *lexicon).find("in no list"), std::string::npos);
  Json twice = shipped;
  twice["ext"].push_back(shipped["ans"][1]);
  EXPECT_NE(levelgen::CheckWords(twice, *lexicon).find("listed twice"), std::string::npos);
  Json unspellable = shipped;
  unspellable["ext"].push_back("zebra");
  EXPECT_NE(levelgen::CheckWords(unspellable, *lexicon).find("cannot be spelled"), std::string::npos);
  // The word is moved, not copied: left in "ext" as well, it would also be listed twice.
  Json longShort = shipped;
  longShort["shrt"].push_back(shipped["ext"][0]);
  longShort["ext"].erase(0);
  EXPECT_NE(levelgen::CheckWords(longShort, *lexicon).find("wrong list"), std::string::npos);
}

TEST(Lexicon, KeepsBlockedWordsOutAndVariantsAndContractionsOutOfAnswers) {
  const levelgen::Lexicon* lexicon = &levels_content::ShippedLexicon();
  for (const char* blocked : {"hell", "sex", "damn", "cums", "shits"})
    EXPECT_EQ(lexicon->Find(blocked), nullptr) << blocked;
  ASSERT_NE(lexicon->Find("color"), nullptr);
  // Being in the lexicon and being fit for an answer are separate: "color" is found but may not be
  // an answer, while a blocked word is not found at all.
  EXPECT_FALSE(lexicon->Find("color")->answerable);
  ASSERT_NE(lexicon->Find("colour"), nullptr);
  EXPECT_TRUE(lexicon->Find("house")->answerable);
  EXPECT_EQ(lexicon->Find("house")->commonness, 10);
  // "can't" and "won't" are commoner than "cant" and "wont"; "we're" is rarer than "were", and
  // "it's" ties with "its", so those stay answers.
  for (const char* contraction : {"cant", "wont"}) {
    const levelgen::Word* w = lexicon->Find(contraction);
    ASSERT_NE(w, nullptr) << contraction;
    EXPECT_FALSE(w->answerable) << contraction;
    EXPECT_TRUE(w->contraction) << contraction;
  }
  for (const char* kept : {"its", "lets", "were", "well", "shed", "ill"}) {
    ASSERT_NE(lexicon->Find(kept), nullptr) << kept;
    EXPECT_TRUE(lexicon->Find(kept)->answerable) << kept;
  }
  // Apostrophes, names in either case and letters outside ASCII keep a word out entirely.
  for (const char* never : {"don't", "paris", "Paris", "caf\xc3\xa9"})
    EXPECT_EQ(lexicon->Find(never), nullptr) << never;
}

}  // namespace
