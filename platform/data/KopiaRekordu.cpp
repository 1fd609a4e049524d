#include "platform/data/KopiaRekordu.h"

#include <algorithm>

#include "platform/core/Text.h"
#include "platform/data/Areas.h"
#include "platform/data/CellCopy.h"
#include "platform/data/Database.h"
#include "platform/data/KolumnySystemowe.h"
#include "platform/data/WorkArea.h"

namespace platform {

using data::WorkArea;

KopiaRekordu::KopiaRekordu(const std::vector<std::string>& pominiete)
    : pary_(std::make_unique<data::CellCopies>()) {
  pominiete_.reserve(pominiete.size());
  for (const std::string& p : pominiete) pominiete_.push_back(Upper(p));
}

KopiaRekordu::~KopiaRekordu() = default;
KopiaRekordu::KopiaRekordu(KopiaRekordu&&) noexcept = default;
KopiaRekordu& KopiaRekordu::operator=(KopiaRekordu&&) noexcept = default;

bool KopiaRekordu::kopiuj(int zrodlo, int cel) {
  WorkArea* source = data::AreaAt(zrodlo);
  WorkArea* target = data::AreaAt(cel);
  if (!source || !target || source->eof()) return false;
  if (!pary_) {  // moved from
    pary_ = std::make_unique<data::CellCopies>();
    bezZlaczonych_.reset();
    ukladZrodla_ = ukladCelu_ = 0;
  }
  const TableDef* tabelaCelu = target->location().def;
  const TableDef::Join* zlaczenie = tabelaCelu && tabelaCelu->join ? &*tabelaCelu->join : nullptr;
  // Areas of one layout have the same columns, and a table's layout is its own: the pairs hold for them.
  if (source->layoutSerial() != ukladZrodla_ || target->layoutSerial() != ukladCelu_) {
    std::vector<data::CellCopy>& pary = pary_->cells;
    pary.clear();
    const bool rokFolderu = target->location().def && target->location().def->home == TableHome::YearFolder;
    for (int pos = 1; pos <= target->columnCount(); ++pos) {
      const WorkArea::Column& c = target->column(pos);
      if (c.isId || !c.def || std::find(pominiete_.begin(), pominiete_.end(), c.name) != pominiete_.end())
        continue;
      if (rokFolderu && c.name == data::kKolumnaRok) continue;
      if (zlaczenie && c.name == zlaczenie->key) continue;  // a source row's ID only as the copy gives it
      if (const int from = source->fieldPos(c.name)) {
        const ColumnDef* z = source->column(from).def;
        const bool jednegoTypu = z && z->type == c.def->type;
        pary.push_back({from - 1, z, pos, c.def->type, jednegoTypu, c.def});
      }
    }
    std::sort(pary.begin(), pary.end(),
              [](const data::CellCopy& a, const data::CellCopy& b) { return a.from < b.from; });
    pary_->renumber();
    bezZlaczonych_.reset();
    kluczZrodla_ = 0;
    if (zlaczenie) {
      bezZlaczonych_ = std::make_unique<data::CellCopies>();
      for (const data::CellCopy& p : pary) {
        const std::string& nazwa = target->column(p.to).name;
        if (std::find(zlaczenie->columns.begin(), zlaczenie->columns.end(), nazwa) ==
            zlaczenie->columns.end())
          bezZlaczonych_->cells.push_back(p);
      }
      bezZlaczonych_->renumber();
      kluczZrodla_ = target->fieldPos(zlaczenie->key);
    }
    ukladZrodla_ = source->layoutSerial();
    ukladCelu_ = target->layoutSerial();
  }
  // The source row is read by its ID where the target's database holds it as the source table's.
  const data::Location& z = source->location();
  const long long id = zlaczenie && z.def && z.def->name == zlaczenie->table && !z.def->work &&
                               z.db == target->location().db && z.root == target->location().root
                           ? source->storedRowId()
                           : 0;
  // A new row holds the empty value of each column it is not given: an empty cell is not written.
  wartosci_.clear();
  const data::CellCopies& pary = id > 0 ? *bezZlaczonych_ : *pary_;
  // Into a work table the cells go as the source's page stores them, from there into the engine's statement.
  std::shared_ptr<data::StoredCells> komorki;
  if (tabelaCelu && tabelaCelu->work) {
    komorki = target->spareCopied();
    source->keptCells(pary, *komorki, wartosci_);
  } else {
    source->filled(pary, wartosci_);
  }
  if (id > 0) wartosci_.emplace_back(kluczZrodla_, Value(id));
  target->append(true);
  target->putAll(wartosci_, std::move(komorki));
  return true;
}

}  // namespace platform
