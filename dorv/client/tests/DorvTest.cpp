// The module class: its hooks and environments, the schema registry over stand-ins of the three schema
// classes, the invoice file names, and (on both backends) the remembered token in USTAW and the check
// whether a sent document may be deleted.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "dorv/client/Dorv.h"
#include "dorv/client/Srodowisko.h"
#include "dorv/client/tests/BibliotekaTestowa.h"
#include "platform/core/Text.h"
#include "platform/data/DaneFirmy.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TempFolder.h"
#include "podstawy/dictionary/OBROTYD.h"

namespace dorv {
namespace {

using platform::ClassRegistry;
using platform::Date;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;

// What the registry reads of a schema class, standing in for the invoice XML library.
struct SchematTestowy : platform::Object {
  SchematTestowy(std::string klasa, std::string kod, std::string ns)
      : klasa_(std::move(klasa)), kodSystemowy(std::move(kod)), nameSpace(std::move(ns)) {}
  std::string className() const override { return klasa_; }
  std::string klasa_;
  std::string kodSystemowy;
  std::string nameSpace;
};

// Builds a schema class as the registry sees it. The two dates are class methods, answered without
// an object, while code and namespace are read from a created one. The texts are captured as
// copies, because the factory is used after this function has returned.
platform::ClassDef schemat(const char* klasa, const char* kod, const char* sciezka, const Value& od,
                           const Value& doDnia) {
  const std::string ns = std::string("http://crd.gov.pl") + sciezka;
  return platform::ClassDef(klasa)
      .creates([klasa = std::string(klasa), kod = std::string(kod), ns] {
        return std::make_shared<SchematTestowy>(klasa, kod, ns);
      })
      .classMethod("prawidlowyOd", [od] { return od; })
      .classMethod("prawidlowyDo", [doDnia] { return doDnia; })
      .method("kodSystemowy", &SchematTestowy::kodSystemowy)
      .method("nameSpace", &SchematTestowy::nameSpace);
}

// The full namespace of FA_VAT_2, the fixed prefix included, as the look-up by namespace compares
// it.
const std::string kNsFa2 = "http://crd.gov.pl/wzor/2023/06/29/12648/";

class DorvModulTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& h = platform::host();
    h.KatalogProgramu = folder_.path();
    h.KatalogKorzenia = folder_.path();
    // Ends in the year and a slash. The paths of invoice files are built from this folder, not
    // from the root.
    h.KatalogDanych = folder_.path() + "2026/";
    h.RokKsiegowy = 2026;
    h.oFirma = std::make_shared<platform::Firma>();
    h.oFirma->NIP = "526-587-76-35";
    h.oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
    poprzedniLoader_ = ServiceLibrary::loader();
    ServiceLibrary::loader() = [stan = stan_] { return std::make_unique<BibliotekaTestowa>(stan); };
  }
  void TearDown() override {
    // The module keeps its api in static storage, which outlives the fixture. It must be destroyed
    // and emptied here, before the loader is put back, or the next test would start with this
    // test's library.
    if (Dorv::oDorv2Api() && *Dorv::oDorv2Api()) (*Dorv::oDorv2Api())->destroy();
    Dorv::oDorv2Api().reset();
    ServiceLibrary::loader() = poprzedniLoader_;
    platform::Diagnostyka::wlaczona = false;
  }
  // Turns a missing schema into the word nic, so that found and not found can be compared in one
  // table of texts.
  static std::string formularz(const std::string& rodzina, const std::string& kod, Date data,
                               const std::string& ns = "") {
    return Dorv::formularz(rodzina, kod, data, ns).value_or("nic");
  }

  platform::TempFolder folder_;
  platform::HostScope zakres_;
  std::shared_ptr<StanBiblioteki> stan_ = std::make_shared<StanBiblioteki>();
  ServiceLibrary::Loader poprzedniLoader_;
  // Has neither date, so no date selects it; it is reached by its code. In FA_VAT_3 the end alone
  // is nil, which means valid without limit.
  platform::ClassRegistrar fa1_{schemat("FA_VAT_1", "FA (1)", "/wzor/2021/11/29/11089/", Value(), Value())};
  platform::ClassRegistrar fa2_{schemat("FA_VAT_2", "FA (2)", "/wzor/2023/06/29/12648/",
                                        Date::fromYmd(2023, 9, 1), Date::fromYmd(2026, 1, 31))};
  platform::ClassRegistrar fa3_{
      schemat("FA_VAT_3", "FA (3)", "/wzor/2025/06/25/13775/", Date::fromYmd(2026, 2, 1), Value())};
};

TEST_F(DorvModulTest, SchematWedlugDaty) {
  // The days on both sides of each boundary. Both ends are inclusive: 31 January 2026 still gives
  // FA_VAT_2 and the next day FA_VAT_3, while the day before the first range gives nothing.
  const std::pair<Date, const char*> daty[] = {{Date::fromYmd(2023, 8, 31), "nic"},
                                               {Date::fromYmd(2023, 9, 1), "FA_VAT_2"},
                                               {Date::fromYmd(2026, 1, 31), "FA_VAT_2"},
                                               {Date::fromYmd(2026, 2, 1), "FA_VAT_3"}};
  for (const auto& [data, klasa] : daty) {
    EXPECT_EQ(formularz("FA", "", data), klasa) << data.toIso();
    EXPECT_EQ(formularz("e-Faktura", "", data), klasa) << data.toIso();
  }
  EXPECT_EQ(formularz("FA", "FA (1)", Date::fromYmd(2026, 5, 1)), "FA_VAT_1")
      << "by its code whatever the date";
  // A namespace decides like a code does: the date lies before every range, yet the class is
  // found.
  EXPECT_EQ(formularz("FA", "", Date::fromYmd(2020, 1, 1), kNsFa2), "FA_VAT_2");
  EXPECT_EQ(formularz(" FA ", "", Date::fromYmd(2026, 5, 1)), "FA_VAT_3") << "blanks around the family go";
  EXPECT_EQ(formularz("fa", "", Date::fromYmd(2026, 5, 1)), "nic") << "the family is compared exactly";
  EXPECT_EQ(formularz("", "", Date::fromYmd(2026, 5, 1)), "nic");
  platform::Diagnostyka::wlaczona = true;
  // Earlier entries are removed, so the last one read below must come from the calls that follow.
  platform::Diagnostyka::wyczyscWpisy();
  // With the dates ignored, each of the three classes would fit the family; the one with the
  // latest start is chosen.
  EXPECT_EQ(formularz("FA", "", Date::fromYmd(2020, 1, 1)), "FA_VAT_3") << "diagnostics ignore the dates";
  EXPECT_EQ(formularz("FA", "FA (9)", Date::fromYmd(2026, 3, 5)), "nic");
  ASSERT_FALSE(platform::Diagnostyka::ostatnieWpisy().empty());
  // A code that matches nothing is not replaced by another schema, even in diagnostics. The entry
  // names family, code and date, the date as day.month.year with leading zeros.
  EXPECT_EQ(platform::Diagnostyka::ostatnieWpisy().back(),
            "Nie odnaleziono schematu Dorv \"FA\" dla kodu systemowego FA (9) dla zadanej daty 05.03.2026");
}

TEST_F(DorvModulTest, KodyListaIKodySystemoweRoku) {
  EXPECT_EQ(Dorv::kod("e-Faktura"), "FA");
  EXPECT_EQ(Dorv::kod("FA"), "");
  EXPECT_EQ(Dorv::listaFormularzy(), std::vector<std::string>{"e-Faktura"});
  EXPECT_TRUE(Dorv::kodySystemowe("FA").empty()) << "only the family's name is taken";
  // A year gets each code valid on some day of it. In 2026 FA (2) covers January and FA (3) the
  // rest, so both are listed. The year 2022 precedes the dated ranges and still gets FA (3), so
  // the list is not empty; FA (1), without dates, appears in no year.
  const std::pair<int, std::vector<std::string>> lata[] = {{2022, {"FA (3)"}},
                                                           {2023, {"FA (2)"}},
                                                           {2025, {"FA (2)"}},
                                                           {2026, {"FA (2)", "FA (3)"}},
                                                           {2027, {"FA (3)"}}};
  for (const auto& [rok, kody] : lata) {
    platform::host().RokKsiegowy = rok;
    EXPECT_EQ(Dorv::kodySystemowe("e-Faktura"), kody) << rok;
  }
}

TEST_F(DorvModulTest, Srodowiska) {
  auto& u = *platform::host().oUstawieniaFirmy;
  // Blanks around the stored host are ignored, whereas a host passed as an argument is compared as
  // it is. With a trailing blank it matches no environment and falls back to production.
  u.ustaw(platform::ustawienia::DORV_SRO, "  " + std::string(Srodowisko::demo().host) + " ");
  EXPECT_EQ(Dorv::environmentShort(), "D");
  EXPECT_EQ(Dorv::environmentToUrl(), Srodowisko::demo().hostApi);
  u.ustaw(platform::ustawienia::DORV_SRO, "");
  // One blank, not an empty text. The same value stands in DORV_ENV in the deletion test below,
  // where it is treated like production.
  EXPECT_EQ(Dorv::environmentShort(), " ");
  const std::string test(Srodowisko::testowe().host);
  EXPECT_EQ(Dorv::environmentToUrl(test), Srodowisko::testowe().hostApi);
  EXPECT_EQ(Dorv::environmentToUrl(test + " "), Srodowisko::produkcyjne().hostApi)
      << "a given host is not trimmed";
}

TEST_F(DorvModulTest, CyklModulu) {
  // Without a call of inicjalizujZmienne first, this does nothing: it renews an existing api but
  // does not create the first one.
  Dorv::inicjalizuj();
  EXPECT_FALSE(Dorv::oDorv2Api().has_value()) << "before the start nothing is made";
  Dorv::zakoncz();  // nothing to end
  Dorv::inicjalizujZmienne();
  ASSERT_TRUE(Dorv::oDorv2Api().has_value());
  const auto pierwszy = *Dorv::oDorv2Api();
  EXPECT_TRUE(pierwszy->cIdentifier.empty()) << "the start loads nothing";
  // Replaces the api object and prepares the new one for the current company. A pointer taken
  // earlier still refers to the old object, so callers should fetch it again afterwards.
  Dorv::inicjalizuj();
  const auto drugi = *Dorv::oDorv2Api();
  EXPECT_NE(drugi, pierwszy);
  EXPECT_EQ(drugi->cIdentifier, "5265877635") << "made ready at once, quietly";
  Dorv::zakoncz();
  EXPECT_EQ(stan_->wywolania["TerminateAuthSession"], 0) << "DORV_AW empty";
  platform::host().oUstawieniaFirmy->ustaw(platform::ustawienia::DORV_AW, "T");
  // Setting DORV_AW to T makes the end of the module close the session too. The earlier call left
  // the library loaded, so this one can still reach it.
  Dorv::zakoncz();
  EXPECT_EQ(stan_->wywolania["TerminateAuthSession"], 1);
}

TEST_F(DorvModulTest, PlikiWedlugHasha) {
  // A 32-byte hash in Base64: 44 characters with one padding sign at the end. It holds both + and
  // /, the two characters that need replacing.
  const std::string hash = "ab+/cdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNO=";
  ASSERT_EQ(hash.size(), 44U);
  // The slash would split the name into folders, so it becomes _, the + becomes -, and the final =
  // is dropped: ab+/cd...= gives ab-_cd... and the extension.
  EXPECT_EQ(Dorv::plikHash(hash),
            folder_.path() + "2026/Dorv/ab-_cdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNO.xml");
  // The hash is trimmed first, so the signature file gets the same base name as the invoice and
  // differs in its extension alone.
  EXPECT_EQ(Dorv::plikPodpisuOffline(" " + hash),
            folder_.path() + "2026/Dorv/ab-_cdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNO.txt");
}

TEST_F(DorvModulTest, NazwaPlikuZNumeremSystemu) {
  // The refused names include tax numbers of 9 and 11 digits, a date of 7 digits, month 13 and 30
  // February: the date must exist in the calendar, not merely have eight digits. The extension is
  // compared without regard to case, so .XML passes and .txt does not.
  const std::pair<const char*, bool> nazwy[] = {
      {"/dane/Dorv/5265877635-20250826-0100001AF629-AF.xml", true},
      {"5265877635-20250826-0100001AF629-AF.XML", true},
      {"526587763-20250826-0100001AF629-AF.xml", false},
      {"52658776351-20250826-0100001AF629-AF.xml", false},
      {"5265877635-2025082-0100001AF629-AF.xml", false},
      {"5265877635-20251326-0100001AF629-AF.xml", false},
      {"5265877635-20250230-0100001AF629-AF.xml", false},
      {"5265877635-20250826-0100001.xml", false},
      {"5265877635-20250826-0100001A_F629.xml", false},
      {"5265877635-20250826-0100001A F629.xml", false},
      {"5265877635-20250826-0100001AF629-AF.txt", false},
      {"", false},
  };
  for (const auto& [nazwa, dobra] : nazwy)
    EXPECT_EQ(Dorv::parsujNazwePliku(nazwa).has_value(), dobra) << nazwa;
  const auto numer = Dorv::parsujNazwePliku("/dane/Dorv/5265877635-20250826-0100001AF629-AF.xml");
  ASSERT_TRUE(numer.has_value());
  // The number is the file name without folder and extension, hyphens included; the date stays as
  // its eight digits.
  EXPECT_EQ(numer->numer, "5265877635-20250826-0100001AF629-AF");
  EXPECT_EQ(numer->data, "20250826");
}

// A store whose writes fail, as a USTAW row another user holds.
class ZajetyMagazyn : public platform::UstawieniaFirmy::Magazyn {
 public:
  // Nothing is ever found in this store, so a token seen after the failed write could come just
  // from memory.
  std::optional<Value> odczytaj(std::string_view) override { return std::nullopt; }
  void zapisz(std::string_view, const Value&) override {
    throw std::runtime_error("ustawienia firmy zmienia w tej chwili inny użytkownik");
  }
};

TEST_F(DorvModulTest, NieudanyZapisTokenuNiczegoNieZmienia) {
  platform::host().oUstawieniaFirmy =
      std::make_shared<platform::UstawieniaFirmy>(std::make_shared<ZajetyMagazyn>());
  ScriptedDialogs dialogi(
      {{DialogKind::Niepowodzenie, "Nie można zapamiętać tokenu: ustawienia firmy zmienia"}});
  // The exception does not reach the caller: it becomes a failure box with the store's own
  // message, and the result is false.
  EXPECT_FALSE(Dorv::ustawToken("token"));
  EXPECT_EQ(Dorv::token(), std::nullopt);
  // The setting in memory must stay empty as well. Otherwise the program would go on with a token
  // that was never stored and is gone at the next start.
  EXPECT_TRUE(platform::host().oUstawieniaFirmy->pobierz(platform::ustawienia::DORVTKN).isNil());
}

class DorvTabeleTest : public platform::testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // A skip in the base set-up ends that function alone, so this one would carry on without a
    // database unless it checked.
    if (IsSkipped()) return;
    platform::host().oFirma = std::make_shared<platform::Firma>();
    platform::host().oFirma->NIP = "526-587-76-35";
    // Settings kept in the table instead of in memory, so that the tests can read back what was
    // really written.
    platform::host().oUstawieniaFirmy =
        std::make_shared<platform::UstawieniaFirmy>(std::make_shared<platform::UstawieniaWTabeli>());
  }
};

TEST_P(DorvTabeleTest, TokenZapamietanyZaszyfrowany) {
  // After trimming, 110 letters and 6 further characters make the 116 of a full token. The signs
  // +, / and = check that they survive encryption and storing.
  const std::string token = "  " + std::string(110, 'a') + "+/=xyz";
  ASSERT_TRUE(Dorv::ustawToken(token));
  EXPECT_EQ(Dorv::token(), platform::AllTrim(token));
  // A fresh settings object over its own store reads the table itself. Asking the host's object
  // could return a value it remembers.
  const std::string zapisany = platform::UstawieniaFirmy(std::make_shared<platform::UstawieniaWTabeli>())
                                   .aktualna(platform::ustawienia::DORVTKN)
                                   .toText();
  EXPECT_FALSE(zapisany.empty());
  // Twenty letters are enough: the token has a run of 110, so even a piece of it left in clear
  // would be found.
  EXPECT_EQ(zapisany.find(std::string(20, 'a')), std::string::npos) << "never kept in clear";
  // The stored value must be a single line, so an encoding that wraps long text does not fit here.
  EXPECT_EQ(zapisany.find_first_of("\r\n"), std::string::npos);
  struct stat plik {};
  // Storing the token also leaves the file Dorv.sekret in the root, readable and writable by its
  // owner alone.
  ASSERT_EQ(::stat((root() + "Dorv.sekret").c_str(), &plik), 0);
  EXPECT_EQ(plik.st_mode & 0777, 0600U);

  platform::host().oFirma->NIP = "1111111111";
  // The row in the table is unchanged, but the tax number takes part in reading it. The test does
  // not fix whether the other company gets nothing or a different text.
  EXPECT_NE(Dorv::token(), std::optional<std::string>(platform::AllTrim(token))) << "bound to the tax number";
  ASSERT_TRUE(Dorv::ustawToken(""));
  EXPECT_EQ(Dorv::token(), std::nullopt);
  EXPECT_TRUE(platform::UstawieniaFirmy(std::make_shared<platform::UstawieniaWTabeli>())
                  .aktualna(platform::ustawienia::DORVTKN)
                  .isNil())
      << "an empty token removes the setting";
}

// A document whose invoice the system holds, or has taken and not refused, stays: the invoice would be
// registered without it.
TEST_P(DorvTabeleTest, UsuniecieWyslanegoDokumentu) {
  // The last three fields default to empty, so a short row describes a document without a session,
  // an invoice reference or a status code.
  struct Przypadek {
    const char* srodowisko;
    const char* numer;
    bool wolno;
    const char* sesja = "";
    const char* referencja = "";
    const char* kod = "";
  };
  const char* const sesja = "20250826-SO-2F1A3B4C5D-6E7F8A9B0C-1D";
  const char* const referencja = "20250826-EE-1A2B3C4D5E-6F7A8B9C0D-2E";
  // With a number, blank and P forbid deletion, T and D allow it. Without one, a session and a
  // reference together mean that the invoice is under way: code 150 or none forbids, 450 allows. A
  // session without a reference does not hold the document, and neither does one under way in T.
  const Przypadek przypadki[] = {{" ", "5265877635-20250826-0100001AF629-AF", false},
                                 {" ", "", true},
                                 {"P", "5265877635-20250826-0100001AF629-AF", false},
                                 {"T", "5265877635-20250826-0100001AF629-AF", true},
                                 {"D", "5265877635-20250826-0100001AF629-AF", true},
                                 {" ", "", false, sesja, referencja, "150"},
                                 {" ", "", false, sesja, referencja, ""},
                                 {" ", "", true, sesja, referencja, "450"},
                                 {" ", "", true, sesja, "", ""},
                                 {"T", "", true, sesja, referencja, "150"}};
  // Record numbers in the order of the table, so that index i below joins a stored row with its
  // expected answer.
  std::vector<long long> rekordy;
  for (const auto& p : przypadki) {
    rekordy.push_back(platform::testing::DopiszWiersz("OBROTYD", {{kolumny::OBROTYD::DORV_ENV, p.srodowisko},
                                                                  {kolumny::OBROTYD::DORV_REF, p.numer},
                                                                  {kolumny::OBROTYD::SES_REF, p.sesja},
                                                                  {kolumny::OBROTYD::REF_NUM, p.referencja},
                                                                  {kolumny::OBROTYD::DORV_KOD, p.kod}}));
  }
  platform::KontekstZbioru obszar;
  ASSERT_GT(platform::OtworzZbior("OBROTYD"), 0);
  for (size_t i = 0; i < rekordy.size(); ++i) {
    // The check takes no argument and reads the current record, so the right row has to be
    // selected before each call.
    ASSERT_TRUE(platform::GoTo(rekordy[i]));
    EXPECT_EQ(Dorv::czyMoznaUsunacWarunkowo(), przypadki[i].wolno)
        << przypadki[i].srodowisko << przypadki[i].numer << " " << przypadki[i].referencja << " "
        << przypadki[i].kod;
  }
  platform::ZamknijZbior();
}

// The TEST_P bodies above run only when instantiated; this line does so for both backends, and
// without it neither table test would run.
KSIEGI_BOTH_BACKENDS(DorvTabeleTest);

}  // namespace
}  // namespace dorv
