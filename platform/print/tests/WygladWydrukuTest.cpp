// Print templates: a receipt-like layout filled from named values and a list of XML elements, read back
// from the PDF; a name the values lack stops the printout with a message that names it; a template that
// is not one is refused when read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PdfText.h"
#include "platform/core/Text.h"
#include "platform/print/WygladWydruku.h"
#include "platform/services/XmlDocument.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TempFolder.h"

namespace platform {
namespace {

constexpr const char* kSzablon = R"(<?xml version="1.0" encoding="UTF-8"?>
<wydruk tytul="UPO {NumerReferencyjnySesji}">
  <naglowek>Urzędowe poświadczenie odbioru</naglowek>
  <tekst wyrownanie="srodek" styl="pogrubiony">{NazwaPodmiotuPrzyjmujacego}</tekst>
  <pole etykieta="Liczba dokumentów">{LiczbaDokumentow}</pole>
  <pole etykieta="Opłata">{Kwota:kwota} zł, słownie:
        {Kwota:slownie}</pole>
  <pole etykieta="Termin">{Termin:data} {{bez zmian}}</pole>
  <odstep wysokosc="12"/>
  <linia/>
  <tabela lista="Dokument">
    <kolumna naglowek="Lp." szerokosc="4" wyrownanie="prawo">{Lp}</kolumna>
    <kolumna naglowek="Numer faktury" szerokosc="20">{NumerFaktury}</kolumna>
    <kolumna naglowek="Przesłano" szerokosc="16">{DataPrzeslaniaDokumentu}</kolumna>
    <kolumna naglowek="Podmiot" szerokosc="20">{NazwaPodmiotuPrzyjmujacego}</kolumna>
  </tabela>
</wydruk>)";

constexpr const char* kUpo = R"(<Potwierdzenie>
  <Dokument><Lp>1</Lp><NumerFaktury>FV/1/2026</NumerFaktury><DataPrzeslaniaDokumentu>2026-02-03 10:15:30</DataPrzeslaniaDokumentu></Dokument>
  <Dokument><Lp>2</Lp><NumerFaktury>FV/2/2026</NumerFaktury><DataPrzeslaniaDokumentu>2026-02-03 10:16:00</DataPrzeslaniaDokumentu></Dokument>
  <Dokument><Lp>3</Lp><NumerFaktury>FV/3/2026</NumerFaktury><DataPrzeslaniaDokumentu>2026-02-04 08:00:00</DataPrzeslaniaDokumentu></Dokument>
</Potwierdzenie>)";

class WygladWydrukuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(upo_.load(kUpo)) << upo_.error();
    kontekst_.UstawWartosc("NazwaPodmiotuPrzyjmujacego", "Ministerstwo Finansów – żółć");
    kontekst_.UstawWartosc("NumerReferencyjnySesji", "20260203-SE-1234");
    kontekst_.UstawWartosc("LiczbaDokumentow", Decimal(3));
    kontekst_.UstawWartosc("Kwota", "1234.5");
    kontekst_.UstawWartosc("Termin", Date::fromYmd(2026, 2, 28));
    kontekst_.UstawWartosc("Dokument", upo_.select("/Potwierdzenie/Dokument"));
  }
  std::string pdf() const { return folder_.file("upo.pdf"); }

  TempFolder folder_;
  XmlDocument upo_;
  KontekstWydruku kontekst_;
};

TEST_F(WygladWydrukuTest, FilledTemplateReadsBack) {
  WygladWydruku wyglad;
  ASSERT_TRUE(wyglad.WczytajZTekstu(kSzablon)) << wyglad.blad();
  ASSERT_TRUE(wyglad.zapisz(kontekst_, pdf()));
  const std::vector<std::string> pages = PdfPagesText(pdf());
  ASSERT_EQ(pages.size(), 1u);
  const std::string& text = pages[0];
  EXPECT_NE(text.find("UPO 20260203-SE-1234"), std::string::npos) << text;  // the page header's title
  EXPECT_NE(text.find("Urzędowe poświadczenie odbioru"), std::string::npos);
  EXPECT_NE(text.find("Ministerstwo Finansów – żółć"), std::string::npos);
  EXPECT_NE(text.find("Liczba dokumentów"), std::string::npos);
  EXPECT_NE(text.find("1 234,50 zł, słownie: jeden tysiąc dwieście trzydzieści cztery złote 50/100"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("28.02.2026 {bez zmian}"), std::string::npos) << text;
  EXPECT_NE(text.find("Numer faktury"), std::string::npos);
  // A row's name comes from its record; one the record lacks from the context.
  size_t at = 0;
  for (const char* row : {"FV/1/2026", "FV/2/2026", "FV/3/2026"}) {
    at = text.find(row, at);
    ASSERT_NE(at, std::string::npos) << row;
  }
  EXPECT_NE(text.find("2026-02-04 08:00:00"), std::string::npos);
  EXPECT_GE(Split(text, "Ministerstwo").size(), 5u);  // once above the table, once in each row
  EXPECT_NE(text.find("Strona 1 z 1"), std::string::npos);
}

TEST_F(WygladWydrukuTest, UnknownNameIsAnErrorNotABlank) {
  WygladWydruku wyglad;
  ASSERT_TRUE(wyglad.WczytajZTekstu(
      "<wydruk><tekst>Sesja {NumerReferencyjnySesji}</tekst><pole etykieta=\"Skrót\">{SkrotDokumentu}</pole>"
      "</wydruk>",
      "szablon UPO"));
  ScriptedDialogs dialogs(
      {{DialogKind::Niepowodzenie, "szablon UPO, element 2 <pole>: nieznana nazwa „SkrotDokumentu”"}});
  EXPECT_FALSE(wyglad.zapisz(kontekst_, pdf()));
  EXPECT_FALSE(std::filesystem::exists(pdf()));
  EXPECT_NE(wyglad.blad().find("SkrotDokumentu"), std::string::npos);
}

TEST_F(WygladWydrukuTest, ListsAndValuesAreNotTakenForEachOther) {
  WygladWydruku jakoWartosc;
  ASSERT_TRUE(jakoWartosc.WczytajZTekstu("<wydruk><tekst>{Dokument}</tekst></wydruk>"));
  WygladWydruku tabelaZWartosci;
  ASSERT_TRUE(tabelaZWartosci.WczytajZTekstu(
      "<wydruk><tabela lista=\"Kwota\"><kolumna naglowek=\"x\">{Lp}</kolumna></tabela></wydruk>"));
  WygladWydruku nieKwota;
  ASSERT_TRUE(nieKwota.WczytajZTekstu("<wydruk><tekst>{NumerReferencyjnySesji:kwota}</tekst></wydruk>"));
  ScriptedDialogs dialogs(
      {{DialogKind::Niepowodzenie, "„Dokument” jest listą"},
       {DialogKind::Niepowodzenie, "„Kwota” nie jest listą"},
       {DialogKind::Niepowodzenie, "„20260203-SE-1234” nazwy „NumerReferencyjnySesji” nie jest kwotą"}});
  EXPECT_FALSE(jakoWartosc.zapisz(kontekst_, pdf()));
  EXPECT_FALSE(tabelaZWartosci.zapisz(kontekst_, pdf()));
  EXPECT_FALSE(nieKwota.zapisz(kontekst_, pdf()));
  EXPECT_FALSE(std::filesystem::exists(pdf()));
}

struct ZlySzablon {
  const char* xml;
  const char* blad;
};

class ZlySzablonTest : public ::testing::TestWithParam<ZlySzablon> {};

TEST_P(ZlySzablonTest, IsRefusedWithAMessageAndPrintsNothing) {
  WygladWydruku wyglad;
  EXPECT_FALSE(wyglad.WczytajZTekstu(GetParam().xml, "szablon X"));
  EXPECT_NE(wyglad.blad().find(GetParam().blad), std::string::npos) << wyglad.blad();
  TempFolder folder;
  ScriptedDialogs dialogs({{DialogKind::Niepowodzenie, GetParam().blad}});
  EXPECT_FALSE(wyglad.zapisz({}, folder.file("x.pdf")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("x.pdf")));
}

INSTANTIATE_TEST_SUITE_P(
    , ZlySzablonTest,
    ::testing::Values(
        ZlySzablon{"<wydruk><tekst>", "szablon X nie jest poprawnym plikiem XML"},
        ZlySzablon{"<raport/>", "głównym elementem szablonu musi być <wydruk>"},
        ZlySzablon{"<wydruk><obrazek/></wydruk>", "element 1 <obrazek>: nieznany element"},
        ZlySzablon{"<wydruk><tekst wyrownanie=\"do prawej\">x</tekst></wydruk>", "wyrównanie „do prawej”"},
        ZlySzablon{"<wydruk><linia/><tekst>{Kwota</tekst></wydruk>",
                   "element 2 <tekst>: „{” bez zamykającego „}”"},
        ZlySzablon{"<wydruk><tekst>{Kwota:euro}</tekst></wydruk>", "nieznany format „euro”"},
        ZlySzablon{"<wydruk><tabela><kolumna>{Lp}</kolumna></tabela></wydruk>", "brak atrybutu lista"},
        ZlySzablon{"<wydruk><tabela lista=\"D\"/></wydruk>", "tabela bez kolumn"},
        ZlySzablon{"<wydruk><odstep wysokosc=\"-3\"/></wydruk>", "wysokosc „-3” nie jest liczbą dodatnią"},
        ZlySzablon{"<wydruk orientacja=\"bokiem\"/>", "orientacja „bokiem”"}));

TEST(WygladWydruku, MissingTemplateFileIsNamed) {
  WygladWydruku wyglad;
  EXPECT_FALSE(wyglad.WczytajZPliku("/nie/ma/UPO_Dorv_v4_2.xml"));
  EXPECT_EQ(wyglad.blad(), "Nie można odczytać szablonu wydruku /nie/ma/UPO_Dorv_v4_2.xml");
}

}  // namespace
}  // namespace platform
