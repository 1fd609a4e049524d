// Bad-debt relief of the income tax (which rows are relief entries and by how much they lower or raise
// the base or the revenue) and the due date of a tax return.
#include "platform/core/Text.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "podstawy/common/Host.h"
#include "podstawy/common/Wiersz.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace podstawy {

namespace w = wiersz;
using platform::Decimal;

namespace {

bool przychod(int ksiega) { return ksiega == 7 || ksiega == 8; }

Decimal ujemnaJakoDodatnia(const Decimal& n) { return n.sign() < 0 ? -n : Decimal(); }
Decimal dodatnia(const Decimal& n) { return n.sign() > 0 ? n : Decimal(); }

}  // namespace

bool FunkcjeKsiegowe::ulgaNaZleDlugi() {
  return firma().pkpir && ulgaNaZleDlugiKodu(w::liczba(kolumny::DZIENNIK::KSIEGA));
}

bool FunkcjeKsiegowe::ulgaNaZleDlugiKodu(int ksiega) {
  if (!firma().pkpir || ksiega == 0) return false;
  if (w::logiczna(kolumny::DZIENNIK::ZLY_DLUG)) return true;
  const int typ = w::liczba(kolumny::DZIENNIK::TYP_FAKT);
  return typ == 17 || typ == 18;
}

bool FunkcjeKsiegowe::ulgaNaZleDlugiWRyczalcie() {
  return firma().ryczalt && ulgaNaZleDlugiWRyczalcieKodu(w::liczba(kolumny::DZIENNIK::KSIEGA));
}

bool FunkcjeKsiegowe::ulgaNaZleDlugiWRyczalcieKodu(int ksiega) {
  return firma().ryczalt && ksiega != 0 && w::logiczna(kolumny::DZIENNIK::ZLY_DLUG);
}

Decimal FunkcjeKsiegowe::wartoscZobowiazanIWierzytelnosciZmniejszajacychPodstawe() {
  if (!ulgaNaZleDlugi()) return {};
  const Decimal n = wartoscKsiegowa();
  return przychod(w::liczba(kolumny::DZIENNIK::KSIEGA)) ? ujemnaJakoDodatnia(n) : dodatnia(n);
}

Decimal FunkcjeKsiegowe::wartoscZobowiazanIWierzytelnosciZwiekszajacychPodstawe() {
  if (!ulgaNaZleDlugi()) return {};
  const Decimal n = wartoscKsiegowa();
  return przychod(w::liczba(kolumny::DZIENNIK::KSIEGA)) ? dodatnia(n) : ujemnaJakoDodatnia(n);
}

Decimal FunkcjeKsiegowe::wartoscZobowiazanIWierzytelnosciZmniejszajacychPrzychod() {
  if (!ulgaNaZleDlugiWRyczalcie()) return {};
  return ujemnaJakoDodatnia(wartoscKsiegowa());
}

Decimal FunkcjeKsiegowe::wartoscZobowiazanIWierzytelnosciZwiekszajacychPrzychod() {
  if (!ulgaNaZleDlugiWRyczalcie()) return {};
  return dodatnia(wartoscKsiegowa());
}

platform::Date FunkcjeKsiegowe::terminPodatku(std::string_view formularz, int rok, int miesiac) {
  // VAT returns are due on the 25th, every other return and payment (PIT-5, PPL, DRA ...) on the 20th.
  const int dzien = platform::StartsWith(formularz, "VAT") ? 25 : 20;
  return platform::DzienRoboczy(platform::NTydzienNastepnegoMiesiaca(rok, miesiac, dzien));
}

}  // namespace podstawy
