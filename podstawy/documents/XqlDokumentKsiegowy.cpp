// The document of a contractor and number, journal first.
#include "podstawy/documents/XqlDokumentKsiegowy.h"

#include <string>

#include "platform/data/DataLayer.h"
#include "platform/expr/FunctionRegistry.h"

namespace podstawy {

// Runs one parametrized query on DZIENNIK and then on WPISY, stopping at the first table for which
// Xql answers true.
bool XQLDOKUMENTKSIEGOWY(int rok, std::string_view nazwaSkr, std::string_view numerDok,
                         const std::optional<platform::Date>& data) {
  const std::string warunek = " WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3}";
  platform::Params parametry{rok, std::string(nazwaSkr), std::string(numerDok)};
  std::string zData;
  // An empty date counts as none. Condition {4} and its value are added together, so placeholders
  // and parameters stay in step.
  if (data && !data->isEmpty()) {
    zData = " AND DATA={4}";
    parametry.emplace_back(*data);
  }
  for (const char* tabela : {"DZIENNIK", "WPISY"}) {
    // append changes the string, so each table starts from a fresh one.
    std::string zapytanie = "FROM ";
    if (platform::Xql(zapytanie.append(tabela).append(warunek).append(zData), parametry)) return true;
  }
  return false;
}

namespace {

const platform::FunctionRegistrar kFunkcje{{{"XQLDOKUMENTKSIEGOWY", &XQLDOKUMENTKSIEGOWY}}};

}  // namespace

}  // namespace podstawy
