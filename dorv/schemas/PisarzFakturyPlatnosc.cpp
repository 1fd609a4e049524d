// The end of an invoice: settlement, payment (state, term, form, accounts), transaction terms
// and the footer with the company's registers.
#include <fstream>
#include <sstream>

#include "dorv/schemas/PisarzFaktury.h"
#include "dorv/schemas/UstawieniaFaktur.h"
#include "platform/core/Text.h"
#include "platform/data/dictionary/KONTAB.h"
#include "platform/data/dictionary/ZAMOWD.h"
#include "platform/services/HostContext.h"
#include "podstawy/dictionary/FZAPLATY.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/dictionary/TOWAR.h"
#include "podstawy/dictionary/ZALICZK.h"
#include "podstawy/dictionary/ZAMOWT.h"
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

// The form's code, else another form described by its name (FA(1)'s by the name as it stands, an empty
// one too).
void dodajFormePlatnosci(platform::XmlNode p, const std::string& forma, bool pozniejsza) {
  const std::string kod = formaPlatnosci(forma, pozniejsza);
  if (!kod.empty()) {
    p.addChild("FormaPlatnosci", kod);
  } else {
    p.addChild("PlatnoscInna", "1");
    p.addChild("OpisPlatnosci",
               DorvFormularz::formatujTekst(pozniejsza && AllTrim(forma).empty() ? "brak" : forma));
  }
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

PisarzFaktury::Zaplata PisarzFaktury::rozliczenie() {
  auto r = oFa_.addChild("Rozliczenie");
  // FA(3) writes nothing due as an amount to pay, the earlier structures as one to settle.
  if (s_ == Struktura::FA3 ? nDoZaplaty >= Decimal(0) : nDoZaplaty > Decimal(0))
    r.addChild("DoZaplaty", DorvFormularz::formatujKwote(nDoZaplaty));
  else
    r.addChild("DoRozliczenia", DorvFormularz::formatujKwote(-nDoZaplaty));
  dokument_.wybierz();
  const Decimal zaplacono = podstawy::FunkcjeRozliczenia::zaplaconoWWalucie();
  dokument_.wybierz();
  auto p = oFa_.addChild("Platnosc");
  const Decimal pozostalo = nDoZaplaty - zaplacono;
  if (pozostalo.isZero()) {
    p.addChild("Zaplacono", "1");
    p.addChild("DataZaplaty", DorvFormularz::formatujDate(dDataFaktury));
  }
  return {p, zaplacono, pozostalo};
}

void PisarzFaktury::platnosc() {
  using namespace kolumny::OBROTYD;
  auto [p, zaplacono, pozostalo] = rozliczenie();
  if (!pozostalo.isZero()) {
    if (!zaplacono.isZero()) {
      p.addChild("ZnacznikZaplatyCzesciowej", "1");
      auto czesc = p.addChild("ZaplataCzesciowa");
      czesc.addChild("KwotaZaplatyCzesciowej", DorvFormularz::formatujKwote(zaplacono));
      czesc.addChild("DataZaplatyCzesciowej", DorvFormularz::formatujDate(dDataFaktury));
    }
    if (s_ != Struktura::FA3) {
      // FA(2) describes the term by the payment form's text, and a term must have its date.
      if (!platform::FieldD(TERMIN).isEmpty()) {
        auto termin = p.addChild("TerminPlatnosci");
        termin.addChild("Termin", DorvFormularz::formatujDate(platform::FieldD(TERMIN)));
        if (!AllTrim(FieldC(ZAPLATA)).empty())
          termin.addChild("TerminOpis", DorvFormularz::formatujTekst(FieldC(ZAPLATA)));
      }
    } else {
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
  }
  dodajFormePlatnosci(p, FieldC(ZAPLATA), true);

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
  std::string nrZamowienia;
  platform::Date dataZamowienia;
  const std::string symbol = FieldC(SYMBOL);
  if (symbol == "FZ " || symbol == "KFZ") {
    platform::KontekstZbioru zaliczka;
    if (zaliczka.zapytanie(
            "FROM ZALICZK WHERE FZ_ROK={1} AND FZ_SYMBOL={2} AND FZ_MIESIAC={3} AND FZ_NUMER={4}", klucz())) {
      namespace Z = kolumny::ZALICZK;
      zamowienie_ = {platform::FieldN(Z::ROK), FieldC(Z::SYMBOL), platform::FieldN(Z::MIESIAC),
                     platform::FieldN(Z::NUMER)};
    }
  }
  if (!zamowienie_[0].asNumber().isZero()) {
    platform::KontekstZbioru naglowek;
    if (naglowek.zapytanie("FROM ZAMOWD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
                           zamowienie_)) {
      namespace Z = kolumny::ZAMOWD;
      nrZamowienia =
          F::numerZamowienia(static_cast<int>(platform::FieldN(Z::ROK).toLongLong()), FieldC(Z::SYMBOL),
                             static_cast<int>(platform::FieldN(Z::MIESIAC).toLongLong()),
                             platform::FieldN(Z::NUMER).toLongLong());
      dataZamowienia = platform::FieldD(Z::DATA_DOK);
    }
  }
  dokument_.wybierz();
  const std::string transport = AllTrim(FieldC(TRANSPORT));
  if (dUmowaData.isEmpty() && AllTrim(cUmowaNr).empty() && transport.empty() &&
      AllTrim(cNrZamowieniaK).empty() && AllTrim(nrZamowienia).empty() && dataZamowienia.isEmpty())
    return;
  auto w = oFa_.addChild("WarunkiTransakcji");
  if (!dUmowaData.isEmpty() || !AllTrim(cUmowaNr).empty()) {
    auto umowy = w.addChild("Umowy");
    if (!dUmowaData.isEmpty()) umowy.addChild("DataUmowy", DorvFormularz::formatujDate(dUmowaData));
    if (!AllTrim(cUmowaNr).empty()) umowy.addChild("NrUmowy", DorvFormularz::formatujTekst(cUmowaNr));
  }
  if (!dataZamowienia.isEmpty() || !AllTrim(nrZamowienia).empty()) {
    auto z = w.addChild("Zamowienia");
    if (!dataZamowienia.isEmpty()) z.addChild("DataZamowienia", DorvFormularz::formatujDate(dataZamowienia));
    if (!AllTrim(nrZamowienia).empty())
      z.addChild("NrZamowienia", DorvFormularz::formatujTekst(nrZamowienia));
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
  auto [p, zaplacono, pozostalo] = rozliczenie();
  if (!pozostalo.isZero() && !zaplacono.isZero()) {
    p.addChild("ZaplataCzesciowa", DorvFormularz::formatujWybor1(true));
    auto czesc = p.addChild("PlatnosciCzesciowe");
    czesc.addChild("KwotaZaplatyCzesciowej", DorvFormularz::formatujKwote(zaplacono));
    czesc.addChild("DataZaplatyCzesciowej", DorvFormularz::formatujDate(dDataFaktury));
  }
  // As in the later structures, an empty due date writes no term.
  if (!pozostalo.isZero() && !platform::FieldD(TERMIN).isEmpty())
    p.addChild("TerminyPlatnosci")
        .addChild("TerminPlatnosci", DorvFormularz::formatujDate(platform::FieldD(TERMIN)));
  dodajFormePlatnosci(p, FieldC(ZAPLATA), false);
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

void PisarzFaktury::zamowienie() {
  if (zamowienie_[0].asNumber().isZero()) return;
  const auto& h = ustawieniaFaktur();
  const auto liczba = [](const platform::Value& v) { return v.asNumber().toLongLong(); };
  const Decimal wartosc =
      F::wartoscZamowieniaBrutto(static_cast<int>(liczba(zamowienie_[0])), zamowienie_[1].asText(),
                                 static_cast<int>(liczba(zamowienie_[2])), liczba(zamowienie_[3]));
  platform::KontekstZbioru linie;
  // An order element needs a line: an order whose lines are gone is not named, else the invoice could
  // not be sent at all.
  if (linie.zapytanie("FROM ZAMOWT WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
                      zamowienie_)) {
    auto z = oFa_.addChild("Zamowienie");
    z.addChild("WartoscZamowienia", DorvFormularz::formatujKwote(wartosc));
    int numer = 0;
    while (linie.nastepny()) {
      using namespace kolumny::ZAMOWT;
      ++numer;
      const std::string nazwa = FieldC(NAZWA), indeks = FieldC(INDEX), jm = FieldC(JM), sww = FieldC(SWW);
      const Decimal ilosc = platform::FieldN(ILOSC);
      const Decimal kod = platform::FieldN(STAWKAVAT);
      const Decimal cena = F::cenaJednostkowa(FieldC(SYMBOL));
      const std::string opis = F::OPIS();
      const Towar& t = towar(FieldC(MAGAZYN), indeks);
      linie.wybierz();
      auto w = z.addChild("ZamowienieWiersz");
      w.addChild("NrWierszaZam", std::to_string(numer));
      if (!AllTrim(nazwa).empty()) {
        const std::string tekst = AllTrim(AllTrim(nazwa) + " " + AllTrim(opis));
        w.addChild("P_7Z", s_ == Struktura::FA3 ? DorvFormularz::formatujTekst512(tekst)
                                                : DorvFormularz::formatujTekst(tekst));
      }
      if (h.MagazynIndex || h.MagazynINDEXWOsobnejKolumnie)
        w.addChild("IndeksZ", DorvFormularz::formatujTekst50(AllTrim(indeks)));
      if (const char* element = klasyfikacja(h.DrukarkaDrukujPKWIUczyEAN, t.towar);
          element != nullptr && !AllTrim(sww).empty())
        w.addChild(std::string(element) + "Z", DorvFormularz::formatujTekst50(sww));
      if (!AllTrim(jm).empty()) w.addChild("P_8AZ", DorvFormularz::formatujTekst(jm));
      if (!ilosc.isZero())
        w.addChild("P_8BZ", DorvFormularz::formatujKwote(ilosc, platform::host().IloscIMPP));
      const Decimal cenaNetto = lCenaBrutto ? F::cenaNetto(cena, kod, dDataFaktury) : cena;
      if (!cenaNetto.isZero() && !lMarza) w.addChild("P_9AZ", DorvFormularz::formatujCene(cenaNetto));
      if (!lMarza) w.addChild("P_12Z", tekstStawki(kod));
      // The annex-15 mark follows the goods, as an invoice row's does.
      if (t.zal15) w.addChild("P_12Z_Zal_15", "1");
      if (t.gtu != 0) w.addChild("GTUZ", "GTU_" + platform::StrZero(t.gtu, 2));
    }
  }
  dokument_.wybierz();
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
