// The contract of one content table: its file key, and a load that replaces its rows with those
// parsed from the whole text of its file.
#pragma once

#include <string_view>

class VTableInterface {
 public:
  virtual ~VTableInterface() = default;

  // Throws VTableException (empty key, wrong cell count) or std::invalid_argument / std::out_of_range
  // (a bad number, a duplicate key); on any error the table keeps the rows it had.
  virtual void LoadTable(std::string_view text) = 0;
  virtual std::string_view GetInstanceFile() const = 0;
};
