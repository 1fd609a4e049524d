// The transaction type belongs to the invoice: each position may decide it in turn, in document order.
#include "ksiegi/import/xml/PlikFakturownia.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "ksiegi/import/Konwersje.h"
#include "ksiegi/import/TypyTransakcji.h"
#include "ksiegi/import/xml/OdczytXml.h"
#include "platform/core/Text.h"
#include "platform/services/HostContext.h"
#include "platform/ui/OknoOczekiwania.h"
#include "platform/ui/OknoPostepu.h"
#include "podstawy/contractors/KodKraju.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/stock/FunkcjeMagazynu.h"
#include "podstawy/stock/NumerFaktury.h"

namespace ksiegi {

using platform::Decimal;
using platform::XmlNode;

namespace {

// The transaction types this reader names.

constexpr std::string_view kZwolniona = "exempt";
constexpr std::string_view kNiePodlega = "nie podlega";

bool oss(const std::optional<int>& typ) {
  return typ && podstawy::FunkcjeMagazynu::OSS(podstawy::FunkcjeMagazynu::Typ(Decimal(*typ)));
}

}  // namespace

PlikFakturownia::PlikFakturownia(const platform::XmlDocument& xml, const OpcjeWpisu& opcje) {
  const XmlNode korzen = xml.selectSingleNode("/invoices");
  if (!korzen) return;
  const std::string format = podstawy::NumerFaktury::format(platform::host().RokKsiegowy);
  const auto faktury = korzen.select("/invoice");
  auto postep =
      std::make_shared<platform::OknoPostepu>(static_cast<long long>(faktury.size()), "Czytam plik");
  for (const XmlNode& f : faktury) {
    faktura(f, format, opcje.oPrzychod.cTypTransakcji);
    postep->zrob();
  }
  postep->destroy();
  {
    std::optional<platform::OknoOczekiwania> czekaj;
    czekaj.emplace("Przetwarzam plik");
    for (PlikFakturowniaDokument& d : aDokumenty) d.PodliczKwoty(false);
  }
  std::stable_sort(aDokumenty.begin(), aDokumenty.end(),
                   [](const PlikFakturowniaDokument& a, const PlikFakturowniaDokument& b) {
                     return a.cIndeks < b.cIndeks;
                   });
}

void PlikFakturownia::faktura(const XmlNode& w, const std::string& format, const std::string& regula) {
  const platform::Date sprzedaz = xml::data(w, "/sell-date");
  std::vector<int> krajowe = {22, 12, 7, 3};
  if (podstawy::StawkiVAT::okresPrzejsciowy(sprzedaz)) krajowe.insert(krajowe.end(), {81, 82, 83, 84});
  const bool automatyczny = regula == "automatyczny";
  std::optional<int> typ;
  if (const size_t p = regula.find("typ transakcji "); p != std::string::npos)
    typ = tekst::Liczba(std::string_view(regula).substr(p + 15));

  PlikFakturowniaDokument d;
  d.nRejestr = 1;
  d.nKolumna = 7;
  d.lSprzedaz = true;
  d.cNumerDok = xml::tekst(w, "/number");
  d.lKorekta = platform::Lower(xml::tekst(w, "/correction")) == "true";
  d.dData = xml::data(w, "/issue-date");
  d.dDataOtrz = sprzedaz;
  d.cOpis = xml::tekst(w, "/description");
  d.cFormaZaplaty = xml::tekst(w, "/payment-type");
  d.dTerminZaplaty = xml::data(w, "/payment-to");
  const std::string kraj = xml::tekst(w, "/buyer-country");
  const std::string nazwaKraju = podstawy::KodKraju::kraj(kraj);
  const std::string waluta = xml::tekst(w, "/exchange-currency");
  const Decimal kurs = xml::liczba(w, "/exchange-rate");
  d.cNazwaSkr = d.cNazwaPel = xml::tekst(w, "/buyer-name");
  d.cAdres = xml::tekst(w, "/buyer-street");
  d.cMiasto = xml::tekst(w, "/buyer-city");
  d.cKod = xml::tekst(w, "/buyer-post-code");
  d.cKraj = nazwaKraju;
  d.cNIP = xml::tekst(w, "/buyer-tax-no");
  d.lMPP = xml::tekst(w, "/split-payment") == "1";
  if (d.lMPP) typ = transakcje::kPodzielonaPlatnosc;

  const bool polska = podstawy::KodKraju::toPolska(kraj);
  const bool unia = podstawy::KodKraju::uniaEuropejska(kraj);
  const bool slowacjaWWalucie =
      platform::Upper(platform::AllTrim(kraj)) == "SK" && podstawy::Waluta::obca(waluta);
  if (const XmlNode pozycje = w.selectSingleNode("/positions")) {
    for (const XmlNode& p : pozycje.getChildList()) {
      const std::string podatek = xml::tekst(p, "/tax");
      const std::string rodzaj = xml::tekst(p, "/accounting-tax-kind");
      const bool zwolniona = rodzaj == kZwolniona;
      const bool niePodlega = rodzaj == kNiePodlega;
      const Decimal stawka = zwolniona ? Decimal(-2) : niePodlega ? Decimal(-1) : tekst::Valex(podatek);
      bool rozpoznana = false;
      if (zwolniona) {
        if (automatyczny && !typ && !polska)
          typ = unia ? transakcje::kPozaTerytoriumKrajuArt100 : transakcje::kPozaTerytoriumKraju;
        rozpoznana = true;
      }
      if (!rozpoznana && !niePodlega && stawka.isZero()) {
        if (automatyczny && !typ && !polska)
          typ = unia ? transakcje::kWewnatrzwspolnotowa : transakcje::kEksportTowarow;
        rozpoznana = true;
      }
      if (!rozpoznana && !niePodlega && !oss(typ)) {
        for (const int kod : krajowe) {
          if (platform::Zaokraglij(
                  podstawy::StawkiVAT::wartosc(kod, podstawy::ArgumentyStawek::dnia(sprzedaz)), 2) ==
              stawka) {
            rozpoznana = true;
            break;
          }
        }
      }
      if (rozpoznana && automatyczny && slowacjaWWalucie) typ = transakcje::kSprzedazNaOdleglosc;
      // A position not subject to VAT has no rate of any country: it never makes a distance sale.
      if (!rozpoznana && !niePodlega && (automatyczny || oss(typ)) && !nazwaKraju.empty()) {
        podstawy::ArgumentyStawek naOdleglosc = podstawy::ArgumentyStawek::dnia(sprzedaz);
        naOdleglosc.typFakt = transakcje::kSprzedazNaOdleglosc;
        naOdleglosc.kraj = nazwaKraju;
        if (podstawy::StawkiVAT::StawkaWBazieDanych(stawka, naOdleglosc))
          typ = transakcje::kSprzedazNaOdleglosc;
      }
      PlikFakturowniaDokumentKwota& k = d.kwota(zwolniona    ? "NETTOZWOL"
                                                : niePodlega ? "NETTO_NP"
                                                             : xml::kodStawki(podatek));
      k.nNetto += xml::liczba(p, "/total-price-net-with-discount");
      k.nVAT += xml::liczba(p, "/total-price-tax-with-discount");
    }
  }
  if (const XmlNode procedury = w.selectSingleNode("/procedure-designations"))
    for (const XmlNode& p : procedury.select("/procedure-designation"))
      if (bool* m = xml::znacznikProcedury(d, p.getValue())) *m = true;
  if (const XmlNode gtu = w.selectSingleNode("/gtu-codes"))
    for (const XmlNode& g : gtu.select("/gtu-code"))
      for (const XmlNode& kod : g.select("/code"))
        if (bool* m = xml::znacznikGtu(d, kod.getValue())) *m = true;

  const std::optional<std::string> numer = d.cNumerDok;
  const std::optional<std::string> f = format;
  d.cIndeks = podstawy::NumerFaktury::indeks(platform::Value(podstawy::NumerFaktury::rok(numer, f)),
                                             static_cast<int>(podstawy::NumerFaktury::miesiac(numer, f)),
                                             podstawy::NumerFaktury::numer(numer, f)) +
              podstawy::NumerFaktury::trzeciCzlon(numer, f);
  d.nTypTransakcji = typ;
  // The amounts are in the invoice's currency whatever its type: its currency and rate go with them.
  if (podstawy::Waluta::obca(waluta) && !platform::AllTrim(waluta).empty()) {
    d.cWaluta = platform::AllTrim(waluta);
    if (kurs > Decimal(0)) d.nKurs = kurs;
  }
  aDokumenty.push_back(std::move(d));
}

}  // namespace ksiegi
