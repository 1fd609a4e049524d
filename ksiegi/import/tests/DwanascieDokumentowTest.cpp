// A bookkeeper's run in the import window on both backends: twelve staged documents (three of
// contractors the catalogue lacks, one in euro, one whose document was posted meanwhile, two of one
// scanned PDF) entered with "Wprowadź" > "Wszystkie", hidden, answering "Tak, dodaj wszystkich
// automatycznie": the documents in the journal with their amounts, the contractors in the catalogue,
// each scan's part in its document's folder, the refused row left staged and named in the notice; the
// same PDF staged again stages nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FirmaImportu.h"
#include "UslugaOcrTestowa.h"
#include "ksiegi/import/ZalacznikiDokumentow.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/services/FrontEnd.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/OknoPostepu.h"
#include "platform/ui/OknoZZalacznikami.h"
#include "platform/ui/Window.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi::testy {
namespace {

using platform::testing::DopiszWiersz;

namespace fs = std::filesystem;

class DwanascieDokumentowTest : public FirmaImportu {};

// What the run's progress window showed: its steps and the last row's description.
class Postep : public platform::FrontEnd {
 public:
  void progressed(platform::OknoPostepu& okno) override {
    tytul = okno.title();
    kroki = okno.steps();
    zrobione = okno.done();
  }
  std::string tytul;
  long long kroki = 0;
  long long zrobione = 0;
};

TEST_P(DwanascieDokumentowTest, EnteredAllHiddenAddingMissingContractors) {
  auto okno = std::make_shared<PlanImportowania>();
  ASSERT_TRUE(okno->init());
  plan_ = okno;
  for (int i = 1; i <= 6; ++i) ASSERT_TRUE(stage({.numer = "FV/" + std::to_string(i)}));
  ASSERT_TRUE(
      stage({.numer = "N/1", .kontrahent = "KOWALSKI", .nip = "1234563218", .pelna = "Kowalski sp. j."}));
  ASSERT_TRUE(stage({.numer = "N/2", .kontrahent = "ZIELINSKI", .nip = "", .pelna = "Zieliński i syn"}));
  ASSERT_TRUE(stage({.numer = "E/1", .waluta = "EUR", .kurs = d("4.30")}));
  ASSERT_TRUE(stage({.numer = "P/1", .uid = "JUZWKSIEGA"}));
  DopiszWiersz("DZIENNIK", {{kolumny::DZIENNIK::UID, "JUZWKSIEGA"}, {kolumny::DZIENNIK::NUMER_DOK, "P/1"}},
               2024);
  // The sales account the scans are booked on, found by the book column and register of a sale.
  DopiszWiersz("KONTA",
               {{kolumny::KONTA::KONTO, 700},
                {kolumny::KONTA::NAZWA, "Przychody"},
                {kolumny::KONTA::KSIEGA, podstawy::FunkcjeKsiegowe::kolumnaKsiazkiDoBd(7)},
                {kolumny::KONTA::REJESTR, 1}},
               2024);
  // The company enters scans unseen and asks about their unknown contractors as about any other.
  platform::host().oUstawieniaFirmy->zapisz(platform::ustawienia::OCR_BPOT, true);
  platform::host().oUstawieniaFirmy->zapisz(platform::ustawienia::OCR_KIMP, true);
  auto usluga = std::make_shared<UslugaTestowa>();
  platform::UslugaOCR::ustaw(usluga);
  usluga->dokumenty = {{{"NUMER_DOK", Value("SKAN/1")},
                        {"NIP", Value("7010005518")},
                        {"DATA", Value(Date::fromYmd(2024, 3, 11))},
                        {"NETTO22", Value(d("100"))},
                        {"VAT22", Value(d("23"))},
                        {"SPRZEDAZ", Value(1)}},
                       {{"NUMER_DOK", Value("SKAN/2")},
                        {"NAZWA_PEL", Value("Nowy Dostawca sp. z o.o.")},
                        {"DATA", Value(Date::fromYmd(2024, 3, 12))},
                        {"NETTO22", Value(d("10"))},
                        {"VAT22", Value(d("2.30"))},
                        {"SPRZEDAZ", Value(1)}}};
  const std::string skan = katalog() + "skan.pdf";
  zapisz(skan, "%PDF dwa dokumenty");
  {
    platform::ScriptedDialogs dialogi;
    EXPECT_EQ(okno->importuj(skan, true), 2);
  }
  ASSERT_EQ(staged(), 12);
  const long long przed = posted();

  platform::ScriptedDialogs dialogi;
  auto postep = std::make_shared<Postep>();
  platform::FrontEndScope zakresPostepu(postep);
  auto okna = std::make_shared<platform::ModalScript>();
  platform::FrontEndScope zakres(okna);
  okna->then("", [](platform::Window& menu) { menu.button("Wszystkie").press(); });
  okna->then("Pytanie", [](platform::Window& w) { w.button("Tak, dodaj wszystkich automatycznie").press(); });
  okno->button("Wprowadź").press();
  EXPECT_TRUE(okna->finished()) << "one question for the run";
  EXPECT_EQ(postep->kroki, 12);
  EXPECT_EQ(postep->zrobione, 12);
  EXPECT_EQ(postep->tytul.rfind("Księgowanie dokumentu SKAN/2 (", 0), 0U) << postep->tytul;
  EXPECT_NE(postep->tytul.find(" dok/s, pozostało "), std::string::npos) << postep->tytul;

  EXPECT_EQ(posted() - przed, 11);
  EXPECT_EQ(staged(), 1);
  EXPECT_EQ(ile("FROM IMPORT WHERE NUMER_DOK={1}", {"P/1"}), 1) << "the refused row stays";
  std::string notice;
  for (const auto& a : dialogi.asked())
    if (a.request.kind == platform::DialogKind::Powiadomienie) notice = a.request.text;
  EXPECT_EQ(notice,
            "Wprowadzono dokumentów: 11.\nW importowanych dokumentach pozostały (1):\n"
            "P/1: dokument o tym identyfikatorze jest już w księgach");
  for (const char* kontrahent : {"KOWALSKI", "ZIELINSKI", "Nowy Dostawca"})
    EXPECT_EQ(ile("FROM KLIENT WHERE NAZWA_SKR={1}", {kontrahent}), 1) << kontrahent;
  struct Kwota {
    const char* numer;
    const char* brutto;
  };
  for (const Kwota& k :
       {Kwota{"FV/3", "123"}, Kwota{"E/1", "528.90"}, Kwota{"SKAN/1", "123"}, Kwota{"SKAN/2", "12.30"}})
    EXPECT_EQ(
        ile("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2} AND BRUTTO={3}", {2024, k.numer, d(k.brutto)}), 1)
        << k.numer;
  // Each scan's part lies in its document's folder, under the number and UID it was posted with.
  for (const char* numer : {"SKAN/1", "SKAN/2"}) {
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.zapytanie("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {2024, numer}));
    const std::string folder = platform::OknoZZalacznikami::folder(
        ZalacznikiDokumentow::kRodzaj,
        ZalacznikiDokumentow::identyfikator(numer, platform::FieldC(kolumny::DZIENNIK::UID)));
    std::error_code ec;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder, ec), fs::directory_iterator{}), 1) << numer;
  }
  {
    platform::ScriptedDialogs ponownie;
    EXPECT_EQ(okno->importuj(skan, true), 0) << "the same PDF staged again stages nothing";
  }
  EXPECT_EQ(staged(), 1);
  platform::UslugaOCR::ustaw(nullptr);
  okno->destroy();
}

KSIEGI_BOTH_BACKENDS(DwanascieDokumentowTest);

}  // namespace
}  // namespace ksiegi::testy
