// Guards of the invoice numbering: the rules of a typed format, the offer to change the numbering in an
// empty year, and the warning of a gap below a document's number.
#include <array>
#include <atomic>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/ports/NumeracjaFaktur.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/OKNOEDYCJIOPCJI.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/stock/NumerFaktury.h"
#include "podstawy/stock/WartoscLinii.h"

namespace podstawy {

namespace {
// Guards the numbering at three moments: when a format is typed, when a year has no documents yet,
// and when a document gets its number. The format check runs its rules in a fixed order and shows
// the message of the first one broken. The gap check takes the number apart with rok, miesiac,
// numer and trzeciCzlon under the format of the document's year, then asks the numbering port for
// that kind of document whether the numbers just below are free. The only state kept between calls
// is the flag that limits the offer to one per run. Token searches are case-sensitive, so "MM" and
// "mm" are listed separately.
bool zawiera(const std::string& tekst, std::initializer_list<const char*> co) {
  for (const char* c : co)
    if (tekst.find(c) != std::string::npos) return true;
  return false;
}

// True when a month token and a year token stand on either side of a single separator, in either
// order. The two-letter years also match inside the four-letter ones: "MM/RR" is found in
// "MM/RRRR".
bool paraMiesiacRok(const std::string& format) {
  for (const char* miesiac : {"MM", "mm"})
    for (const char* rok : {"RRRR", "RR", "YYYY", "YY"})
      for (const char* sep : {"/", "-"})
        if (zawiera(format, {(std::string(miesiac) + sep + rok).c_str()}) ||
            zawiera(format, {(std::string(rok) + sep + miesiac).c_str()}))
          return true;
  return false;
}

// Cleared by the first call of sprawdzCzyMoznaZmienic and not set again here.
std::atomic<bool> mozeZapytac{true};
}  // namespace

// The order matters: "RRRRR" also contains "RR", so it passes the year rule and needs its own test
// after it. "NNNNN/RRRR" is accepted under numbering 0 but fails under 1 for want of a month;
// "NNNNN/MM/RRRR" passes under both. With yearly numbering the month is optional, but once used it
// has to stand next to the year.
bool NumerFaktury::walidujFormat(const std::string& f, int preferowana) {
  const char* blad = nullptr;
  if (!zawiera(f, {"NN", "nn"}))
    blad =
        "Pole formatu numeru faktury musi zawierać numer faktury (od 2 do 5 znaków \"N\" lub \"n\" pod "
        "rząd).";
  else if (!zawiera(f, {"RR", "YY"}))
    blad = "Pole formatu numeru faktury musi zawierać przynajmniej rok w formacie \"RR\" lub \"RRRR\".";
  else if (zawiera(f, {"RRRRR"}))
    blad =
        "Pole formatu numeru faktury nie może zawierać \"RRRRR\", jeżeli chcesz użyć litery \"R\" w numerze "
        "faktury przy roku użyj liter \"YYYY\" aby wskazać w których miejscach ma być umieszczony rok np. "
        "\"RYYYY\" lub \"YYYYR\".";
  else if (preferowana == 1 && !paraMiesiacRok(f))
    blad =
        "Ponieważ wybrana została preferowana numeracja faktur odrębna dla każdego miesiąca to pole formatu "
        "numeru faktury musi zawierać miesiąc \"MM\" lub \"mm\" przed rokiem lub po roku i być rozdzielony "
        "znakiem \"/\" lub \"-\" np. \"mm/RRRR\" lub \"RR/MM\".";
  else if (zawiera(f, {"MM", "mm"}) && !paraMiesiacRok(f))
    blad =
        "Jeżeli użyty jest miesiąc \"MM\" lub \"mm\" musi on występować przed rokiem lub po roku i być "
        "rozdzielony znakiem \"/\" lub \"-\" np. \"mm/RRRR\" lub \"RR/MM\".";
  if (!blad) return true;
  platform::Niepowodzenie(blad);
  return false;
}

bool NumerFaktury::sprawdzCzyMoznaZmienic() {
  // The exchange reads and clears the flag in one step, so a single caller gets past it. The flag
  // is spent even when the year turns out to have documents or the user says no.
  if (!mozeZapytac.exchange(false)) return false;
  const int rok = platform::host().RokKsiegowy;
  if (platform::XqlExists("FROM OBROTYD WHERE ROK={1}", {rok})) return false;
  const std::string n = "\r\n";
  const std::string pytanie =
      "Obecna numeracja faktur ustawiona jest jako:" + n + platform::AllTrim(format(rok)) + n + n +
      "Gdzie:" + n + "NNNNN - Numer faktury z zerami wiodącymi" + n +
      "nnnnn - Numer faktury bez zer wiodących" + n + "MM - Miesiąc faktury z formacie dwucyfrowym" + n +
      "mm - Miesiąc faktury" + n + "RRRR - Rok faktury w formacie czterocyfrowym" + n +
      "RR - Rok faktury w formacie dwucyfrowym" + n + "CCCCCCCCC - Trzeci człon faktury" + n + n +
      "Przykład:" + n + zrob(rok, 3, 12, "") + n + n +
      "Ponieważ w tym roku nie wystawiono jeszcze żadnych faktur możesz zmienić numerację faktur." + n +
      "Dopóki nie wystawisz dokumentu będziesz mógł zmienić numerację faktur w danych firmy." + n + n +
      "Czy chcesz teraz zmienić numerację?";
  // True from here on means that the user agreed and the options window was called up, not that
  // the format has changed.
  if (!platform::Pytanie(pytanie)) return false;
  platform::OKNOEDYCJIOPCJI::Stworz("Numeracja faktur oraz dokumentów magazynowych");
  return true;
}

bool NumerFaktury::sprawdzCzyZachowanaCiaglosc(std::optional<std::string> tekst,
                                               std::optional<bool> bezKontroli,
                                               std::optional<std::string> symbol,
                                               std::optional<bool> paragon) {
  using namespace platform;
  auto pole = [](const Column& c) { return Wybrany() != 0 && IsFieldVar(c); };
  if (!tekst) tekst = FieldC(kolumny::OBROTYD::FAKTURA);
  if (!bezKontroli) bezKontroli = FieldL(kolumny::OBROTYD::FAKTURA_DN);
  if (!symbol) symbol = FieldC(kolumny::OBROTYD::SYMBOL);
  if (!paragon) paragon = FieldL(kolumny::OBROTYD::LPARA);
  // A document exempt from the check, or one whose symbol is not in the list below, counts as
  // continuous without its number being read.
  if (*bezKontroli) return true;
  if (!linia::wLiscie("RR |KRR|WZ |WZ+|KWZ|FA |KFA|PA |KPA|RA |KRA", *symbol)) return true;
  // The document's year chooses the format it was numbered under.
  const int rokDokumentu = pole(kolumny::OBROTYD::ROK) && !FieldN(kolumny::OBROTYD::ROK).isZero()
                               ? static_cast<int>(FieldN(kolumny::OBROTYD::ROK).toLongLong())
                               : host().RokKsiegowy;
  const std::string f = format(rokDokumentu);
  const int r = static_cast<int>(rok(*tekst, f));
  // Month 0 stands for a format without a month, where the port is asked about the year as a
  // whole.
  const int m = formatZawieraMiesiac(rokDokumentu) ? static_cast<int>(miesiac(*tekst, f)) : 0;
  const long long n = numer(*tekst, f);
  const std::string trzeci = trzeciCzlon(*tekst, f);
  const std::string s = Fill(*symbol, 3);
  // For number 12 this tries 11, 10 and 9; for 2 only 1. For 1, or for a text that gives 0, the
  // loop does not run and the result is true. Going downwards, it reports the highest free number.
  for (long long k = n - 1; k >= std::max(n - 3, 1LL); --k) {
    const char* slowo = nullptr;
    // The symbol is tested before the receipt flag, so RR and KRR stay in their own numbering
    // whatever the flag says, while a flagged WZ or FA is looked up among the receipts.
    if (linia::wLiscie("RR |KRR", s)) {
      if (ports::NumeracjaFakturRR::wolny(r, s, m, k, trzeci)) slowo = "Pominięto fakturę ";
    } else if (linia::wLiscie("PA |KPA", s) || *paragon) {
      if (ports::NumeracjaParagonow::wolny(r, s, m, k, trzeci)) slowo = "Pominięto paragon ";
    } else if (linia::wLiscie("WZ |WZ+|KWZ|FA |KFA|RA |KRA", s)) {
      if (ports::NumeracjaFaktur::wolny(r, s, m, k, trzeci)) slowo = "Pominięto fakturę ";
    }
    // The free number is printed by zrob with the same format, month and third member, so the user
    // sees it in the form of the document's own number.
    if (slowo) {
      Niepowodzenie(std::string(slowo) + zrob(r, m, k, trzeci, f) +
                        ". Proszę sprawdzić wprowadzaną numerację.\r\n\r\n"
                        "Ostrzeżenie to można wyłączyć w opcjach programu dotyczących numeracji faktur.",
                    "Ostrzeżenie");
      return false;
    }
  }
  return true;
}

}  // namespace podstawy
