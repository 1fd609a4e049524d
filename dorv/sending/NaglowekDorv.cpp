// Reads and writes of a stock document's e-invoice state, each on its own query and lock.
#include "dorv/sending/NaglowekDorv.h"

#include <cstdio>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "podstawy/dictionary/OBROTYD.h"

namespace dorv {

namespace {
constexpr const char* kKlucz = "FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}";
}  // namespace

NaglowekDorv::NaglowekDorv(int rok, std::string symbol, int miesiac, long long numer)
    : rok_(rok), symbol_(std::move(symbol)), miesiac_(miesiac), numer_(numer) {}

NaglowekDorv::Stan NaglowekDorv::czytaj() const {
  using namespace kolumny::OBROTYD;
  platform::KontekstZbioru q;
  if (!q.zapytanie(kKlucz, {rok_, symbol_, miesiac_, numer_})) return {};
  Stan s;
  s.jest = true;
  s.faktura = platform::AllTrim(platform::FieldC(FAKTURA));
  s.sesRef = platform::AllTrim(platform::FieldC(SES_REF));
  s.refNum = platform::AllTrim(platform::FieldC(REF_NUM));
  s.dorvRef = platform::AllTrim(platform::FieldC(DORV_REF));
  s.dorvTyp = platform::AllTrim(platform::FieldC(DORV_TYP));
  s.dorvHash = platform::AllTrim(platform::FieldC(DORV_HASH));
  s.dorvKod = platform::AllTrim(platform::FieldC(DORV_KOD));
  s.dorvOpis = platform::AllTrim(platform::FieldC(DORV_OPIS));
  return s;
}

bool NaglowekDorv::zapisz(const Pola& pola) const { return zapiszWiersz(nullptr, pola); }

bool NaglowekDorv::zapiszGdySesja(const std::string& sesjaPrzeczytana, const Pola& pola) const {
  return zapiszWiersz(&sesjaPrzeczytana, pola);
}

bool NaglowekDorv::zapiszWiersz(const std::string* sesjaPrzeczytana, const Pola& pola) const {
  try {
    platform::Transakcja transakcja;
    bool zapisano = false;
    {
      platform::KontekstZbioru q;
      if (q.zapytanie(kKlucz, {rok_, symbol_, miesiac_, numer_})) {
        platform::ForceRecLock();  // locking reads the row again: what another sender wrote is seen now
        if (sesjaPrzeczytana == nullptr ||
            platform::AllTrim(platform::FieldC(kolumny::OBROTYD::SES_REF)) == *sesjaPrzeczytana) {
          for (const auto& [kolumna, wartosc] : pola) platform::FieldPut(*kolumna, wartosc);
          zapisano = true;
        }
        platform::RecUnlock();
      }
    }
    transakcja.commit();
    return zapisano;
  } catch (const platform::DataError& e) {
    // The row stays as it was: the next sending or confirmation asks the system again.
    platform::Niepowodzenie(bladZapisu(e.what()));
    return false;
  }
}

std::string NaglowekDorv::bladZapisu(const std::string& powod) const {
  return "Stan faktury " + etykieta() + " w Dorv nie został zapisany.\r\n" + powod;
}

std::string NaglowekDorv::etykieta() const {
  std::string wynik = platform::AllTrim(symbol_) + " " + std::to_string(numer_) + "/";
  if (miesiac_ != 0) {
    char mm[8];
    std::snprintf(mm, sizeof mm, "%02d/", miesiac_);
    wynik += mm;
  }
  return wynik + std::to_string(rok_);
}

std::string NaglowekDorv::katalogRoku() const {
  return platform::host().KatalogKorzenia + std::to_string(rok_) + "/";
}

std::string NaglowekDorv::kod(long kod) {
  if (kod < 0 || kod > 999) kod = 0;  // no code of the system's; counts as still in processing
  char tekst[16];
  std::snprintf(tekst, sizeof tekst, "%03ld", kod);
  return tekst;
}

}  // namespace dorv
