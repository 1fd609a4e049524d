#include "platform/data/KopiaRekordu.h"

#include <algorithm>

#include "platform/core/Text.h"
#include "platform/data/Areas.h"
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
      if (const int from = source->fieldPos(c.name)) pary_.emplace_back(pos, from);
    }
    ukladZrodla_ = source->layoutSerial();
    ukladCelu_ = target->layoutSerial();
  }
  std::vector<Value> wartosci;
  wartosci.reserve(pary_.size());
  for (const auto& [pos, from] : pary_) wartosci.push_back(source->get(from));
  target->append(true);
  for (size_t i = 0; i < pary_.size(); ++i) target->put(pary_[i].first, target->column(pary_[i].first).name, wartosci[i]);
  return true;
}

}  // namespace platform
