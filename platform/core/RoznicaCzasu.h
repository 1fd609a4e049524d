// The time between two moments given as a date and a time text "GG:MM", in whole days, hours and
// minutes (the functions library's ROZNICACZASU), and that duration in Polish words.
#pragma once

#include <string>

#include "platform/core/Date.h"

namespace platform {

struct CzasTrwania {
  int dni = 0;
  int godziny = 0;
  int minuty = 0;
  bool zerowy() const { return dni == 0 && godziny == 0 && minuty == 0; }
  bool operator==(const CzasTrwania&) const = default;
};

// A time text that is not "G:MM" or "GG:MM" of a real time counts as 0:00. An empty date, or an end
// before the start, gives a zero duration, which a caller refuses as no duration at all.
CzasTrwania RoznicaCzasu(const Date& od, const std::string& czasOd, const Date& doDnia,
                         const std::string& czasDo);
// "2 dni 5 godzin 0 minut", each noun in the form its count takes.
std::string RoznicaCzasuSlownie(const CzasTrwania& czas);

}  // namespace platform
