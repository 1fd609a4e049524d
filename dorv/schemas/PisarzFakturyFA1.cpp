// FA(1)'s parties, advance invoices and rows, where that earlier structure differs from FA(2): Polish
// addresses in parts, one recipient, advance invoices by number alone, rows counted and summed under
// "FaWiersze" with a procedure code on each.
#include <utility>

#include "dorv/schemas/PisarzFaktury.h"
#include "dorv/schemas/PisarzFakturyDane.h"
#include "dorv/schemas/UstawieniaFaktur.h"
#include "platform/core/Text.h"
#include "platform/services/HostContext.h"
#include "podstawy/contractors/Kontrahent.h"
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

namespace {
// "AdresPol": the country when given, the street and numbers, the town and postcode.
void adresPol(platform::XmlNode adres, const std::optional<std::string>& kraj, const std::string& ulica,
              const std::string& dom, const std::string& lokal, bool domZawsze, const std::string& miasto,
              const std::string& kod) {
  auto pol = adres.addChild("AdresPol");
  if (kraj) pol.addChild("KodKraju", DorvFormularz::formatujKraj(*kraj));
  pol.addChild("Ulica", DorvFormularz::formatujTekst(ulica));
  if (domZawsze || !AllTrim(dom).empty()) pol.addChild("NrDomu", DorvFormularz::formatujTekst(dom));
  if (!AllTrim(lokal).empty()) pol.addChild("NrLokalu", DorvFormularz::formatujTekst(lokal));
  pol.addChild("Miejscowosc", DorvFormularz::formatujTekst(miasto));
  pol.addChild("KodPocztowy", DorvFormularz::formatujTekst(kod));
}

// A contractor's street line split into street, house and flat number.
void adresPolZLinii(platform::XmlNode adres, const std::optional<std::string>& kraj, const std::string& linia,
                    const std::string& miasto, const std::string& kod) {
  const auto [ulica, dom, lokal] = podstawy::Kontrahent::parsujAdres(linia);
  adresPol(std::move(adres), kraj, ulica, dom, lokal, true, miasto, kod);
}
}  // namespace

void PisarzFaktury::podmiot1Fa1() {
  oPodmiot1_ = oFaktura_.addChild("Podmiot1");
  const dane::Firma firma = dane::czytajFirme();
  cNazwaFirmy = firma.nazwa;
  cKrs = firma.krs;
  cBdo = firma.bdo;
  cRegon = firma.regon;
  if (podstawy::FunkcjeMagazynu::wymaganyKodPL(Decimal(nTypTransakcji)))
    oPodmiot1_.addChild("PrefiksPodatnika",
                        AllTrim(firma.nipKod).empty() ? "PL" : DorvFormularz::formatujPrefiks(firma.nipKod));
  // Trimmed, never cut: the number is short by definition.
  if (!AllTrim(firma.eori).empty()) oPodmiot1_.addChild("NrEORI", AllTrim(firma.eori));
  auto dane = oPodmiot1_.addChild("DaneIdentyfikacyjne");
  dane.addChild("NIP", DorvFormularz::formatujNip(firma.nip));
  if (lOsobaFizyczna) {
    const auto [imie, nazwisko] = dane::wlasciciel();
    dane.addChild("ImiePierwsze", DorvFormularz::formatujTekst(imie));
    dane.addChild("Nazwisko", DorvFormularz::formatujTekst(nazwisko));
  } else {
    dane.addChild("PelnaNazwa", DorvFormularz::formatujTekst(firma.nazwa));
  }
  adresPol(oPodmiot1_.addChild("Adres"), firma.kraj, firma.ulica, firma.dom, firma.lokal, false, firma.miasto,
           firma.kod);
  const auto& druk = ustawieniaFaktur();
  if (druk.lFakturaDrukujEMailWNaglowku && !AllTrim(firma.email).empty())
    oPodmiot1_.addChild("Email", DorvFormularz::formatujTekst(firma.email));
  // The structure had one phone field: the company's whole text.
  if (druk.lFakturaDrukujTelefonWNaglowku && !AllTrim(firma.telefon).empty())
    oPodmiot1_.addChild("Telefon", DorvFormularz::formatujTekst(firma.telefon));
  dokument_.wybierz();
}

void PisarzFaktury::podmiot2Fa1() {
  auto p = oFaktura_.addChild("Podmiot2");
  if (podstawy::FunkcjeMagazynu::wymaganyKodPL(Decimal(nTypTransakcji)))
    p.addChild("PrefiksNabywcy", DorvFormularz::formatujPrefiks(cNipKod));
  if (!AllTrim(cEori).empty()) p.addChild("NrEORI", DorvFormularz::formatujTekst(cEori));
  // Every buyer has a NIP element, a foreign or a private one included.
  auto dane = p.addChild("DaneIdentyfikacyjne");
  dane.addChild("NIP", DorvFormularz::formatujNip(cNip));
  dane.addChild("PelnaNazwa", DorvFormularz::formatujTekst(cNazwaPelna));
  adresPolZLinii(p.addChild("Adres"), cKraj, cUlica, cMiejscowosc, cKod);
  dokument_.wybierz();
}

void PisarzFaktury::podmiot3Fa1() {
  const dane::Klient k = dane::czytajKlienta(cNazwaSkr);
  if (k.znaleziony && !AllTrim(k.oNazwa).empty()) {
    auto p = oFaktura_.addChild("Podmiot3");
    p.addChild("DaneIdentyfikacyjne").addChild("NazwaPelna", nazwaZHaszami(k.oNazwa));
    adresPolZLinii(p.addChild("Adres"), std::nullopt, AllTrim(k.oAdres), k.oMiasto, k.oKod);
    p.addChild("Rola", "2");
  }
  dokument_.wybierz();
}

void PisarzFaktury::zaliczkiFa1() {
  platform::KontekstZbioru linie;
  if (linie.zapytanie("FROM OBROTYT WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}", klucz())) {
    static constexpr std::string_view kZaliczka = "Faktura zaliczkowa";
    while (linie.nastepny()) {
      const std::string nazwa = FieldC(kolumny::OBROTYT::NAZWA);
      if (!platform::StartsWith(nazwa, kZaliczka)) continue;
      const std::string numer = AllTrim(nazwa.substr(kZaliczka.size()));
      if (!numer.empty()) oFa_.addChild("NrFaZaliczkowej", numer);
    }
  }
  dokument_.wybierz();
}

void PisarzFaktury::wierszeFa1() {
  const auto& h = ustawieniaFaktur();
  auto faWiersze = oFa_.addChild("FaWiersze");
  auto liczbaWierszy = faWiersze.addChild("LiczbaWierszyFaktury", "0");
  auto wartoscWierszy = faWiersze.addChild(lCenaBrutto ? "WartoscWierszyFaktury2" : "WartoscWierszyFaktury1",
                                           DorvFormularz::formatujKwote(Decimal()));
  const Decimal typ(nTypTransakcji);
  const Decimal rejestrSprzedazy(1);
  const bool wdt = F::wewnatrzwspolnotowaDostawaTowarow(typ, rejestrSprzedazy);
  const bool eksport = F::eksportTowarow(typ, rejestrSprzedazy);
  const bool art100 = F::pozaTerytoriumKrajuArt100(typ);
  const bool pozaKraj = F::pozaTerytoriumKraju(typ);
  const auto dnia = podstawy::ArgumentyStawek::dnia(dDataFaktury);
  int licznik = 0;
  Decimal razem;
  platform::KontekstZbioru linie;
  if (linie.zapytanie("FROM OBROTYT WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}", klucz())) {
    while (linie.nastepny()) {
      using namespace kolumny::OBROTYT;
      ++licznik;
      const std::string magazyn = FieldC(MAGAZYN);
      const std::string indeks = FieldC(INDEX);
      const std::string jm = FieldC(JM);
      const std::string symbol = FieldC(SYMBOL);
      const std::string nazwa = FieldC(NAZWA);
      const std::string opis = F::OPIS();
      const std::string kodKlasyfikacji = FieldC(SWW);
      const Decimal kod = FieldN(STAWKAVAT);
      const Decimal ilosc = FieldN(ILOSC);
      const Decimal cena = F::cenaJednostkowa(symbol);
      const Decimal wartosc = F::wartosc(symbol);
      const Towar& t = towar(magazyn, indeks);
      const int gtu = t.gtu;  // the goods record's, never the line's own
      linie.wybierz();

      auto w = faWiersze.addChild("FaWiersz");
      w.addChild("NrWierszaFa", std::to_string(licznik));
      if (!AllTrim(nazwa).empty())
        w.addChild("P_7", DorvFormularz::formatujTekst512(AllTrim(AllTrim(nazwa) + " " + AllTrim(opis))));
      if (!AllTrim(kodKlasyfikacji).empty()) {
        const char* element = klasyfikacja(h.DrukarkaDrukujPKWIUczyEAN, t.towar);
        if (element != nullptr) w.addChild(element, DorvFormularz::formatujTekst(kodKlasyfikacji));
      }
      if (!AllTrim(jm).empty()) w.addChild("P_8A", DorvFormularz::formatujTekst(jm));
      if (!ilosc.isZero())
        w.addChild("P_8B", DorvFormularz::formatujKwote(ilosc, platform::host().IloscIMPP));
      cenyWiersza(w, kod, cena, wartosc);
      w.addChild("P_12", tekstStawki(kod));
      const bool zerowa = podstawy::StawkiVAT::wartosc(static_cast<int>(kod.toLongLong()), dnia).isZero();
      const char* procedura = zerowa && wdt       ? "2"
                              : zerowa && eksport ? "3"
                              : art100            ? "5"
                              : pozaKraj          ? "4"
                              : zerowa            ? "1"
                              : gtu != 0          ? "6"
                                                  : "7";
      w.addChild("P_12_Procedura", procedura);
      if (gtu != 0) w.addChild("GTU", "GTU_" + platform::StrZero(gtu, 2));
      // Margin lines are not summed; the price kind decides which value is: the line's own.
      if (!lMarza) razem += wartosc;
    }
  }
  liczbaWierszy.setValue(std::to_string(licznik));
  wartoscWierszy.setValue(DorvFormularz::formatujKwote(razem));
  dokument_.wybierz();
}

}  // namespace dorv
