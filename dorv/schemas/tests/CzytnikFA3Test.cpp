// The FA(3) reader on the published sample, worked out by hand, and on damaged and split invoices.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "FakturaTestowa.h"
#include "OpcjeWpisuZastepcze.h"
#include "dorv/schemas/FA_VAT_1.h"
#include "dorv/schemas/FA_VAT_2.h"
#include "dorv/schemas/FA_VAT_3.h"
#include "platform/core/Text.h"
#include "platform/data/dictionary/KURS.h"
#include "platform/data/dictionary/ROK.h"
#include "platform/services/Firma.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestCompany.h"
#include "podstawy/dictionary/TOWAR.h"

namespace dorv {
namespace {

std::string pary(const PolaImportu& d) {
  std::string tekst;
  for (const auto& [nazwa, wartosc] : d.pola())
    tekst += nazwa + " = " +
             (wartosc.isNumber() ? wartosc.asNumber().toString(2)
              : wartosc.isDate() ? wartosc.asDate().toIso()
                                 : wartosc.toText()) +
             "\n";
  return tekst;
}

// What the import's staging writer makes of a document's pairs, by its rules: an empty name, INDEX and a
// NIL value are skipped; an amount (a number of a field with decimals) is added to what the field holds,
// but KURS and KWOTA take the value given, as every other value does. KOLUMNA and REJESTR are the
// staging table's whole numbers.
std::map<std::string, platform::Value> wystaw(const PolaImportu& d) {
  std::map<std::string, platform::Value> wiersz;
  for (const auto& [nazwa, wartosc] : d.pola()) {
    if (nazwa.empty() || nazwa == "INDEX" || wartosc.isNil()) continue;
    platform::Value& pole = wiersz[nazwa];
    const bool kwota = wartosc.isNumber() && pole.isNumber() && nazwa != "KURS" && nazwa != "KWOTA" &&
                       nazwa != "KOLUMNA" && nazwa != "REJESTR";
    pole = kwota ? platform::Value(pole.asNumber() + wartosc.asNumber()) : wartosc;
  }
  return wiersz;
}

std::string kwota(const std::map<std::string, platform::Value>& wiersz, const std::string& nazwa) {
  const auto pole = wiersz.find(nazwa);
  return pole == wiersz.end() ? "brak" : pole->second.asNumber().toString(2);
}

class CzytnikFA3Test : public platform::testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    platform::host().oFirma = std::make_shared<platform::Firma>();
    platform::host().oFirma->wVat = true;
    platform::host().oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
    testy::opcjeImportuTestu() = {};
    testy::kraje();
  }
  static std::vector<PolaImportu> czytaj(const std::string& xml) {
    auto dokument = std::make_shared<platform::XmlDocument>();
    EXPECT_TRUE(dokument->load(xml)) << dokument->error();
    FA_VAT_3 f;
    f.wczytaj(dokument);
    return f.importuj();
  }
  static std::string probka() {
    platform::XmlDocument d;
    EXPECT_TRUE(d.loadFile(std::string(KSIEGI_TESTDATA) + "/fa3-przyklad-1.xml"));
    return d.save();
  }
};

TEST_P(CzytnikFA3Test, PublishedSampleIsAPurchaseFromItsSeller) {
  platform::host().oFirma->NIP = "111-111-11-11";
  const auto dokumenty = czytaj(probka());
  ASSERT_EQ(dokumenty.size(), 1u);
  EXPECT_EQ(pary(dokumenty[0]),
            "NAZWA_PEL = Elektrownia S.A.\n"
            "NIP_KOD = \n"
            "NIP = 5265877635\n"
            "ADRES = ul. Kwiatowa 1 m. 2\n"
            "KOD = 00-001\n"
            "MIASTO = Warszawa\n"
            "KRAJ = Polska\n"
            "NUMER_DOK = FA/GRQMB-1/05/2025\n"
            "DATA = 2025-09-01\n"
            "DATA_OTRZ = 2025-09-01\n"
            "DATA_DOST = 2025-09-01\n"
            "DATA_ZDAR = 2025-09-01\n"
            "DATA_SPRZ = 2025-09-01\n"
            "WALUTA = PLN\n"
            "NETTO22 = 43.60\n"
            "VAT22 = 10.03\n"
            "NETTO0 = 0.00\n"
            "NETTOZWOL = 0.00\n"
            "KWOTA = 53.63\n"
            "TERMIN_P = 2026-03-15\n"
            "FORMA_P = przelew\n"
            "KOLUMNA = 10.00\n"
            "REJESTR = 5.00\n");
}

TEST_P(CzytnikFA3Test, PublishedSampleOfTheCompanyIsASaleToItsBuyer) {
  platform::host().oFirma->NIP = "PL 5265877635";
  testy::opcjeImportuTestu().vat = false;
  const auto dokumenty = czytaj(probka());
  ASSERT_EQ(dokumenty.size(), 1u);
  const PolaImportu& d = dokumenty[0];
  EXPECT_EQ(d.wartosc("NAZWA_PEL").toText(), "F.H.U. Jan Kowalski");
  EXPECT_EQ(d.wartosc("NIP").toText(), "1111111111");
  EXPECT_EQ(d.wartosc("ADRES").toText(), "ul. Polna 1");
  EXPECT_EQ(d.wartosc("KOLUMNA"), platform::Value(7));
  EXPECT_EQ(d.wartosc("REJESTR"), platform::Value(0));
}

TEST_P(CzytnikFA3Test, DamagedInvoiceIsRefusedWithItsReason) {
  EXPECT_THROW(
      {
        try {
          czytaj("<Faktura><Naglowek/></Faktura>");
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "Plik nie zawiera faktury: brak elementu \"Fa\"");
          throw;
        }
      },
      std::runtime_error);
  std::string zla = probka();
  zla.replace(zla.find("<P_15>53.63"), 11, "<P_15>5x3.6");
  try {
    czytaj(zla);
    ADD_FAILURE() << "przeczytano kwotę, która nie jest liczbą";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("P_15"), std::string::npos) << e.what();
  }
}

std::string faktura(const std::string& fa) {
  return "<Faktura "
         "xmlns=\"http://crd.gov.pl/wzor/2025/06/25/13775/\"><Podmiot1><DaneIdentyfikacyjne><NIP>1111111111"
         "</NIP><Nazwa>Sprzedawca</Nazwa></DaneIdentyfikacyjne><Adres><KodKraju>PL</KodKraju><AdresL1>Polna 1"
         "</AdresL1></Adres></Podmiot1><Podmiot2><DaneIdentyfikacyjne><KodUE>BE</KodUE><NrVatUE>123</NrVatUE>"
         "<Nazwa>Nabywca</Nazwa></DaneIdentyfikacyjne><Adres><KodKraju>BE</KodKraju><AdresL1>Bruksela</"
         "AdresL1>"
         "</Adres></Podmiot2><Fa><KodWaluty>PLN</KodWaluty><P_1>2026-03-02</P_1><P_2>F/1</P_2>" +
         fa + "</Fa></Faktura>";
}

TEST_P(CzytnikFA3Test, OssRateMatchesTheCountrysRateAtTwoPlaces) {
  platform::host().oFirma->NIP = "1111111111";
  struct Przypadek {
    const char* netto;
    const char* vat;
    const char* pole;
    bool uwaga;
  };
  // Belgium's rates: 21, 12, 6 %. 7.00 on 33.33 is 21.0021 %, the basic rate at two places.
  const Przypadek przypadki[] = {{"100.00", "21.00", "NETTO22", false},
                                 {"33.33", "7.00", "NETTO22", false},
                                 {"100.00", "12.00", "NETTO07", false},
                                 {"100.00", "19.01", "NETTO22", true}};
  for (const auto& p : przypadki) {
    const auto d = czytaj(faktura(std::string("<P_13_5>") + p.netto + "</P_13_5><P_14_5>" + p.vat +
                                  "</P_14_5><P_15>1.00</P_15>"))[0];
    EXPECT_EQ(d.wartosc("TYP_FAKT"), platform::Value(21)) << p.netto << " " << p.vat;
    EXPECT_EQ(d.suma(p.pole).toString(2), p.netto) << p.netto << " " << p.vat;
    EXPECT_EQ(d.wartosc("UWAGI").isNil(), !p.uwaga) << p.netto << " " << p.vat;
    if (p.uwaga) {
      EXPECT_NE(d.wartosc("UWAGI").toText().find("Proszę sprawdzić stawkę VAT"), std::string::npos);
    }
  }
}

// A VAT group's member issuing the invoice (role 9) with the company's number: a sale to the buyer, the
// group named by Podmiot1 kept in the group's fields. Another role changes nothing: a purchase.
TEST_P(CzytnikFA3Test, VatGroupMemberIssuingIsTheSeller) {
  platform::host().oFirma->NIP = "9999999999";
  auto zDalszym = [](const char* nip, int rola) {
    std::string xml = faktura("<P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_15>123.00</P_15>");
    const std::string dalszy =
        std::string("<Podmiot3><DaneIdentyfikacyjne><NIP>") + nip +
        "</NIP><Nazwa>Członek grupy</Nazwa></DaneIdentyfikacyjne><Adres><KodKraju>PL"
        "</KodKraju><AdresL1>Długa 1</AdresL1><AdresL2>00-950 Warszawa</AdresL2></Adres>"
        "<Rola>" +
        std::to_string(rola) + "</Rola></Podmiot3>";
    xml.insert(xml.find("<Fa>"), dalszy);
    return czytaj(xml).at(0);
  };
  const auto sprzedaz = zDalszym("9999999999", 9);
  EXPECT_EQ(sprzedaz.wartosc("NAZWA_PEL").toText(), "Nabywca");
  EXPECT_EQ(sprzedaz.wartosc("NIP").toText(), "123");
  EXPECT_EQ(sprzedaz.wartosc("GV_NAZWA").toText(), "Sprzedawca");
  EXPECT_EQ(sprzedaz.wartosc("GV_NIP").toText(), "1111111111");
  EXPECT_EQ(sprzedaz.wartosc("REJESTR"), platform::Value(1));
  const auto zakup = zDalszym("9999999999", 2);
  EXPECT_EQ(zakup.wartosc("NAZWA_PEL").toText(), "Sprzedawca");
  EXPECT_TRUE(zakup.wartosc("GV_NAZWA").isNil());
  EXPECT_EQ(zakup.wartosc("REJESTR"), platform::Value(5));
}

// The invoice's own sums by rate are booked over its rows' (rows that add to a grosz less stage the
// header's amount); rows "np" and "oo" are both not-subject amounts, staged as their sum.
TEST_P(CzytnikFA3Test, HeaderSumsWinOverRowsAndNotSubjectRowsAddUp) {
  platform::host().oFirma->NIP = "9999999999";
  const auto d =
      czytaj(faktura("<P_13_1>1000.00</P_13_1><P_14_1>230.00</P_14_1><P_15>1380.00</P_15>"
                     "<FaWiersz><NrWierszaFa>1</NrWierszaFa><P_11>999.99</P_11><P_12>23</P_12></FaWiersz>"
                     "<FaWiersz><NrWierszaFa>2</NrWierszaFa><P_11>100.00</P_11><P_12>np I</P_12></FaWiersz>"
                     "<FaWiersz><NrWierszaFa>3</NrWierszaFa><P_11>50.00</P_11><P_12>oo</P_12></FaWiersz>"))
          .at(0);
  const auto wiersz = wystaw(d);
  EXPECT_EQ(kwota(wiersz, "NETTO22"), "1000.00");
  EXPECT_EQ(kwota(wiersz, "VAT22"), "230.00");
  EXPECT_EQ(kwota(wiersz, "NETTO_NP"), "150.00");
  EXPECT_EQ(kwota(wiersz, "KWOTA"), "1380.00");
}

// A foreign invoice takes the rate of the day before its issue; with no rate to be had it stages none,
// never a rate of 0, and the bookkeeper puts it in.
TEST_P(CzytnikFA3Test, ForeignInvoiceTakesTheRateOfTheDayBeforeOrNone) {
  platform::host().oFirma->NIP = "9999999999";
  auto euro = [&] {
    std::string xml = faktura("<P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_15>123.00</P_15>");
    const std::string pln = "<KodWaluty>PLN</KodWaluty>";
    xml.replace(xml.find(pln), pln.size(), "<KodWaluty>EUR</KodWaluty>");
    return czytaj(xml).at(0);
  };
  const auto bezKursu = euro();
  EXPECT_EQ(bezKursu.wartosc("WALUTA").toText(), "EUR");
  EXPECT_TRUE(bezKursu.wartosc("KURS").isNil());
  EXPECT_EQ(wystaw(bezKursu).count("KURS"), 0U);
  platform::testing::DopiszWiersz("KURS", {{kolumny::KURS::WALUTA, "EUR"},
                                           {kolumny::KURS::DATA, platform::Date::fromYmd(2026, 3, 1)},
                                           {kolumny::KURS::KURS, platform::Decimal::parse("4.2816")}});
  const auto zKursem = wystaw(euro());
  ASSERT_EQ(zKursem.count("KURS"), 1U);
  EXPECT_EQ(zKursem.at("KURS").asNumber().toString(4), "4.2816");
}

// The groups GTU_01 to GTU_12 flag the document; GTU_13 (transport services) adds no flag. Without a
// delivery date every date of the document is the issue date.
TEST_P(CzytnikFA3Test, GoodsGroupsAndDatesWithoutDelivery) {
  platform::host().oFirma->NIP = "9999999999";
  const auto d = czytaj(faktura("<P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_15>123.00</P_15>"
                                "<FaWiersz><NrWierszaFa>1</NrWierszaFa><P_11>50.00</P_11><P_12>23</"
                                "P_12><GTU>GTU_12</GTU></FaWiersz>"
                                "<FaWiersz><NrWierszaFa>2</NrWierszaFa><P_11>50.00</P_11><P_12>23</"
                                "P_12><GTU>GTU_13</GTU></FaWiersz>"))
                     .at(0);
  EXPECT_EQ(d.wartosc("GTU_12"), platform::Value(true));
  EXPECT_TRUE(d.wartosc("GTU_13").isNil());
  for (const char* pole : {"DATA_SPRZ", "DATA_DOST", "DATA_ZDAR", "DATA_OTRZ"}) {
    EXPECT_EQ(d.wartosc(pole), d.wartosc("DATA")) << pole;
  }
  EXPECT_EQ(d.wartosc("DATA").asDate(), platform::Date::fromYmd(2026, 3, 2));
}

// The invoice's sums of sales outside the country (P_13_8, P_13_9) and of domestic reverse charge
// (P_13_10) are booked over its rows' as the taxed sums are: an advance invoice has no rows at all.
TEST_P(CzytnikFA3Test, NotSubjectSumsOfTheInvoiceWinOverItsRows) {
  platform::host().oFirma->NIP = "9999999999";
  const std::string wierszNp =
      "<FaWiersz><NrWierszaFa>1</NrWierszaFa><P_11>60.00</P_11><P_12>np I</P_12></FaWiersz>";
  struct Przypadek {
    std::string fa;
    const char* niePodlega;
    const char* razem;
  };
  const Przypadek przypadki[] = {
      {"<P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_13_8>50.00</P_13_8><P_15>173.00</P_15>", "50.00",
       "173.00"},
      {"<P_13_9>40.00</P_13_9><P_15>40.00</P_15>", "40.00", "40.00"},
      {"<P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_13_10>30.00</P_13_10><P_15>153.00</P_15>", "30.00",
       "153.00"},
      {"<P_13_8>60.00</P_13_8><P_15>60.00</P_15>" + wierszNp, "60.00", "60.00"},
  };
  for (const auto& p : przypadki) {
    const auto wiersz = wystaw(czytaj(faktura(p.fa)).at(0));
    EXPECT_EQ(kwota(wiersz, "NETTO_NP"), p.niePodlega) << p.fa;
    EXPECT_EQ(kwota(wiersz, "KWOTA"), p.razem) << p.fa;
  }
}

TEST_P(CzytnikFA3Test, NotSubjectAmountsAreSplitOffTheirOwnDocument) {
  platform::host().oFirma->NIP = "9999999999";
  testy::opcjeImportuTestu().niePodlega = 4;
  const std::string wiersze =
      "<P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_15>163.00</P_15>"
      "<FaWiersz><NrWierszaFa>1</NrWierszaFa><P_11>100.00</P_11><P_12>23</P_12></FaWiersz>"
      "<FaWiersz><NrWierszaFa>2</NrWierszaFa><P_11>30.00</P_11><P_12>np I</P_12></FaWiersz>"
      "<FaWiersz><NrWierszaFa>3</NrWierszaFa><P_11>10.00</P_11><P_12>oo</P_12></FaWiersz>";
  const auto dwa = czytaj(faktura(wiersze));
  ASSERT_EQ(dwa.size(), 2u);
  EXPECT_EQ(dwa[0].suma("NETTO_NP").toString(2), "40.00");
  EXPECT_EQ(dwa[0].suma("KWOTA").toString(2), "40.00");
  EXPECT_EQ(dwa[0].suma("NETTO22").toString(2), "0.00");
  EXPECT_EQ(dwa[0].wartosc("TYP_FAKT").toText(), "4");
  // The main document keeps the taxed amounts only: its total no longer holds the split-off part.
  EXPECT_EQ(dwa[1].suma("NETTO_NP").toString(2), "0.00");
  EXPECT_EQ(dwa[1].suma("KWOTA").toString(2), "123.00");
  // Staged: the not-subject amounts of both kinds summed into one field, each total as given.
  const auto wydzielony = wystaw(dwa[0]);
  const auto glowny = wystaw(dwa[1]);
  EXPECT_EQ(kwota(wydzielony, "NETTO_NP"), "40.00");
  EXPECT_EQ(kwota(wydzielony, "KWOTA"), "40.00");
  EXPECT_EQ(kwota(glowny, "KWOTA"), "123.00");
  EXPECT_EQ(kwota(glowny, "NETTO22"), "100.00");
  EXPECT_EQ(kwota(glowny, "VAT22"), "23.00");
  const auto jeden =
      czytaj(faktura("<P_15>30.00</P_15><FaWiersz><NrWierszaFa>1</NrWierszaFa><P_11>30.00</P_11>"
                     "<P_12>np I</P_12></FaWiersz>"));
  ASSERT_EQ(jeden.size(), 1u);
  EXPECT_EQ(jeden[0].wartosc("TYP_FAKT").toText(), "4");
}

TEST_P(CzytnikFA3Test, PublishedFa2SampleReadsLikeAnFa3One) {
  platform::host().oFirma->NIP = "7352765225";
  auto dokument = std::make_shared<platform::XmlDocument>();
  ASSERT_TRUE(dokument->loadFile(std::string(KSIEGI_TESTDATA) + "/fa2-przyklad-1.xml"));
  FA_VAT_2 f;
  f.wczytaj(dokument);
  EXPECT_EQ(f.kodSystemowy, "FA (2)");
  const auto dokumenty = f.importuj();
  ASSERT_EQ(dokumenty.size(), 1u);
  const PolaImportu& d = dokumenty[0];
  EXPECT_EQ(d.wartosc("NAZWA_PEL").toText(), "Baranowski, Kucharski and Krupa");
  EXPECT_EQ(d.wartosc("NIP").toText(), "5265877635");
  EXPECT_EQ(d.wartosc("ADRES").toText(), "al. Stachowicz 630");
  EXPECT_EQ(d.wartosc("KOD").toText(), "13-903");
  EXPECT_EQ(d.wartosc("MIASTO").toText(), "Ostrołęka");
  EXPECT_EQ(d.wartosc("DATA").asDate(), platform::Date::fromYmd(2025, 6, 16));
  EXPECT_EQ(d.wartosc("DATA_OTRZ").asDate(), platform::Date::fromYmd(2025, 5, 27));
  EXPECT_EQ(d.suma("NETTO22").toString(2), "35260.63");
  EXPECT_EQ(d.suma("VAT22").toString(2), "8109.94");
  EXPECT_EQ(d.suma("KWOTA").toString(2), "43370.57");
  EXPECT_EQ(d.wartosc("REJESTR"), platform::Value(5));
}

// The FA(2) reader on invoices of its own structure, the company the seller: each case's pairs as the
// reader gives them (an amount as the staged sum, "brak" for a pair not given).
TEST_P(CzytnikFA3Test, Fa2ReaderCases) {
  platform::host().oFirma->NIP = "111-111-11-11";
  platform::testing::DopiszWiersz("TOWAR", {{kolumny::TOWAR::NAZWA, "Towar R"},
                                            {kolumny::TOWAR::STAWKAR, platform::Decimal::parse("8.5")}});
  platform::testing::DopiszWiersz("ROK", {{kolumny::ROK::ROK_KS, platform::host().RokKsiegowy},
                                          {kolumny::ROK::STAWKAR1, platform::Decimal(17)},
                                          {kolumny::ROK::STAWKAR2, platform::Decimal::parse("8.5")}});
  struct Przypadek {
    const char* opis;
    std::string fa;
    std::string nabywca;  // the buyer's identification, "" for the one of faktura()
    std::vector<std::pair<const char*, const char*>> pola;
    const char* kraj = "BE";                // the buyer's country
    std::function<void()> ustaw = nullptr;  // the company's switches, when not a VAT payer's tax book
  };
  const std::string sto = "<P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_15>123.00</P_15>";
  const std::string termin =
      "<TerminPlatnosci><Termin>2026-03-16</Termin><TerminOpis>14 dni</TerminOpis>"
      "</TerminPlatnosci>";
  const std::string niemiec = "<KodUE>DE</KodUE><NrVatUE>811907980</NrVatUE>";
  const auto naOdleglosc = [](const char* vat) {
    return std::string("<P_13_5>100.00</P_13_5><P_14_5>") + vat + "</P_14_5><P_15>1.00</P_15>";
  };
  const Przypadek przypadki[] = {
      {"cash method and split payment",
       sto + "<Adnotacje><P_16>1</P_16><P_17>2</P_17><P_18>2</P_18><P_18A>1</P_18A></Adnotacje>",
       "",
       {{"UWAGI", "Metoda kasowaMechanizm Podzielonej Płatności"}, {"TYP_FAKT", "20"}, {"REJESTR", "1"}}},
      {"transfer",
       sto + "<Platnosc><FormaPlatnosci>6</FormaPlatnosci></Platnosc>",
       "",
       {{"FORMA_P", "przelew"}}},
      {"no form, a term described in words",
       sto + "<Platnosc>" + termin + "</Platnosc>",
       "",
       {{"FORMA_P", "14 dni"}, {"TERMIN_P", "20260316"}}},
      {"a form's code before the term's words",
       sto + "<Platnosc>" + termin + "<FormaPlatnosci>1</FormaPlatnosci></Platnosc>",
       "",
       {{"FORMA_P", "gotówka"}}},
      {"another form described before the term's words",
       sto + "<Platnosc>" + termin +
           "<PlatnoscInna>1</PlatnoscInna><OpisPlatnosci>kompensata</OpisPlatnosci>"
           "</Platnosc>",
       "",
       {{"FORMA_P", "kompensata"}}},
      {"a term without words, no form",
       sto + "<Platnosc><TerminPlatnosci><Termin>2026-03-16</Termin>"
             "</TerminPlatnosci></Platnosc>",
       "",
       {{"FORMA_P", "brak"}}},
      {"an earlier rate's line alone",
       "<P_15>122.00</P_15><FaWiersz><NrWierszaFa>1</NrWierszaFa><P_11>100.00</P_11><P_12>22</P_12></"
       "FaWiersz>",
       "",
       {{"NETTO22", "brak"}, {"VAT22", "brak"}, {"KWOTA", "122.00"}}},
      {"a buyer known by another number",
       sto,
       "<KodKraju>US</KodKraju><NrID>US-77</NrID>",
       {{"NIP", "US-77"}, {"NIP_KOD", "US"}}},
      {"the EU prefix before the country",
       sto,
       "<KodUE>BE</KodUE><KodKraju>DE</KodKraju><NrVatUE>123</NrVatUE>",
       {{"NIP", "123"}, {"NIP_KOD", "BE"}}},
      {"no delivery date, a home currency", sto, "", {{"WALUTA", "PLN"}, {"KURS", "brak"}}},
      // Germany's rates are 19 and 7 %: each falls on its slot; a rate that is neither is left to check.
      {"a distance sale at Germany's first rate",
       naOdleglosc("19.00"),
       niemiec,
       {{"TYP_FAKT", "21"},
        {"NETTO22", "100.00"},
        {"VAT22", "19.00"},
        {"NETTO07", "brak"},
        {"KWOTA", "119.00"},
        {"UWAGI", "brak"},
        {"KRAJ", "Niemcy"}},
       "DE"},
      {"a distance sale at Germany's second rate",
       naOdleglosc("7.00"),
       niemiec,
       {{"TYP_FAKT", "21"},
        {"NETTO07", "100.00"},
        {"VAT07", "7.00"},
        {"NETTO22", "brak"},
        {"KWOTA", "107.00"}},
       "DE"},
      {"a distance sale at no rate of Germany's",
       naOdleglosc("18.99"),
       niemiec,
       {{"TYP_FAKT", "21"},
        {"NETTO22", "100.00"},
        {"VAT22", "18.99"},
        {"KWOTA", "118.99"},
        {"UWAGI", "Proszę sprawdzić stawkę VAT"}},
       "DE"},
      {"a distance sale where the buyer accounts for the tax",
       naOdleglosc("19.00") + "<Adnotacje><P_18>1</P_18></Adnotacje>",
       niemiec,
       {{"TYP_FAKT", "6"}, {"NETTO22", "brak"}, {"UWAGI", "Odwrotne obciążenie"}},
       "DE"},
      {"an intra-EU supply",
       "<P_13_6_2>500.00</P_13_6_2><P_15>500.00</P_15>",
       niemiec,
       {{"TYP_FAKT", "1"},
        {"NETTO0", "500.00"},
        {"KWOTA", "500.00"},
        {"NETTOZWOL", "brak"},
        {"NETTO22", "brak"},
        {"NETTO_NP", "brak"}},
       "DE"},
      {"an invoice of nothing to a buyer abroad is an intra-EU supply",
       "<P_15>0.00</P_15>",
       niemiec,
       {{"TYP_FAKT", "1"}, {"NETTO0", "0.00"}, {"KWOTA", "0.00"}, {"NETTO22", "brak"}},
       "DE"},
      {"a zero-rate supply short of the total is no intra-EU supply",
       sto + "<P_13_6_2>500.00</P_13_6_2>",
       niemiec,
       {{"TYP_FAKT", "brak"}, {"NETTO0", "500.00"}, {"NETTO22", "100.00"}, {"KWOTA", "623.00"}},
       "DE"},
      {"a lump-sum company's goods by their rate",
       sto + "<FaWiersz><NrWierszaFa>1</NrWierszaFa><P_7>Towar R</P_7><P_11>100.00</P_11><P_12>23</P_12>"
             "</FaWiersz><FaWiersz><NrWierszaFa>2</NrWierszaFa><P_7>Nieznany</P_7><P_11>5.00</P_11>"
             "<P_12>23</P_12></FaWiersz>",
       "",
       {{"K_8", "100.00"}, {"K_7", "brak"}, {"KOLUMNA", "0"}, {"REJESTR", "1"}},
       "BE",
       [] {
         platform::host().Ryczalt = true;
         platform::host().oFirma->ryczalt = true;
       }},
      {"no tax book asked",
       sto,
       "",
       {{"KOLUMNA", "0"}, {"REJESTR", "1"}},
       "BE",
       [] { testy::opcjeImportuTestu().pkpir = false; }},
      {"no VAT registers kept",
       sto,
       "",
       {{"KOLUMNA", "7"}, {"REJESTR", "0"}, {"K_8", "brak"}},
       "BE",
       [] { platform::host().oFirma->wVat = false; }},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.opis);
    platform::host().Ryczalt = false;
    platform::host().oFirma->ryczalt = false;
    platform::host().oFirma->wVat = true;
    testy::opcjeImportuTestu() = {};
    if (p.ustaw) p.ustaw();
    std::string xml = faktura(p.fa);
    const std::string ns3 = "http://crd.gov.pl/wzor/2025/06/25/13775/";
    xml.replace(xml.find(ns3), ns3.size(), "http://crd.gov.pl/wzor/2023/06/29/12648/");
    if (!p.nabywca.empty()) {
      const std::string be = "<KodUE>BE</KodUE><NrVatUE>123</NrVatUE>";
      xml.replace(xml.find(be), be.size(), p.nabywca);
    }
    const std::string adres = "<KodKraju>BE</KodKraju><AdresL1>Bruksela";
    xml.replace(xml.find(adres), adres.size(),
                std::string("<KodKraju>") + p.kraj + "</KodKraju><AdresL1>Miasto");
    auto dokument = std::make_shared<platform::XmlDocument>();
    ASSERT_TRUE(dokument->load(xml)) << dokument->error();
    FA_VAT_2 f;
    f.wczytaj(dokument);
    const auto dokumenty = f.importuj();
    ASSERT_EQ(dokumenty.size(), 1u);
    const auto wiersz = wystaw(dokumenty[0]);
    for (const auto& [nazwa, oczekiwana] : p.pola) {
      const auto pole = wiersz.find(nazwa);
      // An amount is compared at two places, as the expected text writes it.
      std::string wartosc = "brak";
      if (pole != wiersz.end())
        wartosc = pole->second.isNumber() && std::string(oczekiwana).find('.') != std::string::npos
                      ? pole->second.asNumber().toString(2)
                      : pole->second.toText();
      EXPECT_EQ(wartosc, oczekiwana) << nazwa << "\n" << pary(dokumenty[0]);
    }
    EXPECT_EQ(dokumenty[0].wartosc("DATA_DOST"), dokumenty[0].wartosc("DATA"));
  }
}

TEST_P(CzytnikFA3Test, Fa1FilesAreRefused) {
  FA_VAT_1 f;
  EXPECT_EQ(f.kodSystemowy, "FA (1)");
  EXPECT_EQ(f.nameSpace, "http://crd.gov.pl/wzor/2021/11/29/11089/");
  platform::ScriptedDialogs okna({{.kind = platform::DialogKind::Niepowodzenie,
                                   .textPart = "Wczytywanie z plików FA_VAT_1 jest nie obsługiwane"}});
  EXPECT_TRUE(f.importuj().empty());
}

KSIEGI_BOTH_BACKENDS(CzytnikFA3Test);

}  // namespace
}  // namespace dorv
