// The e-declaration of the current IFT-1/IFT-1R forms: header, parties, income sections, attachment,
// namespaces, description and the reading back into the form.
#include "dektar/current/EDeklaracjaDektar.h"

#include "dektar/current/OknoDektaru.h"
#include "dektar/current/OrdZuDektaru.h"
#include "dektar/current/WidocznoscDektaru.h"
#include "platform/core/Text.h"
#include "platform/forms/FORMMAPA.h"
#include "platform/forms/FORMULARZ.h"
#include "platform/forms/FormHost.h"
#include "platform/forms/RamkaFormularza.h"
#include "platform/forms/ZalacznikOrdZu.h"
#include "platform/forms/edeklaracje/EDEKLARACJAADRESPOLSKI.h"
#include "platform/forms/edeklaracje/EDEKLARACJAADRESZAGRANICZNY.h"
#include "platform/forms/edeklaracje/EDEKLARACJAIDENTYFIKATOROSOBYNIEFIZYCZNEJ.h"
#include "platform/forms/edeklaracje/EDEKLARACJAORDZUV3.h"
#include "platform/forms/edeklaracje/WierszeInterfejsu.h"
#include "platform/services/Diagnostyka.h"
#include "platform/ui/MainWindow.h"

namespace dektar {

using namespace platform;

namespace {

// Turns the filled form into an e-declaration and a received declaration back into a form. Stworz
// reads the numbered fields of the shared FMapa into the header, both parties, the income sections
// and the ORD-ZU attachment, and the base class completes the result. In the other direction
// ObejrzyjFormularz opens a preview window and WypelnijFormularzPodgladu writes the values of
// oXMLDocument into the same field numbers. A field number changed in one direction must therefore
// be changed in the other, and in the fill from the payroll.
constexpr const char* kRepozytorium = "http://crd.gov.pl";

// The map is dereferenced unchecked, so a form must be open; WypelnijFormularzPodgladu tests FMapa
// before it calls this.
FORMMAPA& mapa() { return *formHost().FMapa; }
bool rowne(const Value& wartosc, int liczba) { return wartosc == Value(Decimal(liczba)); }

// The number a text begins with (leading blanks skipped), 0 when none.
long long liczbaTekstu(std::string_view t) {
  size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  long long n = 0;
  // Reading stops once the number has reached 1,000,000,000, which keeps it within long long
  // however many digits follow: "12345678901234" gives 1234567890. A status such as "200 OK" gives
  // 200.
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9' && n < 1'000'000'000; ++i) n = n * 10 + (t[i] - '0');
  return n;
}

// A missing node and a missing path both give an empty text, so the preview can read optional
// parts without checking for them.
std::string tekst(const XmlNode& wezel, std::string_view sciezka) {
  return wezel ? wezel.selectTextValue(sciezka).value_or("") : std::string();
}

}  // namespace

// --- header --------------------------------------------------------------------------------------------

std::string EDeklaracjaNaglowekDektar::okres(const std::string& tekst) {
  const std::string t = AllTrim(tekst);
  // Anything shorter than eight characters gives an empty period. "01032023" is cut into 2023, 03
  // and 01 and gives "2023-03-01"; characters after the eighth are ignored.
  if (t.size() < 8) return {};
  return AllTrim(t.substr(4, 4) + "-" + t.substr(2, 2) + "-" + t.substr(0, 2));
}

EDeklaracjaNaglowekDektar& EDeklaracjaNaglowekDektar::Stworz() {
  const FORMMAPA& m = mapa();
  oKodFormularza = std::make_shared<EDEKLARACJANAGLOWEKKODFORMULARZA>();
  // Field 73 decides the variant: filled, it makes the declaration an IFT-1, and empty an IFT-1R.
  // przestrzenieNazw later compares this code to pick the matching namespace.
  oKodFormularza->Stworz("IFT-1/IFT-1R", AllTrim(m.T(73)).empty() ? w_.kodIft1R : w_.kodIft1, "PIT", "Z",
                         "1-0E");
  cWariantFormularza = w_.wariant;
  // PobierzKodNazwe adds "korekta" only when this flag is set and the purpose from field 7 begins
  // with 2.
  lCelZlozeniaWymagany = true;
  cCelZlozenia = m.T(7);
  cCelZlozeniaPoz = "P_7";
  // The period is given by its two dates, so the year stays empty; WypelnijWierszeIntefejsu shows
  // the year only when the start date is missing.
  cRok.clear();
  cOkresOd = okres(m.T(4));
  cOkresOdPoz = "P_4";
  cOkresDo = okres(m.T(5));
  cOkresDoPoz = "P_5";
  cKodUrzedu = EDEKLARACJA::PrzygotujKodUrzedu(m.T(6));
  return *this;
}

// --- the recipient's identity ----------------------------------------------------------------------------

XmlNode EDeklaracjaIdentyfikatorOsobyFizycznejDektar::StworzXML(XmlNode& rodzic) {
  // The base class creates the person's element and the three number fields are appended to it, so
  // they follow whatever the base has written. With pozycjaNrId at 26 their positions are P_26,
  // P_27 and P_28A.
  XmlNode osoba = EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJZAGRANICZNEJ::StworzXML(rodzic);
  const int p = w_.pozycjaNrId;
  osoba.addChild("NrId", cZagranicznyNrID).setAtribute("poz", "P_" + std::to_string(p));
  osoba.addChild("RodzajNrId", cRodzajNrID).setAtribute("poz", "P_" + std::to_string(p + 1));
  osoba.addChild("KodKrajuWydania", EDEKLARACJA::PrzygotujKodKraju(cKodKrajuWydaniaNrID))
      .setAtribute("poz", "P_" + std::to_string(p + 2) + "A");
  return osoba;
}

void EDeklaracjaIdentyfikatorOsobyFizycznejDektar::WypelnijWierszeIntefejsu(WierszeInterfejsu& wiersze) {
  EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJZAGRANICZNEJ::WypelnijWierszeIntefejsu(wiersze);
  // Versions without these rows end with what the base class shows.
  if (!w_.wierszeNrId) return;
  wiersze.NowyWierszOpisu();
  wiersze.DodajOpis(20, "Numer identyfikacyjny");
  wiersze.DodajOpis(260, "Rodzaj numeru identyfikacyjnego");
  wiersze.NowyWierszPola();
  wiersze.DodajPole(20, 220, cZagranicznyNrID, !AllTrim(cZagranicznyNrID).empty());
  wiersze.DodajPole(260, 220, cRodzajNrID, !AllTrim(cRodzajNrID).empty());
  wiersze.NowyWierszOpisu();
  wiersze.DodajOpis(20, "Kraj wydania");
  wiersze.NowyWierszPola();
  wiersze.DodajPole(20, 220, cKodKrajuWydaniaNrID);
}

// --- the declaration -------------------------------------------------------------------------------------

EDEKLARACJA& EDeklaracjaDektar::Stworz() {
  const FORMMAPA& m = mapa();
  // Positions of an earlier run are dropped first; otherwise a second call would add them again.
  usunPozycje();
  // The answer in field 8 selects both the kind of payer identity built below and whether the
  // declaration may be signed with personal data.
  const bool osobaFizyczna = rowne(m.W(8), 2);
  lUrzadSkarbowyZFirmyLubWlasciciela = false;
  lMoznaPodpisacDanymi = osobaFizyczna;
  lMoznaPodpisacDanymiWOgole = true;
  // A header that is already set is kept and not read again from the form.
  if (!oNaglowek) {
    auto naglowek = std::make_shared<EDeklaracjaNaglowekDektar>(w_);
    naglowek->Stworz();
    oNaglowek = naglowek;
  }
  cPouczenie = "1";
  cOswiadczenie.clear();

  oPodmiot = std::make_shared<EDEKLARACJAPODMIOTDOWOLNY>();
  oPodmiot->cRola = "Płatnik/Podmiot Wypłacający";
  if (osobaFizyczna) {
    auto osoba = std::make_shared<EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJ>();
    osoba->lDziedziczPrzedrostek = false;
    // The payer's own elements belong to the namespace that przestrzenieNazw binds to etd, so the
    // two must agree.
    osoba->cPrzedrostekDlaDzieci = "etd:";
    osoba->cNIP = PrzygotujNIP(m.T(1));
    osoba->lPominPESEL = true;
    osoba->cDataUrodzenia = PrzygotujDate(AllTrim(m.TSub(9, 3)));
    // Field 9.2 holds surname and first name in one text, surname first, and is split here; the
    // fill and the preview write it in that order.
    osoba->parsujNazwiskoIImie(m.TSub(9, 2));
    oPodmiot->oOsoba = osoba;
  } else {
    auto osoba = std::make_shared<EDEKLARACJAIDENTYFIKATOROSOBYNIEFIZYCZNEJ>();
    osoba->lDziedziczPrzedrostek = false;
    osoba->cNIP = PrzygotujNIP(m.T(1));
    osoba->cPelnaNazwa = m.TSub(9, 1);
    oPodmiot->oOsoba = osoba;
  }
  // The outer object is only the address container; the Polish address with fields 11 to 19 is
  // hung inside it.
  oPodmiot->oAdres = std::make_shared<EDEKLARACJAADRES>();
  oPodmiot->oAdres->lDziedziczPrzedrostek = false;
  auto adres = std::make_shared<EDEKLARACJAADRESPOLSKI>();
  adres->cKodKraju = PrzygotujKodKraju(m.T(11));
  adres->cWojewodztwo = m.T(12);
  adres->cPowiat = m.T(13);
  adres->cGmina = m.T(14);
  adres->cUlica = m.T(15);
  adres->cNrDomu = m.T(16);
  adres->cNrLokalu = m.T(17);
  adres->cMiejscowosc = m.T(18);
  adres->cKodPocztowy = m.T(19);
  oPodmiot->oAdres->oAdres = adres;

  oPodatnik = std::make_shared<EDEKLARACJAOSOBAFIZYCZNA>();
  oPodatnik->cRola = "Odbiorca Należności";
  // The recipient uses this version's own identity class because the foreign number, its kind and
  // the issuing country have to be added to the person's data.
  auto podatnik = std::make_shared<EDeklaracjaIdentyfikatorOsobyFizycznejDektar>(w_);
  podatnik->cNazwisko = AllTrim(m.T(20));
  podatnik->cImiePierwsze = AllTrim(m.T(21));
  podatnik->cImieOjca = AllTrim(m.T(22));
  podatnik->cImieMatki = AllTrim(m.T(23));
  podatnik->cDataUrodzenia = PrzygotujDate(m.T(24));
  podatnik->cMiejsceUrodzenia = AllTrim(m.T(25));
  podatnik->cZagranicznyNrID = AllTrim(m.T(26));
  podatnik->cRodzajNrID = AllTrim(m.T(27));
  podatnik->cKodKrajuWydaniaNrID = AllTrim(m.T(28));
  oPodatnik->oOsoba = podatnik;
  oPodatnik->oAdres = std::make_shared<EDEKLARACJAADRES>();
  oPodatnik->oAdres->lDziedziczPrzedrostek = false;
  // The recipient's address takes fields 29 to 34 in the order country, town, postal code, street,
  // house and flat, which differs from the payer's order.
  auto zagraniczny = std::make_shared<EDEKLARACJAADRESZAGRANICZNY>();
  zagraniczny->lTworzWewnatrzKontenera = true;
  zagraniczny->cKodKraju = PrzygotujKodKraju(m.T(29));
  zagraniczny->cMiejscowosc = m.T(30);
  zagraniczny->cKodPocztowy = m.T(31);
  zagraniczny->cUlica = m.T(32);
  zagraniczny->cNrDomu = m.T(33);
  zagraniczny->cNrLokalu = m.T(34);
  oPodatnik->oAdres->oAdres = zagraniczny;

  // An unanswered field 10 is left out of the declaration instead of being sent as a "no".
  if (!m.W(10).isEmpty()) DodajPozycjeWyborTakNie("P_10", m.W(10));
  for (const SekcjaDochodu& sekcja : SekcjeDochodu()) dodajSekcjeSymbol(sekcja);
  if (!AllTrim(m.T(73)).empty()) DodajPozycje("P_73", PrzygotujDate(m.T(73)), true);
  if (!AllTrim(m.T(74)).empty()) DodajPozycje("P_74", PrzygotujDate(m.T(74)), true);
  // Phone and email are added even when empty, unlike the two dates before them.
  DodajPozycje("P_80", m.T(80));
  DodajPozycje("P_81", m.T(81));
  // The attachment needs both an open ORD-ZU page and some content in it.
  if (formHost().FOrdZu != nullptr && CZYCOSJESTORDZUV3())
    DodajZalacznik(std::make_shared<EDEKLARACJAORDZUV3>(Value(), Value(), "10-0E"));
  // The base class runs last, when the header, parties, positions and attachment are in place.
  return EDEKLARACJA::Stworz();
}

void EDeklaracjaDektar::dodajSekcjeSymbol(const SekcjaDochodu& s) {
  const FORMMAPA& m = mapa();
  // Subfield 1 has no total, so a section with four subfields has three totals, for subfields 2, 3
  // and 4.
  const int pozycji = s.podpola - 1;
  bool jest = false;
  // The totals alone decide whether the section is sent, so they must be computed before the
  // declaration is built.
  for (int k = 0; k < pozycji; ++k) jest = jest || !m.W(s.pierwszaPozycja + k).isEmpty();
  if (!jest) return;
  // The type name is compared by its characters, not by its address. It selects whole złoty or two
  // decimals for the totals and for the rows from subfield 2 on.
  const bool calkowite = std::string_view(s.typKwoty) == "TKwotaCNieujemna";
  const auto kwota = [&](std::string kod, const Value& wartosc, EDEKLARACJAGRUPA* grupa) {
    if (calkowite)
      DodajPozycjeKwoteCNieujemna(std::move(kod), wartosc, true, grupa);
    else
      DodajPozycjeKwote2Nieujemna(std::move(kod), wartosc, true, grupa);
  };
  for (int k = 0; k < pozycji; ++k) {
    const int pozycja = s.pierwszaPozycja + k;
    // Sections with two decimals send the total exactly as it stands in the form.
    if (!calkowite) {
      kwota("P_" + std::to_string(pozycja), m.W(pozycja), nullptr);
      continue;
    }
    // The rows go out in whole złoty each: a total rounded from their grosze could differ from their
    // sum by a złoty, and change once the stored form (rows in whole złoty) is read back.
    Decimal suma;
    // Total k belongs to subfield k + 2. Rows of 10.40 and 20.40 give 10 + 20 = 30, whereas
    // rounding their sum of 30.80 would give 31.
    for (int wiersz : {s.wiersz1, s.wiersz2}) suma += Zaokraglij(m.WSub(wiersz, k + 2).toNumber(), 0);
    kwota("P_" + std::to_string(pozycja), Value(suma), nullptr);
  }
  const std::string litera(1, s.litera);
  for (int wiersz : {s.wiersz1, s.wiersz2}) {
    bool cos = false;
    for (int sub = 1; sub <= s.podpola; ++sub) cos = cos || !m.WSub(wiersz, sub).isEmpty();
    // A row with nothing in any subfield produces no group, so a section can have two groups, one
    // or none.
    if (!cos) continue;
    EDEKLARACJAGRUPA& grupa = DodajGrupe("P_" + litera);
    grupa.dodajAtrybut("typ", "G");
    // The first subfield keeps its own format whatever amount type the section has. For a section
    // with letter D the group P_D holds P_D1, P_D2 and so on.
    DodajPozycjeKwote2("P_" + litera + "1", m.WSub(wiersz, 1), true, &grupa);
    for (int sub = 2; sub <= s.podpola; ++sub)
      kwota("P_" + litera + std::to_string(sub), m.WSub(wiersz, sub), &grupa);
  }
}

std::vector<std::pair<std::string, std::string>> EDeklaracjaDektar::przestrzenieNazw() const {
  // Without a header or a form code the namespace of IFT-1R is used.
  const bool ift1 =
      oNaglowek && oNaglowek->oKodFormularza && oNaglowek->oKodFormularza->cKodSystemowy == w_.kodIft1;
  const std::string formularz = ift1 ? w_.przestrzenIft1 : w_.przestrzenIft1R;
  const std::string dziedzinowe = std::string(kRepozytorium) + "/xml/schematy/dziedzinowe/mf/";
  return {{"xmlns", formularz},
          {"xmlns:etd", dziedzinowe + "2022/09/13/eD/DefinicjeTypy/"},
          {"xmlns:kk", dziedzinowe + "2023/09/06/eD/KodyKrajow/"},
          {"xmlns:kusex", dziedzinowe + "2021/12/23/eD/KodyUrzedowSkarbowychExWUS/"},
          {"xmlns:tns", formularz},
          {"xmlns:zzu", dziedzinowe + "2022/09/13/eD/ORDZU/"}};
}

void EDeklaracjaDektar::StworzPoPodmiocieXML(XmlNode& rodzic) {
  if (!oPodatnik) return;
  // With the prefix cleared, the recipient's child elements are written without one, while those
  // of a payer who is a person carry etd.
  oPodatnik->cPrzedrostekDlaDzieci.clear();
  oPodatnik->StworzXML(rodzic, "Podmiot2");
}

std::string EDeklaracjaDektar::PobierzKodNazwe() {
  std::string tekst = "Nieokreślony";
  if (!oNaglowek || !oNaglowek->oKodFormularza) return tekst;
  tekst = oNaglowek->oKodFormularza->cKodSystemowy;
  if (oPodatnik) {
    // The NIP goes before the PESEL, and only one of them is shown. If the recipient's identity is
    // of another type, both the number and the name are left out.
    if (auto* osoba = dynamic_cast<EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJ*>(oPodatnik->oOsoba.get())) {
      if (!AllTrim(osoba->cNIP).empty())
        tekst += " dla " + AllTrim(osoba->cNIP);
      else if (!AllTrim(osoba->cPESEL).empty())
        tekst += " dla " + AllTrim(osoba->cPESEL);
      tekst += " " + AllTrim(AllTrim(osoba->cNazwisko) + " " + AllTrim(osoba->cImiePierwsze));
    }
  }
  if (!AllTrim(oNaglowek->cOkresOd).empty()) tekst += " od " + AllTrim(oNaglowek->cOkresOd);
  if (!AllTrim(oNaglowek->cOkresDo).empty()) tekst += " do " + AllTrim(oNaglowek->cOkresDo);
  // The result reads, for example, as the form code, then "dla" with a number, the name, "od
  // 2023-01-01 do 2023-12-31" and, for a purpose beginning with 2, "korekta".
  if (oNaglowek->lCelZlozeniaWymagany && liczbaTekstu(oNaglowek->cCelZlozenia) == 2) tekst += " korekta";
  return tekst;
}

void EDeklaracjaDektar::WypelnijWierszeIntefejsu(WierszeInterfejsu& wiersze) {
  const auto* naglowek = dynamic_cast<const EDeklaracjaNaglowekDektar*>(oNaglowek.get());
  // The header rows appear only for a header of this version's own class; with another one the
  // list starts at the payer.
  if (naglowek != nullptr && naglowek->className() == w_.klasaNaglowka) {
    const bool okres = !AllTrim(naglowek->cOkresOd).empty();
    const std::string urzad = ZdekodujKodUrzedu(naglowek->cKodUrzedu);
    const bool urzadZnany = SprawdzKodUrzedu(naglowek->cKodUrzedu);
    wiersze.NowyWierszOpisu();
    if (okres) {
      wiersze.DodajOpis(20, "Od");
      wiersze.DodajOpis(120, "Do");
      wiersze.DodajOpis(220, "Urząd Skarbowy");
    } else {
      wiersze.DodajOpis(20, "Rok");
      wiersze.DodajOpis(90, "Urząd Skarbowy");
    }
    wiersze.NowyWierszPola();
    if (okres) {
      wiersze.DodajPole(20, 80, naglowek->cOkresOd);
      wiersze.DodajPole(120, 80, naglowek->cOkresDo);
      wiersze.DodajPole(220, 300, urzad, urzadZnany);
    } else {
      wiersze.DodajPole(20, 50, naglowek->cRok);
      wiersze.DodajPole(90, 300, urzad, urzadZnany);
    }
    wiersze.NowyWierszOpisu();
    wiersze.DodajOpis(20, "Cel złożenia");
    wiersze.NowyWierszPola();
    wiersze.DodajPole(20, 150, ZdekodujCelZlozenia(naglowek->cCelZlozenia),
                      SprawdzCelZlozenia(naglowek->cCelZlozenia));
  }
  wiersze.NowyWierszOpisu();
  wiersze.DodajOpis(20, "Płatnik");
  if (oPodmiot) oPodmiot->WypelnijWierszeIntefejsu(wiersze);
  wiersze.NowyWierszOpisu();
  wiersze.DodajOpis(20, "Podatnik");
  if (oPodatnik) oPodatnik->WypelnijWierszeIntefejsu(wiersze);
  // A null position means that this version has no such date to show, so the list ends with the
  // recipient.
  if (w_.pozycjaDatyPrzekazania == nullptr) return;
  wiersze.NowyWierszOpisu();
  wiersze.DodajOpis(20, "Data przekazania lub przesłania informacji podatnikowi");
  wiersze.NowyWierszPola();
  // The date is taken from the declaration's stored positions, and a missing one is shown as an
  // empty field.
  const std::string data = PrzywrocPozycje(w_.pozycjaDatyPrzekazania).value_or("");
  wiersze.DodajPole(20, 150, data, !AllTrim(data).empty());
}

void EDeklaracjaDektar::ObejrzyjFormularz(const Value& numerReferencyjny, const Value& status,
                                          const Value& podpis1, const Value& podpis2, const Value& podpis3) {
  FormHost& f = formHost();
  // The form already open is closed before the host's preview fields are set for the new one.
  ZAMKNIJFORMULARZJAKJEST();
  // The host shares ownership of the declaration, which keeps it alive while the preview uses it.
  // The object must already be held by a shared_ptr, or shared_from_this throws.
  f.FormEdeklaracjaPodgladu = std::static_pointer_cast<EDEKLARACJA>(shared_from_this());
  // Amount, NIP and taxpayer are emptied so that nothing from an earlier preview stays in the
  // host.
  f.FormEdeklaracjaKwota = Value();
  f.FormEdeklaracjaNIP = Value();
  f.FormEdeklaracjaPodatnik = Value();
  f.FormEdeklaracjaNumerReferencyjny = numerReferencyjny.toText();
  f.FormEdeklaracjaStatus = AllTrim(status.toText());
  PobierzDanePodpisuZXMLPodpisanego(podpis1, podpis2, podpis3, f.FormEdeklaracjaPodpisImie,
                                    f.FormEdeklaracjaPodpisNazwisko, f.FormEdeklaracjaPodpisData);
  // The callback captures nothing and asks the host for the declaration when it runs, so it does
  // not depend on this object's lifetime.
  f.FormWypelnijPodglad = [] {
    if (const auto podglad = formHost().FormEdeklaracjaPodgladu) podglad->WypelnijFormularzPodgladu();
  };
  // The window has to open first, because the fill writes into its map; if it does not open,
  // nothing is filled.
  if (!OknoDektaru::uruchom(w_, &GOkno(), Value(), Value(), Value(true))) return;
  WypelnijFormularzPodgladu();
}

void EDeklaracjaDektar::wypelnijFormularzPodgladuSekcjeSymbol(const SekcjaDochodu& s) {
  FORMMAPA& m = mapa();
  const XmlNode pozycje = oXMLDocument->selectSingleNode("/Deklaracja/PozycjeSzczegolowe");
  if (!pozycje) return;
  for (int k = 0; k < s.podpola - 1; ++k) {
    const int pozycja = s.pierwszaPozycja + k;
    // Totals are copied from the document and not summed again, so the preview shows what was
    // sent; a position missing there blanks its field.
    m.P(pozycja, tekst(pozycje, "/P_" + std::to_string(pozycja)));
  }
  const std::string litera(1, s.litera);
  const std::vector<XmlNode> grupy = pozycje.select("/P_" + litera);
  const int wiersze[2] = {s.wiersz1, s.wiersz2};
  // The groups are placed by their order alone: the first goes to wiersz1, the second to wiersz2,
  // and further ones are ignored. A row without a group is not written.
  for (size_t i = 0; i < grupy.size() && i < 2; ++i) {
    for (int sub = 1; sub <= s.podpola; ++sub)
      m.PSub(wiersze[i], sub, tekst(grupy[i], "/P_" + litera + std::to_string(sub)));
  }
}

void EDeklaracjaDektar::WypelnijFormularzPodgladu() {
  FormHost& f = formHost();
  // The fill does nothing unless a form of the expected version, a document and a map are all
  // present.
  if (f.FormWersja != kFormWersja || !oXMLDocument || !f.FMapa) return;
  FORMMAPA& m = mapa();
  const XmlNode deklaracja = oXMLDocument->selectSingleNode("/Deklaracja");
  const XmlNode pozycje = oXMLDocument->selectSingleNode("/Deklaracja/PozycjeSzczegolowe");
  XmlNode naglowek, platnik, podatnik;
  if (deklaracja) {
    naglowek = deklaracja.selectSingleNode("/Naglowek");
    platnik = deklaracja.selectSingleNode("/Podmiot1");
    podatnik = deklaracja.selectSingleNode("/Podmiot2");
  }
  XmlNode fizyczna, niefizyczna;
  if (platnik) {
    fizyczna = platnik.selectSingleNode("/OsobaFizyczna");
    niefizyczna = platnik.selectSingleNode("/OsobaNiefizyczna");
    // The NIP is read the same way for both kinds of payer, so whichever element exists is used.
    const XmlNode osoba = fizyczna ? fizyczna : niefizyczna;
    if (osoba) m.P(1, tekst(osoba, "/NIP"));
  }
  m.P(2, f.FormEdeklaracjaNumerReferencyjny);
  // Only a status that begins with a nonzero number is shown; "0" or plain words leave field 3
  // empty.
  m.P(3, liczbaTekstu(f.FormEdeklaracjaStatus) != 0 ? f.FormEdeklaracjaStatus : std::string());
  if (naglowek) {
    m.P(4, PrzywrocDate(tekst(naglowek, "/OkresOd")));
    m.P(5, PrzywrocDate(tekst(naglowek, "/OkresDo")));
    const std::string urzad = ZdekodujKodUrzedu(tekst(naglowek, "/KodUrzedu"));
    // The decoder's text for an unknown office is replaced by an empty field, so that it is not
    // taken for an office name.
    m.P(6, urzad == kNieznanyUrzad ? std::string() : urzad);
    m.P(7, tekst(naglowek, "/CelZlozenia"));
  }
  if (fizyczna) {
    m.P(8, "2");
    m.PSub(9, 2, tekst(fizyczna, "/Nazwisko") + " " + tekst(fizyczna, "/ImiePierwsze"));
    m.PSub(9, 3, PrzywrocDate(tekst(fizyczna, "/DataUrodzenia")));
  } else if (niefizyczna) {
    m.P(8, "1");
    m.PSub(9, 1, tekst(niefizyczna, "/PelnaNazwa"));
  }
  // Called here, as in the fill from the payroll, only after field 8 has received the payer's
  // kind.
  WidocznoscDektaru::ustaw(w_);
  // Any answer other than "1", a missing one included, is shown as "2".
  if (pozycje) m.P(10, tekst(pozycje, "/P_10") == "1" ? "1" : "2");
  if (platnik) {
    const char* elementy[] = {"KodKraju", "Wojewodztwo", "Powiat",      "Gmina",      "Ulica",
                              "NrDomu",   "NrLokalu",    "Miejscowosc", "KodPocztowy"};
    for (int i = 0; i < 9; ++i) {
      const std::string t = tekst(platnik, std::string("/AdresZamieszkaniaSiedziby/AdresPol/") + elementy[i]);
      // Element names are listed in the order of fields 11 to 19; only the first, the country, is
      // a code that has to be decoded.
      m.P(11 + i, i == 0 ? ZdekodujKodKraju(t) : t);
    }
  }
  if (podatnik) {
    const char* osoba[] = {"Nazwisko",  "ImiePierwsze",  "ImieOjca",
                           "ImieMatki", "DataUrodzenia", "MiejsceUrodzenia",
                           "NrId",      "RodzajNrId",    "KodKrajuWydania"};
    for (int i = 0; i < 9; ++i) {
      const std::string t = tekst(podatnik, std::string("/OsobaFizZagr/") + osoba[i]);
      // Index 4 is field 24, the birth date, and index 8 is field 28, the issuing country; the
      // other texts are copied unchanged. Adding a name in the middle of the list would shift
      // both.
      m.P(20 + i, i == 4 ? PrzywrocDate(t) : i == 8 ? ZdekodujKodKraju(t) : t);
    }
    const char* adres[] = {"KodKraju", "Miejscowosc", "KodPocztowy", "Ulica", "NrDomu", "NrLokalu"};
    for (int i = 0; i < 6; ++i) {
      const std::string t = tekst(podatnik, std::string("/AdresZamieszkania/") + adres[i]);
      m.P(29 + i, i == 0 ? ZdekodujKodKraju(t) : t);
    }
  }
  // The sections are read with the same table that Stworz uses to write them, so a change in
  // SekcjeDochodu affects both directions.
  for (const SekcjaDochodu& sekcja : SekcjeDochodu()) wypelnijFormularzPodgladuSekcjeSymbol(sekcja);
  if (pozycje) {
    m.P(73, PrzywrocDate(tekst(pozycje, "/P_73")));
    m.P(74, PrzywrocDate(tekst(pozycje, "/P_74")));
    m.P(80, tekst(pozycje, "/P_80"));
    m.P(81, tekst(pozycje, "/P_81"));
  }
  WpiszDoPodgladuEdeklaracjiDanePodpisuPit11(79, 8, 2, {9, 2});
  const std::string uzasadnienie =
      oXMLDocument->selectValue("/Deklaracja/Zalaczniki/Zalacznik_ORD-ZU/PozycjeSzczegolowe/P_13");
  if (Diagnostyka::wlaczona) Diagnostyka::trace(uzasadnienie);
  // The ORD-ZU page is wanted only for a correction, purpose 2, that carries a justification text.
  if (OBSLUZDOLACZANIEORDZUV3(rowne(m.W(7), 2) && !uzasadnienie.empty())) {
    // The change handler is replaced by an empty one so that the texts written by the program are
    // not handled as the user's edits.
    f.FOrdZu->Zmiana = [](const Value&, int, GRUPAZAKLADEK*) {};
    OrdZuDektaru::przepisz(w_);
    if (f.FOrdZu != nullptr) {
      f.FOrdZu->Pole[PolaOrdZuV3::kUzasadnienie]->ustawTresc(uzasadnienie);
      // Page fields are counted from 1, hence the -1: with the first element at 200, field 5 is
      // kept at 204. The copy keeps FormData in step with the page, so that a later fill from it
      // does not lose the justification.
      f.FormData[w_.pierwszyElementOrdZu + PolaOrdZuV3::kUzasadnienie - 1] =
          f.FOrdZu->Pole[PolaOrdZuV3::kUzasadnienie]->tresc();
    }
    // A preview's FormData holds no ORD-ZU copy: filling the page from it would blank the parties.
    if (!f.FormTylkoPodglad) OrdZuDektaru::wypelnij(w_);
  }
  // Marks the first entry of F for redrawing once the values are in place.
  f.F[1]->przerysuj = true;
}

}  // namespace dektar
