// The VAT part of the form kept in step with the document's transaction type, register and dates: the
// JPK sides shown by the VAT settings and the marks, and the amounts that matter highlighted.
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/OznaczeniaDodatkoweVat.h"
#include "ksiegi/entry/UstawieniaVat.h"
#include "ksiegi/entry/vat/IstotnoscJpk.h"
#include "platform/data/DataLayer.h"
#include "platform/ui/POLEREJESTRU.h"
#include "platform/ui/PoleTypuTransakcji.h"

namespace ksiegi {

using platform::POLEREJESTRU;

void EdycjaWpisu::podswietlIstotnePola() {
  // The matrix is asked with the editor's table current; the caller's stays current after.
  platform::KontekstZbioru zachowany;
  const int rejestr = rodzajRejestru();
  if (rejestr == 0) {
    oUstawieniaVat->hide();
    dopasujZakladki();
    return;
  }
  auto& oznaczenia = Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe);
  const auto ustawStrony = [&](bool sprzedaz, bool zakup) {
    oUstawieniaVat->lSprzedaz = sprzedaz;
    oUstawieniaVat->lZakup = zakup;
    oznaczenia.lSprzedaz = sprzedaz;
    oznaczenia.lZakup = zakup;
  };
  const auto pokazStrony = [&] {
    ulozUstawieniaVat();
    oznaczenia.ustawWidocznosc();
  };
  if (lUkryj || WorkSpace == 0) {
    ustawStrony(true, true);
    pokazStrony();
    return;
  }
  platform::Date data = dataOtrzymania();
  if (data.isEmpty()) data = dataSprzedazy();
  if (data.isEmpty()) data = dataObowiazkuPodatkowego();
  const int typ = typTransakcji();
  const std::vector<std::pair<std::string, platform::Value>> dane = IstotnoscJpk::wejscie(typ, rejestr, data);
  platform::Wybierz(WorkSpace);
  PoleZlozone::StronyJpk strony = PoleStawekVAT->podswietlIstotnePola(dane, typ);
  if (POLEREJESTRU::dostawaTowarowIUslug(rejestr)) strony.lSprzedaz = true;
  if (POLEREJESTRU::nabycieZwiazaneZCzynnosciamiOpodatkowanymi(rejestr) ||
      POLEREJESTRU::nabycieZwiazaneZCzynnosciamiOpodatkowanymiIZwolnionymi(rejestr) ||
      POLEREJESTRU::nabycieZwiazaneZCzynnosciamiZwolnionymi(rejestr)) {
    strony.lZakup = true;
  }
  ustawStrony(strony.lSprzedaz, strony.lZakup);
  pokazStrony();
}

// The positions exist for the new type before the currency rules run and the highlighting asks them
// for their columns.
EdycjaWpisu& EdycjaWpisu::zmianaTypuTransakcji() {
  Pole.get<platform::PoleTypuTransakcji>(PoleWpisu::TypTransakcji).zmianaTypuTransakcji();
  Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe).ustawTypTransakcji(typTransakcji());
  PoleStawekVAT->UtworzStawkiVAT();
  aktualizujRozliczCalosc();
  zmianaWaluty();
  podswietlIstotnePola();
  return *this;
}

}  // namespace ksiegi
