// The main window's lists.
#include "serwer/ListySerwera.h"

#include <algorithm>
#include <fstream>

#include "platform/core/Codepage.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/GRUPA.h"
#include "platform/data/dictionary/SERWER.h"
#include "platform/data/dictionary/UZYTK.h"
#include "platform/services/HostContext.h"
#include "serwer/dictionary/ZADANIA.h"

namespace serwer {

using namespace platform;

namespace {

// The packed colour of a red, green, blue triple.
Value Kolor(int r, int g, int b) { return Value(static_cast<long long>(16777216 + r + 256 * g + 65536 * b)); }

Array Wiersz(std::initializer_list<Value> wartosci) { return Array(wartosci); }

Array Zrodlo(Lista lista) {
  Array wiersze;
  KontekstZbioru zbior;
  const char* tabele[] = {"", "UZYTK", "GRUPA", "ZADANIA", "", "SERWER"};
  if (!zbior.otworz(tabele[static_cast<int>(lista)])) return wiersze;
  for (GoTop(); !Eof(); Skip()) {
    switch (lista) {
      case Lista::Uzytkownicy:
        wiersze.emplace_back(
            Wiersz({FieldC(kolumny::UZYTK::UZYTK), !AllTrim(FieldC(kolumny::UZYTK::STAN)).empty()}));
        break;
      case Lista::Grupy:
        wiersze.emplace_back(Wiersz({FieldC(kolumny::GRUPA::GRUPA)}));
        break;
      case Lista::Zadania:
        wiersze.emplace_back(Wiersz({FieldC(kolumny::ZADANIA::ZADANIE),
                                     std::string(FieldL(kolumny::ZADANIA::AKTYWNE) ? "Tak" : ""),
                                     FieldC(kolumny::ZADANIA::CZAS_OST)}));
        break;
      case Lista::Ustawienia: {
        const std::string nazwa = AllTrim(FieldC(kolumny::SERWER::NAZWA));
        std::string wartosc = AllTrim(FieldC(kolumny::SERWER::WARTOSC));
        if (wartosc.empty()) wartosc = AllTrim(FieldC(kolumny::SERWER::WARTOSC_EX));
        // the password is never shown
        if (nazwa == "SQL PASSWORD") wartosc = "*****";
        wiersze.emplace_back(Wiersz({nazwa, wartosc}));
        break;
      }
      case Lista::DziennikZdarzen:
        break;
    }
  }
  return wiersze;
}

Array Zastepczy(Lista lista) {
  switch (lista) {
    case Lista::Uzytkownicy:
      return Wiersz({std::string(), false});
    case Lista::Grupy:
      return Wiersz({std::string()});
    case Lista::Zadania:
      return Wiersz({std::string(), std::string(), std::string()});
    case Lista::DziennikZdarzen:
      return Wiersz({std::string("Brak zdarzeń")});
    case Lista::Ustawienia:
      return Wiersz({std::string(), std::string()});
  }
  return {};
}

}  // namespace

Array WierszeListy(Lista lista) {
  Array wiersze = lista == Lista::DziennikZdarzen
                      ? WierszeDziennika(host().KatalogProgramu + "Raporty/Serwer.log")
                      : Zrodlo(lista);
  if (wiersze.empty()) wiersze.emplace_back(Zastepczy(lista));
  if (lista != Lista::DziennikZdarzen) {
    std::stable_sort(wiersze.begin(), wiersze.end(), [](const Value& a, const Value& b) {
      return a.asArray().front().toText() < b.asArray().front().toText();
    });
  }
  return wiersze;
}

Array WierszeDziennika(const std::string& plik) {
  Array wiersze;
  std::ifstream wejscie(plik, std::ios::binary);
  if (wejscie) {
    wejscie.seekg(0, std::ios::end);
    const long long rozmiar = wejscie.tellg();
    const long long od = std::max(0LL, rozmiar - kOgonDziennika);
    std::string ogon(static_cast<size_t>(rozmiar - od), '\0');
    wejscie.seekg(od);
    wejscie.read(ogon.data(), static_cast<std::streamsize>(ogon.size()));
    ogon.resize(static_cast<size_t>(wejscie.gcount()));
    // The tail may begin inside a character: its continuation bytes go.
    if (od > 0) {
      size_t i = 0;
      while (i < ogon.size() && (static_cast<unsigned char>(ogon[i]) & 0xC0) == 0x80) ++i;
      if (IsValidUtf8(std::string_view(ogon).substr(i))) ogon.erase(0, i);
    }
    const std::string tekst = ToUtf8Guess(ogon);
    size_t koniec = tekst.size();
    while (koniec > 0) {
      const size_t poczatek = tekst.rfind('\n', koniec - 1);
      const size_t start = poczatek == std::string::npos ? 0 : poczatek + 1;
      std::string linia = tekst.substr(start, koniec - start);
      if (!linia.empty() && linia.back() == '\r') linia.pop_back();
      if (!AllTrim(linia).empty()) wiersze.emplace_back(Wiersz({linia}));
      if (poczatek == std::string::npos) break;
      koniec = poczatek;
    }
  }
  return wiersze;
}

Value kolorEventLog(const std::string& linia, bool ciemny) {
  if (AllTrim(linia).empty()) return {};
  if (linia.find(" - Błąd - ") != std::string::npos)
    return Value(Array{Value(), ciemny ? Kolor(142, 38, 29) : Value(21976025LL)});
  if (linia.find(" - Ostrzeżenie - ") != std::string::npos) return Value(Array{Value(), Value(21933552LL)});
  return {};
}

Value kolorUzytkownika(bool zalogowany, bool ciemny) {
  if (!zalogowany) return Value(Array{Value(), Value()});
  return Value(Array{Value(), ciemny ? Kolor(32, 82, 149) : Value(31375451LL)});
}

}  // namespace serwer
