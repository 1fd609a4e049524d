// The tax-book column field: the rows of the book layout, the partner and the columns it writes.
#include "ksiegi/entry/PoleKolumnPKPiR.h"

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/POLEKSIEGI.h"
#include "platform/ui/POLEWYBORUWSPOLNIKA.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

using platform::Decimal;
using platform::Value;
namespace k = kolumny::WPISY;

namespace {

// The columns the field answers for; the sums of the book (9 and 15) are no document's columns.
const platform::Column* const kKolumny[] = {&k::K_7,  &k::K_8,  &k::K_10, &k::K_11,
                                            &k::K_12, &k::K_13, &k::K_14, &k::K_16};

}  // namespace

PoleKolumnPKPiR::PoleKolumnPKPiR(platform::Control& rodzic, platform::Point polozenie, platform::Size rozmiar)
    : PoleKolumnBaza(rodzic, polozenie, rozmiar) {
  // Called here and not in the base constructor, because it relies on zbudujOpisy and
  // utworzPozycje, which are pure virtual there.
  UtworzKolumny();
}

// The chosen column decides the rows: 7 and 8 take the income rows of the layout, 9 to 16 the cost
// rows, and any other value leaves a single message row with code 0.
std::vector<OpisKolumny> PoleKolumnPKPiR::zbudujOpisy(std::optional<int> rokArg,
                                                      std::optional<size_t>& suma) {
  const auto& firma = platform::host().oFirma;
  const int rok = rokArg.value_or(platform::host().RokKsiegowy);
  const int uklad = firma ? firma->PobierzRodzajPKPiR(Value(), Value(rok)) : 0;
  const auto& wiersze = platform::POLEKSIEGI::typKsiazki(uklad);
  const bool informacja = bInformacja && bInformacja();
  const int wybrana = nKsiega();
  std::vector<OpisKolumny> opisy;
  bool bezRozbicia = false;
  int indeks = 1;
  for (size_t i = 1; i < wiersze.size(); ++i) {
    const auto& w = wiersze[i];
    // Only selectable rows advance the index, so a sum row is looked up with the index of the row
    // before it. Two selectable rows get 2 and 3, and a sum row after them gets 3 again. Sums must
    // therefore be told apart by position, not by code.
    if (w.wybieralna) ++indeks;
    const int kod = podstawy::FunkcjeKsiegowe::kolumnaKsiazkiPole2Bd(indeks, Value(), Value(rok));
    if ((wybrana == 7 || wybrana == 8) && w.przychod) {
      // Taken before push_back, so the size is the index the sum row is about to get.
      if (!w.wybieralna) suma = opisy.size();
      opisy.push_back({kod, w.opis, true});
    } else if (wybrana > 8 && wybrana <= 16 && w.koszt) {
      if (!w.wybieralna) suma = opisy.size();
      opisy.push_back({kod, w.wybieralna ? w.opis : std::string("Razem koszty"), true});
    } else if (wybrana >= 17) {
      bezRozbicia = true;
    }
  }
  if (opisy.empty()) {
    suma.reset();
    return {{0, bezRozbicia ? "Brak rozbicia dla tej kolumny PKPiR" : "Wybierz kolumnę PKPiR", false}};
  }
  // The extra rows go after the sum row, so its index stays valid, and code 0 keeps them out of
  // the amounts carried over in a rebuild.
  if (firma && firma->aWspolnik.size() >= 2) opisy.push_back({0, "Wspólnik", false});
  if (informacja) opisy.push_back({0, kInformacja, false});
  return opisy;
}

PozycjaKolumnyPKPiR& PoleKolumnPKPiR::utworzPozycje(platform::Point polozenie, const OpisKolumny& opis) {
  return add<PozycjaKolumnyPKPiR>(polozenie, opis.kod, opis.opis, opis.drukuj);
}

void PoleKolumnPKPiR::przedPrzebudowa() {
  // The selector goes with its row; the partner chosen stays in cPESEL for the next one.
  if (oWspolnik_) cPESEL = pesel();
  // UtworzKolumny removes the positions right after this call, so the pointer must not outlive the
  // row that holds the selector.
  oWspolnik_ = nullptr;
}

void PoleKolumnPKPiR::poUtworzeniu(PozycjaKolumnyPKPiR& p, const OpisKolumny& opis) {
  // The row is recognised by its label, which must stay equal to the text zbudujOpisy gives it.
  if (opis.opis != "Wspólnik") return;
  oWspolnik_ = &p.add<platform::POLEWYBORUWSPOLNIKA>(platform::Point{175, 0}, platform::Size{200, 20});
  oWspolnik_->create();
  const auto wybrany = [this] { cPESEL = platform::AllTrim(oWspolnik_->PobierzDana().toText()); };
  oWspolnik_->itemSelected = wybrany;
  oWspolnik_->bZmiana = [wybrany](const Value&, const Value&) { wybrany(); };
  zsynchronizujWspolnika();
}

// cPESEL leads and the selector follows. It is set only when the trimmed texts differ, so padding
// alone causes no write.
void PoleKolumnPKPiR::zsynchronizujWspolnika() const {
  if (!oWspolnik_) return;
  const std::string chciany = platform::AllTrim(cPESEL);
  if (platform::AllTrim(oWspolnik_->PobierzDana().toText()) != chciany) oWspolnik_->UstawDana(chciany);
}

// Without a selector the result is empty even when cPESEL holds a value. With one, cPESEL is
// pushed into it first, so a value assigned directly to the member counts too.
std::string PoleKolumnPKPiR::pesel() const {
  if (!oWspolnik_) return "";
  zsynchronizujWspolnika();
  return platform::AllTrim(oWspolnik_->PobierzDana().toText());
}

void PoleKolumnPKPiR::WypelnijPola() {
  PoleKolumnBaza::WypelnijPola();
  cPESEL = oWspolnik_ ? platform::AllTrim(platform::FieldC(k::PESEL)) : std::string();
  zsynchronizujWspolnika();
}

bool PoleKolumnPKPiR::SaZmiany() const {
  if (pesel() != platform::AllTrim(platform::FieldC(k::PESEL))) return true;
  // Forced, the stored columns are the positions' own (the test by amounts typed would always see them).
  if (!lWymusZapis && sumaBezwzgledna(false).isZero()) {
    // With no amount in an enabled position, any stored non-zero column is a difference. The test
    // sums absolute amounts, so 100 and -100 do not pass for nothing entered.
    for (const platform::Column* c : kKolumny) {
      if (platform::IsFieldVar(*c) && !platform::FieldN(*c).isZero()) return true;
    }
    return false;
  }
  for (size_t i = 0; i < aKolumna_.size(); ++i) {
    if (!pozycjaKolumnyJestSuma(i) && aKolumna_[i]->SaZmiany()) return true;
  }
  return false;
}

void PoleKolumnPKPiR::ZapiszZmiany(bool wszystkie) {
  // All columns are zeroed first, so an amount moved from K_10 to K_13 does not remain in both.
  for (const platform::Column* c : kKolumny) {
    if (platform::IsFieldVar(*c)) platform::FieldPut(*c, Decimal());
  }
  bool pisz = lWymusZapis;
  for (size_t i = 0; i < aKolumna_.size() && !pisz; ++i) {
    // Unless wszystkie is set, disabled positions do not count. In a register document the chosen
    // column's position is disabled, so an amount standing only there is no split and the columns
    // stay zero.
    if (pozycjaKolumnyJestSuma(i) || (!wszystkie && !aKolumna_[i]->isEnabled())) continue;
    if (!kwota(i).isZero()) pisz = true;
  }
  if (pisz) {
    // Once one amount qualifies, every position except the sum is written, the disabled ones
    // included.
    for (size_t i = 0; i < aKolumna_.size(); ++i) {
      if (!pozycjaKolumnyJestSuma(i)) aKolumna_[i]->ZapiszZmiany();
    }
  }
  // Written whether or not the amounts were; without a selector this clears the stored partner.
  platform::FieldPut(k::PESEL, pesel());
}

platform::Field* PoleKolumnPKPiR::pole(const platform::Column& kolumna) const {
  // The partner belongs to no book column, so the base search by column would not find it.
  if (kolumna.name() == k::PESEL.name()) return oWspolnik_;
  return PoleKolumnBaza::pole(kolumna);
}

void PoleKolumnPKPiR::Disable() {
  PoleKolumnBaza::Disable();
  if (oWspolnik_) oWspolnik_->disable();
}

void PoleKolumnPKPiR::poOdliczeniachWlaczone() {
  for (PozycjaKolumnyPKPiR* p : aKolumna_) {
    if (p->Opis() == kInformacja) p->hide();
  }
  if (oWspolnik_) oWspolnik_->disable();
}

void PoleKolumnPKPiR::poOdliczeniachWylaczone() {
  // Undoes the hiding done in poOdliczeniachWlaczone; the label picks out the same row.
  for (PozycjaKolumnyPKPiR* p : aKolumna_) {
    if (p->Opis() == kInformacja) p->show();
  }
  // The partner may be chosen again while the field takes input.
  if (oWspolnik_) oWspolnik_->setEnabled(isEnabled());
}

const platform::Column* PoleKolumnPKPiR::kolumnaPozycji(const PozycjaKolumnyPKPiR& p) const {
  // Code 0 gives null, which taSamaKolumna never matches, so the partner and information rows are
  // skipped when a column is looked up.
  return kolumnaKsiegi(p.Ksiega());
}

Decimal PoleKolumnPKPiR::wartoscKsiegowa(int kod) const {
  return podstawy::FunkcjeKsiegowe::wartoscKsiegowa(kod, false, false, false, false);
}

}  // namespace ksiegi
