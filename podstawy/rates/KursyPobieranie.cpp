// The download frame of the rate sources: a request run by a worker thread while the caller waits
// behind the wait window with its cancel button, and a small cache of answers of one day and key.
#include "platform/core/Text.h"
#include "platform/services/BackgroundJob.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/HttpClient.h"
#include "platform/ui/OknoOczekiwania.h"
#include "podstawy/rates/Kursy.h"

namespace podstawy {

namespace {
constexpr size_t kWpisowCache = 10;
// The largest answer of a rate service taken: a day's table is a few kilobytes, a year's list of tables
// tens of kilobytes; anything past this is no rate table.
constexpr size_t kNajwiekszaOdpowiedz = 2u << 20;
thread_local std::shared_ptr<platform::Signal> biezacySygnal;  // the worker's own download, for its requests
}  // namespace

Pobranie Kursy::pobierzHTML(std::string_view waluta, const platform::Date& dzien,
                            platform::OknoOczekiwania* okno, const std::string& klucz, bool zCache) {
  if (zCache)
    for (const Wpis& w : aCache)
      if (w.dzien == dzien && w.klucz == klucz) return {Pobranie::Stan::Pobrano, w.tekst};

  auto sygnal = std::make_shared<platform::Signal>();
  const std::string opis =
      "Trwa pobieranie tabeli kursów " + cNazwa + " na dzień " + platform::FormatujDate(dzien, "DD.MM.RRRR");
  std::unique_ptr<platform::OknoOczekiwania> wlasne;
  if (!okno) {
    wlasne = std::make_unique<platform::OknoOczekiwania>(opis, platform::Value(), platform::Value(), sygnal);
    wlasne->show();
    okno = wlasne.get();
  } else {
    okno->ustawOpis(opis);
    okno->ustawAnuluj(sygnal);
  }
  // The worker keeps the source alive: a cancelled request may end after its caller has gone.
  std::shared_ptr<Kursy> zrodlo = shared_from_this();
  platform::BackgroundJob<std::optional<std::string>> zadanie(
      [zrodlo, sygnal, waluta = std::string(waluta), dzien, klucz] {
        biezacySygnal = sygnal;
        return zrodlo->Url(waluta, dzien, klucz);
      },
      sygnal);
  std::optional<std::optional<std::string>> odpowiedz = zadanie.wait(10);
  if (wlasne) wlasne->destroy();

  if (!odpowiedz) return {Pobranie::Stan::Anulowano, ""};
  if (!*odpowiedz) return {Pobranie::Stan::Blad, ""};
  std::string tekst = std::move(**odpowiedz);
  if (zCache && !tekst.empty()) {
    if (aCache.size() >= kWpisowCache) aCache.clear();
    aCache.push_back({dzien, klucz, tekst});
  }
  return {Pobranie::Stan::Pobrano, std::move(tekst)};
}

std::optional<std::string> Kursy::zapytanie(const std::string& adres) {
  platform::HttpClient klient;
  klient.setMaxAnswerBytes(kNajwiekszaOdpowiedz);
  if (auto sygnal = biezacySygnal) klient.setCancelCheck([sygnal] { return sygnal->isRaised(); });
  std::string tekst = klient.get(adres);
  if (!tekst.empty()) return tekst;
  if (klient.status() == 404) return std::string();  // the services' "no data for the day"
  platform::Diagnostyka::zapisz("Nie można pobrać kursu: " + klient.error());
  return std::nullopt;
}

}  // namespace podstawy
