// Bank names by sort code, from the project's list.
#include "podstawy/contractors/Bank.h"

#include <map>

#include "platform/expr/ClassRegistry.h"
#include "podstawy/contractors/WierszeDanych.h"
#include "podstawy/contractors/Znaki.h"

namespace podstawy {

namespace {

constexpr std::string_view kBanki =
#include "podstawy/contractors/data/banki.inc"
    ;

const std::map<long long, std::string>& banki() {
  static const std::map<long long, std::string> kLista = [] {
    std::map<long long, std::string> lista;
    for (const auto& wiersz : WierszeDanych(kBanki)) lista.emplace(WartoscTekstu(wiersz.at(0)), wiersz.at(1));
    return lista;
  }();
  return kLista;
}

}  // namespace

std::string Bank::nazwa(std::string_view numer) {
  auto znaki = ZnakiUtf8(BezZnakow(numer, " "));
  size_t pierwszaCyfra = 0;
  while (pierwszaCyfra < znaki.size() && !JestCyfra(znaki[pierwszaCyfra])) ++pierwszaCyfra;
  std::string numerBanku;
  for (size_t i = pierwszaCyfra + 2; i < pierwszaCyfra + 6 && i < znaki.size(); ++i) numerBanku += znaki[i];
  // Only four digits can name a listed bank; anything else read as a number would be a guess.
  if (numerBanku.size() != 4 || numerBanku.find_first_not_of("0123456789") != std::string::npos) return {};
  const auto bank = banki().find(WartoscTekstu(numerBanku));
  return bank == banki().end() ? std::string() : bank->second;
}

namespace {
const platform::ClassRegistrar kRejestracja{platform::ClassDef("Bank").classMethod("nazwa", &Bank::nazwa)};
}  // namespace

}  // namespace podstawy
