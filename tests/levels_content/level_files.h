// The committed level files and the word lists they were built from, each loaded once per test
// program (they are large and never change here).
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/json.h"
#include "tools/levelgen/lexicon.h"
#include "tools/levelgen/word_filter.h"

namespace levels_content {

// Reads the file anew at each call and in binary mode, so the text can be compared byte for byte
// with a bundle entry or generated output. A file that does not open gives an empty string, not a
// failure.
inline std::string LevelFileText(const std::string& name) {
  std::ifstream in(std::string(QUILL_SOURCE_DIR) + "/resources/levels/" + name + ".json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The static is parsed at the first call and then shared, so references and iterators taken from
// it stay valid for the rest of the test.
inline const engine::Json& NormalLevels() {
  static const engine::Json levels = engine::Json::parse(LevelFileText("level_en_1"));
  return levels;
}

inline const engine::Json& DailyLevels() {
  static const engine::Json levels = engine::Json::parse(LevelFileText("level_en_daily_challenge"));
  return levels;
}

inline const levelgen::WordFilter& ShippedWordFilter() {
  static const levelgen::WordFilter filter = [] {
    std::string error;
    std::optional<levelgen::WordFilter> loaded =
        levelgen::WordFilter::Load(levelgen::WordFilterFiles::In(LEVELGEN_WORDLISTS), &error);
    // The failure lands on whichever test asks first. The empty filter returned next is kept as
    // well, so later tests in the same run get it with no second report.
    if (!loaded) ADD_FAILURE() << error;
    return loaded ? std::move(*loaded) : levelgen::WordFilter{};
  }();
  return filter;
}

inline const levelgen::Lexicon& ShippedLexicon() {
  static const levelgen::Lexicon lexicon = [] {
    levelgen::LexiconOptions options;
    // The options take the filter's address. Calling it here also finishes building the filter
    // before the lexicon, so at exit the lexicon is destroyed first.
    options.filter = &ShippedWordFilter();
    std::string error;
    std::optional<levelgen::Lexicon> loaded = levelgen::Lexicon::Load(options, &error);
    if (!loaded) ADD_FAILURE() << error;
    return loaded ? std::move(*loaded) : levelgen::Lexicon{};
  }();
  return lexicon;
}

}  // namespace levels_content
