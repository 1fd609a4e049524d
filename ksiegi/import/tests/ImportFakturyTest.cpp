// E-invoice files through the XML dispatch and the e-invoice module itself (loaded as the host loads
// it), on both backends: the published FA(3) sample and hand-made variants of it (a correction, a
// foreign currency, a reverse charge), each valid against the FA(3) schema, staged with the amounts of
// the invoice's P_13_x and P_14_x, kept under their numbers, and not staged again.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "FirmaImportu.h"
#include "ZmianaLosowa.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/data/dictionary/KURS.h"
#include "platform/services/XmlDocument.h"
#include "platform/testing/ScriptedDialogs.h"

namespace ksiegi::testy {
namespace {

namespace fs = std::filesystem;
namespace k = kolumny::IMPORT;

// The file is read in binary, so the kept copy can be compared with the source byte for byte. A
// file that cannot be opened gives an empty text, not an error, so a missing copy shows up as a
// failed comparison.
std::string czytaj(const std::string& plik) {
  std::ifstream we(plik, std::ios::binary);
  std::stringstream t;
  t << we.rdbuf();
  return t.str();
}

// Replaces the first occurrence alone, which is why the reverse charge calls it twice for the two
// rates in its lines. The text comes in by value, so the sample itself stays as read. If the
// sought text is missing the test is marked as failed, but the unchanged text is still returned.
std::string zamien(std::string t, const std::string& co, const std::string& na) {
  const size_t i = t.find(co);
  EXPECT_NE(i, std::string::npos) << co;
  if (i != std::string::npos) t.replace(i, co.size(), na);
  return t;
}

class ImportFakturyTest : public FirmaImportu {
 protected:
  // The library is found from the running binary: a test at /b/bin/t looks for /b/lib/libDorv.so.
  // It is loaded once for the whole suite. RTLD_NOW resolves its functions at the load, so an
  // unresolved one gives a null handle here and not a crash in a later test.
  static void SetUpTestSuite() {
    const fs::path lib =
        fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "lib" / "libDorv.so";
    dorv_ = dlopen(lib.c_str(), RTLD_NOW | RTLD_GLOBAL);
  }
  // The handle is checked here because each test needs it. The base's early return on a skipped
  // test leaves only the base, so the skip is asked about again. The rate is dated 31 August 2025,
  // the day before the sample's invoice of 1 September, and the currency case expects exactly that
  // 4.30.
  void SetUp() override {
    ASSERT_NE(dorv_, nullptr) << dlerror();
    FirmaImportu::SetUp();
    if (IsSkipped()) return;
    platform::testing::DopiszWiersz("KURS", {{kolumny::KURS::WALUTA, "EUR"},
                                             {kolumny::KURS::DATA, Date::fromYmd(2025, 8, 31)},
                                             {kolumny::KURS::KURS, d("4.30")}});
  }
  static inline void* dorv_ = nullptr;
};

TEST_P(ImportFakturyTest, FA3SampleAndVariantsStageTheirAmounts) {
  const std::string wzor = czytaj(std::string(KSIEGI_TESTDATA) + "/xml/fa3-przyklad-1.xml");
  const std::string xsd = std::string(KSIEGI_TESTDATA) + "/../../../../dorv/rdzen/Dorv/FA_VAT(3)_v1-0E.xsd";
  // Has to match the sample to the byte, with its line breaks and tabs. The three amounts are
  // replaced as one block so that net, VAT and total stay consistent.
  const std::string kwoty = "<P_13_1>43.60</P_13_1>\n\t\t<P_14_1>10.03</P_14_1>\n\t\t<P_15>53.63</P_15>";
  // The expected amounts are listed by column, so a case checks only the columns it names. A type
  // of -1 means the type is not checked.
  struct Przypadek {
    const char* opis;
    std::string xml;
    std::vector<std::pair<const platform::Column*, const char*>> kwoty;
    std::string waluta = "PLN";
    const char* kurs = "0";
    int typ = -1;
  };
  // The amounts agree within each case: -10.00 and -2.30 make -12.30, and the VAT in zlotys of the
  // euro invoice is 10.03 * 4.30 = 43.129, rounded to 43.13. That case still expects 10.03 in
  // VAT22, so the zloty figure must not displace the euro one. The reverse charge expects 0 in
  // NETTO22, so its net may land in NETTO_NP alone.
  const std::vector<Przypadek> przypadki = {
      {"the published sample", wzor, {{&k::NETTO22, "43.60"}, {&k::VAT22, "10.03"}, {&k::KWOTA, "53.63"}}},
      {"a correction",
       zamien(zamien(wzor, kwoty, "<P_13_1>-10.00</P_13_1>\n<P_14_1>-2.30</P_14_1>\n<P_15>-12.30</P_15>"),
              "<RodzajFaktury>VAT</RodzajFaktury>",
              "<RodzajFaktury>KOR</RodzajFaktury><PrzyczynaKorekty>Błędna ilość</PrzyczynaKorekty>"
              "<DaneFaKorygowanej><DataWystFaKorygowanej>2025-08-01</DataWystFaKorygowanej>"
              "<NrFaKorygowanej>FA/1/08/2025</NrFaKorygowanej><NrKSeFN>1</NrKSeFN></DaneFaKorygowanej>"),
       {{&k::NETTO22, "-10.00"}, {&k::VAT22, "-2.30"}, {&k::KWOTA, "-12.30"}}},
      {"a foreign currency: its amounts in it, with the rate of the day before",
       zamien(zamien(wzor, "<KodWaluty>PLN</KodWaluty>", "<KodWaluty>EUR</KodWaluty>"),
              "<P_14_1>10.03</P_14_1>", "<P_14_1>10.03</P_14_1><P_14_1W>43.13</P_14_1W>"),
       {{&k::NETTO22, "43.60"}, {&k::VAT22, "10.03"}, {&k::KWOTA, "53.63"}},
       "EUR",
       "4.30"},
      {"a reverse charge",
       zamien(zamien(zamien(zamien(wzor, kwoty, "<P_13_10>43.60</P_13_10>\n<P_15>43.60</P_15>"),
                            "<P_18>2</P_18>", "<P_18>1</P_18>"),
                     "<P_12>23</P_12>", "<P_12>oo</P_12>"),
              "<P_12>23</P_12>", "<P_12>oo</P_12>"),
       {{&k::NETTO_NP, "43.60"}, {&k::NETTO22, "0"}, {&k::KWOTA, "43.60"}},
       "PLN",
       "0",
       6},
  };
  int n = 0;
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.opis);
    platform::XmlDocument dokument;
    ASSERT_TRUE(dokument.load(p.xml));
    // Checked before the import, so that a badly made variant shows as a schema error and not as
    // wrong amounts.
    EXPECT_TRUE(dokument.schemaValidate(xsd))
        << (dokument.validationErrors().empty() ? std::string() : dokument.validationErrors().front());
    // The variants share one invoice number, so each gets its own file number, A1 to A4. Otherwise
    // the second would count as known, and the row could not be found by DORV_REF.
    const std::string numer = "5265877635-20250901-0100001AF629-A" + std::to_string(++n);
    const std::string sciezka = plik(numer + ".xml", p.xml);
    platform::ScriptedDialogs dialogi;
    ASSERT_EQ(plan_->importuj(sciezka, true), 1);
    EXPECT_TRUE(dialogi.asked().empty()) << dialogi.asked().front().request.text;
    {
      platform::KontekstZbioru q;
      ASSERT_TRUE(q.zapytanie("FROM IMPORT WHERE DORV_REF={1}", {numer}));
      EXPECT_EQ(platform::AllTrim(platform::FieldC(k::NUMER_DOK)), "FA/GRQMB-1/05/2025");
      EXPECT_EQ(platform::AllTrim(platform::FieldC(k::NAZWA_PEL)), "Elektrownia S.A.")
          << "a purchase: the seller";
      EXPECT_EQ(platform::AllTrim(platform::FieldC(k::NIP)), "5265877635");
      EXPECT_EQ(platform::FieldD(k::DATA), Date::fromYmd(2025, 9, 1));
      EXPECT_EQ(platform::FieldD(k::DORV_DATA), Date::fromYmd(2025, 9, 1));
      // Here pole and kwota are the parts of the pair and hide the fixture's helpers of the same
      // names.
      for (const auto& [pole, kwota] : p.kwoty) EXPECT_EQ(platform::FieldN(*pole), d(kwota)) << kwota;
      EXPECT_EQ(platform::AllTrim(platform::FieldC(k::WALUTA)), p.waluta);
      EXPECT_EQ(platform::FieldN(k::KURS), d(p.kurs));
      if (p.typ >= 0) {
        EXPECT_EQ(platform::FieldN(k::TYP_FAKT).toLongLong(), p.typ);
      }
    }
    EXPECT_EQ(czytaj(platform::host().KatalogDanych + "Dorv/" + numer + ".xml"), p.xml)
        << "kept under its number";
    EXPECT_EQ(plan_->importuj(sciezka, true), 0) << "the same file again";
  }
  EXPECT_EQ(staged(), 4);
}

// The file name is well formed, so it is the content that has to stop the import. A copy left
// behind would pass for a kept invoice.
TEST_P(ImportFakturyTest, AFileThatIsNoInvoiceIsNotKept) {
  const std::string numer = "5265877635-20250901-0100001AF629-B1";
  const std::string sciezka = plik(numer + ".xml", "<Faktura><Naglowek/></Faktura>");
  platform::ScriptedDialogs dialogi;
  EXPECT_EQ(plan_->importuj(sciezka, true), 0);
  EXPECT_FALSE(fs::exists(platform::host().KatalogDanych + "Dorv/" + numer + ".xml"));
  EXPECT_EQ(staged(), 0);
}

// The sample changed at random from a fixed seed (markup cut out, doubled, replaced, the file cut
// short): no crash, every failure a Polish message naming the file, no row left locked, and the same
// file twice staging nothing the second time.
TEST_P(ImportFakturyTest, ChangedInvoicesFailCleanly) {
  const std::string wzor = czytaj(std::string(KSIEGI_TESTDATA) + "/xml/fa3-przyklad-1.xml");
  // One generator serves all the variants, so a failing one is reproduced by running the loop up
  // to it, not by starting at its number.
  std::mt19937 los(20250901);
  // Markup and digits break the structure and the amounts. The last two bytes break the encoding:
  // 0xFF never occurs in UTF-8, and 0xC5 needs a continuation byte after it.
  static const std::string kZnaki = "<>/\"=&;0123456789.-\xff\xc5";
  for (int n = 0; n < 40; ++n) {
    const std::string t = zmienLosowo(wzor, los, kZnaki);
    const std::string nazwa = "5265877635-20250901-0100001AF629-" + platform::StrZero(n, 2) + ".xml";
    SCOPED_TRACE(nazwa);
    const std::string sciezka = plik(nazwa, t);
    platform::ScriptedDialogs dialogi;
    const int pierwszy = plan_->importuj(sciezka, true);
    EXPECT_EQ(plan_->importuj(sciezka, true), 0) << "the same file twice";
    for (const auto& a : dialogi.asked()) {
      if (a.request.kind != platform::DialogKind::Niepowodzenie) continue;
      // The e-invoice module's own message on a file it cannot read names none; the dispatch's do.
      if (a.request.text.rfind("Wystąpił nieoczekiwany problem w trakcie wczytywania pliku. Plik", 0) == 0)
        continue;
      EXPECT_NE(a.request.text.find(nazwa), std::string::npos) << a.request.text;
    }
    EXPECT_EQ(staged(), pierwszy);
    // A fatal assertion inside a helper ends only the helper, so the wrapper is what stops the
    // test. The table must be empty again for the next variant's row count to equal its own
    // result.
    ASSERT_NO_FATAL_FAILURE(wyczyscImport());
  }
}

KSIEGI_BOTH_BACKENDS(ImportFakturyTest);

}  // namespace
}  // namespace ksiegi::testy
