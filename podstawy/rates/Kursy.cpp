// The exchange-rate lookup over the rate sources and the company's table KURS, and the conversions
// between home-currency and foreign amounts.
#include "podstawy/rates/Kursy.h"

#include <utility>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KURS.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/WSekcjiSieciowej.h"
#include "platform/ui/OknoOczekiwania.h"
#include "podstawy/rates/KursyNBP.h"
#include "podstawy/rates/UstawieniaKursow.h"
#include "podstawy/rates/Waluta.h"

namespace podstawy {

using platform::Date;
using platform::Decimal;

namespace {
std::string tekstDaty(const Date& data) { return platform::FormatujDate(data, "DD.MM.RRRR"); }

struct Zapisany {
  Decimal kurs;
  std::string tabela;
};

Zapisany zapisany(const std::string& waluta, const Date& dzien) {
  Zapisany z;
  platform::KontekstZbioru obszar;
  if (obszar.zapytanie("FROM KURS WHERE WALUTA={1} AND DATA={2}", {waluta, dzien})) {
    z.kurs = platform::FieldN(kolumny::KURS::KURS);
    z.tabela = platform::AllTrim(platform::FieldC(kolumny::KURS::TABELA));
  }
  return z;
}

const char* const kSekcja = "Kursy walut";

// Writes the day's rate: the existing row rewritten, else a new one. The test and the append are made
// under one lock, so two users storing the same day do not leave two rows.
void zapisz(const std::string& waluta, const Date& dzien, const Decimal& kurs, const std::string& tabela) {
  platform::WSekcjiSieciowej sekcja(kSekcja);
  if (!sekcja) return;  // the rate is still answered, only not kept
  platform::KontekstZbioru obszar;
  long long rekord = 0;
  if (obszar.zapytanie("FROM KURS WHERE WALUTA={1} AND DATA={2}", {waluta, dzien}))
    rekord = platform::XqlRecNo();
  if (!obszar.otworz("KURS")) return;
  bool zablokowany = rekord != 0 ? platform::GoTo(rekord) && platform::RecLock() : platform::RecAppend();
  if (zablokowany) {
    if (rekord == 0) {
      platform::FieldPut(kolumny::KURS::WALUTA, waluta);
      platform::FieldPut(kolumny::KURS::DATA, dzien);
    }
    platform::FieldPut(kolumny::KURS::TABELA, tabela);
    platform::FieldPut(kolumny::KURS::KURS, kurs);
    platform::RecUnlock();
  }
}

// A rate that is not positive, or a table number longer than KURS keeps, is a bad answer: neither
// stored nor used, and the day counts as one without a rate, as for an answer that cannot be read.
bool poprawnyKurs(const OdpowiedzZrodla& odp) {
  const bool dobry =
      odp.kurs.sign() > 0 && platform::Utf8Length(odp.tabela) <=
                                 static_cast<size_t>(platform::XdlLength("KURS", kolumny::KURS::TABELA));
  if (!dobry)
    platform::Diagnostyka::zapisz("Odrzucono odpowiedź źródła kursów: kurs " + odp.kurs.toString() +
                                  ", tabela " + platform::Shortened(odp.tabela));
  return dobry;
}

WynikKursu krok(std::string waluta, const Date& dzien, const Date& pierwszy, platform::OknoOczekiwania* okno,
                int proby, const std::shared_ptr<Kursy>& zrodlo) {
  WynikKursu brak{0, "", dzien};
  if (proby <= 0) return brak;
  const Kursy::RodzajZrodla rodzaj = zrodlo->rodzaj();
  if (rodzaj == Kursy::RodzajZrodla::NBP) {
    if (platform::AllTrim(waluta).empty() || dzien.isEmpty()) return brak;
    if (Waluta::krajowa(waluta)) return {1, "", dzien};
  } else if (rodzaj == Kursy::RodzajZrodla::EBC) {
    if (dzien.isEmpty()) return brak;
    if (waluta == "EUR") return {1, "", dzien};
    if (Waluta::krajowa(waluta)) waluta = "PLN";
  }
  if (pierwszy - dzien > 7) return brak;

  platform::KontekstZbioru obszar;
  const bool przechowuje = rodzaj != Kursy::RodzajZrodla::EBC;
  const Zapisany zapis = przechowuje ? zapisany(waluta, dzien) : Zapisany{};
  WynikKursu wynik{zapis.kurs, zapis.tabela, dzien};
  // A wait window made here serves every day of the step back and ends with this step.
  std::unique_ptr<platform::OknoOczekiwania> wlasne;
  struct Zamknij {
    std::unique_ptr<platform::OknoOczekiwania>& okno;
    ~Zamknij() {
      if (okno) okno->destroy();
    }
  } zamknij{wlasne};
  if (dzien <= Date::today()) {
    if (Kursy::AktualizujZInternetu()) {
      if (!okno) {
        wlasne = std::make_unique<platform::OknoOczekiwania>("");
        wlasne->show();
        okno = wlasne.get();
      }
      const OdpowiedzZrodla odp = zrodlo->Pobierz(waluta, dzien, okno);
      switch (odp.rodzaj) {
        case OdpowiedzZrodla::Rodzaj::Blad:
          // The day's stored rate is still the day's rate; without one the user must know why it is 0.
          if (wlasne) wlasne->destroy();
          if (zapis.kurs.isZero())
            platform::Niepowodzenie("Nie można pobrać kursu walut " + platform::AllTrim(waluta) + " z dnia " +
                                    tekstDaty(dzien));
          return wynik;
        case OdpowiedzZrodla::Rodzaj::Anulowano:
          // Nothing is known about the day: no step back to an earlier day's rate.
          return wynik;
        case OdpowiedzZrodla::Rodzaj::Kurs:
          if (poprawnyKurs(odp)) {
            wynik = {odp.kurs, odp.tabela, dzien};
            if (przechowuje) zapisz(waluta, dzien, odp.kurs, odp.tabela);
          }
          break;
        case OdpowiedzZrodla::Rodzaj::BrakKursu:
          break;
      }
    }
  } else if (platform::Diagnostyka::wlaczona) {
    platform::Diagnostyka::trace("Nie można pobrać kursu z przyszłości " + tekstDaty(dzien));
  }
  if (wynik.kurs.isZero() || wynik.kurs == Decimal(-1))
    wynik = krok(waluta, dzien - 1, pierwszy, okno, proby - 1, zrodlo);
  return wynik;
}
}  // namespace

std::shared_ptr<Kursy> Kursy::domyslneZrodlo() {
  static const std::shared_ptr<Kursy> oKursy = std::make_shared<KursyNBP>();
  return oKursy;
}

WynikKursu Kursy::pobierz(std::string_view waluta, Date dzien, platform::OknoOczekiwania* okno, int proby,
                          std::shared_ptr<Kursy> zrodlo) {
  if (dzien.isEmpty()) dzien = Date::today();
  if (!zrodlo) zrodlo = domyslneZrodlo();
  // KURS keeps a currency under its code in capitals: a code typed, imported or given by a script as
  // "eur " is the row of "EUR", not a second one the lookups of "EUR" never find.
  return krok(platform::Upper(platform::AllTrim(waluta)), dzien, dzien, okno, proby, zrodlo);
}

bool Kursy::AktualizujZInternetu() { return UstawieniaKursow::aktualizujZInternetu(); }

}  // namespace podstawy

namespace platform {

// The rate result: rate, table number, day.
template <>
struct Conversion<podstawy::WynikKursu> : ConversionBase {
  static std::string typeName() { return "tablica (kurs, tabela, dzień)"; }
  static Value to(const podstawy::WynikKursu& w) { return Array{w.kurs, w.tabela, w.data}; }
};

// A source's answer: nothing when the download failed or was cancelled, -1 when the day has no rate,
// the rate, or the rate with its table's number.
template <>
struct Conversion<podstawy::OdpowiedzZrodla> : ConversionBase {
  static std::string typeName() { return "kurs"; }
  static Value to(const podstawy::OdpowiedzZrodla& o) {
    using R = podstawy::OdpowiedzZrodla::Rodzaj;
    switch (o.rodzaj) {
      case R::Blad:
      case R::Anulowano:
        return {};
      case R::BrakKursu:
        return -1;
      case R::Kurs:
        return o.tabela.empty() ? Value(o.kurs) : Value(Array{o.kurs, o.tabela});
    }
    return {};
  }
};

}  // namespace platform

namespace podstawy {

namespace {

using Przeliczenie = Decimal (*)(const Decimal&, const Decimal&, std::string_view);

// The conversions take the document's rate; a left-out rate is no rate (the amount comes back unchanged
// or, forward in a foreign currency, as 0).
auto przeliczenie(Przeliczenie f) {
  return [f](const Decimal& kwota, std::optional<Decimal> kurs, std::string_view waluta) {
    return f(kwota, kurs.value_or(Decimal()), waluta);
  };
}

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("Kursy")
        .classMethod("pobierz",
                     [](std::string_view waluta, std::optional<Date> dzien, platform::OknoOczekiwania* okno,
                        std::optional<int> proby, std::shared_ptr<Kursy> zrodlo) {
                       return Kursy::pobierz(waluta, dzien.value_or(Date()), okno, proby.value_or(30),
                                             std::move(zrodlo));
                     })
        .classMethod("przeliczBezZaokraglenia", przeliczenie(&Kursy::przeliczBezZaokraglenia))
        .classMethod("przelicz", przeliczenie(&Kursy::przelicz))
        .classMethod("przeliczCene", przeliczenie(&Kursy::przeliczCene))
        .classMethod("przeliczOdwrotnieBezZaokraglenia",
                     przeliczenie(&Kursy::przeliczOdwrotnieBezZaokraglenia))
        .classMethod("przeliczOdwrotnie", przeliczenie(&Kursy::przeliczOdwrotnie))
        .classMethod("przeliczOdwrotnieCene", przeliczenie(&Kursy::przeliczOdwrotnieCene))
        .classMethod("zastosowanoKurs", &Kursy::zastosowanoKurs)
        .classMethod("AktualizujZInternetu", &Kursy::AktualizujZInternetu)
        .method("Pobierz", &Kursy::Pobierz)};

}  // namespace

}  // namespace podstawy
