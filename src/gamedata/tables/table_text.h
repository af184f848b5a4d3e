// The text format shared by every content table: rows at line feeds (a carriage return is no
// separator and stays in the last cell), empty lines skipped, cells at tabs, no header, no quoting,
// no escapes. Integer cells are decimal with an optional sign and surrounding white space; float
// cells use a decimal point whatever the machine's locale.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Level numbers anywhere in the game's data (tables, the player record) stay below this, so that
// arithmetic on them never overflows.
inline constexpr int kMaxLevelNumber = 1'000'000;

namespace table_text {

std::vector<std::string_view> SplitRows(std::string_view text);  // non-empty lines, in file order
std::vector<std::string> SplitCells(std::string_view row);

// Throw std::invalid_argument (not a number, empty) or std::out_of_range (beyond 32 bits).
int ParseInt(std::string_view cell);
float ParseFloat(std::string_view cell);

}  // namespace table_text

// The cells of one row, read by column; a number fault names the table, the row and the column.
class TableCells {
 public:
  TableCells(const std::vector<std::string>& cells, std::string_view fileKey) : cells_(cells), fileKey_(fileKey) {}

  const std::string& Text(int column) const { return cells_.at(static_cast<size_t>(column)); }
  int Int(int column) const;
  // An integer cell that must lie within [min, max]; std::out_of_range names the cell otherwise.
  int Int(int column, int min, int max) const;
  float Float(int column) const;
  const std::vector<std::string>& All() const { return cells_; }

  // A numbered run of like columns starting at `first`, `stride` cells apart.
  template <size_t N>
  std::array<int, N> Ints(int first, int stride = 1) const {
    std::array<int, N> values{};
    for (size_t i = 0; i < N; ++i) values[i] = Int(first + static_cast<int>(i) * stride);
    return values;
  }
  template <size_t N>
  std::array<float, N> Floats(int first, int stride = 1) const {
    std::array<float, N> values{};
    for (size_t i = 0; i < N; ++i) values[i] = Float(first + static_cast<int>(i) * stride);
    return values;
  }
  template <size_t N>
  std::array<std::string, N> Texts(int first, int stride = 1) const {
    std::array<std::string, N> values{};
    for (size_t i = 0; i < N; ++i) values[i] = Text(first + static_cast<int>(i) * stride);
    return values;
  }

 private:
  const std::vector<std::string>& cells_;
  std::string_view fileKey_;
};

// Every row keeps its cells as read, beside its typed fields.
struct TableEntry {
  std::vector<std::string> strCol;
};

// The indexed getter of a numbered column run: the value, or `outside` for an index beyond it.
template <class T, size_t N>
T ValueAtOr(const std::array<T, N>& values, int index, T outside) {
  return index >= 0 && static_cast<size_t>(index) < N ? values[static_cast<size_t>(index)] : outside;
}
