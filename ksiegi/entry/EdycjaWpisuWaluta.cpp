// A foreign-currency document: the rate rows it shows, the VAT rate that follows the rate while it is
// hidden, and where its amount to pay, converted, belongs (the save checks the amounts against it).
#include <vector>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/core/Text.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/ui/POLEKURSU.h"
#include "platform/ui/POLEWALUTY.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace ksiegi {

using platform::Decimal;
using platform::host;
using FM = podstawy::FunkcjeMagazynu;

namespace {

bool wWalucieObcej(int typ) { return FM::wartosciDokumentuZapisaneWWalucieObcej(Decimal(typ)); }

void pokaz(platform::Control& c, bool widoczna) {
  if (widoczna) {
    c.show();
  } else {
    c.hide();
  }
}

}  // namespace

void EdycjaWpisu::pokazWierszeKursow() {
  const bool obca = !podstawy::Waluta::krajowa(platform::AllTrim(waluta()));
  for (const PoleWpisu::Numer n : {PoleWpisu::NapisKursu, PoleWpisu::Kurs}) pokaz(*Pole[n], obca);
  // The setting as the language's Empty() sees it: a logical false, 0 or blanks are "not set".
  const bool kursVatFirmy =
      host().oUstawieniaFirmy && !host().oUstawieniaFirmy->aktualna(platform::ustawienia::KURSVAT).isEmpty();
  const Decimal vat = oKursVAT->PobierzDana().toNumber();
  const bool wierszVat = obca && !wWalucieObcej(typTransakcji()) &&
                         (kursVatFirmy || (!vat.isZero() && vat != oKurs->PobierzDana().toNumber()));
  for (const PoleWpisu::Numer n : {PoleWpisu::NapisKursuVat, PoleWpisu::KursVat}) pokaz(*Pole[n], wierszVat);
  if (PoleStawekVAT) PoleStawekVAT->pokazKwotyWZlotych(obca && !wWalucieObcej(typTransakcji()));
  // Box 33 shares its place with the VAT rate's caption: beside it, captionless and narrow, while the
  // VAT rate is shown.
  platform::Control& calosc = *Pole[PoleWpisu::RozliczCalosc];
  const platform::Array& rozmiar = calosc.cargo.asArray();  // its size as built
  const int wysokosc = static_cast<int>(rozmiar[1].toInt());
  if (wierszVat) {
    calosc.setPos({120, calosc.position().y});
    calosc.setCaption("");
    calosc.setSize({15, wysokosc});
  } else {
    calosc.setPos({260, calosc.position().y});
    calosc.setCaption("Rozlicz całość");
    calosc.setSize({static_cast<int>(rozmiar[0].toInt()), wysokosc});
  }
}

void EdycjaWpisu::zmianaKursu() {
  if (!oKursVAT->isVisible()) {
    oKursVAT->UstawDana(oKurs->PobierzDana());
    oKursVAT->tabela = oKurs->tabela;
    oKursVAT->dataTabeli = oKurs->dataTabeli;
  }
  przeliczKwoteWWalucie();
}

void EdycjaWpisu::zmianaKursuVAT() { przeliczKwoteWWalucie(); }

// Where the converted amount to pay belongs, by the register and the transaction type: the first rule
// that fits.
void EdycjaWpisu::UstalMiejsceKwotyPrzeliczonejZWaluty(std::optional<int>& kod, bool& brutto,
                                                       std::string& nazwa) const {
  const int rejestr = rodzajRejestru();
  const int typ = typTransakcji();
  const Decimal t(typ);
  struct Miejsce {
    bool warunek;
    bool brutto;
    std::optional<int> kod;
    const char* nazwa;
  };
  const bool sprzedaz = rejestr == 1;
  const std::vector<Miejsce> reguly = {
      {sprzedaz && FM::mechanizmPodzielonejPlatnosci(t), true, std::nullopt, "suma kwot brutto"},
      {sprzedaz && FM::odwrotneObciazenie(t), false, -2, "kwota nie podlega"},
      {sprzedaz && typ == 24, false, -1, "kwota zwolniona"},
      {rejestr >= 2 && rejestr <= 7 && proceduraVATmarza(), false, -2, "kwota nie podlega"},
      {typ == 0, true, std::nullopt, "suma kwot brutto"},
      {sprzedaz && (typ == 1 || typ == 3), false, 0, "kwota 0%"},
      {true, false, std::nullopt, "suma kwot netto"}};
  for (const Miejsce& m : reguly) {
    if (!m.warunek) continue;
    brutto = m.brutto;
    kod = m.kod;
    nazwa = m.nazwa;
    return;
  }
}

}  // namespace ksiegi
