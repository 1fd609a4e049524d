// Fixed-asset document numbers, reachable by name as NumerDokumentuSrodkaTrwalego().
#include "podstawy/assets/NumerDokumentuSrodkaTrwalego.h"

#include <array>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DOKUMENT.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "podstawy/contractors/Znaki.h"

namespace podstawy {

using N = NumerDokumentuSrodkaTrwalego;

namespace {

constexpr const char* kFormat = "nnnnn/RRRR";

void zamien(std::string& tekst, const std::string& co, const std::string& na) {
  for (size_t p = tekst.find(co); p != std::string::npos; p = tekst.find(co, p + na.size()))
    tekst.replace(p, co.size(), na);
}

bool zawiera(const std::string& tekst, std::initializer_list<const char*> wzorce) {
  for (const char* w : wzorce)
    if (tekst.find(w) != std::string::npos) return true;
  return false;
}

bool maParyMiesiacaIRoku(const std::string& format) {
  for (const std::string_view m : {"MM", "mm"}) {
    for (const std::string_view sep : {"/", "-"}) {
      for (const std::string_view r : {"RRRR", "RR", "YYYY", "YY"}) {
        std::string miesiacPierwszy(m);
        miesiacPierwszy.append(sep).append(r);
        std::string rokPierwszy(r);
        rokPierwszy.append(sep).append(m);
        if (format.find(miesiacPierwszy) != std::string::npos ||
            format.find(rokPierwszy) != std::string::npos)
          return true;
      }
    }
  }
  return false;
}

}  // namespace

std::string N::format(std::optional<int>) { return kFormat; }

bool N::formatZawieraMiesiac(std::optional<int> rok) { return zawiera(format(rok), {"MM", "mm"}); }

int N::preferowanaNumeracja(std::optional<int>) { return 0; }

std::string N::zrob(int rok, int miesiac, long long numer, const std::optional<std::string>& trzeciCzlon,
                    const std::optional<std::string>& format) {
  std::string wynik = format ? *format : N::format(rok);
  const std::string liczba = std::to_string(numer);
  for (int dlugosc = 5; dlugosc >= 2; --dlugosc) {
    zamien(wynik, std::string(dlugosc, 'N'), platform::StrZero(numer, dlugosc));
    zamien(wynik, std::string(dlugosc, 'n'), liczba);
  }
  zamien(wynik, "MM", platform::StrZero(miesiac, 2));
  zamien(wynik, "mm", std::to_string(miesiac));
  zamien(wynik, "RRRR", platform::StrZero(rok, 4));
  zamien(wynik, "YYYY", platform::StrZero(rok, 4));
  zamien(wynik, "RR", platform::StrZero(rok % 100, 2));
  zamien(wynik, "YY", platform::StrZero(rok % 100, 2));
  const std::string trzeci = platform::AllTrim(trzeciCzlon.value_or(""));
  zamien(wynik, "CCCCCCCCC", trzeci);
  wynik = platform::AllTrim(wynik);
  while (!wynik.empty() && wynik.back() == '/') wynik.pop_back();
  return wynik;
}

std::string N::wyodrebnij(const std::optional<std::string>& tekst, char czesc,
                          const std::optional<std::string>& format) {
  const std::string numerTekst = platform::AllTrim(tekst ? *tekst : platform::FieldC("FAKTURA"));
  const std::string f = platform::AllTrim(format ? *format : N::format());
  if (czesc == 'R' && f.find("YY") != std::string::npos) czesc = 'Y';
  const std::string wielkie = platform::Upper(f);
  auto pierwsze = [&](std::initializer_list<const char*> wzorce) -> size_t {
    for (const char* w : wzorce)
      if (const size_t p = wielkie.find(w); p != std::string::npos) return p + 1;
    return 0;
  };
  size_t oczekiwana = 0;
  switch (czesc) {
    case 'Y':
      oczekiwana = pierwsze({"YYYY", "YY"});
      break;
    case 'R':
      oczekiwana = pierwsze({"RRRR", "RR"});
      break;
    case 'C':
      oczekiwana = pierwsze({"CCCCCCCCC"});
      break;
    case 'M':
      oczekiwana = pierwsze({"MM"});
      break;
    default:
      oczekiwana = pierwsze({"NNNNN", "NNNN", "NNN", "NN"});
      break;
  }
  std::string zebrane;
  size_t pozycja = 1;
  for (const char znak : numerTekst) {
    if (znak == '/' || znak == '-') {
      while (pozycja <= f.size() && f[pozycja - 1] != '/' && f[pozycja - 1] != '-') ++pozycja;
      if (czesc == 'C' && !zebrane.empty()) break;
    } else if (pozycja <= f.size() && wielkie[pozycja - 1] == czesc) {
      if (pozycja == oczekiwana) {
        zebrane += znak;
        ++oczekiwana;
      } else if (oczekiwana == 0) {
        zebrane += znak;
      }
    }
    if (++pozycja > f.size()) break;
  }
  return zebrane;
}

long long N::numer(const std::optional<std::string>& tekst, const std::optional<std::string>& format) {
  return WartoscTekstu(wyodrebnij(tekst, 'N', format));
}

int N::miesiac(const std::optional<std::string>& tekst, const std::optional<std::string>& format) {
  return static_cast<int>(WartoscTekstu(wyodrebnij(tekst, 'M', format)));
}

int N::rok(const std::optional<std::string>& tekst, const std::optional<std::string>& format) {
  const auto r = static_cast<int>(WartoscTekstu(wyodrebnij(tekst, 'R', format)));
  return r >= 0 && r <= 99 ? r + 2000 : r;
}

std::string N::trzeciCzlon(const std::optional<std::string>& tekst,
                           const std::optional<std::string>& format) {
  return wyodrebnij(tekst, 'C', format);
}

std::string N::indeks(const platform::Value& rok, std::optional<int> miesiac,
                      std::optional<long long> numer) {
  int r = 0;
  int m = miesiac.value_or(0);
  if (!rok.isNumber()) {
    const std::string tekst = platform::FieldC(kolumny::DOKUMENT::NUMER_DOK);
    if (platform::AllTrim(tekst).empty()) return "00000000000";
    const int rokDaty = platform::FieldD(kolumny::DOKUMENT::DATA_DOK).year();
    const std::string f = format(rokDaty);
    r = N::rok(tekst, f);
    m = preferowanaNumeracja(rokDaty) == 0 ? 0 : N::miesiac(tekst, f);
    numer = N::numer(tekst, f);
  } else {
    r = static_cast<int>(rok.asNumber().toLongLong());
    if (preferowanaNumeracja(r) == 0) m = 0;
    if (!numer) return platform::StrZero(r, 4) + platform::StrZero(m, 2);
  }
  return platform::StrZero(r, 4) + platform::StrZero(m, 2) + platform::StrZero(*numer, 5);
}

std::string N::doWyszukiwania(const std::string& tekst) {
  return platform::Fill(platform::AllTrim(tekst), 30);
}

bool N::walidujFormat(const std::string& format, int preferowana) {
  const char* blad = nullptr;
  if (!zawiera(format, {"NNNNN", "NNNN", "NNN", "NN", "nnnnn", "nnnn", "nnn", "nn"})) {
    blad =
        "Pole formatu numeru faktury musi zawierać numer faktury (od 2 do 5 znaków \"N\" lub \"n\" pod "
        "rząd).";
  } else if (!zawiera(format, {"RRRR", "RR", "YYYY", "YY"})) {
    blad = "Pole formatu numeru faktury musi zawierać przynajmniej rok w formacie \"RR\" lub \"RRRR\".";
  } else if (zawiera(format, {"RRRRR"})) {
    blad =
        "Pole formatu numeru faktury nie może zawierać \"RRRRR\", jeżeli chcesz użyć litery \"R\" w numerze "
        "faktury przy roku użyj liter \"YYYY\" aby wskazać w których miejscach ma być umieszczony rok np. "
        "\"RYYYY\" lub \"YYYYR\".";
  } else if (preferowana == 1 && !maParyMiesiacaIRoku(format)) {
    blad =
        "Ponieważ wybrana została preferowana numeracja faktur odrębna dla każdego miesiąca to pole formatu "
        "numeru faktury musi zawierać miesiąc \"MM\" lub \"mm\" przed rokiem lub po roku i być rozdzielony "
        "znakiem \"/\" lub \"-\" np. \"mm/RRRR\" lub \"RR/MM\".";
  } else if (zawiera(format, {"mm", "MM"}) && !maParyMiesiacaIRoku(format)) {
    blad =
        "Jeżeli użyty jest miesiąc \"MM\" lub \"mm\" musi on występować przed rokiem lub po roku i być "
        "rozdzielony znakiem \"/\" lub \"-\" np. \"mm/RRRR\" lub \"RR/MM\".";
  }
  if (!blad) return true;
  platform::Niepowodzenie(blad);
  return false;
}

namespace {

using Tekst = std::optional<std::string>;

const platform::ClassRegistrar kRejestracja{platform::ClassDef("NumerDokumentuSrodkaTrwalego")
                                                .classMethod("format", &N::format)
                                                .classMethod("formatZawieraMiesiac", &N::formatZawieraMiesiac)
                                                .classMethod("preferowanaNumeracja", &N::preferowanaNumeracja)
                                                .classMethod("zrob", &N::zrob)
                                                .classMethod("numer", &N::numer)
                                                .classMethod("miesiac", &N::miesiac)
                                                .classMethod("rok", &N::rok)
                                                .classMethod("trzeciCzlon", &N::trzeciCzlon)
                                                .classMethod("indeks", &N::indeks)
                                                .classMethod("doWyszukiwania", &N::doWyszukiwania)
                                                .classMethod("walidujFormat", &N::walidujFormat)};

}  // namespace

}  // namespace podstawy
