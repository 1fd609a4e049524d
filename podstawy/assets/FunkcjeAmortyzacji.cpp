// An asset's values and write-offs read from the year tables, the month texts and the class as the
// fixed-asset module reaches it by name, FunkcjeAmortyzacji().
#include "podstawy/assets/FunkcjeAmortyzacji.h"

#include <algorithm>

#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/AMORTYZ.h"
#include "platform/data/dictionary/DOKUMENT.h"
#include "platform/data/dictionary/SRODKI.h"
#include "platform/data/dictionary/WSST.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/HostContext.h"
#include "podstawy/assets/MiesiacAmortyzacji.h"
#include "podstawy/common/DaneRoczne.h"

namespace podstawy {

using platform::Decimal;
using platform::Value;
namespace S = kolumny::SRODKI;
namespace A = kolumny::AMORTYZ;
namespace D = kolumny::DOKUMENT;

namespace {

enum class Wariant { Pelna, Rozliczona, Zwykla };

Decimal wartoscPoczatkowa(Wariant wariant, const std::string& nrInwen, const Decimal& wartosc,
                          const platform::Date& dataZakupu) {
  if (platform::AllTrim(nrInwen).empty()) return Decimal(0);
  Decimal suma = wartosc;
  const int pierwszy = dataZakupu.isEmpty() ? 2000 : dataZakupu.year();
  for (int rok = pierwszy; rok <= platform::host().RokKsiegowy; ++rok) {
    if (!FunkcjeAmortyzacji::rokZDanymi(rok)) continue;
    platform::KontekstZbioru q;
    if (!q.zapytanie("FROM DOKUMENT WHERE ROK={1} AND NR_INWEN={2}", {Value(rok), Value(nrInwen)})) continue;
    while (q.nastepny()) {
      if (wariant == Wariant::Rozliczona && !platform::FieldL(D::ROZLICZ)) break;
      const std::string rodzaj = platform::FieldC(D::DOKUMENT);
      if (rodzaj == "MT") suma += platform::FieldN(D::WARTOSC);
      if (rodzaj == "PK") suma += platform::FieldN(D::ZM_WINWEN);
      if (rodzaj == "LT" && wariant == Wariant::Zwykla) suma -= platform::FieldN(D::WARTOSC);
    }
  }
  return suma > Decimal(0) ? suma : Decimal(0);
}

Decimal nieUjemna(const Decimal& kwota) { return std::max(kwota, Decimal(0)); }

}  // namespace

std::string FunkcjeAmortyzacji::tabela(int rok, std::optional<int> miesiac, const std::string& nazwa) {
  if (nazwa != "SRODKI" && nazwa != "AMORTYZ" && nazwa != "DOKUMENT")
    platform::Diagnostyka::asercja(false, "Nieprawidłowa tabela " + nazwa);
  std::string sciezka = platform::host().KatalogKorzenia + platform::StrZero(rok, 4) + "\\";
  if (miesiac) sciezka += "ST-" + platform::StrZero(*miesiac, 2) + "\\";
  return sciezka + nazwa;
}

Decimal FunkcjeAmortyzacji::WartoscPoczatkowaPelna(const std::string& nrInwen, const Decimal& wartosc,
                                                   const platform::Date& dataZakupu) {
  return wartoscPoczatkowa(Wariant::Pelna, nrInwen, wartosc, dataZakupu);
}

Decimal FunkcjeAmortyzacji::WartoscPoczatkowaRozliczona(const std::string& nrInwen, const Decimal& wartosc,
                                                        const platform::Date& dataZakupu) {
  return wartoscPoczatkowa(Wariant::Rozliczona, nrInwen, wartosc, dataZakupu);
}

Decimal FunkcjeAmortyzacji::WartoscPoczatkowa(const std::string& nrInwen, const Decimal& wartosc,
                                              const platform::Date& dataZakupu) {
  return wartoscPoczatkowa(Wariant::Zwykla, nrInwen, wartosc, dataZakupu);
}

Decimal FunkcjeAmortyzacji::WartoscInwentarzowa(const std::string& nrInwen, const Decimal& wartosc,
                                                const Decimal& umorzenie, const platform::Date& dataZakupu) {
  return nieUjemna(WartoscPoczatkowa(nrInwen, wartosc, dataZakupu) - umorzenie);
}

Decimal FunkcjeAmortyzacji::WartoscInwentarzowaRozliczona(const std::string& nrInwen, const Decimal& wartosc,
                                                          const Decimal& umorzenie,
                                                          const platform::Date& dataZakupu) {
  return nieUjemna(WartoscPoczatkowaRozliczona(nrInwen, wartosc, dataZakupu) - umorzenie);
}

bool FunkcjeAmortyzacji::rokZDanymi(int rok) {
  return rok == platform::host().RokKsiegowy || DaneRoczne::istnieje(rok);
}

std::optional<Decimal> FunkcjeAmortyzacji::PrzygotujKUP(const std::string& nrInwen, std::optional<int> rok) {
  const int r = rok.value_or(platform::host().RokKsiegowy);
  platform::KontekstZbioru q;
  if (!rokZDanymi(r) ||
      !q.zapytanie("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", {Value(r), Value(nrInwen)}))
    return std::nullopt;
  return platform::FieldL(S::KUP) ? platform::FieldN(S::KUP_PROC) : Decimal(100);
}

Decimal FunkcjeAmortyzacji::WartoscOdpisowAmortyzacyjnychWRoku(const std::string& nrInwen,
                                                               std::optional<int> rok,
                                                               std::optional<bool> kup) {
  const int r = rok.value_or(platform::host().RokKsiegowy);
  const Decimal udzial = kup.value_or(false) ? PrzygotujKUP(nrInwen, r).value_or(Decimal(100)) : Decimal(100);
  Decimal suma;
  platform::KontekstZbioru q;
  if (!rokZDanymi(r) ||
      !q.zapytanie("FROM AMORTYZ WHERE ROK={1} AND NR_INWEN={2}", {Value(r), Value(nrInwen)}))
    return suma;
  while (q.nastepny()) {
    const Decimal odpis = platform::FieldN(A::WARTOSC);
    suma += udzial < Decimal(100) ? platform::Zaokraglij(odpis * udzial / Decimal(100), 2) : odpis;
  }
  return suma;
}

Decimal FunkcjeAmortyzacji::WartoscOdpisowAmortyzacyjnychDoRokuWlacznie(const std::string& nrInwen,
                                                                        std::optional<int> rok,
                                                                        std::optional<bool> kup) {
  const int r = rok.value_or(platform::host().RokKsiegowy);
  const bool tylkoKup = kup.value_or(false);
  // Without a date of taking into use the walk covers the year alone.
  int pierwszy = r;
  {
    platform::KontekstZbioru q;
    if (rokZDanymi(r) &&
        q.zapytanie("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", {Value(r), Value(nrInwen)}) &&
        !platform::FieldD(S::DATA_PRZ).isEmpty())
      pierwszy = std::min(r, platform::FieldD(S::DATA_PRZ).year());
  }
  Decimal suma;
  Decimal wprowadzone;
  for (int rokOdpisow = r; rokOdpisow >= pierwszy; --rokOdpisow) {
    suma += WartoscOdpisowAmortyzacyjnychWRoku(nrInwen, rokOdpisow, tylkoKup);
    platform::KontekstZbioru q;
    if (!rokZDanymi(rokOdpisow) ||
        !q.zapytanie("FROM DOKUMENT WHERE ROK={1} AND NR_INWEN={2}", {Value(rokOdpisow), Value(nrInwen)}))
      continue;
    while (q.nastepny()) {
      const std::string rodzaj = platform::FieldC(D::DOKUMENT);
      if (rodzaj == "OT") wprowadzone = Decimal(0);
      if (rodzaj != "BO") continue;
      wprowadzone = platform::FieldN(D::UMORZENIE);
      if (!tylkoKup) continue;
      const Decimal udzial = PrzygotujKUP(nrInwen, rokOdpisow).value_or(Decimal(100));
      if (udzial < Decimal(100)) wprowadzone = platform::Zaokraglij(wprowadzone * udzial / Decimal(100), 2);
    }
  }
  return suma + wprowadzone;
}

Value FunkcjeAmortyzacji::OstatniMiesiacAmortyzacji() {
  platform::KontekstZbioru t;
  if (!t.otworz("AMORTYZ")) return {};
  platform::UstawPorzadek(1);
  platform::GoBottom();
  return platform::Eof() ? Value() : Value(platform::FieldN(A::MSC_AMO));
}

bool FunkcjeAmortyzacji::BylaAmortyzacja() {
  platform::KontekstZbioru t;
  if (!t.otworz("SRODKI")) return false;
  for (platform::GoTop(); !platform::Eof(); platform::Skip(1))
    if (!platform::FieldD(S::DATA_OAM).isEmpty()) return true;
  return false;
}

bool FunkcjeAmortyzacji::BylaAmortyzacjaDlaSrodka(const std::string& nrInwen) {
  platform::KontekstZbioru q;
  return q.zapytanie("FROM AMORTYZ WHERE ROK={1} AND NR_INWEN={2}",
                     {Value(platform::host().RokKsiegowy), Value(nrInwen)});
}

std::string FunkcjeAmortyzacji::SlownyMiesiacAmortyzacji(const std::string& miesiac) {
  const MiesiacAmortyzacji m = MiesiacAmortyzacji::zTekstu(miesiac);
  return platform::MiesiacE(std::clamp(m.miesiac, 1, 12)) + " " + platform::AllTrim(miesiac.substr(0, 4));
}

std::string FunkcjeAmortyzacji::NumerycznyMiesiacAmortyzacji(const Value& miesiac, std::optional<int> rok) {
  const auto m = MiesiacAmortyzacji::zWartosci(miesiac, rok.value_or(platform::host().RokKsiegowy));
  return m ? m->tekst() : std::string();
}

std::string FunkcjeAmortyzacji::NastepnyNumerycznyMiesiacAmortyzacji(const Value& miesiac,
                                                                     std::optional<int> rok) {
  const auto m = MiesiacAmortyzacji::zWartosci(miesiac, rok.value_or(platform::host().RokKsiegowy));
  return m ? m->nastepny().tekst() : std::string();
}

int FunkcjeAmortyzacji::liczbaMiesiecy() {
  if (platform::FieldL(S::SEZONR)) return 12;
  const std::string pola = platform::FieldC(S::SEZON);
  const std::string_view sezon = std::string_view(pola).substr(0, 12);
  const auto ile = static_cast<int>(std::count(sezon.begin(), sezon.end(), 'T'));
  return ile == 0 ? 12 : ile;
}

std::string FunkcjeAmortyzacji::CzestotliwoscOdpisu(const std::optional<std::string>& kod) {
  std::string k = kod ? *kod : platform::FieldC(S::CZEST_O);
  if (k == "M" || k == " " || k.empty()) return "miesięczna";
  if (k == "K") return "kwartalna";
  if (k == "R") return "roczna";
  return k;
}

Decimal FunkcjeAmortyzacji::limitDeMinimis(std::optional<int> rok) {
  const int r = rok.value_or(platform::host().RokKsiegowy);
  platform::KontekstZbioru q;
  if (!rokZDanymi(r) || !q.zapytanie("FROM WSST WHERE ROK={1}", {Value(r)})) return Decimal(999999999);
  return platform::FieldN(kolumny::WSST::LIMITDM);
}

namespace {

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("FunkcjeAmortyzacji")
        .classMethod("tabela", &FunkcjeAmortyzacji::tabela)
        .classMethod("WartoscPoczatkowaPelna", &FunkcjeAmortyzacji::WartoscPoczatkowaPelna)
        .classMethod("WartoscPoczatkowaRozliczona", &FunkcjeAmortyzacji::WartoscPoczatkowaRozliczona)
        .classMethod("WartoscPoczatkowa", &FunkcjeAmortyzacji::WartoscPoczatkowa)
        .classMethod("WartoscInwentarzowa", &FunkcjeAmortyzacji::WartoscInwentarzowa)
        .classMethod("WartoscInwentarzowaRozliczona", &FunkcjeAmortyzacji::WartoscInwentarzowaRozliczona)
        .classMethod("OstatniMiesiacAmortyzacji", &FunkcjeAmortyzacji::OstatniMiesiacAmortyzacji)
        .classMethod("BylaAmortyzacja", &FunkcjeAmortyzacji::BylaAmortyzacja)
        .classMethod("BylaAmortyzacjaDlaSrodka", &FunkcjeAmortyzacji::BylaAmortyzacjaDlaSrodka)
        .classMethod("WartoscOdpisowAmortyzacyjnychWRoku",
                     &FunkcjeAmortyzacji::WartoscOdpisowAmortyzacyjnychWRoku)
        .classMethod("WartoscOdpisowAmortyzacyjnychDoRokuWlacznie",
                     &FunkcjeAmortyzacji::WartoscOdpisowAmortyzacyjnychDoRokuWlacznie)
        .classMethod("przelicz", &FunkcjeAmortyzacji::przelicz)
        .classMethod("SlownyMiesiacAmortyzacji", &FunkcjeAmortyzacji::SlownyMiesiacAmortyzacji)
        .classMethod("NumerycznyMiesiacAmortyzacji", &FunkcjeAmortyzacji::NumerycznyMiesiacAmortyzacji)
        .classMethod("NastepnyNumerycznyMiesiacAmortyzacji",
                     &FunkcjeAmortyzacji::NastepnyNumerycznyMiesiacAmortyzacji)
        .classMethod("liczbaMiesiecy", &FunkcjeAmortyzacji::liczbaMiesiecy)
        .classMethod("limitDeMinimis", &FunkcjeAmortyzacji::limitDeMinimis)
        .classMethod("dataZakonczeniaAmortyzacji", &FunkcjeAmortyzacji::dataZakonczeniaAmortyzacji)
        .classMethod("CzyFirmaZawieszona", &FunkcjeAmortyzacji::CzyFirmaZawieszona)
        .classMethod("CzestotliwoscOdpisu", &FunkcjeAmortyzacji::CzestotliwoscOdpisu)
        .classMethod("WartoscInwentarzowaSrodkaTrwalego",
                     &FunkcjeAmortyzacji::WartoscInwentarzowaSrodkaTrwalego)};

}  // namespace

}  // namespace podstawy
