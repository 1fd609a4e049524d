// Lump-sum rates of a year and their codes.
#include "podstawy/documents/StawkiRyczaltu.h"

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/FunctionRegistry.h"
#include "podstawy/common/Host.h"
#include "podstawy/common/KolumnyWykonania.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace podstawy {

using platform::Decimal;

namespace {

constexpr std::string_view kRokRyczaltu = "FROM ROK WHERE ROK_KS={1}";

int czytajStawki(StawkiRyczaltu& stawki) {
  int ile = 0;
  for (int i = 1; i <= kolumnyWykonania::kSlotyRyczaltu; ++i) {
    stawki[static_cast<size_t>(i - 1)] = platform::FieldN(kolumnyWykonania::slotRyczaltu("STAWKAR", i));
    if (!stawki[static_cast<size_t>(i - 1)].isZero()) ++ile;
  }
  return ile;
}

}  // namespace

int POBIERZSTAWKI(StawkiRyczaltu& stawki, std::string_view tabela, std::optional<int> rok) {
  stawki.fill(Decimal());
  if (!platform::host().Ryczalt && !firma().ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego) return 0;
  const int r = rok.value_or(rokKsiegowy());
  if (tabela.empty() || tabela == "ROK") {
    platform::KontekstZbioru q;
    q.zapytanie(kRokRyczaltu, {r});
    return q.otwarty() ? czytajStawki(stawki) : 0;
  }
  platform::KontekstZbioru kontekst;
  if (!kontekst.otworz(tabela, 1, r)) return 0;
  const int ile = czytajStawki(stawki);
  kontekst.zamknij();
  return ile;
}

std::vector<std::pair<std::string, Decimal>> POBIERZSTRUKTURERYCZALTU() {
  std::vector<std::pair<std::string, Decimal>> struktura;
  platform::KontekstZbioru q;
  q.zapytanie(kRokRyczaltu, {rokKsiegowy()});
  if (!q.otwarty()) return struktura;
  for (int i = 1; i <= 9; ++i) {
    for (std::string_view nazwa : {"STAWKAR", "SUMAR"}) {
      const std::string pole = kolumnyWykonania::slotRyczaltu(nazwa, i);
      struktura.emplace_back(pole, platform::FieldN(pole));
    }
  }
  return struktura;
}

int STAWKARYCZALTUBAZADOCOMBO(int kod) {
  if (kod <= 0 || kod == 5 || kod > 10) return 10;
  if (kod > 5) return kod - 1;
  return kod;
}

int STAWKARYCZALTUCOMBODOBAZA(int pozycja) {
  if (pozycja == 10) return 5;
  if (pozycja >= 5) return pozycja + 1;
  return pozycja;
}

std::string STAWKARYCZALTUFORMATUJ(int kod, const std::optional<StawkiRyczaltu>& stawki) {
  StawkiRyczaltu a{};
  if (stawki) {
    a = *stawki;
  } else {
    POBIERZSTAWKI(a);
  }
  const int p = STAWKARYCZALTUBAZADOCOMBO(kod);
  if (p <= 0 || p > static_cast<int>(a.size())) return {};
  return platform::StrTrim(a[static_cast<size_t>(p - 1)], 0, 1) + "%";
}

Decimal KWOTAPRZYCHODUOPODATKOWAWGSTAWKI(const Decimal& stawka) {
  const auto struktura = POBIERZSTRUKTURERYCZALTU();
  StawkiRyczaltu a{};
  POBIERZSTAWKI(a);
  for (const auto& [nazwa, wartosc] : struktura) {
    if (wartosc.isZero() || nazwa.substr(0, nazwa.size() - 1) != "STAWKAR") continue;
    const int n = nazwa.back() - '0';  // the slot number, 1 to 9
    if (a[static_cast<size_t>(n - 1)] == stawka) {
      return FunkcjeKsiegowe::wartoscKsiegowa(STAWKARYCZALTUCOMBODOBAZA(n));
    }
  }
  return {};
}

namespace {

using Stawki = std::optional<StawkiRyczaltu>;

const platform::FunctionRegistrar kFunkcje{{
    // The rates go into the array the caller passes (arrays are shared, as a by-reference argument).
    {"POBIERZSTAWKI",
     [](const platform::Value& stawki, const std::optional<std::string>& tabela, std::optional<int> rok) {
       StawkiRyczaltu pobrane{};
       const int ile = POBIERZSTAWKI(pobrane, tabela.value_or(""), rok);
       if (stawki.isArray()) stawki.asArray() = platform::Array(pobrane.begin(), pobrane.end());
       return ile;
     }},
    {"POBIERZSTRUKTURERYCZALTU",
     [] {
       std::vector<platform::Array> pary;
       for (const auto& [nazwa, wartosc] : POBIERZSTRUKTURERYCZALTU()) pary.push_back({nazwa, wartosc});
       return pary;
     }},
    {"STAWKARYCZALTUBAZADOCOMBO", &STAWKARYCZALTUBAZADOCOMBO},
    {"STAWKARYCZALTUCOMBODOBAZA", &STAWKARYCZALTUCOMBODOBAZA},
    {"STAWKARYCZALTUFORMATUJ", &STAWKARYCZALTUFORMATUJ},
    {"KWOTAPRZYCHODUOPODATKOWAWGSTAWKI", &KWOTAPRZYCHODUOPODATKOWAWGSTAWKI},
}};

}  // namespace

}  // namespace podstawy
