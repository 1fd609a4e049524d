// The entry editor's contractor data, identifiers and automatic account: an incidental contractor typed
// in the document, the UID, the e-invoice link, and the account and description the company's
// automatic posting rules give a document filled from a stock document.
#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/ui/Button.h"
#include "podstawy/contractors/Kontrahent.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/KsiegowanieAutomatyczne.h"

namespace ksiegi {

using platform::Date;
namespace k = kolumny::WPISY;

// Fills the contractor, reference and automatic posting parts of the entry. Contractor data has
// two sources: the list in aDaneKontrahenta when it is set, otherwise the catalogue, looked up by
// the short name in the field. zmianaDanychKontrahenta shows whichever applies, and
// zapiszDaneKontrahenta puts only the list into the row being written. The automatic account and
// description are looked up by cSymbol and the contractor, so both have to be set before those
// methods are called.
void EdycjaWpisu::ustawDaneKontrahenta(const std::vector<std::string>& dane, std::optional<bool> zmiana) {
  // The list is brought to exactly eight items: three given are followed by five empty ones, and
  // of ten the last two are dropped. The readers can then index it without checking its length.
  std::vector<std::string> osiem(dane.begin(),
                                 dane.begin() + static_cast<long>(std::min<size_t>(dane.size(), 8)));
  osiem.resize(8);
  aDaneKontrahenta = osiem;
  // A missing value counts as yes, so only an explicit false stores the data without refreshing
  // the fields.
  if (zmiana.value_or(true)) zmianaDanychKontrahenta();
}

void EdycjaWpisu::zmianaDanychKontrahenta() {
  if (!aDaneKontrahenta) {
    using podstawy::Kontrahent;
    const std::string skrot = platform::RTrim(kontrahent());
    cNipKod = platform::AllTrim(Kontrahent::nipKod(skrot, true));
    cNipNumer = platform::AllTrim(Kontrahent::nipBezKodu(skrot, true));
    Pole[PoleWpisu::Nip]->UstawDana(nip());
    Pole[PoleWpisu::NazwaKontrahenta]->UstawDana(platform::RTrim(Kontrahent::nazwa(skrot, true, true)));
    Pole[PoleWpisu::AdresKontrahenta]->UstawDana(platform::AllTrim(Kontrahent::ulica(skrot, true)) + " " +
                                                 platform::AllTrim(Kontrahent::kod(skrot, true)) + " " +
                                                 platform::AllTrim(Kontrahent::miejscowosc(skrot, true)));
    // The rates ask for the contractor's country through bKraj, so they are built again after a
    // change of contractor.
    PoleStawekVAT->UtworzStawkiVAT();
    ZmianaOstrzezeniaKasowegoPIT();
    return;
  }
  const auto& d = *aDaneKontrahenta;
  cNipKod = platform::AllTrim(d[4]);
  cNipNumer = platform::AllTrim(d[5]);
  Pole[PoleWpisu::Nip]->UstawDana(nip());
  Pole[PoleWpisu::NazwaKontrahenta]->UstawDana(platform::AllTrim(d[0]));
  // Each part trimmed, joined by one blank: an empty postal code still leaves its blank.
  Pole[PoleWpisu::AdresKontrahenta]->UstawDana(platform::AllTrim(d[1]) + " " + platform::AllTrim(d[2]) + " " +
                                               platform::AllTrim(d[3]));
  PoleStawekVAT->UtworzStawkiVAT();
  ZmianaOstrzezeniaKasowegoPIT();
}

// The row writer's part: the incidental contractor's data over the catalogue's.
void EdycjaWpisu::zapiszDaneKontrahenta() {
  // Without a list the row keeps the contractor data it already holds.
  if (!aDaneKontrahenta) return;
  const auto& d = *aDaneKontrahenta;
  platform::FieldPut(k::NAZWA_PEL, platform::AllTrim(d[0]));
  platform::FieldPut(k::ADRES, platform::AllTrim(d[1]));
  platform::FieldPut(k::KOD, platform::AllTrim(d[2]));
  platform::FieldPut(k::MIASTO, platform::AllTrim(d[3]));
  platform::FieldPut(k::NIP_KOD, d[4]);
  platform::FieldPut(k::NIP, platform::AllTrim(d[5]));
  // An empty country leaves the field as it is and does not blank it.
  if (!platform::AllTrim(d[6]).empty()) platform::FieldPut(k::KRAJ, platform::AllTrim(d[6]));
}

EdycjaWpisu& EdycjaWpisu::uzupelnijUIDJesliBrakuje() {
  if (cUID.empty()) ustawUid(podstawy::FunkcjeKsiegowe::newUID());
  return *this;
}

void EdycjaWpisu::ustawDorvTyp(const std::string& typ) {
  if (Pole.has(PoleWpisu::TypDorv)) Pole[PoleWpisu::TypDorv]->UstawDana(typ);
}

EdycjaWpisu& EdycjaWpisu::ustawDorvRef(const std::string& numer) {
  // Blanks at the ends do not count, so "A1 " after "A1" changes nothing: the type is not cleared
  // and the fields are not locked again.
  if (platform::AllTrim(numer) == platform::AllTrim(cDorvRef)) return *this;
  cDorvRef = numer;
  // The old type belonged to the old number. A caller that knows both has to set the number first
  // and the type after it, or the type is lost here.
  if (Pole.has(PoleWpisu::TypDorv)) Pole[PoleWpisu::TypDorv]->UstawDana("");
  Pole[PoleWpisu::NumerDorv]->UstawDana(numer);
  // A number set from code locks both fields against typing. An empty one leaves their state as it
  // was.
  if (!numer.empty()) {
    Pole[PoleWpisu::NumerDorv]->disable();
    if (Pole.has(PoleWpisu::TypDorv)) Pole[PoleWpisu::TypDorv]->disable();
  }
  pokazZalacznik();
  return *this;
}

EdycjaWpisu& EdycjaWpisu::ustawDorvData(const Date& data) {
  dDorvData = data;
  return *this;
}

EdycjaWpisu& EdycjaWpisu::ustawDorvDataFaktury(const Date& data) {
  dDorvDataFaktury = data;
  return *this;
}

bool EdycjaWpisu::istniejaZalaczniki() {
  // Reads the number and UID from the table's current row and not from the form, so the table has
  // to stand on the entry in question.
  return platform::OknoZZalacznikami::czyIstniejaZalaczniki(
      kRodzajZalacznikow, true,
      identyfikatorDokumentuFunkcja(platform::RTrim(platform::FieldC(k::NUMER_DOK)),
                                    platform::FieldC(k::UID)));
}

EdycjaWpisu& EdycjaWpisu::ustawKontoKsiegoweAutomatycznie() {
  const std::string symbol = cSymbol.value_or("");
  const std::string skrot = platform::RTrim(kontrahent());
  // A document that is only settled follows the settlement rules instead of the posting rules. A
  // result of 0 means no rule fits, and the account already chosen stays.
  const int konto = tylkoRozliczenie_ ? podstawy::KsiegowanieAutomatyczne::rozrachunki(symbol, skrot)
                                      : podstawy::KsiegowanieAutomatyczne::ksiegowanie(symbol, skrot);
  if (konto != 0) Pole[PoleWpisu::Konto]->UstawDana(konto);
  return *this;
}

EdycjaWpisu& EdycjaWpisu::ustawOpisAutomatyczny() {
  const std::string opis =
      podstawy::KsiegowanieAutomatyczne::opisZdarzenia(cSymbol.value_or(""), platform::RTrim(kontrahent()));
  if (!platform::AllTrim(opis).empty()) Pole[PoleWpisu::Opis]->UstawDana(platform::AllTrim(opis));
  return *this;
}

EdycjaWpisu& EdycjaWpisu::ustawOpisAutomatycznyGdyGoNieMa(const std::string& opis) {
  if (platform::AllTrim(this->opis()).empty()) ustawOpisAutomatyczny();
  // The field is read again because the automatic rule may just have filled it. The text passed in
  // is used only when both the form and the rule gave nothing.
  if (platform::AllTrim(this->opis()).empty()) Pole[PoleWpisu::Opis]->UstawDana(platform::AllTrim(opis));
  return *this;
}

EdycjaWpisu& EdycjaWpisu::autoFocusPoKoncieIOpisie() {
  // The focus goes to the first gap, account before description, and to a button only when both
  // are filled.
  if (konto() == 0) {
    focus(Pole[PoleWpisu::Konto]);
  } else if (platform::AllTrim(opis()).empty()) {
    focus(Pole[PoleWpisu::Opis]);
  } else if (Przycisk.size() > 0) {
    focus(Przycisk[1]);
  }
  return *this;
}

}  // namespace ksiegi
