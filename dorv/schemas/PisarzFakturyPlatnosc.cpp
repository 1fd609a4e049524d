// The end of an invoice: settlement, payment (state, term, form, accounts), transaction terms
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
// The payment forms by the beginning of their names, lower-cased (FA(1) took them as written); cash
// only by its exact name.
std::string formaPlatnosci(const std::string& nazwa, bool zMalych) {
  if (AllTrim(nazwa) == "gotówka") return "1";
  const std::string n = zMalych ? platform::Lower(AllTrim(nazwa)) : AllTrim(nazwa);
  static const std::pair<const char*, const char*> kFormy[] = {
      {"karta", "2"}, {"bon", "3"}, {"czek", "4"}, {"kredyt", "5"}, {"przelew", "6"}, {"mobilna", "7"}};
  for (const auto& [poczatek, kod] : kFormy)
    if (platform::StartsWith(n, poczatek)) return kod;
  return {};
}

// The kind of transport by the first word the text holds; none: another kind, described.
const char* rodzajTransportu(const std::string& transport) {
  static const std::pair<const char*, const char*> kRodzaje[] = {{"morski", "1"},
                                                                 {"kolejowy", "2"},
                                                                 {"drogowy", "3"},
                                                                 {"lotniczy", "4"},
                                                                 {"przesyłka", "5"},
                                                                 {"Stałe instalacje przesyłowe", "7"},
                                                                 {"Żegluga śródlądowa", "8"}};
  for (const auto& [fraza, kod] : kRodzaje)
    if (transport.find(fraza) != std::string::npos) return kod;
  return nullptr;
}

void dodajTransport(platform::XmlNode t, const std::string& transport) {
  if (const char* rodzaj = rodzajTransportu(transport)) {
    t.addChild("RodzajTransportu", rodzaj);
  } else {
    t.addChild("TransportInny", "1");
    t.addChild("OpisInnegoTransportu", DorvFormularz::formatujTekst(transport));
  }
}
}  // namespace

Decimal PisarzFaktury::rozliczenie() {
  auto r = oFa_.addChild("Rozliczenie");
  if (nDoZaplaty >= Decimal(0))
    r.addChild("DoZaplaty", DorvFormularz::formatujKwote(nDoZaplaty));
  else
    r.addChild("DoRozliczenia", DorvFormularz::formatujKwote(-nDoZaplaty));
  dokument_.wybierz();
  const Decimal zaplacono = podstawy::FunkcjeRozliczenia::zaplaconoWWalucie();
  dokument_.wybierz();
  return zaplacono;
}

void PisarzFaktury::platnosc() {
  using namespace kolumny::OBROTYD;
  const Decimal zaplacono = rozliczenie();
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
  const std::string kod = formaPlatnosci(forma, true);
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
    dodajTransport(t, transport);
    t.addChild("LadunekInny", "1");
    t.addChild("OpisInnegoLadunku", "Inny");
  }
}

void PisarzFaktury::platnoscFa1() {
  using namespace kolumny::OBROTYD;
  const Decimal zaplacono = rozliczenie();
  const Decimal pozostalo = nDoZaplaty - zaplacono;
  auto p = oFa_.addChild("Platnosc");
  if (pozostalo.isZero()) {
    p.addChild("Zaplacono", "1");
    p.addChild("DataZaplaty", DorvFormularz::formatujDate(dDataFaktury));
  } else if (!zaplacono.isZero()) {
    p.addChild("ZaplataCzesciowa", DorvFormularz::formatujWybor1(true));
    auto czesc = p.addChild("PlatnosciCzesciowe");
    czesc.addChild("KwotaZaplatyCzesciowej", DorvFormularz::formatujKwote(zaplacono));
    czesc.addChild("DataZaplatyCzesciowej", DorvFormularz::formatujDate(dDataFaktury));
  }
  // As in the later structures, an empty due date writes no term.
  if (!pozostalo.isZero() && !platform::FieldD(TERMIN).isEmpty())
    p.addChild("TerminyPlatnosci")
        .addChild("TerminPlatnosci", DorvFormularz::formatujDate(platform::FieldD(TERMIN)));
  const std::string forma = FieldC(ZAPLATA);
  const std::string kod = formaPlatnosci(forma, false);
  if (!kod.empty()) {
    p.addChild("FormaPlatnosci", kod);
  } else {
    p.addChild("PlatnoscInna", "1");
    p.addChild("OpisPlatnosci", DorvFormularz::formatujTekst(forma));
  }
  // The document's own two accounts, as written: a Polish one (26 digits) by its number alone.
  for (const std::string& konto : {FieldC(KONTO), FieldC(VOK_KONTO)}) {
    const std::string numer = AllTrim(konto);
    if (numer.empty()) continue;
    auto rachunek = p.addChild("RachunekBankowy");
    const std::string cyfry = platform::Replace(numer, " ", "");
    rachunek.addChild("NrRBPL", DorvFormularz::formatujTekst(cyfry));
    if (cyfry.size() == 26) continue;
    std::string swift;
    {
      platform::KontekstZbioru kontab;
      if (kontab.zapytanie("FROM KONTAB WHERE KONTO={1}", {platform::Fill(numer, 40)}))
        swift = AllTrim(FieldC(kolumny::KONTAB::SWIFT));
    }
    dokument_.wybierz();
    rachunek.addChild("SWIFT", DorvFormularz::formatujTekst(swift));
  }
  dokument_.wybierz();
}

void PisarzFaktury::transportFa1() {
  dokument_.wybierz();
  const std::string transport = AllTrim(FieldC(kolumny::OBROTYD::TRANSPORT));
  if (!transport.empty()) dodajTransport(oFa_.addChild("Transport"), transport);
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
  if (s_ != Struktura::FA1 && !AllTrim(cNazwaFirmy).empty())
    r.addChild("PelnaNazwa", DorvFormularz::formatujTekst(platform::Replace(cNazwaFirmy, "#", "\r\n")));
  if (!AllTrim(cKrs).empty()) r.addChild("KRS", DorvFormularz::formatujTekst(cKrs));
  if (!AllTrim(cRegon).empty()) r.addChild("REGON", DorvFormularz::formatujTekst(cRegon));
  if (!AllTrim(cBdo).empty()) r.addChild("BDO", DorvFormularz::formatujTekst(cBdo));
}

}  // namespace dorv
