// The VAT-rate amounts field: its lines, totals, scrolling, deduction view and the row's VAT columns.
#include "ksiegi/entry/vat/PoleStawekVAT.h"

#include <algorithm>

#include "ksiegi/entry/vat/PozycjaPolaStawek.h"
#include "ksiegi/entry/vat/PozycjaStawkiVAT.h"
#include "ksiegi/entry/vat/PozycjaStawkiVATBezOdliczen.h"
#include "ksiegi/entry/vat/PozycjaStawkiVATKurs.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/services/Dialogs.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEKURSU.h"
#include "platform/ui/POLELICZBY.h"
#include "platform/ui/PROSTYPRZYCISK.h"

namespace ksiegi {

using platform::Decimal;
using platform::Point;
using platform::Size;
using platform::Value;

namespace {

namespace K = kolumny::DZIENNIK;

// The columns the field owns besides the rate slots (which the editor's row writer clears itself).
const platform::Column* const kKolumnyPola[] = {&K::NETTO0, &K::NETTOZWOL,  &K::NETTO_NP,
                                                &K::BEZODL, &K::VAT_BEZODL, &K::KURS_EUR};

// The column is that one: a handle of any table's dictionary names it.
bool ta(const platform::Column* kolumna, const platform::Column& szukana) {
  // A line without a column passes nullptr and so matches nothing.
  return kolumna && kolumna->name() == szukana.name();
}

Value Zera() { return Value(platform::Array{Decimal(), Decimal(), Decimal()}); }

}  // namespace

PoleStawekVAT::PoleStawekVAT(platform::Control& rodzic, Point polozenie, Size rozmiar)
    : platform::XbpStaticScalable(rodzic, polozenie, rozmiar) {
  // The order of construction matters: the scroll area must exist before UtworzStawkiVAT puts
  // lines on it, while the totals come after the lines. That is why the first build does not call
  // Sumuj.
  create();
  const int W = rozmiar.width;
  const int H = rozmiar.height;
  add<platform::Napis>(Point{90, H - 50}, "Netto");
  add<platform::Napis>(Point{190, H - 50}, "VAT");
  add<platform::Napis>(Point{290, H - 50}, "Brutto");
  oWZlotych_ = &add<platform::Napis>(Point{5, H - 50}, "Kwoty w PLN");
  oWZlotych_->hide();
  oStatic_ = &add<platform::XbpStaticScalable>(Point{0, 35}, Size{W, H - 90});
  oStatic_->clipChildren = true;
  oStatic_->create();
  oScrollArea_ = &oStatic_->add<platform::XbpStaticScalable>(Point{0, 0}, Size{W - 16, 0});
  oScrollArea_->clipChildren = true;
  oScrollArea_->create();
  UtworzStawkiVAT();
  add<platform::Napis>(Point{5, 5}, "RAZEM");
  for (int i = 0; i < 3; ++i) {
    if (i > 0) add<platform::Napis>(Point{81 + 100 * i, 7}, i == 1 ? "+" : "=");
    auto& suma = add<platform::POLELICZBY>(Point{90 + 100 * i, 5}, Size{90, 20});
    suma.Ustaw(8, 2, true);
    suma.create(23 + i);
    suma.disable();
    aPole_.push_back(&suma);
  }
  scroll();
}

void PoleStawekVAT::pokazKwotyWZlotych(bool pokaz) {
  if (pokaz) {
    oWZlotych_->show();
  } else {
    oWZlotych_->hide();
  }
}

platform::Date PoleStawekVAT::dataStawek() const { return bData ? bData() : platform::Date(); }

// Pairs codes and lines by index, so aVAT_ and pozycje_ must describe the same build whenever this
// is called: in a rebuild, before aVAT_ is replaced or after the last new line is added.
PamiecKwotStawek::Linie PoleStawekVAT::linie() const {
  PamiecKwotStawek::Linie l;
  for (size_t i = 0; i < pozycje_.size() && i < aVAT_.size(); ++i) l.emplace_back(aVAT_[i].kod, pozycje_[i]);
  return l;
}

void PoleStawekVAT::UtworzStawkiVAT() {
  const bool pierwsza = !zbudowane_;
  // Read before the old lines go, because the first of them tells whether the field takes input.
  // With no lines yet the field counts as disabled, so the first lines come up disabled until
  // WlaczeniePol.
  const bool wylaczone = pozycje_.empty() || !pozycje_.front()->isEnabled();
  const int typ = bTypTransakcji ? bTypTransakcji() : 0;
  const std::string waluta = bWaluta ? platform::AllTrim(bWaluta().toText()) : std::string();
  const std::string kraj = bKraj ? bKraj() : std::string();
  const platform::Date data = dataStawek();
  const ListaStawekVAT lista = ListaStawekVAT::zbuduj(typ, waluta, kraj, data, OkresPrzejsciowy);
  // Equal rows leave the present lines, with their amounts and focus, untouched. The comparison
  // covers captions, rates and columns, so a new percent under the same code still rebuilds.
  if (zbudowane_ && lista.wiersze == aVAT_) return;
  zbudowane_ = true;
  // The old lines go; what they held waits under its code for the new ones.
  pamiec_.zapamietaj(linie());
  aVAT_ = lista.wiersze;

  const Size rozmiar = currentSize();
  if (lista.okresPrzejsciowy && !oPrzycisk_) {
    oPrzycisk_ = &add<platform::PROSTYPRZYCISK>(Point{rozmiar.width - 25, rozmiar.height - 55}, Size{25, 25},
                                                std::string(), 1);
    oPrzycisk_->tabStop = false;
    oPrzycisk_->setHint("Naciśnij przycisk aby ukryć/pokazać stawki VAT dla okresu przejściowego");
    oPrzycisk_->create();
    oPrzycisk_->activate = [this] { okresPrzejsciowy(!OkresPrzejsciowy); };
  } else if (!lista.okresPrzejsciowy && oPrzycisk_) {
    usun(*oPrzycisk_);
    oPrzycisk_ = nullptr;
  }

  for (PozycjaPolaStawek* p : pozycje_) oScrollArea_->usun(*p);
  // Cleared together with the removal, so that no pointer to a removed line is used by linie or
  // the totals below.
  pozycje_.clear();

  const int n = static_cast<int>(aVAT_.size());
  for (int i = 0; i < n; ++i) {
    // Positions count from the bottom, so the first row gets the highest one: with 4 rows they
    // stand at 90, 60, 30 and 0. The place given for the shortcut counts from 1 at the top.
    PozycjaPolaStawek& p =
        ListaStawekVAT::utworz(*oScrollArea_, Point{5, 30 * (n - 1 - i)}, aVAT_[i], i + 1, data);
    p.bOblicz = [this] { Sumuj(); };
    p.bData = [this] { return dataStawek(); };
    p.SetInputFocus([this, &p] { ensureVisible(p); });
    if (auto* kurs = dynamic_cast<PozycjaStawkiVATKurs*>(&p)) {
      kurs->bWaluta = [this] { return bWaluta ? platform::AllTrim(bWaluta().toText()) : std::string(); };
    }
    pozycje_.push_back(&p);
  }
  // Amounts are given back only now, when linie pairs the new codes with the new lines.
  const std::string komunikat = pamiec_.oddaj(linie());
  // The area is 90 higher than its rows because the viewport is 90 lower than the field; scroll
  // can therefore work with the field's height. Eight rows give 90 + 240 - 9 = 321.
  oScrollArea_->setSize(Size{rozmiar.width - 16, 90 + 30 * n - 9});
  scroll();
  if (wylaczone) {
    for (PozycjaPolaStawek* p : pozycje_) p->Disable();
  } else if (rejestr_) {
    // New lines come up taking input: each takes only what the register allows its kind (no amount
    // without deduction in a sales document, none at all outside the registers).
    for (PozycjaPolaStawek* p : pozycje_) p->RodzajRejestru(Value(*rejestr_));
  }
  if (!pierwsza) Sumuj();
  // Amounts no line can take now are named once, when they start waiting.
  if (!komunikat.empty() && komunikat != komunikat_) platform::Powiadomienie(komunikat);
  // Stored even when empty: once the waiting amounts have returned, the same message can be shown
  // again the next time they have to wait.
  komunikat_ = komunikat;
}

void PoleStawekVAT::okresPrzejsciowy(bool pokaz) {
  OkresPrzejsciowy = pokaz;
  UtworzStawkiVAT();
}

int PoleStawekVAT::scroll() {
  const int H = currentSize().height;
  const int A = oScrollArea_->currentSize().height;
  // Value 1 shows the top of the list and nScrollMax its bottom. With a field height of 250 and an
  // area of 321 the maximum is 71: value 1 puts the area at -70, value 71 at 0. An area no higher
  // than the field has the maximum 1, so the value is held at 1 and the rows sit at the top of the
  // viewport.
  nScrollMax = std::max(1, A - H);
  nScroll = std::clamp(nScroll, 1, nScrollMax);
  oScrollArea_->setPos(Point{oScrollArea_->position().x, H - A + nScroll});
  // The same as nScrollMax > 1: there is somewhere to move to.
  lScrollWidoczny = A - 1 > H;
  return A;
}

void PoleStawekVAT::ensureVisible(const platform::Control& okno) {
  int y = 0;
  // Adds up the positions of the nested controls, which turns the window's own position into one
  // within the scroll area.
  for (const platform::Control* c = &okno; c && c != oScrollArea_; c = c->parent()) y += c->position().y;
  const int h = okno.currentSize().height;
  const int A = oScrollArea_->currentSize().height;
  const int H = currentSize().height;
  // The lowest and highest area coordinates now in view. With area 321, field 250, viewport 160
  // and value 1 they are 70 and 230. A line at 0 lies below that, so nScroll becomes 321 - 250 - 0
  // = 71 and the view starts at 0.
  const int nDol = A - H - nScroll;
  const int nGora = nDol + oStatic_->currentSize().height;
  if (y < nDol) {
    nScroll = A - H - y;
  } else if (y + h > nGora) {
    nScroll = A - H + oStatic_->currentSize().height - y - h;
  } else {
    return;
  }
  // scroll clamps the value worked out above to its range before moving the list.
  scroll();
}

void PoleStawekVAT::WypelnijPola() {
  // The lines now load a row, so amounts waiting from before must not turn up in a later rebuild.
  pamiec_.wyczysc();
  komunikat_.clear();
  for (PozycjaPolaStawek* p : pozycje_) p->WypelnijPola();
}

bool PoleStawekVAT::SaZmiany() const {
  for (const PozycjaPolaStawek* p : pozycje_) {
    if (p->SaZmiany()) return true;
  }
  return false;
}

void PoleStawekVAT::ZapiszZmiany(bool) {
  // Every column of the field is cleared first: an amount of a line the document no longer shows (a
  // domestic amount after the switch to an OSS list) must not stay in the row unseen.
  for (const platform::Column* kolumna : kKolumnyPola) {
    // A column that is not a field of the current row is passed over. The clearing has to come
    // before the lines write, or it would wipe what they wrote.
    if (platform::IsFieldVar(*kolumna)) platform::FieldPut(*kolumna, Decimal());
  }
  for (PozycjaPolaStawek* p : pozycje_) p->ZapiszZmiany();
}

bool PoleStawekVAT::Wypelnione() const {
  for (const PozycjaPolaStawek* p : pozycje_) {
    if (p->Wypelnione()) return true;
  }
  return false;
}

Value PoleStawekVAT::PobierzDana(const platform::Column& kolumna) const {
  for (const PozycjaPolaStawek* p : pozycje_) {
    // A line may answer for a column itself before its net and VAT columns are tried. The first
    // line that knows the column wins, so a zero amount is told apart from NIL, which means that
    // no line shows it.
    if (auto v = p->pobierz(kolumna)) return *v;
    if (ta(p->FieldNetto(), kolumna)) return Value(p->Netto());
    if (ta(p->FieldVat(), kolumna)) return Value(p->Vat());
  }
  return {};
}

void PoleStawekVAT::UstawDana(const platform::Column& kolumna, const Value& wartosc) {
  for (PozycjaPolaStawek* p : pozycje_) {
    // The euro rate line is settled first and takes nothing but its own column, so it never
    // reaches the net and VAT tests.
    if (auto* kurs = dynamic_cast<PozycjaStawkiVATKurs*>(p)) {
      if (ta(&kolumna, K::KURS_EUR)) kurs->Kurs(wartosc);
    } else if (ta(p->FieldNetto(), kolumna)) {
      p->Netto(wartosc);
    } else if (ta(p->FieldVat(), kolumna)) {
      p->Vat(wartosc);
    }
  }
  Sumuj();
}

platform::Field* PoleStawekVAT::pole(const platform::Column& kolumna) const {
  // The inputs are members of the separate line classes, hence the casts; a line of another class,
  // such as the missing country one, is passed over. The pointer belongs to a line, so it must not
  // be kept across a rebuild.
  for (PozycjaPolaStawek* p : pozycje_) {
    if (auto* s = dynamic_cast<PozycjaStawkiVAT*>(p)) {
      if (ta(s->FieldNetto(), kolumna)) return s->oNetto;
      if (ta(s->FieldVat(), kolumna)) return s->oVAT;
    } else if (auto* b = dynamic_cast<PozycjaStawkiVATBezOdliczen*>(p)) {
      if (ta(&kolumna, K::BEZODL)) return b->oNetto;
      if (ta(&kolumna, K::VAT_BEZODL)) return b->oVAT;
    } else if (auto* k = dynamic_cast<PozycjaStawkiVATKurs*>(p)) {
      if (ta(&kolumna, K::KURS_EUR)) return k->oKurs;
    }
  }
  return nullptr;
}

void PoleStawekVAT::Sumuj() {
  Decimal netto;
  Decimal vat;
  for (PozycjaPolaStawek* p : pozycje_) {
    // Each line brings itself up to date before its amounts are read; the three amounts are then
    // noted in the line as the entered ones.
    p->Sumuj();
    p->aWprowadzoneKwoty = {p->Netto(), p->Vat(), p->Brutto()};
    netto += p->Netto();
    // A line may keep its VAT out of the total, and its VAT is then missing from the gross total
    // too, which is net total plus VAT total and not the sum of the lines' gross. Net 100 with VAT
    // 23 counted and net 50 with VAT 11.50 not counted give 150, 23 and 173.
    if (p->SumujVAT()) vat += p->Vat();
  }
  if (aPole_.size() == 3) {
    aPole_[0]->UstawDana(netto);
    aPole_[1]->UstawDana(vat);
    aPole_[2]->UstawDana(aPole_[0]->PobierzDana().toNumber() + aPole_[1]->PobierzDana().toNumber());
  }
  // Called last, so that the owner reads the new totals.
  if (bSumuj) bSumuj();
}

void PoleStawekVAT::zeruj() {
  for (platform::POLELICZBY* s : aPole_) s->UstawDana(Decimal());
}

Decimal PoleStawekVAT::RazemNetto() const {
  return aPole_.empty() ? Decimal() : aPole_[0]->PobierzDana().toNumber();
}
Decimal PoleStawekVAT::RazemVat() const {
  return aPole_.size() < 2 ? Decimal() : aPole_[1]->PobierzDana().toNumber();
}
Decimal PoleStawekVAT::RazemBrutto() const {
  return aPole_.size() < 3 ? Decimal() : aPole_[2]->PobierzDana().toNumber();
}

Decimal PoleStawekVAT::PobierzNetto(std::optional<int> kod) const {
  Decimal suma;
  for (const PozycjaPolaStawek* p : pozycje_) {
    if (!kod || p->StawkaVAT() == *kod) suma += p->Netto();
  }
  return suma;
}

Decimal PoleStawekVAT::PobierzBrutto(std::optional<int> kod) const {
  Decimal suma;
  for (const PozycjaPolaStawek* p : pozycje_) {
    // Adds the lines' own gross amounts, so the result can differ from RazemBrutto when a line's
    // VAT is left out of the totals.
    if (!kod || p->StawkaVAT() == *kod) suma += p->Brutto();
  }
  return suma;
}

void PoleStawekVAT::WpiszKwoty(const std::vector<WierszKwot>& wiersze) {
  for (const WierszKwot& w : wiersze) {
    for (PozycjaPolaStawek* p : pozycje_) {
      // A disabled line takes nothing, and a row whose code no line answers is dropped without
      // notice. Lines that no row names keep their amounts.
      if (p->StawkaVAT() != w.kod || !p->isEnabled()) continue;
      p->Netto(Value(w.kwota));
      // Net and VAT are both set as given, with no Oblicz call here, so a VAT that differs from
      // the one worked at the rate is kept. Two rows of one code do not add up: the later one
      // replaces the earlier.
      p->Vat(Value(w.vat));
    }
  }
  Sumuj();
}

void PoleStawekVAT::UstawNetto(int stawka, const Decimal& netto) {
  for (PozycjaPolaStawek* p : pozycje_) {
    // Every line is written, so if none answers the rate code, all of them are left with net 0.
    p->Netto(Value(p->StawkaVAT() == stawka ? netto : Decimal()));
    p->Oblicz();
  }
}

void PoleStawekVAT::UstawBrutto(int stawka, const Decimal& brutto) {
  for (PozycjaPolaStawek* p : pozycje_) {
    if (p->StawkaVAT() == stawka) {
      // The gross goes in before Oblicz, which works from it; the other lines are emptied through
      // their net, as in UstawNetto.
      p->Brutto(Value(brutto));
      p->Oblicz(2, true);
    } else {
      p->Netto(Value(Decimal()));
      p->Oblicz();
    }
  }
}

void PoleStawekVAT::SetInputFocus() {
  if (!pozycje_.empty()) pozycje_.front()->SetInputFocus();
}

void PoleStawekVAT::Disable() {
  // Forgotten so that a later rebuild does not give new lines the rights of the old register; it
  // finds the first line disabled and disables the new ones.
  rejestr_.reset();
  for (PozycjaPolaStawek* p : pozycje_) {
    p->Disable();
    p->Ostrzezenie(Value(false));
  }
  if (oPrzycisk_) {
    usun(*oPrzycisk_);
    oPrzycisk_ = nullptr;
  }
}

bool PoleStawekVAT::isEnabled() const { return !pozycje_.empty() && pozycje_.front()->isEnabled(); }

void PoleStawekVAT::WlaczeniePol(int rejestr) {
  // Only the lines that hold amounts give them back: the euro rate is no amount of the 0 % line.
  rejestr_ = rejestr;
  std::vector<WierszKwot> zebrane;
  for (PozycjaPolaStawek* p : pozycje_) {
    if (rejestr != 0) {
      // The amounts are read before RodzajRejestru changes the line, then written back by
      // WpiszKwoty once all lines have their new state. A line the register has disabled does not
      // get its amounts back, and for register 0 none are collected.
      const Value dane = p->PobierzDana();
      if (dane.isArray() && dane.asArray().size() >= 2 && p->FieldNetto() != nullptr) {
        zebrane.push_back({p->StawkaVAT(), dane.asArray()[0].toNumber(), dane.asArray()[1].toNumber()});
      }
    }
    p->RodzajRejestru(Value(rejestr));
  }
  if (rejestr != 0) WpiszKwoty(zebrane);
}

void PoleStawekVAT::pokazOdliczenia(bool pokaz) {
  // A repeated request must stop here: switching on twice would save the deducted amounts over the
  // entered ones.
  if (pokaz == lPokazOdliczenia_) return;
  if (pokaz) {
    // The flag is set in pokazOdliczeniaWlacz, not here, so it stays false when the callback is
    // missing or does not run the function.
    if (bZRekordem) bZRekordem("VAT", [this] { pokazOdliczeniaWlacz(); });
    return;
  }
  lPokazOdliczenia_ = false;
  Decimal netto;
  Decimal vat;
  for (PozycjaPolaStawek* p : pozycje_) {
    // cargo holds whether the line was enabled and its entered amounts. A line made while the
    // deductions were shown has none and keeps what it holds.
    if (p->cargo.isArray() && p->cargo.asArray().size() == 2) {
      p->UstawDana(p->cargo.asArray()[1]);
      if (p->cargo.asArray()[0].toLogical()) p->Enable();
    }
    p->cargo = Value();
    netto += p->Netto();
    if (p->SumujVAT()) vat += p->Vat();
  }
  // The totals are written directly, not through Sumuj, so this step neither notes entered amounts
  // again nor calls bSumuj.
  aPole_[0]->UstawDana(netto);
  aPole_[1]->UstawDana(vat);
  aPole_[2]->UstawDana(netto + vat);
}

void PoleStawekVAT::pokazOdliczeniaWlacz() {
  lPokazOdliczenia_ = true;
  Decimal netto;
  Decimal vat;
  for (PozycjaPolaStawek* p : pozycje_) {
    // State and amounts are saved before the next two calls, which disable the line and load over
    // its amounts; pokazOdliczenia(false) restores both from here.
    p->cargo = Value(platform::Array{Value(p->isEnabled()), p->PobierzDana()});
    p->Disable();
    // Reads the current row, so this method has to run inside bZRekordem, which supplies the row
    // with the deductions.
    p->WypelnijPola();
    netto += p->Netto();
    if (p->SumujVAT()) vat += p->Vat();
  }
  aPole_[0]->UstawDana(netto);
  aPole_[1]->UstawDana(vat);
  aPole_[2]->UstawDana(netto + vat);
}

void PoleStawekVAT::wyczysc() {
  for (PozycjaPolaStawek* p : pozycje_) {
    p->UstawDana(Zera());
    // The euro rate line holds a single number and not three amounts, so it is given a plain zero.
    if (dynamic_cast<PozycjaStawkiVATKurs*>(p)) p->UstawDana(Value(Decimal()));
    p->aWprowadzoneKwoty = {};
    p->Ostrzezenie(Value(false));
  }
  // Waiting amounts go as well, otherwise a later rebuild would bring them back into the cleared
  // field.
  pamiec_.wyczysc();
  komunikat_.clear();
  zeruj();
}

}  // namespace ksiegi
