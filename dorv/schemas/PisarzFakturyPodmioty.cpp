// The parties of an FA(3) invoice: the seller "Podmiot1", the buyer "Podmiot2" and the further parties
// "Podmiot3" (VAT group and local-government member, issuer, recipient, the document's own parties).
#include "dorv/schemas/FA_VAT_3.h"
#include "dorv/schemas/PisarzFaktury.h"
#include "dorv/schemas/PisarzFakturyDane.h"
#include "dorv/schemas/UstawieniaFaktur.h"
#include "platform/core/Text.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/OBROTYP.h"
#include "platform/data/dictionary/WSPOLNIK.h"
#include "platform/services/HostContext.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace dorv {

using platform::AllTrim;
using platform::FieldC;
using platform::FieldL;

namespace dane {
// Reads the company, customer and owner rows into plain values, then builds the invoice's party
// nodes under oFaktura_ from them and from the writer's own members. podmiot1 writes the seller
// and podmiot2 the buyer, and lSamofakturowanie swaps whether the company or the customer stands
// behind each. When a VAT group or a local-government unit takes the buyer's place, podmioty3
// writes the document's customer as its member. The readers select other data sets, so the three
// methods select dokument_ again before they return.
Firma czytajFirme() {
  using namespace kolumny::FIRMA;
  Firma f;
  platform::KontekstZbioru firma;
  // A set that does not open gives back the initial Firma, and the callers here go on with it
  // without a test.
  if (!firma.otworz("FIRMA")) return f;
  f.nazwa = FieldC(NAZWAPELNA);
  f.krs = FieldC(KRS);
  f.bdo = FieldC(BDO);
  f.regon = FieldC(REGON);
  f.nip = FieldC(NIP);
  f.nipKod = FieldC(NIP_KOD);
  f.eori = FieldC(EORI);
  f.kraj = FieldC(KRAJ);
  f.ulica = FieldC(ULICA);
  f.dom = FieldC(NRDOMU);
  f.lokal = FieldC(NRLOKALU);
  f.miasto = FieldC(MIEJSCOWOS);
  f.kod = FieldC(KOD);
  f.adresKor = FieldC(ADRES_KOR);
  f.email = FieldC(EMAIL);
  f.telefon = FieldC(TELEFON);
  f.mWystaw = FieldL(M_WYSTAW);
  f.mwIdWew = FieldC(MW_ID_WEW);
  f.mwNazwa = FieldC(MW_NAZWA);
  f.mwAdres1 = FieldC(MW_ADRES1);
  f.mwAdres2 = FieldC(MW_ADRES2);
  return f;
}

// Looks a customer up by short name. A blank name is turned away before the query, and then, as
// when no row matches, znaleziony keeps its initial value; callers that depend on the row test
// that flag.
Klient czytajKlienta(const std::string& skrot) {
  using namespace kolumny::KLIENT;
  Klient k;
  platform::KontekstZbioru klient;
  if (AllTrim(skrot).empty() || !klient.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {skrot})) return k;
  k.znaleziony = true;
  k.nazwaPel = FieldC(NAZWA_PEL);
  k.nip = FieldC(NIP);
  k.nipKod = FieldC(NIP_KOD);
  k.pesel = FieldC(PESEL);
  k.eori = FieldC(EORI);
  k.idWew = FieldC(ID_WEW);
  k.adres = FieldC(ADRES);
  k.miasto = FieldC(MIASTO);
  k.kod = FieldC(KOD);
  k.kraj = FieldC(KRAJ);
  k.korespond = FieldL(KORESPOND);
  k.kKraj = FieldC(K_KRAJ);
  k.kAdres = FieldC(K_ADRES);
  k.kMiasto = FieldC(K_MIASTO);
  k.kKod = FieldC(K_KOD);
  k.oNazwa = FieldC(O_NAZWA);
  k.oKraj = FieldC(O_KRAJ);
  k.oAdres = FieldC(O_ADRES);
  k.oMiasto = FieldC(O_MIASTO);
  k.oKod = FieldC(O_KOD);
  // The code is stored as a number and narrowed to int; nazwaRoli does the range check later, so
  // nothing is refused here.
  k.oRola = static_cast<int>(platform::FieldN(O_ROLA).toLongLong());
  return k;
}

// The owner a natural-person seller is named after: never a cooperating person (insurance code 0511).
std::array<std::string, 2> wlasciciel() {
  using namespace kolumny::WSPOLNIK;
  platform::KontekstZbioru wspolnik;
  if (!wspolnik.otworz("WSPOLNIK")) return {};
  // GoTop, Eof and Skip name no set: they walk the one selected by otworz just above. The first
  // row that passes the code test wins, in the set's order.
  for (platform::GoTop(); !platform::Eof(); platform::Skip())
    if (!platform::StartsWith(FieldC(KOD_T_UB), "0511")) return {FieldC(IMIE), FieldC(NAZWISKO)};
  // Two empty strings mean that no owner was found; podmiot1 then falls back to the company's
  // name.
  return {};
}
}  // namespace dane

namespace {
using dane::czytajFirme;
using dane::czytajKlienta;
using dane::Firma;
using dane::Klient;
using dane::wlasciciel;

void adresKoresp(platform::XmlNode podmiot, const Klient& k) {
  // Both conditions are needed: the customer must have been found and must be marked as having a
  // separate correspondence address. Callers can therefore pass the result of a failed lookup.
  if (k.znaleziony && k.korespond)
    FA_VAT_3::dodajAdres(podmiot.addChild("AdresKoresp"), k.kKraj, k.kAdres, "", "", k.kMiasto, k.kKod);
}

// The role names of the codes a party's role is stored by (0: none).
std::string nazwaRoli(int kod) {
  // The position in the table is the stored code, so the order must not change and the empty first
  // entry must stay. Code 2 gives "odbiorca" and code 11 gives "pracownik".
  static const char* const kNazwy[] = {
      "",        "faktor",       "odbiorca",     "pierwotny",    "nabywca",      "wystawca",
      "płatnik", "JST wystawca", "JST odbiorca", "CGV wystawca", "CGV odbiorca", "pracownik"};
  // The upper bound goes with the table's length: a role added at the end needs the 11 raised too.
  // Codes outside the range, such as 12 or -1, give an empty name like 0 does.
  return kod >= 1 && kod <= 11 ? kNazwy[kod] : std::string();
}

}  // namespace

void PisarzFaktury::dodajRole(platform::XmlNode podmiot, std::string_view nazwa,
                              const platform::Decimal& udzial) const {
  // FA(2) knows no employee role: the name describes it.
  if (s_ != Struktura::FA3 && nazwa == "pracownik") {
    // In this branch udzial is not written; the other roles pass it on to FA_VAT_3::rola.
    podmiot.addChild("RolaInna", DorvFormularz::formatujWybor1(true));
    podmiot.addChild("OpisRoli", nazwa);
    return;
  }
  FA_VAT_3::rola(podmiot, nazwa, udzial);
}

void PisarzFaktury::podmiot1() {
  oPodmiot1_ = oFaktura_.addChild("Podmiot1");
  const bool prefiks = podstawy::FunkcjeMagazynu::wymaganyKodPL(platform::Decimal(nTypTransakcji));
  if (!lSamofakturowanie) {
    const Firma firma = czytajFirme();
    // These four members describe the company, whichever party it is: under self-billing podmiot2
    // sets them instead.
    cNazwaFirmy = firma.nazwa;
    cKrs = firma.krs;
    cBdo = firma.bdo;
    cRegon = firma.regon;
    if (lOsobaFizyczna) {
      const auto [imie, nazwisko] = wlasciciel();
      cImie = imie;
      cNazwisko = nazwisko;
    }
    // The company is Polish: an empty prefix, which the structure refuses, is "PL".
    if (prefiks)
      oPodmiot1_.addChild("PrefiksPodatnika", AllTrim(firma.nipKod).empty()
                                                  ? "PL"
                                                  : DorvFormularz::formatujPrefiks(firma.nipKod));
    if (!AllTrim(firma.eori).empty()) oPodmiot1_.addChild("NrEORI", DorvFormularz::formatujTekst(firma.eori));
    auto dane = oPodmiot1_.addChild("DaneIdentyfikacyjne");
    dane.addChild("NIP", DorvFormularz::formatujNip(firma.nip));
    // A natural person without an owner's row keeps the company's name: an empty name would make the
    // invoice fail its schema.
    const std::string osoba = AllTrim(AllTrim(cImie) + " " + AllTrim(cNazwisko));
    // Each name is trimmed before joining and the result once more, so with only a surname filled
    // the joining space does not stay in front. Two blank names give an empty text and the
    // company's name is written.
    dane.addChild("Nazwa", lOsobaFizyczna && !osoba.empty() ? DorvFormularz::formatujTekst(osoba)
                                                            : nazwaZHaszami(firma.nazwa));
    FA_VAT_3::dodajAdres(oPodmiot1_.addChild("Adres"), firma.kraj, firma.ulica, firma.dom, firma.lokal,
                         firma.miasto, firma.kod);
    // The correspondence address is one text without a country of its own, so "Polska" is fixed
    // and the whole text goes in as the first address part.
    if (!AllTrim(firma.adresKor).empty())
      FA_VAT_3::dodajAdres(oPodmiot1_.addChild("AdresKoresp"), "Polska", firma.adresKor);
    daneKontaktowe(oPodmiot1_, firma.email, firma.telefon);
    const std::string& status = ustawieniaFaktur().statusPodatnika;
    static const std::pair<const char*, const char*> kStatusy[] = {
        {"L", "1"}, {"R", "2"}, {"U", "3"}, {"S", "4"}};
    // The setting must equal the letter exactly: "R" writes 2, while an empty or other value
    // writes no StatusInfoPodatnika at all.
    for (const auto& [litera, kod] : kStatusy)
      if (status == litera) oPodmiot1_.addChild("StatusInfoPodatnika", kod);
  } else {
    // Under self-billing the customer is the seller. The row decides whether the party is filled
    // and gives the correspondence address, while the tax number, name and main address come from
    // the document's own members.
    const Klient k = czytajKlienta(cNazwaSkr);
    if (k.znaleziony) {
      if (prefiks) oPodmiot1_.addChild("PrefiksPodatnika", DorvFormularz::formatujPrefiks(cNipKod));
      if (!AllTrim(k.eori).empty()) oPodmiot1_.addChild("NrEORI", DorvFormularz::formatujTekst(cEori));
      auto dane = oPodmiot1_.addChild("DaneIdentyfikacyjne");
      dane.addChild("NIP", DorvFormularz::formatujNip(cNip));
      dane.addChild("Nazwa", DorvFormularz::formatujTekst(cNazwaPelna));
      FA_VAT_3::dodajAdres(oPodmiot1_.addChild("Adres"), cKraj, cUlica, "", "", cMiejscowosc, cKod);
      adresKoresp(oPodmiot1_, k);
    }
  }
  // The readers have selected other sets, and the Field functions read without naming one, so the
  // document's set must be selected again for whoever reads next.
  dokument_.wybierz();
}

void PisarzFaktury::podmiot2() {
  auto oPodmiot2 = oFaktura_.addChild("Podmiot2");
  // "2" stands for no in both marks; only the branch for a group or a unit changes one of them to
  // "1".
  std::string jst = "2";
  std::string gv = "2";
  if (lSamofakturowanie) {
    const Firma firma = czytajFirme();
    cNazwaFirmy = firma.nazwa;
    cKrs = firma.krs;
    cBdo = firma.bdo;
    cRegon = firma.regon;
    if (!AllTrim(firma.eori).empty()) oPodmiot2.addChild("NrEORI", DorvFormularz::formatujTekst(firma.eori));
    // The company is identified by its tax number and prefix alone; a PESEL is passed only where
    // the buyer is a customer.
    daneIdentyfikacyjne(oPodmiot2, {.nip = firma.nip, .kodKraju = firma.nipKod}, nazwaZHaszami(firma.nazwa));
    FA_VAT_3::dodajAdres(oPodmiot2.addChild("Adres"), firma.kraj, firma.ulica, firma.dom, firma.lokal,
                         firma.miasto, firma.kod);
    if (!AllTrim(firma.adresKor).empty())
      FA_VAT_3::dodajAdres(oPodmiot2.addChild("AdresKoresp"), "Polska", firma.adresKor);
    daneKontaktowe(oPodmiot2, firma.email, firma.telefon);
  } else if (!cGrupaVat.empty() || !cJst.empty()) {
    // The group goes before the unit: with both codes filled the group is looked up, and the marks
    // become GV "1" and JST "2".
    const bool grupa = !cGrupaVat.empty();
    const Klient k = czytajKlienta(grupa ? cGrupaVat : cJst);
    if (!k.znaleziony) {
      // This early way out has to select the document's set as well, because the lookup came
      // before it.
      dokument_.wybierz();
      return;
    }
    if (!AllTrim(k.eori).empty()) oPodmiot2.addChild("NrEORI", DorvFormularz::formatujTekst(k.eori));
    daneIdentyfikacyjne(oPodmiot2, {.nip = k.nip, .kodKraju = k.nipKod, .pesel = k.pesel, .zPesel = true},
                        k.nazwaPel);
    FA_VAT_3::dodajAdres(oPodmiot2.addChild("Adres"), k.kraj, k.adres, "", "", k.miasto, k.kod);
    adresKoresp(oPodmiot2, k);
    jst = grupa ? "2" : "1";
    gv = grupa ? "1" : "2";
  } else {
    // An ordinary buyer is written from the document's members, not from the customer's row. The
    // row is read only for the correspondence address, so a customer missing from KLIENT still
    // gives a full party.
    if (!AllTrim(cEori).empty()) oPodmiot2.addChild("NrEORI", DorvFormularz::formatujTekst(cEori));
    daneIdentyfikacyjne(oPodmiot2, {.nip = cNip, .kodKraju = cNipKod, .pesel = cPesel, .zPesel = true},
                        cNazwaPelna);
    FA_VAT_3::dodajAdres(oPodmiot2.addChild("Adres"), cKraj, cUlica, "", "", cMiejscowosc, cKod);
    adresKoresp(oPodmiot2, czytajKlienta(cNazwaSkr));
  }
  // Only FA(3) marks a buyer as a local-government unit or a VAT group.
  if (s_ == Struktura::FA3) {
    oPodmiot2.addChild("JST", jst);
    oPodmiot2.addChild("GV", gv);
  }
  dokument_.wybierz();
}

void PisarzFaktury::podmioty3() {
  // Read once and shared by the member parties and the recipient below.
  const Klient klient = czytajKlienta(cNazwaSkr);
  // Writes the document's own customer as a further party, since podmiot2 has put the group or the
  // unit in the buyer's place.
  const auto czlonek = [&](const char* rola) {
    auto p = oFaktura_.addChild("Podmiot3");
    if (!AllTrim(klient.eori).empty()) p.addChild("NrEORI", DorvFormularz::formatujTekst(klient.eori));
    // Designated initialisers must follow the order in which the struct declares its fields, so a
    // new one cannot be put just anywhere.
    daneIdentyfikacyjne(p,
                        {.idWew = klient.idWew,
                         .nip = cNip,
                         .kodKraju = cNipKod,
                         .pesel = cPesel,
                         .zIdWew = true,
                         .zPesel = true},
                        cNazwaPelna);
    FA_VAT_3::dodajAdres(p.addChild("Adres"), cKraj, cUlica, "", "", cMiejscowosc, cKod);
    adresKoresp(p, klient);
    dodajRole(p, rola);
  };
  // The two tests are independent, unlike the choice in podmiot2: with both codes filled the
  // customer is written twice, once for each role.
  if (!cGrupaVat.empty()) czlonek("CGV odbiorca");
  if (!cJst.empty()) czlonek("JST odbiorca");
  const Firma firma = czytajFirme();
  // A separate issuer is written only when the company's row has this mark set.
  if (firma.mWystaw) {
    auto p = oFaktura_.addChild("Podmiot3");
    auto dane = p.addChild("DaneIdentyfikacyjne");
    if (s_ == Struktura::FA3 && !AllTrim(firma.mwIdWew).empty())
      dane.addChild("IDWew", DorvFormularz::formatujTekst(firma.mwIdWew));
    else
      dane.addChild("BrakID", DorvFormularz::formatujWybor1(true));
    dane.addChild("Nazwa", nazwaZHaszami(firma.mwNazwa));
    // FA(2)'s further party must have an address: "Brak" when the issuer has none.
    if (s_ != Struktura::FA3 || !AllTrim(firma.mwAdres1).empty() || !AllTrim(firma.mwAdres2).empty())
      FA_VAT_3::dodajAdres(p.addChild("Adres"), "Polska", firma.mwAdres1, "", "", firma.mwAdres2, "");
    dodajRole(p, "wystawca");
  }
  // The recipient comes from the second address held in the customer's row; a blank name there
  // means that there is none.
  if (klient.znaleziony && !AllTrim(klient.oNazwa).empty()) {
    auto p = oFaktura_.addChild("Podmiot3");
    if (s_ == Struktura::FA3) {
      // FA(3) identifies the recipient by the customer's own tax number, while the other structure
      // states that there is no identifier.
      daneIdentyfikacyjne(p, {.nip = klient.nip, .kodKraju = klient.nipKod}, nazwaZHaszami(klient.oNazwa));
    } else {
      auto dane = p.addChild("DaneIdentyfikacyjne");
      dane.addChild("BrakID", DorvFormularz::formatujWybor1(true));
      dane.addChild("Nazwa", nazwaZHaszami(klient.oNazwa));
    }
    FA_VAT_3::dodajAdres(p.addChild("Adres"), klient.oKraj, klient.oAdres, "", "", klient.oMiasto,
                         klient.oKod);
    const std::string rola = nazwaRoli(klient.oRola);
    // A customer with role code 0 or one outside the table is written as "odbiorca"; code 3 would
    // give "pierwotny". The share passed is 100 in either case.
    dodajRole(p, rola.empty() ? "odbiorca" : rola, platform::Decimal(100));
  }
  platform::KontekstZbioru strony;
  if (strony.zapytanie("FROM OBROTYP WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}", klucz())) {
    while (strony.nastepny()) {
      using namespace kolumny::OBROTYP;
      // The row's values are copied before czytajKlienta runs, because that call selects KLIENT
      // and a later FieldC would no longer read this row.
      const std::string skrot = FieldC(NAZWA_SKR);
      const std::string idWew = FieldC(ID_WEW), nip = FieldC(NIP), nipKod = FieldC(NIP_KOD);
      const std::string nazwa = FieldC(NAZWA_PEL), kraj = FieldC(KRAJ), adres = FieldC(ADRES),
                        miasto = FieldC(MIASTO), kod = FieldC(KOD);
      const int rola = static_cast<int>(platform::FieldN(ROLA).toLongLong());
      const platform::Decimal udzial = platform::FieldN(UDZIAL);
      const Klient k = czytajKlienta(skrot);
      // Goes back to the parties' set after the lookup, so that nastepny moves on from the right
      // row.
      strony.wybierz();
      auto p = oFaktura_.addChild("Podmiot3");
      if (!AllTrim(k.eori).empty()) p.addChild("NrEORI", DorvFormularz::formatujTekst(k.eori));
      // The identifiers and the name come from the document's row; only the PESEL, like the EORI
      // number above, is taken from the customer's record.
      daneIdentyfikacyjne(
          p,
          {.idWew = idWew, .nip = nip, .kodKraju = nipKod, .pesel = k.pesel, .zIdWew = true, .zPesel = true},
          nazwaZHaszami(nazwa));
      FA_VAT_3::dodajAdres(p.addChild("Adres"), kraj, adres, "", "", miasto, kod);
      dodajRole(p, nazwaRoli(rola), udzial);
    }
  }
  // strony lives until the end of the method, so it is closed by hand first: work left to its
  // destructor would run after dokument_ is selected.
  strony.zamknij();
  dokument_.wybierz();
}

}  // namespace dorv
