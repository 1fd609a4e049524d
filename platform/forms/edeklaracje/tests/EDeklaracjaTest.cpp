// The e-declaration base: the tree a form's subclass builds written as XML (namespaces first, prefixed
// parts, empty optional parts left out, amounts in the schema's formats, text escaped), the converters,
// and the sending window that saves a declaration, keeps it as sent and lists it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/forms/edeklaracje/EDEKLARACJA.h"
#include "platform/forms/edeklaracje/EDEKLARACJAADRESPOLSKI.h"
#include "platform/forms/edeklaracje/EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJ.h"
#include "platform/forms/edeklaracje/EDEKLARACJAIDENTYFIKATOROSOBYNIEFIZYCZNEJ.h"
#include "platform/forms/edeklaracje/OknoWysylkiEDeklaracji.h"
#include "platform/forms/edeklaracje/WierszeInterfejsu.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PelnyDysk.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/PoleZwijane.h"

namespace platform {
namespace {

// Checks the declaration base through a small made-up declaration, Proba, whose values are picked
// to hit escaping, rounding and the leaving out of empty parts. One test reads the XML it yields,
// another the static converters. The window tests activate a Proba under a scripted front end,
// press the window's buttons and compare the messages shown, the file written and the record kept.
// Proba is also registered as a class, because the window rebuilds a sent declaration from its
// stored class name.
class Proba : public EDEKLARACJA {
 public:
  std::string className() const override { return "EDeklaracjaProba"; }
  std::string nazwa = "Kowalski & Syn <\"Łódź\">";
  EDEKLARACJA& Stworz() override {
    // Drops the positions of an earlier build, so that calling Stworz again on the same object
    // does not add them a second time.
    usunPozycje();
    oNaglowek = std::make_shared<EDEKLARACJANAGLOWEK>();
    oNaglowek->oKodFormularza = std::make_shared<EDEKLARACJANAGLOWEKKODFORMULARZA>();
    oNaglowek->oKodFormularza->Stworz("PRÓBA", "PRÓBA (1)", "PIT", "Z", "1-0E");
    oNaglowek->cWariantFormularza = "1";
    oNaglowek->lCelZlozeniaWymagany = true;
    oNaglowek->cCelZlozenia = "1";
    oNaglowek->cCelZlozeniaPoz = "P_7";
    oNaglowek->cKodUrzedu = "1471";
    oPodmiot = std::make_shared<EDEKLARACJAPODMIOTDOWOLNY>();
    oPodmiot->cRola = "Płatnik";
    auto osoba = std::make_shared<EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJ>();
    // Puts the person's child elements in the second namespace, giving etd:Nazwisko; the prefix is
    // bound by przestrzenieNazw, without which the XML would not be namespace-correct.
    osoba->cPrzedrostekDlaDzieci = "etd:";
    osoba->cNIP = "5260250274";
    osoba->lPominPESEL = true;
    // The last word becomes the first name and the rest the surname: "Kowalski & Syn" and
    // <"Łódź">, so both parts carry characters that XML must escape.
    osoba->parsujNazwiskoIImie(nazwa);
    oPodmiot->oOsoba = osoba;
    oPodmiot->oAdres = std::make_shared<EDEKLARACJAADRES>();
    auto adres = std::make_shared<EDEKLARACJAADRESPOLSKI>();
    adres->cKodKraju = "PL";
    adres->cMiejscowosc = "Łódź";
    oPodmiot->oAdres->oAdres = adres;
    // This kind of amount is written in whole złoty with halves going up: 1000.50 becomes 1001.
    DodajPozycjeKwoteCNieujemna("P_35", Decimal::parse("1000.50"));
    EDEKLARACJAGRUPA& grupa = DodajGrupe("P_E");
    grupa.dodajAtrybut("typ", "G");
    DodajPozycjeKwote2("P_E1", Decimal::parse("19.5"), true, &grupa);
    // Written with two decimals, halves going up, so 0.005 becomes 0.01; the group passed last
    // makes it a child of P_E.
    DodajPozycjeKwote2Nieujemna("P_E2", Decimal::parse("0.005"), true, &grupa);
    DodajPozycjeWyborTakNie("P_10", Value("2"));
    cPouczenie = "1";
    return *this;
  }

 protected:
  std::vector<std::pair<std::string, std::string>> przestrzenieNazw() const override {
    return {{"xmlns", "http://example.invalid/proba/"}, {"xmlns:etd", "http://example.invalid/etd/"}};
  }
};

// The name must match Proba's className(), since that is what the window stores and later asks the
// registry for.
const ClassRegistrar kProba{ClassDef("EDeklaracjaProba").inherits("EDEKLARACJA").creates([](const Args&) {
  return std::shared_ptr<Object>(std::make_shared<Proba>());
})};

TEST(EDeklaracja, DrzewoJakoXml) {
  Proba d;
  d.Stworz();
  d.StworzXML();
  const std::string xml = d.oXMLDocument->save();
  EXPECT_NE(
      xml.find(
          "<Deklaracja xmlns=\"http://example.invalid/proba/\" xmlns:etd=\"http://example.invalid/etd/\">"),
      std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<KodFormularza kodSystemowy=\"PRÓBA (1)\" kodPodatku=\"PIT\" rodzajZobowiazania=\"Z\" "
                     "wersjaSchemy=\"1-0E\">PRÓBA</KodFormularza>"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<etd:Nazwisko>Kowalski &amp; Syn</etd:Nazwisko>"), std::string::npos) << xml;
  // In element text the angle brackets are escaped while the quotation marks stay as they are.
  EXPECT_NE(xml.find("<etd:ImiePierwsze>&lt;\"Łódź\"&gt;</etd:ImiePierwsze>"), std::string::npos) << xml;
  // The address was given a country and a town but no street, so the tag must not appear even
  // empty.
  EXPECT_EQ(xml.find("Ulica"), std::string::npos) << "an empty optional part is left out";
  EXPECT_NE(xml.find("<P_35>1001</P_35>"), std::string::npos) << "whole złoty, half up";
  EXPECT_NE(xml.find("<P_E typ=\"G\">"), std::string::npos);
  EXPECT_NE(xml.find("<P_E1>19.50</P_E1>"), std::string::npos);
  EXPECT_NE(xml.find("<P_E2>0.01</P_E2>"), std::string::npos);
  EXPECT_NE(xml.find("<Pouczenia>1</Pouczenia>"), std::string::npos);

  XmlDocument ponownie;
  ASSERT_TRUE(ponownie.load(xml)) << "well-formed";
  // The path names the elements without the etd prefix although they were written with it, and the
  // value comes back unescaped.
  EXPECT_EQ(ponownie.selectValue("/Deklaracja/Podmiot1/OsobaFizyczna/Nazwisko"), "Kowalski & Syn");
  EXPECT_EQ(d.PrzywrocPozycje("P_10"), std::optional<std::string>("2"));
  // A position that was never added answers nullopt, which a caller can tell from one that is
  // present but empty.
  EXPECT_EQ(d.PrzywrocPozycje("P_99"), std::nullopt);
  EXPECT_EQ(d.PobierzKodNazwe(), "PRÓBA (1)");
}

TEST(EDeklaracja, Konwertery) {
  EXPECT_EQ(EDEKLARACJA::PrzygotujNIP("PL 526-025-02-74"), "5260250274");
  // Dates come as eight digits, day first, with or without dots, and leave as year-month-day;
  // PrzywrocDate turns them back into the bare digits.
  EXPECT_EQ(EDEKLARACJA::PrzygotujDate("15031990"), "1990-03-15");
  EXPECT_EQ(EDEKLARACJA::PrzygotujDate("15.03.1990"), "1990-03-15");
  EXPECT_EQ(EDEKLARACJA::PrzygotujDate(""), "");
  EXPECT_EQ(EDEKLARACJA::PrzywrocDate("1990-03-15"), "15031990");
  EXPECT_EQ(EDEKLARACJA::PrzywrocDate(""), "");
  EXPECT_EQ(EDEKLARACJA::PrzygotujKodKraju(" de "), "DE");
  EXPECT_EQ(EDEKLARACJA::PrzygotujKodUrzedu("1471"), "1471");
  // The office may be given by its code or by its full name; both lead to 1471.
  EXPECT_EQ(EDEKLARACJA::PrzygotujKodUrzedu("Pierwszy Urząd Skarbowy Warszawa-Śródmieście"), "1471");
  EXPECT_EQ(EDEKLARACJA::ZdekodujKodUrzedu("1471"), "Pierwszy Urząd Skarbowy Warszawa-Śródmieście");
  EXPECT_EQ(EDEKLARACJA::ZdekodujKodUrzedu("9999"), "9999") << "an office not on the list keeps its code";
  // An empty code gives the fixed text for an unknown office, unlike 9999 above, which comes back
  // unchanged.
  EXPECT_EQ(EDEKLARACJA::ZdekodujKodUrzedu(""), EDEKLARACJA::kNieznanyUrzad);
  EXPECT_TRUE(EDEKLARACJA::SprawdzKodUrzedu("1471"));
  EXPECT_FALSE(EDEKLARACJA::SprawdzKodUrzedu("9999"));
  EXPECT_TRUE(EDEKLARACJA::SprawdzCelZlozenia("2"));
  EXPECT_EQ(EDEKLARACJA::ZdekodujCelZlozenia("2"), "korekta deklaracji");
}

class OknoWysylkiTest : public testing::DataTest {
 protected:
  // A declaration activated, its sending window worked through by the steps.
  static std::shared_ptr<Proba> wyslij(ModalScript::Step kroki) {
    auto skrypt = std::make_shared<ModalScript>();
    skrypt->then("Wysyłka e-deklaracji", std::move(kroki));
    auto d = std::make_shared<Proba>();
    {
      // The scripted front end must be in place while Aktywuj runs, because the modal window is
      // worked through inside that call.
      FrontEndScope zakres(skrypt);
      d->Aktywuj();
    }
    // If the window had never opened, its step would be left over and the assertions inside it
    // would have been skipped silently.
    EXPECT_TRUE(skrypt->finished()) << (skrypt->faults().empty() ? "" : skrypt->faults()[0]);
    return d;
  }
  static std::string zawartosc(const std::string& plik) {
    // Binary mode keeps line ends untouched, so the content can be compared with save() byte for
    // byte.
    std::ifstream wejscie(plik, std::ios::binary);
    std::stringstream zapisany;
    zapisany << wejscie.rdbuf();
    return zapisany.str();
  }
};

TEST_P(OknoWysylkiTest, ZapisujeOznaczaIPokazujeWyslane) {
  const std::string plik = root() + "deklaracja.xml";
  ScriptedDialogs dialogi(
      {{DialogKind::Powiadomienie, "Zapisano e-deklarację w pliku"},
       {DialogKind::Niepowodzenie, "Podaj numer referencyjny"},
       {DialogKind::Powiadomienie, "oznaczono jako wysłaną (numer referencyjny ABC123)"}});
  const auto d = wyslij([&](Window& okno) {
    okno.field("Plik").enter(plik);
    okno.button("Zapisz do pliku").press();
    // Pressed before a number is entered: the refusal comes ahead of RecAppend, so no record is
    // left behind and the list below has just one sent entry.
    okno.button("Oznacz jako wysłaną").press();
    okno.field("Numer referencyjny").enter("ABC123");
    okno.field("Status").enter("200");
    okno.button("Oznacz jako wysłaną").press();
    okno.button("Zamknij").press();
  });
  dialogi.finish();

  EXPECT_EQ(zawartosc(plik), d->oXMLDocument->save());

  // The declaration kept as sent is listed, and made again from its class and XML.
  OknoWysylkiEDeklaracji okno(std::make_shared<Proba>());
  auto& lista = okno.field("Deklaracja");
  auto* zwijane = dynamic_cast<PoleZwijane*>(&lista);
  ASSERT_NE(zwijane, nullptr);
  // Entry 0 here is the new declaration and entry 1 the sent one; the window's own positions count
  // from 1, hence deklaracja(2) below.
  ASSERT_EQ(zwijane->items().size(), 2u);
  EXPECT_NE(zwijane->items()[1].find("nr ABC123"), std::string::npos) << zwijane->items()[1];
  auto wyslana = okno.deklaracja(2);
  EXPECT_EQ(wyslana->className(), "EDeklaracjaProba");
  EXPECT_EQ(wyslana->oXMLDocument->save(), d->oXMLDocument->save());
}

// The fault this pins: on a full disk a declaration cut short could be left under the file's name.
TEST_P(OknoWysylkiTest, OnAFullDiskNothingIsReportedSavedAndTheFileStaysAsItWas) {
  const std::string plik = root() + "deklaracja.xml";
  // The temporary stream closes at the end of the statement, so the old content is on disk before
  // the window tries to replace it.
  std::ofstream(plik) << "<poprzednia/>";
  ScriptedDialogs dialogi({{DialogKind::Niepowodzenie,
                            "Nie udało się zapisać e-deklaracji. Nie można zapisać pliku " + plik + ": "}});
  dialogi.strict();
  wyslij([&](Window& okno) {
    okno.field("Plik").enter(plik);
    {
      // The full disk lasts just for this press; the inner block ends it before the window is
      // closed.
      const testing::PelnyDysk pelny(64);
      okno.button("Zapisz do pliku").press();
    }
    okno.button("Zamknij").press();
  });
  dialogi.finish();
  EXPECT_EQ(zawartosc(plik), "<poprzednia/>");
  for (const auto& wpis : std::filesystem::directory_iterator(root())) {
    const std::string nazwa = wpis.path().filename().string();
    // Besides the target itself, no name may begin with "deklaracja", which would betray a partly
    // written helper file next to it.
    EXPECT_TRUE(nazwa == "deklaracja.xml" || nazwa.rfind("deklaracja", 0) != 0) << nazwa << " left behind";
  }
}

// The TEST_P cases above run only once they are instantiated, which this does for the fixture.
KSIEGI_BOTH_BACKENDS(OknoWysylkiTest);

}  // namespace
}  // namespace platform
