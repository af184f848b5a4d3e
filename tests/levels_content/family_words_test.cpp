// Words a family can play: no word of any role in any shipped level is on the word lists or an
// inflection of one, no answer reads as a commoner contraction, and the rules behind that block
// what they must and leave the allow list's innocent words playable.
#include <gtest/gtest.h>

#include <fstream>

#include "level_files.h"
#include "support/engine_fixture.h"
#include "tools/levelgen/word_filter.h"

namespace {

using engine::Json;
using levels_content::ShippedLexicon;
using levels_content::ShippedWordFilter;

// BlockingWord answers with the list entry behind a block, not the word asked about, so each row
// also pins which entry caught it: "hornier" must come back as "horny". The lists are the shipped
// ones, so editing them can change these rows.
TEST(WordFilter, BlocksListedWordsAndEveryInflection) {
  struct Case {
    const char* word;
    const char* blockedBy;  // empty: free to use
  };
  // Short look-alikes guard against inflection rules that reach too far: "butter" and "buttered"
  // must both stay free, so letting a word through has to cover the forms that grow from it.
  const Case cases[] = {
      // Listed words and the inflections the old hand-written list missed.
      {"incest", "incest"},
      {"cums", "cum"},
      {"sperms", "sperm"},
      {"rectums", "rectum"},
      {"retard", "retard"},
      {"chink", "chink"},
      {"kinky", "kinky"},
      {"condom", "condom"},
      {"raped", "rape"},
      {"whores", "whore"},
      {"bitchy", "bitch"},
      {"orgies", "orgy"},
      {"hornier", "horny"},
      {"slutty", "slut"},
      {"pissed", "piss"},
      {"gooks", "gook"},
      {"spics", "spic"},
      {"dagoes", "dago"},
      {"yids", "yid"},
      // Inflections of inflections.
      {"wankers", "wank"},
      {"sluttier", "slut"},
      // Innocent look-alikes: allowed words and the words an allowed word leads to.
      {"butter", ""},
      {"buttered", ""},
      {"dying", ""},
      {"spicy", ""},
      {"spiciest", ""},
      {"pricked", ""},
      {"scatter", ""},
      {"assess", ""},
      {"insect", ""},
      // A fragment blocks itself only: "mes" is listed, "mess" and "messy" are other words.
      {"mes", "mes"},
      {"mess", ""},
      {"messy", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ShippedWordFilter().BlockingWord(c.word), c.blockedBy) << c.word;
}

// The two filter questions differ for the same word: IsCaughtByInflection must say yes while
// IsBlocked says no, which shows that the allow list is what frees it. A word no rule catches
// fails here as a useless entry.
TEST(WordFilter, AllowListWordsStayPlayable) {
  const levelgen::WordFilter& filter = ShippedWordFilter();
  // With an empty allow list the loop below would check nothing and still pass.
  ASSERT_FALSE(filter.Allowed().empty());
  for (const std::string& w : filter.Allowed()) {
    EXPECT_TRUE(filter.IsCaughtByInflection(w)) << w << " needs no place on the allow list";
    EXPECT_FALSE(filter.IsBlocked(w)) << w;
    // A freed word must also be in the lexicon, otherwise no level could use it and the entry
    // would have no effect.
    EXPECT_NE(ShippedLexicon().Find(w), nullptr) << w << " is no word a level may use";
  }
}

TEST(WordFilter, RefusesListFilesItCannotTrust) {
  const testing_support::TempDir dir;
  // Returns the path so that a file can be written right inside the initializers of the cases
  // below.
  auto write = [&](const char* name, const char* text) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // path is handed out.
    std::ofstream(dir.Path() / name) << text;
    return dir.Path() / name;
  };
  // The smallest set that loads, showing each format: a JSON array, lines of a word and its reason
  // with # comments, and one allowed word per line. "smutty" is a form of the listed "smut", so it
  // has a block to be freed from.
  const levelgen::WordFilterFiles good{write("community.json", R"(["smut", "two words", "g-spot"])"),
                                       write("project.txt", "# reasons\nyid slur\n"), write("allowed.txt", "smutty\n")};
  struct Case {
    const char* name;
    levelgen::WordFilterFiles files;
    const char* error;  // empty: loads
  };
  // Each failing row swaps one file and keeps the other two good, so the error can come only from
  // that file. The files are all written while this array is built, before the first Load, so each
  // needs a name of its own. In the last row a blank line precedes "smut", hence the expected
  // ":2:".
  const Case cases[] = {
      {"good files", good, ""},
      {"missing community list", {dir.Path() / "none.json", good.project, good.allowed}, "cannot read"},
      {"community list not an array",
       {write("object.json", R"({"smut": 1})"), good.project, good.allowed},
       "not a JSON array"},
      {"project word without its reason", {good.community, write("p1.txt", "yid\n"), good.allowed}, "one-word reason"},
      {"project reason of two words", {good.community, write("p2.txt", "yid ethnic slur\n"), good.allowed}, ":1:"},
      {"allowed word listed itself", {good.community, good.project, write("a1.txt", "\nsmut\n")}, ":2: \"smut\""},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::optional<levelgen::WordFilter> filter = levelgen::WordFilter::Load(c.files, &error);
    EXPECT_EQ(filter.has_value(), std::string(c.error).empty()) << c.name << ": " << error;
    // An empty expected text is found in any string, so for the good files only the check above
    // decides.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
  std::string error;
  const std::optional<levelgen::WordFilter> filter = levelgen::WordFilter::Load(good, &error);
  ASSERT_TRUE(filter) << error;
  // One word from each side: "yids" is caught through the project list, and "smutty" passes
  // although "smut" is listed.
  EXPECT_EQ(filter->BlockingWord("yids"), "yid");
  EXPECT_EQ(filter->BlockingWord("smutty"), "");
  EXPECT_FALSE(filter->Listed().contains("two words")) << "phrases are no level words";
}

TEST(ShippedFamilyWords, NoWordInAnyRoleIsListedOrAnInflectionOfOne) {
  const levelgen::WordFilter& filter = ShippedWordFilter();
  for (const Json* file : {&levels_content::NormalLevels(), &levels_content::DailyLevels()}) {
    for (const auto& [key, level] : file->items()) {
      for (const char* role : {"ans", "add", "ext", "shrt"}) {
        for (size_t i = 0; i < level[role].size(); ++i) {
          const std::string w = level[role][i].get<std::string>();
          // Used only in the failure message: the first answer is reported as the target. The
          // std::string makes the comparison one of text rather than of pointers.
          const std::string name = role == std::string("ans") && i == 0 ? "target" : role;
          EXPECT_EQ(filter.BlockingWord(w), "") << "level " << key << " " << name << " \"" << w << "\"";
        }
      }
    }
  }
}

// Only the answers and their alternatives are held to this; the "ext" and "shrt" lists are not
// looked at.
TEST(ShippedFamilyWords, NoAnswerOrAlternativeReadsAsAContraction) {
  for (const Json* file : {&levels_content::NormalLevels(), &levels_content::DailyLevels()}) {
    for (const auto& [key, level] : file->items()) {
      for (const char* role : {"ans", "add"}) {
        for (const Json& w : level[role]) {
          const levelgen::Word* word = ShippedLexicon().Find(w.get<std::string>());
          // The word is dereferenced next, so one the lexicon lacks ends the test here, with its
          // level and role named.
          ASSERT_NE(word, nullptr) << "level " << key << " " << role << " " << w;
          EXPECT_FALSE(word->contraction) << "level " << key << " " << role << " " << w;
        }
      }
    }
  }
}

}  // namespace
