// The printed number of a stock document, as the user sees it in lists and in accounting documents.
#include <string_view>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace podstawy {

namespace {
// Forms the printed number in one of two ways. Documents whose symbol is in this list show the
// symbol and the text of FAKTURA; others are put together from number, month and year. Parts the
// caller leaves out are read from the current row, so the document must be selected unless they
// are passed.
constexpr std::string_view kSymboleFaktur = "FA |KFA|FP |KFP|FW |KFW|RR |KRR|FZ |KFZ|PA |KPA|RA |KRA";

bool symbolFaktury(const std::string& symbol) {
  // The blank test is needed because an empty string is found in any text. The symbol is searched
  // untrimmed, so it must keep its padding, as in "FA ".
  return !platform::AllTrim(symbol).empty() && kSymboleFaktur.find(symbol) != std::string_view::npos;
}
}  // namespace

std::string FunkcjeMagazynu::numerDokumentu(std::optional<int> rok, std::optional<std::string> symbol,
                                            std::optional<int> miesiac, std::optional<long long> numer,
                                            std::optional<std::string> faktura) {
  using namespace platform;
  if (!rok) rok = static_cast<int>(FieldN(kolumny::DZIENNIK::ROK).toLongLong());
  if (!symbol) symbol = FieldC(kolumny::OBROTYD::SYMBOL);
  if (!miesiac) miesiac = static_cast<int>(FieldN(kolumny::OBROTYD::MIESIAC).toLongLong());
  if (!numer) numer = FieldN(kolumny::OBROTYD::NUMER).toLongLong();
  if (symbolFaktury(*symbol)) {
    if (!faktura) faktura = FieldC(kolumny::OBROTYD::FAKTURA);
    return AllTrim(*symbol) + " " + AllTrim(*faktura);
  }
  std::string tekst = AllTrim(*symbol) + " " + std::to_string(*numer);
  // Month 0 is left out of the number: WZ 15/03/2024 with month 3, but WZ 15/2024 with month 0.
  if (*miesiac != 0) tekst += "/" + StrZero(*miesiac, 2);
  return tekst + "/" + std::to_string(*rok);
}

}  // namespace podstawy
