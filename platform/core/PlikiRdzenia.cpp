// The registry of embedded core-folder files: filled by static objects as libraries load, read by name.
#include "platform/core/PlikiRdzenia.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct Rejestr {
  std::mutex mutex;
  std::vector<std::pair<std::string, std::string_view>> pliki;  // name (normalised), text
};

Rejestr& rejestr() {
  static Rejestr r;
  return r;
}

std::string Normalizuj(std::string_view sciezka) {
  std::string wynik(sciezka);
  for (char& c : wynik) {
    if (c == '\\')
      c = '/';
    else if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return wynik;
}

}  // namespace

PlikRdzenia::PlikRdzenia(std::string_view nazwa, std::string_view tekst) {
  Rejestr& r = rejestr();
  std::lock_guard lock(r.mutex);
  r.pliki.emplace_back(Normalizuj(nazwa), tekst);
}

std::optional<std::string_view> WbudowanyPlikRdzenia(std::string_view sciezka) {
  const std::string szukana = Normalizuj(sciezka);
  Rejestr& r = rejestr();
  std::lock_guard lock(r.mutex);
  // The latest registration wins, as a library loaded later shadows an earlier one's file.
  for (auto it = r.pliki.rbegin(); it != r.pliki.rend(); ++it) {
    const std::string& nazwa = it->first;
    if (szukana.size() < nazwa.size() ||
        szukana.compare(szukana.size() - nazwa.size(), nazwa.size(), nazwa) != 0)
      continue;
    if (szukana.size() == nazwa.size() || szukana[szukana.size() - nazwa.size() - 1] == '/')
      return it->second;
  }
  return std::nullopt;
}

}  // namespace platform
