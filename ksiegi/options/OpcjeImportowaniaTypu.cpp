// The rows of one document type's import options and their members.
#include "ksiegi/options/OpcjeImportowaniaTypu.h"

#include <memory>

#include "ksiegi/options/WierszeOpcji.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OpcjeCustom.h"
#include "platform/ui/POLEKONTAKSIEGOWEGO.h"
#include "platform/ui/POLEKSIEGI.h"
#include "platform/ui/POLEOPISUZDARZENIA.h"
#include "platform/ui/POLEREJESTRU.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/PoleTypuTransakcji.h"
#include "platform/ui/PoleZwijane.h"

namespace ksiegi {

using platform::Point;
using platform::Size;

namespace {

// Builds and serves the import options of one document type, income or cost, as a panel inside a
// larger options page. tworzPola() puts the controls on the page it is given and keeps pointers to
// them. wczytaj() then fills them from the stored options, and zapisz() copies them back into a
// structure the caller supplies. The company's tax settings, read through VAT() and PKPiR(),
// decide which rows exist. Rows left out have null pointers, which loading and saving pass over.
constexpr std::string_view kDomyslnie = "domyślne zachowanie (wg importowania lub zgodnie z wprowadzaniem)";
constexpr std::string_view kAutomatycznie = "domyślne zachowanie (z dokumentu, jak nie ma to z konta)";

// The start of the stored value for a fixed transaction type; the code number follows it. Options
// already saved contain this text, so it must stay as it is, including the space at the end.
const char* const kStalyTypTransakcji = "typ transakcji ";

std::string tekst(const platform::PoleZwijane& pole) { return pole.PobierzDana().toText(); }
int liczba(const platform::Field& pole) { return static_cast<int>(pole.PobierzDana().toInt()); }

}  // namespace

// A company marked as returning to the tax book counts as keeping one. With no company open the
// answer is false.
bool OpcjeImportowaniaTypu::PKPiR() {
  const auto& firma = platform::host().oFirma;
  return firma && (firma->pkpir || firma->powrotNaPkpir);
}

// The second condition does not depend on the company, so the VAT rows can appear for one that is
// not a VAT payer, and even when none is open.
bool OpcjeImportowaniaTypu::VAT() {
  const auto& firma = platform::host().oFirma;
  return (firma && firma->CzyWVAT()) || platform::host().RejestryNVat;
}

// Must agree with the rows added in tworzPola(). The VAT rows are the transaction, the date of
// inclusion in VAT, the register and the way it is chosen; the tax book has its column and the way
// that is chosen. The result runs from 8 to 14.
int OpcjeImportowaniaTypu::Count() { return 8 + (VAT() ? 4 : 0) + (PKPiR() ? 2 : 0); }

// Adds the rows downwards from nY and leaves nY at the next free row for the caller. The company's
// settings are read once at the start, so all the conditional rows follow the same answer. lKoszt
// affects only the preset column and register.
void OpcjeImportowaniaTypu::tworzPola(int& nY, platform::OpcjeCustom& strona, bool lKoszt) {
  const bool vat = VAT();
  const bool pkpir = PKPiR();

  oPreferowaneKonto = &ListaOpcji(
      strona, nY, "Preferowane konto",
      {{"domyślne konto", "wg opcji"}, {"wg ustawień kontrahenta", "wg ustawień kontrahenta"}}, "wg opcji");
  nY -= 30;

  strona.add<platform::Napis>(Point{10, nY}, "Domyślne konto");
  oDomyslneKonto = &strona.add<platform::POLEKONTAKSIEGOWEGO>(Point{260, nY}, Size{280, 20});
  oDomyslneKonto->create();
  nY -= 30;

  // Placed in the column of the fields, at x 260, because it qualifies the default account just
  // above it.
  oDomyslneKontoWazniejszeOdKontaDokumentu =
      &strona.add<platform::POLEZAZNACZENIA>(Point{260, nY}, "Domyślne konto ważniejsze od tego z dokumentu");
  oDomyslneKontoWazniejszeOdKontaDokumentu->create();
  nY -= 30;

  if (vat) {
    oTypTransakcji = &ListaOpcji(strona, nY, "Transakcja",
                                 {{"automatyczny/wg wprowadzanego dokumentu", "automatyczny"},
                                  {"z danych kontrahenta lub z konta księgowego", "z konta"},
                                  {"z danych kontrahenta", "z kontrahenta"},
                                  {"z konta księgowego", "z konta ksiegowego"}},
                                 "automatyczny");
    // Appends the fixed transaction types after the four general rules. Codes are tried from 0
    // until one has no name, so they must run without a gap. Code 3, for instance, is stored as
    // "typ transakcji 3".
    for (int kod = 0;; ++kod) {
      const std::string nazwa = platform::PoleTypuTransakcji::typTransakcji(kod);
      if (nazwa.empty()) break;
      oTypTransakcji->addItem(nazwa, kStalyTypTransakcji + std::to_string(kod));
    }
    nY -= 30;
  }

  // Not tied to the VAT condition: this row is counted among the 8 shown in every case.
  oOznaczenieVATZKontaKsiegowego = &ListaOpcji(strona, nY, "Oznaczenia VAT",
                                               {{kAutomatycznie, "automatyczne"},
                                                {"z dokumentu księgowego", "z dokumentu"},
                                                {"z konta księgowego", "z konta ksiegowego"}},
                                               "automatyczne");
  nY -= 30;

  oDataZdarzeniaGospodarczego =
      &ListaOpcji(strona, nY, "Data zdarzenia gospodarczego",
                  {{kDomyslnie, "domyslne"}, {"na podstawie daty dokumentu", "data dokumentu"}}, "domyslne");
  nY -= 30;

  // Offers two more sources than the row above, the accounting month and today's date, and can
  // also follow the date of the economic event.
  oDataKsiegowania =
      &ListaOpcji(strona, nY, "Data księgowania",
                  {{kDomyslnie, "domyslne"},
                   {"zgodna z miesiącem księgowym w programie", "miesiac ksiegowy"},
                   {"na podstawie daty dokumentu", "data dokumentu"},
                   {"na podstawie daty zdarzenia gospodarczego", "data zdarzenia gospodarczego"},
                   {"na podstawie dzisiejszej daty", "dzisiejsza data"}},
                  "domyslne");
  nY -= 30;

  if (vat) {
    oMiesiacZaliczeniaDoVAT = &ListaOpcji(strona, nY, "Data zaliczenia do VAT",
                                          {{kDomyslnie, "domyslne"},
                                           {"zgodna z miesiącem księgowym w programie", "miesiac ksiegowy"},
                                           {"na podstawie daty dokumentu", "data dokumentu"},
                                           {"na podstawie dzisiejszej daty", "dzisiejsza data"}},
                                          "domyslne");
    nY -= 30;
  }

  // Chooses where the description comes from, while the next row holds the default text itself.
  // They are two separate options, saved independently.
  oOpisZdarzeniaGospodarczegoZrodlo = &ListaOpcji(strona, nY, "Opis zdarzenia gospodarczego",
                                                  {{kAutomatycznie, "automatyczne"},
                                                   {"z dokumentu księgowego", "z dokumentu"},
                                                   {"z konta księgowego", "z konta ksiegowego"}},
                                                  "automatyczne");
  nY -= 30;

  strona.add<platform::Napis>(Point{10, nY}, "Domyślny opis zdarzenia gospodarczego");
  oOpisZdarzeniaGospodarczego = &strona.add<platform::POLEOPISUZDARZENIA>(Point{260, nY}, Size{280, 20});
  oOpisZdarzeniaGospodarczego->create();
  nY -= 30;

  if (pkpir) {
    strona.add<platform::Napis>(Point{10, nY}, "Preferowana kolumna PKPiR");
    oKolumna = &strona.add<platform::POLEKSIEGI>(Point{260, nY - 180}, Size{300, 200}, false);
    // A preset for a panel not yet loaded: 14 for cost documents and 7 for income. wczytaj()
    // replaces it with the stored column.
    oKolumna->UstawDana(lKoszt ? 14 : 7);
    oKolumna->create(
        "Wybierz kolumnę PKPiR, do której chcesz zaimportować dokument, o ile nie można na podstawie zapisu "
        "z "
        "pliku zdecydować do której kolumny zaliczyć kwotę.");
    nY -= 30;

    // The field above names the preferred column; this list decides whether it is taken by the
    // import's own rule or from a book account.
    oWprowadzanieKolumny =
        &ListaOpcji(strona, nY, "Wybór kolumny PKPiR",
                    {{"domyślna (wg importowania)", "domyslne"},
                     {"zgodna z kontem księgowym", "zgodne z kontem ksiegowym"},
                     {"wg konta księgowego kontrahenta, jeśli korzysta", "wg konta ksiegowego kontrahenta"}},
                    "domyslne");
    nY -= 30;
  }

  // Built like the column rows above, but it depends on VAT and not on the tax book, so either
  // pair can appear without the other.
  if (vat) {
    strona.add<platform::Napis>(Point{10, nY}, "Preferowany rejestr VAT");
    oRejestr = &strona.add<platform::POLEREJESTRU>(Point{260, nY - 180}, Size{300, 200}, false);
    // The preset register is 5 for cost documents and 1 for income, until wczytaj() sets the
    // stored one.
    oRejestr->UstawDana(lKoszt ? 5 : 1);
    oRejestr->create(
        "Wybierz rejestr VAT, do którego chcesz zaimportować dokument, o ile nie można na podstawie zapisu z "
        "pliku "
        "zdecydować do którego rejestru zaliczyć kwotę.");
    nY -= 30;

    oWprowadzanieRejestru =
        &ListaOpcji(strona, nY, "Wybór rejestru VAT",
                    {{"domyślny (wg importowania)", "domyslne"},
                     {"zgodny z kontem księgowym", "zgodne z kontem ksiegowym"},
                     {"wg konta księgowego kontrahenta, jeśli korzysta", "wg konta ksiegowego kontrahenta"}},
                    "domyslne");
    nY -= 30;
  }
}

// Must follow tworzPola(), because the controls of the rows shown in every case are used without a
// null check. A conditional row that is missing is passed over and its stored option is not read.
void OpcjeImportowaniaTypu::wczytaj(const OpcjeWpisuTypu& opcje) {
  oDomyslneKonto->UstawDana(opcje.nKontoKsiegowe);
  oDataKsiegowania->UstawDana(opcje.cDataKsiegowania);
  oPreferowaneKonto->UstawDana(opcje.cPreferowaneKonto);
  oDomyslneKontoWazniejszeOdKontaDokumentu->UstawDana(opcje.lDomyslneKontoWazniejszeOdKontaDokumentu);
  oOznaczenieVATZKontaKsiegowego->UstawDana(opcje.cOznaczenieVATZKontaKsiegowego);
  if (oMiesiacZaliczeniaDoVAT) oMiesiacZaliczeniaDoVAT->UstawDana(opcje.cMiesiacZaliczeniaDoVAT);
  oDataZdarzeniaGospodarczego->UstawDana(opcje.cDataZdarzeniaGospodarczego);
  if (oTypTransakcji) oTypTransakcji->UstawDana(opcje.cTypTransakcji);
  oOpisZdarzeniaGospodarczego->UstawDana(opcje.cOpisZdarzeniaGospodarczego);
  oOpisZdarzeniaGospodarczegoZrodlo->UstawDana(opcje.cOpisZdarzeniaGospodarczegoZrodlo);
  if (oKolumna) oKolumna->UstawDana(opcje.nKolumna);
  if (oWprowadzanieKolumny) oWprowadzanieKolumny->UstawDana(opcje.cWprowadzanieKolumny);
  if (oRejestr) oRejestr->UstawDana(opcje.nRejestr);
  if (oWprowadzanieRejestru) oWprowadzanieRejestru->UstawDana(opcje.cWprowadzanieRejestru);
}

// Overwrites only the options whose rows exist. The caller has to pass a structure that already
// holds the loaded values, as OpcjeImportowania::zapisz() does, so that the others keep theirs.
// Saving for a company without VAT, for example, leaves cTypTransakcji and nRejestr as they were.
void OpcjeImportowaniaTypu::zapisz(OpcjeWpisuTypu& opcje) const {
  opcje.nKontoKsiegowe = liczba(*oDomyslneKonto);
  opcje.cPreferowaneKonto = tekst(*oPreferowaneKonto);
  opcje.lDomyslneKontoWazniejszeOdKontaDokumentu =
      oDomyslneKontoWazniejszeOdKontaDokumentu->PobierzDana().toLogical();
  opcje.cOznaczenieVATZKontaKsiegowego = tekst(*oOznaczenieVATZKontaKsiegowego);
  opcje.cDataKsiegowania = tekst(*oDataKsiegowania);
  if (oMiesiacZaliczeniaDoVAT) opcje.cMiesiacZaliczeniaDoVAT = tekst(*oMiesiacZaliczeniaDoVAT);
  opcje.cDataZdarzeniaGospodarczego = tekst(*oDataZdarzeniaGospodarczego);
  if (oTypTransakcji) opcje.cTypTransakcji = tekst(*oTypTransakcji);
  opcje.cOpisZdarzeniaGospodarczego = oOpisZdarzeniaGospodarczego->PobierzDana().toText();
  opcje.cOpisZdarzeniaGospodarczegoZrodlo = tekst(*oOpisZdarzeniaGospodarczegoZrodlo);
  if (oKolumna) opcje.nKolumna = liczba(*oKolumna);
  if (oWprowadzanieKolumny) opcje.cWprowadzanieKolumny = tekst(*oWprowadzanieKolumny);
  if (oRejestr) opcje.nRejestr = liczba(*oRejestr);
  if (oWprowadzanieRejestru) opcje.cWprowadzanieRejestru = tekst(*oWprowadzanieRejestru);
}

namespace {

// An object created by name has no controls until tworzPola() is called on it. The two static
// methods can be called through the class without an object.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("OpcjeImportowaniaTypu")
        .creates([] { return std::make_shared<OpcjeImportowaniaTypu>(); })
        .classMethod("PKPiR", &OpcjeImportowaniaTypu::PKPiR)
        .classMethod("Count", &OpcjeImportowaniaTypu::Count)};

}  // namespace

}  // namespace ksiegi
