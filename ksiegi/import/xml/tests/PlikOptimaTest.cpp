// The reader of the other program's XML export of documents and register entries, on both backends:
// the same export declared in windows-1250 and in UTF-8 staged alike, Polish letters intact; the
// split by book column, the payer, the VAT-table fallback, payments and JPK codes as golden rows; the
// layout's edge cases as a table over the reader's records; the options on the book and the registers;
// a document the writer refuses dropped whole with a message naming file and document.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WierszeImportu.h"
#include "ksiegi/import/tests/FirmaImportu.h"
#include "ksiegi/import/xml/PlikOptima.h"
#include "platform/testing/ScriptedDialogs.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi::testy {
namespace {

using platform::DialogKind;
using platform::ScriptedDialogs;

std::string probka(const std::string& nazwa) { return std::string(KSIEGI_TESTDATA) + "/optima/" + nazwa; }

const std::vector<std::string> kPola = {
    "NUMER_DOK", "NAZWA_SKR", "NAZWA_PEL", "ADRES",    "MIASTO",  "KOD",    "KRAJ",    "NIP",     "NIP_KOD",
    "DATA",      "DATA_OTRZ", "DATA_SPRZ", "TERMIN_P", "FORMA_P", "OPIS",   "UWAGI",   "KOLUMNA", "REJESTR",
    "TYP_FAKT",  "KOREKTA",   "OZN_VAT",   "KWOTA",    "NETTO22", "VAT22",  "NETTO07", "VAT07",   "NETTO03",
    "VAT03",     "NETTO0",    "NETTOZWOL", "NETTO_NP", "GTU_12",  "GTU_01", "TP"};

class PlikOptimaTest : public FirmaImportu {};

TEST_P(PlikOptimaTest, TheExportInEitherEncodingStagesItsDocuments) {
  const std::vector<std::string> oczekiwane = {
      // A sale: two items at 23 % (the second's VAT from its gross, a decimal comma), 8 % and an exempt
      // one, all in column 7; split payment by "1".
      std::string("FS/1/2024|Żabka Polska|Żabka Polska|ul. Świętokrzyska "
                  "12|Łódź|90-001|Polska|1234563218||2024-03-05|2024-03-01|2024-03-01|2024-03-19|przelew|||7."
                  "00|-1.00|20."
                  "00|||1619.62|1100.50|253.12|200.00|16.00||||50.00||||"),
      // A purchase whose supplier is blank: the payer's seven values; delivered before its issue, received
      // on the issue date; two columns, two rows; 'true' is no split payment.
      std::string("FZ/7/2024|Gąska|Gąska Sp. z o.o.|ul. Polna "
                  "1|Kraków|30-001||7010005518|PL|2024-03-05|2024-03-05|2024-03-05||gotówka|||10.00|-1.00||||"
                  "492.00|400."
                  "00|92.00||||||||||"),
      std::string("FZ/7/2024|Gąska|Gąska Sp. z o.o.|ul. Polna "
                  "1|Kraków|30-001||7010005518|PL|2024-03-05|2024-03-05|2024-03-05||gotówka|||11.00|-1.00||||"
                  "24.60|20.00|"
                  "4.60||||||||||"),
      // The supplier gives a tax number alone: the payer stays out. Its item is zero: the VAT table's
      // lines, 17 % without a slot named in the remarks; no column: the cost options' own (13).
      std::string(
          "FZ/8/2024|||||||5260250274||2024-03-05|2024-03-08|2024-03-08||||Stawka 17% bez pozycji w dniu "
          "dokumentu: netto 10.00, VAT 1.70|13.00|-1.00||||326.70|||||300.00|15.00||||||"),
      // A register entry, 'TAK' a correction; the third payment's form, the second's due date; the codes
      // GTU_12, TP and FP (not 'gtu_01'); the not-subject line in column 0 split off.
      std::string(
          "RS/1/2024|ABC|ABC  Sp. z o.o.|Długa "
          "5|Gdańsk|80-001|Polska|5260250274|PL|2024-03-06|2024-03-04|2024-03-04|2024-03-22|karta|Korekta "
          "sprzedaży||7.00|-1.00|20.00|T|FP|-61.50|-50.00|-11.50||||||||T||T"),
      std::string(
          "RS/1/2024|ABC|ABC  Sp. z o.o.|Długa "
          "5|Gdańsk|80-001|Polska|5260250274|PL|2024-03-06|2024-03-04|2024-03-04|2024-03-22|karta|Korekta "
          "sprzedaży|||1.00|20.00|T|FP|30.00|||||||||30.00|T||T"),
      // A purchase entry in the sales group: '1' no correction, 'TAK' no split payment.
      std::string(
          "RZ/1/2024|NOWAK|Jan "
          "Nowak|||||||2024-03-06|2024-03-02|2024-03-02|||||13.00|-1.00||||12.30|10.00|2.30||||||||||"),
  };
  for (const char* nazwa : {"dokumenty-1250.xml", "dokumenty-utf8.xml"}) {
    SCOPED_TRACE(nazwa);
    wyczyscImport();
    {
      ScriptedDialogs dialogi;
      EXPECT_EQ(plan_->importuj(probka(nazwa), true), 7);
      EXPECT_TRUE(dialogi.asked().empty()) << dialogi.asked().front().request.text;
    }
    EXPECT_EQ(wierszeImportu(kPola), oczekiwane);
    EXPECT_EQ(podstawy::FunkcjeKsiegowe::kolumnaKsiazki(plan_->oOpcjeWpisu.oKoszt.nKolumna), 13);
    ScriptedDialogs dialogi;
    EXPECT_EQ(plan_->importuj(probka(nazwa), true), 0) << "the same file twice";
    EXPECT_EQ(staged(), 7);
  }
}

// A document of the document layout: its kind, header elements and items.
std::string dok(const std::string& rodzaj, const std::string& naglowek, const std::string& reszta = {}) {
  return "<DOKUMENT><TYP_DOKUMENTU_OPIS>" + rodzaj +
         "</TYP_DOKUMENTU_OPIS><NAGLOWEK><NUMER_PELNY>D/1</NUMER_PELNY>" + naglowek + "</NAGLOWEK>" + reszta +
         "</DOKUMENT>";
}
std::string pozycje(const std::string& p) { return "<POZYCJE>" + p + "</POZYCJE>"; }
std::string pozycja(const std::string& p) { return "<POZYCJA>" + p + "</POZYCJA>"; }
std::string wpis(const std::string& elementy, const char* nazwa = "REJESTR_SPRZEDAZY_VAT") {
  return "<REJESTRY_ZAKUPU_VAT><" + std::string(nazwa) + "><NUMER>R/1</NUMER>" + elementy + "</" + nazwa +
         "></REJESTRY_ZAKUPU_VAT>";
}
std::string daty(const char* wystawienie, const char* dostawa) {
  return std::string("<DATA_WYSTAWIENIA>") + wystawienie + "</DATA_WYSTAWIENIA><DATA_DOSTAWY>" + dostawa +
         "</DATA_DOSTAWY>";
}
std::string mpp(const char* t) {
  return std::string("<PLATNOSC><MECHANIZM_PODZIELONEJ_PLATNOSCI>") + t +
         "</MECHANIZM_PODZIELONEJ_PLATNOSCI></PLATNOSC>";
}
std::string linie(const PlikOptimaDokument& d) {
  std::string t;
  for (const auto& k : d.aKwoty)
    t += k.cStawkaVAT + "/" + std::to_string(k.nKolumnaPKPiR) + ":" + k.nNetto.toString(2) + "+" +
         k.nVAT.toString(2) + " ";
  return t;
}

TEST_P(PlikOptimaTest, TheLayoutsEdgeCases) {
  using Dokumenty = std::vector<PlikOptimaDokument>;
  struct Przypadek {
    const char* opis;
    std::string tresc;  // inside the root
    std::function<void(const Dokumenty&)> sprawdz;
    int komunikatow = 0;
  };
  const auto jeden = [](const std::function<void(const PlikOptimaDokument&)>& f) {
    return [f](const Dokumenty& d) {
      ASSERT_EQ(d.size(), 1u);
      f(d[0]);
    };
  };
  const auto sprzedaz = [&](bool oczekiwana) {
    return jeden([oczekiwana](const PlikOptimaDokument& d) { EXPECT_EQ(d.lSprzedaz, oczekiwana); });
  };
  const auto otrzymano = [&](const char* data) {
    return jeden([data](const PlikOptimaDokument& d) { EXPECT_EQ(d.dDataOtrz, platform::ParsujDate(data)); });
  };
  const auto podzielona = [&](bool oczekiwana) {
    return jeden([oczekiwana](const PlikOptimaDokument& d) {
      EXPECT_EQ(d.lMPP, oczekiwana);
      EXPECT_EQ(d.nTypTransakcji, oczekiwana ? 20 : 0);
    });
  };
  const auto kwoty = [&](const std::string& oczekiwane) {
    return [oczekiwane](const Dokumenty& d) {
      std::string t;
      for (const auto& r : d) t += "[" + linie(r) + "=" + r.nKwota.toString(2) + "]";
      EXPECT_EQ(t, oczekiwane);
    };
  };
  const auto korekta = [&](bool oczekiwana) {
    return jeden([oczekiwana](const PlikOptimaDokument& d) { EXPECT_EQ(d.lKorekta, oczekiwana); });
  };
  const auto pelna = [&](const char* oczekiwana) {
    return jeden([oczekiwana](const PlikOptimaDokument& d) { EXPECT_EQ(d.cNazwaPel, oczekiwana); });
  };
  const std::string netto100 = "<NETTO>100</NETTO>";
  const std::vector<Przypadek> przypadki = {
      {"a root without children", "", [](const Dokumenty& d) { EXPECT_TRUE(d.empty()); }},
      {"a nested document and a nested entry are not read",
       "<X>" + dok("Faktura", "") +
           "</X><REJESTRY_ZAKUPU_VAT><X><REJESTR_ZAKUPU_VAT/></X></REJESTRY_ZAKUPU_VAT>",
       [](const Dokumenty& d) { EXPECT_TRUE(d.empty()); }},
      {"'Faktura kosztowa' in any case is a purchase", dok("faktura KoSzToWa", ""), sprzedaz(false)},
      {"'Faktura sprzedaży' is a sale", dok("Faktura sprzedaży", ""), sprzedaz(true)},
      {"a kind naming no cost is a sale", dok("Paragon", ""), sprzedaz(true)},
      {"a purchase delivered before its issue is received on the issue date",
       dok("Faktura kosztowa", daty("2024-03-05", "2024-03-01")), otrzymano("2024-03-05")},
      {"a sale keeps its delivery date", dok("Faktura", daty("2024-03-05", "2024-03-01")),
       otrzymano("2024-03-01")},
      {"a purchase delivered after its issue keeps its delivery date",
       dok("Faktura kosztowa", daty("2024-03-05", "2024-03-08")), otrzymano("2024-03-08")},
      {"a purchase without a supplier takes the payer's seven values",
       dok("Faktura kosztowa",
           "<PLATNIK><NAZWA>Płatnik</NAZWA><NIP>1</NIP><ADRES><ULICA>U</ULICA><MIASTO>M</MIASTO>"
           "<KOD_POCZTOWY>K</KOD_POCZTOWY><KRAJ>Niemcy</KRAJ></ADRES></PLATNIK>"),
       jeden([](const PlikOptimaDokument& d) {
         EXPECT_EQ(d.cNazwaSkr + d.cNazwaPel + d.cNIP + d.cAdres + d.cMiasto + d.cKod + d.cKraj,
                   "PłatnikPłatnik1UMKNiemcy");
       })},
      {"a supplier's tax number alone keeps the payer out",
       dok("Faktura kosztowa", "<DOSTAWCA><NIP>2</NIP></DOSTAWCA><PLATNIK><NAZWA>Płatnik</NAZWA></PLATNIK>"),
       jeden([](const PlikOptimaDokument& d) { EXPECT_EQ(d.cNazwaSkr + "|" + d.cNIP, "|2"); })},
      {"split payment by \"1\"", dok("Faktura", mpp("1")), podzielona(true)},
      {"'true' is no split payment", dok("Faktura", mpp("true")), podzielona(false)},
      {"'Tak' is no split payment in a document", dok("Faktura", mpp("Tak")), podzielona(false)},
      {"' 1' is no split payment", dok("Faktura", mpp(" 1")), podzielona(false)},
      {"an entry's \"Tak\" is split payment", wpis("<MPP>Tak</MPP>"), podzielona(true)},
      {"an entry's 'TAK' is not", wpis("<MPP>TAK</MPP>"), podzielona(false)},
      {"a correction by \"Tak\"", wpis("<KOREKTA>Tak</KOREKTA>"), korekta(true)},
      {"a correction by 'tak'", wpis("<KOREKTA>tak</KOREKTA>"), korekta(true)},
      {"'Nie' is no correction", wpis("<KOREKTA>Nie</KOREKTA>"), korekta(false)},
      {"'1' is no correction", wpis("<KOREKTA>1</KOREKTA>"), korekta(false)},
      {"an empty middle name part leaves two spaces",
       wpis("<NAZWA1>ABC</NAZWA1><NAZWA2></NAZWA2><NAZWA3>Sp. z o.o.</NAZWA3>"), pelna("ABC  Sp. z o.o.")},
      {"two empty name parts leave the first alone", wpis("<NAZWA1>ABC</NAZWA1><NAZWA2/><NAZWA3/>"),
       pelna("ABC")},
      {"an entry named a sale in the purchase group is a sale with its date of sale",
       wpis("<DATA_SPRZEDAZY>2024-03-04</DATA_SPRZEDAZY><DATA_ZAKUPU>2024-03-02</DATA_ZAKUPU>"),
       jeden([](const PlikOptimaDokument& d) {
         EXPECT_TRUE(d.lSprzedaz);
         EXPECT_EQ(d.dDataOtrz, platform::Date::fromYmd(2024, 3, 4));
       })},
      {"two items of one rate and column make one line",
       dok("Faktura kosztowa", "",
           pozycje(pozycja("<STAWKA_VAT>23</STAWKA_VAT><KOLUMNA_KPR>zakupy</KOLUMNA_KPR><NETTO>100</"
                           "NETTO><VAT>23</VAT>") +
                   pozycja("<STAWKA_VAT>23</STAWKA_VAT><KOLUMNA_KPR>Zakupy</KOLUMNA_KPR><NETTO>10</"
                           "NETTO><VAT>2.3</VAT>"))),
       kwoty("[23/10:110.00+25.30 =135.30]")},
      {"two columns of one rate make two documents",
       dok("Faktura kosztowa", "",
           pozycje(pozycja("<STAWKA_VAT>23</STAWKA_VAT><KOLUMNA_KPR>zakupy</KOLUMNA_KPR><NETTO>100</"
                           "NETTO><VAT>23</VAT>") +
                   pozycja("<STAWKA_VAT>23</STAWKA_VAT><KOLUMNA_KPR>koszty "
                           "uboczne</KOLUMNA_KPR><NETTO>10</NETTO><VAT>2.3</VAT>"))),
       kwoty("[23/10:100.00+23.00 =123.00][23/11:10.00+2.30 =12.30]")},
      {"rate 8 is '08'; exempt and not-subject by status whatever the rate",
       dok("Faktura", "",
           pozycje(pozycja("<STAWKA_VAT>8</STAWKA_VAT>" + netto100 + "<VAT>8</VAT>") +
                   pozycja("<STATUS_VAT>zwolniona</STATUS_VAT><STAWKA_VAT>23</STAWKA_VAT>" + netto100 +
                           "<VAT>0</VAT>") +
                   pozycja("<STATUS_VAT>nie podlega</STATUS_VAT><STAWKA_VAT>23</STAWKA_VAT>" + netto100 +
                           "<VAT>0</VAT>"))),
       kwoty("[08/7:100.00+8.00 NETTOZWOL/7:100.00+0.00 NETTO_NP/7:100.00+0.00 =308.00]")},
      {"VAT from the gross; the VAT element wins over it",
       dok("Faktura", "",
           pozycje(pozycja("<STAWKA_VAT>23</STAWKA_VAT>" + netto100 + "<BRUTTO>123</BRUTTO>") +
                   pozycja("<STAWKA_VAT>23</STAWKA_VAT>" + netto100 + "<VAT>23</VAT><BRUTTO>150</BRUTTO>"))),
       kwoty("[23/7:200.00+46.00 =246.00]")},
      {"a net alone: VAT 0 and a message",
       dok("Faktura", "", pozycje(pozycja("<STAWKA_VAT>23</STAWKA_VAT>" + netto100))),
       kwoty("[23/7:100.00+0.00 =100.00]"), 1},
      {"the rate from the inner element; a non-blank outer text wins",
       dok("Faktura", "",
           pozycje(pozycja("<STAWKA_VAT><STAWKA>5</STAWKA></STAWKA_VAT>" + netto100 + "<VAT>5</VAT>"))),
       kwoty("[05/7:100.00+5.00 =105.00]")},
      {"zero items and a VAT table: its lines beside the zero line",
       dok("Faktura kosztowa", "",
           pozycje(pozycja("<STAWKA_VAT>23</STAWKA_VAT><NETTO>0</NETTO><VAT>0</VAT>")) +
               "<TABELKA_VAT><L><STAWKA_VAT><STAWKA_VAT>8</STAWKA_VAT></STAWKA_VAT><NETTO>50</NETTO><VAT>4</"
               "VAT></L>"
               "</TABELKA_VAT>"),
       kwoty("[23/-1:0.00+0.00 08/-1:50.00+4.00 =54.00]")},
      {"a non-zero item ignores the VAT table",
       dok("Faktura", "",
           pozycje(pozycja("<STAWKA_VAT>23</STAWKA_VAT>" + netto100 + "<VAT>23</VAT>")) +
               "<TABELKA_VAT><L><STAWKA_VAT><STAWKA>8</STAWKA></STAWKA_VAT><NETTO>50</NETTO><VAT>4</VAT></"
               "L></TABELKA_VAT>"),
       kwoty("[23/7:100.00+23.00 =123.00]")},
      {"a purchase item of an unknown column has none",
       dok("Faktura kosztowa", "",
           pozycje(pozycja("<STAWKA_VAT>23</STAWKA_VAT><KOLUMNA_KPR>inna</KOLUMNA_KPR>" + netto100 +
                           "<VAT>23</VAT>"))),
       kwoty("[23/-1:100.00+23.00 =123.00]")},
      {"a group of ten children of which four are entries gives four documents",
       "<REJESTRY_SPRZEDAZY_VAT><REJESTR_SPRZEDAZY_VAT/><A/><REJESTR_ZAKUPU_VAT/><B/><C/"
       "><REJESTR_SPRZEDAZY_VAT/>"
       "<D/><E/><REJESTR_ZAKUPU_VAT/><F/></REJESTRY_SPRZEDAZY_VAT>",
       [](const Dokumenty& d) { EXPECT_EQ(d.size(), 4u); }},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.opis);
    platform::XmlDocument xml;
    ASSERT_TRUE(xml.load("<ROOT>" + p.tresc + "</ROOT>")) << xml.error();
    const PlikOptima czytnik(xml);
    EXPECT_EQ(czytnik.bezKwotyVat.size(), static_cast<size_t>(p.komunikatow));
    p.sprawdz(czytnik.aDokumenty);
  }
  platform::XmlDocument inny;
  ASSERT_TRUE(inny.load("<ROOTS>" + dok("Faktura", "") + "</ROOTS>"));
  EXPECT_TRUE(PlikOptima(inny).aDokumenty.empty()) << "another root";
}

KSIEGI_BOTH_BACKENDS(PlikOptimaTest);

}  // namespace
}  // namespace ksiegi::testy
