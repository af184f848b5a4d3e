// The text format shared by every table and its load errors.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "gamedata/tables/table_ads_cd.h"
#include "gamedata/tables/table_exception.h"
#include "gamedata/tables/table_fish.h"
#include "gamedata/tables/table_game_config.h"
#include "gamedata/tables/table_string.h"
#include "table_set.h"

namespace {

// Pins down the tab-separated text format through a few small tables: which texts load, which fail
// and with what error. A load splits the text into rows, checks the key and the cell count and
// converts the cells, and the table takes the new rows when the whole text is good. Structural
// faults raise the table's own exception with an exact message, while number faults surface as the
// standard invalid_argument or out_of_range. The malformed cases run as one parameterised test,
// and the rest cover order, keys, line endings and reloads.
enum class Fault { None, TableError, InvalidArgument, OutOfRange };

// The message is compared for table errors alone, so number faults leave it empty.
struct MalformedCase {
  const char* name;
  std::string text;
  Fault fault;
  std::string message;  // exact text of a table error
};

class MalformedAdsCd : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedAdsCd, FailsWithItsError) {
  const MalformedCase& c = GetParam();
  VTableAdsCd table;
  try {
    table.LoadTable(c.text);
    // Reached when nothing was thrown, so it fails every case that expected an error.
    EXPECT_EQ(c.fault, Fault::None) << "loaded, but should have failed";
  } catch (const VTableException& e) {
    EXPECT_EQ(c.fault, Fault::TableError);
    EXPECT_EQ(std::string(e.what()), c.message);
  } catch (const std::out_of_range&) {
    EXPECT_EQ(c.fault, Fault::OutOfRange);
  } catch (const std::invalid_argument&) {
    EXPECT_EQ(c.fault, Fault::InvalidArgument);
  }
}

// A row of ads_cd has four cells. The key is checked before the count: a line of tabs fails for
// its empty key, while a single space is a key and fails for its one cell. Integer keys are
// compared as numbers, so 07 repeats 7. Spaces, a plus sign and a carriage return around an
// integer are accepted, and -2147483648 still fits, but 2147483648 is one too many.
INSTANTIATE_TEST_SUITE_P(
    Rows, MalformedAdsCd,
    ::testing::Values(
        MalformedCase{"EmptyKey", "1\t1\t10\t60\n\t11\t20\t30\n", Fault::TableError,
                      "Read File ads_cd as key is Empty Fail!!!"},
        MalformedCase{"OnlyTabs", "\t\t\t\n", Fault::TableError, "Read File ads_cd as key is Empty Fail!!!"},
        MalformedCase{"OneSpace", " \n", Fault::TableError, "Load  , ads_cd error as CodeSize:4 not Equal DataSize:1"},
        MalformedCase{"TooFewCells", "1\t1\t10\n", Fault::TableError,
                      "Load 1, ads_cd error as CodeSize:4 not Equal DataSize:3"},
        MalformedCase{"TooManyCells", "9\t1\t10\t60\t\n", Fault::TableError,
                      "Load 9, ads_cd error as CodeSize:4 not Equal DataSize:5"},
        MalformedCase{"NotAnInteger", "1\tone\t10\t60\n", Fault::InvalidArgument, ""},
        MalformedCase{"EmptyIntegerCell", "1\t\t10\t60\n", Fault::InvalidArgument, ""},
        MalformedCase{"DecimalInIntegerCell", "1\t1.5\t10\t60\n", Fault::InvalidArgument, ""},
        MalformedCase{"SignOnly", "1\t-\t10\t60\n", Fault::InvalidArgument, ""},
        MalformedCase{"Beyond32Bits", "1\t2147483648\t10\t60\n", Fault::OutOfRange, ""},
        MalformedCase{"DuplicateKeyWithLeadingZero", "7\t1\t10\t60\n07\t11\t20\t30\n", Fault::InvalidArgument, ""},
        MalformedCase{"SpacesSignsAndCarriageReturns", " 7 \t+1\t-2147483648\t60\r\n8\t1\t2\t3\r\n", Fault::None, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableFormat, EmptyTextsGiveEmptyTables) {
  for (const char* text : {"", "\n", "\n\n\n"}) {
    VTableAdsCd table;
    table.LoadTable(text);
    EXPECT_TRUE(table.entries().empty());
    // An unknown id gives null, also on an empty table.
    EXPECT_EQ(table.GetEntryByID(0), nullptr);
  }
}

TEST(TableFormat, RowsKeepFileOrderAndIntegerKeysAreParsed) {
  VTableAdsCd table;
  table.LoadTable("\n 20 \t1\t10\t60\n\n007\t11\t20\t30");  // empty lines skipped, no final line feed
  ASSERT_EQ(table.entries().size(), 2u);
  // The order is that of the text and not sorted by id: 20 comes before 7.
  EXPECT_EQ(table.entries()[0]->Id, 20);
  EXPECT_EQ(table.entries()[1]->Id, 7);
  ASSERT_NE(table.GetEntryByID(7), nullptr);
  EXPECT_EQ(table.GetEntryByID(7)->CdTime, 30);
  EXPECT_EQ(table.GetEntryByID(7)->strCol[0], "007");  // the cells as read
}

TEST(TableFormat, CarriageReturnStaysInTheLastTextCell) {
  VTableString table;
  // Integer cells tolerate the carriage return of a Windows line ending, but a text cell keeps it.
  // The second row's last cell holds nothing else.
  table.LoadTable("TID_A\ta\tHello\tNi hao\r\nTID_B\tb\tBye\t\r\n");
  ASSERT_EQ(table.entries().size(), 2u);
  EXPECT_EQ(table.GetEntryByID("TID_A")->Chs, "Ni hao\r");
  EXPECT_EQ(table.GetEntryByID("TID_B")->Chs, "\r");
  EXPECT_EQ(table.GetEntryByID("TID_A")->En, "Hello");
}

TEST(TableFormat, TextKeysAreExact) {
  VTableString table;
  // Unlike integer keys, text keys 7 and 07 are two different rows, and capitals matter.
  table.LoadTable("7\ta\tseven\t\n07\tb\toh seven\t\ntid_a\tc\tlower\t\n");  // an empty CHS cell is a cell
  EXPECT_EQ(table.entries().size(), 3u);
  EXPECT_EQ(table.GetEntryByID("7")->En, "seven");
  EXPECT_EQ(table.GetEntryByID("07")->En, "oh seven");
  EXPECT_EQ(table.GetEntryByID("TID_A"), nullptr);
}

TEST(TableFormat, FloatCellsUseADecimalPoint) {
  // Starts with a tab so that the id can be put in front; the marker is replaced by plain text
  // search, not by formatting.
  const std::string cells = "\tcarp\tFish/carp\tIcon/carp\t10\t%s\t1\t0.8\tT\tD\tcoin\t5\t\t0\t\t0\tcoin\t1\t3\n";
  auto row = [&](const char* flip) {
    std::string text = "1" + cells;
    return text.replace(text.find("%s"), 2, flip);
  };
  VTableFish table;
  // A space before the number and a carriage return after it are both accepted.
  table.LoadTable(row(" 1.25\r"));
  EXPECT_FLOAT_EQ(table.GetEntryByID(1)->FlipScale, 1.25f);
  EXPECT_THROW(table.LoadTable(row("1,25")), std::invalid_argument);
  EXPECT_THROW(table.LoadTable(row("")), std::invalid_argument);
}

TEST(TableFormat, AFailedLoadKeepsTheRowsTheTableHad) {
  VTableAdsCd table;
  table.LoadTable("1\t1\t10\t60\n");
  // Row 2 is good and row 3 is short. Neither arrives, because the rows are replaced together or
  // not at all.
  EXPECT_THROW(table.LoadTable("2\t1\t10\t60\n3\t1\n"), VTableException);
  ASSERT_EQ(table.entries().size(), 1u);
  EXPECT_NE(table.GetEntryByID(1), nullptr);
  EXPECT_EQ(table.GetEntryByID(2), nullptr);
}

TEST(TableFormat, RowsHeldBeforeAReloadStayValid) {
  VTableAdsCd table;
  table.LoadTable("1\t1\t10\t60\n");
  VTableAdsCd::EntryPtr held = table.GetEntryByID(1);
  // The reload makes a new row for id 1 instead of changing the old one, so the held pointer still
  // reads 60.
  table.LoadTable("1\t1\t10\t99\n");
  EXPECT_EQ(held->CdTime, 60);
  EXPECT_EQ(table.GetEntryByID(1)->CdTime, 99);
}

TEST(TableFormat, GameConfigCellCountIsReportedAsNumbers) {
  std::string row = table_tests::GameConfigRow(1);
  // Cuts from the last tab to the end, which removes the last cell and the line feed.
  row.erase(row.rfind('\t'));  // 111 cells
  VTableGameConfig table;
  try {
    table.LoadTable(row);
    FAIL() << "a 111-cell row loaded";
  } catch (const VTableException& e) {
    EXPECT_EQ(std::string(e.what()), "Load 1, game_config error as CodeSize:112 not Equal DataSize:111");
  }
}

TEST(TableException, ErrorReaderFillsNumberedPlaceholders) {
  // Placeholders may repeat and come in any order. One without an argument, one that is not a
  // number and a lone brace stay as they are.
  EXPECT_STREQ(VTableException::ErrorReader("{1}-{0}-{1} {2} {x} {", {"a", "b"}).what(), "b-a-b {2} {x} {");
}

}  // namespace
