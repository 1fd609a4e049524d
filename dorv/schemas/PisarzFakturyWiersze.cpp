// The rows "FaWiersz" of an FA(3) invoice: a correction writes every line as it stood before (marked
// "StanPrzed") and then as it stands after; one counter numbers both passes.
#include "dorv/schemas/PisarzFaktury.h"
#include "dorv/schemas/UstawieniaFaktur.h"
#include "platform/core/Text.h"
#include "platform/services/HostContext.h"
#include "podstawy/dictionary/OBROTYT.h"
#include "podstawy/dictionary/TOWAR.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace dorv {

using platform::AllTrim;
using platform::Decimal;
using platform::FieldC;
using platform::FieldN;
using F = podstawy::FunkcjeMagazynu;

// Turns the OBROTYT lines of one document into FaWiersz nodes. wiersze drives the work: it copies
// a line's fields, asks towar for the goods data, selects the lines again and only then writes,
// leaving prices to cenyWiersza and the name of the classification element to klasyfikacja. The
// goods are kept in towary_ by warehouse and index, so the second pass of a correction need not
// query them again. A null from klasyfikacja means that the code is left out.
const char* PisarzFaktury::klasyfikacja(int ustawienie, bool towar) {
  // Only setting 6 looks at the kind of item: goods go out as CN and the rest as PKWiU. A setting
  // not listed, such as 2, gives null.
  return ustawienie == 1 || ustawienie == 4 ? "PKWiU"
         : ustawienie == 3                  ? "PKOB"
         : ustawienie == 6                  ? (towar ? "CN" : "PKWiU")
                                            : nullptr;
}

const PisarzFaktury::Towar& PisarzFaktury::towar(const std::string& magazyn, const std::string& indeks) {
  // The entry is made before the query, so an item not found is kept too, with its initial values,
  // and is not looked for again.
  const auto [it, nowy] = towary_.try_emplace({magazyn, indeks});
  if (nowy) {
    platform::KontekstZbioru t;
    if (t.zapytanie("FROM TOWAR WHERE MAGAZYN={1} AND INDEX={2}", {magazyn, indeks})) {
      using namespace kolumny::TOWAR;
      it->second = {.towar = platform::FieldL(TOWAR),
                    .zal15 = platform::FieldL(ZAL_15),
                    .gtu = static_cast<int>(FieldN(GTU).toLongLong()),
                    .ean = AllTrim(FieldC(EAN13))};
    }
  }
  // The reference points into towary_, so it is good only as long as the entry stays there.
  return it->second;
}

void PisarzFaktury::cenyWiersza(platform::XmlNode w, const Decimal& kod, const Decimal& cena,
                                const Decimal& wartosc) const {
  // lCenaBrutto tells whether cena and wartosc came in gross or net; the other price is worked out
  // at the rate for the invoice's date.
  const Decimal cenaNetto = lCenaBrutto ? F::cenaNetto(cena, kod, dDataFaktury) : cena;
  const Decimal cenaBrutto = lCenaBrutto ? cena : F::cenaBrutto(cena, kod, dDataFaktury);
  // The line's value is split in grosze, as the invoice's totals are: the stock functions' split at the
  // places of prices, rounded again, could leave it a grosz off them.
  const Decimal wartoscNetto =
      lCenaBrutto ? wartosc - podstawy::StawkiVAT::vatZBrutto(wartosc, static_cast<int>(kod.toLongLong()),
                                                              podstawy::ArgumentyStawek::dnia(dDataFaktury))
                  : wartosc;
  // A zero price is left out, but a zero value is still written. Under lMarza the net fields are
  // dropped, so only the gross ones can appear. With gross prices, a value of 123.00 and tax of
  // 23.00 give P_11 100.00 and P_11A 123.00.
  if (!cenaNetto.isZero() && !lMarza) w.addChild("P_9A", DorvFormularz::formatujCene(cenaNetto));
  if (lCenaBrutto && !cenaBrutto.isZero()) w.addChild("P_9B", DorvFormularz::formatujCene(cenaBrutto));
  if (!lMarza) w.addChild("P_11", DorvFormularz::formatujKwote(wartoscNetto));
  if (lCenaBrutto) w.addChild("P_11A", DorvFormularz::formatujKwote(wartosc));
}

void PisarzFaktury::wiersze() {
  const auto& h = ustawieniaFaktur();
  // Declared outside the passes so that numbers do not repeat: a correction of three lines numbers
  // them 1 to 3 before and 4 to 6 after.
  int licznik = 0;
  // Pass 1 writes the state before and pass 2 the state after; an invoice that is no correction
  // starts at 2 and so has one pass.
  for (int przebieg = lKorekta ? 1 : 2; przebieg <= 2; ++przebieg) {
    const bool przed = przebieg == 1;
    platform::KontekstZbioru linie;
    if (!linie.zapytanie("FROM OBROTYT WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}", klucz()))
      continue;
    while (linie.nastepny()) {
      using namespace kolumny::OBROTYT;
      // Counted before the test below, so a skipped line still uses up its number.
      ++licznik;
      const std::string magazyn = FieldC(MAGAZYN);
      const std::string indeks = FieldC(INDEX);
      const std::string jm = FieldC(JM);
      const std::string symbol = FieldC(SYMBOL);
      // A line the correction added has nothing before it; its number stays used. FA(2) also asks
      // that the line had no code and no goods group before.
      if (przed && AllTrim(FieldC(NAZWA_RZ)).empty() && FieldN(ILOSC_RZ).isZero() &&
          FieldN(CENA_RZ).isZero() &&
          (s_ == Struktura::FA3 || (AllTrim(FieldC(SWW_RZ)).empty() && FieldN(GTU_RZ).isZero())))
        continue;
      const std::string nazwa = przed ? FieldC(NAZWA_RZ) : FieldC(NAZWA);
      // The description, price and value functions are not told which row to use, so they are
      // called here among the field reads, before towar can select another set.
      const std::string opis = przed ? F::OPIS_RZ() : F::OPIS();
      const std::string kodKlasyfikacji = przed ? FieldC(SWW_RZ) : FieldC(SWW);
      int gtu = static_cast<int>((przed ? FieldN(GTU_RZ) : FieldN(GTU)).toLongLong());
      const Decimal kod = przed ? FieldN(STAWKA_RZ) : FieldN(STAWKAVAT);
      // In a correction ILOSC holds the change, not the new amount: 10 before and -2 entered give
      // 8 after.
      const Decimal ilosc = przed      ? FieldN(ILOSC_RZ)
                            : lKorekta ? FieldN(ILOSC_RZ) + FieldN(ILOSC)
                                       : FieldN(ILOSC);
      const Decimal cena = przed      ? F::cenaJednostkowaPrzedKorekta(symbol)
                           : lKorekta ? F::cenaJednostkowaPoKorekcie(symbol)
                                      : F::cenaJednostkowa(symbol);
      const Decimal wartosc = przed      ? F::wartoscPrzedKorekta(symbol)
                              : lKorekta ? F::wartoscPoKorekcie(symbol)
                                         : F::wartosc(symbol);
      const Towar& t = towar(magazyn, indeks);
      const bool zal15 = t.zal15;
      const std::string& ean = t.ean;
      // The line's own group goes first; the one from the goods record only fills in for zero, in
      // both passes.
      if (gtu == 0) gtu = t.gtu;
      // towar selects another set when it has to query, so the lines are selected again before
      // nastepny is called.
      linie.wybierz();

      auto w = oFa_.addChild("FaWiersz");
      w.addChild("NrWierszaFa", std::to_string(licznik));
      // The name written decides: a line renamed by the correction keeps its former name before.
      if (!AllTrim(nazwa).empty()) {
        // FA(2)'s name holds 256 characters, FA(3)'s 512.
        const std::string tekst = AllTrim(AllTrim(nazwa) + " " + AllTrim(opis));
        w.addChild("P_7", s_ == Struktura::FA3 ? DorvFormularz::formatujTekst512(tekst)
                                               : DorvFormularz::formatujTekst(tekst));
      }
      if (h.MagazynIndex || h.MagazynINDEXWOsobnejKolumnie)
        w.addChild("Indeks", DorvFormularz::formatujTekst50(AllTrim(indeks)));
      if (!ean.empty()) w.addChild("GTIN", DorvFormularz::formatujTekst(ean));
      if (!AllTrim(kodKlasyfikacji).empty()) {
        const char* element = klasyfikacja(h.DrukarkaDrukujPKWIUczyEAN, t.towar);
        if (element != nullptr) w.addChild(element, DorvFormularz::formatujTekst50(kodKlasyfikacji));
      }
      if (!AllTrim(jm).empty()) w.addChild("P_8A", DorvFormularz::formatujTekst(jm));
      // The number of decimal places comes from the host's setting, not from the default for
      // amounts.
      w.addChild("P_8B", DorvFormularz::formatujKwote(ilosc, platform::host().IloscIMPP));
      cenyWiersza(w, kod, cena, wartosc);
      if (!lMarza) w.addChild("P_12", tekstStawki(kod));
      if (zal15) w.addChild("P_12_Zal_15", "1");
      // Padded to two digits: 7 becomes "GTU_07". Zero means no group on the line or in the goods
      // record.
      if (gtu != 0) w.addChild("GTU", "GTU_" + platform::StrZero(gtu, 2));
      if (przed) w.addChild("StanPrzed", "1");
    }
  }
  dokument_.wybierz();
}

}  // namespace dorv
