// The rows of the contractors page and their options.
#include "ksiegi/options/OpcjeImportowaniaWprowadzanieKontrahentow.h"

#include "ksiegi/options/KlasaStrony.h"
#include "ksiegi/options/WierszeOpcji.h"
#include "platform/services/HostContext.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/PoleZwijane.h"

namespace ksiegi {

using platform::Point;

// Each of the three rows is placed at the current nY, which then drops by 30, so an nY of 300 puts
// them at 300, 270 and 240 and leaves 210 for whatever the caller places next.
void OpcjeImportowaniaWprowadzanieKontrahentow::tworzPola(int& nY) {
  oDodawajKontrahentow = &ListaOpcji(
      *this, nY, "Dodawaj kontrahentów",
      {{"pytaj, co robić", "pytaj"}, {"dodawaj niewprowadzonych automatycznie", "dodawaj wszystkich"}},
      "pytaj");
  // The third choice needs the host's cKontrahentIncydentalny; while that is empty the list offers
  // only the two choices above.
  if (!platform::host().cKontrahentIncydentalny.empty()) {
    oDodawajKontrahentow->addItem("dodawaj niewprowadzonych automatycznie jako incydentalnych",
                                  "dodawaj wszystkich jako incydentalnych");
  }
  nY -= 30;

  oSprawdzajZawszeNIPKontrahenta = &add<platform::POLEZAZNACZENIA>(
      Point{260, nY}, "Identyfikując kontrahenta po nazwie, sprawdź numer NIP");
  oSprawdzajZawszeNIPKontrahenta->create(
      "Zaznacz jeżeli chcesz aby program identyfikując kontrahenta wybierał tylko tych kontrahentów dla "
      "których "
      "będzie zgadzać się NIP oraz nazwa skrócona. Jeżeli opcja ta jest odznaczona to kontrahent zostanie "
      "najpierw "
      "odszukany po numerze NIP, a potem po nazwie skróconej.");
  nY -= 30;

  oUnikajKodPL = &add<platform::POLEZAZNACZENIA>(Point{260, nY}, "Unikaj kodu PL przy importowaniu");
  oUnikajKodPL->create(
      "Zaznacz jeżeli chcesz aby program przy importowaniu dokumentów unikał kodu PL dla transakcji "
      "krajowych oraz "
      "oznaczonych mechanizmem podzielonej płatności");
  nY -= 30;
}

// The field pointers are null until tworzPola has run, so the rows must be built before this or
// zapisz is called.
void OpcjeImportowaniaWprowadzanieKontrahentow::wczytaj() {
  const OpcjeWpisu& opcje = wczytajOpcje();
  oDodawajKontrahentow->UstawDana(opcje.cDodawajKontrahentow);
  oSprawdzajZawszeNIPKontrahenta->UstawDana(opcje.lSprawdzajZawszeNIPKontrahenta);
  oUnikajKodPL->UstawDana(opcje.lUnikajKodPL);
}

// The copy starts from the options as loaded and only this page's three are replaced, so the
// options set on other pages go to zapiszOpcje with their loaded values. Building a fresh
// OpcjeWpisu here would hand over defaults for all of those.
bool OpcjeImportowaniaWprowadzanieKontrahentow::zapisz() {
  OpcjeWpisu opcje = wczytane();
  opcje.cDodawajKontrahentow = oDodawajKontrahentow->PobierzDana().toText();
  opcje.lSprawdzajZawszeNIPKontrahenta = oSprawdzajZawszeNIPKontrahenta->PobierzDana().toLogical();
  opcje.lUnikajKodPL = oUnikajKodPL->PobierzDana().toLogical();
  return zapiszOpcje(opcje);
}

namespace {

const platform::ClassRegistrar kRejestracja{
    KlasaStrony<OpcjeImportowaniaWprowadzanieKontrahentow>("OpcjeImportowaniaWprowadzanieKontrahentow")};

}  // namespace

}  // namespace ksiegi
