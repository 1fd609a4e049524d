// The central bank's rates: the JSON interface and its XML answer, and the table files found through
// the year's directory file; every rate brought to the currency's conversion factor.
#include "podstawy/rates/KursyNBP.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/JsonDocument.h"
#include "platform/services/XmlDocument.h"
#include "podstawy/rates/UstawieniaKursow.h"
#include "podstawy/rates/Waluta.h"

namespace podstawy {

using platform::Date;
using platform::Decimal;

namespace {
// The bars keep a three-letter code from matching across two neighbours: run together, THB and USD
// would also contain HBU.
constexpr std::string_view kTabelaA =
    "THB|USD|AUD|HKD|CAD|NZD|SGD|EUR|HUF|CHF|GBP|UAH|JPY|CZK|DKK|ISK|NOK|SEK|HRK|RON|BGN|TRY|ILS|CLP|PHP|MXN|"
    "ZAR|BRL|MYR|IDR|INR|KRW|CNY|XDR|";
constexpr std::string_view kTabelaB =
    "AED|AFN|ALL|AMD|ANG|AOA|ARS|AWG|AZN|BAM|BBD|BDT|BHD|BIF|BND|BOB|BSD|BWP|BYN|BZD|CDF|COP|CRC|CUP|CVE|DJF|"
    "DOP|DZD|EGP|ERN|ETB|FJD|GEL|GHS|GIP|GMD|GNF|GTQ|GYD|HNL|HTG|IQD|IRR|JMD|JOD|KES|KGS|KHR|KMF|KWD|KZT|LAK|"
    "LBP|LKR|LRD|LSL|LYD|MAD|MDL|MGA|MKD|MMK|MNT|MOP|MRU|MUR|MVR|MWK|MZN|NAD|NGN|NIO|NPR|OMR|PAB|PEN|PGK|PKR|"
    "PYG|QAR|RSD|RUB|RWF|SAR|SBD|SCR|SDG|SLL|SOS|SRD|SSP|STN|SVC|SYP|SZL|TJS|TMT|TND|TOP|TTD|TWD|TZS|UGX|UYU|"
    "UZS|VES|VND|VUV|WST|XAF|XCD|XOF|XPF|YER|ZMW";

std::string dwieCyfry(int n) { return platform::StrZero(n, 2); }

// The local hour as two digits, so that hours compare rightly as text: "09" is less than "10",
// while "9" would not be. localtime_r fills the caller's own buffer, which matters because
// plikTabeli runs in worker threads.
std::string godzinaTeraz() {
  const std::time_t teraz = std::chrono::system_clock::to_time_t(platform::Clock::now());
  std::tm lokalny{};
  localtime_r(&teraz, &lokalny);
  return dwieCyfry(lokalny.tm_hour);
}

// Takes a decimal comma as well as a point: "4,3025" is read as 4.3025. Text that is no number
// gives nothing rather than zero.
std::optional<Decimal> liczba(const std::string& tekst) {
  return Decimal::tryParse(platform::Replace(platform::AllTrim(tekst), ",", "."));
}

// What the interface was asked: the currency, its table and the day ("RRRR-MM-DD").
struct Zapytanie {
  // The fields must be trimmed and in upper case, since odpowiada normalises only the answer's
  // side of the comparison.
  std::string kod, tabela, dzien;
};

// The interface's answer names its currency, table and day: the rate of another one (a proxy's stale
// or mixed-up answer) would be kept in KURS as the one asked. A name left out is not held against it.
bool odpowiada(const Zapytanie& z, const std::string& kod, const std::string& tabela,
               const std::string& dzien) {
  auto zgodny = [](const std::string& podany, const std::string& oczekiwany) {
    const std::string tekst = platform::Upper(platform::AllTrim(podany));
    return tekst.empty() || tekst == oczekiwany;
  };
  if (zgodny(kod, z.kod) && zgodny(tabela, z.tabela) && zgodny(dzien, z.dzien)) return true;
  platform::Diagnostyka::zapisz("Odrzucono odpowiedź źródła kursów: " + platform::Shortened(kod) +
                                ", tabela " + platform::Shortened(tabela) + ", dzień " +
                                platform::Shortened(dzien) + " w odpowiedzi na " + z.kod + ", tabela " +
                                z.tabela + ", dzień " + z.dzien);
  return false;
}

// The interface's JSON answer: the first entry of "rates", its "no" and "mid" (for one unit).
std::optional<OdpowiedzZrodla> zJSON(const std::string& tekst, const Decimal& przelicznik,
                                     const Zapytanie& z) {
  platform::JsonDocument dokument;
  // An answer that cannot be read, has no entries or belongs to another question gives nothing,
  // which Pobierz turns into no rate for the day.
  if (!dokument.load(tekst)) return std::nullopt;
  const platform::JsonNode kursy = dokument.selectSingleNode("/rates");
  if (!kursy || kursy.getChildList().empty()) return std::nullopt;
  const platform::JsonNode pierwszy = kursy.getChildList().front();
  if (!pierwszy.isObject()) return std::nullopt;
  if (!odpowiada(z, dokument.selectValue("/code").toText(), dokument.selectValue("/table").toText(),
                 pierwszy.selectValue("effectiveDate").toText()))
    return std::nullopt;
  const platform::Value mid = pierwszy.selectValue("mid");
  std::optional<Decimal> kurs = mid.isNumber() ? std::optional(mid.asNumber()) : liczba(mid.toText());
  if (!kurs) return std::nullopt;
  // The rate is for one unit, so it is multiplied: a mid of 0.0112 with a factor of 100 gives
  // 1.12.
  return OdpowiedzZrodla::kursZTabeli(*kurs * przelicznik,
                                      platform::AllTrim(pierwszy.selectValue("no").toText()));
}

// The interface's XML answer carries the rate of one unit, as its JSON answer does.
std::optional<OdpowiedzZrodla> zXML(const std::string& tekst, const Decimal& przelicznik,
                                    const Zapytanie& z) {
  platform::XmlDocument dokument;
  if (!dokument.load(tekst)) return std::nullopt;
  const platform::XmlNode kurs = dokument.selectSingleNode("/ExchangeRatesSeries/Rates/Rate");
  if (!kurs) return std::nullopt;
  if (!odpowiada(z, dokument.selectValue("/ExchangeRatesSeries/Code"),
                 dokument.selectValue("/ExchangeRatesSeries/Table"), kurs.selectValue("EffectiveDate")))
    return std::nullopt;
  auto mid = liczba(kurs.selectValue("Mid"));
  if (!mid) return std::nullopt;
  return OdpowiedzZrodla::kursZTabeli(*mid * przelicznik, platform::AllTrim(kurs.selectValue("No")));
}

// A table file gives the rate of "przelicznik" units (100 HUF, 100 JPY) with a decimal comma.
std::optional<OdpowiedzZrodla> zPlikuTabeli(const std::string& tekst, const std::string& waluta,
                                            const Decimal& przelicznik) {
  platform::XmlDocument dokument;
  if (!dokument.load(tekst)) return std::nullopt;
  const std::string numer = platform::AllTrim(dokument.selectValue("/tabela_kursow/numer_tabeli"));
  for (const platform::XmlNode& pozycja : dokument.select("/tabela_kursow/pozycja")) {
    const platform::XmlNode kod = pozycja.selectSingleNode("kod_waluty");
    const platform::XmlNode kurs = pozycja.selectSingleNode("kurs_sredni");
    if (!kod || !kurs || platform::Upper(platform::AllTrim(kod.getValue())) != waluta) continue;
    auto wartosc = liczba(kurs.getValue());
    if (!wartosc) return std::nullopt;
    // One unit is assumed when the file gives no count or one that is not a positive number, which
    // also rules out dividing by zero below.
    Decimal jednostki = 1;
    if (const platform::XmlNode p = pozycja.selectSingleNode("przelicznik"))
      if (auto n = liczba(p.getValue()); n && n->sign() > 0) jednostki = *n;
    // First down to one unit, then up to the factor: 1,1200 for 100 units is 0.0112 for one and,
    // with a factor of 100, 1.12 again; with a factor of 1 it stays 0.0112.
    return OdpowiedzZrodla::kursZTabeli(*wartosc / jednostki * przelicznik, numer);
  }
  return std::nullopt;
}
}  // namespace

KursyNBP::KursyNBP() { cNazwa = "średnich NBP"; }

// A code in neither list, or an empty one, goes to table A. The search is case-sensitive, so the
// caller has to pass upper case.
std::string KursyNBP::tabelaWaluty(std::string_view kod) {
  if (!kod.empty() && kTabelaA.find(kod) != std::string_view::npos) return "A";
  if (!kod.empty() && kTabelaB.find(kod) != std::string_view::npos) return "B";
  return "A";
}

// The setting counts only when it equals one of the three known addresses exactly; other text
// falls back to the interface. Because the result is one of the three, trybJSON and Url can tell
// the modes apart by plain comparison.
std::string KursyNBP::baseUrl() {
  const std::string wybrany = UstawieniaKursow::zrodloNBP();
  for (const std::string& adres : {UstawieniaKursow::adresNBPApi(), UstawieniaKursow::adresNBPPliki(),
                                   UstawieniaKursow::adresNBPStrona()})
    if (wybrany == adres) return adres;
  return UstawieniaKursow::adresNBPApi();
}

// Pobierz picks the parser by this test and Url picks the request by the same comparison, so the
// two have to change together.
bool KursyNBP::trybJSON() { return baseUrl() == UstawieniaKursow::adresNBPApi(); }

OdpowiedzZrodla KursyNBP::Pobierz(std::string_view waluta, const Date& dzien,
                                  platform::OknoOczekiwania* okno) {
  const bool json = trybJSON();
  const std::string kod = platform::Upper(waluta);
  const std::string tabela = tabelaWaluty(kod);
  // The table letter is the cache key. A table file holds many currencies, so the file fetched for
  // one serves another of the same day and table. An interface answer holds a single currency, and
  // reusing it under that key would hand over the wrong rate, hence no cache in that mode.
  const Pobranie pobranie = pobierzHTML(kod, dzien, okno, tabela, !json);
  if (pobranie.stan == Pobranie::Stan::Blad) return OdpowiedzZrodla::blad();
  if (pobranie.stan == Pobranie::Stan::Anulowano) return OdpowiedzZrodla::anulowano();
  if (pobranie.tekst.empty()) return OdpowiedzZrodla::brak();
  const Decimal przelicznik = Waluta::przelicznik(kod);
  const Zapytanie zapytanie{kod, tabela, platform::FormatujDate(dzien, "RRRR-MM-DD")};
  std::optional<OdpowiedzZrodla> odpowiedz;
  if (!json)
    odpowiedz = zPlikuTabeli(pobranie.tekst, kod, przelicznik);
  else if (platform::StartsWith(pobranie.tekst, "{"))
    odpowiedz = zJSON(pobranie.tekst, przelicznik, zapytanie);
  else
    odpowiedz = zXML(pobranie.tekst, przelicznik, zapytanie);
  return odpowiedz ? *odpowiedz : OdpowiedzZrodla::brak();
}

std::optional<std::string> KursyNBP::Url(const std::string& waluta, const Date& dzien,
                                         const std::string& tabela) {
  const std::string baza = baseUrl();
  if (baza != UstawieniaKursow::adresNBPApi()) return plikTabeli(baza, dzien, tabela);
  const std::string adres = baza + "/api/exchangerates/rates/" + platform::Lower(tabela) + "/" +
                            platform::Lower(waluta) + "/" + platform::FormatujDate(dzien, "RRRR-MM-DD");
  auto odpowiedz = zapytanie(adres);
  if (odpowiedz && !odpowiedz->empty() && platform::Diagnostyka::wlaczona)
    platform::Diagnostyka::trace(platform::Shortened(*odpowiedz, 200));
  return odpowiedz;
}

std::optional<std::string> KursyNBP::plikTabeli(const std::string& baza, const Date& dzien,
                                                const std::string& tabela) {
  const int rok = dzien.year();
  // 5 January 2024 becomes 240105, the form in which the file names end. Within one year such
  // texts sort like their days, and a list is compared only with days of its own year.
  const std::string cData = dwieCyfry(rok % 100) + dwieCyfry(dzien.month()) + dwieCyfry(dzien.day());
  const Date dzis = Date::today();
  const std::string godzina = godzinaTeraz();
  std::vector<std::string> pliki;
  {
    std::lock_guard blokada(mutexKatalogow_);
    // Say a list ending in 240104 was fetched on 5 January at hour "11": a question for 240105
    // reuses it until the hour is "12", and then it is dropped. A question for 240103 keeps using
    // it at any hour.
    auto it = std::find_if(aDirs.begin(), aDirs.end(),
                           [&](const Katalog& k) { return k.rok == rok && k.tabela == tabela; });
    // A list that ends before the day asked is fetched again, at most once in a clock hour.
    if (it != aDirs.end() && cData > it->ostatniDzien && (dzis > it->pobrany || godzina > it->godzina)) {
      if (platform::Diagnostyka::wlaczona) platform::Diagnostyka::trace("Odrzuca plik cache");
      aDirs.erase(it);
      it = aDirs.end();
    }
    // Copied under the lock, so the download and the search below can run unlocked while another
    // worker changes aDirs.
    if (it != aDirs.end()) pliki = it->pliki;
  }
  if (pliki.empty()) {
    const std::string adres =
        baza + "/dane/kursy/xml/dir" + (rok == dzis.year() ? std::string() : std::to_string(rok)) + ".txt";
    auto tekst = zapytanie(adres);
    if (!tekst) return std::nullopt;
    // The service's list begins with a byte-order mark: left on, it hid the year's first table.
    if (platform::StartsWith(*tekst, "\xEF\xBB\xBF")) tekst->erase(0, 3);
    // Blank lines are left out, because the last name in the list is taken below for the newest
    // file.
    for (const std::string& linia : platform::Split(platform::Replace(*tekst, "\r", ""), "\n"))
      if (std::string nazwa = platform::AllTrim(linia); !nazwa.empty()) pliki.push_back(std::move(nazwa));
    // An empty list is not kept, so the next lookup asks for the directory again.
    if (!pliki.empty()) {
      const std::string& ostatni = pliki.back();
      std::lock_guard blokada(mutexKatalogow_);
      // In a name such as a004z240105 the date is the six characters from position 5. A shorter
      // last name leaves the date empty, which sorts before every day, so the list counts as
      // outdated once the hour or the day has moved on.
      aDirs.push_back({rok, tabela, ostatni.size() >= 11 ? ostatni.substr(5, 6) : "", dzis, godzina, pliki});
    }
  }
  const std::string litera = platform::Lower(tabela);
  for (const std::string& plik : pliki) {
    // Both the letter and the date must match, since the directory can list another table's file
    // for the same day.
    if (plik.size() == 11 && plik.substr(0, 1) == litera && plik.substr(5, 6) == cData) {
      std::string adres = baza;
      return zapytanie(adres.append("/dane/kursy/xml/").append(plik).append(".xml"));
    }
  }
  if (platform::Diagnostyka::wlaczona)
    platform::Diagnostyka::trace("Nie odnaleziono kursu dla daty " + cData);
  // An empty text, not nothing: no request failed, the day just has no file listed, so Pobierz
  // answers BrakKursu instead of Blad.
  return std::string();
}

namespace {
// A new source for Kursy:pobierz, as the one-stop-shop registers make one.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("KursyNBP").inherits("Kursy").creates([] { return std::make_shared<KursyNBP>(); })};
}  // namespace

}  // namespace podstawy
