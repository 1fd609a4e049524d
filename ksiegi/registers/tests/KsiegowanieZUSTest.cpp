// The contribution posting: the sums of each kind with the cooperating persons, the period and date by
// the owner's setting, the documents' numbers and descriptions, the setters in their order (the entry
// editor and its hidden variant are recording stand-ins), the choice window and the start messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ksiegi/ports/EdycjaWpisu.h"
#include "ksiegi/ports/EdycjaWpisuDyskretna.h"
#include "ksiegi/registers/settlements/KsiegowanieZUS.h"
#include "ksiegi/registers/settlements/ZUSWspolnika.h"
#include "ksiegi/registers/tests/FirmaRejestrow.h"
#include "ksiegi/registers/tests/WspolnicyZUS.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/HostContext.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OknoEdycji.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/PrzyciskZIkona.h"

namespace ksiegi::testy {
namespace {

using platform::Value;
namespace e = ports::EdycjaWpisu;

std::vector<std::string>& zapis() {
  static std::vector<std::string> z;
  return z;
}
void zapisz(const std::string& s) { zapis().push_back(s); }
std::string tekst(const Value& v) { return v.isDate() ? v.toText() : platform::AllTrim(v.toText()); }

// The entry editor as the posting sees it: every setter written down in the order sent.
class Edytor : public platform::OknoEdycji {
 public:
  std::string className() const override { return "EdycjaWpisu"; }
  void TworzPola() override {}
  bool PolaWypelnione() override { return true; }
  static inline bool zapisuje = true;  // what the hidden editor's save answers
  // The editors whose title holds this refuse the amount (none when empty).
  static inline std::string odmawia;
  std::string tytul;
};

template <class D>
D setery(D def) {
  const auto data = [](const char* nazwa) {
    return [nazwa](Edytor&, const platform::Date& d) { zapisz(std::string(nazwa) + " " + tekst(d)); };
  };
  return std::move(def)
      .method(e::niePodlegaRozliczeniu, [](Edytor&) { zapisz("niePodlegaRozliczeniu"); })
      .method(e::ustawKontrahenta,
              [](Edytor&, const std::string& s, std::optional<bool> o) {
                zapisz("ustawKontrahenta " + s + (o.value_or(true) ? " T" : " F"));
              })
      .method(e::ustawNumerDokumentu,
              [](Edytor&, const std::string& n) { zapisz("ustawNumerDokumentu " + n); })
      .method(e::ustawOpis, [](Edytor&, const std::string& o) { zapisz("ustawOpis " + tekst(o)); })
      .method(e::ustawKwoty,
              [](Edytor&, const Value& k, const Value& p) {
                zapisz("ustawKwoty " + std::to_string(k.asArray().size()) + (p.isNil() ? "" : " +"));
              })
      .method(e::ustawRejestr, [](Edytor&, int r) { zapisz("ustawRejestr " + std::to_string(r)); })
      .method(e::moznaZmienicRodzajRejestru,
              [](Edytor&, std::optional<bool> m) {
                zapisz(std::string("moznaZmienicRodzajRejestru ") + (m.value_or(true) ? "T" : "F"));
              })
      .method(e::ustawDate, data("ustawDate"))
      .method(e::ustawDateZdarzeniaGospodarczego, data("ustawDateZdarzeniaGospodarczego"))
      .method(e::ustawDateKsiegowania,
              [](Edytor&, const platform::Date& d, std::optional<bool>) {
                zapisz("ustawDateKsiegowania " + tekst(d));
              })
      .method(e::wlaczeniePol, [](Edytor&) { zapisz("wlaczeniePol"); })
      .method(e::automatycznieWprowadzDowodWewnetrzny,
              [](Edytor&, const std::optional<std::vector<Value>>&) {
                zapisz("automatycznieWprowadzDowodWewnetrzny");
              })
      .method(e::ustawKwote,
              [](Edytor& edytor, const platform::Decimal& k, std::optional<bool>) {
                if (!Edytor::odmawia.empty() && edytor.tytul.find(Edytor::odmawia) != std::string::npos)
                  throw std::runtime_error("Kontrahent nie ma konta");
                zapisz("ustawKwote " + tekst(k));
              })
      .method(e::ustawPESEL, [](Edytor&, const std::string& p) { zapisz("ustawPESEL " + tekst(p)); })
      .method(ports::EdycjaWpisuDyskretna::zapiszIZamknij, [](Edytor&) {
        zapisz("zapiszIZamknij");
        return Edytor::zapisuje;
      });
}

class KsiegowanieZUSTest : public FirmaRejestrow {
 protected:
  void SetUp() override {
    FirmaRejestrow::SetUp();
    if (IsSkipped()) return;
    zapis().clear();
    Edytor::zapisuje = true;
    Edytor::odmawia.clear();
    setYear(2025);
    platform::host().MiesiacKsiegowy = 3;
  }
  void TearDown() override {
    platform::GOkno().closeAll();
    FirmaRejestrow::TearDown();
  }
  // Two owners (Kowalski of the month itself, Nowak of the month before, without health in the book), a
  // cooperating person of Kowalski's and one of no owner; their contributions of 2025.
  void wspolnicy() {
    dopisz("WSPOLNIK", kKowalski, 2025);
    dopisz("WSPOLNIK",
           {{"NAZWISKO", "Nowak"},
            {"IMIE", "Anna"},
            {"PESEL", "80010100002"},
            {"SKLADKI", "F"},
            {"PKPIR", "T"},
            {"PKPIR_Z", "F"},
            {"NAUDZ05E", "40"}},
           2025);
    dopisz("WSPOLNIK", kPomocnikKowalskiego, 2025);
    dopisz("WSPOLNIK",
           {{"NAZWISKO", "Sierota"},
            {"IMIE", "Ewa"},
            {"PESEL", "80010100004"},
            {"KOD_T_UB", "051100"},
            {"PKPIR", "T"}},
           2025);
    dopiszSkladki(2025, "80010100001", 3, "1000.00", "400.00", "100.00", "2025-04-15");
    dopiszSkladki(2025, "80010100003", 3, "300.00", "50.00", "20.00");
    dopiszSkladki(2025, "80010100004", 3, "77.00", "0", "0");
    dopiszSkladki(2025, "80010100002", 1, "510.00", "0", "0", "2025-01-20");
    dopiszSkladki(2025, "80010100002", 2, "0", "0", "0", "2025-03-17");
    dopiszSkladki(2025, "80010100002", 3, "500.00", "200.00", "0.004");
  }
  // Only the lines that name a document: its title, number, description, dates, amount and save.
  static std::vector<std::string> dokumenty() {
    std::vector<std::string> out;
    for (const std::string& s : zapis())
      if (s.rfind("new", 0) == 0 || s.rfind("ustawNumerDokumentu", 0) == 0 || s.rfind("ustawOpis", 0) == 0 ||
          s.rfind("ustawDate ", 0) == 0 || s.rfind("ustawKwote", 0) == 0 || s.rfind("zapiszIZamknij", 0) == 0)
        out.push_back(s);
    return out;
  }

  platform::ClassRegistrar edytor_{setery(platform::ClassDef(e::klasa).creates(
      e::nowy, [](const std::optional<std::string>& tytul, std::optional<int>, std::optional<long long>) {
        zapisz("new " + tytul.value_or(""));
        auto edytor = std::make_shared<Edytor>();
        edytor->tytul = tytul.value_or("");
        return edytor;
      }))};
  platform::ClassRegistrar ukryty_{setery(
      platform::ClassDef(ports::EdycjaWpisuDyskretna::klasaBezKsiegowania)
          .creates(
              ports::EdycjaWpisuDyskretna::nowyBezKsiegowania,
              [](const std::optional<std::string>& tytul, std::optional<int> obszar, std::optional<long long>,
                 const std::optional<Value>&, std::optional<platform::Date> data) {
                zapisz("new ukryty " + tytul.value_or("") + " " + (obszar ? std::to_string(*obszar) : "") +
                       " " + (data ? data->toDtos() : ""));
                auto edytor = std::make_shared<Edytor>();
                edytor->tytul = tytul.value_or("");
                return edytor;
              }))};
};

// Kowalski's own contributions and his cooperating person's, named and dated by March itself; the
// cooperating person of no owner is left out among two owners, and named in a notice.
TEST_P(KsiegowanieZUSTest, APartnersRunPreparesThreeDocumentsOfTheMonthInTheSettersOrder) {
  wspolnicy();
  platform::ScriptedDialogs dialogi({{platform::DialogKind::Powiadomienie, "Sierota Ewa", false, false}});
  KsiegowanieZUS k;
  k.KsiegujZUSWspolnika(3, 1, false);
  EXPECT_EQ(std::vector<std::string>(zapis().begin(), zapis().begin() + 15),
            (std::vector<std::string>{
                "new Księgowanie ZUS Ubezpieczenie Społeczne", "niePodlegaRozliczeniu",
                "ustawKontrahenta Księgowanie ZUS T", "ustawNumerDokumentu ZUS marzec 2025",
                "ustawOpis Składki ZUS (Ub. społ.) miesiąca marzec", "ustawKwoty 0", "ustawRejestr 0",
                "moznaZmienicRodzajRejestru F", "ustawDate 20250331",
                "ustawDateZdarzeniaGospodarczego 20250331", "ustawDateKsiegowania 20250331", "wlaczeniePol",
                "ustawKwote 1300", "ustawPESEL 80010100001", "new Księgowanie ZUS Fundusz Pracy"}));
  EXPECT_EQ(
      dokumenty(),
      (std::vector<std::string>{
          "new Księgowanie ZUS Ubezpieczenie Społeczne", "ustawNumerDokumentu ZUS marzec 2025",
          "ustawOpis Składki ZUS (Ub. społ.) miesiąca marzec", "ustawDate 20250331", "ustawKwote 1300",
          "new Księgowanie ZUS Fundusz Pracy", "ustawNumerDokumentu ZUS FP marzec 2025",
          "ustawOpis Składki ZUS (Fundusz Pracy) miesiąca marzec", "ustawDate 20250331", "ustawKwote 120",
          "new Księgowanie ZUS zdrowotne", "ustawNumerDokumentu ZUS zdrowotne marzec 2025",
          "ustawOpis Składki ZUS (Ub. zdrow.) miesiąca marzec", "ustawDate 20250331", "ustawKwote 450"}));
  dialogi.finish();
}

// Nowak's contributions are of the month before: February's number and payment day. Her Labour Fund of
// 0.004 books as 0.00 and makes no document; her health is not in the book. Hidden, each is saved, and
// the cooperating person of no owner left out is named in the log, as nobody sees a notice.
TEST_P(KsiegowanieZUSTest, HiddenPostingOfTheMonthBeforeSavesWhatIsNotZero) {
  wspolnicy();
  platform::ScriptedDialogs dialogi;
  dialogi.strict();
  platform::Diagnostyka::wyczyscWpisy();
  EXPECT_EQ(KsiegowanieZUS::KsiegujZUS(3, 2, 1, false, true, 7), std::optional<bool>(true));
  const std::vector<std::string> log = platform::Diagnostyka::ostatnieWpisy();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& wpis) {
    return wpis.find("Osoba współpracująca Sierota Ewa nie ma wskazanego właściciela") != std::string::npos;
  })) << ::testing::PrintToString(log);
  EXPECT_EQ(KsiegowanieZUS::KsiegujZUS(3, 2, 2, false, true), std::optional<bool>(false));
  EXPECT_EQ(KsiegowanieZUS::KsiegujZUS(3, 2, 3, false, true), std::optional<bool>(false));
  EXPECT_EQ(KsiegowanieZUS::KsiegujZUS(3, 2, 4, false, true), std::optional<bool>(false));
  EXPECT_EQ(dokumenty(),
            (std::vector<std::string>{"new ukryty Księgowanie ZUS Ubezpieczenie Społeczne 7 20250317",
                                      "ustawNumerDokumentu ZUS luty 2025",
                                      "ustawOpis Składki ZUS (Ub. społ.) miesiąca luty", "ustawDate 20250317",
                                      "ustawKwote 500", "zapiszIZamknij"}));
  // A save the hidden editor refuses answers false.
  Edytor::zapisuje = false;
  EXPECT_EQ(KsiegowanieZUS::KsiegujZUS(3, 2, 1, false, true), std::optional<bool>(false));
}

// January of an owner paying the month before: December of the year before, dated by that year's
// data, or without it by January's payment day.
TEST_P(KsiegowanieZUSTest, JanuaryOfTheMonthBeforeNamesDecemberOfTheYearBefore) {
  wspolnicy();
  platform::ScriptedDialogs dialogi;
  EXPECT_EQ(KsiegowanieZUS::KsiegujZUS(1, 2, 1), std::optional<bool>(true));
  dopiszSkladki(2024, "80010100002", 12, "0", "0", "0", "2024-12-16");
  EXPECT_EQ(KsiegowanieZUS::KsiegujZUS(1, 2, 1), std::optional<bool>(true));
  EXPECT_EQ(
      dokumenty(),
      (std::vector<std::string>{
          "new Księgowanie ZUS Ubezpieczenie Społeczne", "ustawNumerDokumentu ZUS grudzień 2024",
          "ustawOpis Składki ZUS (Ub. społ.) miesiąca grudzień", "ustawDate 20250120", "ustawKwote 510",
          "new Księgowanie ZUS Ubezpieczenie Społeczne", "ustawNumerDokumentu ZUS grudzień 2024",
          "ustawOpis Składki ZUS (Ub. społ.) miesiąca grudzień", "ustawDate 20241216", "ustawKwote 510"}));
}

TEST_P(KsiegowanieZUSTest, MissingDataAndZeroSumsAreTold) {
  wspolnicy();
  {
    // No data of the year: told once, and the run stops; hidden, nothing is told.
    platform::ScriptedDialogs dialogi(
        {{platform::DialogKind::Niepowodzenie,
          "numer PESEL 80010100001 w roku 2026.\r\n\r\nJeśli rozpoczynasz", false, false}});
    dialogi.strict();
    setYear(2026);
    utworzRok(2026);
    dopisz("WSPOLNIK", {{"PESEL", "80010100001"}, {"UDZIAL01", "100"}}, 2026);
    KsiegowanieZUS().KsiegujZUSWspolnika(3, 1, false);
    EXPECT_EQ(KsiegowanieZUS::KsiegujZUS(3, 1, 1, false, true), std::nullopt);
    EXPECT_TRUE(zapis().empty());
    EXPECT_TRUE(dialogi.asked().back().request.text.find("2. Lub wprowadź dane roku 2025 i uzupełnij") !=
                std::string::npos);
  }
  {
    // Sums of 0 in every kind.
    platform::ScriptedDialogs dialogi(
        {{platform::DialogKind::Niepowodzenie,
          "ubezpieczenie społeczne, zdrowotne oraz Funduszu Pracy, gdyż ich suma", false, false}});
    setYear(2025);
    KsiegowanieZUS().KsiegujZUSWspolnika(4, 1, false);
    EXPECT_TRUE(zapis().empty());
  }
}

// A document the editor cannot prepare (its amount refused) is told with the reason, and the run stops
// there. The reason went to the log alone: with no document made the run told of a sum of zero, and with
// another made it told nothing, the lost document unseen. Hidden, it answers nothing, not the false of a
// sum of zero, and the log keeps the reason.
TEST_P(KsiegowanieZUSTest, ADocumentThatCannotBePreparedIsToldNotTakenForASumOfZero) {
  dopisz("WSPOLNIK", kKowalski, 2025);
  dopiszSkladki(2025, "80010100001", 3, "1000.00", "400.00", "100.00");
  struct Przypadek {
    const char* odmawia;
    const char* komunikat;
    std::vector<std::string> zapis;  // the documents made and their amounts
  };
  const std::vector<Przypadek> przypadki{{"Księgowanie ZUS",
                                          "na ubezpieczenie społeczne miesiąca marzec: ",
                                          {"new Księgowanie ZUS Ubezpieczenie Społeczne"}},
                                         {"Fundusz Pracy",
                                          "na Fundusz Pracy miesiąca marzec: ",
                                          {"new Księgowanie ZUS Ubezpieczenie Społeczne", "ustawKwote 1000",
                                           "new Księgowanie ZUS Fundusz Pracy"}}};
  const auto dokumentyIKwoty = [] {
    std::vector<std::string> out;
    for (const std::string& s : zapis())
      if (s.rfind("new", 0) == 0 || s.rfind("ustawKwote", 0) == 0) out.push_back(s);
    return out;
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.odmawia);
    zapis().clear();
    Edytor::odmawia = p.odmawia;
    platform::ScriptedDialogs dialogi(
        {{platform::DialogKind::Niepowodzenie,
          std::string("Nie można przygotować dokumentu składek ZUS ") + p.komunikat, false, false}});
    dialogi.strict();
    KsiegowanieZUS().KsiegujZUSWspolnika(3, 1, false);
    dialogi.finish();
    ASSERT_FALSE(dialogi.asked().empty());
    EXPECT_NE(dialogi.asked().back().request.text.find("Kontrahent nie ma konta"), std::string::npos);
    EXPECT_EQ(dokumentyIKwoty(), p.zapis);
    platform::GOkno().closeAll();
  }
  platform::ScriptedDialogs dialogi;
  dialogi.strict();
  platform::Diagnostyka::wyczyscWpisy();
  EXPECT_EQ(KsiegowanieZUS::KsiegujZUS(3, 1, 2, false, true), std::nullopt);
  const std::vector<std::string> log = platform::Diagnostyka::ostatnieWpisy();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& wpis) {
    return wpis.find("Podczas księgowania ZUS") != std::string::npos &&
           wpis.find("Kontrahent nie ma konta") != std::string::npos;
  })) << ::testing::PrintToString(log);
}

TEST_P(KsiegowanieZUSTest, InternalProofsReplaceTheNumberBeforeTheAmount) {
  wspolnicy();
  platform::ScriptedDialogs dialogi;
  EXPECT_EQ(KsiegowanieZUS::KsiegujZUS(3, 1, 2, true), std::optional<bool>(true));
  ASSERT_GE(zapis().size(), 14u);
  EXPECT_EQ(zapis()[12], "automatycznieWprowadzDowodWewnetrzny");
  EXPECT_EQ(zapis()[13], "ustawKwote 120");
}

TEST_P(KsiegowanieZUSTest, TheStartListsPartnersWithASharedAndAsksForTheMonth) {
  {
    platform::ScriptedDialogs dialogi(
        {{platform::DialogKind::Niepowodzenie, "Nie ma podanych żadnych wspólników", false, false}});
    KsiegowanieZUS().init();
  }
  dopisz("WSPOLNIK", {{"NAZWISKO", "Bez"}, {"IMIE", "Udzialu"}, {"PESEL", "1"}}, 2025);
  {
    platform::ScriptedDialogs dialogi({{platform::DialogKind::Niepowodzenie,
                                        "Nie istnieje wspólnik dla którego zdefiniowano", false, false}});
    KsiegowanieZUS().init();
  }
  wspolnicy();
  // Two partners: the month and the partner are chosen; Nowak in March of 2025 posts February.
  const auto okna = std::make_shared<platform::ModalScript>();
  okna->then("Wybór wspólnika i miesiąca księgowania ZUS", [](platform::Window& w) {
    EXPECT_EQ(w.size()->height, 100);
    platform::PoleZwijane* wspolnik = nullptr;
    for (const auto& c : w.drawingArea().children())
      if (c->className() == "PoleZwijane") wspolnik = dynamic_cast<platform::PoleZwijane*>(c.get());
    ASSERT_NE(wspolnik, nullptr);
    auto& lista = *wspolnik;
    EXPECT_EQ(lista.items(), (std::vector<std::string>{"Kowalski Jan", "Nowak Anna"}));
    lista.pick(2);
    w.button("OK").press();
  });
  {
    const platform::FrontEndScope zakres(okna);
    const platform::ScriptedDialogs dialogi;  // the notice of the cooperating person of no owner
    KsiegowanieZUS k;
    k.init();
    EXPECT_EQ(k.aWspolnik.size(), 2u) << "the row without shares and the cooperating persons are not listed";
  }
  EXPECT_TRUE(okna->finished());
  ASSERT_FALSE(dokumenty().empty());
  EXPECT_EQ(dokumenty()[1], "ustawNumerDokumentu ZUS luty 2025");
}

// A sole owner takes the cooperating person of no owner; posted from the button's menu with internal
// proofs, through the window of the month alone.
TEST_P(KsiegowanieZUSTest, ASoleOwnerTakesTheCooperatingPersonOfNoOwner) {
  dopisz("WSPOLNIK",
         {{"NAZWISKO", "Kowalski"},
          {"IMIE", "Jan"},
          {"PESEL", "80010100001"},
          {"SKLADKI", "T"},
          {"PKPIR", "T"},
          {"UDZIAL01", "100"}},
         2025);
  dopisz("WSPOLNIK",
         {{"NAZWISKO", "Sierota"}, {"PESEL", "80010100004"}, {"KOD_T_UB", "051100"}, {"PKPIR", "T"}}, 2025);
  dopiszSkladki(2025, "80010100001", 3, "1000.00", "0", "0");
  dopiszSkladki(2025, "80010100004", 3, "77.00", "0", "0");
  const auto okna = std::make_shared<platform::ModalScript>();
  okna->then("Menu", [](platform::Window& w) { w.button("Księguj z DW").press(); });
  okna->then("Wybór miesiąca księgowania ZUS", [](platform::Window& w) {
    EXPECT_EQ(w.size()->height, 70);
    for (const auto& c : w.drawingArea().children()) EXPECT_NE(c->className(), "PoleZwijane");
    EXPECT_EQ(w.button("OK").hint(), "Naciśnij jeśli chcesz zaksięgować ZUS");
    w.button("OK").press();
  });
  {
    const platform::FrontEndScope zakres(okna);
    platform::OknoModalne okno(platform::Size{200, 100}, "Księgowość");
    okno.create();
    auto& przycisk = okno.drawingArea().add<platform::PrzyciskZIkona>(platform::Point{10, 10},
                                                                      platform::Size{100, 25}, "ZUS", 0);
    przycisk.create();
    KsiegowanieZUS k;
    k.init(&przycisk);
    EXPECT_EQ(k.aWspolnik.size(), 1u);
  }
  EXPECT_TRUE(okna->finished());
  EXPECT_EQ(dokumenty(), (std::vector<std::string>{"new Księgowanie ZUS Ubezpieczenie Społeczne",
                                                   "ustawNumerDokumentu ZUS marzec 2025",
                                                   "ustawOpis Składki ZUS (Ub. społ.) miesiąca marzec",
                                                   "ustawDate 20250331", "ustawKwote 1077"}));
  EXPECT_NE(std::find(zapis().begin(), zapis().end(), "automatycznieWprowadzDowodWewnetrzny"), zapis().end());
}

KSIEGI_BOTH_BACKENDS(KsiegowanieZUSTest);

}  // namespace
}  // namespace ksiegi::testy
