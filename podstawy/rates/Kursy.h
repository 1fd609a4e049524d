// Exchange rates: the rate of a currency on a day (from a web rate source, stored in KURS, stepping back
// over days without a table), the conversions between home and foreign amounts, and the base of the
// rate sources with their download frame (worker thread, wait window with cancel, answer cache).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"

namespace platform {
class OknoOczekiwania;
}

namespace podstawy {

// The rate of a lookup: 0 when none was found, 1 for the home currency (and the euro from the ECB).
struct WynikKursu {
  platform::Decimal kurs;
  std::string tabela;   // the rate table's number, empty when unknown
  platform::Date data;  // the day the rate is for
  bool operator==(const WynikKursu&) const = default;
};

// What a rate source answers for a currency and day.
struct OdpowiedzZrodla {
  enum class Rodzaj {
    Blad,       // the download failed
    Anulowano,  // the user cancelled the download: nothing is known about the day
    BrakKursu,  // no rate for the day (no table published, no such currency in it)
    Kurs,
  };
  Rodzaj rodzaj = Rodzaj::Blad;
  platform::Decimal kurs;
  std::string tabela;

  static OdpowiedzZrodla blad() { return {Rodzaj::Blad, {}, {}}; }
  static OdpowiedzZrodla anulowano() { return {Rodzaj::Anulowano, {}, {}}; }
  static OdpowiedzZrodla brak() { return {Rodzaj::BrakKursu, {}, {}}; }
  static OdpowiedzZrodla kursZTabeli(platform::Decimal kurs, std::string tabela = {}) {
    return {Rodzaj::Kurs, kurs, std::move(tabela)};
  }
};

// What a download ended with.
struct Pobranie {
  enum class Stan { Pobrano, Blad, Anulowano };
  Stan stan = Stan::Blad;
  std::string tekst;  // the answer; empty with Pobrano means there was nothing to fetch for the day
};

// Class functions answer lookups and conversions; instances are rate sources (KursyNBP, KursyEBC).
// Conversions never fail (a zero rate in the inverse conversion returns the amount). The lookup shows
// a failure box only when a download failed; a cancelled download ends the lookup without one.
// Sources are held by shared_ptr: a download's worker keeps its source alive until its request ends.
class Kursy : public platform::Object, public std::enable_shared_from_this<Kursy> {
 public:
  enum class RodzajZrodla { NBP, EBC, Inne };

  virtual ~Kursy() = default;

  // --- Class functions --------------------------------------------------------------------------
  // The rate of a currency on a day (today when empty), trying at most `proby` days back to seven days
  // before the day asked. Without a source the default central-bank source is asked. A wait window,
  // when given, is reused for every day tried; otherwise one is made while downloading.
  static WynikKursu pobierz(std::string_view waluta, platform::Date dzien = {},
                            platform::OknoOczekiwania* okno = nullptr, int proby = 30,
                            std::shared_ptr<Kursy> zrodlo = nullptr);
  static platform::Decimal przeliczBezZaokraglenia(const platform::Decimal& kwota,
                                                   const platform::Decimal& kurs, std::string_view waluta);
  static platform::Decimal przelicz(const platform::Decimal& kwota, const platform::Decimal& kurs,
                                    std::string_view waluta);
  static platform::Decimal przeliczCene(const platform::Decimal& cena, const platform::Decimal& kurs,
                                        std::string_view waluta);
  static platform::Decimal przeliczOdwrotnieBezZaokraglenia(const platform::Decimal& kwota,
                                                            const platform::Decimal& kurs,
                                                            std::string_view waluta);
  static platform::Decimal przeliczOdwrotnie(const platform::Decimal& kwota, const platform::Decimal& kurs,
                                             std::string_view waluta);
  static platform::Decimal przeliczOdwrotnieCene(const platform::Decimal& cena, const platform::Decimal& kurs,
                                                 std::string_view waluta);
  // "Zastosowano kurs 1 EUR = 4.3000 PLN (Tabela 004/A/NBP/2024 z dnia 05.01.2024)"
  static std::string zastosowanoKurs(const platform::Decimal& kurs, std::string_view waluta,
                                     std::string_view tabela, const platform::Date& dataTabeli);
  // False when the user's setting "Aktualizacja"/"Kursy" says "Nie".
  static bool AktualizujZInternetu();
  static std::shared_ptr<Kursy> domyslneZrodlo();  // the process's central-bank source

  // --- A rate source ----------------------------------------------------------------------------
  std::string className() const override { return "Kursy"; }
  virtual RodzajZrodla rodzaj() const { return RodzajZrodla::Inne; }
  virtual OdpowiedzZrodla Pobierz(std::string_view waluta, const platform::Date& dzien,
                                  platform::OknoOczekiwania* okno) = 0;

 protected:
  // Fetches in a worker thread while the caller waits behind the wait window (one tenth of a second
  // per wait, until the worker signals or the user cancels). With the cache on, an answer of the same
  // day and key is reused (at most 10 kept). A cancelled worker's late answer reaches nobody.
  Pobranie pobierzHTML(std::string_view waluta, const platform::Date& dzien, platform::OknoOczekiwania* okno,
                       const std::string& klucz, bool zCache = true);
  // The source's request, run in the worker thread: the answer, an empty text when there is nothing
  // to fetch for the day, nothing when the request failed.
  virtual std::optional<std::string> Url(const std::string& waluta, const platform::Date& dzien,
                                         const std::string& klucz) = 0;
  // One GET of the address by the request rule of the sources: nothing when it failed ("Nie można
  // pobrać " traced); the empty text for 404, the services' "no data" answer.
  static std::optional<std::string> zapytanie(const std::string& adres);

  std::string cNazwa;  // the table's name in the wait text ("średnich NBP", "EBC")

 private:
  struct Wpis {
    platform::Date dzien;
    std::string klucz;
    std::string tekst;
  };
  std::vector<Wpis> aCache;  // answers kept for reuse, at most 10
};

}  // namespace podstawy
