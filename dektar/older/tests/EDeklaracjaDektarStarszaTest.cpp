// The e-declaration of versions 13 to 16: per version the golden XML of an IFT-1 of a company and of an
// IFT-1R correction of an owner with its ORD-ZU attachment (version 16 in 2021 and in 2022), written from
// the form's two pages; the namespaces and schema versions by version and year; the income rows all or
// nothing, version 16's row 10 by sub-rows; the sending window's texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "DektarStarszyTest.h"
#include "dektar/current/ZapisanyDektar.h"
#include "dektar/older/EDeklaracjaDektarStarsza.h"
#include "platform/forms/ZalacznikOrdZu.h"
#include "platform/forms/edeklaracje/WierszeInterfejsu.h"
#include "platform/payroll/Pracownik.h"

namespace dektar::testy {
namespace {

// Writes the e-declaration from an open form and checks the XML against golden files or by
// position, then goes the other way, from a sent XML to a read-only form. The usual path is
// otworz, calls of pole that fill the two pages, deklaracja to build and write, and zamknij.
// wzorIft1 and wzorIft1RKorekta supply the two sample forms and share the recipient and the income
// rows. In version 16 the XML also depends on the accounting year, which is shared host state and
// has to be set before the declaration is built.
class EDeklaracjaDektarStarszaTest : public DektarStarszyTest {
 protected:
  void SetUp() override {
    DektarStarszyTest::SetUp();
    if (IsSkipped()) return;
    pracownik = DopiszPracownika("Weber", "Hans");
  }
  static std::shared_ptr<EDeklaracjaDektarStarsza> deklaracja(const WersjaDektaru& w) {
    auto d = std::make_shared<EDeklaracjaDektarStarsza>(w);
    // Stworz reads the open pages into the declaration and StworzXML writes the document from it,
    // so the order is fixed and a form must be open. A test may change the returned object and
    // call StworzXML again.
    d->Stworz();
    d->StworzXML();
    return d;
  }
  static void pole(int strona, int numer, const std::string& tekst) {
    // strona is the page number here and hides the fixture's function of that name, so the page is
    // reached through formHost().
    formHost().F[strona]->Pole[numer]->ustawTresc(tekst);
  }
  // The recipient and the rows, the same in every version's page fields.
  static void odbiorcaIWiersze(const WersjaDektaru& w) {
    // Fifteen fields follow from the surname on: 21 to 35 in 13 and 14, 19 to 33 in 15 and 16.
    const int n = w.s1.nazwiskoPodatnika;
    const char* odbiorca[] = {"Müller",           "Jürgen", "Hans", "Anna", "15031980", "München",
                              "L01X00T47",        "1",      "DE",   "DE",   "Berlin",   "10115",
                              "Unter den Linden", "5",      ""};
    for (int i = 0; i < 15; ++i) pole(1, n + i, odbiorca[i]);
    // Row 5 (B) taxed at 20, row 10 (D) without a rate; in version 16 row 10's second sub-row too.
    pole(2, 17, "0.00");
    pole(2, 18, "12000.50");
    pole(2, 19, "20.00");
    pole(2, 20, "2400.10");
    pole(2, 37, "1000.40");
    pole(2, 39, "0.00");
    if (w.numer == 16) pole(2, 45, "5.00");
  }
  // The IFT-1 of a company.
  static void wzorIft1(const WersjaDektaru& w) {
    pole(1, 1, "526-025-02-74");
    pole(1, 2, "01012021");
    pole(1, 3, "31122021");
    pole(1, 4, "1471");
    pole(1, 5, "1");
    pole(1, 6, "1");
    // The ampersand, angle brackets, quotes and Polish letters are there for XML escaping and
    // encoding to bring through.
    pole(1, w.s1.nazwa, "Kowalski & Syn <Łódź> \"Hurt\"");
    if (w.s1.regon > 0) pole(1, w.s1.regon, " 012345678 ");
    // The address starts right after the birth date, at 11 with REGON and 10 without. Its tenth
    // value, the post office, has a field in 13 and 14 only, so 15 and 16 stop after nine, at
    // field 18, just before the recipient.
    const int a = w.s1.regon > 0 ? 11 : 10;
    const char* adres[] = {"PL", "łódzkie", "Łódź", "Łódź",   "Piotrkowska",
                           "10", "",        "Łódź", "90-001", "Łódź 1"};
    for (int i = 0; i < (w.s1.regon > 0 ? 10 : 9); ++i) pole(1, a + i, adres[i]);
    odbiorcaIWiersze(w);
    // Field 41, or 49 in version 16, is the first date after the income rows; filling it makes the
    // declaration an IFT-1.
    const int d = w.polaStron[1] - 6;
    pole(2, d, "15012022");
    pole(2, d + 1, "20012022");
  }
  // The IFT-1R correction of an owner who is a natural person, with ORD-ZU.
  static void wzorIft1RKorekta(const WersjaDektaru& w) {
    pole(1, 1, "1234563218");
    pole(1, 2, "15032021");
    pole(1, 3, "31122021");
    pole(1, 4, "1435");
    pole(1, 5, "2");
    pole(1, 6, "2");
    pole(1, w.s1.nazwiskoIImie, "Nowak-Żółć Jan");
    pole(1, w.s1.urodzenie, "30041975");
    const int a = w.s1.regon > 0 ? 11 : 10;
    const char* adres[] = {"PL", "mazowieckie", "Warszawa", "Warszawa", "",
                           "1",  "2",           "Warszawa", "00-001",   ""};
    for (int i = 0; i < (w.s1.regon > 0 ? 10 : 9); ++i) pole(1, a + i, adres[i]);
    odbiorcaIWiersze(w);
    // Of the two dates only the second is given: with the first empty, the header's code becomes
    // IFT-1R.
    pole(2, w.polaStron[1] - 5, "20012022");
    // The attachment has to exist before its justification can be typed, in field 14 of the 2012
    // page or 11 of the later one. A failed ASSERT_TRUE returns from this helper, not from the
    // calling test.
    ASSERT_TRUE(w.ordZu2012 ? OBSLUZDOLACZANIEORDZUV2V2012(true) : OBSLUZDOLACZANIEORDZUV3(true));
    formHost().FOrdZu->Pole[w.ordZu2012 ? 14 : 11]->ustawTresc(
        "Korekta: błędna kwota & stawka <20%> w \"D\"");
  }
  // Compares with the golden file; a difference leaves what was written beside the test's temporary
  // files for a look.
  static void porownaj(const std::string& xml, const std::string& nazwa) {
    const std::string wzor = plik(nazwa);
    if (xml == wzor) return;
    const std::string obok = (std::filesystem::temp_directory_path() / (nazwa + ".napisane")).string();
    // Binary mode keeps the line ends as they are in the string, so the file can be compared byte
    // for byte with the golden one. ADD_FAILURE is not fatal, so the remaining cases are still
    // compared.
    std::ofstream(obok, std::ios::binary) << xml;
    ADD_FAILURE() << nazwa << " differs; written: " << obok;
  }
  long long pracownik = 0;
};

TEST_P(EDeklaracjaDektarStarszaTest, WzorcoweXmlKazdejWersji) {
  struct Przypadek {
    const WersjaDektaru* w;
    int rok;
    const char* ift1;
    const char* ift1R;
  };
  // Version 16 comes twice because its schemas change with the accounting year 2022. The samples'
  // dates do not follow the year, so the golden files of 2017 hold a period in 2021 too.
  for (const Przypadek& p : {Przypadek{&Wersja13(), 2017, "IFT-1_13.xml", "IFT-1R_13_ORD-ZU.xml"},
                             {&Wersja14(), 2018, "IFT-1_14.xml", "IFT-1R_14_ORD-ZU.xml"},
                             {&Wersja15(), 2019, "IFT-1_15.xml", "IFT-1R_15_ORD-ZU.xml"},
                             {&Wersja16(), 2021, "IFT-1_16_2021.xml", "IFT-1R_16_2021_ORD-ZU.xml"},
                             {&Wersja16(), 2022, "IFT-1_16_2022.xml", "IFT-1R_16_2022_ORD-ZU.xml"}}) {
    host().RokKsiegowy = p.rok;
    otworz(*p.w, pracownik);
    wzorIft1(*p.w);
    porownaj(deklaracja(*p.w)->oXMLDocument->save(), p.ift1);
    zamknij();
    // Reopened so that the correction starts from empty fields; the first date left over from the
    // IFT-1 would change its form code.
    otworz(*p.w, pracownik);
    wzorIft1RKorekta(*p.w);
    porownaj(deklaracja(*p.w)->oXMLDocument->save(), p.ift1R);
    zamknij();
  }
}

TEST_P(EDeklaracjaDektarStarszaTest, PrzestrzenieNazwIWersjeSchematu) {
  struct Przypadek {
    int rok;
    const char* kod;  // the header's system code, as a test sets it
    const char* wzor;
    const char* schemat;
  };
  otworz(Wersja16(), pracownik);
  // The last case gives version 16 the code of version 15: it gets the IFT-1R address, so the
  // IFT-1 namespace is tied to the exact text "IFT-1 (16)" and a near match does not get it.
  for (const Przypadek& p : {Przypadek{2021, "IFT-1 (16)", "/wzor/2021/01/18/10306/", "1-0E"},
                             {2021, "IFT-1R (16)", "/wzor/2021/01/15/10301/", "1-0E"},
                             {2022, "IFT-1 (16)", "/wzor/2022/03/28/11451/", "2-0E"},
                             {2023, "IFT-1R (16)", "/wzor/2022/03/28/11450/", "2-0E"},
                             {2023, "IFT-1 (15)", "/wzor/2022/03/28/11450/", "2-0E"}}) {
    host().RokKsiegowy = p.rok;
    // Field 49 is position 74, the date that decides the code. It is emptied for the IFT-1R cases
    // because the form stays open through the loop.
    pole(2, 49, StartsWith(p.kod, "IFT-1 (") ? "15012022" : "");
    auto d = deklaracja(Wersja16());
    EXPECT_EQ(d->oNaglowek->oKodFormularza->cKodSystemowy,
              StartsWith(p.kod, "IFT-1 (") ? "IFT-1 (16)" : "IFT-1R (16)");
    // StworzXML takes the namespace from the header's code as it stands at that moment, so the
    // code can be replaced after Stworz and the document written again.
    d->oNaglowek->oKodFormularza->cKodSystemowy = p.kod;
    d->StworzXML();
    const std::string xml = d->oXMLDocument->save();
    EXPECT_NE(xml.find(std::string("xmlns=\"http://crd.gov.pl") + p.wzor + "\""), std::string::npos)
        << p.rok << " " << p.kod;
    EXPECT_NE(xml.find(std::string("xmlns:tns=\"http://crd.gov.pl") + p.wzor + "\""), std::string::npos);
    EXPECT_NE(xml.find(std::string("wersjaSchemy=\"") + p.schemat + "\""), std::string::npos) << p.rok;
    // The declarations are expected in the order etd, kusex, tns, zzu; of the four versions, 16
    // alone has kusex.
    EXPECT_LT(xml.find("xmlns:etd"), xml.find("xmlns:kusex"));
    EXPECT_LT(xml.find("xmlns:kusex"), xml.find("xmlns:tns"));
    EXPECT_LT(xml.find("xmlns:tns"), xml.find("xmlns:zzu"));
  }
  zamknij();
  for (const WersjaDektaru* w : {&Wersja13(), &Wersja14(), &Wersja15()}) {
    otworz(*w, pracownik);
    const std::string xml = deklaracja(*w)->oXMLDocument->save();
    EXPECT_EQ(xml.find("xmlns:kusex"), std::string::npos) << w->numer;
    EXPECT_NE(xml.find(w->numer == 14 ? "wersjaSchemy=\"1-1E\"" : "wersjaSchemy=\"1-0E\""),
              std::string::npos);
    zamknij();
  }
}

TEST_P(EDeklaracjaDektarStarszaTest, WierszeWszystkoAlboNicIPodwiersze) {
  otworz(Wersja16(), pracownik);
  pole(2, 3, "19.50");  // a rate alone: the row is written whole, zeros included
  pole(2, 37, "1.00");
  pole(2, 45, "3.00");  // sub-rows 1 and 3, none in 2
  auto d = deklaracja(Wersja16());
  const std::string xml = d->oXMLDocument->save();
  const XmlNode pozycje = d->oXMLDocument->selectSingleNode("/Deklaracja/PozycjeSzczegolowe");
  ASSERT_TRUE(pozycje);
  // "-" stands for an absent element, which keeps it apart from one written empty.
  const auto wartosc = [](const XmlNode& w, const char* s) { return w.selectTextValue(s).value_or("-"); };
  // In version 16 field k of the first nine rows is position 33 + k, so field 3 is P_36 and its
  // row runs from P_34 to P_37. Zeros in these rows are written as "0", those of row 10 as "0.00".
  EXPECT_EQ(wartosc(pozycje, "/P_34"), "0") << xml;
  EXPECT_EQ(wartosc(pozycje, "/P_35"), "0");
  EXPECT_EQ(wartosc(pozycje, "/P_36"), "19.50");
  EXPECT_EQ(wartosc(pozycje, "/P_37"), "0");
  EXPECT_EQ(wartosc(pozycje, "/P_38"), "-") << "an all-zero row is left out";
  const std::vector<XmlNode> grupy = pozycje.select("/P_D");
  // The empty sub-row 2 produces no group at all, so sub-row 3 becomes the second P_D.
  ASSERT_EQ(grupy.size(), 2u);
  EXPECT_EQ(wartosc(grupy[0], "/P_D70"), "1.00");
  EXPECT_EQ(wartosc(grupy[0], "/P_D73"), "0.00");
  EXPECT_EQ(wartosc(grupy[1], "/P_D70"), "3.00") << "sub-row 3, not 2";
  EXPECT_EQ(wartosc(pozycje, "/P_74"), "-") << "no dates filled, none written";
  EXPECT_EQ(wartosc(pozycje, "/P_75"), "-");
  zamknij();
  otworz(Wersja14(), pracownik);
  pole(2, 37, "1.4");
  auto d14 = deklaracja(Wersja14());
  const XmlNode pozycje14 = d14->oXMLDocument->selectSingleNode("/Deklaracja/PozycjeSzczegolowe");
  // Version 14 numbers its positions one higher, field k as 34 + k: field 37 is P_71, and the
  // first date, field 41, is P_75.
  EXPECT_EQ(wartosc(pozycje14, "/P_71"), "1.40") << "row 10 of 13 to 15: plain positions, two decimals";
  EXPECT_EQ(wartosc(pozycje14, "/P_74"), "0.00");
  EXPECT_EQ(wartosc(pozycje14, "/P_75"), "-");
  EXPECT_NE(wartosc(pozycje14, "/P_76"), "-") << "13 and 14 always write the date passed to the taxpayer";
  EXPECT_EQ(d14->oNaglowek->oKodFormularza->cKodSystemowy, "IFT-1R (14)");
}

TEST_P(EDeklaracjaDektarStarszaTest, OpisWOknieWysylki) {
  for (const WersjaDektaru* w : wersje()) {
    otworz(*w, pracownik);
    wzorIft1(*w);
    auto d = deklaracja(*w);
    // The page's 01012021 is turned into 2021-01-01. The name is the one typed on the form, not
    // the employee record's Weber.
    EXPECT_EQ(d->PobierzKodNazwe(),
              "IFT-1 (" + std::to_string(w->numer) + ") Müller Jürgen od 2021-01-01 do 2021-12-31");
    WierszeInterfejsu wiersze;
    d->WypelnijWierszeIntefejsu(wiersze);
    // The texts are joined into one string, so a label is found wherever the rows place it. The
    // identification number's label follows wierszeNrId, off in 13, and the date's follows
    // pozycjaDatyPrzekazania, null before 15.
    std::string opis;
    for (const auto& wiersz : wiersze.wiersze())
      for (const auto& element : wiersz.elementy) opis += element.tekst + "|";
    EXPECT_EQ(opis.find("Numer identyfikacyjny") != std::string::npos, w->numer != 13) << w->numer;
    EXPECT_EQ(opis.find("Data przekazania") != std::string::npos, w->numer >= 15) << w->numer;
    EXPECT_TRUE(d->MoznaObejrzecFormularz());
    zamknij();
  }
}

// A round trip in eight runs, four versions by two samples: the form is written, closed, previewed
// from its XML in a fresh declaration, and written again.
TEST_P(EDeklaracjaDektarStarszaTest, PodgladWyslanejOddajeFormularz) {
  for (const WersjaDektaru* w : wersje()) {
    for (bool korekta : {false, true}) {
      otworz(*w, pracownik);
      if (korekta)
        wzorIft1RKorekta(*w);
      else
        wzorIft1(*w);
      const std::string xml = deklaracja(*w)->oXMLDocument->save();
      zamknij();

      auto wyslana = std::make_shared<EDeklaracjaDektarStarsza>(*w);
      // The fresh declaration gets its document from the text and skips Stworz; ObejrzyjFormularz
      // opens the form from that document.
      wyslana->oXMLDocument = std::make_shared<XmlDocument>();
      ASSERT_TRUE(wyslana->oXMLDocument->load(xml));
      wyslana->ObejrzyjFormularz(Value("REF-2021-1"), Value("200"), Value(), Value(), Value());
      const std::string opis = std::to_string(w->numer) + (korekta ? " IFT-1R" : " IFT-1");
      ASSERT_TRUE(formHost().FormTylkoPodglad) << opis;
      EXPECT_EQ(formHost().OknoFormularza->title(), "IFT-1/IFT-1R - podgląd na podstawie e-deklaracji");
      // 36 in 13 and 14, 34 in 15 and 16: the field right after the recipient's fifteen.
      const int numer = w->polaStron[0] - 3;
      EXPECT_EQ(strona(1).Pole[numer]->tresc(), "REF-2021-1") << opis;
      EXPECT_EQ(strona(1).Pole[numer]->kolorTla, formHost().FormSzary);
      if (korekta) {
        EXPECT_EQ(strona(1).Pole[w->s1.nazwiskoIImie]->tresc(), "Nowak-Żółć, Jan") << "the preview's \", \"";
        ASSERT_NE(formHost().FOrdZu, nullptr) << opis;
        EXPECT_EQ(formHost().FOrdZu->Pole[w->ordZu2012 ? 14 : 11]->tresc(),
                  "Korekta: błędna kwota & stawka <20%> w \"D\"");
      }
      // Written again from the preview, the declaration is the one sent (versions 13 and 14 read back
      // only the first of their two dates, P_75, as the date of the IFT-1).
      std::string ponownie = deklaracja(*w)->oXMLDocument->save();
      std::string wyslany = xml;
      if (!w->mapa()) {
        // The whole line goes, newline included, from both texts, so the rest is still compared
        // exactly.
        for (std::string* t : {&ponownie, &wyslany}) {
          const size_t od = t->find("    <P_76");
          if (od != std::string::npos) t->erase(od, t->find('\n', od) + 1 - od);
        }
      }
      EXPECT_EQ(ponownie, wyslany) << opis;
      EXPECT_EQ(strona(2).Pole[19]->tresc(), "20.00") << "a rate with two decimals";
      const int data = w->polaStron[1] - 6;
      EXPECT_EQ(strona(2).Pole[data]->tresc(), korekta ? "" : "15012022") << opis;
      if (w->mapa()) {
        EXPECT_EQ(strona(2).Pole[data + 1]->tresc(), "20012022") << opis << ": each date on its own";
      }
      // Read-only: nothing is saved for the employee the preview names.
      EXPECT_TRUE(ZapisanyDektar::zapisz(*w));
      // zapisz reports success on a read-only form without storing anything, so the stored text
      // has to be looked at as well.
      EXPECT_EQ(FormularzPracownika::odczytaj(formHost().DektarPracownik).value_or(""), "");
      zamknij();
      // zamknij leaves the preview flag alone, so it is cleared here before the next pass opens a
      // form to type into.
      formHost().FormTylkoPodglad = false;
    }
  }
}

TEST_P(EDeklaracjaDektarStarszaTest, PodgladCzwartejGrupyIBrakujacychPozycji) {
  // A sent version 16 declaration with four P_D groups, no P_75 and a rate of 12.
  std::string xml = plik("IFT-1R_16_2021_ORD-ZU.xml");
  // Goes in twice where P_75 stood, after the file's own two groups. Groups are matched to
  // sub-rows by their order, so 7.00 comes third and 9.00 fourth.
  const std::string grupa =
      "    <P_D>\n      <P_D70>7.00</P_D70>\n      <P_D71>0.00</P_D71>\n      <P_D72>12</P_D72>\n"
      "      <P_D73>0.00</P_D73>\n    </P_D>\n";
  const size_t data = xml.find("    <P_75>");
  ASSERT_NE(data, std::string::npos);
  xml.erase(data, xml.find('\n', data) + 1 - data);
  xml.insert(data, grupa + Replace(grupa, "7.00", "9.00"));
  host().RokKsiegowy = 2021;
  auto wyslana = std::make_shared<EDeklaracjaDektarStarsza>(Wersja16());
  wyslana->oXMLDocument = std::make_shared<XmlDocument>();
  ASSERT_TRUE(wyslana->oXMLDocument->load(xml));
  wyslana->ObejrzyjFormularz(Value("REF"), Value(), Value(), Value(), Value());
  EXPECT_EQ(strona(2).Pole[37]->tresc(), "1000.40");
  // The sample typed 5.00 into field 45, in sub-row 3; as the second group of the file it comes
  // back in sub-row 2, at field 41.
  EXPECT_EQ(strona(2).Pole[41]->tresc(), "5.00");
  EXPECT_EQ(strona(2).Pole[45]->tresc(), "7.00") << "the third group fills sub-row 3, the fourth is ignored";
  EXPECT_EQ(strona(2).Pole[47]->tresc(), "12.00") << "a rate with two decimals";
  EXPECT_EQ(strona(2).Pole[50]->tresc(), "") << "no P_75, an empty position 75";
  EXPECT_EQ(strona(2).Pole[1]->tresc(), "") << "a row the declaration does not carry stays empty";
}

KSIEGI_BOTH_BACKENDS(EDeklaracjaDektarStarszaTest);

}  // namespace
}  // namespace dektar::testy
