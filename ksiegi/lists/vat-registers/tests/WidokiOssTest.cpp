// The OSS and IOSS register views on the fixture year: the quarter or month shown, the amounts in euro,
// the corrected period, and the OSS euro-rate update against the rate server of 127.0.0.1: a quarter
// ending on a Sunday, a rate not yet published, a download that fails and a row another user holds.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ksiegi/lists/vat-registers/PlanEwidencjiVatIOSS.h"
#include "ksiegi/lists/vat-registers/PlanEwidencjiVatOss.h"
#include "ksiegi/lists/vat-registers/tests/RokWidokow.h"
#include "platform/core/Clock.h"
#include "platform/services/Dialogs.h"
#include "platform/services/IniFile.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "podstawy/rates/UstawieniaKursow.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/rates/tests/SerwerKursow.h"

namespace ksiegi::testy {
namespace {

using platform::Decimal;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;
namespace D = kolumny::DZIENNIK;

class WidokiOss : public RokWidokowZKursami {
 protected:
  void SetUp() override {
    RokWidokowZKursami::SetUp();
    if (IsSkipped()) return;
    PlanEwidencjiVatOss::wyczyscKursy();
    for (const char* kod : {"SEK", "NOK"}) podstawy::Waluta::musiIstniec(kod);
  }
  void TearDown() override {
    podstawy::Waluta::resetCache();
    RokWidokowZKursami::TearDown();
  }
  static void dzis(int rok, int miesiac, int dzien) {
    using namespace std::chrono;
    const sys_seconds chwila = sys_days{year{rok} / miesiac / dzien} + hours{12};
    platform::Clock::set([chwila] { return system_clock::time_point(chwila); });
  }
  // The stored euro rate of a posted document.
  static Decimal kurs(const std::string& numer) {
    return platform::XqlValue("SELECT KURS_EUR FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {2024, numer})
        .toNumber();
  }
  static Value komorka(PlanRejestru& okno, const std::string& numer, const std::string& naglowek) {
    auto& p = *okno.Przegladarka;
    size_t k = 0;
    while (k < p.columns().size() && p.columns()[k]->heading() != naglowek) ++k;
    platform::KontekstZbioru obszar;
    platform::Wybierz(okno.WorkSpace);
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      if (platform::AllTrim(platform::FieldC(D::NUMER_DOK)) == numer) return p.columns()[k]->evaluate();
    }
    return "brak wiersza";
  }
};

TEST_P(WidokiOss, TheOssViewShowsTheQuarterInEuro) {
  platform::host().MiesiacKsiegowy = 5;
  PlanEwidencjiVatOss okno;
  ASSERT_TRUE(okno.init());
  EXPECT_EQ(okno.title(), "Ewidencja VAT OSS na II kwartał");
  EXPECT_EQ(numery(okno), (std::vector<std::string>{"OSS/1", "OSS/2"}));
  EXPECT_EQ(PlanEwidencjiVatOss::nKwartal, 2);
  EXPECT_EQ(okno.nIloscKolumn, 12);
  // No button is framed: the quarter was asked for through its second month.
  EXPECT_FALSE(okno.pasekOkresow().aPrzyciskKwartal[4]->kolorRamki().has_value());
  struct Wiersz {
    const char* numer;
    const char* rodzaj;
    const char* netto;
    const char* vat;
    const char* brutto;
    const char* kurs;
  };
  // SEK at 11.0000: 1100.00 / 11 = 100.00, 275.00 / 11 = 25.00; an euro row as entered, no rate shown.
  for (const Wiersz& w : {Wiersz{"OSS/1", "Dostawa towarów", "100.00", "19.00", "119.00", ""},
                          Wiersz{"OSS/2", "Świadczenie usług", "100.00", "25.00", "125.00", "11.0000"}}) {
    SCOPED_TRACE(w.numer);
    EXPECT_EQ(komorka(okno, w.numer, "Rodzaj\rdostaw"), Value(w.rodzaj));
    EXPECT_EQ(komorka(okno, w.numer, "Netto\r[EUR]").toNumber(), Decimal::parse(w.netto));
    EXPECT_EQ(komorka(okno, w.numer, "VAT\r[EUR]").toNumber(), Decimal::parse(w.vat));
    EXPECT_EQ(komorka(okno, w.numer, "Brutto\r[EUR]").toNumber(), Decimal::parse(w.brutto));
    const Value k = komorka(okno, w.numer, "Kurs\rEUR");
    EXPECT_EQ(k.isNumber() ? k.toNumber().toString(4) : k.toText(), w.kurs);
    EXPECT_EQ(komorka(okno, w.numer, "Korekta"), Value(""));
  }
  EXPECT_EQ(suma(*okno.Przegladarka, "Netto\r[EUR]").toNumber(), Decimal::parse("200.00"));
  EXPECT_EQ(suma(*okno.Przegladarka, "VAT\r[EUR]").toNumber(), Decimal::parse("44.00"));
  stopkaToSumaKomorek(*okno.Przegladarka);
  // The fourth quarter: a delivery of August is a correction of the third quarter.
  okno.pasekOkresow().aPrzyciskKwartal[10]->press();
  EXPECT_EQ(numery(okno), std::vector<std::string>{"OSS/3"});
  EXPECT_EQ(komorka(okno, "OSS/3", "Korekta"), Value("2024-03"));
  EXPECT_TRUE(okno.pasekOkresow().aPrzyciskKwartal[10]->kolorRamki().has_value());
  // A month shows that month, the quarter kept for the update and the return.
  okno.pasekOkresow().aPrzyciskMiesiac[5]->press();
  EXPECT_EQ(okno.title(), "Ewidencja VAT OSS na maj");
  EXPECT_EQ(okno.Filtr[1], Value(4));
  EXPECT_EQ(numery(okno), std::vector<std::string>{"OSS/1"});
  okno.destroy();
}

TEST_P(WidokiOss, TheIossViewShowsTheMonthAndTheCorrectedMonth) {
  platform::host().MiesiacKsiegowy = 8;
  PlanEwidencjiVatIOSS okno;
  ASSERT_TRUE(okno.init());
  EXPECT_EQ(okno.title(), "Ewidencja VAT IOSS na sierpień");
  EXPECT_EQ(numery(okno), std::vector<std::string>{"IOSS/2"});
  EXPECT_EQ(komorka(okno, "IOSS/2", "Korekta"), Value("2024-07"));
  EXPECT_TRUE(okno.pasekOkresow().aPrzyciskMiesiac[8]->kolorRamki().has_value());
  EXPECT_EQ(okno.pasekOkresow().aPrzyciskKwartal[7], nullptr);
  okno.pasekOkresow().aPrzyciskMiesiac[5]->press();
  EXPECT_EQ(numery(okno), std::vector<std::string>{"IOSS/1"});
  EXPECT_EQ(komorka(okno, "IOSS/1", "Korekta"), Value(""));
  okno.destroy();
}

TEST_P(WidokiOss, TheRateUpdateWritesTheRatesThatCameAndNamesWhatDidNot) {
  platform::host().MiesiacKsiegowy = 5;
  PlanEwidencjiVatOss okno;
  ASSERT_TRUE(okno.init());
  {
    SCOPED_TRACE("the quarter's last day is still to come");
    ScriptedDialogs d({{DialogKind::Niepowodzenie, "Nie można pobrać kursu dla daty 30.06.2024"}});
    d.strict();
    okno.aktualizujKurs();
    EXPECT_EQ(kurs("OSS/2"), Decimal::parse("11.0000"));
  }
  {
    SCOPED_TRACE("a Sunday without a publication yet: the euro document only");
    dzis(2024, 6, 30);
    ScriptedDialogs d({{DialogKind::Powiadomienie, "Zaktualizowano kurs dla 1 dokumentów"}});
    d.strict();
    okno.aktualizujKurs();
    EXPECT_EQ(kurs("OSS/1"), Decimal(1));
    EXPECT_EQ(kurs("OSS/2"), Decimal::parse("11.0000"));
  }
  {
    SCOPED_TRACE("published on Monday: the missing rate was not kept, it is asked again");
    dzis(2024, 7, 10);
    ScriptedDialogs d({{DialogKind::Powiadomienie, "Zaktualizowano kurs dla 1 dokumentów"}});
    d.strict();
    okno.aktualizujKurs();
    EXPECT_EQ(kurs("OSS/2"), Decimal::parse("11.4000"));
  }
  {
    SCOPED_TRACE("nothing to change");
    ScriptedDialogs d({{DialogKind::Powiadomienie, "Wszystkie kursy są aktualne"}});
    d.strict();
    okno.aktualizujKurs();
  }
  {
    SCOPED_TRACE("a row another user holds is named, never reported as up to date");
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.zapytanie("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {2024, std::string("OSS/2")}));
    ASSERT_TRUE(platform::RecLock());
    platform::FieldPut(D::KURS_EUR, Decimal(5));
    platform::RecUnlock();
    platform::testing::ChildProcess inny([](platform::testing::ChildLink& link) {
      platform::KontekstZbioru z;
      if (!z.zapytanie("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {2024, std::string("OSS/2")}))
        return 2;
      if (!platform::RecLock()) return 3;
      link.ready();
      link.waitForParent();
      return 0;
    });
    ASSERT_TRUE(inny.waitReady());
    ScriptedDialogs d({{DialogKind::Niepowodzenie, "używanych przez innego użytkownika (1): OSS/2"}});
    d.strict();
    okno.aktualizujKurs();
    inny.release();
    EXPECT_EQ(inny.wait(), 0);
    EXPECT_EQ(kurs("OSS/2"), Decimal(5));
  }
  {
    SCOPED_TRACE("a download that fails: told, nothing changed, and asked again next time");
    dopisz("DZIENNIK",
           {{"NAZWA_SKR", "KUNDE"},
            {"NUMER_DOK", "OSS/4"},
            {"DATA", "2024-06-12"},
            {"DATA_DOST", "2024-06-12"},
            {"DZIEN", "12"},
            {"MIES_KS", "6"},
            {"MIES_VAT", "6"},
            {"ROK_VAT", "2024"},
            {"REJESTR", "1"},
            {"TYP_FAKT", "23"},
            {"WALUTA", "NOK"},
            {"KURS_EUR", "11.5000"},
            {"NETTO22", "115.00"},
            {"VAT22", "28.75"},
            {"BRUTTO", "143.75"}},
           2024);
    {
      platform::IniFile ini(podstawy::UstawieniaKursow::sciezka());
      ini.load();
      ini.set("Aktualizacja", "AdresEBC", "http://127.0.0.1:9/service/");
      ini.save();
    }
    ScriptedDialogs d({{DialogKind::Niepowodzenie, "Nie można pobrać kursu walut NOK"},
                       {DialogKind::Powiadomienie, "Zaktualizowano kurs dla 1 dokumentów"}});
    okno.aktualizujKurs();  // OSS/2 is free again: its rate comes from what was kept
    EXPECT_EQ(kurs("OSS/4"), Decimal::parse("11.5000"));
    EXPECT_EQ(kurs("OSS/2"), Decimal::parse("11.4000"));
  }
  okno.destroy();
}

TEST_P(WidokiOss, TheRateUpdateAsksEachCurrencyOnceWhateverTheRows) {
  platform::host().MiesiacKsiegowy = 5;
  dzis(2024, 7, 10);
  // Three more documents in Swedish crowns and three in Norwegian crowns, which the bank has not
  // published: one question each, and the missing rate neither asked nor told row after row.
  for (int i = 1; i <= 6; ++i) {
    const bool sek = i <= 3;
    dopisz("DZIENNIK",
           {{"NAZWA_SKR", "KUNDE"},
            {"NUMER_DOK", "R/" + std::to_string(i)},
            {"DATA", "2024-05-1" + std::to_string(i)},
            {"DATA_DOST", "2024-05-1" + std::to_string(i)},
            {"DZIEN", "1" + std::to_string(i)},
            {"MIES_KS", "5"},
            {"MIES_VAT", "5"},
            {"ROK_VAT", "2024"},
            {"REJESTR", "1"},
            {"TYP_FAKT", "23"},
            {"WALUTA", sek ? "SEK" : "NOK"},
            {"KURS_EUR", "10.0000"},
            {"NETTO22", "100.00"},
            {"VAT22", "25.00"},
            {"BRUTTO", "125.00"}},
           2024);
  }
  PlanEwidencjiVatOss okno;
  ASSERT_TRUE(okno.init());
  const auto pytania = [this](const std::string& waluta) {
    int ile = 0;
    for (const std::string& cel : serwer_.zapytania())
      ile += cel.find("/EXR/D." + waluta + ".") != std::string::npos;
    return ile;
  };
  // The euro document OSS/1 takes 1, the Swedish ones the rate of the quarter's end.
  ScriptedDialogs d({{DialogKind::Powiadomienie, "Zaktualizowano kurs dla 5 dokumentów"}});
  d.strict();
  okno.aktualizujKurs();
  EXPECT_EQ(pytania("SEK"), 1);
  EXPECT_EQ(pytania("NOK"), 1);
  for (const char* numer : {"R/1", "R/2", "R/3", "OSS/2"}) EXPECT_EQ(kurs(numer), Decimal::parse("11.4000"));
  for (const char* numer : {"R/4", "R/5", "R/6"}) EXPECT_EQ(kurs(numer), Decimal::parse("10.0000"));
  EXPECT_EQ(kurs("OSS/1"), Decimal(1));
  okno.destroy();
}

KSIEGI_BOTH_BACKENDS(WidokiOss);

}  // namespace
}  // namespace ksiegi::testy
