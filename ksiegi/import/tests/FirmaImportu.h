// The company of the import tests, on both backends: a VAT payer keeping the tax book (March 2024), a
// contractor and a sales account in the catalogues, the import's window object on IMPORT, and a helper
// that stages a sales invoice as a reader does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/tests/ZmianaLosowa.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/services/IniFile.h"
#include "platform/services/Opcje.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/MainWindow.h"
#include "podstawy/documents/Ewidencje.h"

namespace ksiegi::testy {

using platform::Date;
using platform::Decimal;
using platform::Value;

inline Decimal d(const char* t) { return Decimal::parse(t); }

class FirmaImportu : public platform::testing::FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    if (IsSkipped()) return;
    platform::host().opcje = std::make_shared<platform::Opcje>();
    // The program's settings of this test alone (no other test process shares them): the public
    // registers a new contractor is completed from point at nothing on this machine and exchange rates
    // come from the stored table alone, so no test leaves it.
    katalogProgramu_ = platform::host().KatalogProgramu;
    platform::host().KatalogProgramu = katalog() + "program/";
    std::filesystem::create_directories(platform::host().KatalogProgramu);
    {
      platform::IniFile ini(platform::host().KatalogProgramu + "Ustawienia.ini");
      ini.set("Rejestry", "AdresWykazPodatnikow", "http://127.0.0.1:9");
      ini.set("Aktualizacja", "Kursy", "Nie");
      ASSERT_TRUE(ini.save());
    }
    firma().wVat = true;
    firma().wVatWogole = true;
    firma().pkpir = true;
    firma().NIP = "5260250274";
    podstawy::Ewidencje::EwidencjeAktywne = false;
    platform::testing::DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "NOWAK"},
                                               {kolumny::KLIENT::NAZWA_PEL, "Jan Nowak Handel"},
                                               {kolumny::KLIENT::ADRES, "ul. Polna 1"},
                                               {kolumny::KLIENT::KOD, "00-950"},
                                               {kolumny::KLIENT::MIASTO, "Warszawa"},
                                               {kolumny::KLIENT::NIP, "7010005518"}});
    platform::testing::DopiszWiersz(
        "KONTA",
        {{kolumny::KONTA::KONTO, 201}, {kolumny::KONTA::NAZWA, "Sprzedaż"}, {kolumny::KONTA::REJESTR, 1}},
        2024);
    plan_ = std::make_shared<PlanImportowania>();
  }
  void TearDown() override {
    plan_.reset();
    if (!IsSkipped()) platform::host().KatalogProgramu = katalogProgramu_;
    if (!IsSkipped()) platform::GOkno().closeAll();
    FirmaTestowa::TearDown();
  }

  struct Dokument {
    std::string numer;
    std::string kontrahent = "NOWAK";
    std::string nip = "7010005518";
    std::string pelna{};
    Decimal netto = d("100");
    Decimal vat = d("23");
    std::string waluta{};
    Decimal kurs{};
    std::string uid{};
    int konto = 201;
    bool ocr = false;  // staged from a scan
  };
  // A sales invoice staged as a reader stages it; whether it was staged.
  bool stage(const Dokument& dok) {
    PlanImportowania& p = *plan_;
    p.recAppend(dok.numer, dok.kontrahent);
    p.fieldPut("NUMER_DOK", Value(dok.numer));
    p.fieldPut("NAZWA_SKR", Value(dok.kontrahent));
    if (!dok.pelna.empty()) p.fieldPut("NAZWA_PEL", Value(dok.pelna));
    p.fieldPut("NIP", Value(dok.nip));
    if (!dok.uid.empty()) p.fieldPut("UID", Value(dok.uid));
    p.fieldPut("DATA", Value(Date::fromYmd(2024, 3, 10)));
    p.fieldPut("WALUTA", Value(dok.waluta));
    if (!dok.kurs.isZero()) p.fieldPut("KURS", Value(dok.kurs));
    p.fieldPut("KWOTA", Value(dok.netto + dok.vat));
    p.fieldPut("NETTO22", Value(dok.netto));
    p.fieldPut("VAT22", Value(dok.vat));
    p.fieldPut("REJESTR", Value(1));
    p.fieldPut("KOLUMNA", Value(7));
    p.fieldPut("K_7", Value(dok.netto));
    p.fieldPut("KONTO", Value(dok.konto));
    if (dok.ocr) p.fieldPut("OCR", Value(true));
    p.uzupelnijBrakujaceDaty();
    p.uzupelnijLubPoprawDorv();
    p.rozbijNIP();
    return p.recUnlock(&p.oOpcjeWpisu);
  }
  static long long ile(const std::string& zapytanie, const platform::Params& parametry = {}) {
    platform::KontekstZbioru q;
    long long n = 0;
    if (q.zapytanie(zapytanie, parametry)) {
      while (q.nastepny()) ++n;
    }
    return n;
  }
  static long long staged() { return ile("FROM IMPORT"); }
  // A file of the test's own folder with that content; its path.
  std::string plik(const std::string& nazwa, const std::string& tresc) {
    std::string p = katalog() + nazwa;
    std::ofstream(p, std::ios::binary) << tresc;
    return p;
  }
  // The income type of transaction the entry options give a staged sale.
  static void typTransakcjiPrzychodu(const std::string& typ) {
    OpcjeWpisu o = OpcjeWpisu::wczytaj();
    o.oPrzychod.cTypTransakcji = typ;
    platform::IniFile ini(OpcjeWpisu::sciezka());
    ini.load();
    o.ZapiszDoINI(ini);
    ASSERT_TRUE(ini.save());
  }
  // Every staged row takes a lock: the import left none locked.
  static void sprawdzOdblokowane() {
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.otworz("IMPORT"));
    for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
      EXPECT_TRUE(platform::RecLock()) << "no row left locked";
      platform::RecUnlock();
    }
  }
  static void wyczyscImport() {
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.otworz("IMPORT"));
    while (!platform::Eof()) {
      ASSERT_TRUE(platform::RecLock()) << "a staged row left locked";
      ASSERT_TRUE(platform::UsunRekord());
      platform::GoTop();
    }
  }

  struct ProbkaDoZmian {
    std::string plik;              // under the test program's samples
    bool wierszNaDokument = true;  // false where a document stages a row per book column
  };
  // Each sample changed at random 30 times from a fixed seed (bytes replaced by one of `znaki`, cut
  // out, doubled, the file cut short): no crash, every failure a Polish message naming the file, the
  // same file twice stages nothing, no staged row left locked.
  void importujZmienione(const std::string& katalogProbek, const std::vector<ProbkaDoZmian>& probki,
                         std::string_view znaki) {
    std::mt19937 los(20240305);
    constexpr int kNaProbke = 30;
    for (const auto& [probka, wierszNaDokument] : probki) {
      std::stringstream t;
      t << std::ifstream(std::filesystem::path(katalogProbek) / probka, std::ios::binary).rdbuf();
      const std::string oryginal = t.str();
      ASSERT_FALSE(oryginal.empty()) << probka;
      for (int n = 0; n < kNaProbke; ++n) {
        const std::string nazwa =
            "zmieniony-" + std::to_string(n) + std::filesystem::path(probka).extension().string();
        SCOPED_TRACE(std::string(probka).append(" -> ").append(nazwa));
        const std::string sciezka = plik(nazwa, zmienLosowo(oryginal, los, znaki));
        platform::ScriptedDialogs dialogi;
        const long long pierwszy = plan_->importuj(sciezka, true);
        EXPECT_GE(pierwszy, 0);
        EXPECT_EQ(plan_->importuj(sciezka, true), 0) << "the same file twice";
        for (const auto& a : dialogi.asked()) {
          if (a.request.kind != platform::DialogKind::Niepowodzenie) continue;
          EXPECT_NE(a.request.text.find(nazwa), std::string::npos) << a.request.text;
        }
        if (wierszNaDokument) {
          EXPECT_EQ(staged(), pierwszy);
        } else {
          EXPECT_GE(staged(), pierwszy);
        }
        wyczyscImport();
      }
    }
  }
  // A field of the staged row of that number: trimmed text, or an amount (-999 when there is no row).
  static std::string tekst(const std::string& numer, const platform::Column& c) {
    platform::KontekstZbioru q;
    if (!q.zapytanie("FROM IMPORT WHERE NUMER_DOK={1}", {numer})) return "<brak " + numer + ">";
    return platform::AllTrim(platform::FieldGet(c).toText());
  }
  static Decimal kwota(const std::string& numer, const platform::Column& c) {
    platform::KontekstZbioru q;
    if (!q.zapytanie("FROM IMPORT WHERE NUMER_DOK={1}", {numer})) return Decimal(-999);
    return platform::FieldN(c);
  }
  static long long posted() { return ile("FROM DZIENNIK WHERE ROK={1}", {2024}); }
  // A field of the only staged row.
  static Value pole(const std::string& nazwa) {
    platform::KontekstZbioru q;
    if (!q.otworz("IMPORT")) return Value("<brak IMPORT>");
    return platform::FieldGet(nazwa);
  }

  std::shared_ptr<PlanImportowania> plan_;
  std::string katalogProgramu_;
};

}  // namespace ksiegi::testy
