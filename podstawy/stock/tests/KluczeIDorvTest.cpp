// Keys and printed numbers of stock documents, attachment owners, the company's e-invoice switches and
// the additional descriptions of an invoice.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Firma.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/DataTest.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/dictionary/TOWAR.h"
#include "podstawy/stock/FunkcjeDorv.h"
#include "podstawy/stock/FunkcjeMagazynu.h"
#include "podstawy/stock/FunkcjeZalacznikowDokumentowMagazynowych.h"

namespace podstawy {
namespace {

using platform::testing::Pola;

using F = FunkcjeMagazynu;

// Pins the text shape of the keys and numbers built by static functions, the round trip of
// additional descriptions through XML, and the e-invoice switches. The first two tests need no
// data, as they pass in every part of a key or text. The fixture below replaces the company and
// its settings in the shared host before a test, and the functions read their switches from there.
// Its last checks also depend on rows in tables and on the row the open table stands on.
TEST(Klucze, KeysAndNumbers) {
  // The parts have fixed widths: year 4, symbol 3 padded on the right, month 2 and number 5 padded
  // on the left. So "2024", "FA ", " 3" and "   15" make 14 characters, and a symbol given without
  // its blank yields the same key.
  EXPECT_EQ(F::kluczDokumentu(2024, "FA", 3, 15), "2024FA  3   15");
  EXPECT_EQ(F::kluczDokumentu(2024, "FA ", 3, 15), "2024FA  3   15");
  EXPECT_EQ(F::kluczDokumentu(2024, "KFA", 12, 1234), "2024KFA12 1234");
  EXPECT_EQ(F::kluczDokumentu(2024, "PZ ", 0, 1), "2024PZ  0    1");
  // The index form swaps the plus of "WZ+" for a blank, while the key form below keeps it, so the
  // two are not interchangeable for such symbols.
  EXPECT_EQ(F::indeksDokumentu(2024, "WZ+", 3, 15), F::kluczDokumentu(2024, "WZ ", 3, 15));
  EXPECT_NE(F::kluczDokumentu(2024, "WZ+", 3, 15), F::kluczDokumentu(2024, "WZ ", 3, 15));
  EXPECT_EQ(F::kluczZamowienia(2024, "ZA", 3, 15).size() + 1, F::kluczOferty(2024, "ZA ", 3, 15).size());
  // 33 is a warehouse of 3 characters and an index of 30, the widths to which znajdzTowar pads its
  // answer further down. The production norm key holds two such pairs, hence 66.
  EXPECT_EQ(F::kluczTowaru("M1", "A").size(), 33u);
  EXPECT_EQ(F::kluczNormProdukcji("M1", "A", "M2", "B").size(), 66u);
  EXPECT_EQ(F::kluczSzablonu("S").size(), 25u);
  EXPECT_EQ(F::pelenNumer(2024, "PZ ", 3, 15), "PZ 15/03/2024");
  // Month 0 stands for numbering without months, so the month drops out of the printed number,
  // though it stays as " 0" in a key.
  EXPECT_EQ(F::numerZamowienia(2024, "ZA ", 0, 15), "ZA 15/2024");
  // With no symbol the separating blank still remains at the front.
  EXPECT_EQ(F::numerOferty(2024, std::nullopt, 3, 15), " 15/03/2024");
  EXPECT_EQ(F::uproszczonyNumer(2024, 3, 15), "15/03/2024");
  EXPECT_EQ(F::uproszczonyNumer(2024, 0, 15), "15/2024");
  EXPECT_EQ(FunkcjeZalacznikowDokumentowMagazynowych::obiekt(), "Dokument magazynowy");
  // An empty invoice number makes the identifier fall back on the document's own number; the next
  // case uses the invoice number instead. Slashes and backslashes both turn into dashes.
  EXPECT_EQ(FunkcjeZalacznikowDokumentowMagazynowych::identyfikator(2024, "PZ ", 3, 15, "", "ABCDEFGHIJ"),
            "PZ 15-03-2024-ABCDEFGHIJ");
  EXPECT_EQ(FunkcjeZalacznikowDokumentowMagazynowych::identyfikator(2024, "FA ", 3, 15, "15/03/2024/ABC",
                                                                    "ABCDEFGHIJ"),
            "FA 15-03-2024-ABC-ABCDEFGHIJ");
  EXPECT_EQ(FunkcjeZalacznikowDokumentowMagazynowych::identyfikator(2024, "FA ", 3, 15, "1\\2", "X"),
            "FA 1-2-X");
}

TEST(Dorv, AdditionalDescriptions) {
  // The blanks around the first entry must be gone after the round trip, and the second has no row
  // number.
  const std::vector<F::Opis> opisy{{" klucz ", " wartość ", "2"}, {"bez wiersza", "w", ""}};
  const std::string xml = F::ZapiszDodatkowyOpisDoDorvEx("", opisy);
  EXPECT_EQ(F::PobierzDodatkowyOpisZDorvEx(xml),
            (std::vector<F::Opis>{{"klucz", "wartość", "2"}, {"bez wiersza", "w", ""}}));
  // The search starts at the second entry, because the first one does carry a row number.
  EXPECT_EQ(xml.find("<NrWiersza>", xml.find("bez wiersza")), std::string::npos);
  EXPECT_EQ(F::ZapiszDodatkowyOpisDoDorvEx("", {}), "");
  EXPECT_TRUE(F::PobierzDodatkowyOpisZDorvEx("").empty());
  EXPECT_TRUE(F::PobierzDodatkowyOpisZDorvEx("<Faktura><Inne/></Faktura>").empty());
  // Other content survives a rewrite; an empty list removes the entries only.
  const std::string inne = F::ZapiszDodatkowyOpisDoDorvEx("<Faktura><Inne>x</Inne><Fa/></Faktura>", opisy);
  EXPECT_NE(inne.find("<Inne>x</Inne>"), std::string::npos);
  const std::string bez = F::ZapiszDodatkowyOpisDoDorvEx(inne, {});
  EXPECT_TRUE(F::PobierzDodatkowyOpisZDorvEx(bez).empty());
  EXPECT_NE(bez.find("<Inne>x</Inne>"), std::string::npos);
  // A text that is not XML is reported, never read as no entries nor overwritten.
  EXPECT_THROW(F::PobierzDodatkowyOpisZDorvEx("<Faktura><Fa>"), std::runtime_error);
  // Writing must fail on the same broken text as reading, or the rewrite would lose what the text
  // held.
  EXPECT_THROW(F::ZapiszDodatkowyOpisDoDorvEx("<Faktura><Fa>", opisy), std::runtime_error);
}

class DorvTest : public platform::testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // A skip in the base SetUp returns from that function alone, so this one has to stop by
    // itself.
    if (IsSkipped()) return;
    platform::host().oFirma = std::make_shared<platform::Firma>();
    platform::host().oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
  }
  static long long naglowek(const Pola& pola) { return platform::testing::DopiszWiersz("OBROTYD", pola); }
};

TEST_P(DorvTest, SwitchesMarksAndIcons) {
  auto& u = *platform::host().oUstawieniaFirmy;
  const platform::Date dzien = platform::Date::fromYmd(2026, 2, 1);
  EXPECT_FALSE(FunkcjeDorv::wlaczony());
  EXPECT_FALSE(FunkcjeDorv::obowiazuje(dzien));
  u.ustaw(platform::ustawienia::DORV, true);
  // The start date is inclusive: 1 February 2026 is covered and 31 January is not.
  u.ustaw(platform::ustawienia::DORV_DATA, dzien);
  EXPECT_TRUE(FunkcjeDorv::wlaczony());
  EXPECT_TRUE(FunkcjeDorv::obowiazuje(dzien));
  EXPECT_FALSE(FunkcjeDorv::obowiazuje(platform::Date::fromYmd(2026, 1, 31)));
  EXPECT_EQ(FunkcjeDorv::opisWedlugTypu("OFF"), "Faktura, o której mowa w art. 106nf ust 1. ustawy");
  // The type is compared exactly, so a trailing blank already gives no description.
  EXPECT_EQ(FunkcjeDorv::opisWedlugTypu("OFF "), "");
  EXPECT_EQ(FunkcjeDorv::ustalDorvTyp(true), "DI");
  EXPECT_FALSE(FunkcjeDorv::moznaWystawicPZ(true));
  platform::host().oFirma->gospodarkaMagazynowa = true;
  EXPECT_TRUE(FunkcjeDorv::moznaWystawicPZ(true));
  // An empty text is refused even with warehouse management switched on just above.
  EXPECT_FALSE(FunkcjeDorv::moznaWystawicPZ(""));
  platform::testing::DopiszWiersz(
      "TOWAR",
      {{kolumny::TOWAR::MAGAZYN, "M1"}, {kolumny::TOWAR::INDEX, "IDX"}, {kolumny::TOWAR::NAZWA, "Śruba"}});
  const platform::Value znaleziony(platform::Array{"M1 ", platform::Fill("IDX", 30)});
  // Nothing in the row matches "590000", so the index finds the goods. The answer is padded to the
  // column widths.
  EXPECT_EQ(FunkcjeDorv::znajdzTowar("590000", "IDX"), znaleziony);
  EXPECT_EQ(FunkcjeDorv::znajdzTowar(std::nullopt, std::nullopt, "Śruba"), znaleziony);
  EXPECT_TRUE(FunkcjeDorv::znajdzTowar().isNil());
  // The four rows fix the precedence: a reference beats the OFF type, the type beats an
  // attachment, and an attachment beats the empty icon.
  const long long oba = naglowek({{kolumny::OBROTYD::DORV_REF, "REF"}, {kolumny::OBROTYD::DORV_TYP, "OFF"}});
  const long long offline =
      naglowek({{kolumny::OBROTYD::DORV_TYP, "OFF"}, {kolumny::OBROTYD::ZALACZNIK, true}});
  const long long spinacz = naglowek({{kolumny::OBROTYD::ZALACZNIK, true}});
  const long long nic = naglowek({});
  ASSERT_TRUE(platform::OtworzZbior("OBROTYD") > 0);
  const std::pair<long long, const char*> ikony[] = {{oba, "XbpBitmapDorv"},
                                                     {offline, "XbpBitmapDorvOffline"},
                                                     {spinacz, "XbpBitmapPaperClip"},
                                                     {nic, "XbpBitmapNo"}};
  for (const auto& [rekord, ikona] : ikony) {
    // ikona() takes no arguments and reads the current row, so the table has to be open and moved
    // to the record first.
    ASSERT_TRUE(platform::GoTo(rekord));
    EXPECT_EQ(F::ikona(), ikona);
  }
  platform::ZamknijZbior();
}

KSIEGI_BOTH_BACKENDS(DorvTest);

}  // namespace
}  // namespace podstawy
