// A posted document of DZIENNIK edited in the entry editor, on both backends: a change that leaves its
// payment alone asks nothing and keeps the payment; a changed paid amount is asked about and, declined,
// keeps the old payment while the rest is written; a changed number asks first and, confirmed, files
// the attachments under the new number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FirmaWpisow.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/ZAPLATK.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Field.h"
#include "platform/ui/OknoZZalacznikami.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;
using platform::testing::DopiszWiersz;
namespace d = kolumny::DZIENNIK;

// Each test starts from one posted document, FV/5, worth 300 with 100 paid, and its one payment
// row. otworz() shows the editor on it, the test types into the fields and presses OK, and
// wDzienniku() and zaplaty() then read the tables back. What is checked is therefore the stored
// data and not the form.
class EdycjaZaksiegowanegoTest : public FirmaWpisow {
 protected:
  void SetUp() override {
    FirmaWpisow::SetUp();
    // A skip in the base SetUp returns from that function alone, so it must be tested here before
    // rows are written to a company that was not set up.
    if (IsSkipped()) return;
    // WARTOSC_Z repeats the amount of the payment row below. The tests check the two together, so
    // they must start out equal.
    DopiszWiersz("DZIENNIK", {{kolumny::DZIENNIK::NUMER_DOK, "FV/5"},
                              {kolumny::DZIENNIK::NAZWA_SKR, "NOWAK"},
                              {kolumny::DZIENNIK::KONTO, 201},
                              {kolumny::DZIENNIK::UID, "UIDPOSTED1"},
                              {kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 3, 5)},
                              {kolumny::DZIENNIK::MIES_KS, 3},
                              {kolumny::DZIENNIK::DZIEN, 5},
                              {kolumny::DZIENNIK::DATA_ZDAR, Date::fromYmd(2024, 3, 5)},
                              {kolumny::DZIENNIK::DATA_OTRZ, Date::fromYmd(2024, 3, 5)},
                              {kolumny::DZIENNIK::BRUTTO, 300},
                              {kolumny::DZIENNIK::ROZL_TYP, 1},
                              {kolumny::DZIENNIK::WARTOSC_R, 300},
                              {kolumny::DZIENNIK::WARTOSC_Z, 100},
                              {kolumny::DZIENNIK::OPIS, "usługa"}});
    // The payment carries the same contractor, number and document date as the journal row.
    DopiszWiersz("ZAPLATK", {{kolumny::ZAPLATK::NAZWA_SKR, "NOWAK"},
                             {kolumny::ZAPLATK::NUMER_DOK, "FV/5"},
                             {kolumny::ZAPLATK::DATA_DOK, Date::fromYmd(2024, 3, 5)},
                             {kolumny::ZAPLATK::DATA, Date::fromYmd(2024, 3, 10)},
                             {kolumny::ZAPLATK::KWOTA, 100}});
  }
  // The editor of a posted document on the journal's row.
  EdycjaWpisu& otworz() {
    EdycjaWpisu::Flagi flagi;
    flagi.lEdycjaZaksiegowanegoDokumentu = true;
    // The area is opened before the query and stays open for the editor. Its number is kept in a
    // member so that a test can close it.
    obszar_ = platform::OtworzZbior("DZIENNIK");
    long long rekord = 0;
    {
      // The query supplies the record number and its context ends with the block. The journal area
      // is then selected again, so that GoTo moves the editor's area.
      platform::KontekstZbioru q;
      q.zapytanie("FROM DZIENNIK WHERE ROK={1}", {2024});
      rekord = platform::XqlRecNo();
    }
    platform::Wybierz(obszar_);
    EXPECT_TRUE(platform::GoTo(rekord));
    // Assigning here destroys the editor of an earlier call, so a reference returned by that call
    // must not be used any more.
    edytor_ = std::make_unique<EdycjaWpisu>(flagi, "Edycja zaksięgowanego dokumentu", obszar_, rekord,
                                            nullptr, std::nullopt);
    edytor_->show();
    return *edytor_;
  }
  std::string wDzienniku(const platform::Column& c) {
    platform::KontekstZbioru q;
    // Reads the journal's row for 2024 without naming a document, which works because the fixture
    // stores a single one. A missing row gives a marker text, so a comparison fails readably.
    if (!q.zapytanie("FROM DZIENNIK WHERE ROK={1}", {2024})) return "<brak>";
    const Value v = platform::FieldGet(c);
    // Numbers are written with two decimals, so a stored 100 is compared as \"100.00\".
    return v.isNumber() ? v.toNumber().toString(2) : platform::AllTrim(v.toText());
  }
  std::vector<std::string> zaplaty() {
    std::vector<std::string> out;
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM ZAPLATK WHERE ROK={1}", {2024})) {
      while (q.nastepny()) {
        // Each payment becomes its number and amount, such as \"FV/5 100.00\". Comparing the whole
        // list also catches a payment that was doubled or lost.
        out.push_back(platform::AllTrim(platform::FieldC(kolumny::ZAPLATK::NUMER_DOK)) + " " +
                      platform::FieldN(kolumny::ZAPLATK::KWOTA).toString(2));
      }
    }
    return out;
  }
  int obszar_ = 0;
  std::unique_ptr<EdycjaWpisu> edytor_;
};

TEST_P(EdycjaZaksiegowanegoTest, ADescriptionChangedAsksNothingAndLeavesThePayment) {
  ScriptedDialogs dialogi;
  // No answers are scripted, because this change must not ask anything.
  dialogi.strict();
  auto& e = otworz();
  e.Pole.get<platform::Field>(PoleWpisu::Opis).enter("usługa transportowa");
  e.button("OK").press();
  EXPECT_EQ(e.status(), 0);
  EXPECT_EQ(wDzienniku(d::OPIS), "usługa transportowa");
  EXPECT_EQ(wDzienniku(d::WARTOSC_Z), "100.00");
  EXPECT_EQ(zaplaty(), std::vector<std::string>{"FV/5 100.00"});
}

TEST_P(EdycjaZaksiegowanegoTest, APaidAmountChangedAndDeclinedKeepsTheOldPayment) {
  ScriptedDialogs dialogi({{DialogKind::Pytanie, "Przy zmianie kwoty zapłaty", false}});
  dialogi.strict();
  auto& e = otworz();
  e.Pole.get<platform::Field>(PoleWpisu::Zaplacono).enter("150");
  // A second, unrelated change is made along with the amount, to show that declining holds back
  // the payment and not the whole save.
  e.Pole.get<platform::Field>(PoleWpisu::Opis).enter("inny opis");
  e.button("OK").press();
  EXPECT_EQ(e.status(), 0) << "the rest of the document is written";
  EXPECT_EQ(wDzienniku(d::OPIS), "inny opis");
  EXPECT_EQ(wDzienniku(d::WARTOSC_Z), "100.00") << "the paid amount is not rewritten";
  EXPECT_EQ(zaplaty(), std::vector<std::string>{"FV/5 100.00"});
}

TEST_P(EdycjaZaksiegowanegoTest, APaidAmountChangedAndConfirmedEntersThePaymentAgain) {
  ScriptedDialogs dialogi({{DialogKind::Pytanie, "Przy zmianie kwoty zapłaty", true}});
  dialogi.strict();
  auto& e = otworz();
  e.Pole.get<platform::Field>(PoleWpisu::Zaplacono).enter("150");
  e.button("OK").press();
  EXPECT_EQ(wDzienniku(d::WARTOSC_Z), "150.00");
  // A single row of 150 is expected: the old payment is replaced, not topped up with a second row
  // of 50.
  EXPECT_EQ(zaplaty(), std::vector<std::string>{"FV/5 150.00"});
}

TEST_P(EdycjaZaksiegowanegoTest, ANumberChangedIsAskedFirstAndMovesTheAttachments) {
  // The folder is named by the document number and the UID joined with a dash, so a changed number
  // means a different folder.
  const std::string stary = platform::OknoZZalacznikami::folder("Dokument ksiegowy", "FV/5-UIDPOSTED1");
  ASSERT_FALSE(stary.empty());
  std::filesystem::create_directories(stary);
  std::ofstream(std::filesystem::path(stary) / "skan.pdf") << "%PDF-1.4";
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Pytanie, "Przy zmianie danych identyfikacyjnych dokumentu", false}});
    dialogi.strict();
    auto& e = otworz();
    e.Pole.get<platform::Field>(PoleWpisu::NumerDokumentu).enter("FV/5A");
    e.button("OK").press();
    EXPECT_EQ(e.status(), 1) << "declined: the form stays";
    EXPECT_EQ(wDzienniku(d::NUMER_DOK), "FV/5");
    // The declined editor is still open. It is destroyed and its journal area closed before
    // otworz() opens the table again for the second attempt.
    e.destroy();
    platform::Wybierz(obszar_);
    platform::ZamknijZbior();
  }
  // The same change is repeated with a yes. Only the question about the identifying data is
  // scripted, so none about the payment is expected.
  ScriptedDialogs dialogi({{DialogKind::Pytanie, "Przy zmianie danych identyfikacyjnych dokumentu", true}});
  dialogi.strict();
  auto& e = otworz();
  e.Pole.get<platform::Field>(PoleWpisu::NumerDokumentu).enter("FV/5A");
  e.button("OK").press();
  EXPECT_EQ(e.status(), 0);
  EXPECT_EQ(wDzienniku(d::NUMER_DOK), "FV/5A");
  EXPECT_EQ(zaplaty(), std::vector<std::string>{"FV/5A 100.00"}) << "the payment is entered in whole again";
  // The UID stays the same and the number part changes, so the file must now be under
  // FV/5A-UIDPOSTED1.
  EXPECT_TRUE(std::filesystem::exists(
      std::filesystem::path(platform::OknoZZalacznikami::folder("Dokument ksiegowy", "FV/5A-UIDPOSTED1")) /
      "skan.pdf"));
  EXPECT_EQ(wDzienniku(d::ZALACZNIK), ".T.") << "the document has its attachments";
}

KSIEGI_BOTH_BACKENDS(EdycjaZaksiegowanegoTest);

}  // namespace
}  // namespace ksiegi::testy
