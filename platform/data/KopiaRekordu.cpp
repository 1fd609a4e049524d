#include "platform/data/KopiaRekordu.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/core/Text.h"
#include "platform/data/Areas.h"
#include "platform/data/KolumnySystemowe.h"
#include "platform/data/WorkArea.h"

namespace platform {

using data::WorkArea;

namespace {

// Whether a text is blanks only: read eight bytes at a time, an empty text column being as wide as its
// padding.
bool spacje(std::string_view t) {
  constexpr uint64_t kOsiem = 0x2020202020202020ULL;
  size_t i = 0;
  for (; i + 8 <= t.size(); i += 8) {
    uint64_t slowo = 0;
    std::memcpy(&slowo, t.data() + i, 8);
    if (slowo != kOsiem) return false;
  }
  for (; i < t.size(); ++i)
    if (t[i] != ' ') return false;
  return true;
}

// The value a column of that type holds when nothing is written to it (what the engine gives a new row).
bool pusta(char typ, const Value& v) {
  if (v.isNil()) return true;
  switch (typ) {
    case 'C': return v.isText() && spacje(v.asText());
    case 'M': return v.isText() && v.asText().empty();
    case 'N': return v.isNumber() && v.asNumber().isZero();
    case 'D': return v.isDate() && v.asDate().isEmpty();
    case 'L': return v.isLogical() && !v.asLogical();
    default: return false;
  }
}

}  // namespace

KopiaRekordu::KopiaRekordu(const std::vector<std::string>& pominiete) {
  pominiete_.reserve(pominiete.size());
  for (const std::string& p : pominiete) pominiete_.push_back(Upper(p));
}

bool KopiaRekordu::kopiuj(int zrodlo, int cel) {
  WorkArea* source = data::AreaAt(zrodlo);
  WorkArea* target = data::AreaAt(cel);
  if (!source || !target || source->eof()) return false;
  // Areas of one layout have the same columns, and a table's layout is its own: the pairs hold for them.
  if (source->layoutSerial() != ukladZrodla_ || target->layoutSerial() != ukladCelu_) {
    pary_.clear();
    const bool rokFolderu = target->location().def && target->location().def->home == TableHome::YearFolder;
    for (int pos = 1; pos <= target->columnCount(); ++pos) {
      const WorkArea::Column& c = target->column(pos);
      if (c.isId || !c.def || std::find(pominiete_.begin(), pominiete_.end(), c.name) != pominiete_.end()) continue;
      if (rokFolderu && c.name == data::kKolumnaRok) continue;
      if (const int from = source->fieldPos(c.name)) pary_.push_back({pos, from, c.def->type});
    }
    ukladZrodla_ = source->layoutSerial();
    ukladCelu_ = target->layoutSerial();
  }
  wartosci_.clear();
  for (const Para& p : pary_) {
    Value v = source->get(p.zrodlo);
    // A new row holds the empty value of each column it is not given: an empty value is not written.
    if (!pusta(p.typ, v)) wartosci_.emplace_back(p.cel, std::move(v));
  }
  target->append(true);
  for (const auto& [pos, v] : wartosci_) target->put(pos, target->column(pos).name, v);
  return true;
}

}  // namespace platform
