// What entering an accounting or a stock document from a staged row shares: the fields both take alike,
// the booking date by the type's rule, the row's amounts per rate for the editor, the additional VAT
// marks, and the notice beside a shown editor.
#include <array>

#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/PolaWiersza.h"
#include "ksiegi/options/OpcjeWpisuTypu.h"
#include "ksiegi/ports/EdycjaWpisu.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/Opcje.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoEdycji.h"
#include "podstawy/documents/Ewidencje.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::Value;
using pola::kwota;
using pola::liczba;
using pola::tekst;
namespace k = kolumny::IMPORT;
namespace e = ports::EdycjaWpisu;

// Copies a staged IMPORT row into an open entry editor, and works out what the row does not state
// outright: the booking date and the amounts per rate. Values are read from the row currently
// selected, so wybierz() is repeated between editor setters, which may leave another table
// current. PrzygotujOznaczeniaDodatkoweVAT, wprowadzDaneKontrahenta and the first read in
// wprowadzKurs do not select it, so their caller must. Blank fields such as the payment form or
// term are skipped, which leaves the editor's own value standing. Rules come as texts in the
// type's options and are compared literally.
void PlanImportowania::wprowadzIdentyfikatory(platform::OknoEdycji& w) const {
  wybierz();
  if (!tekst(k::UID).empty()) e::ustawUid(w, tekst(k::UID), liczba(k::UID_SYNC));
  e::uzupelnijUIDJesliBrakuje(w);
  wybierz();
  if (!tekst(k::DORV_REF).empty()) e::ustawDorvRef(w, tekst(k::DORV_REF));
  wybierz();
  if (!platform::FieldD(k::DORV_DATA).isEmpty()) e::ustawDorvData(w, platform::FieldD(k::DORV_DATA));
}

void PlanImportowania::wprowadzOznaczeniaVat(platform::OknoEdycji& w, const OpcjeWpisuTypu& typu) const {
  wybierz();
  e::ustawOznaczenieDokumentuVat(w, tekst(k::OZN_VAT));
  // Passed by reference below; a rule text that matches none of the known ones leaves it true.
  bool zKonta = true;
  wybierz();
  auto oznaczenia = PrzygotujOznaczeniaDodatkoweVAT(typu, zKonta);
  e::ustawOznaczeniaDodatkoweVat(w, std::move(oznaczenia), zKonta);
}

// All fields are read into the braced list before the setter runs, so one selection of the row by
// the caller is enough.
void PlanImportowania::wprowadzDaneKontrahenta(platform::OknoEdycji& w) {
  e::ustawDaneKontrahenta(w,
                          {tekst(k::NAZWA_PEL), tekst(k::ADRES), tekst(k::KOD), tekst(k::MIASTO),
                           platform::FieldC(k::NIP_KOD), tekst(k::NIP), tekst(k::KRAJ), ""},
                          true);
}

// The same rate and table go to the document and to its VAT; the row is selected again in between
// because the second call reads the table fields anew.
void PlanImportowania::wprowadzKurs(platform::OknoEdycji& w, const Decimal& kurs) const {
  e::ustawKurs(w, kurs, tekst(k::TABELA), platform::FieldD(k::TABELA_D));
  wybierz();
  e::ustawKursVAT(w, kurs, tekst(k::TABELA), platform::FieldD(k::TABELA_D));
}

void PlanImportowania::wprowadzUwagiIPlatnosc(platform::OknoEdycji& w) const {
  wybierz();
  e::ustawUwagi(w, platform::RTrim(platform::FieldC(k::UWAGI)));
  wybierz();
  if (!tekst(k::FORMA_P).empty()) e::ustawFormePlatnosci(w, tekst(k::FORMA_P));
  wybierz();
  if (!platform::FieldD(k::TERMIN_P).isEmpty()) e::ustawTerminZaplaty(w, platform::FieldD(k::TERMIN_P));
}

void PlanImportowania::wprowadzZaplateIEwidencje(platform::OknoEdycji& w) const {
  const auto& h = platform::host();
  wybierz();
  const bool rozrachunki = h.oFirma && h.oFirma->KsiegujRozrachunki;
  // Zero is entered as paid nothing, while a negative value is taken as no information and leaves
  // the editor's field alone.
  if (kwota(k::WARTOSC_Z) >= Decimal(0) && rozrachunki) e::ustawZaplacono(w, kwota(k::WARTOSC_Z));
  wybierz();
  if (podstawy::Ewidencje::EwidencjeAktywne && liczba(k::NR_EWID) != 0)
    e::ustawNumerEwidencji(w, liczba(k::NR_EWID));
}

// An empty list and nullopt differ: the list holds the marks set on the row, possibly none, while
// nullopt says that the row's marks are not to be used at all.
std::optional<std::vector<std::string>> PlanImportowania::PrzygotujOznaczeniaDodatkoweVAT(
    const OpcjeWpisuTypu& typu, bool& zKonta) {
  // The size must match the entries: a missing one would leave a null pointer for the loop below
  // to dereference.
  static const std::array<const platform::Column*, 29> kOznaczenia = {
      &k::GTU_01, &k::GTU_02,     &k::GTU_03,     &k::GTU_04,   &k::GTU_05, &k::GTU_06,
      &k::GTU_07, &k::GTU_08,     &k::GTU_09,     &k::GTU_10,   &k::GTU_11, &k::GTU_12,
      &k::GTU_13, &k::WSTO_EE,    &k::IED,        &k::SW,       &k::EE,     &k::TP,
      &k::TT_WNT, &k::TT_D,       &k::MR_T,       &k::MR_UZ,    &k::I_42,   &k::I_63,
      &k::B_SPV,  &k::B_SPV_DOST, &k::B_MPV_PROW, &k::ZLY_DLUG, &k::KAS_VAT};
  std::vector<std::string> wynik;
  for (const auto* c : kOznaczenia) {
    if (platform::FieldL(*c)) wynik.emplace_back(c->name());
  }
  const std::string& zrodlo = typu.cOznaczenieVATZKontaKsiegowego;
  // For "z dokumentu" the row's marks come back with zKonta false; for "automatyczne" they come
  // back with zKonta true; for "z konta ksiegowego" there is no list and zKonta is true.
  if (zrodlo == "z dokumentu") {
    zKonta = false;
  } else if (zrodlo == "automatyczne") {
    zKonta = true;
  } else if (zrodlo == "z konta ksiegowego") {
    zKonta = true;
    return std::nullopt;
  }
  return wynik;
}

// The type's rule decides first; any other rule text falls through to the row's booking date, then
// its month and day, then the program option. Rules that ask the editor need its dates set
// beforehand, as wprowadzKsiegowy does with the document and event dates.
std::optional<Date> PlanImportowania::dataKsiegowania(platform::OknoEdycji& w, const OpcjeWpisuTypu& typu,
                                                      bool magazynowy) const {
  wybierz();
  const auto& h = platform::host();
  const std::string& regula = typu.cDataKsiegowania;
  const Date dzis = Date::today();
  if (regula == "data dokumentu") return platform::FieldD(k::DATA);
  if (regula == "dzisiejsza data") return dzis;
  if (regula == "data zdarzenia gospodarczego") return e::dataZdarzeniaGospodarczego(w);
  if (regula == "miesiac ksiegowy") {
    // Today, held within the accounting month.
    const Date pierwszy = Date::fromYmd(h.RokKsiegowy, h.MiesiacKsiegowy, 1);
    // The last day is the first of the next month less one day. For December 2024, 12 % 12 + 1
    // gives month 1 of 2025, and the day before is 31 December 2024.
    const Date ostatni = Date::fromYmd(h.MiesiacKsiegowy == 12 ? h.RokKsiegowy + 1 : h.RokKsiegowy,
                                       h.MiesiacKsiegowy % 12 + 1, 1) +
                         -1;
    // With March 2024 as the accounting month, 10 April gives 31 March, 20 February gives 1 March,
    // and 15 March stays.
    return ostatni < dzis ? ostatni : pierwszy > dzis ? pierwszy : dzis;
  }
  if (const Date ks = platform::FieldD(k::DATA_KS); !ks.isEmpty()) return ks;
  const auto miesiac = static_cast<int>(platform::FieldN(k::MIES_KS).toLongLong());
  const auto dzien = static_cast<int>(platform::FieldN(k::DZIEN).toLongLong());
  // The row's month and day are joined to the accounting year; an impossible pair, such as 31
  // February, yields no date and the program option below decides.
  if (miesiac != 0 && dzien != 0) {
    if (auto d = Date::tryFromYmd(h.RokKsiegowy, miesiac, dzien)) return *d;
  }
  const std::string& wg = platform::opcje().KsiegowoscWprowadzanieDokumentowDataKsiegowaniaWg;
  if (wg == "obecnej daty") return dzis;
  if (wg == "daty dokumentu") return e::dataDokumentu(w);
  if (wg == "daty zdarzenia gospodarczego") return e::dataZdarzeniaGospodarczego(w);
  // For a stock document nullopt tells the caller that no rule gave a date; otherwise the document
  // date is the last resort.
  if (magazynowy) return std::nullopt;
  wybierz();
  return platform::FieldD(k::DATA);
}

// Returns one {code, net, VAT} triple for every position, zeros included, with zl applied to the
// amounts. bezKwot is judged by the net amounts before zl. An OSS row with 100 in NETTO_NP alone
// therefore keeps bezKwot true, though its triple {-2, 100, 0} is still in the array.
platform::Array PlanImportowania::kwotyWiersza(const std::function<Decimal(const Decimal&)>& zl, bool oss,
                                               bool& bezKwot) const {
  // A null vat marks a position without tax, whose triple carries zero VAT.
  struct Pozycja {
    int kod;
    const platform::Column* netto;
    const platform::Column* vat;
  };
  static const Pozycja kPozycje[] = {
      {22, &k::NETTO22, &k::VAT22}, {12, &k::NETTO12, &k::VAT12}, {7, &k::NETTO07, &k::VAT07},
      {3, &k::NETTO03, &k::VAT03},  {0, &k::NETTO0, nullptr},     {-1, &k::NETTOZWOL, nullptr},
      {-2, &k::NETTO_NP, nullptr},  {81, &k::NETTO81, &k::VAT81}, {82, &k::NETTO82, &k::VAT82},
      {83, &k::NETTO83, &k::VAT83}, {84, &k::NETTO84, &k::VAT84}, {-99, &k::BEZODL, nullptr}};
  wybierz();
  platform::Array kwoty;
  bezKwot = true;
  for (const auto& p : kPozycje) {
    const Decimal netto = platform::FieldN(*p.netto);
    // An OSS sale's not-subject and undeducted amounts are no amounts of the document.
    if (!netto.isZero() && !(oss && p.kod < -1)) bezKwot = false;
    kwoty.push_back(Value(platform::Array{Value(p.kod), Value(zl(netto)),
                                          Value(p.vat ? zl(platform::FieldN(*p.vat)) : Decimal())}));
  }
  return kwoty;
}

// The notice belongs to the main window, and the editor's closing callback holds it weakly, so a
// notice closed earlier is simply not found.
void PlanImportowania::pokazUwage(platform::OknoEdycji& okno, const std::string& tekst) {
  auto uwaga = std::make_shared<platform::Window>(&okno, platform::Size{640, 60}, "Uwaga");
  uwaga->drawingArea().add<platform::Napis>(platform::Point{10, 20}, tekst);
  // The notice goes with the document's window.
  okno.bNaKoniec = [poprzedni = std::move(okno.bNaKoniec), slaba = std::weak_ptr<platform::Window>(uwaga)] {
    // The callback set before runs first; replacing it without this call would lose whatever the
    // editor already had to do on closing.
    if (poprzedni) poprzedni();
    if (const auto u = slaba.lock()) u->destroy();
  };
  platform::GOkno().adopt(uwaga).show();
}

}  // namespace ksiegi
