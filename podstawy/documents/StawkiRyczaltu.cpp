// Lump-sum rates of a year and their codes.
#include "podstawy/documents/StawkiRyczaltu.h"

#include <array>
#include <tuple>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/ROK.h"
#include "platform/expr/FunctionRegistry.h"
#include "podstawy/common/Host.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace podstawy {

using platform::Decimal;

namespace {

// Reads the nine lump-sum rates and their amounts from the year's ROK row and converts between the
// stored rate code and the drop-down position. Positions 1 to 9 are also the slot numbers, so a
// position less one indexes the arrays, while codes part from positions at 5. POBIERZSTAWKI
// supplies the rates to the formatting and to the revenue lookup, and the registrar at the end
// offers the functions by name.
constexpr std::string_view kRokRyczaltu = "FROM ROK WHERE ROK_KS={1}";

namespace R = kolumny::ROK;
// The rate slots of ROK, STAWKAR1 ... STAWKAR9, and the amounts taxed at each, SUMAR1 ... SUMAR9.
const std::array<const platform::Column*, 9> kStawki{&R::STAWKAR1, &R::STAWKAR2, &R::STAWKAR3,
                                                     &R::STAWKAR4, &R::STAWKAR5, &R::STAWKAR6,
                                                     &R::STAWKAR7, &R::STAWKAR8, &R::STAWKAR9};
// Index i here belongs to index i of kStawki; a change of order in one array must be made in the
// other.
const std::array<const platform::Column*, 9> kSumy{&R::SUMAR1, &R::SUMAR2, &R::SUMAR3, &R::SUMAR4, &R::SUMAR5,
                                                   &R::SUMAR6, &R::SUMAR7, &R::SUMAR8, &R::SUMAR9};
static_assert(kStawki.size() == std::tuple_size_v<StawkiRyczaltu>);

// Zero rates keep their places, so the answer is a count and not the last slot in use: 17, 0, 15
// and six zeros give 2, though the third slot is filled.
int czytajStawki(StawkiRyczaltu& stawki) {
  int ile = 0;
  for (size_t i = 0; i < kStawki.size(); ++i) {
    stawki[i] = platform::FieldN(*kStawki[i]);
    if (!stawki[i].isZero()) ++ile;
  }
  return ile;
}

}  // namespace

// A number outside 1 to 9 ends in std::out_of_range from at(): 0 becomes a huge index after the
// cast, 10 becomes index 9.
const platform::Column& kolumnaStawkiRyczaltu(int n) { return *kStawki.at(static_cast<size_t>(n - 1)); }

int POBIERZSTAWKI(StawkiRyczaltu& stawki, std::string_view tabela, std::optional<int> rok) {
  // Cleared before the first return, so a caller who gets 0 does not go on with rates left from an
  // earlier call.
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
  for (size_t i = 0; i < kStawki.size(); ++i) {
    // The rate comes before its amount in each slot, which gives 18 pairs in a fixed order.
    for (const platform::Column* pole : {kStawki[i], kSumy[i]})
      struktura.emplace_back(std::string(pole->name()), platform::FieldN(*pole));
  }
  return struktura;
}

int STAWKARYCZALTUBAZADOCOMBO(int kod) {
  // Code 5, codes below 1 and codes above 10 all land on the last position; code 7 gives 6.
  if (kod <= 0 || kod == 5 || kod > 10) return 10;
  if (kod > 5) return kod - 1;
  return kod;
}

int STAWKARYCZALTUCOMBODOBAZA(int pozycja) {
  // Undoes the conversion above for positions 1 to 10: 6 gives 7 and 10 gives 5. Other values are
  // not checked, so 0 stays 0.
  if (pozycja == 10) return 5;
  if (pozycja >= 5) return pozycja + 1;
  return pozycja;
}

std::string STAWKARYCZALTUFORMATUJ(int kod, const std::optional<StawkiRyczaltu>& stawki) {
  StawkiRyczaltu a{};
  if (stawki) {
    a = *stawki;
  } else {
    // Without rates from the caller they are read anew in each call; pass them when formatting
    // many rows.
    POBIERZSTAWKI(a);
  }
  const int p = STAWKARYCZALTUBAZADOCOMBO(kod);
  // Position 10 lies past the nine rates, so code 5 and codes out of range leave here with the
  // empty text.
  if (p <= 0 || p > static_cast<int>(a.size())) return {};
  return platform::StrTrim(a[static_cast<size_t>(p - 1)], 0, 1) + "%";
}

Decimal KWOTAPRZYCHODUOPODATKOWAWGSTAWKI(const Decimal& stawka) {
  StawkiRyczaltu roku{};
  {
    // The block ends this query before POBIERZSTAWKI opens its own.
    platform::KontekstZbioru q;
    q.zapytanie(kRokRyczaltu, {rokKsiegowy()});
    if (!q.otwarty()) return {};
    for (size_t i = 0; i < kStawki.size(); ++i) roku[i] = platform::FieldN(*kStawki[i]);
  }
  StawkiRyczaltu a{};
  POBIERZSTAWKI(a);
  for (size_t i = 0; i < roku.size(); ++i) {
    // The test for zero keeps an unused slot from matching a rate of 0. The first matching slot
    // wins, and its position is turned into the stored code: index 5 is position 6, so the value
    // of code 7 is asked for.
    if (!roku[i].isZero() && a[i] == stawka)
      return FunkcjeKsiegowe::wartoscKsiegowa(STAWKARYCZALTUCOMBODOBAZA(static_cast<int>(i) + 1));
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
       // The caller's array is replaced as a whole by nine elements, whatever its length was; an
       // argument of another kind is left alone and the count is still answered.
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
