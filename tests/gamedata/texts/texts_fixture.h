// A small string table for the text tests, loaded over the registry's "string" table.
#pragma once

#include <string>

#include "gamedata/tables/table_manager.h"
#include "support/engine_fixture.h"

namespace texts_test {

// `chsAvailable` is the TID_LANGUAGE_AVAILABLE cell of the CHS column ("" leaves the row out).
inline std::string StringTable(const std::string& chsAvailable = "1") {
  std::string text =
      "TID_HELLO\thello\tHello\t你好\n"
      "TID_A_B\ta b\tSpaced\t空格\n"
      "TID_COUNT\tcount\t{0} coins\t{0} 金币\n"
      "TID_TWO\ttwo\t{0} and {1}\t{0} 和 {1}\n"
      "TID_LINES\tlines\tone\\ntwo\tone\\\\ntwo\n"
      "TID_QUOTE\tquote\tsay \\\"hi\\\"\t说 \\\"嗨\\\"\n"
      "TID_ONLY_CHS\tonly\t\t只有中文\n";
  if (!chsAvailable.empty()) text += "TID_LANGUAGE_AVAILABLE\tavailable\t1\t" + chsAvailable + "\n";
  return text;
}

class TextsTest : public testing_support::EngineTest {
 protected:
  explicit TextsTest(const std::string& chsAvailable = "1") {
    VTableManager::Instance().LoadOneTable("string", StringTable(chsAvailable));
  }
};

}  // namespace texts_test
