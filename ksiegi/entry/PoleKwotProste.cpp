// The plain compound field: its positions are amount fields on columns of the document row.
#include "ksiegi/entry/PoleKwotProste.h"

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEZLOTOWKI.h"

namespace ksiegi {

namespace k = kolumny::WPISY;
using platform::Decimal;
using platform::Value;

namespace {

// One line of a layout table. The net and the VAT of a rate share the same kod, so vat is needed
// to tell them apart.
struct Opis {
  const platform::Column* kolumna;
  int kod;
  bool vat;
  const char* napis;
};

// Rate codes: 0 the 0% rate, -1 exempt, -2 not subject, -3 the position without deduction, -4 the
// euro rate (not an amount of the document).
const std::vector<Opis>& opisy(RodzajPolaZlozonego rodzaj) {
  // The order here is the order on the screen, and the first entry is also the one that takes the
  // input focus. Each net stands before its VAT, which matters to ustawRazem because it stops at
  // the first entry with a matching code.
  static const std::vector<Opis> stawki = {{&k::NETTO22, 22, false, "Netto 22"},
                                           {&k::VAT22, 22, true, "VAT 22"},
                                           {&k::NETTO12, 12, false, "Netto 12"},
                                           {&k::VAT12, 12, true, "VAT 12"},
                                           {&k::NETTO07, 7, false, "Netto 07"},
                                           {&k::VAT07, 7, true, "VAT 07"},
                                           {&k::NETTO03, 3, false, "Netto 03"},
                                           {&k::VAT03, 3, true, "VAT 03"},
                                           {&k::NETTO81, 81, false, "Netto 81"},
                                           {&k::VAT81, 81, true, "VAT 81"},
                                           {&k::NETTO82, 82, false, "Netto 82"},
                                           {&k::VAT82, 82, true, "VAT 82"},
                                           {&k::NETTO83, 83, false, "Netto 83"},
                                           {&k::VAT83, 83, true, "VAT 83"},
                                           {&k::NETTO84, 84, false, "Netto 84"},
                                           {&k::VAT84, 84, true, "VAT 84"},
                                           {&k::NETTO0, 0, false, "Netto 0%"},
                                           {&k::NETTOZWOL, -1, false, "Netto zw."},
                                           {&k::NETTO_NP, -2, false, "Netto np."},
                                           {&k::BEZODL, -3, false, "Bez odliczeń"},
                                           {&k::VAT_BEZODL, -3, true, "VAT bez odliczeń"},
                                           {&k::KURS_EUR, -4, false, "Kurs EUR"}};
  // PESEL is the one text entry. The constructor knows it by its column, not by its code 0, and
  // marks it as no amount so that the sums leave it out.
  static const std::vector<Opis> pkpir = {
      {&k::K_7, 7, false, "Kolumna 7"},    {&k::K_8, 8, false, "Kolumna 8"},
      {&k::K_10, 10, false, "Kolumna 10"}, {&k::K_11, 11, false, "Kolumna 11"},
      {&k::K_13, 13, false, "Kolumna 13"}, {&k::K_14, 14, false, "Kolumna 14"},
      {&k::K_16, 16, false, "Kolumna 16"}, {&k::PESEL, 0, false, "PESEL"}};
  static const std::vector<Opis> ryczalt = {
      {&k::K_7, 7, false, "Stawka K_7"},    {&k::K_8, 8, false, "Stawka K_8"},
      {&k::K_9, 9, false, "Stawka K_9"},    {&k::K_10, 10, false, "Stawka K_10"},
      {&k::K_11, 11, false, "Stawka K_11"}, {&k::K_12, 12, false, "Stawka K_12"},
      {&k::K_13, 13, false, "Stawka K_13"}, {&k::K_14, 14, false, "Stawka K_14"},
      {&k::K_15, 15, false, "Stawka K_15"}, {&k::K_16, 16, false, "Stawka K_16"}};
  switch (rodzaj) {
    case RodzajPolaZlozonego::StawkiVAT:
      return stawki;
    case RodzajPolaZlozonego::KolumnyPKPiR:
      return pkpir;
    case RodzajPolaZlozonego::KolumnyRyczaltu:
      return ryczalt;
  }
  // Reached only for a value outside the enumerators; the function returns a reference and must
  // have something to refer to.
  return stawki;
}

// Texts are compared without trailing spaces, so a stored value padded to the column width equals
// the same text typed without padding. If either side is text, both are compared as text.
bool takSamo(const Value& zapisana, const Value& wpisana) {
  if (zapisana.isText() || wpisana.isText())
    return platform::RTrim(zapisana.toText()) == platform::RTrim(wpisana.toText());
  return zapisana.toNumber() == wpisana.toNumber();
}

}  // namespace

PoleKwotProste::PoleKwotProste(platform::Control& rodzic, RodzajPolaZlozonego rodzaj,
                               platform::Point polozenie, platform::Size rozmiar)
    : platform::RAMKA(rodzic, polozenie, rozmiar), rodzaj_(rodzaj) {
  // Rows run from height - 25 in steps of 25 while y is at least 5, then a new column starts 200
  // to the right. With a height of 150 the rows lie at 125, 100, 75, 50 and 25; the next would be
  // 0, so the sixth entry moves over.
  int y = rozmiar.height - 25;
  int x = 5;
  for (const Opis& o : opisy(rodzaj)) {
    add<platform::Napis>(platform::Point{x, y}, o.napis);
    platform::Field* pole = nullptr;
    if (o.kolumna == &k::PESEL) {
      auto& tekst = add<platform::POLETEKSTOWE>(platform::Point{x + 95, y}, platform::Size{95, 20}, 11);
      pole = &tekst;
    } else {
      auto& kwota = add<platform::POLEZLOTOWKI>(platform::Point{x + 95, y}, platform::Size{95, 20});
      // The euro rate is kept to four decimal places, the amounts to two.
      kwota.Ustaw(12, o.kod == -4 ? 4 : 2, true);
      // Keeps suma_ in step with every reported change of an amount. The callback holds this, so
      // the control must not outlive the field.
      kwota.bZmiana = [this] { Sumuj(); };
      pole = &kwota;
    }
    pole->create();
    pozycje_.push_back({o.kolumna, o.kod, o.vat, o.kolumna != &k::PESEL, pole});
    y -= 25;
    if (y < 5) {
      y = rozmiar.height - 25;
      x += 200;
    }
  }
}

// Columns are matched by address, not by name, so the caller must pass the very column object used
// in the tables above. A column without a field gives nullptr, which PobierzDana turns into an
// empty Value and UstawDana ignores.
platform::Field* PoleKwotProste::pole(const platform::Column& kolumna) const {
  for (const auto& p : pozycje_) {
    if (p.kolumna == &kolumna) return p.pole;
  }
  return nullptr;
}

void PoleKwotProste::WypelnijPola() {
  for (auto& p : pozycje_)
    p.pole->UstawDana(p.liczba ? Value(platform::FieldN(*p.kolumna))
                               : Value(platform::RTrim(platform::FieldC(*p.kolumna))));
  // The list of VAT amounts has no PESEL entry, so in that case cPESEL is left as it was.
  if (rodzaj_ != RodzajPolaZlozonego::StawkiVAT) cPESEL = platform::RTrim(platform::FieldC(k::PESEL));
  Sumuj();
}

bool PoleKwotProste::SaZmiany() const {
  for (const auto& p : pozycje_) {
    if (!takSamo(platform::FieldGet(*p.kolumna), p.pole->PobierzDana())) return true;
  }
  return false;
}

// The argument is not used: every column of the list is written, changed or not. All are first
// emptied, amounts to zero and PESEL to an empty text, and then filled from the controls.
void PoleKwotProste::ZapiszZmiany(bool) {
  for (const auto& p : pozycje_) platform::FieldPut(*p.kolumna, p.liczba ? Value(Decimal()) : Value(""));
  for (const auto& p : pozycje_) platform::FieldPut(*p.kolumna, p.pole->PobierzDana());
}

bool PoleKwotProste::Wypelnione() const {
  for (const auto& p : pozycje_) {
    // The euro rate alone does not make the field filled, and neither does a PESEL.
    if (p.liczba && p.kod != -4 && !p.pole->PobierzDana().toNumber().isZero()) return true;
  }
  return false;
}

Value PoleKwotProste::PobierzDana(const platform::Column& kolumna) const {
  const platform::Field* f = pole(kolumna);
  return f ? f->PobierzDana() : Value();
}

void PoleKwotProste::UstawDana(const platform::Column& kolumna, const Value& wartosc) {
  if (platform::Field* f = pole(kolumna)) f->UstawDana(wartosc);
  Sumuj();
}

// Adds net and VAT alike: 100 net, 22 VAT and a euro rate of 4.25 give 122. The total is stored
// before bSumuj is called, so a listener that reads suma() gets the new value.
void PoleKwotProste::Sumuj() {
  Decimal razem;
  for (const auto& p : pozycje_) {
    if (p.liczba && p.kod != -4) razem += p.pole->PobierzDana().toNumber();
  }
  suma_ = razem;
  if (bSumuj) bSumuj();
}

// Puts each row's amounts into the net and VAT fields of its code. Fields whose code is not in the
// rows keep their value, a row with an unknown code is dropped, and of two rows with the same code
// the later one wins.
void PoleKwotProste::WpiszKwoty(const std::vector<WierszKwot>& wiersze) {
  for (const WierszKwot& w : wiersze) {
    for (auto& p : pozycje_) {
      if (!p.liczba || p.kod != w.kod) continue;
      p.pole->UstawDana(p.vat ? w.vat : w.kwota);
    }
  }
  Sumuj();
}

void PoleKwotProste::SetInputFocus() {
  if (!pozycje_.empty()) pozycje_.front().pole->setInputFocus();
}

void PoleKwotProste::Disable() {
  for (auto& p : pozycje_) p.pole->disable();
}

// The first position answers for all of them, which holds as long as Disable and WlaczeniePol
// switch the positions together. Without positions the field counts as disabled.
bool PoleKwotProste::isEnabled() const { return !pozycje_.empty() && pozycje_.front().pole->isEnabled(); }

void PoleKwotProste::WlaczeniePol(int rejestr) {
  // VAT amounts are open only when a register is chosen (not 0); book columns are open whatever
  // the register.
  for (auto& p : pozycje_) p.pole->setEnabled(rodzaj_ != RodzajPolaZlozonego::StawkiVAT || rejestr != 0);
}

Decimal PoleKwotProste::RazemBrutto() const { return PobierzBrutto(); }

Decimal PoleKwotProste::RazemVat() const {
  Decimal razem;
  for (const auto& p : pozycje_) {
    if (p.vat) razem += p.pole->PobierzDana().toNumber();
  }
  return razem;
}

// Without a code all amounts are added; with one, the net and the VAT of that rate, so 100 and 22
// at code 22 give 122. Asking for -4 gives zero, because the euro rate is never an amount.
Decimal PoleKwotProste::PobierzBrutto(std::optional<int> kod) const {
  Decimal razem;
  for (const auto& p : pozycje_) {
    if (p.liczba && p.kod != -4 && (!kod || p.kod == *kod)) razem += p.pole->PobierzDana().toNumber();
  }
  return razem;
}

// Works like PobierzBrutto but leaves the VAT entries out: for the same 100 and 22 it gives 100.
Decimal PoleKwotProste::PobierzNetto(std::optional<int> kod) const {
  Decimal razem;
  for (const auto& p : pozycje_) {
    if (p.liczba && !p.vat && p.kod != -4 && (!kod || p.kod == *kod))
      razem += p.pole->PobierzDana().toNumber();
  }
  return razem;
}

void PoleKwotProste::ustawRazem(const Decimal& kwota) {
  for (auto& p : pozycje_) {
    // A kolumna_ of 0 means that no column is chosen. It has to be excluded explicitly because 0
    // is also the code of the 0% rate. The amount goes into one field only, and the other fields
    // are not cleared.
    if (p.liczba && p.kod == kolumna_ && kolumna_ != 0) {
      p.pole->UstawDana(kwota);
      break;
    }
  }
  Sumuj();
}

}  // namespace ksiegi
