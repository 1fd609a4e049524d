#include "platform/data/KopiaRekordu.h"

#include <algorithm>

#include "platform/core/Text.h"
#include "platform/data/Areas.h"
#include "platform/data/Database.h"
#include "platform/data/KolumnySystemowe.h"
#include "platform/data/WorkArea.h"

namespace platform {

using data::WorkArea;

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
      if (const int from = source->fieldPos(c.name)) {
        const ColumnDef* z = source->column(from).def;
        pary_.push_back({pos, from, c.def->type, z && z->type == c.def->type});
      }
    }
    ukladZrodla_ = source->layoutSerial();
    ukladCelu_ = target->layoutSerial();
  }
  wartosci_.clear();
  // A new row holds the empty value of each column it is not given: an empty value is not written, and
  // is not converted either where the source's column has the target's type.
  for (const Para& p : pary_) {
    if (p.tenSamTyp) {
      if (!source->isEmpty(p.zrodlo)) wartosci_.emplace_back(p.cel, source->get(p.zrodlo));
      continue;
    }
    Value v = source->get(p.zrodlo);
    if (!data::IsEmptyOfType(p.typ, v)) wartosci_.emplace_back(p.cel, std::move(v));
  }
  target->append(true);
  for (const auto& [pos, v] : wartosci_) target->put(pos, target->column(pos).name, v);
  return true;
}

}  // namespace platform
