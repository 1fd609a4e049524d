// The employee chooser, filled by one walk of PRACOW in its name order.
#include "platform/payroll/POLEWYBORUPRACOWNIKAPIT11.h"

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/payroll/dictionary/PRACOW.h"
#include "platform/services/HostContext.h"

namespace platform {

// Fills a drop-down list from PRACOW and keeps the record number of each row listed, in the same
// order. The base class holds a 1-based position; RecNo and UstawDana translate between it and the
// record number.
POLEWYBORUPRACOWNIKAPIT11::POLEWYBORUPRACOWNIKAPIT11(Control& parent, Point position,
                                                     std::optional<Size> size)
    : PoleZwijane(&parent, position, size) {}

void POLEWYBORUPRACOWNIKAPIT11::onCreate() {
  clear();
  rekordy_.clear();
  KontekstZbioru tabela;
  if (!tabela.otworz("PRACOW", 3, 0)) return;
  const Date pierwszy = PierwszyDzienRoku(host().RokKsiegowy);
  const Date ostatni = OstatniDzienRoku(host().RokKsiegowy);
  const int nazwisko = FieldPos(kolumny::PRACOW::NAZWISKO), imie = FieldPos(kolumny::PRACOW::IMIE_P);
  const int za = FieldPos(kolumny::PRACOW::DATA_ZA), zw = FieldPos(kolumny::PRACOW::DATA_ZW);
  for (; !Eof(); Skip(1)) {
    if (!lWszyscy) {
      const Date zatrudniony = FieldGetPos(za).toDate();
      const Date zwolniony = FieldGetPos(zw).toDate();
      // Drops a row whose employment does not touch the year: for 2025, one hired on 2026-01-01 or
      // dismissed on 2024-12-31. An empty dismissal date sets no end. The continue still runs
      // Skip(1).
      if (zatrudniony > ostatni || (!zwolniony.isEmpty() && zwolniony < pierwszy)) continue;
    }
    addItem(AllTrim(FieldGetPos(nazwisko).toText()) + " " + AllTrim(FieldGetPos(imie).toText()));
    rekordy_.push_back(platform::RecNo());
  }
  if (!rekordy_.empty()) value_ = Decimal(1);
}

long long POLEWYBORUPRACOWNIKAPIT11::RecNo() const {
  const int p = position();
  return p >= 1 && p <= static_cast<int>(rekordy_.size()) ? rekordy_[p - 1] : 0;
}

// Leaves rekordy_ alone, so an entry appended after the records has a position past its end, for
// which RecNo gives 0.
void POLEWYBORUPRACOWNIKAPIT11::AddItem(std::string text) { addItem(std::move(text)); }

void POLEWYBORUPRACOWNIKAPIT11::UstawDana(const Value& rekord) {
  for (size_t i = 0; i < rekordy_.size(); ++i) {
    if (rekordy_[i] == rekord.toInt()) {
      PoleZwijane::UstawDana(Decimal(static_cast<long long>(i + 1)));
      return;
    }
  }
}

}  // namespace platform
