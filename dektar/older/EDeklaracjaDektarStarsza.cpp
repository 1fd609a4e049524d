// The e-declaration of the older forms: header, parties, income rows, attachment and namespaces.
#include "dektar/older/EDeklaracjaDektarStarsza.h"

#include <memory>

#include "dektar/current/OrdZuDektaru.h"
#include "dektar/current/WidocznoscDektaru.h"
#include "platform/core/Text.h"
#include "platform/forms/FORMULARZ.h"
#include "platform/forms/FormHost.h"
#include "platform/forms/ZalacznikOrdZu.h"
#include "platform/forms/edeklaracje/EDEKLARACJAADRESPOLSKI.h"
#include "platform/forms/edeklaracje/EDEKLARACJAADRESZAGRANICZNY.h"
#include "platform/forms/edeklaracje/EDEKLARACJAIDENTYFIKATOROSOBYNIEFIZYCZNEJ.h"
#include "platform/forms/edeklaracje/EDEKLARACJAORDZUV2V2012.h"
#include "platform/forms/edeklaracje/EDEKLARACJAORDZUV3.h"
#include "platform/services/HostContext.h"
#include "platform/ui/GRUPAZAKLADEK.h"

namespace dektar {

using namespace platform;

namespace {

// Turns the open form into an e-declaration and reads such a declaration back into the form for a
// preview. Stworz takes the fields of pages 1 and 2 from formHost(), builds the header, both
// parties, the income positions and the ORD-ZU attachment, and leaves the rest to the base class.
// przestrzenieNazw relies on the header built there, since its form code picks the template.
// WypelnijFormularzPodgladu goes the other way with the same field offsets and element numbers, so
// a change to the numbering on one side must be made on the other too.
constexpr const char* kRepozytorium = "http://crd.gov.pl";
// The adjacent literals join into one text, written whole in version 13; the later versions write
// "1" in its place.
constexpr const char* kPouczenie13 =
    "Za uchybienie obowiązkom płatnika/podmiotu grozi odpowiedzialność przewidziana w Kodeksie karnym "
    "skarbowym. [The infringement of tax remitter/entity duties shall be subject to the sanctions provided "
    "for "
    "the Fiscal Penal Code].";

std::string tekst(int strona, int pole) { return formHost().F[strona]->Pole[pole]->tresc(); }
void ustaw(int strona, int pole, const std::string& t) { formHost().F[strona]->Pole[pole]->ustawTresc(t); }

// A missing node or element gives an empty text, so the preview can set fields without checking,
// and a field with no source is blanked.
std::string element(const XmlNode& wezel, const std::string& sciezka) {
  return wezel ? wezel.selectTextValue(sciezka).value_or("") : std::string();
}

// Version 16 follows the schemas of 2022 from that accounting year on.
bool od2022(const WersjaDektaru& w) { return w.numer == 16 && host().RokKsiegowy >= 2022; }

// The schemas of a version: the IFT-1 and IFT-1R templates, the types, the tax-office codes (16 only)
// and the ORD-ZU, each a path of the repository.
struct Schematy {
  // The table in schematy fills these by position, so their order counts. A null urzedy means the
  // version declares no tax-office namespace.
  const char *ift1, *ift1R, *typy, *urzedy, *ordZu;
};

Schematy schematy(const WersjaDektaru& w) {
  switch (w.numer) {
    case 13:
      return {"/wzor/2016/01/20/3129/", "/wzor/2016/01/20/3128/", "2011/06/21", nullptr, "2011/10/07"};
    case 14:
      return {"/wzor/2018/12/10/6354/", "/wzor/2018/12/10/6353/", "2018/08/24", nullptr, "2018/08/24"};
    case 15:
      return {"/wzor/2019/12/19/8977/", "/wzor/2019/12/19/8976/", "2018/08/24", nullptr, "2018/08/24"};
    default:
      // Version 16 has two sets of paths, chosen by the accounting year: a form for 2021 takes the
      // older set, one for 2022 the newer.
      if (od2022(w))
        return {"/wzor/2022/03/28/11451/", "/wzor/2022/03/28/11450/", "2022/01/05", "2021/12/23",
                "2022/03/14"};
      return {"/wzor/2021/01/18/10306/", "/wzor/2021/01/15/10301/", "2020/07/06", "2020/07/06", "2020/07/06"};
  }
}

// The first of the two dates after the income rows: filled, the declaration is an IFT-1.
int poleDatyZlozenia(const WersjaDektaru& w) { return w.polaStron[1] - 6; }

}  // namespace

EDeklaracjaNaglowekDektarStarszy& EDeklaracjaNaglowekDektarStarszy::Stworz() {
  // The filing date on page 2 decides the kind of form; a date of blanks alone counts as empty and
  // gives an IFT-1R.
  const bool ift1 = !AllTrim(tekst(2, poleDatyZlozenia(w_))).empty();
  // The schema version has to match the paths in schematy: "1-1E" in 14, "2-0E" in 16 from the
  // year 2022, and "1-0E" otherwise.
  const char* wersjaSchemy = w_.numer == 14 ? "1-1E" : od2022(w_) ? "2-0E" : "1-0E";
  oKodFormularza = std::make_shared<EDEKLARACJANAGLOWEKKODFORMULARZA>();
  oKodFormularza->Stworz("IFT-1/IFT-1R", ift1 ? w_.kodIft1 : w_.kodIft1R, "PIT", "Z", wersjaSchemy);
  cWariantFormularza = w_.wariant;
  lCelZlozeniaWymagany = true;
  cCelZlozenia = tekst(1, w_.s1.cel);
  cCelZlozeniaPoz = "P_7";
  // The year is left empty; the period is given by the two dates from fields 2 and 3 instead.
  cRok.clear();
  cOkresOd = okres(tekst(1, 2));
  cOkresOdPoz = "P_4";
  cOkresDo = okres(tekst(1, 3));
  cOkresDoPoz = "P_5";
  cKodUrzedu = EDEKLARACJA::PrzygotujKodUrzedu(tekst(1, 4));
  return *this;
}

EDEKLARACJA& EDeklaracjaDektarStarsza::Stworz() {
  // Positions left from an earlier build are dropped first, or a second call would add the income
  // rows twice.
  usunPozycje();
  const PolaStrony1& p = w_.s1;
  const auto t1 = [](int pole) { return tekst(1, pole); };
  // Versions 13 and 14 hold the payer's REGON and post office on page 1, and its address from field 11.
  const bool bezMapy = p.regon > 0;
  // Only kind 2 makes the payer a natural person. An empty kind falls into the other branch, which
  // matches the name field the form then shows.
  const bool osobaFizyczna = formHost().F[1]->W(p.rodzajPlatnika) == Value(Decimal(2));
  if (w_.numer != 13) lUrzadSkarbowyZFirmyLubWlasciciela = false;
  lMoznaPodpisacDanymi = osobaFizyczna;
  lMoznaPodpisacDanymiWOgole = true;
  // A header that is already set is kept, not built again from the fields.
  if (!oNaglowek) {
    auto naglowek = std::make_shared<EDeklaracjaNaglowekDektarStarszy>(w_);
    naglowek->Stworz();
    oNaglowek = naglowek;
  }
  cPouczenie = w_.numer == 13 ? kPouczenie13 : "1";
  cOswiadczenie.clear();

  oPodmiot = std::make_shared<EDEKLARACJAPODMIOTDOWOLNY>();
  oPodmiot->cRola = "Płatnik/Podmiot Wypłacający";
  if (osobaFizyczna) {
    auto osoba = std::make_shared<EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJ>();
    // Version 13 keeps the class's own prefix settings; the later versions put the payer's
    // elements under "etd:".
    if (w_.numer != 13) {
      osoba->lDziedziczPrzedrostek = false;
      osoba->cPrzedrostekDlaDzieci = "etd:";
    }
    osoba->cNIP = PrzygotujNIP(t1(1));
    osoba->lPominPESEL = true;
    osoba->cDataUrodzenia = PrzygotujDate(AllTrim(t1(p.urodzenie)));
    osoba->parsujNazwiskoIImie(t1(p.nazwiskoIImie));
    oPodmiot->oOsoba = osoba;
  } else {
    auto osoba = std::make_shared<EDEKLARACJAIDENTYFIKATOROSOBYNIEFIZYCZNEJ>();
    osoba->lDziedziczPrzedrostek = false;
    // For a payer that is no natural person the prefix goes by the page layout: "etd:" in 13 and
    // 14, none in 15 and 16, where there is no REGON field to write either.
    osoba->cPrzedrostekDlaDzieci = bezMapy ? "etd:" : "";
    osoba->cNIP = PrzygotujNIP(t1(1));
    osoba->cREGON = bezMapy ? AllTrim(t1(p.regon)) : std::string();
    osoba->cPelnaNazwa = t1(p.nazwa);
    oPodmiot->oOsoba = osoba;
  }
  oPodmiot->oAdres = std::make_shared<EDEKLARACJAADRES>();
  oPodmiot->oAdres->cRodzajAdresu = "RAD";
  oPodmiot->oAdres->lDziedziczPrzedrostek = false;
  oPodmiot->oAdres->cPrzedrostekDlaDzieci = "etd:";
  auto adres = std::make_shared<EDEKLARACJAADRESPOLSKI>();
  // The Polish address is written without a container of its own, unlike the recipient's foreign
  // address below, which asks for one.
  adres->lTworzWewnatrzKontenera = false;
  const int a = bezMapy ? 11 : 10;
  adres->cKodKraju = PrzygotujKodKraju(t1(a));
  adres->cWojewodztwo = t1(a + 1);
  adres->cPowiat = t1(a + 2);
  adres->cGmina = t1(a + 3);
  adres->cUlica = t1(a + 4);
  adres->cNrDomu = t1(a + 5);
  adres->cNrLokalu = t1(a + 6);
  adres->cMiejscowosc = t1(a + 7);
  adres->cKodPocztowy = t1(a + 8);
  // The post office of versions 13 and 14 is written; 15 and 16 have none.
  adres->lPoczta = bezMapy;
  // Field 20 is the tenth address field, counted from 11.
  if (bezMapy) adres->cPoczta = t1(20);
  oPodmiot->oAdres->oAdres = adres;

  oPodatnik = std::make_shared<EDEKLARACJAOSOBAFIZYCZNA>();
  oPodatnik->cRola = "Odbiorca Należności";
  auto podatnik = std::make_shared<EDeklaracjaIdentyfikatorOsobyFizycznejDektar>(w_);
  // Fields n to n + 8 identify the recipient and n + 9 to n + 14 hold the foreign address. The
  // fill and the preview count from the same n.
  const int n = p.nazwiskoPodatnika;  // then the first name, parents, birth, place and the number
  podatnik->cNazwisko = AllTrim(t1(n));
  podatnik->cImiePierwsze = AllTrim(t1(n + 1));
  podatnik->cImieOjca = AllTrim(t1(n + 2));
  podatnik->cImieMatki = AllTrim(t1(n + 3));
  podatnik->cDataUrodzenia = PrzygotujDate(AllTrim(t1(n + 4)));
  podatnik->cMiejsceUrodzenia = AllTrim(t1(n + 5));
  podatnik->cZagranicznyNrID = AllTrim(t1(n + 6));
  podatnik->cRodzajNrID = AllTrim(t1(n + 7));
  podatnik->cKodKrajuWydaniaNrID = AllTrim(t1(n + 8));
  oPodatnik->oOsoba = podatnik;
  oPodatnik->oAdres = std::make_shared<EDEKLARACJAADRES>();
  oPodatnik->oAdres->cRodzajAdresu = "RAD";
  oPodatnik->oAdres->lDziedziczPrzedrostek = false;
  oPodatnik->oAdres->cPrzedrostekDlaDzieci = "etd:";
  auto zagraniczny = std::make_shared<EDEKLARACJAADRESZAGRANICZNY>();
  zagraniczny->lTworzWewnatrzKontenera = true;
  // Town and postal code come before the street here, while the payer's address has them at the
  // end.
  zagraniczny->cKodKraju = PrzygotujKodKraju(t1(n + 9));
  zagraniczny->cMiejscowosc = t1(n + 10);
  zagraniczny->cKodPocztowy = t1(n + 11);
  zagraniczny->cUlica = t1(n + 12);
  zagraniczny->cNrDomu = t1(n + 13);
  zagraniczny->cNrLokalu = t1(n + 14);
  oPodatnik->oAdres->oAdres = zagraniczny;

  dodajPozycjeDochodow();
  // An attached page with nothing on it adds no attachment. The schema version of the newer ORD-ZU
  // is "2-0E" before version 16; in 16 it is "4-0E", or "8-0E" from the year 2022.
  if (formHost().FOrdZu != nullptr && CZYCOSJESTORDZUV3()) {
    if (w_.ordZu2012)
      DodajZalacznik(std::make_shared<EDEKLARACJAORDZUV2V2012>());
    else
      DodajZalacznik(std::make_shared<EDEKLARACJAORDZUV3>(Value(), Value(),
                                                          w_.numer < 16 ? "2-0E"
                                                          : od2022(w_)  ? "8-0E"
                                                                        : "4-0E"));
  }
  // The current version's Stworz would build its own positions over these ones.
  return EDEKLARACJA::Stworz();  // NOLINT(bugprone-parent-virtual-call)
}

// The ten income rows of page 2 (row r, column c in field 4(r - 1) + c), each all or nothing: "P_" and
// 34 + 4(r - 1) + c in 13 and 14, 33 + ... in 15 and 16. Rows 3 and 10 and every rate have two decimals,
// the rest whole złoty. Version 16 writes row 10 as a group "P_D" per sub-row that holds anything. Then
// the two dates.
void EDeklaracjaDektarStarsza::dodajPozycjeDochodow() {
  const FORMULARZ& s2 = *formHost().F[2];
  const int pierwsza = w_.mapa() ? 34 : 35;  // the element of row 1, column 1
  // One filled column is enough for the whole row to be written, so that its four elements appear
  // together.
  const auto cos = [&s2](int pole) {
    for (int c = 0; c < 4; ++c)
      if (!s2.W(pole + c).isEmpty()) return true;
    return false;
  };
  for (int r = 1; r <= 10; ++r) {
    const int pole = 4 * (r - 1) + 1;
    if (r == 10 && w_.numer == 16) {
      // The sub-rows start at fields 37, 41 and 45. Each group uses the same names, P_D70 to
      // P_D73, and only the group around them tells them apart.
      for (int k = 0; k < 3; ++k) {
        if (!cos(pole + 4 * k)) continue;
        EDEKLARACJAGRUPA& grupa = DodajGrupe("P_D");
        for (int c = 0; c < 4; ++c)
          DodajPozycjeKwote2Nieujemna("P_D" + std::to_string(70 + c), s2.W(pole + 4 * k + c), true, &grupa);
      }
      // Row 10 of version 16 is complete here; going on would write its first sub-row again as
      // plain positions.
      continue;
    }
    if (!cos(pole)) continue;
    for (int c = 0; c < 4; ++c) {
      // For row 5, column 3, pole is 17 and c is 2: this gives P_52 in versions 15 and 16, and
      // P_53 in 13 and 14.
      const std::string kod = "P_" + std::to_string(pierwsza + pole - 1 + c);
      if (r == 3 || r == 10 || c == 2)
        DodajPozycjeKwote2Nieujemna(kod, s2.W(pole + c), true);
      else
        DodajPozycjeKwoteCNieujemna(kod, s2.W(pole + c), true);
    }
  }
  const int data = poleDatyZlozenia(w_);
  const std::string zlozenie = tekst(2, data), przekazanie = tekst(2, data + 1);
  const int numer = pierwsza + 40;  // P_75 in 13 and 14, P_74 in 15 and 16
  // An empty filing date is left out, in step with the header, which calls such a form an IFT-1R.
  if (!AllTrim(zlozenie).empty()) DodajPozycje("P_" + std::to_string(numer), PrzygotujDate(zlozenie), true);
  // Versions 13 and 14 always write the date the information was passed to the taxpayer.
  if (!w_.mapa() || !AllTrim(przekazanie).empty())
    DodajPozycje("P_" + std::to_string(numer + 1), PrzygotujDate(przekazanie), true);
}

void EDeklaracjaDektarStarsza::WypelnijFormularzPodgladu() {
  FormHost& f = formHost();
  // The form is left as it is when another form version is open or no document has been loaded.
  if (f.FormWersja != kFormWersja || !oXMLDocument || f.F.size() < 2) return;
  const PolaStrony1& p = w_.s1;
  const bool bezMapy = p.regon > 0;
  const XmlNode deklaracja = oXMLDocument->selectSingleNode("/Deklaracja");
  if (!deklaracja) return;
  const XmlNode naglowek = deklaracja.selectSingleNode("/Naglowek");
  const XmlNode platnik = deklaracja.selectSingleNode("/Podmiot1");
  const XmlNode podatnik = deklaracja.selectSingleNode("/Podmiot2");
  // Both nodes stay empty when the document has no payer; the NIP below is then blanked.
  XmlNode fizyczna, niefizyczna;
  if (platnik) {
    fizyczna = platnik.selectSingleNode("/OsobaFizyczna");
    niefizyczna = platnik.selectSingleNode("/OsobaNiefizyczna");
  }
  ustaw(1, 1, element(fizyczna ? fizyczna : niefizyczna, "/NIP"));
  if (naglowek) {
    ustaw(1, 2, PrzywrocDate(element(naglowek, "/OkresOd")));
    ustaw(1, 3, PrzywrocDate(element(naglowek, "/OkresDo")));
    const std::string urzad = ZdekodujKodUrzedu(element(naglowek, "/KodUrzedu"));
    // An office code that cannot be decoded leaves the field empty instead of showing the marker
    // text.
    ustaw(1, 4, urzad == kNieznanyUrzad ? std::string() : urzad);
    ustaw(1, p.cel, element(naglowek, "/CelZlozenia"));
  }
  if (fizyczna) {
    ustaw(1, p.rodzajPlatnika, "2");
    // The comma shows where the surname ends, as in "Nowak Kowalska, Anna".
    ustaw(1, p.nazwiskoIImie, element(fizyczna, "/Nazwisko") + ", " + element(fizyczna, "/ImiePierwsze"));
    ustaw(1, p.urodzenie, PrzywrocDate(element(fizyczna, "/DataUrodzenia")));
  } else if (niefizyczna) {
    ustaw(1, p.rodzajPlatnika, "1");
    ustaw(1, p.nazwa, element(niefizyczna, "/PelnaNazwa"));
    if (bezMapy) ustaw(1, p.regon, element(niefizyczna, "/REGON"));
  }
  // Must come after the payer kind is set, because the kind decides which name fields are shown.
  WidocznoscDektaru::ustaw(w_);
  if (platnik) {
    // The element names stand in the order of the fields, as the index gives the field number.
    // Only the first, the country, needs decoding from its code.
    std::vector<const char*> adres{"KodKraju", "Wojewodztwo", "Powiat",      "Gmina",      "Ulica",
                                   "NrDomu",   "NrLokalu",    "Miejscowosc", "KodPocztowy"};
    if (bezMapy) adres.push_back("Poczta");
    const int a = bezMapy ? 11 : 10;
    for (size_t i = 0; i < adres.size(); ++i) {
      const std::string t = element(platnik, std::string("/AdresZamieszkaniaSiedziby/AdresPol/") + adres[i]);
      ustaw(1, a + static_cast<int>(i), i == 0 ? ZdekodujKodKraju(t) : t);
    }
  }
  if (podatnik) {
    const int n = p.nazwiskoPodatnika;
    const char* osoba[] = {"Nazwisko",  "ImiePierwsze",  "ImieOjca",
                           "ImieMatki", "DataUrodzenia", "MiejsceUrodzenia",
                           "NrId",      "RodzajNrId",    "KodKrajuWydania"};
    // Index 4 is the birth date, the one value of the nine that has to be turned back into the
    // form's date format.
    for (int i = 0; i < 9; ++i) {
      const std::string t = element(podatnik, std::string("/OsobaFizZagr/") + osoba[i]);
      ustaw(1, n + i, i == 4 ? PrzywrocDate(t) : t);
    }
    const char* zagranica[] = {"KodKraju", "Miejscowosc", "KodPocztowy", "Ulica", "NrDomu", "NrLokalu"};
    for (int i = 0; i < 6; ++i) {
      const std::string t = element(podatnik, std::string("/AdresZamieszkania/") + zagranica[i]);
      ustaw(1, n + 9 + i, i == 0 ? ZdekodujKodKraju(t) : t);
    }
  }
  wypelnijPozycjeDochodow(deklaracja.selectSingleNode("/PozycjeSzczegolowe"));

  // The preview's marks: the reference number on grey after page 1's data, and the signer.
  const int numer = w_.polaStron[0] - 3;
  f.F[1]->Pole[numer]->kolorTla = f.FormSzary;
  ustaw(1, numer, f.FormEdeklaracjaNumerReferencyjny);
  // In versions 13 and 14 the signer goes into field 46, in 15 and 16 into the last field of page
  // 2.
  ustaw(2, bezMapy ? 46 : w_.polaStron[1],
        f.FormEdeklaracjaPodpisImie + " " + f.FormEdeklaracjaPodpisNazwisko);

  const XmlNode ordZu = deklaracja.selectSingleNode("/Zalaczniki/Zalacznik_ORD-ZU");
  // The page is asked for only if the purpose is 2 and the document carries the attachment; either
  // one alone is not enough.
  const bool korekta = f.F[1]->W(p.cel) == Value(Decimal(2)) && static_cast<bool>(ordZu);
  if (w_.ordZu2012 ? OBSLUZDOLACZANIEORDZUV2V2012(korekta) : OBSLUZDOLACZANIEORDZUV3(korekta)) {
    // The change handler is replaced by an empty one, so changes on this page of a preview set
    // nothing in motion.
    f.FOrdZu->Zmiana = [](const Value&, int, GRUPAZAKLADEK*) {};
    // The copy takes the identification from page 1, which is why that page is filled first. The
    // justification is not on page 1 and is read from the attachment's P_13.
    OrdZuDektaru::przepisz(w_);
    f.FOrdZu->Pole[w_.ordZu2012 ? 14 : 11]->ustawTresc(element(ordZu, "/PozycjeSzczegolowe/P_13"));
  }
  f.F[1]->przerysuj = true;
}

// The income rows back into page 2 by the writer's names; every rate with two decimals; each date on its
// own (a missing one leaves its field empty).
void EDeklaracjaDektarStarsza::wypelnijPozycjeDochodow(const XmlNode& pozycje) {
  const int pierwsza = w_.mapa() ? 34 : 35;
  // Version 16 stops at row 9, field 36, because its row 10 is stored in P_D groups.
  const int zwykle = w_.numer == 16 ? 36 : 40;
  // Field 17, the start of row 5, is read from P_50 in versions 15 and 16, and from P_51 in 13 and
  // 14.
  for (int pole = 1; pole <= zwykle; ++pole)
    ustaw(2, pole, element(pozycje, "/P_" + std::to_string(pierwsza + pole - 1)));
  int wierszy = 10;
  if (w_.numer == 16) {
    // Groups fill the sub-rows in document order. The writer leaves out empty sub-rows, so one
    // group always lands in the first, and the sub-rows without a group are blanked.
    const std::vector<XmlNode> grupy = pozycje ? pozycje.select("/P_D") : std::vector<XmlNode>{};
    for (int k = 0; k < 3; ++k)
      for (int c = 0; c < 4; ++c)
        ustaw(2, 37 + 4 * k + c,
              k < static_cast<int>(grupy.size()) ? element(grupy[k], "/P_D" + std::to_string(70 + c)) : "");
    // Nine plain rows and three sub-rows make twelve rates, in fields 3, 7 and so on up to 47.
    wierszy = 12;
  }
  for (int j = 0; j < wierszy; ++j) {
    const int pole = 3 + 4 * j;
    // A rate that is missing or cannot be read as a number becomes 0.00.
    ustaw(2, pole, Decimal::tryParse(tekst(2, pole)).value_or(Decimal()).toString(2));
  }
  const int data = poleDatyZlozenia(w_);
  ustaw(2, data, PrzywrocDate(element(pozycje, "/P_" + std::to_string(pierwsza + 40))));
  if (w_.mapa()) ustaw(2, data + 1, PrzywrocDate(element(pozycje, "/P_" + std::to_string(pierwsza + 41))));
}

std::vector<std::pair<std::string, std::string>> EDeklaracjaDektarStarsza::przestrzenieNazw() const {
  const Schematy s = schematy(w_);
  // Without a header the result is the IFT-1R template, so Stworz has to run before this method
  // for an IFT-1 to be recognised.
  const bool ift1 =
      oNaglowek && oNaglowek->oKodFormularza && oNaglowek->oKodFormularza->cKodSystemowy == w_.kodIft1;
  const std::string formularz = std::string(kRepozytorium) + (ift1 ? s.ift1 : s.ift1R);
  const std::string dziedzinowe = std::string(kRepozytorium) + "/xml/schematy/dziedzinowe/mf/";
  std::vector<std::pair<std::string, std::string>> przestrzenie{
      {"xmlns", formularz}, {"xmlns:etd", dziedzinowe + s.typy + "/eD/DefinicjeTypy/"}};
  // Versions 13 to 15 have no path for the tax-office codes and leave this namespace out.
  if (s.urzedy != nullptr)
    przestrzenie.emplace_back("xmlns:kusex", dziedzinowe + s.urzedy + "/eD/KodyUrzedowSkarbowychExWUS/");
  // The form's own namespace is declared twice, as the default one and under "tns".
  przestrzenie.emplace_back("xmlns:tns", formularz);
  // The ORD-ZU namespace is declared whether or not the attachment is there.
  przestrzenie.emplace_back("xmlns:zzu", dziedzinowe + s.ordZu + "/eD/ORDZU/");
  return przestrzenie;
}

}  // namespace dektar
