/*
 * Turns the raw text of a content table into rows, cells and numbers, and gives number faults a
 * location. SplitRows yields views into the caller's text, SplitCells copies one row's cells into
 * strings, and TableCells reads those by column through the two parsers. A parser sees only its
 * own cell, so ParseCell catches what it throws and throws the same type again with row, table and
 * column in front.
 */
#include "gamedata/tables/table_text.h"

#include "engine/core/parse_number.h"

#include <charconv>
#include <limits>
#include <stdexcept>

namespace table_text {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view cell) {
  while (!cell.empty() && IsSpace(cell.front())) cell.remove_prefix(1);
  while (!cell.empty() && IsSpace(cell.back())) cell.remove_suffix(1);
  return cell;
}

std::string Quoted(std::string_view cell) { return "\"" + std::string(cell) + "\""; }

}  // namespace

// The views point into the caller's buffer, which must outlive the returned rows.
std::vector<std::string_view> SplitRows(std::string_view text) {
  std::vector<std::string_view> rows;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // In "A\n\nB" the second line feed closes an empty span (start 2, end 2), so only "A" and "B"
    // are kept.
    if (end > start) rows.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return rows;
}

std::vector<std::string> SplitCells(std::string_view row) {
  std::vector<std::string> cells;
  size_t start = 0;
  while (true) {
    // Empty cells are kept so that columns hold their positions: "a\t\tb" gives three cells, and
    // an empty row gives one empty cell.
    const size_t tab = row.find('\t', start);
    if (tab == std::string_view::npos) {
      cells.emplace_back(row.substr(start));
      return cells;
    }
    cells.emplace_back(row.substr(start, tab - start));
    start = tab + 1;
  }
}

int ParseInt(std::string_view cell) {
  const std::string_view text = Trim(cell);
  if (std::optional<int> value = engine::ParseInt<int>(text, engine::PlusSign::Allowed)) return *value;
  // Parsing has already failed here; the second look only picks the exception. "2147483648" is all
  // digits and so out of range, "12x" is not an integer.
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  const bool allDigits = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
  if (allDigits) throw std::out_of_range(Quoted(cell) + " is beyond 32 bits");
  throw std::invalid_argument(Quoted(cell) + " is not an integer");
}

float ParseFloat(std::string_view cell) {
  std::string_view number = Trim(cell);
  // std::from_chars takes a leading minus but no plus.
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  float value = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // from_chars stops at the first character that does not fit, so without the end check "1.5x"
  // would pass as 1.5.
  if (number.empty() || error != std::errc() || end != number.data() + number.size())
    throw std::invalid_argument(Quoted(cell) + " is not a number");
  return value;
}

}  // namespace table_text

namespace {

// The parser's error again, naming where the cell is.
template <class Parse>
auto ParseCell(Parse parse, const std::vector<std::string>& cells, std::string_view fileKey, int column) {
  // The row is named by its first cell, so `cells` must not be empty; SplitCells gives at least
  // one.
  const std::string where = "Load " + cells.front() + ", " + std::string(fileKey) + " column " + std::to_string(column) + ": ";
  try {
    // at() throws std::out_of_range for a column the row lacks, so a short row is reported with
    // the same prefix.
    return parse(cells.at(static_cast<size_t>(column)));
  } catch (const std::out_of_range& e) {
    throw std::out_of_range(where + e.what());
  } catch (const std::invalid_argument& e) {
    throw std::invalid_argument(where + e.what());
  }
}

}  // namespace

int TableCells::Int(int column) const { return ParseCell(table_text::ParseInt, cells_, fileKey_, column); }

int TableCells::Int(int column, int min, int max) const {
  // Both bounds are inclusive. The check runs inside the parser handed to ParseCell, so that its
  // error also gets the location.
  auto bounded = [min, max](std::string_view cell) {
    int v = table_text::ParseInt(cell);
    if (v < min || v > max)
      throw std::out_of_range(std::to_string(v) + " is outside " + std::to_string(min) + ".." + std::to_string(max));
    return v;
  };
  return ParseCell(bounded, cells_, fileKey_, column);
}

float TableCells::Float(int column) const { return ParseCell(table_text::ParseFloat, cells_, fileKey_, column); }
