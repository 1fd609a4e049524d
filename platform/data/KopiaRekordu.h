// A copy of rows from one area into another whose columns are matched by name once, not at every row:
// what a builder copying row after row into its work table uses instead of CopyRecord.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Value.h"

namespace platform {
namespace data {
struct CellCopies;
}

class KopiaRekordu {
 public:
  // The target's columns named are never copied.
  explicit KopiaRekordu(const std::vector<std::string>& pominiete = {});
  ~KopiaRekordu();
  KopiaRekordu(KopiaRekordu&&) noexcept;
  KopiaRekordu& operator=(KopiaRekordu&&) noexcept;
  // As CopyRecord: appends to the target area a copy of the source area's current row, current and
  // locked there (the selected area stays selected); false when it could not (no such area, the source at
  // EOF). Into a joined work table (TableDef::join) a stored row of its source table in the same database
  // goes as its ID in place of the joined columns.
  bool kopiuj(int zrodlo, int cel);

 private:
  std::vector<std::string> pominiete_;               // upper case
  uint64_t ukladZrodla_ = 0, ukladCelu_ = 0;         // the layouts the pairs were matched for
  std::unique_ptr<data::CellCopies> pary_;           // the cells copied, by the source's positions
  std::unique_ptr<data::CellCopies> bezZlaczonych_;  // the same without the joined columns
  int kluczZrodla_ = 0;                              // the target's column of the source row's ID
  std::vector<std::pair<int, Value>> wartosci_;      // the row being copied: its memory kept for the next
};

}  // namespace platform
