// Amounts are read whole with a decimal point or comma; a total the item does not give places no
// residue, so a line never loses its net to a missing total.
#include "ksiegi/import/xml/PlikSkyShop.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "ksiegi/import/Konwersje.h"
#include "ksiegi/import/xml/OdczytXml.h"
#include "platform/core/Text.h"
#include "podstawy/rates/StawkiVAT.h"

namespace ksiegi {

using platform::Decimal;
using platform::XmlNode;

namespace {

using Stawka = PlikSkyShopDokumentStawka;

const Decimal kSto(100);
const Decimal kStawkaWysylki(23);

// A rate line of the invoice's list: "23%:23,00".
std::optional<Stawka> liniaListy(const std::string& wpis) {
  const std::vector<std::string> czesci = platform::Split(platform::AllTrim(wpis), ":");
  if (czesci.size() != 2) return std::nullopt;
  Stawka s;
  std::string procent = czesci[0];
  std::erase(procent, '%');
  s.nStawka = tekst::Valex(procent);
  s.nVAT = tekst::Valex(czesci[1]);
  // A 0 % rate gives no net from its VAT: the residue brings it.
  s.nNetto = s.nStawka.isZero() ? Decimal() : platform::Zaokraglij(s.nVAT / (s.nStawka / kSto), 2);
  s.nBrutto = s.nNetto + s.nVAT;
  return s;
}

// What the lines miss of the totals goes to the first line whose VAT it leaves as it is, else to the
// first line.
void umiescReszte(std::vector<Stawka>& stawki, Decimal netto, Decimal brutto) {
  if (netto.isZero() || stawki.empty()) return;
  Stawka* cel = &stawki.front();
  for (Stawka& s : stawki) {
    if (platform::Zaokraglij((s.nNetto + netto) * (s.nStawka / kSto), 2) == platform::Zaokraglij(s.nVAT, 2)) {
      cel = &s;
      break;
    }
  }
  cel->nNetto += netto;
  cel->nBrutto += brutto;
}

Stawka& stawka(PlikSkyShopDokument& d, const Decimal& procent) {
  for (Stawka& s : d.aStawki)
    if (s.nStawka == procent) return s;
  Stawka s;
  s.nStawka = procent;
  return d.aStawki.emplace_back(s);
}

}  // namespace

platform::Date PlikSkyShop::data(const std::string& tekst) {
  std::string cyfry = tekst;
  std::erase(cyfry, '-');
  return platform::Date::fromDtos(std::string_view(cyfry).substr(0, 8));
}

PlikSkyShop::PlikSkyShop(const platform::XmlDocument& xml) {
  for (const XmlNode& pozycja : xml.select("/invoice/item")) faktura(pozycja);
  const std::vector<XmlNode> wiersze = xml.select("/orders/item");
  if (!wiersze.empty()) zamowienia(wiersze);
}

void PlikSkyShop::faktura(const XmlNode& w) {
  PlikSkyShopDokument d;
  d.cNumerDok = xml::tekst(w, "/inv_number_string");
  d.dData = data(xml::tekst(w, "/inv_date"));
  d.dDataOtrz = data(xml::tekst(w, "/inv_sell_date"));
  d.cNazwaSkr = d.cNazwaPel = xml::tekst(w, "/inv_bill_company");
  d.cAdres = xml::tekst(w, "/inv_bill_street");
  d.cMiasto = xml::tekst(w, "/inv_bill_city");
  d.cKod = xml::tekst(w, "/inv_bill_code");
  d.cKraj = xml::tekst(w, "/inv_bill_country");
  d.cNIP = xml::tekst(w, "/inv_bill_vat");
  d.cOpis = "Zamówienie " + xml::tekst(w, "/inv_order_id");
  const std::string tekstNetto = xml::tekst(w, "/inv_price_net");
  const std::string tekstVat = xml::tekst(w, "/inv_tax");
  const std::string tekstBrutto = xml::tekst(w, "/inv_price");
  const Decimal netto = tekst::Valex(tekstNetto);
  const Decimal vat = tekst::Valex(tekstVat);
  const Decimal brutto = tekst::Valex(tekstBrutto);
  for (const std::string& wpis : platform::Split(xml::tekst(w, "/inv_tax_rates_sum"), "|"))
    if (const auto s = liniaListy(wpis)) d.aStawki.push_back(*s);
  if (!d.aStawki.empty()) {
    Decimal resztaNetto = netto;
    Decimal resztaBrutto = brutto;
    for (const Stawka& s : d.aStawki) {
      resztaNetto -= s.nNetto;
      resztaBrutto -= s.nBrutto;
    }
    umiescReszte(d.aStawki, xml::pusty(tekstNetto) ? Decimal() : resztaNetto,
                 xml::pusty(tekstBrutto) ? Decimal() : resztaBrutto);
  } else {
    // No usable rate list: one line of the totals, at the rate they fit.
    Stawka s;
    s.nNetto = netto;
    s.nVAT = vat;
    s.nBrutto = brutto;
    const std::optional<Decimal> procent = podstawy::StawkiVAT::naPodstawieNettoIBrutto(
        netto, vat, podstawy::ArgumentyStawek::dnia(d.dDataOtrz));
    s.nStawka = procent.value_or(Decimal());
    if (!procent) d.cOpis += "Nie zamapowano " + tekstNetto + " + " + tekstVat + " = " + tekstBrutto;
    d.aStawki.push_back(s);
  }
  aDokumenty.push_back(std::move(d));
}

void PlikSkyShop::zamowienia(const std::vector<XmlNode>& wiersze) {
  // The rows of each order, found once: the list may hold a hundred thousand.
  std::vector<std::string> numery;
  numery.reserve(wiersze.size());
  std::unordered_map<std::string, std::vector<size_t>> wierszeZamowienia;
  std::vector<size_t> otwierajace;
  for (size_t i = 0; i < wiersze.size(); ++i) {
    numery.push_back(xml::tekst(wiersze[i], "/ord_id"));
    wierszeZamowienia[numery.back()].push_back(i);
    if (!xml::tekst(wiersze[i], "/total_price").empty()) otwierajace.push_back(i);
  }
  std::unordered_map<std::string_view, bool> otwarte;
  for (const size_t r : otwierajace) {
    // A second row with the order's total opens no second document of the same products.
    if (!otwarte.try_emplace(numery[r], true).second) continue;
    const XmlNode& w = wiersze[r];
    PlikSkyShopDokument d;
    d.cNumerDok = xml::tekst(w, "/inv_number_string");
    if (d.cNumerDok.empty()) d.cNumerDok = "Zamówienie " + numery[r];
    d.dData = d.dDataOtrz = data(xml::tekst(w, "/ord_date"));
    const std::string firma = xml::tekst(w, "/ord_bill_company");
    if (!firma.empty()) {
      d.cNazwaSkr = d.cNazwaPel = firma;
      d.cAdres = xml::tekst(w, "/ord_bill_street");
      d.cMiasto = xml::tekst(w, "/ord_bill_city");
      d.cKod = xml::tekst(w, "/ord_bill_code");
      d.cKraj = xml::tekst(w, "/ord_bill_country");
      d.cNIP = xml::tekst(w, "/ord_bill_vat");
    } else {
      d.cNazwaSkr = xml::tekst(w, "/ord_company");
      if (d.cNazwaSkr.empty())
        d.cNazwaSkr =
            platform::AllTrim(xml::tekst(w, "/ord_lastname") + " " + xml::tekst(w, "/ord_firstname"));
      d.cNazwaPel = d.cNazwaSkr;
      d.cAdres = xml::tekst(w, "/ord_street");
      d.cMiasto = xml::tekst(w, "/ord_city");
      d.cKod = xml::tekst(w, "/ord_code");
      d.cKraj = xml::tekst(w, "/ord_country");
    }
    const Decimal wysylka = xml::liczba(w, "/ord_ship_price");
    if (!wysylka.isZero()) {
      Stawka s;
      s.nStawka = kStawkaWysylki;
      s.nBrutto = wysylka;
      s.nNetto = platform::Zaokraglij(wysylka / (Decimal(1) + kStawkaWysylki / kSto), 2);
      s.nVAT = wysylka - s.nNetto;
      d.aStawki.push_back(s);
    }
    for (const size_t p : wierszeZamowienia[numery[r]]) {
      const XmlNode& produkt = wiersze[p];
      const Decimal ilosc = xml::liczba(produkt, "/op_amount");
      const Decimal cena = xml::liczba(produkt, "/op_price");
      const Decimal cenaNetto = xml::liczba(produkt, "/op_price_net");
      Stawka& s = stawka(d, xml::liczba(produkt, "/op_prod_tax"));
      s.nNetto += platform::Zaokraglij(cenaNetto * ilosc, 2);
      s.nVAT += platform::Zaokraglij((cena - cenaNetto) * ilosc, 2);
      s.nBrutto += platform::Zaokraglij(cena * ilosc, 2);
    }
    aDokumenty.push_back(std::move(d));
  }
}

}  // namespace ksiegi
