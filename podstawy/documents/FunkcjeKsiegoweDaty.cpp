// Document dates, the booking period and the refresh stamp of FunkcjeKsiegowe.
#include <chrono>
#include <ctime>

#include "platform/core/Clock.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/ROK.h"
#include "podstawy/common/Host.h"
#include "podstawy/common/Wiersz.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace podstawy {

using platform::Date;
namespace w = wiersz;

namespace {

// Year, month and day of the row; a combination that names no calendar day (DZIEN 0) is the empty date.
Date zbudujDate(int rok, int miesiac, int dzien) {
  return Date::tryFromYmd(rok, miesiac, dzien).value_or(Date());
}

std::string cDataOstatniejModyfikacji;  // the stamp; one per process, empty at start

// The text begins with the day, so two stamps can be compared for equality but not for order:
// "31.01.2024" sorts after "01.02.2024".
std::string teraz() {
  const std::time_t t = std::chrono::system_clock::to_time_t(platform::Clock::now());
  std::tm czas{};
  localtime_r(&t, &czas);
  char tekst[32];
  std::strftime(tekst, sizeof tekst, "%d.%m.%Y %H:%M:%S", &czas);
  return tekst;
}

// Transaction types whose purchases enter the VAT sales register as well.
bool typWEwidencjiSprzedazy(int typ) {
  switch (typ) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 16:
    case 19:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The columns are tested with w::ma first because the tables differ in which year columns they
// have. A stored 0 counts as not filled in: with ROK_KS 0 and ROK 2023 the answer is 2023, even
// when the enumerator stands at 2024.
int FunkcjeKsiegowe::rokWiersza(Enum oEnum) {
  if (w::ma(kolumny::ROK::ROK_KS)) {
    if (int rok = w::liczba(kolumny::ROK::ROK_KS)) return rok;
  }
  if (w::ma(kolumny::DZIENNIK::ROK)) {
    if (int rok = w::liczba(kolumny::DZIENNIK::ROK)) return rok;
  }
  if (oEnum) return oEnum->Rok;
  return rokKsiegowy();
}

Date FunkcjeKsiegowe::dataZdarzeniaGospodarczego(Enum oEnum) {
  Date zdarzenie = w::data(kolumny::DZIENNIK::DATA_ZDAR);
  if (!zdarzenie.isEmpty()) return zdarzenie;
  // Without an event date the stored booking month and day stand in for it. They are read
  // directly, not through dataKsiegowania, so the settings that move the period to the document
  // date have no effect here.
  return zbudujDate(rokWiersza(oEnum), w::liczba(kolumny::DZIENNIK::MIES_KS),
                    w::liczba(kolumny::DZIENNIK::DZIEN));
}

Date FunkcjeKsiegowe::dataSprzedazy() {
  Date d = w::data(kolumny::DZIENNIK::DATA_SPRZ);
  if (!d.isEmpty()) return d;
  d = w::data(kolumny::DZIENNIK::DATA_DOST);
  if (!d.isEmpty()) return d;
  // The last resort is returned as it stands, so the result is empty when none of the three dates
  // is filled in.
  return w::data(kolumny::DZIENNIK::DATA_OTRZ);
}

Date FunkcjeKsiegowe::dataOtrzymania() { return w::data(kolumny::DZIENNIK::DATA_OTRZ); }

Date FunkcjeKsiegowe::dataWplywu() { return dataOtrzymania(); }

Date FunkcjeKsiegowe::dataObowiazkuPodatkowego() {
  if (uwzgledniajWEwidencjiVATSprzedazy()) {
    Date dostawa = w::data(kolumny::DZIENNIK::DATA_DOST);
    if (!dostawa.isEmpty()) return dostawa;
  }
  return w::data(kolumny::DZIENNIK::DATA_OTRZ);
}

std::optional<Date> FunkcjeKsiegowe::dataOtrzymaniaDlaEwidencjiSprzedazyVAT() {
  Date d = w::data(kolumny::DZIENNIK::DATA_OTRZ);
  if (d.isEmpty()) return std::nullopt;
  return d;
}

// A stored DATA_SPRZ is answered for any row, before the register is looked at. No value therefore
// means both that it is empty and that the row lies outside the sales register; a value that is
// present may still hold an empty date.
std::optional<Date> FunkcjeKsiegowe::dataSprzedazyDlaEwidencjiSprzedazyVAT(bool lSprzedaz) {
  Date d = w::data(kolumny::DZIENNIK::DATA_SPRZ);
  if (!d.isEmpty()) return d;
  if (lSprzedaz || uwzgledniajWEwidencjiVATSprzedazy()) {
    // DATA_SPRZ is known to be empty here, so dataSprzedazy falls through to the delivery date and
    // then the receipt date.
    return firma().dataSprzedazy == 1 ? dataZdarzeniaGospodarczego() : dataSprzedazy();
  }
  return std::nullopt;
}

std::string FunkcjeKsiegowe::dataSprzedazyDlaIndeksowania(bool lSprzedaz) {
  if (lSprzedaz || uwzgledniajWEwidencjiVATSprzedazy()) {
    const Date d = firma().dataSprzedazy == 1 ? dataZdarzeniaGospodarczego() : dataSprzedazy();
    // The yyyymmdd text sorts in date order, which lets the constant below come last.
    return d.toDtos();
  }
  return "99999999";  // rows outside the sales register sort after all others
}

bool FunkcjeKsiegowe::uwzgledniajWEwidencjiVATSprzedazy() {
  const int rejestr = w::liczba(kolumny::DZIENNIK::REJESTR);
  if (rejestr == 1) return true;
  // Register 1 counts whatever the type; from 2 up the transaction type decides, and 0 or less
  // never counts. Register 2 with type 16 is included, with type 11 it is not.
  return rejestr >= 2 && typWEwidencjiSprzedazy(w::liczba(kolumny::DZIENNIK::TYP_FAKT));
}

void FunkcjeKsiegowe::zmianaWDokumentachKsiegowych(std::string_view /*cTabela*/) {
  cDataOstatniejModyfikacji = teraz();
}

std::string FunkcjeKsiegowe::dataOstatniejModyfikacji() {
  // The first question sets the stamp itself, so callers get a non-empty text that stays the same
  // until the next reported change.
  if (cDataOstatniejModyfikacji.empty()) zmianaWDokumentachKsiegowych();
  return cDataOstatniejModyfikacji;
}

// --- Booking period --------------------------------------------------------------------------------

bool FunkcjeKsiegowe::OkresKsiegowaniaPKPiRZDatyDokumentu(Enum oEnum) {
  // Here the enumerator comes first and a 0 is taken as it stands, unlike rokWiersza.
  int rok;
  if (oEnum) {
    rok = oEnum->Rok;
  } else if (w::ma(kolumny::ROK::ROK_KS)) {
    rok = w::liczba(kolumny::ROK::ROK_KS);
  } else if (w::ma(kolumny::DZIENNIK::ROK)) {
    rok = w::liczba(kolumny::DZIENNIK::ROK);
  } else {
    rok = rokKsiegowy();
  }
  const auto& f = firma();
  // With neither setting on no row's period follows its document date: none of the row is read.
  if (!f.KPiRwedlugDatyDokumentu && !f.KPiRwedlugDatyDokumentuWczesniej) return false;
  // Code 0, a row outside the book, stops here too; only codes from 10 up can follow the document
  // date.
  if (w::liczba(kolumny::DZIENNIK::KSIEGA) <= 9) return false;  // revenue columns follow the booking day
  // Years before the accounting year have a setting of their own. With accounting year 2024 a row
  // of 2023 uses the "Wczesniej" one, while rows of 2024 and 2025 use the other.
  if (rok < rokKsiegowy()) return f.KPiRwedlugDatyDokumentuWczesniej;
  return f.KPiRwedlugDatyDokumentu;
}

namespace {

bool wedlugDatyDokumentu(bool okresZDatyDokumentu) {
  // A filled-in event date keeps the row in its stored booking period even when the settings point
  // to the document date.
  return okresZDatyDokumentu && w::data(kolumny::DZIENNIK::DATA_ZDAR).isEmpty();
}

}  // namespace

// Take a row with DATA 31 January, MIES_KS 2, DZIEN 5, no event date and the setting on: with
// KSIEGA 13 the answer is 31 January, with KSIEGA 7 it is 5 February of the row's year.
Date FunkcjeKsiegowe::dataKsiegowania(Enum oEnum) {
  if (wedlugDatyDokumentu(OkresKsiegowaniaPKPiRZDatyDokumentu(oEnum)))
    return w::data(kolumny::DZIENNIK::DATA);
  return zbudujDate(rokWiersza(oEnum), w::liczba(kolumny::DZIENNIK::MIES_KS),
                    w::liczba(kolumny::DZIENNIK::DZIEN));
}

// The passed month and day replace only those two reads. The choice of period still reads the
// selected row, so the caller must stand on the row they came from.
Date FunkcjeKsiegowe::dataKsiegowaniaMiesiacaIDnia(Enum oEnum, int miesiac, int dzien) {
  if (wedlugDatyDokumentu(OkresKsiegowaniaPKPiRZDatyDokumentu(oEnum)))
    return w::data(kolumny::DZIENNIK::DATA);
  return zbudujDate(rokWiersza(oEnum), miesiac, dzien);
}

int FunkcjeKsiegowe::dzienKsiegowania(Enum oEnum) {
  if (wedlugDatyDokumentu(OkresKsiegowaniaPKPiRZDatyDokumentu(oEnum)))
    return w::data(kolumny::DZIENNIK::DATA).day();
  // DZIEN is passed on unchecked, so a 0 comes back as 0 where dataKsiegowania would answer an
  // empty date.
  return w::liczba(kolumny::DZIENNIK::DZIEN);
}

int FunkcjeKsiegowe::miesiacKsiegowania(Enum oEnum) {
  if (wedlugDatyDokumentu(OkresKsiegowaniaPKPiRZDatyDokumentu(oEnum)))
    return w::data(kolumny::DZIENNIK::DATA).month();
  return w::liczba(kolumny::DZIENNIK::MIES_KS);
}

int FunkcjeKsiegowe::rokKsiegowania(Enum oEnum) {
  if (wedlugDatyDokumentu(OkresKsiegowaniaPKPiRZDatyDokumentu(oEnum)))
    return w::data(kolumny::DZIENNIK::DATA).year();
  // This is the order of the period test above, not that of rokWiersza: the enumerator wins, and a
  // 0 in a year column is returned as it is.
  if (oEnum) return oEnum->Rok;
  if (w::ma(kolumny::ROK::ROK_KS)) return w::liczba(kolumny::ROK::ROK_KS);
  if (w::ma(kolumny::DZIENNIK::ROK)) return w::liczba(kolumny::DZIENNIK::ROK);
  return rokKsiegowy();
}

Date FunkcjeKsiegowe::dataUzyskaniaPrzychodu(Enum oEnum) {
  switch (firma().dataUzyskaniaPrzychodu) {
    case 0:
      return dataZdarzeniaGospodarczego(oEnum);
    case 2:
      return dataKsiegowania(oEnum);
    // Setting 1 and any unknown value fall back to the document date.
    default:
      return w::data(kolumny::DZIENNIK::DATA);
  }
}

Date FunkcjeKsiegowe::DataPowrotuNaPKPiR() { return Date::fromDtos("20220701"); }

}  // namespace podstawy
