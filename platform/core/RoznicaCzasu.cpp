// Durations of trips: the minutes between two moments and their words.
#include "platform/core/RoznicaCzasu.h"

#include "platform/core/Words.h"

namespace platform {

namespace {

constexpr long long kMinutDoby = 24LL * 60;

int minutyDnia(const std::string& czas) {
  const size_t dwukropek = czas.find(':');
  if (dwukropek == std::string::npos || dwukropek == 0 || dwukropek > 2 || czas.size() != dwukropek + 3)
    return 0;
  int godziny = 0;
  int minuty = 0;
  for (size_t i = 0; i < czas.size(); ++i) {
    if (i == dwukropek) continue;
    if (czas[i] < '0' || czas[i] > '9') return 0;
    int& cel = i < dwukropek ? godziny : minuty;
    cel = cel * 10 + (czas[i] - '0');
  }
  if (godziny > 23 || minuty > 59) return 0;
  return godziny * 60 + minuty;
}

}  // namespace

CzasTrwania RoznicaCzasu(const Date& od, const std::string& czasOd, const Date& doDnia,
                         const std::string& czasDo) {
  if (od.isEmpty() || doDnia.isEmpty()) return {};
  const long long razem =
      static_cast<long long>(doDnia - od) * kMinutDoby + minutyDnia(czasDo) - minutyDnia(czasOd);
  if (razem <= 0) return {};
  return {static_cast<int>(razem / kMinutDoby), static_cast<int>(razem / 60 % 24),
          static_cast<int>(razem % 60)};
}

std::string RoznicaCzasuSlownie(const CzasTrwania& czas) {
  return CountedNoun(czas.dni, "dzień", "dni", "dni") + " " +
         CountedNoun(czas.godziny, "godzina", "godziny", "godzin") + " " +
         CountedNoun(czas.minuty, "minuta", "minuty", "minut");
}

}  // namespace platform
