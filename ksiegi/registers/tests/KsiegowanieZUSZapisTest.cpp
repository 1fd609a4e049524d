// The contribution posting saved unseen through the program's own hidden entry editor: the rows it
// leaves in WPISY (and none in DZIENNIK), column by column, with and without internal proofs.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ksiegi/registers/settlements/KsiegowanieZUS.h"
#include "ksiegi/registers/tests/FirmaRejestrow.h"
#include "ksiegi/registers/tests/WspolnicyZUS.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/Opcje.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/MainWindow.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;
namespace k = kolumny::WPISY;

using W = std::map<std::string, std::string>;

class KsiegowanieZUSZapisTest : public FirmaRejestrow {
 protected:
  void SetUp() override {
    FirmaRejestrow::SetUp();
    if (IsSkipped()) return;
    platform::host().opcje = std::make_shared<platform::Opcje>();
    setYear(2025);
    platform::host().MiesiacKsiegowy = 3;
    // The company's partners as the program loads them: with two the book columns carry a partner.
    firma().aWspolnik = {{"80010100001", "Kowalski", "Jan"}, {"80010100002", "Nowak", "Anna"}};
    // The reserved contractor as the company keeps it: contributions are costs of column 13 on account 402.
    dopisz("KLIENT", {{"NAZWA_SKR", "Księgowanie ZUS"},
                      {"NAZWA_PEL", "Zakład Ubezpieczeń Społecznych"},
                      {"KONTO_KS", "402"}});
    dopisz("KONTA",
           {{"KONTO", "402"}, {"NAZWA", "Składki ZUS właściciela"}, {"KSIEGA", "13"}, {"REJESTR", "0"}},
           2025);
    // An owner of the month itself and one paying the month before; a cooperating person of the first.
    dopisz("WSPOLNIK", kKowalski, 2025);
    dopisz("WSPOLNIK",
           {{"NAZWISKO", "Nowak"},
            {"IMIE", "Anna"},
            {"PESEL", "80010100002"},
            {"SKLADKI", "F"},
            {"PKPIR", "T"},
            {"PKPIR_Z", "T"},
            {"UDZIAL03", "40"}},
           2025);
    dopisz("WSPOLNIK", kPomocnikKowalskiego, 2025);
    dopiszSkladki(2025, "80010100001", 3, "1000.00", "400.00", "100.00", "2025-04-15");
    dopiszSkladki(2025, "80010100003", 3, "300.55", "50.00", "20.00");
    dopiszSkladki(2025, "80010100002", 2, "0", "0", "0", "2025-03-17");
    dopiszSkladki(2025, "80010100002", 3, "512.34", "0", "0");
  }
  void TearDown() override {
    platform::GOkno().closeAll();
    FirmaRejestrow::TearDown();
  }
  // Every WPISY row of 2025 by document number: the columns the posting sets, as text.
  static std::map<std::string, std::map<std::string, std::string>> wpisy(const char* tabela = "WPISY") {
    std::map<std::string, std::map<std::string, std::string>> out;
    platform::KontekstZbioru q;
    if (!q.zapytanie(std::string("FROM ") + tabela + " WHERE ROK={1}", {2025})) return out;
    while (q.nastepny()) {
      auto& w = out[platform::AllTrim(platform::FieldC(k::NUMER_DOK))];
      w["NAZWA_SKR"] = platform::AllTrim(platform::FieldC(k::NAZWA_SKR));
      w["OPIS"] = platform::AllTrim(platform::FieldC(k::OPIS));
      w["DATA"] = platform::FieldD(k::DATA).toDtos();
      w["DATA_ZDAR"] = platform::FieldD(k::DATA_ZDAR).toDtos();
      w["MIES_KS"] = platform::FieldN(k::MIES_KS).toString();
      w["DZIEN"] = platform::FieldN(k::DZIEN).toString();
      w["BRUTTO"] = platform::FieldN(k::BRUTTO).toString(2);
      w["REJESTR"] = platform::FieldN(k::REJESTR).toString();
      w["ROZL_TYP"] = platform::FieldN(k::ROZL_TYP).toString();
      w["PESEL"] = platform::AllTrim(platform::FieldC(k::PESEL));
      w["KONTO"] = platform::FieldN(k::KONTO).toString();
      w["KSIEGA"] = platform::FieldN(k::KSIEGA).toString();
      w["K_13"] = platform::FieldN(k::K_13).toString(2);
      w["UID"] = platform::AllTrim(platform::FieldC(k::UID)).empty() ? "" : "T";
    }
    return out;
  }
};

// Kowalski's March with his cooperating person's: three documents of the month itself, dated its last
// day; social insurance 1000.00 + 300.55, Labour Fund 100.00 + 20.00, health 400.00 + 50.00. With two
// partners the book columns carry the partner's PESEL.
TEST_P(KsiegowanieZUSZapisTest, TheHiddenRunSavesEachKindIntoTheDocumentsBeingEntered) {
  platform::ScriptedDialogs dialogi;
  dialogi.strict();
  platform::Diagnostyka::wyczyscWpisy();
  for (int rodzaj = 1; rodzaj <= 3; ++rodzaj)
    EXPECT_EQ(KsiegowanieZUS::KsiegujZUS(3, 1, rodzaj, false, true), std::optional<bool>(true)) << rodzaj;
  // Nowak's are of the month before: February's number and description, dated on February's payment
  // day, 17 March, booked in March; her Labour Fund and health are 0 and make no document.
  EXPECT_EQ(KsiegowanieZUS::KsiegujZUS(3, 2, 1, false, true), std::optional<bool>(true));
  EXPECT_EQ(KsiegowanieZUS::KsiegujZUS(3, 2, 2, false, true), std::optional<bool>(false));
  EXPECT_EQ(KsiegowanieZUS::KsiegujZUS(3, 2, 3, false, true), std::optional<bool>(false));
  EXPECT_EQ(platform::Diagnostyka::ostatnieWpisy(), std::vector<std::string>{});
  // The reserved contractor's account 402 and its book column 13 take the amount; no settlement.
  const auto wiersz = [](const char* opis, const char* data, const char* dzien, const char* brutto,
                         const char* pesel) {
    return W{{"NAZWA_SKR", "Księgowanie ZUS"},
             {"OPIS", opis},
             {"DATA", data},
             {"DATA_ZDAR", data},
             {"MIES_KS", "3"},
             {"DZIEN", dzien},
             {"BRUTTO", brutto},
             {"REJESTR", "0"},
             {"ROZL_TYP", "0"},
             {"PESEL", pesel},
             {"KONTO", "402"},
             {"KSIEGA", "13"},
             {"K_13", brutto},
             {"UID", "T"}};
  };
  const char* kowalski = "80010100001";
  EXPECT_EQ(wpisy(),
            (std::map<std::string, W>{
                {"ZUS marzec 2025",
                 wiersz("Składki ZUS (Ub. społ.) miesiąca marzec", "20250331", "31", "1300.55", kowalski)},
                {"ZUS FP marzec 2025",
                 wiersz("Składki ZUS (Fundusz Pracy) miesiąca marzec", "20250331", "31", "120.00", kowalski)},
                {"ZUS zdrowotne marzec 2025",
                 wiersz("Składki ZUS (Ub. zdrow.) miesiąca marzec", "20250331", "31", "450.00", kowalski)},
                {"ZUS luty 2025", wiersz("Składki ZUS (Ub. społ.) miesiąca luty", "20250317", "17", "512.34",
                                         "80010100002")}}));
  EXPECT_TRUE(wpisy("DZIENNIK").empty()) << "saved unposted";
  EXPECT_TRUE(platform::GOkno().windows().empty()) << "no editor left open";
}

// "Księguj z DW": each document of the run takes the next internal-proof number of its month in place of
// the number built from the month, and the proof is issued with the document.
TEST_P(KsiegowanieZUSZapisTest, WithInternalProofsEachDocumentTakesTheNextProofNumber) {
  const platform::ScriptedDialogs::Step druk{platform::DialogKind::Pytanie,
                                             "Czy chcesz teraz wydrukować dowód wewnętrzny?", false};
  platform::ScriptedDialogs dialogi({druk, druk, druk});
  dialogi.strict();
  platform::Diagnostyka::wyczyscWpisy();
  for (int rodzaj = 1; rodzaj <= 3; ++rodzaj)
    EXPECT_EQ(KsiegowanieZUS::KsiegujZUS(3, 1, rodzaj, true, true), std::optional<bool>(true)) << rodzaj;
  EXPECT_EQ(platform::Diagnostyka::ostatnieWpisy(), std::vector<std::string>{});
  const auto w = wpisy();
  std::map<std::string, std::pair<std::string, std::string>> numery;
  for (const auto& [numer, kolumny] : w) numery[numer] = {kolumny.at("OPIS"), kolumny.at("BRUTTO")};
  EXPECT_EQ(numery, (std::map<std::string, std::pair<std::string, std::string>>{
                        {"DW 1/03/2025", {"Składki ZUS (Ub. społ.) miesiąca marzec", "1300.55"}},
                        {"DW 2/03/2025", {"Składki ZUS (Fundusz Pracy) miesiąca marzec", "120.00"}},
                        {"DW 3/03/2025", {"Składki ZUS (Ub. zdrow.) miesiąca marzec", "450.00"}}}));
  platform::KontekstZbioru q;
  std::vector<std::string> dowody;
  if (q.zapytanie("FROM DW WHERE ROK={1}", {2025})) {
    while (q.nastepny())
      dowody.push_back(platform::FieldN("MIESIAC").toString() + "/" + platform::FieldN("NUMER").toString());
  }
  std::sort(dowody.begin(), dowody.end());
  EXPECT_EQ(dowody, (std::vector<std::string>{"3/1", "3/2", "3/3"}));
  dialogi.finish();
}

KSIEGI_BOTH_BACKENDS(KsiegowanieZUSZapisTest);

}  // namespace
}  // namespace ksiegi::testy
