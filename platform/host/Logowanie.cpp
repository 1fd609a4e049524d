// The host's login and permission checks.
#include "platform/host/Logowanie.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <optional>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/FUNKCJE.h"
#include "platform/data/dictionary/GRUPA.h"
#include "platform/data/dictionary/KGRUP.h"
#include "platform/data/dictionary/KUZYTKOWNIKOW.h"
#include "platform/data/dictionary/SERWER.h"
#include "platform/data/dictionary/UZYTK.h"
#include "platform/services/Biuro.h"
#include "platform/services/HasloUzytkownika.h"
#include "platform/services/KluczeUprawnien.h"
#include "platform/ui/StraznikWywolan.h"

namespace platform {

namespace {

// A server setting's value, trimmed; "" when it has none.
std::string Ustawienie(const std::string& klucz) {
  KontekstZbioru serwer;
  return serwer.zapytanie("FROM SERWER WHERE NAZWA={1}", {klucz}) ? AllTrim(FieldC(kolumny::SERWER::WARTOSC))
                                                                  : std::string();
}

// "T" or "N" of a row's access; nothing for "?" and anything else.
std::optional<bool> Odpowiedz(const std::string& dostep) {
  const std::string d = AllTrim(dostep);
  if (d == "T") return true;
  if (d == "N") return false;
  return std::nullopt;
}

std::optional<bool> Wiersz(const char* tabela, const char* kolumna, const std::string& nazwa,
                           const std::string& klucz) {
  if (nazwa.empty()) return std::nullopt;
  KontekstZbioru wiersz;
  if (!wiersz.zapytanie(std::string("FROM ") + tabela + " WHERE " + kolumna + "={1} AND FUNKCJA={2}",
                        {nazwa, RTrim(klucz)}))
    return std::nullopt;
  return Odpowiedz(FieldC("DOSTEP"));
}

struct Uzytkownik {
  std::string nazwa;
  std::string grupa;  // "" when it names no group
  std::optional<bool> dostep;
  std::optional<bool> dostepGrupy;
};

Uzytkownik Zalogowany() {
  Uzytkownik u{biuro().cUzytkownik, {}, {}, {}};
  KontekstZbioru wiersz;
  if (!wiersz.zapytanie("FROM UZYTK WHERE UZYTK={1}", {u.nazwa})) return u;
  u.dostep = Odpowiedz(FieldC(kolumny::UZYTK::DOSTEP));
  const std::string grupa = AllTrim(FieldC(kolumny::UZYTK::GRUPA));
  KontekstZbioru g;
  if (!grupa.empty() && g.zapytanie("FROM GRUPA WHERE GRUPA={1}", {grupa})) {
    u.grupa = grupa;
    u.dostepGrupy = Odpowiedz(FieldC(kolumny::GRUPA::DOSTEP));
  }
  return u;
}

// The rows of the key alone: the user's, then the group's.
std::optional<bool> Wiersze(const Uzytkownik& u, const std::string& klucz) {
  if (auto w = Wiersz("KUZYTKOWNIKOW", "UZYTK", u.nazwa, klucz)) return w;
  return Wiersz("KGRUP", "GRUPA", u.grupa, klucz);
}

bool MozeOkno(const Uzytkownik& u, const std::string& okno) {
  if (auto w = Wiersze(u, uprawnienia::KluczOkna(okno))) return *w;
  if (u.dostep) return *u.dostep;
  if (u.dostepGrupy) return *u.dostepGrupy;
  return Ustawienie("DOMYŚLNE UPRAWNIENIA").starts_with("T");
}

std::string OdmowaWywolaniaOkna(const std::string& okno, const std::string& etykieta) {
  return "Brak uprawnień do wywołania „" + etykieta + "” w oknie „" + okno + "”.";
}

bool Sprawdzane() {
  return !biuro().cUzytkownik.empty() && Ustawienie("NADAWAJ UPRAWNIENIA").starts_with("T");
}

}  // namespace

std::string Zaloguj(const std::string& uzytkownik, const std::string& haslo) {
  constexpr const char* odmowa = "Nieprawidłowa nazwa użytkownika lub hasło.";
  const std::string nazwa = AllTrim(uzytkownik);
  if (nazwa.empty()) return odmowa;
  ZabezpieczHasla();
  KontekstZbioru wiersz;
  if (!wiersz.zapytanie("FROM UZYTK WHERE UZYTK={1}", {nazwa})) return odmowa;
  if (!haslo::Zgodne(haslo, RTrim(FieldC(kolumny::UZYTK::HASLO)))) return odmowa;
  biuro().cUzytkownik = nazwa;
  UstawStraznikaWywolan(OdmowaWywolaniaWOknie);
  return {};
}

std::string CzytajHaslo(std::istream& wejscie) {
  std::string haslo;
  if (&wejscie == &std::cin && isatty(STDIN_FILENO)) {
    termios stare{};
    tcgetattr(STDIN_FILENO, &stare);
    termios bez = stare;
    bez.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    std::cerr << "Hasło: " << std::flush;
    tcsetattr(STDIN_FILENO, TCSANOW, &bez);
    std::getline(wejscie, haslo);
    tcsetattr(STDIN_FILENO, TCSANOW, &stare);
    std::cerr << '\n';
  } else {
    std::getline(wejscie, haslo);
  }
  if (!haslo.empty() && haslo.back() == '\r') haslo.pop_back();
  return haslo;
}

std::string OdmowaOkna(const std::string& okno) {
  if (!Sprawdzane() || MozeOkno(Zalogowany(), okno)) return {};
  return "Brak uprawnień do otwarcia okna „" + okno + "”.";
}

std::string OdmowaWywolania(const std::string& okno, const std::string& etykieta) {
  if (!Sprawdzane()) return {};
  const Uzytkownik u = Zalogowany();
  const std::optional<bool> wlasne = Wiersze(u, uprawnienia::KluczWywolania(okno, etykieta));
  if (wlasne ? *wlasne : MozeOkno(u, okno)) return {};
  return OdmowaWywolaniaOkna(okno, etykieta);
}

std::string OdmowaWywolaniaWOknie(const std::string& okno, const std::string& etykieta) {
  if (!Sprawdzane()) return {};
  const std::optional<bool> wlasne = Wiersze(Zalogowany(), uprawnienia::KluczWywolania(okno, etykieta));
  return !wlasne || *wlasne ? std::string() : OdmowaWywolaniaOkna(okno, etykieta);
}

void ZapiszFunkcje(const std::vector<std::string>& okna) {
  Transakcja transakcja;
  KontekstZbioru funkcje;
  if (!funkcje.otworz("FUNKCJE")) return;
  for (const std::string& okno : okna) {
    if (XqlExists("FROM FUNKCJE WHERE FUNKCJA={1}", {okno})) continue;
    funkcje.wybierz();
    if (!RecAppend()) return;
    FieldPut(kolumny::FUNKCJE::FUNKCJA, Value(okno));
    RecUnlock();
  }
  transakcja.commit();
}

void ZabezpieczHasla() {
  std::vector<std::pair<long long, std::string>> jawne;
  {
    KontekstZbioru uzytkownicy;
    if (!uzytkownicy.otworz("UZYTK")) return;
    for (GoTop(); !Eof(); Skip()) {
      const std::string haslo = RTrim(FieldC(kolumny::UZYTK::HASLO));
      if (!haslo.empty() && !haslo::JestSkrotem(haslo)) jawne.emplace_back(RecNo(), haslo);
    }
  }
  if (jawne.empty()) return;
  Transakcja transakcja;
  KontekstZbioru uzytkownicy;
  uzytkownicy.otworz("UZYTK");
  for (const auto& [wiersz, haslo] : jawne) {
    // A row another station holds is hashed at the next check.
    if (!GoTo(wiersz) || !RecLock()) continue;
    FieldPut(kolumny::UZYTK::HASLO, Value(haslo::Skrot(haslo)));
    RecUnlock();
  }
  transakcja.commit();
}

}  // namespace platform
