// The lump-sum rate field: the rates of the year and the columns of the split.
#include "ksiegi/entry/PoleKolumnRyczaltu.h"

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/StawkiRyczaltu.h"

namespace ksiegi {

using platform::Decimal;
using platform::Value;

namespace {

namespace K = kolumny::DZIENNIK;
// The columns this field is responsible for, as one list, so that SaZmiany and ZapiszZmiany look
// at and clear exactly the same set. Both ask IsFieldVar before touching a column.
const platform::Column* const kKolumny[] = {&K::K_7,  &K::K_8,  &K::K_9,  &K::K_10, &K::K_11,
                                            &K::K_12, &K::K_13, &K::K_14, &K::K_15, &K::K_16};

}  // namespace

PoleKolumnRyczaltu::PoleKolumnRyczaltu(platform::Control& rodzic, platform::Point polozenie,
                                       platform::Size rozmiar)
    : PoleKolumnBaza(rodzic, polozenie, rozmiar) {
  // This call belongs in the constructor's body: a virtual call made while the base is still being
  // built would not reach the overrides of this class.
  UtworzKolumny();
}

std::vector<OpisKolumny> PoleKolumnRyczaltu::zbudujOpisy(std::optional<int>, std::optional<size_t>& suma) {
  suma.reset();
  std::vector<OpisKolumny> opisy;
  if (nKsiega() != 0) {
    podstawy::StawkiRyczaltu stawki{};
    podstawy::POBIERZSTAWKI(stawki);
    for (int slot = 1; slot <= 9; ++slot) {
      const Decimal& s = stawki[static_cast<size_t>(slot) - 1];
      // A zero rate gets no row, but the codes do not close up: each code comes from the slot, so
      // if slot 2 is empty, slot 3 still keeps its own column.
      if (s.isZero()) continue;
      opisy.push_back({podstawy::STAWKARYCZALTUCOMBODOBAZA(slot), "Stawka " + s.toString(1) + "%", true});
    }
  }
  // Without a book, or with all nine rates zero, one placeholder row stands in. Its code 0 makes
  // ZapiszZmiany pass over it when it looks for a split.
  if (opisy.empty()) opisy.push_back({0, "Wybierz stawkę ryczałtu", false});
  return opisy;
}

PozycjaKolumnyRyczaltu& PoleKolumnRyczaltu::utworzPozycje(platform::Point polozenie,
                                                          const OpisKolumny& opis) {
  return add<PozycjaKolumnyRyczaltu>(polozenie, Decimal(opis.kod), opis.opis, opis.drukuj);
}

void PoleKolumnRyczaltu::WypelnijPola() {
  PoleKolumnBaza::WypelnijPola();
  cPESEL.clear();
}

bool PoleKolumnRyczaltu::SaZmiany() const {
  // With a zero sum and no forced write, the only possible change is an amount still held in the
  // row, which ZapiszZmiany would clear.
  if (!lWymusZapis && sumaBezwzgledna(false).isZero()) {
    for (const platform::Column* c : kKolumny) {
      if (platform::IsFieldVar(*c) && !platform::FieldN(*c).isZero()) return true;
    }
    return false;
  }
  for (const PozycjaKolumnyRyczaltu* p : aKolumna_) {
    if (p->SaZmiany()) return true;
  }
  return false;
}

void PoleKolumnRyczaltu::ZapiszZmiany(bool) {
  for (const platform::Column* c : kKolumny) {
    if (platform::IsFieldVar(*c)) platform::FieldPut(*c, Decimal());
  }
  cPESEL.clear();
  // Split: an enabled rate holds an amount, or the computed (disabled) chosen rate holds none because
  // the other rates take it all.
  bool pisz = lWymusZapis;
  // With a revenue of 1000 left wholly on the chosen rate, the enabled rows are zero and the
  // disabled one is not, so the columns stay cleared. Typing 300 at another rate makes that row
  // enabled and non-zero, and then all rows are saved.
  for (const PozycjaKolumnyRyczaltu* p : aKolumna_) {
    if (pisz) break;
    if (p->Ksiega() == 0) continue;
    const bool zero = p->PobierzDana().toNumber().isZero();
    if ((p->isEnabled() && !zero) || (!p->isEnabled() && zero)) pisz = true;
  }
  if (!pisz) return;
  for (PozycjaKolumnyRyczaltu* p : aKolumna_) p->ZapiszZmiany();
}

Decimal PoleKolumnRyczaltu::wartoscKsiegowa(int kod) const {
  return podstawy::FunkcjeKsiegowe::wartoscKsiegowa(kod, false, false, false, false);
}

}  // namespace ksiegi
