// The form base's formatters and parsers, the FA(3) element writers and the invoice hash.
#include <gtest/gtest.h>

#include <functional>

#include "FakturaTestowa.h"
#include "dorv/client/Dorv.h"
#include "dorv/schemas/DorvFormularz.h"
#include "dorv/schemas/FA_VAT.h"
#include "dorv/schemas/FA_VAT_3.h"
#include "dorv/schemas/NotatkiKorekty.h"
#include "platform/services/XmlDocument.h"
#include "platform/testing/DataTest.h"

namespace dorv {
namespace {

using platform::Decimal;
using F = DorvFormularz;

// Runs one element writer on an empty P and returns just that element as text. The cut from the
// first "<P" to the last '>' drops whatever save() puts before and after it, so expected strings
// need no XML declaration. A writer that adds nothing gives "<P/>".
std::string zapisane(const std::function<void(platform::XmlNode)>& pisz) {
  platform::XmlDocument dokument;
  auto korzen = dokument.getRootElement().addChild("P");
  pisz(korzen);
  const std::string tekst = dokument.save();
  const size_t od = tekst.find("<P");
  return tekst.substr(od, tekst.find_last_of('>') + 1 - od);
}

TEST(Formaty, Texts) {
  // Trimming happens on both sides of the cut: without the outer spaces the text is 18 letters, 3
  // spaces and "bcdef"; the first 20 characters end in two spaces, which go too, leaving 18.
  EXPECT_EQ(F::formatujTekst20("  " + std::string(18, 'a') + "   bcdef "), std::string(18, 'a'));
  EXPECT_EQ(F::formatujTekst("\t abc \r\n"), "abc");
  EXPECT_EQ(F::formatujTekst(std::string(300, 'x')).size(), 256u);
  // Characters, not bytes: 50 Polish letters are 100 bytes.
  EXPECT_EQ(F::formatujTekst50(std::string(60, 'a') + "ż"), std::string(50, 'a'));
  std::string zPolskimi;
  for (int i = 0; i < 60; ++i) zPolskimi += "ż";
  EXPECT_EQ(F::formatujTekst50(zPolskimi).size(), 100u);
  EXPECT_EQ(F::formatujTekst512(std::string(511, 'a') + "  b"), std::string(511, 'a'));
}

TEST(Formaty, ValuesAndChoices) {
  EXPECT_EQ(F::formatujDate(platform::Date::fromYmd(2026, 2, 1)), "2026-02-01");
  EXPECT_EQ(F::formatujKwote(Decimal::parse("1234.5")), "1234.50");
  // Halves round away from zero, also below it: -0.005 becomes -0.01. The optional second argument
  // is the number of decimal places, two when left out.
  EXPECT_EQ(F::formatujKwote(Decimal::parse("-0.005")), "-0.01");
  EXPECT_EQ(F::formatujKwote(Decimal::parse("2.34567"), 4), "2.3457");
  EXPECT_EQ(F::formatujIlosc(Decimal(2)), "2.000");
  // Separators are dropped from a number made of digits, but a text with letters keeps even its
  // inner space.
  EXPECT_EQ(F::formatujNip(std::string_view(" 123-456-78-90 ")), "1234567890");
  EXPECT_EQ(F::formatujNip(std::string_view("DE 123")), "DE 123");
  // The two choice formats differ only in how they write false, "0" or "2"; true is "1" in both.
  EXPECT_EQ(F::formatujWybor1(false), "0");
  EXPECT_EQ(F::formatujWybor2(false), "2");
  EXPECT_EQ(F::formatujWybor1(true), "1");
  EXPECT_EQ(F::formatujWybor2(true), "1");
  // The overload for a Value picks the format by the type held, so the number 7 gains two decimals
  // while text is only trimmed.
  EXPECT_EQ(F::formatuj(platform::Value(platform::Date::fromYmd(2024, 3, 5))), "2024-03-05");
  EXPECT_EQ(F::formatuj(platform::Value(Decimal(7))), "7.00");
  EXPECT_EQ(F::formatuj(platform::Value(true)), "1");
  EXPECT_EQ(F::formatuj(platform::Value(" x ")), "x");
}

TEST(Formaty, Parsers) {
  // Empty text, a zero and an unset Value all give no amount, so a caller cannot tell a zero from
  // a missing one.
  EXPECT_FALSE(F::parsujKwote(platform::Value("")));
  EXPECT_FALSE(F::parsujKwote(platform::Value(Decimal(0))));
  EXPECT_FALSE(F::parsujKwote(platform::Value()));
  EXPECT_EQ(F::parsujKwote(platform::Value("12.50")), Decimal::parse("12.5"));
  EXPECT_EQ(F::parsujKwote(platform::Value(Decimal(7))), Decimal(7));
  EXPECT_EQ(F::parsujLiczbe(platform::Value("-3.25 zł")), Decimal::parse("-3.25"));
  EXPECT_TRUE(F::parsujWybor1("1"));
  EXPECT_TRUE(F::parsujWybor2("1"));
  // Only the exact text "1" means yes. Nothing is trimmed first, so " 1" counts as no.
  for (const char* nie : {"0", "2", "", " 1"}) {
    EXPECT_FALSE(F::parsujWybor1(nie)) << nie;
    EXPECT_FALSE(F::parsujWybor2(nie)) << nie;
  }
  EXPECT_FALSE(F::parsujDate(""));
  // A day the calendar lacks gives no date; it is not carried over into March.
  EXPECT_FALSE(F::parsujDate("2026-02-30"));
  EXPECT_EQ(F::parsujDate("2026-02-01"), platform::Date::fromYmd(2026, 2, 1));
}

// Country names are the company's country table's.
class AdresyTest : public platform::testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be checked here
    // before the country table is filled.
    if (!IsSkipped()) testy::kraje();
  }
};

TEST_P(AdresyTest, AddressLineIsSplitAtItsFirstPostalCode) {
  EXPECT_EQ(F::formatujKraj("Polska"), "PL");
  EXPECT_EQ(F::formatujKraj("DE"), "DE");
  struct Przypadek {
    const char* wejscie;
    const char* adres;
    const char* kod;
    const char* miejscowosc;
    const char* kraj;
  };
  // The split needs some street text before the code: "00-950 Warszawa" stays whole as the
  // address. A second code is left in the town, and a country name at the end is taken off even
  // when there is no code.
  const Przypadek przypadki[] = {
      {"ul. Długa 5, 00-950 Warszawa", "ul. Długa 5", "00-950", "Warszawa", ""},
      {"Długa 5 00-950 Warszawa Polska", "Długa 5", "00-950", "Warszawa", "Polska"},
      {"Długa 5 Polska", "Długa 5", "", "", "Polska"},
      {"00-950 Warszawa", "00-950 Warszawa", "", "", ""},
      {"Długa 5", "Długa 5", "", "", ""},
      {"Krótka 1 11-111 Gdańsk 22-222 Sopot", "Krótka 1", "11-111", "Gdańsk 22-222 Sopot", ""},
      {"", "", "", "", ""},
  };
  for (const auto& p : przypadki) {
    std::string adres = p.wejscie, kod = "x", miejscowosc = "x", kraj = "x";
    // The address is both input and output. The other three start as "x", so an expected empty
    // string proves that the parser clears them.
    F::parsujAdres(adres, kod, miejscowosc, kraj);
    EXPECT_EQ(adres, p.adres) << p.wejscie;
    EXPECT_EQ(kod, p.kod) << p.wejscie;
    EXPECT_EQ(miejscowosc, p.miejscowosc) << p.wejscie;
    EXPECT_EQ(kraj, p.kraj) << p.wejscie;
  }
}

TEST(ElementyFA3, Roles) {
  struct Przypadek {
    const char* nazwa;
    const char* udzial;
    const char* wynik;
  };
  // Role names match exactly: a capital letter or a trailing space sends the name, unchanged, to
  // the descriptive form. A share of 0 writes no Udzial; 33.333 is written as 33.33.
  const Przypadek przypadki[] = {
      {"faktor", "0", "<P><Rola>1</Rola></P>"},
      {"nabywca", "33.333", "<P><Rola>4</Rola><Udzial>33.33</Udzial></P>"},
      {"nabywca", "100", "<P><Rola>4</Rola><Udzial>100.00</Udzial></P>"},
      {"CGV odbiorca", "0", "<P><Rola>10</Rola></P>"},
      {"pracownik", "0", "<P><Rola>11</Rola></P>"},
      {"Nabywca", "0", "<P><RolaInna>1</RolaInna><OpisRoli>Nabywca</OpisRoli></P>"},
      {"odbiorca ", "0", "<P><RolaInna>1</RolaInna><OpisRoli>odbiorca </OpisRoli></P>"},
  };
  for (const auto& p : przypadki)
    EXPECT_EQ(
        zapisane([&](const platform::XmlNode& e) { FA_VAT_3::rola(e, p.nazwa, Decimal::parse(p.udzial)); }),
        p.wynik)
        << p.nazwa;
}

TEST(ElementyFA3, DescriptionsAreCutInto256Characters) {
  const std::string t256(256, 'a');
  EXPECT_EQ(zapisane([&](auto e) { FA_VAT_3::dodatkowyOpis(e, "Uwagi", "  " + t256 + " ", "0"); }),
            "<P><DodatkowyOpis><Klucz>Uwagi</Klucz><Wartosc>" + t256 + "</Wartosc></DodatkowyOpis></P>");
  // 257 characters make two elements of 256 and 1. Keys are numbered from 1 only when the text is
  // split, and each piece repeats the row number; row "0" above writes none.
  EXPECT_EQ(zapisane([&](auto e) { FA_VAT_3::dodatkowyOpis(e, "Uwagi", t256 + "b", "3"); }),
            "<P><DodatkowyOpis><NrWiersza>3</NrWiersza><Klucz>Uwagi 1</Klucz><Wartosc>" + t256 +
                "</Wartosc></DodatkowyOpis><DodatkowyOpis><NrWiersza>3</NrWiersza><Klucz>Uwagi 2</Klucz>"
                "<Wartosc>b</Wartosc></DodatkowyOpis></P>");
  EXPECT_EQ(zapisane([&](auto e) { FA_VAT_3::dodatkowyOpis(e, "Uwagi", "   "); }), "<P/>");
}

TEST_P(AdresyTest, AddressElements) {
  EXPECT_EQ(
      zapisane([](auto e) { FA_VAT_3::dodajAdres(e, "Polska", "Długa", "5", "3", "Warszawa", "00-950"); }),
      "<P><KodKraju>PL</KodKraju><AdresL1>Długa 5/3</AdresL1><AdresL2>00-950 Warszawa</AdresL2></P>");
  // AdresL1 is written even without a street, with "Brak" in its place, whereas AdresL2 is left
  // out when both code and town are empty.
  EXPECT_EQ(zapisane([](auto e) { FA_VAT_3::dodajAdres(e, "DE", "", "", "", "Berlin"); }),
            "<P><KodKraju>DE</KodKraju><AdresL1>Brak</AdresL1><AdresL2>Berlin</AdresL2></P>");
  EXPECT_EQ(zapisane([](auto e) { FA_VAT_3::dodajAdres(e, "PL"); }),
            "<P><KodKraju>PL</KodKraju><AdresL1>Brak</AdresL1></P>");
  // Trimmed, this is 513 characters; the cut at 512 leaves a space at the end, which is removed as
  // well, so 511 remain.
  const std::string dluga = " " + std::string(511, 'u') + " x";
  EXPECT_EQ(zapisane([&](auto e) { FA_VAT_3::dodajAdres(e, "PL", dluga); }),
            "<P><KodKraju>PL</KodKraju><AdresL1>" + std::string(511, 'u') + "</AdresL1></P>");
}

KSIEGI_BOTH_BACKENDS(AdresyTest);

TEST(ElementyFA3, SchemaClassWithoutDocumentTouchesNoTable) {
  // A plain TEST has no database fixture, so constructing the class must not read any table.
  const FA_VAT_3 f;
  EXPECT_EQ(f.kodSystemowy, "FA (3)");
  EXPECT_EQ(f.wariantFormularza, "3");
  EXPECT_EQ(f.nameSpace, "http://crd.gov.pl/wzor/2025/06/25/13775/");
  EXPECT_EQ(f.schema, "FA_VAT(3)_v1-0E.xsd");
  EXPECT_TRUE(f.cDorvRef.empty());
  EXPECT_TRUE(f.cDorvHash.empty());
  EXPECT_EQ(FA_VAT_3::prawidlowyOd, platform::Date::fromYmd(2026, 2, 1));
}

TEST(Hash, IsBase64OfSha256OfTheExactBytes) {
  EXPECT_EQ(FA_VAT::obliczHash(""), "");
  // The published test vector of SHA-256 ("abc"), in Base64.
  EXPECT_EQ(FA_VAT::obliczHash("abc"), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
  const std::string xml = "<?xml version=\"1.0\"?>\n<Faktura/>\n";
  const std::string hash = FA_VAT::obliczHash(xml);
  // SHA-256 gives 32 bytes, which Base64 writes as 11 groups of 4 characters, the last with one
  // '='.
  EXPECT_EQ(hash.size(), 44u);
  EXPECT_EQ(hash.back(), '=');
  // A byte order mark or other line ends change the hash, so the text must be kept byte for byte
  // once hashed.
  EXPECT_NE(FA_VAT::obliczHash("\xEF\xBB\xBF" + xml), hash);
  EXPECT_NE(FA_VAT::obliczHash("<?xml version=\"1.0\"?>\r\n<Faktura/>\r\n"), hash);
  // The hash becomes a file name: '+' turns into '-', '/' into '_' so that it cannot split the
  // path, and the '=' padding is dropped.
  EXPECT_EQ(Dorv::plikHash("ab+c/d==", "/d/2026/"), "/d/2026/Dorv/ab-c_d.xml");
}

TEST(NotatkiKorekty, BeforeAndAfter) {
  // The parentheses keep the commas of the array type and its braces from being read as separate
  // macro arguments.
  EXPECT_EQ(NotatkiKorekty::dekoduj("Było: 10 szt.\nWinno być: 12 szt."),
            (std::array<std::string, 2>{"10 szt.", "12 szt."}));
  // A note without the two labels comes back whole in the first place, with the second empty.
  EXPECT_EQ(NotatkiKorekty::dekoduj("zwykła uwaga"), (std::array<std::string, 2>{"zwykła uwaga", ""}));
  EXPECT_EQ(NotatkiKorekty::dekoduj(""), (std::array<std::string, 2>{"", ""}));
}

}  // namespace
}  // namespace dorv
