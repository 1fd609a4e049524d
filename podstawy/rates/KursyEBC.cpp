// The ECB's reference rates: one SDMX generic-data answer per currency and month, the day asked or the
// first following day with an observation taken from it, and the rates found kept for the process.
#include "podstawy/rates/KursyEBC.h"

#include <mutex>

#include "platform/core/Text.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/XmlDocument.h"
#include "podstawy/rates/UstawieniaKursow.h"

namespace podstawy {

using platform::Date;
using platform::Decimal;

namespace {
// Kept under the day asked, which can be earlier than the day of the observation the rate came
// from.
struct Znaleziony {
  std::string waluta;
  Date dzien;
  Decimal kurs;
  std::string tabela;
};

struct Pamiec {
  std::mutex mutex;
  std::vector<Znaleziony> wpisy;
};

Pamiec& pamiec() {
  static Pamiec p;
  return p;
}

void slad(std::string_view tekst) {
  if (platform::Diagnostyka::wlaczona) platform::Diagnostyka::trace(tekst);
}

std::string iso(const Date& d) { return platform::FormatujDate(d, "RRRR-MM-DD"); }
}  // namespace

KursyEBC::KursyEBC() { cNazwa = "EBC"; }

void KursyEBC::wyczyscPamiec() {
  std::lock_guard blokada(pamiec().mutex);
  pamiec().wpisy.clear();
}

std::optional<std::string> KursyEBC::Url(const std::string& waluta, const Date& dzien, const std::string&) {
  const Date dzis = Date::today();
  // The end is seven days after the day asked, cut to today: on 10 January a question about 6
  // January ends at the 10th, not the 13th. The start goes back to the first of the month, though
  // Pobierz reads nothing earlier than the day asked.
  const Date koniec = dzien + 7 < dzis ? dzien + 7 : dzis;
  const std::string adres = UstawieniaKursow::adresEBC() + "data/EXR/D." + waluta +
                            ".EUR.SP00.A?startPeriod=" + iso(platform::PierwszyDzienMiesiaca(dzien)) +
                            "&endPeriod=" + iso(koniec);
  slad(adres);
  return zapytanie(adres);
}

OdpowiedzZrodla KursyEBC::Pobierz(std::string_view waluta, const Date& dzien,
                                  platform::OknoOczekiwania* okno) {
  const std::string kod = platform::Upper(waluta);
  {
    // The lock covers the search alone and is released before the download, so a lookup waiting
    // for the service does not hold up the others.
    std::lock_guard blokada(pamiec().mutex);
    for (const Znaleziony& z : pamiec().wpisy)
      if (z.waluta == kod && z.dzien == dzien) {
        slad("FROM CACHE");
        return OdpowiedzZrodla::kursZTabeli(z.kurs, z.tabela);
      }
  }
  // The answer cache is off: it tells answers apart by day and key, and the empty key says nothing
  // of the currency.
  const Pobranie pobranie = pobierzHTML(kod, dzien, okno, "", false);
  if (pobranie.stan == Pobranie::Stan::Blad) return OdpowiedzZrodla::blad();
  if (pobranie.stan == Pobranie::Stan::Anulowano) return OdpowiedzZrodla::anulowano();
  platform::XmlDocument dokument;
  if (pobranie.tekst.empty() || !dokument.load(pobranie.tekst)) return OdpowiedzZrodla::brak();
  const auto obserwacje = dokument.select("/GenericData/DataSet/Series/Obs");
  // Days are tried in order, so the nearest one wins whatever the order of the observations. With
  // none on 6 and 7 January and one on the 8th, a question about the 6th is answered at n = 2.
  for (int n = 0; n <= 7; ++n) {
    const std::string cel = iso(dzien + n);
    for (const platform::XmlNode& obs : obserwacje) {
      const platform::XmlNode wymiar = obs.selectSingleNode("ObsDimension");
      const platform::XmlNode wartosc = obs.selectSingleNode("ObsValue");
      if (!wymiar || !wartosc || wymiar.getAtribute("value") != cel) continue;
      auto kurs = Decimal::tryParse(wartosc.getAtribute("value"));
      if (!kurs) continue;
      {
        std::lock_guard blokada(pamiec().mutex);
        // Stored under the day asked, so that the same question is answered at once next time. A
        // day without a rate is not stored and is downloaded again.
        pamiec().wpisy.push_back({kod, dzien, *kurs, ""});
      }
      slad("TO CACHE");
      return OdpowiedzZrodla::kursZTabeli(*kurs, "");
    }
  }
  return OdpowiedzZrodla::brak();
}

namespace {
// A new source for Kursy:pobierz, as the one-stop-shop registers make one.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("KursyEBC").inherits("Kursy").creates([] { return std::make_shared<KursyEBC>(); })};
}  // namespace

}  // namespace podstawy
