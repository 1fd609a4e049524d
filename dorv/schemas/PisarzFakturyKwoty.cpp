// The invoice data of an FA(3) invoice up to its total: currency, dates, number, the net and VAT sums
// by rate group (and their VAT in złoty for a foreign currency), margin and the amount due.
#include "dorv/schemas/PisarzFaktury.h"
#include "platform/core/Text.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace dorv {

using platform::Decimal;
using F = podstawy::FunkcjeMagazynu;

void PisarzFaktury::kwoty() {
  using namespace kolumny::OBROTYD;
  const std::string symbol = platform::FieldC(SYMBOL);
  oFa_ = oFaktura_.addChild("Fa");
  oFa_.addChild("KodWaluty", cWaluta);
  oFa_.addChild("P_1", DorvFormularz::formatujDate(dDataFaktury));
  oFa_.addChild("P_2", DorvFormularz::formatujTekst(cNumerFaktury));
  if (symbol == "WZ " || symbol == "KWZ")
    oFa_.addChild("WZ", DorvFormularz::formatujTekst(F::numerDokumentu()));
  if (!dDataDostawy.isEmpty() && dDataDostawy != dDataFaktury)
    oFa_.addChild("P_6", DorvFormularz::formatujDate(dDataDostawy));

  const std::optional<std::string> marza =
      lMarza ? std::optional<std::string>(std::string(F::kKsiegowanieMarzy)) : std::optional<std::string>();
  const bool cenyBrutto = lCenaBrutto;
  const Decimal kurs = platform::FieldN(KURS);
  const std::string waluta = platform::FieldC(WALUTA);
  // The document is read once for the sums of every rate.
  const F::Wycena wycena = F::wycenaDokumentu(f_.nRok, f_.cSymbol, f_.nMiesiac, f_.nNumer, marza);
  dokument_.wybierz();
  const auto netto = [&](const Decimal& kod) { return wycena.wartosc(std::nullopt, cenyBrutto, kod); };
  const auto brutto = [&](const Decimal& kod) { return wycena.wartosc(!cenyBrutto, std::nullopt, kod); };
  const bool obca = podstawy::Waluta::obca(cWaluta);
  const auto grupa = [&](const std::vector<int>& procenty, const std::string& n) {
    Decimal sumaNetto;
    Decimal sumaBrutto;
    for (const int procent : procenty) {
      const auto kod = podstawy::StawkiVAT::StawkaWBazieDanych(Decimal(procent),
                                                               podstawy::ArgumentyStawek::dnia(dDataFaktury));
      if (!kod) continue;
      sumaNetto += netto(Decimal(*kod));
      sumaBrutto += brutto(Decimal(*kod));
    }
    const Decimal sumaVat = sumaBrutto - sumaNetto;
    oFa_.addChild("P_13_" + n, DorvFormularz::formatujKwote(sumaNetto));
    oFa_.addChild("P_14_" + n, DorvFormularz::formatujKwote(sumaVat));
    if (obca)
      oFa_.addChild("P_14_" + n + "W",
                    DorvFormularz::formatujKwote(podstawy::Kursy::przelicz(sumaVat, kurs, waluta)));
  };
  dokument_.wybierz();
  nDoZaplaty = podstawy::FunkcjeRozliczenia::wartoscRozrachunkuWWalucie();
  // FA(1) had no margin total: a margin invoice gets the rate groups too.
  if (!lMarza || s_ == Struktura::FA1) {
    // Before 2011 the rates were 22, 7 and 3 %: each in the group of the rate that took its place.
    grupa({23, 22}, "1");
    grupa({8, 7}, "2");
    grupa({5, 3}, "3");
    grupa({4}, "4");
    dokument_.wybierz();
  }
  if (s_ == Struktura::FA1) {
    // One zero-rate element, and supply outside the country where FA(2) asks the one-stop shop.
    if (lPozaKraj) oFa_.addChild("P_13_5", DorvFormularz::formatujKwote(netto(Decimal(-2))));
    oFa_.addChild("P_13_6", DorvFormularz::formatujKwote(netto(Decimal(0))));
    oFa_.addChild("P_13_7", DorvFormularz::formatujKwote(netto(Decimal(-1))));
  } else if (!lMarza) {
    const bool oss = F::OSS();
    if (oss) oFa_.addChild("P_13_5", DorvFormularz::formatujKwote(netto(Decimal(-2))));
    const std::string zerowa = lWdt ? "P_13_6_2" : lEksport ? "P_13_6_3" : "P_13_6_1";
    oFa_.addChild(zerowa, DorvFormularz::formatujKwote(netto(Decimal(0))));
    oFa_.addChild("P_13_7", DorvFormularz::formatujKwote(netto(Decimal(-1))));
    if (lPozaKraj && !lArt100 && !oss)
      oFa_.addChild("P_13_8", DorvFormularz::formatujKwote(netto(Decimal(-2))));
    if (lArt100 && !oss) oFa_.addChild("P_13_9", DorvFormularz::formatujKwote(netto(Decimal(-2))));
    // A domestic sale where the buyer accounts for the VAT has an element of its own, never the flat rate.
    if (F::podatnikiemJestNabywca())
      oFa_.addChild("P_13_10", DorvFormularz::formatujKwote(netto(Decimal(-2))));
  } else {
    oFa_.addChild("P_13_11", DorvFormularz::formatujKwote(nDoZaplaty));
  }
  oFa_.addChild("P_15", DorvFormularz::formatujKwote(nDoZaplaty));
  dokument_.wybierz();
}

}  // namespace dorv
