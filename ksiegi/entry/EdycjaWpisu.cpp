// The entry editor: construction, the members setters fill, the access operations, the settlement kind
// and the enabling of fields, and its registration by name.
#include "ksiegi/entry/EdycjaWpisu.h"

#include <algorithm>

#include "ksiegi/entry/OznaczeniaDodatkoweVat.h"
#include "ksiegi/entry/UstawieniaVat.h"
#include "ksiegi/ports/EdycjaWpisu.h"
#include "ksiegi/ports/KlonowanieWpisu.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEKSIEGI.h"
#include "platform/ui/POLEKURSU.h"
#include "platform/ui/POLEWALUTY.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/PoleTypuTransakcji.h"
#include "platform/ui/PoleZwijane.h"
#include "podstawy/contractors/Kontrahent.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/SprawdzDuplikat.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::host;
using platform::Value;
namespace k = kolumny::WPISY;

// Without flags the editor opens for editing, with posting allowed: init gives an absent flag its
// default.
EdycjaWpisu::EdycjaWpisu(std::string cTitle, int nWorkArea, long long nRecNo,
                         platform::PROSTAPRZEGLADARKA* oBrowser, std::optional<Date> dData) {
  init({}, std::move(cTitle), nWorkArea, nRecNo, oBrowser, dData);
}

EdycjaWpisu::EdycjaWpisu(const Flagi& flagi, std::string cTitle, int nWorkArea, long long nRecNo,
                         platform::PROSTAPRZEGLADARKA* oBrowser, std::optional<Date> dData) {
  init(flagi, std::move(cTitle), nWorkArea, nRecNo, oBrowser, dData);
}

// Order matters: flags and date first, then the cleared members, and the base's Init last, so that
// it starts from a complete state. In a preview row 15 is handed to the base as -15, while a new
// document (0) stays 0.
void EdycjaWpisu::init(const Flagi& flagi, std::string title, int nWorkArea, long long nRecNo,
                       platform::PROSTAPRZEGLADARKA* oBrowser, std::optional<Date> data) {
  lPodglad = flagi.lPodglad.value_or(false);
  lMozliwoscOdksiegowania = flagi.lMozliwoscOdksiegowania.value_or(false);
  lEdycjaZaksiegowanegoDokumentu = flagi.lEdycjaZaksiegowanegoDokumentu.value_or(false);
  lPozwalajZaksiegowacDokument = flagi.lPozwalajZaksiegowacDokument.value_or(true);
  // When not empty, this name replaces the table that wpisPowtorzony searches for duplicates.
  WewnetrznyZbior = flagi.WewnetrznyZbior;
  lUkryj = flagi.lUkryj;
  // With no date given, a new document takes the first day of the host's booking month: year 2026
  // and month 3 give 2026-03-01. An existing one takes the booking date of its row.
  if (!data) {
    if (nRecNo == 0) {
      data = platform::PierwszyDzienMiesiaca(host().RokKsiegowy, host().MiesiacKsiegowy);
    } else {
      platform::KontekstZbioru keep;
      if (nWorkArea > 0) platform::Wybierz(nWorkArea);
      // The date comes from the row the work area stands on. nRecNo is not used to find it here,
      // so the caller must have positioned the area. An area of 0 means the one already selected.
      data = podstawy::FunkcjeKsiegowe::dataKsiegowania();
    }
  }
  dData = *data;
  // Has to run before Init, because it would wipe any of these members that were filled earlier.
  ustawDomyslneWartosciPol();
  // A preview is the base's row -Rekord: read-only.
  Init(std::move(title), nWorkArea, lPodglad && nRecNo > 0 ? -nRecNo : nRecNo, oBrowser);
}

// Clears what the setters gathered; the controls on the form are not touched. In the optional
// members empty means that nobody gave a value, which differs from 0: a given transaction type of
// 0 overrides the contractor's type, an empty one lets it through. cSymbol,
// cOznaczenieDokumentuVat, aOznaczeniaDodatkoweVAT and niePodlegaRozliczeniu_ are not reset here
// and keep what they held.
EdycjaWpisu& EdycjaWpisu::ustawDomyslneWartosciPol() {
  cNumerDokumentu.clear();
  nWartoscRozrachunku.reset();
  nDoZaplatyWPU.reset();
  nTypTransakcji.reset();
  lDotyczyOkresuZamknietego = false;
  lDotyczyOkresuZawieszonego = false;
  cUID.clear();
  nUID_SYNC = 0;
  cDorvRef.clear();
  dDorvData = Date();
  dDorvDataFaktury = Date();
  // The tax form is taken from the host again at each reset and then steers the settlement kind,
  // the sale and cost tests and the total.
  lRyczalt = host().Ryczalt;
  cPESEL.clear();
  dDataDokumentu.reset();
  dDataFaktury.reset();
  lFaktura.reset();
  nWartoscZaplaty.reset();
  cFormaZaplaty.reset();
  dTerminZaplaty.reset();
  lOznaczeniaDodatkoweVATZKonta = true;
  aDaneKontrahenta.reset();
  return *this;
}

// --- Access operations --------------------------------------------------------------------------------

std::string EdycjaWpisu::kontrahent() const { return Pole[PoleWpisu::Kontrahent]->PobierzDana().toText(); }
// 0 means that no account is chosen; typRozliczenia then allows no settlement.
int EdycjaWpisu::konto() const { return static_cast<int>(Pole[PoleWpisu::Konto]->PobierzDana().toInt()); }
std::string EdycjaWpisu::numerDokumentu() const {
  return Pole[PoleWpisu::NumerDokumentu]->PobierzDana().toText();
}
Date EdycjaWpisu::dataDokumentu() const { return Pole[PoleWpisu::DataDokumentu]->PobierzDana().toDate(); }
Date EdycjaWpisu::dataZdarzeniaGospodarczego() const {
  return Pole[PoleWpisu::DataZdarzenia]->PobierzDana().toDate();
}
std::string EdycjaWpisu::opis() const { return Pole[PoleWpisu::Opis]->PobierzDana().toText(); }
int EdycjaWpisu::rodzajRejestru() const {
  return static_cast<int>(Pole[PoleWpisu::Rejestr]->PobierzDana().toInt());
}
Decimal EdycjaWpisu::razem() const { return Pole[PoleWpisu::Razem]->PobierzDana().toNumber(); }
// Folds every value other than 1 (receivable) and 2 (liability) into 0, so callers can test for 0
// alone.
int EdycjaWpisu::rodzajRozliczenia() const {
  const long long r = Pole[PoleWpisu::RodzajRozrachunku]->PobierzDana().toInt();
  return r == 1 || r == 2 ? static_cast<int>(r) : 0;
}
int EdycjaWpisu::typTransakcji() const {
  return static_cast<int>(Pole[PoleWpisu::TypTransakcji]->PobierzDana().toInt());
}
// Joins the country code and the number without a separator, "PL" and "123" giving "PL123". It
// reads the two members, not the field on the form.
std::string EdycjaWpisu::nip() const { return platform::AllTrim(cNipKod) + platform::AllTrim(cNipNumer); }
Decimal EdycjaWpisu::doZaplaty() const { return Pole[PoleWpisu::DoZaplaty]->PobierzDana().toNumber(); }
std::string EdycjaWpisu::waluta() const { return oWaluta->PobierzDana().toText(); }
Decimal EdycjaWpisu::kurs() const { return oKurs->PobierzDana().toNumber(); }
Date EdycjaWpisu::dataKsiegowania() const { return Pole[PoleWpisu::DataKsiegowania]->PobierzDana().toDate(); }
// Until a booking date is entered the host's year stands in. miesiacKsiegowy tests the same date,
// so year and month come from the same source.
int EdycjaWpisu::rokKsiegowy() const {
  const Date d = dataKsiegowania();
  return d.isEmpty() ? host().RokKsiegowy : d.year();
}
int EdycjaWpisu::miesiacKsiegowy() const {
  const Date d = dataKsiegowania();
  return d.isEmpty() ? host().MiesiacKsiegowy : d.month();
}
Date EdycjaWpisu::dataOtrzymania() const { return oUstawieniaVat->pobierzDateOtrzymania(); }
Date EdycjaWpisu::dataSprzedazy() const { return oUstawieniaVat->pobierzDateSprzedazy(); }
Date EdycjaWpisu::dataObowiazkuPodatkowego() const {
  return oUstawieniaVat->pobierzDateObowiazkuPodatkowego();
}

// "D" and "S" take the delivery month, "O" and "Z" the receipt month, and other text the general
// one. rokZaliczeniaDoVAT must keep the same grouping, since dataZaliczeniaDoVat puts the two
// results together.
int EdycjaWpisu::miesiacZaliczeniaDoVAT(const std::string& rodzaj) const {
  if (rodzaj == "D" || rodzaj == "S") return oUstawieniaVat->pobierzMiesiacDostawy();
  if (rodzaj == "O" || rodzaj == "Z") return oUstawieniaVat->pobierzMiesiacOtrzymania();
  return oUstawieniaVat->pobierzMiesiac();
}

int EdycjaWpisu::rokZaliczeniaDoVAT(const std::string& rodzaj) const {
  if (rodzaj == "D" || rodzaj == "S") return oUstawieniaVat->pobierzRokDostawy();
  if (rodzaj == "O" || rodzaj == "Z") return oUstawieniaVat->pobierzRokOtrzymania();
  return oUstawieniaVat->pobierzRok();
}

Date EdycjaWpisu::dataZaliczeniaDoVat(const std::string& rodzaj) const {
  const int m = miesiacZaliczeniaDoVAT(rodzaj);
  const int r = rokZaliczeniaDoVAT(rodzaj);
  // The first day stands for the whole month: 3 and 2026 give 2026-03-01. A month outside 1 to 12
  // or a year below 1 gives an empty date, which callers take as no VAT period.
  return m < 1 || m > 12 || r < 1 ? Date() : Date::fromYmd(r, m, 1);
}

std::string EdycjaWpisu::typDorv() const {
  // The form may be built without this field; the empty text then reads as no type.
  return Pole.has(PoleWpisu::TypDorv) ? Pole[PoleWpisu::TypDorv]->PobierzDana().toText() : std::string();
}

std::string EdycjaWpisu::numerDorv() const {
  // A type and a number exclude each other: once a type is set, the number field is ignored even
  // if it holds text.
  if (!typDorv().empty()) return {};
  return Pole[PoleWpisu::NumerDorv]->PobierzDana().toText();
}

// Judged by the dData member, not by the booking date now in the field: 2025 gives 1, 2026 gives
// 2.
int EdycjaWpisu::jakBardzoPotrzebujemyDorv() const { return dData.year() >= 2026 ? 2 : 1; }

// True only when the form leaves no doubt. In the lump-sum form any chosen column is a sale.
// Otherwise a chosen column outweighs the register: column 10 in register 1 gives false.
bool EdycjaWpisu::napewnoSprzedaz() const {
  const int kolumna = static_cast<int>(Pole[PoleWpisu::Ksiega]->PobierzDana().toInt());
  if (lRyczalt) return kolumna != 0;
  if (kolumna != 0) return kolumna == 7 || kolumna == 8;
  return rodzajRejestru() == 1;
}

// Not the opposite of napewnoSprzedaz: with column 10 both return false, so a caller must be ready
// for a document that is neither.
bool EdycjaWpisu::napewnoKoszt() const {
  const int kolumna = static_cast<int>(Pole[PoleWpisu::Ksiega]->PobierzDana().toInt());
  if (lRyczalt) return false;
  // Any book column may be a revenue or a cost: only a purchase outside the book is surely a cost.
  if (kolumna != 0) return false;
  // With no book column, registers from 2 up count as purchases; 0 is outside the registers and 1
  // is sales.
  return rodzajRejestru() >= 2;
}

bool EdycjaWpisu::dotyczyOkresuZamknietego() {
  const Date zamkniecie = host().oUstawieniaFirmy
                              ? host().oUstawieniaFirmy->aktualna(platform::ustawienia::ZAMK_DATA).toDate()
                              : Date();
  // Without company settings or a closing date no period counts as closed.
  if (zamkniecie.isEmpty()) return false;
  // The closing day itself is closed: closing on 2026-03-31 covers a document booked that day.
  bool wynik = !dataKsiegowania().isEmpty() && zamkniecie >= dataKsiegowania();
  if (!wynik && rodzajRejestru() != 0) {
    // In a register the VAT periods count too, so a document booked in an open month may still
    // reach into a closed one. Each period is compared by its first day: closing on 2026-03-15
    // already covers VAT for March.
    for (const char* strona : {"O", "D"}) {
      const Date vat = dataZaliczeniaDoVat(strona);
      wynik = wynik || (!vat.isEmpty() && zamkniecie >= vat);
    }
  }
  if (wynik) platform::Diagnostyka::trace("EdycjaWpisu:dotyczyOkresuZamknietego " + zamkniecie.toIso());
  return wynik;
}

bool EdycjaWpisu::dotyczyOkresuZawieszonego() {
  const auto& firma = host().oFirma;
  // The call without a month is a quick way out for a company with no suspension at all; the calls
  // with a month below ask about one month.
  if (!firma || !firma->ZAWIESZONA()) return false;
  // The month is passed without a year, so it is meaningful only for the host's year. A document
  // booked in December 2025 while the host works in 2026 is not matched against December 2026.
  if (rokKsiegowy() == host().RokKsiegowy && firma->ZAWIESZONA(miesiacKsiegowy())) return true;
  if (rodzajRejestru() == 0) return false;
  for (const char* strona : {"O", "D"}) {
    // The same year check is made for each side separately, as the receipt and delivery periods
    // may fall in different years.
    if (rokZaliczeniaDoVAT(strona) == host().RokKsiegowy &&
        firma->ZAWIESZONA(miesiacZaliczeniaDoVAT(strona))) {
      return true;
    }
  }
  return false;
}

std::vector<std::string> EdycjaWpisu::wpisPowtorzony() {
  podstawy::SprawdzDuplikat test;
  // The entry's own booking year: a document entered into another year is searched there.
  test.nRok = rokKsiegowy();
  // The first match wins: an explicitly given table, then DZIENNIK for a document already posted,
  // then WPISY.
  test.cTabela = !WewnetrznyZbior.empty()         ? WewnetrznyZbior
                 : lEdycjaZaksiegowanegoDokumentu ? "DZIENNIK"
                                                  : "WPISY";
  // Rekord is negative for a preview; it is passed as 0, like a document without a row.
  test.nRekord = Rekord > 0 ? Rekord : 0;
  test.cUID = cUID;
  test.cNumerDokumentu = numerDokumentu();
  test.dDataDokumentu = dataDokumentu();
  test.cKontrahent = kontrahent();
  test.cKontrahentNazwaPelna = Pole[PoleWpisu::NazwaKontrahenta]->PobierzDana().toText();
  // The number and its country code go in separately, unlike in nip(), which joins them.
  test.cNIP = platform::AllTrim(cNipNumer);
  test.cNIPKod = platform::AllTrim(cNipKod);
  test.nRazem = razem();
  return test.sprawdz();
}

// Builds the key under which attachments are kept: "A/1" and "X7" give "A/1-X7", and a number
// without a uid gives "A/1-". Only when both are blank is there no key. It serves the open form
// and, in usunZalaczniki, a table row, so a changed format would no longer match attachments saved
// under the old one.
std::string EdycjaWpisu::identyfikatorDokumentuFunkcja(const std::string& numer, const std::string& uid) {
  if (platform::AllTrim(numer).empty() && platform::AllTrim(uid).empty()) return {};
  return platform::AllTrim(numer) + "-" + uid;
}

std::string EdycjaWpisu::identyfikatorDokumentu() const {
  return identyfikatorDokumentuFunkcja(numerDokumentu(), cUID);
}

// A document of the one-stop-shop types keeps its amounts in the foreign currency: it has no VAT rate.
Decimal EdycjaWpisu::kursVAT() const {
  // The 0 returned here also reaches Sumuj, where any real document rate differs from it and makes
  // the columns be kept. kursVATTabela and kursVatDataTabeli test the same condition, so rate,
  // table and date are blank together.
  if (podstawy::FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(Decimal(typTransakcji()))) return {};
  return oKursVAT->PobierzDana().toNumber();
}
std::string EdycjaWpisu::kursVATTabela() const {
  if (podstawy::FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(Decimal(typTransakcji()))) {
    return {};  // blank: its table is compared trimmed
  }
  return oKursVAT->tabela;
}
Date EdycjaWpisu::kursVatDataTabeli() const {
  if (podstawy::FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(Decimal(typTransakcji()))) return {};
  return oKursVAT->dataTabeli;
}

// An omitted sync sets nUID_SYNC to 0; it does not keep the earlier value.
EdycjaWpisu& EdycjaWpisu::ustawUid(const std::string& uid, std::optional<int> sync) {
  cUID = uid;
  nUID_SYNC = sync.value_or(0);
  return *this;
}

// Only raises the flag. It takes effect when typRozliczenia next runs, through WlaczeniePol or
// UstawieniaRozliczenia, and nothing shown here lowers it again.
EdycjaWpisu& EdycjaWpisu::niePodlegaRozliczeniu() {
  niePodlegaRozliczeniu_ = true;
  return *this;
}

EdycjaWpisu& EdycjaWpisu::ustawRodzajRozliczenia(const Value& rodzaj) {
  // The position in the array is the kind's number, so 2 and "Zobowiązanie" mean the same. The
  // texts repeat the items UstawieniaRozliczenia puts in the list and must match them letter for
  // letter.
  const std::string nazwy[] = {"Nie podlega rozrachunkom", "Należność", "Zobowiązanie"};
  for (int n = 0; n < 3; ++n) {
    // Only the three kinds: another number or text changes nothing.
    if ((rodzaj.isNumber() && rodzaj.toInt() == n) || (rodzaj.isText() && rodzaj.asText() == nazwy[n])) {
      Pole[PoleWpisu::RodzajRozrachunku]->UstawDana(n);
    }
  }
  return *this;
}

// --- Settlement kind and the enabling of fields -------------------------------------------------------

int EdycjaWpisu::typRozliczenia() {
  // The result says which kinds the list may offer: 0 none, 1 receivable, 2 liability, 3 either.
  // The tests go from the strongest: a missing account or the no-settlement flag, then the stock
  // document's symbol, the lump-sum form, the car account and last the book column with the
  // register.
  const int kolumna = static_cast<int>(Pole[PoleWpisu::Ksiega]->PobierzDana().toInt());
  const int rejestr = rodzajRejestru();
  const bool samochod = oKonto.lSamochod;
  // A plain substring search. Two-letter symbols are padded with a space to three characters,
  // which keeps "WZ " and "WZ+" apart as separate entries; new symbols need the same padding.
  const auto w = [](const std::string& lista, const std::string& symbol) {
    return lista.find(symbol) != std::string::npos;
  };
  if (konto() == 0 || niePodlegaRozliczeniu_) return 0;
  if (cSymbol && !cSymbol->empty()) {
    // A car account rules out settlement only for a stock document; without a symbol and outside
    // the lump-sum form the same account gives 2 at the end.
    if (samochod) return 0;
    // These symbols lead to a receivable with column 0, 7 or 8 or in the lump-sum form. Column 16
    // leaves both kinds open, and another column, say 10, falls through to 0.
    if (w("WZ |WZ+|KWZ|FA |FA+|KFA|RA |KRA|FZ |KFZ|PA |KPA", *cSymbol)) {
      if (kolumna == 0 || kolumna == 7 || kolumna == 8 || lRyczalt) return 1;
      if (kolumna == 16) return 3;
    }
    // Columns 10 to 17 or none at all give a liability; with column 7 the document gets no
    // settlement.
    if (w("PZ |KPZ|RR |KRR", *cSymbol) && (kolumna == 0 || (kolumna >= 10 && kolumna <= 17))) return 2;
    if (w("FW |KFW", *cSymbol) && (kolumna == 0 || (kolumna >= 10 && kolumna <= 17))) return 3;
    return 0;
  }
  // The car account is not looked at here. Outside the registers a chosen column means a
  // receivable and no column leaves both kinds open; within them register 1 gives a receivable and
  // the others a liability.
  if (lRyczalt) {
    if (rejestr == 0) return kolumna != 0 ? 1 : 3;
    return rejestr == 1 ? 1 : 2;
  }
  if (!samochod) {
    if (kolumna == 7 || kolumna == 8) return 1;
    // With no column the register decides: 0 gives 3, 1 gives 1, 2 and above give 2.
    if (kolumna == 0) return rejestr == 0 ? 3 : rejestr == 1 ? 1 : 2;
  }
  // A car account gives a liability whatever the column; without one, column 9 ends in 0.
  if (samochod || (kolumna >= 10 && kolumna <= 17)) return 2;
  return 0;
}

EdycjaWpisu& EdycjaWpisu::UstawieniaRozliczenia() {
  // On the first call the list is taken as offering both kinds, so a computed 3 changes neither
  // the list nor the choice.
  if (!nObecnyTypRozliczenia) nObecnyTypRozliczenia = 3;
  const int t = typRozliczenia();
  // Leaving early protects the user's choice: this runs at each WlaczeniePol, and rebuilding the
  // list would reset it.
  if (t == *nObecnyTypRozliczenia) return *this;
  auto& lista = Pole.get<platform::PoleZwijane>(PoleWpisu::RodzajRozrachunku);
  lista.clear();
  lista.addItem("Nie podlega rozrachunkom", 0);
  if (t == 1 || t == 3) lista.addItem("Należność", 1);
  if (t == 2 || t == 3) lista.addItem("Zobowiązanie", 2);
  nObecnyTypRozliczenia = t;
  const bool ksieguje = host().oFirma && host().oFirma->KsiegujRozrachunki;
  // A kind is chosen in advance only if the company books settlements and just one kind is
  // possible. With 3 the form starts at 0 and the user decides.
  lista.UstawDana(ksieguje && (t == 1 || t == 2) ? t : 0);
  return *this;
}

// Brings the whole form into line with the register, book column and VAT status. Fields are filled
// and enabled first and the sums follow, because the sums depend on which fields are active. A
// preview skips the part that changes values and enables fields, but still goes through the sums
// and the showing of the VAT settings.
EdycjaWpisu& EdycjaWpisu::WlaczeniePol() {
  const bool wVat = host().oFirma && host().oFirma->CzyWVAT();
  const int rejestr = rodzajRejestru();
  auto& oznaczenia = Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe);
  const bool zKolumna = Pole[PoleWpisu::Ksiega]->PobierzDana().toInt() != 0;
  if (!lPodglad) {
    if (Pole[PoleWpisu::PoOdliczeniach]->PobierzDana().toLogical()) {
      // Both compound fields show their plain values again.
      Pole[PoleWpisu::PoOdliczeniach]->UstawDana(false);
      PoleKolumn->pokazOdliczenia(false);
      PoleStawekVAT->pokazOdliczenia(false);
    }
    // The state must be remembered before the next call changes it; it tells whether the field has
    // just come on.
    const bool bylWlaczony = PoleStawekVAT->isEnabled();
    PoleStawekVAT->WlaczeniePol(rejestr);
    // The amounts a poster gave before the register reach the field once it takes them (a new form's
    // field starts enabled, so what is still waiting counts as well as the field coming on).
    if ((!bylWlaczony || kwotyCzekaja_) && PoleStawekVAT->isEnabled()) wpiszKwoty();
    // A company outside VAT keeps the transaction type open but has no document marking. The
    // additional markings then depend on a book column being chosen.
    if (!wVat) {
      Pole[PoleWpisu::TypTransakcji]->enable();
      Pole[PoleWpisu::OznaczenieVat]->UstawDana("");
      Pole[PoleWpisu::OznaczenieVat]->disable();
      oznaczenia.setEnabled(zKolumna);
    } else if (rejestr == 0) {
      // Values are cleared before the fields are disabled, so a type or marking picked in a
      // register does not linger when the document leaves it.
      Pole[PoleWpisu::TypTransakcji]->UstawDana(0);
      Pole[PoleWpisu::TypTransakcji]->disable();
      Pole[PoleWpisu::OznaczenieVat]->UstawDana("");
      Pole[PoleWpisu::OznaczenieVat]->disable();
      oznaczenia.setEnabled(zKolumna);
    } else {
      // Fields coming out of their disabled state take what the setters gave; enabled ones keep the
      // user's or the account's choice.
      if (!Pole[PoleWpisu::TypTransakcji]->isEnabled())
        Pole[PoleWpisu::TypTransakcji]->UstawDana(nTypTransakcji.value_or(0));
      // Must stay after the test above: isEnabled() is what separates a field just coming on,
      // which takes the given type or 0, from one the user may have changed.
      Pole[PoleWpisu::TypTransakcji]->enable();
      // With no marking given, the field is only enabled and its content left alone.
      if (!Pole[PoleWpisu::OznaczenieVat]->isEnabled() && cOznaczenieDokumentuVat)
        Pole[PoleWpisu::OznaczenieVat]->UstawDana(*cOznaczenieDokumentuVat);
      Pole[PoleWpisu::OznaczenieVat]->enable();
      // The set is rebuilt from nothing: the account's markings unless switched off, then the
      // given ones, then TP for a related contractor. Without given markings this is skipped and
      // the present ones stay.
      if (!oznaczenia.isEnabled() && aOznaczeniaDodatkoweVAT) {
        oznaczenia.wyczysc();
        if (lOznaczeniaDodatkoweVATZKonta) {
          for (const auto& z : oKonto.aOznaczenia) oznaczenia.ustawDana(z, true);
        }
        for (const auto& z : *aOznaczeniaDodatkoweVAT) oznaczenia.ustawDana(z, true);
        if (podstawy::Kontrahent::powiazany(platform::RTrim(kontrahent())))
          oznaczenia.ustawDana(kolumny::WPISY::TP, true);
      }
      oznaczenia.enable();
    }
    // The total can be typed only outside the registers; within them Sumuj derives it from the
    // amounts by rate.
    Pole[PoleWpisu::Razem]->setEnabled(rejestr == 0);
    UstawieniaRozliczenia();
  }
  // Done for a preview too, so the type field knows the register even when nothing may be edited.
  Pole.get<platform::PoleTypuTransakcji>(PoleWpisu::TypTransakcji).ustawRodzajRejestru(rejestr);
  if (rejestr != 0) {
    PoleStawekVAT->Sumuj();
  } else {
    PoleStawekVAT->zeruj();
  }
  PoleKolumn->WlaczeniePol(rejestr);  // the chosen column is computed in a VAT register
  PoleKolumn->Sumuj();
  WlaczPoleOpisuKosztowDzialalnosciBadawczoRozwojowej();
  // The VAT periods held there matter only in a register; the checks for closed and suspended
  // periods likewise ignore them for register 0.
  if (rejestr == 0) {
    oUstawieniaVat->hide();
  } else {
    oUstawieniaVat->show();
  }
  podswietlIstotnePola();
  return *this;
}

void EdycjaWpisu::ZmianaOstrzezeniaKasowegoPIT() {
  // Both fields are optional on the form; without either of them there is nothing to warn about.
  if (!Pole.has(PoleWpisu::KasowyPIT) || !Pole.has(PoleWpisu::OstrzezenieKasowe)) return;
  bool ostrzezenie = false;
  if (Pole[PoleWpisu::KasowyPIT]->PobierzDana().toLogical()) {
    // One of three conditions is enough once the cash box is ticked: no tax number, the TP
    // marking, or no settlement kind.
    ostrzezenie =
        platform::AllTrim(nip()).empty() ||
        Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe).pobierzDana(kolumny::WPISY::TP) ||
        rodzajRozliczenia() == 0;
  }
  if (ostrzezenie) {
    Pole[PoleWpisu::OstrzezenieKasowe]->show();
  } else {
    Pole[PoleWpisu::OstrzezenieKasowe]->hide();
  }
}

// The user picked a contractor: its defaults where the editor has none of its own, then its data.
void EdycjaWpisu::zmianaKontrahenta() {
  aDaneKontrahenta.reset();  // a contractor of the catalogue replaces one typed in the document
  const std::string skrot = platform::RTrim(kontrahent());
  std::string forma;
  std::string zdarzenie;
  std::string kontoKS;
  // -1 means that the catalogue names no type, so the one on the form stays.
  int typ = -1;
  bool tp = false;
  {
    // The contractor's row is copied into locals here and the form is changed only after the
    // query's scope has ended. An empty or unknown short name leaves the locals blank, and the
    // catalogue's defaults are then passed over.
    platform::KontekstZbioru q;
    if (!skrot.empty() && q.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {skrot})) {
      forma = platform::AllTrim(platform::FieldC(kolumny::KLIENT::FORMA_P));
      zdarzenie = platform::AllTrim(platform::FieldC(kolumny::KLIENT::ZDARZENIE));
      kontoKS = platform::AllTrim(platform::FieldC(kolumny::KLIENT::KONTO_KS));
      // An empty number reads 0: only a type the catalogue names counts.
      const long long t = platform::FieldN(kolumny::KLIENT::LTYP_FAKT).toLongLong();
      typ = t > 0 ? static_cast<int>(t) : -1;
      tp = platform::FieldL(kolumny::KLIENT::TP);
    }
  }
  // Only digits, and at most nine of them, get through: the largest, 999999999, fits an int, so
  // std::stoi cannot throw. Any other account text is ignored and the present account stays.
  if (!kontoKS.empty() && kontoKS.find_first_not_of("0123456789") == std::string::npos &&
      kontoKS.size() < 10) {
    Pole[PoleWpisu::Konto]->UstawDana(std::stoi(kontoKS));
  }
  // A type given by a setter comes before the catalogue's, even when it is 0.
  if (nTypTransakcji) {
    Pole[PoleWpisu::TypTransakcji]->UstawDana(*nTypTransakcji);
  } else if (typ != -1) {
    Pole[PoleWpisu::TypTransakcji]->UstawDana(typ);
  }
  if (cOznaczenieDokumentuVat) {
    Pole[PoleWpisu::OznaczenieVat]->UstawDana(*cOznaczenieDokumentuVat);
    // A document marked FP is taken out of the book: column 0 means none chosen.
    if (*cOznaczenieDokumentuVat == "FP") Pole[PoleWpisu::Ksiega]->UstawDana(0);
  }
  if (!zdarzenie.empty()) Pole[PoleWpisu::Opis]->UstawDana(zdarzenie);
  // A blank form of payment given by a setter counts as not given, so the contractor's own may
  // step in.
  if (cFormaZaplaty && !platform::AllTrim(*cFormaZaplaty).empty()) {
    Pole[PoleWpisu::FormaPlatnosci]->UstawDana(*cFormaZaplaty);
  } else if (!forma.empty()) {
    Pole[PoleWpisu::FormaPlatnosci]->UstawDana(forma);
  }
  zmianaDanychKontrahenta();
  const auto& konto = oKonto.aOznaczenia;
  // The marking is written either way, so picking an unrelated contractor after a related one
  // removes TP, unless the account itself asks for it.
  Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe)
      .ustawDana(kolumny::WPISY::TP,
                 tp || std::find(konto.begin(), konto.end(), kolumny::WPISY::TP.name()) != konto.end());
}

void EdycjaWpisu::ZmianaZdrowotne() {
  const bool nie = Pole[PoleWpisu::NieZdrowotne]->PobierzDana().toLogical();
  const bool wlasna = Pole[PoleWpisu::WlasnaKwotaZdrowotnej]->PobierzDana().toLogical();
  // Each box locks the other while it is ticked, which keeps the two choices exclusive.
  Pole[PoleWpisu::WlasnaKwotaZdrowotnej]->setEnabled(!nie);
  Pole[PoleWpisu::NieZdrowotne]->setEnabled(!wlasna);
  if (nie) Pole[PoleWpisu::WlasnaKwotaZdrowotnej]->UstawDana(false);
  if (wlasna) Pole[PoleWpisu::NieZdrowotne]->UstawDana(false);
  // The box is read again because the lines above may have cleared it, and wlasna would then be
  // out of date.
  if (Pole[PoleWpisu::WlasnaKwotaZdrowotnej]->PobierzDana().toLogical()) {
    Pole[PoleWpisu::Zdrowotne]->enable();
  } else {
    // The amount is zeroed before the field closes, so an own amount no longer in force is not
    // left behind.
    Pole[PoleWpisu::Zdrowotne]->UstawDana(Decimal());
    Pole[PoleWpisu::Zdrowotne]->disable();
  }
}

// Passes amounts down the form in one direction: VAT amounts to the total, the total to the book
// columns, the total and columns before the settlement. Each step reads what the previous one
// wrote into the controls, so the order must stay.
void EdycjaWpisu::Sumuj() {
  const int rejestr = rodzajRejestru();
  const bool zMagazynu = cSymbol && !cSymbol->empty();
  // With the VAT amounts closed, a total typed or set by a poster stays.
  if (PoleStawekVAT->isEnabled()) {
    if (rejestr == 0 && zMagazynu) {
      // A stock document outside the registers: a VAT payer books its net, unless it only settles.
      const auto kolumna = Pole[PoleWpisu::Ksiega]->PobierzDana().toInt();
      // Column 0, or column 5 in the lump-sum form, counts as settlement only, and what is settled
      // is the gross. For net 100 and gross 123 a VAT payer gets 100 with column 7 but 123 with
      // column 0.
      const bool tylkoRozliczenie = tylkoRozliczenie_ || kolumna == 0 || (lRyczalt && kolumna == 5);
      const bool wVat = host().oFirma && host().oFirma->CzyWVAT();
      Pole[PoleWpisu::Razem]->UstawDana(wVat && !tylkoRozliczenie ? PoleStawekVAT->PobierzNetto()
                                                                  : PoleStawekVAT->RazemBrutto());
    } else {
      Decimal brutto = PoleStawekVAT->RazemBrutto();
      // A one-stop-shop document's amounts are in its currency; its total is in the home one.
      if (podstawy::FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(Decimal(typTransakcji()))) {
        // Rounded to 2 places after the conversion, so the total holds whole hundredths of the
        // home currency.
        brutto =
            platform::Zaokraglij(podstawy::Kursy::przelicz(brutto, kurs(), platform::AllTrim(waluta())), 2);
      }
      Pole[PoleWpisu::Razem]->UstawDana(brutto);
    }
  }
  // Amounts at another rate than the VAT one are not what the VAT amounts imply: the columns are kept.
  PoleKolumn->ustawWymusZapis(kurs() != kursVAT());
  // The book columns follow the total: outside the registers it goes into the chosen column.
  if (!lPodglad) {
    // razem() reads the field back, so this also passes on a total typed by hand. A disabled
    // column control gets nothing.
    if (rejestr == 0 && PoleKolumn->kontrolka().isEnabled()) PoleKolumn->ustawRazem(razem());
    PoleKolumn->Sumuj();
  }
  // Comes last so that the settlement amounts are refreshed after the total they may depend on.
  aktualizujRozliczCalosc();
}

Decimal EdycjaWpisu::wartoscRozrachunku() const {
  // A value that was set wins even when it is 0. The computed one is worked out in either case,
  // because value_or evaluates its argument first.
  return nWartoscRozrachunku.value_or(wartoscRozrachunkuWyliczona());
}

void EdycjaWpisu::autoDoZaplatyWPU() {
  // Drops an override that has no effect of its own: 0, or the same amount as the computed one.
  // With 500 computed, 500 is dropped and follows later changes, while 300 stays.
  if (nDoZaplatyWPU && (nDoZaplatyWPU->isZero() || *nDoZaplatyWPU == wartoscRozrachunkuWyliczona())) {
    nDoZaplatyWPU.reset();
  }
}

bool EdycjaWpisu::moznaZmienicWartoscRozrachunku() {
  // The question has a side effect: a redundant override is dropped first, so that only a real one
  // answers yes below.
  autoDoZaplatyWPU();
  if (nDoZaplatyWPU) return true;
  // Here the amounts by rate are already in the foreign currency, so while they can be edited the
  // settlement value follows them and is not typed separately.
  if (podstawy::FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(Decimal(typTransakcji())) &&
      PoleStawekVAT->isEnabled()) {
    return false;
  }
  // For other documents only a foreign currency allows a separate value; in the home currency it
  // is the computed one.
  return !podstawy::Waluta::krajowa(platform::AllTrim(waluta()));
}

void EdycjaWpisu::aktualizujRozliczCalosc() {
  // With no settlement kind both amounts stay as they are.
  if (rodzajRozliczenia() == 0) return;
  // A disabled field is kept up to date by the program; an enabled one belongs to the user and is
  // not overwritten.
  if (!Pole[PoleWpisu::DoZaplaty]->isEnabled()) Pole[PoleWpisu::DoZaplaty]->UstawDana(wartoscRozrachunku());
  // Copied after the amount due is refreshed, so a document settled in full follows it: a due
  // amount going from 100 to 120 makes the paid one 120.
  if (Pole[PoleWpisu::RozliczCalosc]->PobierzDana().toLogical())
    Pole[PoleWpisu::Zaplacono]->UstawDana(Pole[PoleWpisu::DoZaplaty]->PobierzDana());
}

// --- Registration -------------------------------------------------------------------------------------

namespace {

// Builds an editor for callers that know it by name only. Missing arguments become the default
// title, the work area already selected and record 0, a new document.
std::shared_ptr<platform::OknoEdycji> nowy(const std::optional<std::string>& tytul, std::optional<int> obszar,
                                           std::optional<long long> rekord) {
  return std::make_shared<EdycjaWpisu>(tytul.value_or("Wprowadzanie dokumentu"), obszar.value_or(0),
                                       rekord.value_or(0));
}

// Works on the current row of the open table, without an editor, so it must be called while that
// row can still be read. The key is built by the same function as in the form, with the number
// stripped of its trailing padding.
void usunZalaczniki() {
  platform::OknoZZalacznikami::usunWszystkieZalaczniki(
      EdycjaWpisu::kRodzajZalacznikow, true,
      EdycjaWpisu::identyfikatorDokumentuFunkcja(platform::RTrim(platform::FieldC(k::NUMER_DOK)),
                                                 platform::FieldC(k::UID)));
}

namespace e = ports::EdycjaWpisu;
using W = EdycjaWpisu;

// The constructor of this static object does the registration, so it happens as the program loads,
// and the file must be linked in for the class to be found by name. The names come from the ports
// and may differ from the methods behind them: moznaZmienicRodzajRejestru calls
// ustawMoznaZmienicRodzajRejestru. pozwalajZaksiegowacDokument sets a member directly through a
// lambda.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef(e::klasa)
        .creates(e::nowy, &nowy)
        .classMethod(e::usunZalaczniki, &usunZalaczniki)
        .classMethod(e::istniejaZalaczniki, &W::istniejaZalaczniki)
        .method(ports::KlonowanieWpisu::wypelnijDoKlonowania, &W::wypelnijDoKlonowania)
        // The posting interface.
        .method(e::ustawKontrahenta, &W::ustawKontrahenta)
        .method(e::ustawDaneKontrahenta, &W::ustawDaneKontrahenta)
        .method(e::zmianaDanychKontrahenta, &W::zmianaDanychKontrahenta)
        .method(e::ustawNumerDokumentu, &W::ustawNumerDokumentu)
        .method(e::ustawOpis, &W::ustawOpis)
        .method(e::ustawUwagi, &W::ustawUwagi)
        .method(e::ustawNotatki, &W::ustawNotatki)
        .method(e::ustawKorekta, &W::ustawKorekta)
        .method(e::ustawFormePlatnosci, &W::ustawFormePlatnosci)
        .method(e::ustawTerminZaplaty, &W::ustawTerminZaplaty)
        .method(e::ustawKonto, &W::ustawKonto)
        .method(e::ustawKontoKsiegoweAutomatycznie, &W::ustawKontoKsiegoweAutomatycznie)
        .method(e::ustawOpisAutomatyczny, &W::ustawOpisAutomatyczny)
        .method(e::ustawOpisAutomatycznyGdyGoNieMa, &W::ustawOpisAutomatycznyGdyGoNieMa)
        .method(e::autoFocusPoKoncieIOpisie, &W::autoFocusPoKoncieIOpisie)
        .method(e::ustawDomyslneWartosciPol, &W::ustawDomyslneWartosciPol)
        .method(e::ustawOznaczenieDokumentuVat, &W::ustawOznaczenieDokumentuVat)
        .method(e::ustawPESEL, &W::ustawPESEL)
        .method(e::ustawOznaczeniaDodatkoweVat, &W::ustawOznaczeniaDodatkoweVat)
        .method(e::dokumentMagazynowy, &W::dokumentMagazynowy)
        .method(e::pozwalajZaksiegowacDokument,
                [](W& w, bool pozwalaj) { w.lPozwalajZaksiegowacDokument = pozwalaj; })
        .method(e::ustawDate, &W::ustawDate)
        .method(e::ustawDateZdarzeniaGospodarczego, &W::ustawDateZdarzeniaGospodarczego)
        .method(e::ustawDateKsiegowania, &W::ustawDateKsiegowania)
        .method(e::poprawnoscDaty, &W::poprawnoscDaty)
        .method(e::ustawDateSprzedazy, &W::ustawDateSprzedazy)
        .method(e::ustawDateObowiazkuPodatkowego, &W::ustawDateObowiazkuPodatkowego)
        .method(e::ustawDateOtrzymania, &W::ustawDateOtrzymania)
        .method(e::ustawMiesiacZaliczeniaDoVAT, &W::ustawMiesiacZaliczeniaDoVAT)
        .method(e::ustawKwoty, &W::ustawKwoty)
        .method(e::wpiszKwoty, &W::wpiszKwoty)
        .method(e::ustawKwote, &W::ustawKwote)
        .method(e::ustawTypTransakcji, &W::ustawTypTransakcji)
        .method(e::ustawRejestr, &W::ustawRejestr)
        .method(e::moznaZmienicRodzajRejestru, &W::ustawMoznaZmienicRodzajRejestru)
        .method(e::ustawKolumnePKPiR, &W::ustawKolumnePKPiR)
        .method(e::moznaZmienicKolumnePKPiR, &W::ustawMoznaZmienicKolumnePKPiR)
        .method(e::ustawOdliczenieVAT, &W::ustawOdliczenieVAT)
        .method(e::ustawBezKupP, &W::ustawBezKupP)
        .method(e::wlaczeniePol, &W::WlaczeniePol)
        .method(e::sumuj, &W::Sumuj)
        .method(e::automatycznieWprowadzDowodWewnetrzny, &W::automatycznieWprowadzDowodWewnetrzny)
        .method(e::niePodlegaRozliczeniu, &W::niePodlegaRozliczeniu)
        .method(e::tylkoRozliczenie, &W::tylkoRozliczenie)
        .method(e::ustawRodzajRozliczenia, &W::ustawRodzajRozliczenia)
        .method(e::ustawDoZaplaty, &W::ustawDoZaplaty)
        .method(e::ustawWartoscRozrachunku, &W::ustawWartoscRozrachunku)
        .method(e::ustawZaplacono, &W::ustawZaplacono)
        .method(e::ustawNumerEwidencji, &W::ustawNumerEwidencji)
        .method(e::ustawKasowy, &W::ustawKasowy)
        .method(e::ustawWalute, &W::ustawWalute)
        .method(e::ustawKurs, &W::ustawKurs)
        .method(e::ustawKursVAT, &W::ustawKursVAT)
        .method(e::kurs, &W::kurs)
        .method(e::ustawUid, &W::ustawUid)
        .method(e::uzupelnijUIDJesliBrakuje, &W::uzupelnijUIDJesliBrakuje)
        .method(e::ustawDorvTyp, &W::ustawDorvTyp)
        .method(e::ustawDorvRef, &W::ustawDorvRef)
        .method(e::ustawDorvData, &W::ustawDorvData)
        .method(e::ustawDorvDataFaktury, &W::ustawDorvDataFaktury)
        .method(e::naPomin, &W::naPomin)
        .method(e::naUsun, &W::naUsun)
        .method(e::pomin, &W::pomin)
        .method(e::usun, &W::usun)
        .method(e::ocr, &W::ocr)
        // What the form holds now.
        .method(e::konto, &W::konto)
        .method(e::kontrahent, &W::kontrahent)
        .method(e::numerDokumentu, &W::numerDokumentu)
        .method(e::opis, &W::opis)
        .method(e::nip, &W::nip)
        .method(e::dataDokumentu, &W::dataDokumentu)
        .method(e::dataZdarzeniaGospodarczego, &W::dataZdarzeniaGospodarczego)
        .method(e::razem, &W::razem)
        .method(e::razemDoPKPiR, &W::razemDoPKPiR)
        .method(e::doZaplaty, &W::doZaplaty)
        .method(e::rodzajRozliczenia, &W::rodzajRozliczenia)
        .method(e::rodzajRejestru, &W::rodzajRejestru)
        .method(e::typTransakcji, &W::typTransakcji)
        .method(e::zlyDlug, &W::zlyDlug)
        .method(e::proceduraVATmarza, &W::proceduraVATmarza)
        .method(e::napewnoSprzedaz, &W::napewnoSprzedaz)
        .method(e::napewnoKoszt, &W::napewnoKoszt)};

}  // namespace

}  // namespace ksiegi
