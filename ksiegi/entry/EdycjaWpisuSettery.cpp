// The entry editor's posting interface: the setters through which automatic posters and the import fill
// a new editor as a user would type it, the amounts kept until the fields that take them are enabled.
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/OznaczeniaDodatkoweVat.h"
#include "ksiegi/entry/UstawieniaVat.h"
#include "platform/core/Text.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/POLEREJESTRU.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/rates/StawkiVAT.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::Value;

namespace {

// Rows of an array of arrays; a row too short or not an array is left out, as a code without a
// position would be. Codes compare as numbers, so -1.0 is -1.
std::optional<std::vector<WierszKwot>> wiersze(const Value& tablica) {
  if (!tablica.isArray()) return std::nullopt;
  std::vector<WierszKwot> out;
  for (const Value& w : tablica.asArray()) {
    if (!w.isArray() || w.asArray().size() < 2) continue;
    const auto& a = w.asArray();
    if (!a[0].isNumber()) continue;
    WierszKwot r;
    r.kod = static_cast<int>(a[0].toInt());
    r.kwota = a[1].isNumber() ? a[1].toNumber() : Decimal();
    r.vat = a.size() > 2 && a[2].isNumber() ? a[2].toNumber() : Decimal();
    out.push_back(r);
  }
  return out;
}

}  // namespace

// --- The document header ------------------------------------------------------------------------------

EdycjaWpisu& EdycjaWpisu::ustawKontrahenta(const std::string& skrot, std::optional<bool> zmiana) {
  Pole[PoleWpisu::Kontrahent]->UstawDana(skrot);
  aDaneKontrahenta.reset();
  // The data refresh only: the defaults a pick in the window brings are the caller's to set.
  if (zmiana.value_or(true)) zmianaDanychKontrahenta();
  return *this;
}

EdycjaWpisu& EdycjaWpisu::ustawNumerDokumentu(const std::string& numer) {
  Pole[PoleWpisu::NumerDokumentu]->UstawDana(numer);
  cNumerDokumentu = numer;
  return *this;
}

EdycjaWpisu& EdycjaWpisu::ustawOpis(const std::string& opis) {
  const std::string stary = this->opis();
  const std::string nowy = platform::AllTrim(opis);
  Pole[PoleWpisu::Opis]->UstawDana(nowy);
  // The service name follows the description also when code fills it.
  zmianaOpisuZdarzeniaGospodarczego(stary, nowy);
  return *this;
}

void EdycjaWpisu::ustawFormePlatnosci(const std::string& forma) {
  Pole[PoleWpisu::FormaPlatnosci]->UstawDana(forma);
}
void EdycjaWpisu::ustawTerminZaplaty(const Date& termin) {
  Pole[PoleWpisu::TerminPlatnosci]->UstawDana(termin);
}

EdycjaWpisu& EdycjaWpisu::ustawUwagi(const std::string& uwagi) {
  Pole[PoleWpisu::Uwagi]->UstawDana(uwagi);
  return *this;
}

void EdycjaWpisu::ustawNotatki(const std::string& notatki) { Pole[PoleWpisu::Notatki]->UstawDana(notatki); }

EdycjaWpisu& EdycjaWpisu::ustawKonto(const Value& konto) {
  if (konto.isNumber()) Pole[PoleWpisu::Konto]->UstawDana(konto);
  return *this;
}

// --- Amounts, register, column, transaction type ------------------------------------------------------

EdycjaWpisu& EdycjaWpisu::ustawKwoty(const Value& kwoty, const Value& ksiega) {
  aKwoty = wiersze(kwoty);
  aPKPiR = wiersze(ksiega);
  kwotyCzekaja_ = aKwoty && !aKwoty->empty();
  if (rodzajRejestru() != 0) wpiszKwoty();
  if (isOpen() && !oWypelnij) {
    // A window already shown gets the button that writes the kept amounts again; one filled before
    // it is shown, or hidden, gets none.
    const platform::Button* ostatni = Przycisk.size() > 0 ? Przycisk[Przycisk.size()] : nullptr;
    const int x = ostatni ? ostatni->position().x + 110 : 10;
    oWypelnij = &drawingArea().add<platform::PrzyciskZIkona>(platform::Point{x, 10}, platform::Size{100, 25},
                                                             "Wypełnij", 50);
    oWypelnij->setHelpTopic(953);
    oWypelnij->skrotKlawiszowy(platform::KlawiszF(6));
    oWypelnij->activate = [this] { wpiszKwoty(); };
    Przycisk.append(oWypelnij);
    organizujPrzyciski();
  }
  return *this;
}

bool EdycjaWpisu::wpiszKwoty() {
  bool wpisano = false;
  const bool saKwoty = aKwoty && !aKwoty->empty();
  if (nKwota && (!saKwoty || rodzajRejestru() == 0)) {
    PoleKolumn->ustawRazem(*nKwota);
    PoleKolumn->Sumuj();
    wpisano = true;
  } else if (saKwoty) {
    if (PoleStawekVAT->isEnabled()) {
      PoleStawekVAT->WpiszKwoty(*aKwoty);
      kwotyCzekaja_ = false;
    }
    wpisano = true;
  }
  if (aPKPiR && !aPKPiR->empty()) {
    if (PoleKolumn->kontrolka().isEnabled()) PoleKolumn->WpiszKwoty(*aPKPiR);
    wpisano = true;
  }
  return wpisano;
}

EdycjaWpisu& EdycjaWpisu::ustawKwote(const Decimal& kwota, std::optional<bool> rozbij) {
  nKwota = kwota;
  if (rozbij.value_or(false) && !(aKwoty && !aKwoty->empty())) {
    const Date data = dataDokumentu();
    // Not the stock functions' split: they round the VAT to the places of prices, which the row of
    // grosze refuses.
    const Decimal vat = podstawy::StawkiVAT::vatZBrutto(kwota, 22, podstawy::ArgumentyStawek::dnia(data));
    const Decimal netto = kwota - vat;
    auto wiersz = [](int kod, Decimal n, Decimal v) {
      return Value(platform::Array{Value(kod), Value(n), Value(v)});
    };
    ustawKwoty(Value(platform::Array{wiersz(22, netto, vat), wiersz(12, {}, {}), wiersz(7, {}, {}),
                                     wiersz(0, {}, {}), wiersz(-1, {}, {}), wiersz(-2, {}, {})}),
               Value());
  }
  Pole[PoleWpisu::Razem]->UstawDana(kwota);
  aktualizujRozliczCalosc();
  Sumuj();
  return *this;
}

EdycjaWpisu& EdycjaWpisu::ustawRejestr(int rejestr) {
  Pole[PoleWpisu::Rejestr]->UstawDana(rejestr);
  return *this;
}

int EdycjaWpisu::ustawKolumnePKPiR(int kolumna) {
  if (moznaZmienicKolumnePKPiR) {
    const int rok = dataKsiegowania().isEmpty() ? rokKsiegowy() : dataKsiegowania().year();
    Pole[PoleWpisu::Ksiega]->UstawDana(
        podstawy::FunkcjeKsiegowe::kolumnaKsiazkiDoBd(kolumna, Value(), Value(rok)));
    // The column handler moves the kept total and book rows into the new column.
    ZmianaKsiegi();
  }
  return static_cast<int>(Pole[PoleWpisu::Ksiega]->PobierzDana().toInt());
}

void EdycjaWpisu::ustawTypTransakcji(int typ) {
  nTypTransakcji = typ;
  Pole[PoleWpisu::TypTransakcji]->UstawDana(typ);
}

void EdycjaWpisu::ustawOdliczenieVAT(const Value& procent, const Value& maxOdl, const Value& nieZaliczaj) {
  if (procent.isNumber() && oUstawieniaVat->oOdliczenieVAT->isEnabled()) {
    oUstawieniaVat->oOdliczenieVAT->UstawDana(procent);
  }
  if (maxOdl.isNumber()) nMaxOdl = maxOdl.toNumber();
  if (nieZaliczaj.isLogical() && oUstawieniaVat->oNieZaliczajDoKup->isEnabled()) {
    oUstawieniaVat->oNieZaliczajDoKup->UstawDana(nieZaliczaj);
  }
}

void EdycjaWpisu::ustawBezKupP(const Decimal& procent) {
  Pole[PoleWpisu::UdzialKosztow]->UstawDana(Decimal(100) - procent);
}

EdycjaWpisu& EdycjaWpisu::ustawMoznaZmienicRodzajRejestru(std::optional<bool> mozna) {
  moznaZmienicRodzajRejestru = mozna.value_or(true);
  Pole.get<platform::POLEREJESTRU>(PoleWpisu::Rejestr).odswiez();
  return *this;
}

EdycjaWpisu& EdycjaWpisu::ustawMoznaZmienicKolumnePKPiR(std::optional<bool> mozna) {
  moznaZmienicKolumnePKPiR = mozna.value_or(true);
  return *this;
}

bool EdycjaWpisu::zlyDlug() const {
  return Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe)
      .pobierzDana(kolumny::WPISY::ZLY_DLUG);
}

bool EdycjaWpisu::proceduraVATmarza() const {
  const auto& oznaczenia = Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe);
  return oznaczenia.pobierzDana(kolumny::WPISY::MR_UZ) || oznaczenia.pobierzDana(kolumny::WPISY::MR_T);
}

}  // namespace ksiegi
