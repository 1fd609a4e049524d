// A new contractor made from a staged row, on both backends: the row's own data kept, a Polish
// contractor's gaps filled from the REGON register or the list of VAT taxpayers (stand-in services on
// this machine answering in their published formats), and the catalogue's editor (a recording
// stand-in) filled in order, the hidden one kept for a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "FirmaImportu.h"
#include "ksiegi/import/RejestrRegon.h"
#include "ksiegi/import/RejestrWykazPodatnikow.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/ports/EdycjaKlienta.h"
#include "platform/services/FrontEnd.h"
#include "platform/services/IniFile.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/LocalHttpServer.h"
#include "platform/testing/ModalScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"

namespace ksiegi::testy {
namespace {

namespace ek = platform::ports::EdycjaKlienta;
using platform::LocalHttpServer;

// The registers as they answer: REGON's SOAP session with the entity's data as escaped XML, the
// list's JSON search; a tax number they do not know answers REGON's error and the list's null.
// Requests are counted as they are answered (the server's own list may lag behind its answers).
struct Rejestry {
  std::string regonNip = "9512345678";
  std::string wykazNip = "5260250274";
  std::atomic<size_t> pytaniaRegon{0};
  std::atomic<size_t> pytaniaWykaz{0};
  LocalHttpServer regon{[this](const LocalHttpServer::Request& r) {
    ++pytaniaRegon;
    LocalHttpServer::Response o;
    o.contentType = "application/soap+xml; charset=utf-8";
    if (r.body.find("Zaloguj>") != std::string::npos && r.body.find("Wyloguj") == std::string::npos) {
      o.body =
          "<s:Envelope><s:Body><ZalogujResponse><ZalogujResult>sesja123</ZalogujResult>"
          "</ZalogujResponse></s:Body></s:Envelope>";
    } else if (r.body.find("DaneSzukajPodmioty") != std::string::npos) {
      const bool znany = r.body.find(regonNip) != std::string::npos && r.headers.count("sid") &&
                         r.headers.at("sid") == "sesja123";
      const std::string dane =
          znany
              ? "&lt;root&gt;&lt;dane&gt;&lt;Regon&gt;012345678&lt;/Regon&gt;&lt;Nazwa&gt;NOWAK HANDEL SP. Z "
                "O.O.&lt;/Nazwa&gt;&lt;Miejscowosc&gt;Kraków&lt;/"
                "Miejscowosc&gt;&lt;KodPocztowy&gt;30-001&lt;/"
                "KodPocztowy&gt;&lt;Ulica&gt;ul. Długa&lt;/Ulica&gt;&lt;NrNieruchomosci&gt;5&lt;/"
                "NrNieruchomosci&gt;&lt;NrLokalu&gt;2&lt;/NrLokalu&gt;&lt;/dane&gt;&lt;/root&gt;"
              : "&lt;root&gt;&lt;dane&gt;&lt;ErrorCode&gt;4&lt;/ErrorCode&gt;&lt;ErrorMessagePl&gt;Nie "
                "znaleziono podmiotu&lt;/ErrorMessagePl&gt;&lt;/dane&gt;&lt;/root&gt;";
      o.body = "<s:Envelope><s:Body><DaneSzukajPodmiotyResponse><DaneSzukajPodmiotyResult>" + dane +
               "</DaneSzukajPodmiotyResult></DaneSzukajPodmiotyResponse></s:Body></s:Envelope>";
    } else {
      o.body =
          "<s:Envelope><s:Body><WylogujResponse><WylogujResult>true</WylogujResult>"
          "</WylogujResponse></s:Body></s:Envelope>";
    }
    return o;
  }};
  LocalHttpServer wykaz{[this](const LocalHttpServer::Request& r) {
    ++pytaniaWykaz;
    LocalHttpServer::Response o;
    o.contentType = "application/json";
    if (r.target.find("/api/search/nip/" + wykazNip + "?date=") == 0) {
      o.body = R"({"result":{"subject":{"name":"FIRMA Z WYKAZU SPÓŁKA AKCYJNA","nip":")" + wykazNip +
               R"(","statusVat":"Czynny","workingAddress":null,)"
               R"("residenceAddress":"UL. PROSTA 20/4, 00-850 WARSZAWA"},"requestId":"abc"}})";
    } else {
      o.body = R"({"result":{"subject":null,"requestId":"def"}})";
    }
    return o;
  }};
};

// The catalogue's editors as a recording stand-in: each setter call written down; Ok and the window's
// save put the contractor into KLIENT.
class EdytorNagrywajacy : public platform::Object {
 public:
  explicit EdytorNagrywajacy(std::string klasa) : klasa_(std::move(klasa)) {}
  std::string className() const override { return klasa_; }
  void zapisz(const std::string& co) { zapis.push_back(co); }
  void ustawNazweSkrocona(const std::string& t) { skrot = t, zapisz("skrot=" + t); }
  void ustawNazwePelna(const std::string& t) { pelna = t, zapisz("pelna=" + t); }
  void ustawKraj(const std::string& t) { zapisz("kraj=" + t); }
  void ustawAdres(const std::string& t) { zapisz("adres=" + t); }
  void ustawKod(const std::string& t) { zapisz("kod=" + t); }
  void ustawMiejscowosc(const std::string& t) { zapisz("miasto=" + t); }
  void ustawNip(const std::string& nip, const std::string& kod) {
    this->nip = nip, zapisz("nip=" + kod + nip);
  }
  void ustawWprowadzKolejny(bool t) { zapisz(t ? "kolejny" : "jeden"); }
  bool Ok() {
    platform::testing::DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, skrot},
                                               {kolumny::KLIENT::NAZWA_PEL, pelna},
                                               {kolumny::KLIENT::NIP, nip}});
    zapisz("Ok");
    return true;
  }
  bool wykonaj() { return zapiszOkno ? Ok() : (zapisz("anuluj"), false); }

  std::vector<std::string> zapis;
  std::string skrot, pelna, nip;
  static inline bool zapiszOkno = true;
  static inline std::vector<std::shared_ptr<EdytorNagrywajacy>> utworzone;

 private:
  std::string klasa_;
};

template <class Def>
Def setters(Def def) {
  return std::move(def)
      .method(ek::ustawNazweSkrocona, &EdytorNagrywajacy::ustawNazweSkrocona)
      .method(ek::ustawNazwePelna, &EdytorNagrywajacy::ustawNazwePelna)
      .method(ek::ustawKraj, &EdytorNagrywajacy::ustawKraj)
      .method(ek::ustawAdres, &EdytorNagrywajacy::ustawAdres)
      .method(ek::ustawKod, &EdytorNagrywajacy::ustawKod)
      .method(ek::ustawMiejscowosc, &EdytorNagrywajacy::ustawMiejscowosc)
      .method(ek::ustawNip, &EdytorNagrywajacy::ustawNip);
}

class NowyKontrahentTest : public FirmaImportu {
 protected:
  void SetUp() override {
    FirmaImportu::SetUp();
    if (IsSkipped()) return;
    platform::IniFile ini(platform::host().KatalogProgramu + "Ustawienia.ini");
    ini.set("Rejestry", "AdresRegon", rejestry_.regon.url("/wsBIR/UslugaBIRzewnPubl.svc"));
    ini.set("Rejestry", "KluczRegon", "abcde12345abcde12345");
    ini.set("Rejestry", "AdresWykazPodatnikow", rejestry_.wykaz.url());
    ASSERT_TRUE(ini.save());
    EdytorNagrywajacy::utworzone.clear();
    EdytorNagrywajacy::zapiszOkno = true;
  }
  void TearDown() override {
    EdytorNagrywajacy::utworzone.clear();
    FirmaImportu::TearDown();
  }
  // The stand-in editors registered for the test's scope.
  struct Edytory {
    platform::ClassRegistrar okno{
        setters(platform::ClassDef(std::string(ek::klasa)))
            .creates(ek::nowy,
                     [](const std::string& tytul) -> std::shared_ptr<platform::Object> {
                       auto e = std::make_shared<EdytorNagrywajacy>(std::string(ek::klasa));
                       e->zapisz("okno " + tytul);
                       EdytorNagrywajacy::utworzone.push_back(e);
                       return e;
                     })
            .method(ek::wykonaj, &EdytorNagrywajacy::wykonaj)};
    platform::ClassRegistrar ukryty{
        setters(platform::ClassDef(std::string(ek::klasaDyskretna)))
            .creates(ek::nowyDyskretny,
                     []() -> std::shared_ptr<platform::Object> {
                       auto e = std::make_shared<EdytorNagrywajacy>(std::string(ek::klasaDyskretna));
                       e->zapisz("ukryty");
                       EdytorNagrywajacy::utworzone.push_back(e);
                       return e;
                     })
            .method(ek::ustawWprowadzKolejny, &EdytorNagrywajacy::ustawWprowadzKolejny)
            .method(ek::Ok, &EdytorNagrywajacy::Ok)};
  };
  // Stages a document with only what the case gives of its contractor.
  void stageKontrahenta(const std::string& numer, const std::string& skrot, const std::string& pelna,
                        const std::string& nip, const std::string& adres = {}, const std::string& miasto = {},
                        const std::string& kod = {}) {
    plan_->recAppend(numer, skrot);
    plan_->fieldPut("NUMER_DOK", Value(numer));
    plan_->fieldPut("NAZWA_SKR", Value(skrot));
    plan_->fieldPut("NAZWA_PEL", Value(pelna));
    plan_->fieldPut("NIP", Value(nip));
    plan_->fieldPut("ADRES", Value(adres));
    plan_->fieldPut("MIASTO", Value(miasto));
    plan_->fieldPut("KOD", Value(kod));
    plan_->fieldPut("DATA", Value(Date::fromYmd(2024, 3, 10)));
    plan_->fieldPut("KWOTA", Value(d("123")));
    plan_->fieldPut("NETTO22", Value(d("100")));
    plan_->fieldPut("VAT22", Value(d("23")));
    plan_->fieldPut("REJESTR", Value(1));
    plan_->fieldPut("KOLUMNA", Value(7));
    plan_->fieldPut("K_7", Value(d("100")));
    plan_->fieldPut("KONTO", Value(201));
    plan_->uzupelnijBrakujaceDaty();
    plan_->rozbijNIP();
    ASSERT_TRUE(plan_->recUnlock(&plan_->oOpcjeWpisu));
  }
  size_t pytaniaRegon() const { return rejestry_.pytaniaRegon; }
  size_t pytaniaWykaz() const { return rejestry_.pytaniaWykaz; }

  Rejestry rejestry_;
};

TEST_P(NowyKontrahentTest, TheRowsDataCompletedFromTheRegisters) {
  struct Przypadek {
    const char* opis;
    std::string skrot, pelna, nip, adres, miasto, kod;
    std::vector<std::string> zapis;  // empty: nothing to make a contractor from
    size_t regon, wykaz;             // requests made of each register
  };
  const std::vector<Przypadek> przypadki = {
      {"only a full name and a tax number REGON knows: address, town and postcode from REGON, the name kept",
       "",
       "Nowak Handel Sp. z o.o.",
       "9512345678",
       "",
       "",
       "",
       {"skrot=Nowak Handel", "pelna=Nowak Handel Sp. z o.o.", "kraj=Polska", "adres=ul. Długa 5/2",
        "kod=30-001", "miasto=Kraków", "nip=9512345678"},
       3,
       0},
      {"REGON does not know it: the list of taxpayers fills it, from the seat without a working address",
       "WYKAZ",
       "",
       "5260250274",
       "",
       "",
       "",
       {"skrot=WYKAZ", "pelna=FIRMA Z WYKAZU SPÓŁKA AKCYJNA", "kraj=Polska", "adres=UL. PROSTA 20/4",
        "kod=00-850", "miasto=WARSZAWA", "nip=5260250274"},
       3,
       1},
      {"neither knows it and the row has no name nor address: nothing to make",
       "X",
       "",
       "1111111111",
       "",
       "",
       "",
       {},
       3,
       1},
      {"only a short name: nothing to make and nothing asked", "SAMSKROT", "", "", "", "", "", {}, 0, 0},
      {"a German tax number and nothing else: an editor without any lookup",
       "",
       "",
       "DE123456789",
       "",
       "",
       "",
       {"skrot=", "pelna=", "kraj=NIEMCY", "adres=", "kod=", "miasto=", "nip=DE123456789"},
       0,
       0},
      {"full name, address, town and postcode given: no lookup",
       "PELNY",
       "Pełny S.A.",
       "9512345678",
       "ul. Krótka 1",
       "Gdańsk",
       "80-001",
       {"skrot=PELNY", "pelna=Pełny S.A.", "kraj=", "adres=ul. Krótka 1", "kod=80-001", "miasto=Gdańsk",
        "nip=9512345678"},
       0,
       0},
  };
  Edytory edytory;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    wyczyscImport();
    stageKontrahenta("K/1", p.skrot, p.pelna, p.nip, p.adres, p.miasto, p.kod);
    const size_t regon = pytaniaRegon(), wykaz = pytaniaWykaz();
    plan_->wybierz();
    platform::GoTop();
    EdytorNagrywajacy::utworzone.clear();
    const auto edytor = plan_->StworzIWypelnijOknoEdycjiKlienta(false);
    EXPECT_EQ(pytaniaRegon() - regon, p.regon);
    EXPECT_EQ(pytaniaWykaz() - wykaz, p.wykaz);
    if (p.zapis.empty()) {
      EXPECT_EQ(edytor, nullptr);
      continue;
    }
    ASSERT_NE(edytor, nullptr);
    auto zapis = EdytorNagrywajacy::utworzone.at(0)->zapis;
    EXPECT_EQ(zapis.front(), "okno Wprowadzanie nowego kontrahenta");
    zapis.erase(zapis.begin());
    EXPECT_EQ(zapis, p.zapis);
  }
}

TEST_P(NowyKontrahentTest, ARunAddsMissingContractorsThroughOneHiddenEditor) {
  Edytory edytory;
  stageKontrahenta("R/1", "", "Nowak Handel Sp. z o.o.", "9512345678");
  stageKontrahenta("R/2", "WYKAZ", "", "5260250274");
  auto okna = std::make_shared<platform::ModalScript>();
  platform::FrontEndScope zakres(okna);
  okna->then("Pytanie", [](platform::Window& w) { w.button("Tak, dodaj wszystkich automatycznie").press(); });
  const auto wynik = plan_->wprowadzWszystkie();
  EXPECT_TRUE(okna->finished()) << "asked once for the run";
  EXPECT_EQ(wynik.wprowadzone, 2) << PlanImportowania::komunikat(wynik);
  ASSERT_EQ(EdytorNagrywajacy::utworzone.size(), 1U) << "one hidden editor for the run";
  const auto& zapis = EdytorNagrywajacy::utworzone[0]->zapis;
  EXPECT_EQ(zapis.front(), "ukryty");
  EXPECT_EQ(zapis.at(1), "kolejny");
  EXPECT_EQ(std::count(zapis.begin(), zapis.end(), "Ok"), 2);
  EXPECT_EQ(ile("FROM KLIENT WHERE NAZWA_PEL={1}", {"FIRMA Z WYKAZU SPÓŁKA AKCYJNA"}), 1);
  EXPECT_EQ(ile("FROM DZIENNIK WHERE ROK={1} AND NAZWA_SKR={2}", {2024, "WYKAZ"}), 1);
  EXPECT_EQ(plan_->oEdycjaKlienta, nullptr) << "the run's editor ends with it";
}

TEST_P(NowyKontrahentTest, TheContractorWindowSavedOrCancelled) {
  struct Przypadek {
    bool zapisz;
    int wprowadzone;
  };
  Edytory edytory;
  for (const Przypadek& p : {Przypadek{false, 0}, Przypadek{true, 1}}) {
    SCOPED_TRACE(p.zapisz ? "saved" : "cancelled");
    wyczyscImport();
    EdytorNagrywajacy::zapiszOkno = p.zapisz;
    stageKontrahenta("W/1", "", "Nowak Handel Sp. z o.o.", "9512345678");
    auto okna = std::make_shared<platform::ModalScript>();
    platform::FrontEndScope zakres(okna);
    okna->then("Pytanie", [](platform::Window& w) { w.button("Tak, dodaj teraz").press(); });
    const auto wynik = plan_->wprowadzWszystkie();
    EXPECT_EQ(wynik.wprowadzone, p.wprowadzone) << PlanImportowania::komunikat(wynik);
    EXPECT_EQ(staged(), p.zapisz ? 0 : 1) << "a cancelled window leaves the row staged";
    EXPECT_EQ(EdytorNagrywajacy::utworzone.back()->className(), ek::klasa);
  }
}

TEST_P(NowyKontrahentTest, TheCataloguesHiddenEditorStoresTheRowAndRegisterData) {
  stageKontrahenta("B/1", "", "Nowak Handel Sp. z o.o.", "9512345678");
  auto okna = std::make_shared<platform::ModalScript>();
  platform::FrontEndScope zakres(okna);
  okna->then("Pytanie", [](platform::Window& w) { w.button("Tak, dodaj wszystkich automatycznie").press(); });
  const auto wynik = plan_->wprowadzWszystkie();
  EXPECT_EQ(wynik.wprowadzone, 1) << PlanImportowania::komunikat(wynik);
  platform::KontekstZbioru q;
  ASSERT_TRUE(q.zapytanie("FROM KLIENT WHERE NIP={1} AND NAZWA_SKR={2}", {"9512345678", "Nowak Handel"}));
  EXPECT_EQ(platform::AllTrim(platform::FieldC(kolumny::KLIENT::MIASTO)), "Kraków");
  EXPECT_EQ(platform::AllTrim(platform::FieldC(kolumny::KLIENT::ADRES)), "ul. Długa 5/2");
  EXPECT_EQ(platform::AllTrim(platform::FieldC(kolumny::KLIENT::KRAJ)), "Polska");
}

// Another user stores the contractor while the run asks about it, under a short name of their own: the
// run books on theirs and stores no second one.
TEST_P(NowyKontrahentTest, AContractorStoredMeanwhileByAnotherUserIsTakenNotStoredAgain) {
  stageKontrahenta("M/1", "", "Nowak Handel Sp. z o.o.", "9512345678");
  auto okna = std::make_shared<platform::ModalScript>();
  platform::FrontEndScope zakres(okna);
  okna->then("Pytanie", [](platform::Window& w) {
    platform::testing::DopiszWiersz(
        "KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "NOWAK-HANDEL"}, {kolumny::KLIENT::NIP, "9512345678"}});
    w.button("Tak, dodaj wszystkich automatycznie").press();
  });
  const auto wynik = plan_->wprowadzWszystkie();
  EXPECT_EQ(wynik.wprowadzone, 1) << PlanImportowania::komunikat(wynik);
  EXPECT_EQ(ile("FROM KLIENT WHERE NIP={1}", {"9512345678"}), 1);
  EXPECT_EQ(ile("FROM DZIENNIK WHERE ROK={1} AND NAZWA_SKR={2}", {2024, "NOWAK-HANDEL"}), 1);
}

// A new contractor the lookups cannot find once stored: without a short name and the lookups by tax
// number and full name off, or with every lookup off.
struct PozaZasiegiem {
  const char* nazwa;
  std::vector<const platform::ustawienia::Flaga*> wylaczone;  // lookups switched off
  std::string skrot, nip;
};
const std::vector<PozaZasiegiem> kPozaZasiegiem = {
    {"no short name, lookups by tax number and full name off",
     {&platform::ustawienia::IMNWNIP, &platform::ustawienia::IMNWNPEL},
     "",
     "9512345678"},
    {"every lookup off",
     {&platform::ustawienia::IMNWNIP, &platform::ustawienia::IMNWNSKR, &platform::ustawienia::IMNWNPEL},
     "NOWAKH",
     "5260250274"},
};

// The contractor the hidden editor stored is out of the lookups' reach: the run books on it and no
// window stores a second one of the same tax number.
TEST_P(NowyKontrahentTest, AContractorTheLookupsCannotFindIsStoredOnce) {
  Edytory edytory;
  for (const auto& p : kPozaZasiegiem) {
    SCOPED_TRACE(p.nazwa);
    wyczyscImport();
    for (const auto* f : p.wylaczone) ustawienia().zapisz(*f, true);
    const std::string& nip = p.nip;
    stageKontrahenta("N/" + nip, p.skrot, "Nowak Handel Sp. z o.o.", nip, "ul. Długa 5", "Kraków", "30-001");
    EdytorNagrywajacy::utworzone.clear();
    auto okna = std::make_shared<platform::ModalScript>();
    platform::FrontEndScope zakres(okna);
    okna->then("Pytanie",
               [](platform::Window& w) { w.button("Tak, dodaj wszystkich automatycznie").press(); });
    const auto wynik = plan_->wprowadzWszystkie();
    for (const auto* f : p.wylaczone) ustawienia().zapisz(*f, std::nullopt);
    EXPECT_EQ(wynik.wprowadzone, 1) << PlanImportowania::komunikat(wynik);
    EXPECT_EQ(ile("FROM KLIENT WHERE NIP={1}", {nip}), 1);
    ASSERT_FALSE(EdytorNagrywajacy::utworzone.empty());
    for (const auto& e : EdytorNagrywajacy::utworzone) EXPECT_EQ(e->className(), ek::klasaDyskretna);
    EXPECT_EQ(ile("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {2024, "N/" + nip}), 1);
  }
}

// The contractor the user saved in the window is out of the lookups' reach: the document is entered on
// it, and a second run finds no waiting row to store the contractor again for.
TEST_P(NowyKontrahentTest, AContractorSavedInTheWindowTheLookupsCannotFindIsStoredOnce) {
  Edytory edytory;
  for (const auto& p : kPozaZasiegiem) {
    SCOPED_TRACE(p.nazwa);
    wyczyscImport();
    for (const auto* f : p.wylaczone) ustawienia().zapisz(*f, true);
    const std::string& nip = p.nip;
    stageKontrahenta("O/" + nip, p.skrot, "Nowak Handel Sp. z o.o.", nip, "ul. Długa 5", "Kraków", "30-001");
    int wprowadzone = 0;
    for (int przebieg = 0; przebieg < 2; ++przebieg) {
      auto okna = std::make_shared<platform::ModalScript>();
      platform::FrontEndScope zakres(okna);
      okna->then("Pytanie", [](platform::Window& w) { w.button("Tak, dodaj teraz").press(); });
      wprowadzone += plan_->wprowadzWszystkie().wprowadzone;
    }
    for (const auto* f : p.wylaczone) ustawienia().zapisz(*f, std::nullopt);
    EXPECT_EQ(wprowadzone, 1);
    EXPECT_EQ(staged(), 0);
    EXPECT_EQ(ile("FROM KLIENT WHERE NIP={1}", {nip}), 1);
    EXPECT_EQ(ile("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {2024, "O/" + nip}), 1);
  }
}

TEST(RejestryPubliczne, AnswersReadAsTheServicesWriteThem) {
  struct Adres {
    const char* tekst;
    const char* ulica;
    const char* kod;
    const char* miasto;
  };
  for (const Adres& a :
       {Adres{"UL. PROSTA 20/4, 00-850 WARSZAWA", "UL. PROSTA 20/4", "00-850", "WARSZAWA"},
        Adres{"ŁĄKOWA 1, 05-800 PRUSZKÓW", "ŁĄKOWA 1", "05-800", "PRUSZKÓW"},
        Adres{"WIEŚ 12, 99-999", "WIEŚ 12", "99-999", ""}, Adres{"KRAKÓW", "", "", "KRAKÓW"}}) {
    SCOPED_TRACE(a.tekst);
    DaneRejestru d;
    RejestrWykazPodatnikow::rozbijAdres(a.tekst, d);
    EXPECT_EQ(d.Adres, a.ulica);
    EXPECT_EQ(d.KodPocztowy, a.kod);
    EXPECT_EQ(d.Miejscowosc, a.miasto);
  }
  EXPECT_EQ(RejestrRegon::wynik("<a:ZalogujResult>x&amp;y</a:ZalogujResult>", "ZalogujResult"), "x&y");
  EXPECT_EQ(RejestrRegon::wynik("<ZalogujResultX>n</ZalogujResultX><ZalogujResult>t</ZalogujResult>",
                                "ZalogujResult"),
            "t");
  EXPECT_EQ(RejestrRegon::wynik("<ZalogujResult/>", "ZalogujResult"), "");
  EXPECT_EQ(RejestrRegon::wynik("nothing", "ZalogujResult"), "");
}

KSIEGI_BOTH_BACKENDS(NowyKontrahentTest);

}  // namespace
}  // namespace ksiegi::testy
