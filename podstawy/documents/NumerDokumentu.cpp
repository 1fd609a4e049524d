// Significant characters of document numbers.
#include "podstawy/documents/NumerDokumentu.h"

#include "platform/core/Text.h"
#include "platform/expr/ClassRegistry.h"

namespace podstawy {

std::string NumerDokumentu::znaczace(std::string_view numer) {
  std::string duze = platform::Upper(numer);
  for (std::string_view prefiks : {"WN ", "FV ", "FS "}) {
    if (platform::StartsWith(duze, prefiks)) {
      duze.erase(0, 2);  // the blank stays, so no later prefix can match
      break;
    }
  }
  std::string wynik;
  for (char c : duze) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) wynik += c;
  }
  return wynik;
}

std::string NumerDokumentu::normalizuj(std::string_view numer) { return platform::Fill(znaczace(numer), 45); }

namespace {

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("NumerDokumentu").classMethod("normalizuj", &NumerDokumentu::normalizuj)};

}  // namespace

}  // namespace podstawy
