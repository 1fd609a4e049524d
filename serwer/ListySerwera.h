// What the main window's five lists show: the rows of UZYTK, GRUPA, ZADANIA and SERWER, and the newest
// lines of the server's event log, with their colour rules. A list is never empty: a source with no
// row gives its placeholder row.
#pragma once

#include <string>

#include "platform/core/Value.h"

namespace serwer {

enum class Lista { Uzytkownicy = 1, Grupy, Zadania, DziennikZdarzen, Ustawienia };

// The rows of the list, each an array of values; sorted by the first value but for the event log.
platform::Array WierszeListy(Lista lista);
// The lines of the last kOgonDziennika bytes of the log, newest first, empty ones left out; a line cut
// by the start of the tail loses only whole characters. "Brak zdarzeń" for a log missing or empty.
platform::Array WierszeDziennika(const std::string& plik);
inline constexpr long long kOgonDziennika = 40960;

// A row's colours: nothing, or {foreground, background} (an empty entry keeps the default).
platform::Value kolorEventLog(const std::string& linia, bool ciemny);
platform::Value kolorUzytkownika(bool zalogowany, bool ciemny);

}  // namespace serwer
