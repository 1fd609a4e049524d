// The server's settings store.
#include "serwer/USTAWIENIASERWERAS.h"

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/SERWER.h"

namespace serwer {

namespace s = kolumny::SERWER;

bool USTAWIENIASERWERAS::szukaj(const std::string& klucz) {
  return platform::Seek({klucz}) && platform::AllTrim(platform::FieldC(s::NAZWA)) == klucz;
}

std::string USTAWIENIASERWERAS::pobierz(const std::string& klucz) {
  platform::KontekstZbioru zbior;
  if (!zbior.otworz("SERWER", 1, 0)) return {};
  return szukaj(klucz) ? platform::AllTrim(platform::FieldC(s::WARTOSC)) : std::string();
}

bool USTAWIENIASERWERAS::ustaw(const std::string& klucz, const std::string& wartosc) {
  platform::KontekstZbioru zbior;
  if (!zbior.otworz("SERWER", 1, 0)) return false;
  if (szukaj(klucz)) {
    if (!platform::RecLock()) return false;
  } else {
    if (!platform::RecAppend()) return false;
    platform::FieldPut(s::NAZWA, klucz);
  }
  platform::FieldPut(s::WARTOSC, wartosc);
  platform::RecUnlock();
  return true;
}

}  // namespace serwer
