// A bookkeeper's session in the journal, on both backends, the tables checked after each step: filter by
// contractor and month, print, reverse a document with the VAT box cleared, correct a bad debt of a sales
// invoice, clone a document into the entry editor, un-post two marked documents.
#include <gtest/gtest.h>

#include <filesystem>

#include "FirmaDziennika.h"
#include "platform/core/Date.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Field.h"
#include "platform/ui/Window.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;

class SesjaKsiegowego : public FirmaDziennika {};

TEST_P(SesjaKsiegowego, FilterPrintReverseCorrectCloneAndUnpost) {
  utworzRok(2025);
  const auto faktura = [&](const std::string& numer, const std::string& skrot, int miesiac, int rejestr) {
    dokument(numer, {{kolumny::DZIENNIK::UID, "U-" + numer},
                     {kolumny::DZIENNIK::NAZWA_SKR, skrot},
                     {kolumny::DZIENNIK::DATA, Date::fromYmd(2024, miesiac, 10)},
                     {kolumny::DZIENNIK::DZIEN, 10},
                     {kolumny::DZIENNIK::MIES_KS, miesiac},
                     {kolumny::DZIENNIK::REJESTR, rejestr},
                     {kolumny::DZIENNIK::KSIEGA, rejestr == 1 ? 7 : 13},
                     {kolumny::DZIENNIK::NETTO22, Decimal(100)},
                     {kolumny::DZIENNIK::VAT22, Decimal(23)},
                     {kolumny::DZIENNIK::BRUTTO, Decimal(123)},
                     {kolumny::DZIENNIK::ROZL_TYP, rejestr == 1 ? 1 : 2},
                     {kolumny::DZIENNIK::WARTOSC_R, Decimal(123)},
                     {kolumny::DZIENNIK::TERMIN_P, Date::fromYmd(2024, miesiac, 24)},
                     {kolumny::DZIENNIK::MIES_VAT, miesiac},
                     {kolumny::DZIENNIK::ROK_VAT, 2024}});
  };
  faktura("FV 1/03", "ALFA", 3, 1);
  faktura("FV 2/03", "ALFA", 3, 1);
  faktura("FZ 7/03", "BETA", 3, 5);
  faktura("FV 3/04", "ALFA", 4, 1);
  auto& d = dziennik();

  // Filter: contractor ALFA in March.
  std::vector<bool> z(26, false);
  auto f = d.Filtr;
  z[6] = true, f[6] = "ALFA";
  z[0] = true, f[0] = 3;
  d.aktualizujFiltr(z, f);
  EXPECT_EQ(numery(), (std::vector<std::string>{"FV 1/03", "FV 2/03"}));

  // Print.
  {
    ScriptedDialogs dialog({{DialogKind::Powiadomienie, "Wydruki"}});
    ASSERT_TRUE(d.drukuj());
  }
  EXPECT_TRUE(std::filesystem::exists(katalog() + "Wydruki"));

  // Storno of FV 1/03 with the VAT box cleared.
  naWierszu("FV 1/03");
  okna().then("Storno", [](platform::Window& w) {
    w.field("Usunięcie z rejestrów VAT").UstawDana(false);
    w.button("OK").press();
  });
  {
    ScriptedDialogs dialog({{DialogKind::Powiadomienie, "stornujący"}});
    d.button("Storno").press();
  }
  EXPECT_EQ(kolumna("DZIENNIK", "FV 1/03", "REJESTR"), (std::vector<Value>{Value(1), Value(0)}));
  EXPECT_EQ(kolumna("DZIENNIK", "FV 1/03", "BRUTTO")[1].toNumber(), Decimal(-100));
  EXPECT_EQ(ile("DZIENNIK"), 5);

  // Bad debt of FV 2/03 in 2024, 90 days after its due date.
  naWierszu("FV 2/03");
  okna()
      .then("Wybierz rok księgowy", [](platform::Window& w) { w.button("OK").press(); })
      .then("Korekta podatku należnego art. 89a ust.1 (in minus) [zły dług]", [](platform::Window& w) {
        EXPECT_EQ(w.field("Data korekty podatku").PobierzDana(), Value(Date::fromYmd(2024, 6, 22)));
        w.button("OK").press();
      });
  {
    ScriptedDialogs dialog({{DialogKind::Powiadomienie, "zły dług"}});
    d.button("Zły dług").press();
  }
  EXPECT_EQ(kolumna("DZIENNIK", "FV 2/03", "ZLY_DLUG"), (std::vector<Value>{Value(false), Value(true)}));
  EXPECT_EQ(kolumna("DZIENNIK", "FV 2/03", "MIES_KS")[1], Value(6));
  EXPECT_EQ(ile("DZIENNIK"), 6);

  // Clone FV 3/04 (no filter now) into a new document of the entry editor.
  d.aktualizujFiltr(std::vector<bool>(26, false), std::nullopt);
  naWierszu("FV 3/04");
  d.button("Klonuj").press();
  ASSERT_FALSE(edytory.empty());
  EXPECT_EQ(edytory.back()->klasa, "EdycjaWpisu");
  EXPECT_EQ(edytory.back()->klonowany, "FV 3/04");
  EXPECT_EQ(ile("WPISY"), 0) << "the clone is saved by the editor, not by the journal";

  // Un-post two marked documents after the one question.
  d.Przegladarka->clearMarks();
  naWierszu("FZ 7/03");
  d.Zaznacz();
  naWierszu("FV 3/04");
  d.Zaznacz();
  {
    ScriptedDialogs dialog({{DialogKind::Pytanie, "odksięgować wybrane dokumenty?", true}});
    dialog.strict();
    d.button("Odksięguj").press();
  }
  EXPECT_EQ(ile("DZIENNIK"), 4);
  EXPECT_EQ(ile("WPISY"), 2);
  EXPECT_EQ(kolumna("WPISY", "FZ 7/03", "BRUTTO")[0].toNumber(), Decimal(123));
  d.setInputFocus();
  EXPECT_EQ(numery().size(), 4u) << "the journal reloads on focus";
}

KSIEGI_BOTH_BACKENDS(SesjaKsiegowego);

}  // namespace
}  // namespace ksiegi::testy
