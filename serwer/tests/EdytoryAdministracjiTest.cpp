// The group, user and scheduled task editors on both backends: what each opens with, what its save
// writes and refuses, and the deletions; a save writes its rows whole or not at all and tells a row
// another station holds.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/FUNKCJE.h"
#include "platform/data/dictionary/GRUPA.h"
#include "platform/data/dictionary/KGRUP.h"
#include "platform/data/dictionary/KUZYTKOWNIKOW.h"
#include "platform/data/dictionary/UZYTK.h"
#include "platform/services/HasloUzytkownika.h"
#include "platform/services/HostContext.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Field.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/POLEGODZINY.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/UiError.h"
#include "serwer/EdycjaGrupy.h"
#include "serwer/EdycjaUzytkownika.h"
#include "serwer/EdycjaZadania.h"
#include "serwer/USTAWIENIASERWERAS.h"
#include "serwer/dictionary/ZADANIA.h"

namespace serwer {
namespace {

namespace fs = std::filesystem;
using platform::AllTrim;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;
using platform::testing::ChildLink;
using platform::testing::ChildProcess;
using platform::testing::DopiszWiersz;

const ScriptedDialogs::Step kZapisac{DialogKind::Pytanie, "Czy chcesz zapisać wprowadzone zmiany?", true};

// How many rows of the table have that value in the column.
size_t Ile(const std::string& tabela, const std::string& kolumna, const std::string& wartosc) {
  size_t n = 0;
  platform::KontekstZbioru z;
  if (z.zapytanie("FROM " + tabela + " WHERE " + kolumna + "={1}", {wartosc}))
    while (z.nastepny()) ++n;
  return n;
}

// A column of the first row whose key column holds the value ("" when none).
std::string Kolumna(const std::string& tabela, const std::string& klucz, const std::string& wartosc,
                    const std::string& kolumna) {
  platform::KontekstZbioru z;
  return z.zapytanie("FROM " + tabela + " WHERE " + klucz + "={1}", {wartosc})
             ? platform::RTrim(platform::FieldC(kolumna))
             : "";
}

class EdytoryAdministracjiTest : public platform::testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    Uprawnienia(true);
    DopiszWiersz("FUNKCJE", {{kolumny::FUNKCJE::FUNKCJA, "ListaKont"}});
  }
  void TearDown() override {
    platform::GOkno().closeAll();
    DataTest::TearDown();
  }
  static void Uprawnienia(bool nadawaj) {
    ASSERT_TRUE(USTAWIENIASERWERAS::ustaw("NADAWAJ UPRAWNIENIA", nadawaj ? "T" : "N"));
  }
  // A PEM file of that kind in the test's folder.
  std::string Pem(const std::string& nazwa, bool klucz) {
    std::string sciezka = root() + nazwa;
    std::ofstream(sciezka) << (klucz ? "-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n"
                                     : "-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n");
    return sciezka;
  }
  // Types a new user and saves; the dialogues as given.
  bool NowyUzytkownik(const std::string& nazwa, const std::string& haslo,
                      std::vector<ScriptedDialogs::Step> dialogi) {
    EdycjaUzytkownika e;
    e.Pole(EdycjaUzytkownika::kNazwa)->enter(nazwa);
    e.Pole(EdycjaUzytkownika::kHaslo)->enter(haslo);
    ScriptedDialogs d(std::move(dialogi));
    return e.Zapisz();
  }
};

TEST_P(EdytoryAdministracjiTest, GroupEditorOpensSavesAndRefuses) {
  {
    EdycjaGrupy nowa;
    EXPECT_EQ(nowa.title(), "Nowa grupa");
    EXPECT_TRUE(nowa.Pole(EdycjaGrupy::kNazwa)->isEnabled());
    {
      ScriptedDialogs d({{DialogKind::Niepowodzenie, "Proszę wprowadzić nazwę grupy."}});
      EXPECT_FALSE(nowa.Zapisz()) << "an empty name, before any question";
    }
    nowa.Pole(EdycjaGrupy::kNazwa)->enter("Księgowi");
    nowa.Pole(EdycjaGrupy::kUprawnienia)->enter("3");
    {
      ScriptedDialogs d({{DialogKind::Pytanie, "Czy chcesz zapisać wprowadzone zmiany?", false}});
      EXPECT_FALSE(nowa.Zapisz());
      EXPECT_FALSE(nowa.isDestroyed());
      EXPECT_EQ(Ile("GRUPA", "GRUPA", "Księgowi"), 0u);
    }
    ScriptedDialogs d({kZapisac});
    EXPECT_TRUE(nowa.Zapisz());
    EXPECT_TRUE(nowa.isDestroyed());
  }
  EXPECT_EQ(Kolumna("GRUPA", "GRUPA", "Księgowi", "DOSTEP"), "N");
  EXPECT_EQ(Ile("KGRUP", "GRUPA", "Księgowi"), 1u) << "every entry is written, \"?\" too";
  {
    EdycjaGrupy druga;
    druga.Pole(EdycjaGrupy::kNazwa)->enter("Księgowi");
    ScriptedDialogs d({kZapisac, {DialogKind::Niepowodzenie, "Grupa o takiej nazwie już istnieje."}});
    EXPECT_FALSE(druga.Zapisz());
    EXPECT_FALSE(druga.isDestroyed());
  }
  EdycjaGrupy istniejaca("Księgowi" + std::string(17, ' '));
  EXPECT_EQ(istniejaca.title(), "Edycja grupy");
  EXPECT_FALSE(istniejaca.Pole(EdycjaGrupy::kNazwa)->isEnabled());
  EXPECT_EQ(AllTrim(istniejaca.Pole(EdycjaGrupy::kNazwa)->PobierzDana().toText()), "Księgowi");
  EXPECT_EQ(istniejaca.Pole(EdycjaGrupy::kUprawnienia)->PobierzDana(), Value(3));
}

TEST_P(EdytoryAdministracjiTest, WithoutGrantingPermissionsTheEditorsHaveNoPermissionPart) {
  Uprawnienia(false);
  EdycjaGrupy grupa;
  EXPECT_EQ(grupa.currentSize().width, 700);
  EXPECT_EQ(grupa.currentSize().height, 90);
  EXPECT_EQ(grupa.oUprawnienia, nullptr);
  grupa.Pole(EdycjaGrupy::kNazwa)->enter("Kadry");
  {
    ScriptedDialogs d({kZapisac});
    ASSERT_TRUE(grupa.Zapisz());
  }
  EXPECT_EQ(Kolumna("GRUPA", "GRUPA", "Kadry", "DOSTEP"), "");
  ASSERT_TRUE(NowyUzytkownik("Jan", "tajne", {kZapisac}));
  EXPECT_EQ(Ile("KGRUP", "GRUPA", "Kadry") + Ile("KUZYTKOWNIKOW", "UZYTK", "Jan"), 0u);
  EXPECT_EQ(Kolumna("UZYTK", "UZYTK", "Jan", "DOSTEP"), "");
}

TEST_P(EdytoryAdministracjiTest, DeletingAGroupTakesItsRowsAndClearsItFromItsUsers) {
  DopiszWiersz("GRUPA", {{kolumny::GRUPA::GRUPA, "Kadry"}});
  DopiszWiersz("GRUPA", {{kolumny::GRUPA::GRUPA, "Kadry płac"}});
  DopiszWiersz("KGRUP", {{kolumny::KGRUP::GRUPA, "Kadry"}, {kolumny::KGRUP::FUNKCJA, "A"}});
  DopiszWiersz("KGRUP", {{kolumny::KGRUP::GRUPA, "Kadry płac"}, {kolumny::KGRUP::FUNKCJA, "A"}});
  DopiszWiersz("UZYTK", {{kolumny::UZYTK::UZYTK, "ewa"}, {kolumny::UZYTK::GRUPA, "Kadry"}});
  {
    ScriptedDialogs d({{DialogKind::Pytanie, "Czy jesteś pewien, że chcesz usunąć grupę \"Kadry\"?", false}});
    EdycjaGrupy::Usun("Kadry");
  }
  EXPECT_EQ(Ile("GRUPA", "GRUPA", "Kadry"), 1u);
  {
    ScriptedDialogs d({{DialogKind::Pytanie, "usunąć grupę \"Kadry\"?", true},
                       {DialogKind::Powiadomienie, "Grupa \"Kadry\" została usunięta."}});
    EdycjaGrupy::Usun("Kadry" + std::string(20, ' '));
  }
  EXPECT_EQ(Ile("GRUPA", "GRUPA", "Kadry") + Ile("KGRUP", "GRUPA", "Kadry"), 0u);
  EXPECT_EQ(Ile("KGRUP", "GRUPA", "Kadry płac"), 1u) << "a group whose name only begins with it stays";
  EXPECT_EQ(Kolumna("UZYTK", "UZYTK", "ewa", "GRUPA"), "") << "a later group of the name grants her nothing";
}

// A group deleted on another station while a user's editor shows it: the save is refused, so that a
// later group of that name grants the user nothing; with the group field cleared it goes through.
TEST_P(EdytoryAdministracjiTest, AUserIsNotSavedIntoAGroupDeletedMeanwhile) {
  DopiszWiersz("UZYTK", {{kolumny::UZYTK::UZYTK, "ewa"}, {kolumny::UZYTK::GRUPA, "Kadry"}});
  const struct {
    const char* uzytkownik;  // "" a new one
    const char* zapisywany;
  } przypadki[] = {{"ewa", "ewa"}, {"", "Jan"}};  // ewa first: the deletion clears her group
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.zapisywany);
    DopiszWiersz("GRUPA", {{kolumny::GRUPA::GRUPA, "Kadry"}});
    EdycjaUzytkownika e(p.uzytkownik);
    if (*p.uzytkownik == 0) {
      e.Pole(EdycjaUzytkownika::kNazwa)->enter(p.zapisywany);
      e.Pole(EdycjaUzytkownika::kHaslo)->enter("tajne");
      e.Pole(EdycjaUzytkownika::kGrupa)->enter("Kadry");
    }
    EXPECT_EQ(AllTrim(e.Pole(EdycjaUzytkownika::kGrupa)->PobierzDana().toText()), "Kadry");
    e.Pole(EdycjaUzytkownika::kNazwisko)->enter("Nowak");
    {
      ScriptedDialogs d({{DialogKind::Pytanie, "usunąć grupę \"Kadry\"?", true},
                         {DialogKind::Powiadomienie, "Grupa \"Kadry\" została usunięta."}});
      EdycjaGrupy::Usun("Kadry");
    }
    {
      ScriptedDialogs d(
          {kZapisac, {DialogKind::Niepowodzenie, "Grupa „Kadry” została usunięta na innym stanowisku."}});
      EXPECT_FALSE(e.Zapisz());
      EXPECT_FALSE(e.isDestroyed());
    }
    EXPECT_EQ(Kolumna("UZYTK", "UZYTK", p.zapisywany, "GRUPA"), "");
    EXPECT_EQ(Kolumna("UZYTK", "UZYTK", p.zapisywany, "NAZWISKO"), "");
    e.Pole(EdycjaUzytkownika::kGrupa)->enter("");
    ScriptedDialogs d({kZapisac});
    ASSERT_TRUE(e.Zapisz());
    EXPECT_EQ(Kolumna("UZYTK", "UZYTK", p.zapisywany, "NAZWISKO"), "Nowak");
    EXPECT_EQ(Kolumna("UZYTK", "UZYTK", p.zapisywany, "GRUPA"), "");
  }
}

// Another station holds a row while the editor saves or deletes: told, nothing written.
TEST_P(EdytoryAdministracjiTest, ARowAnotherStationHoldsStopsTheWholeSaveOrDeletion) {
  DopiszWiersz("GRUPA", {{kolumny::GRUPA::GRUPA, "Kadry"}, {kolumny::GRUPA::DOSTEP, "T"}});
  DopiszWiersz("UZYTK", {{kolumny::UZYTK::UZYTK, "ewa"}, {kolumny::UZYTK::IMIE, "Ewa"}});
  DopiszWiersz("KUZYTKOWNIKOW", {{kolumny::KUZYTKOWNIKOW::UZYTK, "ewa"},
                                 {kolumny::KUZYTKOWNIKOW::FUNKCJA, "Otworzenie okna \"ListaKont\""},
                                 {kolumny::KUZYTKOWNIKOW::DOSTEP, "T"}});
  EdycjaGrupy grupa("Kadry");
  grupa.Pole(EdycjaGrupy::kUprawnienia)->enter("3");
  EdycjaUzytkownika uzytkownik("ewa");
  uzytkownik.Pole(EdycjaUzytkownika::kImie)->enter("Ewelina");
  uzytkownik.oUprawnienia->wybierzKomorke(1, 4);
  const struct {
    const char* tabela;
    const char* kolumna;
    const char* wartosc;
  } blokady[] = {{"GRUPA", "GRUPA", "Kadry"}, {"KUZYTKOWNIKOW", "UZYTK", "ewa"}};
  for (const auto& b : blokady) {
    SCOPED_TRACE(b.tabela);
    ChildProcess inny([&b](ChildLink& link) {
      platform::KontekstZbioru z;
      if (!z.zapytanie(std::string("FROM ") + b.tabela + " WHERE " + b.kolumna + "={1}", {b.wartosc}) ||
          !platform::RecLock())
        return 2;
      link.ready();
      link.waitForParent();
      return 0;
    });
    ASSERT_TRUE(inny.waitReady());
    if (std::string(b.tabela) == "GRUPA") {
      ScriptedDialogs d({kZapisac, {DialogKind::Niepowodzenie, "jest teraz zmieniana na innym stanowisku"}});
      EXPECT_FALSE(grupa.Zapisz());
      EXPECT_FALSE(grupa.isDestroyed());
      EXPECT_EQ(Kolumna("GRUPA", "GRUPA", "Kadry", "DOSTEP"), "T");
    } else {
      {
        ScriptedDialogs d(
            {kZapisac, {DialogKind::Niepowodzenie, "jest teraz zmieniany na innym stanowisku"}});
        EXPECT_FALSE(uzytkownik.Zapisz());
      }
      EXPECT_EQ(Kolumna("UZYTK", "UZYTK", "ewa", "IMIE"), "Ewa")
          << "the user's row rolled back with the rest";
      ScriptedDialogs d({{DialogKind::Pytanie, "usunąć użytkownika \"ewa\"?", true},
                         {DialogKind::Niepowodzenie, "Użytkownik nie może zostać teraz usunięty."}});
      EdycjaUzytkownika::usun("ewa");
      EXPECT_EQ(Ile("UZYTK", "UZYTK", "ewa"), 1u);
    }
    inny.kill();
  }
}

TEST_P(EdytoryAdministracjiTest, UserEditorKeepsOnlyAHashAndRefusesWhatItMust) {
  const struct {
    const char* nazwa;
    const char* haslo;
    const char* odmowa;  // "" saved
  } przypadki[] = {
      {"", "x", "Proszę wprowadzić nazwę użytkownika."},
      {"Jan", "", "Hasło nie może być puste."},
      {"../etc", "x", "Nazwa użytkownika nie może zawierać"},
      {"a/b", "x", "Nazwa użytkownika nie może zawierać"},
      {"Jan", "tajne hasło", ""},
      {"Anna", "tajne hasło", ""},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    std::vector<ScriptedDialogs::Step> dialogi;
    if (*p.odmowa)
      dialogi.push_back({DialogKind::Niepowodzenie, p.odmowa});
    else
      dialogi.push_back(kZapisac);
    EXPECT_EQ(NowyUzytkownik(p.nazwa, p.haslo, dialogi), *p.odmowa == 0);
  }
  EXPECT_FALSE(NowyUzytkownik(
      "Jan", "inne", {kZapisac, {DialogKind::Niepowodzenie, "Użytkownik o takiej nazwie już istnieje."}}));
  const std::string jan = Kolumna("UZYTK", "UZYTK", "Jan", "HASLO");
  const std::string anna = Kolumna("UZYTK", "UZYTK", "Anna", "HASLO");
  {
    platform::KontekstZbioru z;
    ASSERT_TRUE(z.zapytanie("FROM UZYTK WHERE UZYTK={1}", {"Jan"}));
    EXPECT_EQ(platform::FieldC(kolumny::UZYTK::UZYTK), "Jan" + std::string(22, ' '));
  }
  EXPECT_EQ(jan.find("tajne"), std::string::npos);
  EXPECT_NE(platform::RTrim(jan), platform::RTrim(anna)) << "one password, two salts";
  EXPECT_TRUE(platform::haslo::Zgodne("tajne hasło", platform::RTrim(jan)));
  {
    // An existing user with an empty password field keeps his password.
    EdycjaUzytkownika e("Jan");
    EXPECT_EQ(e.title(), "Edycja użytkownika");
    EXPECT_EQ(e.Pole(EdycjaUzytkownika::kHaslo)->PobierzDana(), Value(""));
    e.Pole(EdycjaUzytkownika::kNazwisko)->enter("Kowalski");
    ScriptedDialogs d({kZapisac});
    ASSERT_TRUE(e.Zapisz());
  }
  EXPECT_EQ(Kolumna("UZYTK", "UZYTK", "Jan", "HASLO"), jan);
  EXPECT_EQ(AllTrim(Kolumna("UZYTK", "UZYTK", "Jan", "NAZWISKO")), "Kowalski");
}

TEST_P(EdytoryAdministracjiTest, AUsersFilesFollowTheSaveAndGoWithTheUser) {
  DopiszWiersz("GRUPA", {{kolumny::GRUPA::GRUPA, "Kadry"}});
  const std::string folder = platform::host().KatalogKorzenia + "Certyfikaty/";
  {
    EdycjaUzytkownika e;
    e.Pole(EdycjaUzytkownika::kNazwa)->enter("OPERATOR");
    e.Pole(EdycjaUzytkownika::kHaslo)->enter("x");
    e.Pole(EdycjaUzytkownika::kGrupa)->enter("Kadry");
    e.Pole(EdycjaUzytkownika::kCertyfikat)->enter(Pem("a.crt", false));
    // A certificate where a key goes is refused as typed, and so is a key file changed since it was
    // chosen, at the save.
    EXPECT_THROW(e.Pole(EdycjaUzytkownika::kKlucz)->enter(root() + "a.crt"), platform::UiError);
    EXPECT_EQ(e.Pole(EdycjaUzytkownika::kKlucz)->PobierzDana(), Value(""));
    e.Pole(EdycjaUzytkownika::kKlucz)->enter(Pem("a.key", true));
    fs::copy_file(root() + "a.crt", root() + "a.key", fs::copy_options::overwrite_existing);
    {
      ScriptedDialogs d({{DialogKind::Niepowodzenie, "nie jest kluczem prywatnym w formacie PEM"}});
      EXPECT_FALSE(e.Zapisz());
    }
    e.Pole(EdycjaUzytkownika::kKlucz)->enter(Pem("a.key", true));
    e.Pole(EdycjaUzytkownika::kCertyfikatOffline)->enter(Pem("o.crt", false));
    e.Pole(EdycjaUzytkownika::kKluczOffline)->enter(Pem("o.key", true));
    ScriptedDialogs d({kZapisac});
    ASSERT_TRUE(e.Zapisz());
  }
  const std::vector<std::string> pliki{"OPERATOR-Uwierzytelnienie.crt", "OPERATOR-Uwierzytelnienie.key",
                                       "OPERATOR-Offline.crt", "OPERATOR-Offline.key"};
  for (const auto& p : pliki) EXPECT_TRUE(fs::exists(folder + p)) << p;
  struct stat klucz {};
  ASSERT_EQ(::stat((folder + pliki[1]).c_str(), &klucz), 0);
  EXPECT_EQ(klucz.st_mode & 0777, 0600u) << "a private key is its owner's only";
  EXPECT_EQ(AllTrim(Kolumna("UZYTK", "UZYTK", "OPERATOR", "GRUPA")), "Kadry");
  {
    EdycjaUzytkownika e("OPERATOR");
    EXPECT_EQ(e.Pole(EdycjaUzytkownika::kKluczOffline)->PobierzDana(), Value(folder + pliki[3]));
    e.Pole(EdycjaUzytkownika::kKluczOffline)->enter("");  // cleared: the file goes
    ScriptedDialogs d({kZapisac});
    ASSERT_TRUE(e.Zapisz());
  }
  EXPECT_FALSE(fs::exists(folder + pliki[3]));
  EXPECT_TRUE(fs::exists(folder + pliki[2]));
  {
    ScriptedDialogs d({{DialogKind::Pytanie, "usunąć użytkownika \"OPERATOR\"?", true},
                       {DialogKind::Powiadomienie, "Użytkownik \"OPERATOR\" został usunięty."}});
    EdycjaUzytkownika::usun("OPERATOR" + std::string(17, ' '));
  }
  EXPECT_EQ(Ile("UZYTK", "UZYTK", "OPERATOR") + Ile("KUZYTKOWNIKOW", "UZYTK", "OPERATOR"), 0u);
  for (const auto& p : pliki) EXPECT_FALSE(fs::exists(folder + p)) << p;
}

TEST_P(EdytoryAdministracjiTest, TaskEditorSavesItsTaskOnlyWithTheSecondsAtZero) {
  DopiszWiersz("ZADANIA", {{kolumny::ZADANIA::ZADANIE, "Archiwizacja"},
                           {kolumny::ZADANIA::AKTYWNE, false},
                           {kolumny::ZADANIA::CZAS, "07:05:33"},
                           {kolumny::ZADANIA::CZAS_OST, "2024-03-01 07:05:40"}});
  EXPECT_EQ(EdycjaZadania::Otworz("   "), nullptr) << "a blank name builds no window";
  {
    auto e = EdycjaZadania::Otworz("Archiwizacja");
    EXPECT_EQ(e->Pole(EdycjaZadania::kCzas)->PobierzDana(), Value(platform::Array{Value(7), Value(5)}));
    EXPECT_EQ(e->Pole(EdycjaZadania::kOstatnio)->PobierzDana(), Value("2024-03-01 07:05:40"));
    e->Pole(EdycjaZadania::kAktywne)->enter("tak");
    ScriptedDialogs d({kZapisac});
    ASSERT_TRUE(e->Zapisz());
  }
  EXPECT_EQ(Kolumna("ZADANIA", "ZADANIE", "Archiwizacja", "CZAS"), "07:05:00");
  {
    auto e = EdycjaZadania::Otworz("Archiwizacja");
    e->Pole(EdycjaZadania::kCzas)->enter("9:07");
    ScriptedDialogs d({kZapisac});
    ASSERT_TRUE(e->Zapisz());
  }
  EXPECT_EQ(Kolumna("ZADANIA", "ZADANIE", "Archiwizacja", "CZAS"), "09:07:00");
  auto brak = EdycjaZadania::Otworz("Porządki");
  EXPECT_EQ(brak->Pole(EdycjaZadania::kZadanie)->PobierzDana(), Value("Porządki"));
  ScriptedDialogs d({kZapisac, {DialogKind::Niepowodzenie, "Zadanie „Porządki” nie istnieje."}});
  EXPECT_FALSE(brak->Zapisz());
  EXPECT_EQ(Kolumna("ZADANIA", "ZADANIE", "Archiwizacja", "CZAS"), "09:07:00") << "no other task is written";
}

// The editor reads a stored time as the server does: a task switched on or off keeps the time it runs at.
TEST_P(EdytoryAdministracjiTest, TaskEditorKeepsTheTimeTheServerRunsTheTaskAt) {
  const struct {
    const char* zapisany;
    int godziny;
    int minuty;
    const char* poZapisie;
  } przypadki[] = {
      {"07:05:33", 7, 5, "07:05:00"},
      {"7:05:00", 7, 5, "07:05:00"},
      {"7:05", 7, 5, "07:05:00"},
      {"23:59:59", 23, 59, "23:59:00"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.zapisany);
    const std::string nazwa = std::string("Zadanie ") + p.zapisany;
    DopiszWiersz("ZADANIA", {{kolumny::ZADANIA::ZADANIE, nazwa},
                             {kolumny::ZADANIA::AKTYWNE, false},
                             {kolumny::ZADANIA::CZAS, p.zapisany}});
    const auto serwer = platform::POLEGODZINY::czytaj(p.zapisany);
    ASSERT_TRUE(serwer.has_value());
    EXPECT_EQ(*serwer, std::make_pair(p.godziny, p.minuty)) << "the server's reading";
    auto e = EdycjaZadania::Otworz(nazwa);
    EXPECT_EQ(e->Pole(EdycjaZadania::kCzas)->PobierzDana(),
              Value(platform::Array{Value(p.godziny), Value(p.minuty)}));
    e->Pole(EdycjaZadania::kAktywne)->enter("tak");
    ScriptedDialogs d({kZapisac});
    ASSERT_TRUE(e->Zapisz());
    EXPECT_EQ(Kolumna("ZADANIA", "ZADANIE", nazwa, "CZAS"), p.poZapisie);
  }
}

KSIEGI_BOTH_BACKENDS(EdytoryAdministracjiTest);

}  // namespace
}  // namespace serwer
