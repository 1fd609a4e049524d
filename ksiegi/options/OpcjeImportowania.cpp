// The rows of the general import page and their options.
#include "ksiegi/options/OpcjeImportowania.h"

#include "ksiegi/options/KlasaStrony.h"
#include "ksiegi/options/WierszeOpcji.h"
#include "platform/services/HostContext.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/PoleTypuTransakcji.h"
#include "platform/ui/PoleZwijane.h"

namespace ksiegi {

using platform::Point;
using platform::Size;

namespace {

// The first accounting year of the e-invoice system's missing-type rule.
constexpr int kRokDorv = 2026;

// Reads the accounting year at each call. Count() and tworzPola() both ask it, so the year must
// not change between them, or the row count would differ from the rows built.
bool rokDorv() { return platform::host().RokKsiegowy >= kRokDorv; }

// Adds a check box to the page and creates it at once. Callers keep only a plain pointer to the
// result.
platform::POLEZAZNACZENIA& pole(platform::Control& strona, int nY, std::string napis) {
  auto& pole = strona.add<platform::POLEZAZNACZENIA>(Point{10, nY}, std::move(napis));
  pole.create();
  return pole;
}

bool zaznaczone(const platform::POLEZAZNACZENIA& pole) { return pole.PobierzDana().toLogical(); }

// The reduced-VAT list by position: 1 ask, 2 enter them all, 3 skip them all.
int pozycjaVatObnizony(std::optional<bool> odpowiedz) { return odpowiedz ? (*odpowiedz ? 2 : 3) : 1; }
// The inverse of pozycjaVatObnizony(). Any position other than 2 or 3 means "ask", so a list with
// nothing chosen falls back to asking.
std::optional<bool> odpowiedzVatObnizony(int pozycja) {
  if (pozycja == 2) return true;
  if (pozycja == 3) return false;
  return std::nullopt;
}

}  // namespace

bool OpcjeImportowania::PKPiR() { return OpcjeImportowaniaTypu::PKPiR(); }

// Must match the rows tworzPola() adds. The 9 are the four headers, the two check boxes shown in
// every case, the reduced-VAT list and the two JPK lists. With every condition met the sum is 9 +
// 2 + 1 + 1 + 2 * 14 = 41; with none it is 9 + 2 * 8 = 25.
int OpcjeImportowania::Count() {
  return 9 + (OpcjeImportowaniaTypu::VAT() ? 2 : 0) + (PKPiR() ? 1 : 0) + (rokDorv() ? 1 : 0) +
         2 * OpcjeImportowaniaTypu::Count();
}

// Builds the page from the top down, lowering nY by 30 for each row. nY is shared by reference
// with the two panels, so each continues where the previous rows ended. A new row needs its step
// here and its place in Count().
void OpcjeImportowania::tworzPola(int& nY) {
  const bool vat = OpcjeImportowaniaTypu::VAT();
  header(nY, "Importowanie");
  nY -= 30;
  oKsiegujWiele = &pole(*this, nY, "Wprowadzając wiele dokumentów księguj od razu");
  nY -= 30;
  oImportujTenSamDokument = &pole(
      *this, nY, "Importując dokument o tym samym numerze spróbuj uzupełnić dane istniejącego dokumentu");
  nY -= 30;
  if (rokDorv()) {
    oUzupelniajBrakujacyDORV = &pole(*this, nY, "Uzupełniaj brakujący typ Dorv jako BFK");
    nY -= 30;
  }
  if (PKPiR()) {
    oImportujPKPIR = &pole(*this, nY, "Importuj do PKPiR");
    nY -= 30;
  }
  if (vat) {
    oImportujVAT = &pole(*this, nY, "Importuj do ewidencji VAT");
    nY -= 30;
  }
  add<platform::Napis>(Point{10, nY}, "Dokumenty z obniżonym VAT");
  // The size covers the unfolded list. With y growing upwards, the top edge is nY - 180 + 200 = nY
  // + 20, level with a field 20 high placed at nY.
  oVatObnizony = &add<platform::PoleZwijane>(Point{260, nY - 180}, Size{300, 200});
  for (const char* pozycja : {"pytaj, co robić", "wprowadzaj wszystkie", "pomijaj wszystkie"})
    oVatObnizony->addItem(pozycja);
  oVatObnizony->UstawDana(1);
  oVatObnizony->create();
  nY -= 30;

  header(nY, "Dokumenty przychodowe");
  nY -= 30;
  // The panel puts its controls on this page and keeps pointers to them. The last argument of
  // tworzPola() tells cost documents from income ones and selects the preset column and register.
  oPrzychod = std::make_unique<OpcjeImportowaniaTypu>();
  oPrzychod->tworzPola(nY, *this, false);
  header(nY, "Dokumenty kosztowe");
  nY -= 30;
  oKoszt = std::make_unique<OpcjeImportowaniaTypu>();
  oKoszt->tworzPola(nY, *this, true);

  header(nY, "Import JPK");
  nY -= 30;
  if (vat) {
    add<platform::Napis>(Point{10, nY}, "W JPK_FA dla kwoty \"Nie podlega\" użyj transakcji");
    oJPKFAtransakcjaNiePodlega = &add<platform::PoleTypuTransakcji>(Point{260, nY}, Size{300, 20});
    oJPKFAtransakcjaNiePodlega->ustawRodzajRejestru(1);
    oJPKFAtransakcjaNiePodlega->create();
    nY -= 30;
  }
  // Each pair is the text shown and the value stored. The stored values end up in the saved
  // options, so changing one would leave options saved earlier without a matching entry.
  oJPKVATNPN0Jako = &ListaOpcji(*this, nY, "Wybierając \"nie podlega\"/\"stawka 0%\" preferuj",
                                {{"domyślne zachowanie", "domyslne"},
                                 {"brak preferencji", "nie"},
                                 {"nie podlega", "np"},
                                 {"stawka 0%", "n0"}},
                                "domyslne");
  nY -= 30;
  oJPKFAkursWgDnia = &ListaOpcji(*this, nY, "Kurs dla przeliczenia JPK_FA z dnia poprzedzającego",
                                 {{"dzień wystawienia faktury lub sprzedaży (w zależności co pierwsze)",
                                   "poprzedzajacy date faktury lub sprzedazy"},
                                  {"dzień wystawienia faktury", "poprzedzajacy date faktury"},
                                  {"dzień sprzedaży", "poprzedzajacy date sprzedazy"}},
                                 "poprzedzajacy date faktury lub sprzedazy");
  nY -= 30;
}

// Needs tworzPola() to have run, since the rows shown in every case are used without a check. The
// conditional ones are tested, as their pointers are null when the row was left out.
void OpcjeImportowania::wczytaj() {
  const OpcjeWpisu& opcje = wczytajOpcje();
  oImportujTenSamDokument->UstawDana(opcje.lImportujTenSamDokument);
  oKsiegujWiele->UstawDana(opcje.lKsiegujWiele);
  oVatObnizony->UstawDana(pozycjaVatObnizony(opcje.lVatObnizony));
  if (oUzupelniajBrakujacyDORV) oUzupelniajBrakujacyDORV->UstawDana(opcje.lUzupelniajBrakujacyDORV);
  if (oImportujPKPIR) oImportujPKPIR->UstawDana(opcje.lImportujPKPIR);
  if (oImportujVAT) oImportujVAT->UstawDana(opcje.lImportujVAT);
  if (oJPKFAtransakcjaNiePodlega) oJPKFAtransakcjaNiePodlega->UstawDana(opcje.nJPKFAtransakcjaNiePodlega);
  oJPKVATNPN0Jako->UstawDana(opcje.cJPKVATNPN0Jako);
  oJPKFAkursWgDnia->UstawDana(opcje.cJPKFAkursWgDnia);
  oPrzychod->wczytaj(opcje.oPrzychod);
  oKoszt->wczytaj(opcje.oKoszt);
}

bool OpcjeImportowania::zapisz() {
  // Starts from the options as loaded, not from an empty set, so those whose rows are not shown
  // are written back unchanged.
  OpcjeWpisu opcje = wczytane();
  opcje.lImportujTenSamDokument = zaznaczone(*oImportujTenSamDokument);
  opcje.lKsiegujWiele = zaznaczone(*oKsiegujWiele);
  // Takes the position in the list, 1 to 3, and not its value; wczytaj() sets the same numbering.
  opcje.lVatObnizony = odpowiedzVatObnizony(oVatObnizony->position());
  if (oUzupelniajBrakujacyDORV) opcje.lUzupelniajBrakujacyDORV = zaznaczone(*oUzupelniajBrakujacyDORV);
  if (oImportujPKPIR) opcje.lImportujPKPIR = zaznaczone(*oImportujPKPIR);
  if (oImportujVAT) opcje.lImportujVAT = zaznaczone(*oImportujVAT);
  if (oJPKFAtransakcjaNiePodlega) {
    opcje.nJPKFAtransakcjaNiePodlega = static_cast<int>(oJPKFAtransakcjaNiePodlega->PobierzDana().toInt());
  }
  opcje.cJPKVATNPN0Jako = oJPKVATNPN0Jako->PobierzDana().toText();
  opcje.cJPKFAkursWgDnia = oJPKFAkursWgDnia->PobierzDana().toText();
  oPrzychod->zapisz(opcje.oPrzychod);
  oKoszt->zapisz(opcje.oKoszt);
  return zapiszOpcje(opcje);
}

namespace {

// Registers the page under its class name during static initialisation, adding PKPiR to the
// methods KlasaStrony() supplies.
const platform::ClassRegistrar kRejestracja{
    KlasaStrony<OpcjeImportowania>("OpcjeImportowania").classMethod("PKPiR", &OpcjeImportowania::PKPiR)};

}  // namespace

}  // namespace ksiegi
