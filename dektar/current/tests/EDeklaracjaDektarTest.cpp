// The e-declaration of versions 17 and 18: the golden XML of an IFT-1 and of an IFT-1R correction with its
// ORD-ZU attachment, written from the form and read back; the income sections; the header; the sending
// window's texts; the reader's conversions.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "DektarTest.h"
#include "dektar/current/EDeklaracjaDektar.h"
#include "dektar/current/SumyDektaru.h"
#include "dektar/current/ZapisanyDektar.h"
#include "platform/forms/ZalacznikOrdZu.h"
#include "platform/forms/edeklaracje/WierszeInterfejsu.h"
#include "platform/payroll/Pracownik.h"

namespace dektar::testy {
namespace {

// The tests set the form's positions by hand instead of filling them from the payroll, compute the
// sums, and write the XML with EDeklaracjaDektar; some then load that XML into a preview form. The
// declaration is built from the open form held in the frame's shared state, so otworz comes first,
// and SumyDektaru::oblicz has to run before writing wherever totals are checked.
class EDeklaracjaDektarTest : public DektarTest {
 protected:
  void SetUp() override {
    DektarTest::SetUp();
    if (IsSkipped()) return;
    pracownik = DopiszPracownika("Weber", "Hans");
  }
  // Writes the XML of the form as it is at this moment. Positions changed later do not reach the
  // returned object, so a test that changes them calls this again.
  static std::shared_ptr<EDeklaracjaDektar> deklaracja(const WersjaDektaru& w) {
    auto d = std::make_shared<EDeklaracjaDektar>(w);
    d->Stworz();
    d->StworzXML();
    return d;
  }
  // The recipient of the IFT-1 sample: "2" in position 10 makes it an IFT-1, whereas the
  // correction sample sets "1" for an IFT-1R. Dates are day, month, year without separators, so
  // 15031980 is 15 March 1980.
  static void odbiorca() {
    FORMMAPA& m = mapa();
    m.P(10, "2");
    m.P(20, "Müller");
    m.P(21, "Jürgen");
    m.P(22, "Hans");
    m.P(23, "Anna");
    m.P(24, "15031980");
    m.P(25, "München");
    m.P(26, "L01X00T47");
    m.P(27, "1");
    m.P(28, "DE");
    m.P(29, "DE");
    m.P(30, "Berlin");
    m.P(31, "10115");
    m.P(32, "Unter den Linden");
    m.P(33, "5");
  }
  // The IFT-1 of a company: the golden IFT-1_nn.xml.
  static void wzorIft1() {
    FORMMAPA& m = mapa();
    m.P(1, "526-025-02-74");
    m.P(4, "01012025");
    m.P(5, "31122025");
    m.P(6, "1471");
    m.P(7, "1");
    m.P(8, "1");
    // The ampersand, angle brackets and quotes must be escaped in the XML and come back unchanged
    // when it is read.
    m.PSub(9, 1, "Kowalski & Syn <Łódź> \"Hurt\"");
    const char* adres[] = {"PL", "łódzkie", "Łódź", "Łódź", "Piotrkowska", "10", "", "Łódź", "90-001"};
    // The nine texts fill positions 11 to 19 in order, so the array's order is the form's: "PL"
    // goes to 11 and "90-001" to 19. The empty text leaves position 17 blank.
    for (int i = 0; i < 9; ++i) m.P(11 + i, adres[i]);
    odbiorca();
    m.PSub(1081, 1, N("19.5"));
    // The grosze matter: section E is declared in whole złoty, so this amount is written without
    // its 40 grosze.
    m.PSub(1081, 3, N("1000.40"));
    m.PSub(1081, 4, N("195.08"));
    m.PSub(1991, 1, N("20"));
    m.PSub(1991, 3, N("12000.50"));
    m.PSub(1991, 4, N("2400.10"));
    m.P(73, "15012026");
    m.P(74, "20012026");
    m.P(80, "+48 42 123 45 67");
    m.P(81, "biuro@przyklad.pl");
  }
  // The IFT-1R correction of an owner who is a natural person, with ORD-ZU: IFT-1R_nn_ORD-ZU.xml.
  static void wzorIft1RKorekta() {
    FORMMAPA& m = mapa();
    m.P(1, "1234563218");
    m.P(4, "15032025");
    m.P(5, "31122025");
    m.P(6, "1435");
    m.P(7, "2");
    // A natural person as payer: the name and birth date go into sub-fields 2 and 3 of position 9,
    // and sub-field 1, the company's name, stays empty.
    m.P(8, "2");
    m.PSub(9, 2, "Nowak-Żółć Jan");
    m.PSub(9, 3, "30041975");
    const char* adres[] = {"PL", "mazowieckie", "Warszawa", "Warszawa", "", "1", "2", "Warszawa", "00-001"};
    for (int i = 0; i < 9; ++i) m.P(11 + i, adres[i]);
    m.P(10, "1");
    m.P(20, "O'Brien");
    m.P(21, "Seán");
    m.P(24, "01121990");
    m.P(25, "Dublin");
    m.P(26, "PX1234567");
    m.P(27, "2");
    m.P(28, "IE");
    m.P(29, "IE");
    m.P(30, "Dublin");
    // The second row of its section is used and the first left blank, so the golden file also
    // covers a section that does not start at its first row.
    m.PSub(1172, 1, N("20"));
    m.PSub(1172, 3, N("300"));
    m.PSub(1172, 4, N("60"));
    m.P(74, "20012026");
    // The page has to be attached before its justification can be written through FOrdZu. A
    // failure here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(OBSLUZDOLACZANIEORDZUV3(true));
    formHost().FOrdZu->Pole[PolaOrdZuV3::kUzasadnienie]->ustawTresc(
        "Korekta: błędna kwota & stawka <20%> w \"K\"");
  }
  // The record number of the employee whose form each test opens, made anew in SetUp; the stored
  // form is kept under it.
  long long pracownik = 0;
};

TEST_P(EDeklaracjaDektarTest, WzorcoweXmlZapisaneIOdczytaneBezZmian) {
  struct Wzor {
    const WersjaDektaru& w;
    void (*wypelnij)();
    std::string plik;
  };
  // Each sample is written in both versions, since the golden files differ by version.
  for (const Wzor& wzor : {Wzor{Wersja18(), wzorIft1, "IFT-1_18.xml"},
                           Wzor{Wersja18(), wzorIft1RKorekta, "IFT-1R_18_ORD-ZU.xml"},
                           Wzor{Wersja17(), wzorIft1, "IFT-1_17.xml"},
                           Wzor{Wersja17(), wzorIft1RKorekta, "IFT-1R_17_ORD-ZU.xml"}}) {
    SCOPED_TRACE(wzor.plik);
    otworz(wzor.w, pracownik);
    wzor.wypelnij();
    // The totals are positions of the form too, so they must be computed before the XML is
    // written.
    SumyDektaru::oblicz(wzor.w);
    const std::string xml = deklaracja(wzor.w)->oXMLDocument->save();
    // The comparison is of the whole text, so the order of elements, the number formats and the
    // whitespace count as well.
    EXPECT_EQ(xml, plik(wzor.plik));
    XmlDocument sprawdzony;
    EXPECT_TRUE(sprawdzony.load(xml)) << "well-formed";

    // Stored and read back into a new form, it is written again unchanged.
    ASSERT_TRUE(ZapisanyDektar::zapisz(wzor.w));
    GOkno().closeAll();
    // With the window closed and the flag cleared, the next otworz builds a new form from the
    // stored text instead of meeting the one still open.
    formHost().JestFormularz = false;
    otworz(wzor.w, pracownik);
    EXPECT_EQ(deklaracja(wzor.w)->oXMLDocument->save(), xml);
    GOkno().closeAll();
    formHost().JestFormularz = false;
    // Empties the stored form. Otherwise the next sample would open on this one's values, and
    // positions it does not set, such as 22, 23 or 73, would keep them.
    FormularzPracownika::zapisz(pracownik, "");
  }
}

TEST_P(EDeklaracjaDektarTest, SekcjeDochodow) {
  otworz(Wersja18(), pracownik);
  FORMMAPA& m = mapa();
  m.PSub(1081, 1, N("20"));  // a rate alone makes no section: its totals are all zero
  // This amount makes section E appear: its total of 250 is not zero, and with it the zero totals
  // beside it are written too.
  m.PSub(1082, 3, N("250"));
  m.PSub(1993, 3, N("1"));
  m.PSub(1111, 3, N("100.40"));  // section G keeps its grosze, unlike E
  m.PSub(1111, 4, N("20.08"));
  SumyDektaru::oblicz(Wersja18());
  auto d = deklaracja(Wersja18());
  const XmlDocument& x = *d->oXMLDocument;
  EXPECT_EQ(x.selectValue("/Deklaracja/PozycjeSzczegolowe/P_35"), "0");
  EXPECT_EQ(x.selectValue("/Deklaracja/PozycjeSzczegolowe/P_36"), "250")
      << "position 36 alone brings P_35 to P_37";
  EXPECT_EQ(x.selectValue("/Deklaracja/PozycjeSzczegolowe/P_37"), "0");
  const auto grupyE = x.select("/Deklaracja/PozycjeSzczegolowe/P_E");
  // Once the section is there, row 1081 is written as a group although it holds nothing but a
  // rate.
  ASSERT_EQ(grupyE.size(), 2u);
  EXPECT_EQ(grupyE[0].selectValue("/P_E1"), "20.00");
  EXPECT_EQ(grupyE[1].selectValue("/P_E3"), "250") << "row 1082 as the second group";
  const auto grupyG = x.select("/Deklaracja/PozycjeSzczegolowe/P_G");
  ASSERT_EQ(grupyG.size(), 1u);
  EXPECT_EQ(grupyG[0].selectValue("/P_G3"), "100.40") << "an amount with grosze";
  EXPECT_EQ(grupyG[0].selectValue("/P_G4"), "20.08");
  EXPECT_TRUE(x.select("/Deklaracja/PozycjeSzczegolowe/P_N").empty());
  EXPECT_EQ(x.selectValue("/Deklaracja/PozycjeSzczegolowe/P_67"), "1.00");
  const auto grupyO = x.select("/Deklaracja/PozycjeSzczegolowe/P_O");
  // Only the third row of section O has a value, yet there is one group: blank rows are left out,
  // not written as empty groups.
  ASSERT_EQ(grupyO.size(), 1u);
  EXPECT_EQ(grupyO[0].getChildList().size(), 4u) << "section O: four sub-fields";
  EXPECT_FALSE(x.selectTextValue("/Deklaracja/PozycjeSzczegolowe/P_65")) << "N has no totals";
}

TEST_P(EDeklaracjaDektarTest, SumaWCalychZlotychToSumaWierszy) {
  otworz(Wersja18(), pracownik);
  FORMMAPA& m = mapa();
  m.P(10, "2");
  // Two rows of section E, declared in whole złoty, and two of section G, declared with grosze,
  // all with the same amounts.
  for (int wiersz : {1081, 1082, 1111, 1112}) {
    m.PSub(wiersz, 1, N("20"));
    m.PSub(wiersz, 3, N("100.40"));
    m.PSub(wiersz, 4, N("20.30"));
  }
  SumyDektaru::oblicz(Wersja18());
  const std::string xml = deklaracja(Wersja18())->oXMLDocument->save();
  XmlDocument x;
  ASSERT_TRUE(x.load(xml));
  struct Pozycja {
    const char* kod;
    const char* kwota;
  };
  // In section E each row is rounded before adding: 100.40 becomes 100 and twice that is 200,
  // while rounding the sum 200.80 would give 201. The tax is 20 + 20 = 40, not 41 from 40.60.
  // Section G adds the exact amounts.
  for (const Pozycja& p :
       {Pozycja{"P_36", "200"}, Pozycja{"P_37", "40"}, Pozycja{"P_42", "200.80"}, Pozycja{"P_43", "40.60"}}) {
    EXPECT_EQ(x.selectValue(std::string("/Deklaracja/PozycjeSzczegolowe/") + p.kod), p.kwota)
        << p.kod << ": the sum of the rows as the declaration writes them";
  }
  for (const auto& grupa : x.select("/Deklaracja/PozycjeSzczegolowe/P_E")) {
    EXPECT_EQ(grupa.selectValue("/P_E3"), "100");
    EXPECT_EQ(grupa.selectValue("/P_E4"), "20");
  }

  // Stored (rows in whole złoty) and read back, the declaration says the same.
  ASSERT_TRUE(ZapisanyDektar::zapisz(Wersja18()));
  GOkno().closeAll();
  formHost().JestFormularz = false;
  otworz(Wersja18(), pracownik);
  EXPECT_EQ(deklaracja(Wersja18())->oXMLDocument->save(), xml);
}

TEST_P(EDeklaracjaDektarTest, NaglowekIOpisWOknieWysylki) {
  otworz(Wersja18(), pracownik);
  FORMMAPA& m = mapa();
  m.P(7, "2");
  m.P(6, "1471");
  // The blanks around the surname must not show in the declaration's name. Position 10 is left
  // unset, which is named IFT-1R.
  m.P(20, "  Müller ");
  m.P(21, "Jürgen");
  auto d = deklaracja(Wersja18());
  EXPECT_FALSE(d->oXMLDocument->selectTextValue("/Deklaracja/Naglowek/OkresOd"))
      << "an empty date writes no \"--\"";
  EXPECT_EQ(d->PobierzKodNazwe(), "IFT-1R (18) Müller Jürgen korekta");
  m.P(4, "01012025");
  m.P(5, "31122025");
  // A second declaration is needed because the first was written before the period was entered.
  auto z = deklaracja(Wersja18());
  EXPECT_EQ(z->PobierzKodNazwe(), "IFT-1R (18) Müller Jürgen od 2025-01-01 do 2025-12-31 korekta");
  WierszeInterfejsu wiersze;
  z->WypelnijWierszeIntefejsu(wiersze);
  const auto tekst = wiersze.jakoTekst();
  // Stops the test here if the list is too short, before the lines are reached by index.
  ASSERT_GE(tekst.size(), 6u);
  EXPECT_EQ(tekst[0], "Od  Do  Urząd Skarbowy");
  // The office code 1471 is shown as the office's name, and the dates as year-month-day.
  EXPECT_EQ(tekst[1], "[2025-01-01]  [2025-12-31]  [Pierwszy Urząd Skarbowy Warszawa-Śródmieście]");
  EXPECT_EQ(tekst[3], "[korekta deklaracji]");
  EXPECT_EQ(tekst.back(), "[]!") << "no date handed to the taxpayer";
  EXPECT_NE(std::find(tekst.begin(), tekst.end(), "Numer identyfikacyjny  Rodzaj numeru identyfikacyjnego"),
            tekst.end());

  // Without Stworz and StworzXML there is no header to take a name from, and the name falls back
  // to this text.
  EDeklaracjaDektar bezNaglowka(Wersja18());
  EXPECT_EQ(bezNaglowka.PobierzKodNazwe(), "Nieokreślony");
}

TEST_P(EDeklaracjaDektarTest, CzytnikPrzywracaFormularz) {
  otworz(Wersja18(), pracownik);
  wzorIft1();
  SumyDektaru::oblicz(Wersja18());
  std::string xml = deklaracja(Wersja18())->oXMLDocument->save();
  // A third group of a section is ignored; an office nobody knows keeps its code; P_10 missing is "no".
  xml.replace(xml.find("<P_62>"), 0,
              "<P_E typ=\"G\"><P_E1>9</P_E1></P_E><P_E typ=\"G\"><P_E1>8</P_E1></P_E>");
  // The 14 and the 15 below are the lengths of the texts searched for. If a text is not found,
  // replace throws and the test fails instead of passing on unchanged XML.
  xml.replace(xml.find("<P_10>2</P_10>"), 14, "");
  xml.replace(xml.find("<KodUrzedu>1471"), 15, "<KodUrzedu>9999");
  GOkno().closeAll();
  formHost().JestFormularz = false;
  otworz(Wersja18(), pracownik, true);
  formHost().FormEdeklaracjaNumerReferencyjny = "ABC";
  // Status "0" must leave position 3 empty, while another status is shown as it is. The second
  // pass reads into the same form, so reading twice must not add up or leave remains.
  for (const char* status : {"0", "200"}) {
    formHost().FormEdeklaracjaStatus = status;
    EDeklaracjaDektar d(Wersja18());
    // The document is supplied directly, in place of the one Stworz and StworzXML would write from
    // the form.
    d.oXMLDocument = std::make_shared<XmlDocument>();
    ASSERT_TRUE(d.oXMLDocument->load(xml));
    d.WypelnijFormularzPodgladu();
    EXPECT_EQ(mapa().T(2), "ABC");
    EXPECT_EQ(mapa().T(3), std::string(status) == "0" ? "" : "200");
  }
  EXPECT_EQ(mapa().T(6), "9999");
  EXPECT_EQ(mapa().T(10), "2");
  EXPECT_EQ(mapa().TSub(1081, 1), "19.50");
  // The sample has one group of section E, so the first inserted group, with 9, becomes row 1082;
  // the one with 8 would be the third and is dropped.
  EXPECT_EQ(mapa().TSub(1082, 1), "9.00");
  EXPECT_EQ(mapa().TSub(9, 1), "Kowalski & Syn <Łódź> \"Hurt\"");
  EXPECT_EQ(mapa().T(8), "1");
  EXPECT_EQ(mapa().T(73), "15012026");
  EXPECT_EQ(mapa().T(4), "01012025");
}

TEST_P(EDeklaracjaDektarTest, KorektaZUzasadnieniemDolaczaOrdZu) {
  otworz(Wersja18(), pracownik);
  wzorIft1RKorekta();
  const std::string xml = deklaracja(Wersja18())->oXMLDocument->save();
  GOkno().closeAll();
  formHost().JestFormularz = false;
  otworz(Wersja18(), pracownik, true);
  EDeklaracjaDektar d(Wersja18());
  d.oXMLDocument = std::make_shared<XmlDocument>();
  ASSERT_TRUE(d.oXMLDocument->load(xml));
  d.WypelnijFormularzPodgladu();
  ASSERT_NE(formHost().FOrdZu, nullptr);
  EXPECT_EQ(formHost().FOrdZu->Pole[PolaOrdZuV3::kUzasadnienie]->tresc(),
            "Korekta: błędna kwota & stawka <20%> w \"K\"");
  // The form keeps the owner's name as one text, "Nowak-Żółć Jan"; the ORD-ZU page gets the
  // surname alone in this field.
  EXPECT_EQ(formHost().FOrdZu->Pole[PolaOrdZuV3::kNazwiskoPlatnika]->tresc(), "Nowak-Żółć");
  // The justification must reach the frame's FormData as well as the page's field.
  EXPECT_EQ(fd(205), "Korekta: błędna kwota & stawka <20%> w \"K\"");
  EXPECT_EQ(mapa().TSub(9, 2), "Nowak-Żółć Jan");
  EXPECT_EQ(mapa().T(73), "") << "an IFT-1R reads back without position 73";
}

// Runs each test above on both data backends; without it the TEST_P bodies would not be run.
KSIEGI_BOTH_BACKENDS(EDeklaracjaDektarTest);

}  // namespace
}  // namespace dektar::testy
