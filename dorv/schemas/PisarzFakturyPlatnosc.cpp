// The end of an FA(3) invoice: settlement, payment (state, term, form, accounts), transaction terms
// and the footer with the company's registers.
#include <fstream>
#include <sstream>

#include "dorv/schemas/PisarzFaktury.h"
#include "platform/core/Text.h"
#include "platform/data/dictionary/KONTAB.h"
#include "platform/services/HostContext.h"
#include "podstawy/dictionary/FZAPLATY.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace dorv {

using platform::AllTrim;
using platform::Decimal;
using platform::FieldC;
using F = podstawy::FunkcjeMagazynu;

namespace {
// The payment forms by the beginning of their names, lower-cased; cash only by its exact name.
std::string formaPlatnosci(const std::string& nazwa) {
  if (AllTrim(nazwa) == "gotówka") return "1";
  const std::string n = platform::Lower(AllTrim(nazwa));
  static const std::pair<const char*, const char*> kFormy[] = {
      {"karta", "2"}, {"bon", "3"}, {"czek", "4"}, {"kredyt", "5"}, {"przelew", "6"}, {"mobilna", "7"}};
  for (const auto& [poczatek, kod] : kFormy)
    if (platform::StartsWith(n, poczatek)) return kod;
  return {};
}
}  // namespace

void PisarzFaktury::platnosc() {
  using namespace kolumny::OBROTYD;
  auto rozliczenie = oFa_.addChild("Rozliczenie");
  if (nDoZaplaty >= Decimal(0))
    rozliczenie.addChild("DoZaplaty", DorvFormularz::formatujKwote(nDoZaplaty));
  else
    rozliczenie.addChild("DoRozliczenia", DorvFormularz::formatujKwote(-nDoZaplaty));

  dokument_.wybierz();
  const Decimal zaplacono = podstawy::FunkcjeRozliczenia::zaplaconoWWalucie();
  dokument_.wybierz();
  const Decimal pozostalo = nDoZaplaty - zaplacono;
  auto p = oFa_.addChild("Platnosc");
  if (pozostalo.isZero()) {
    p.addChild("Zaplacono", "1");
    p.addChild("DataZaplaty", DorvFormularz::formatujDate(dDataFaktury));
  } else {
    if (!zaplacono.isZero()) {
      p.addChild("ZnacznikZaplatyCzesciowej", "1");
      auto czesc = p.addChild("ZaplataCzesciowa");
      czesc.addChild("KwotaZaplatyCzesciowej", DorvFormularz::formatujKwote(zaplacono));
      czesc.addChild("DataZaplatyCzesciowej", DorvFormularz::formatujDate(dDataFaktury));
    }
    auto termin = p.addChild("TerminPlatnosci");
    // An empty due date writes no term at all rather than one the schema refuses.
    if (!platform::FieldD(TERMIN).isEmpty())
      termin.addChild("Termin", DorvFormularz::formatujDate(platform::FieldD(TERMIN)));
    const std::string forma = FieldC(ZAPLATA);
    if (!AllTrim(forma).empty()) {
      platform::KontekstZbioru fz;
      if (fz.zapytanie("FROM FZAPLATY WHERE NAZWA={1}", {forma}) &&
          platform::FieldL(kolumny::FZAPLATY::TERMIN_O)) {
        auto opis = termin.addChild("TerminOpis");
        opis.addChild("Ilosc", platform::FieldN(kolumny::FZAPLATY::TERMIN_IL).toString(0));
        opis.addChild("Jednostka", DorvFormularz::formatujTekst(FieldC(kolumny::FZAPLATY::TERMIN_JC)));
        opis.addChild("ZdarzeniePoczatkowe",
                      DorvFormularz::formatujTekst(FieldC(kolumny::FZAPLATY::TERMIN_ZP)));
      }
    }
    dokument_.wybierz();
    if (termin.getChildList().empty()) p.removeChild(termin);
  }
  const std::string forma = FieldC(ZAPLATA);
  const std::string kod = formaPlatnosci(forma);
  if (!kod.empty()) {
    p.addChild("FormaPlatnosci", kod);
  } else {
    p.addChild("PlatnoscInna", "1");
    p.addChild("OpisPlatnosci", DorvFormularz::formatujTekst(AllTrim(forma).empty() ? "brak" : forma));
  }

  F::Konta konta = F::DodajKontoBankoweDlaFaktury({}, std::nullopt, FieldC(KONTO));
  konta = F::DodajDomyslneKontaBankoweDlaFaktury(std::move(konta), cWaluta);
  dokument_.wybierz();
  const std::string vok = FieldC(VOK_KONTO);
  if (!F::SprawdzCzyKontoBankoweDodaneDlaFaktury(konta, vok))
    konta = F::DodajKontoBankoweDlaFaktury(std::move(konta), std::nullopt, vok);
  for (const auto& wpis : konta) {
    const std::string numer = wpis.empty() ? std::string() : AllTrim(wpis.front());
    if (numer.empty()) continue;
    std::string swift;
    std::string bank;
    {
      platform::KontekstZbioru kontab;
      if (kontab.zapytanie("FROM KONTAB WHERE KONTO={1}", {platform::Fill(numer, 40)})) {
        swift = AllTrim(FieldC(kolumny::KONTAB::SWIFT));
        bank = AllTrim(FieldC(kolumny::KONTAB::BANK));
      }
    }
    auto rachunek = p.addChild("RachunekBankowy");
    rachunek.addChild("NrRB", DorvFormularz::formatujTekst(platform::Replace(numer, " ", "")));
    if (!swift.empty()) rachunek.addChild("SWIFT", DorvFormularz::formatujTekst(swift));
    if (!bank.empty()) rachunek.addChild("NazwaBanku", DorvFormularz::formatujTekst(bank));
  }
  dokument_.wybierz();
}

void PisarzFaktury::warunkiTransakcji() {
  using namespace kolumny::OBROTYD;
  dokument_.wybierz();
  const std::string transport = AllTrim(FieldC(TRANSPORT));
  if (dUmowaData.isEmpty() && AllTrim(cUmowaNr).empty() && transport.empty() &&
      AllTrim(cNrZamowieniaK).empty())
    return;
  auto w = oFa_.addChild("WarunkiTransakcji");
  if (!dUmowaData.isEmpty() || !AllTrim(cUmowaNr).empty()) {
    auto umowy = w.addChild("Umowy");
    if (!dUmowaData.isEmpty()) umowy.addChild("DataUmowy", DorvFormularz::formatujDate(dUmowaData));
    if (!AllTrim(cUmowaNr).empty()) umowy.addChild("NrUmowy", DorvFormularz::formatujTekst(cUmowaNr));
  }
  if (!AllTrim(cNrZamowieniaK).empty())
    w.addChild("Zamowienia").addChild("NrZamowienia", DorvFormularz::formatujTekst(cNrZamowieniaK));
  if (!transport.empty()) {
    auto t = w.addChild("Transport");
    static const std::pair<const char*, const char*> kRodzaje[] = {{"morski", "1"},
                                                                   {"kolejowy", "2"},
                                                                   {"drogowy", "3"},
                                                                   {"lotniczy", "4"},
                                                                   {"przesyłka", "5"},
                                                                   {"Stałe instalacje przesyłowe", "7"},
                                                                   {"Żegluga śródlądowa", "8"}};
    const char* rodzaj = nullptr;
    for (const auto& [fraza, kod] : kRodzaje)
      if (transport.find(fraza) != std::string::npos) {
        rodzaj = kod;
        break;
      }
    if (rodzaj != nullptr) {
      t.addChild("RodzajTransportu", rodzaj);
    } else {
      t.addChild("TransportInny", "1");
      t.addChild("OpisInnegoTransportu", DorvFormularz::formatujTekst(transport));
    }
    t.addChild("LadunekInny", "1");
    t.addChild("OpisInnegoLadunku", "Inny");
  }
}

void PisarzFaktury::stopka() {
  std::ifstream plik(platform::host().KatalogDanych + "StopkaFaktury.txt", std::ios::binary);
  std::ostringstream tresc;
  if (plik) tresc << plik.rdbuf();
  // The schema's text type holds 3500 characters.
  const std::string tekst = platform::AllTrim(platform::Utf8Substr(platform::AllTrim(tresc.str()), 0, 3500));
  if (tekst.empty() && AllTrim(cKrs).empty() && AllTrim(cRegon).empty() && AllTrim(cBdo).empty()) return;
  auto s = oFaktura_.addChild("Stopka");
  if (!tekst.empty()) s.addChild("Informacje").addChild("StopkaFaktury", tekst);
  if (AllTrim(cKrs).empty() && AllTrim(cRegon).empty() && AllTrim(cBdo).empty()) return;
  auto r = s.addChild("Rejestry");
  if (!AllTrim(cNazwaFirmy).empty())
    r.addChild("PelnaNazwa", DorvFormularz::formatujTekst(platform::Replace(cNazwaFirmy, "#", "\r\n")));
  if (!AllTrim(cKrs).empty()) r.addChild("KRS", DorvFormularz::formatujTekst(cKrs));
  if (!AllTrim(cRegon).empty()) r.addChild("REGON", DorvFormularz::formatujTekst(cRegon));
  if (!AllTrim(cBdo).empty()) r.addChild("BDO", DorvFormularz::formatujTekst(cBdo));
}

}  // namespace dorv
