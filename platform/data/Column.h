// A column of the data dictionary as code names it. Each deliverable's dictionary files generate one
// handle per column of each table (kolumny::DZIENNIK::NUMER_DOK), so a misspelt or undeclared column
// fails the build; the data layer's field functions take it in place of a name.
#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>

namespace platform {

namespace data {
struct ColumnBinding;
}

// A handle reaches its column by name in whatever work area is selected: the rows of WPISY and DZIENNIK,
// or of a query, share their column names. It looks its position up once per area layout and keeps it
// until an area of another layout is read through it.
class Column {
 public:
  constexpr explicit Column(std::string_view name) : name_(name) {}
  Column(const Column&) = delete;
  Column& operator=(const Column&) = delete;

  std::string_view name() const { return name_; }

 private:
  friend struct data::ColumnBinding;
  std::string_view name_;
  mutable std::atomic<uint64_t> binding_{0};  // the layout's serial << 16 | the 1-based position (0: absent)
};

}  // namespace platform
