// The text fields of the current stock-document row: the correction reason of a header, and the
// description, name and classification symbol of a line with their before-correction copies.
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/ports/FakturaUzupelnij.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/dictionary/OBROTYT.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace podstawy {

namespace {
// Gives one call both meanings: a text value is written to the column and returned, anything else
// reads the column. The short methods only choose the column, so they work on whichever row is
// current. The correction reason and the description can also be read from a row that is not
// current, through a query of their own.
std::string pole(const platform::Value& tekst, const platform::Column& kolumna) {
  if (tekst.isText()) {
    platform::FieldPut(kolumna, tekst.asText());
    return tekst.asText();
  }
  return platform::FieldC(kolumna);
}
}  // namespace

std::string FunkcjeMagazynu::POWOD_K(const platform::Value& tekst) {
  using namespace platform;
  // Text goes straight to the column, so the header must be current when writing. Only reading can
  // fall through to the lookup below.
  if (tekst.isText() || IsFieldVar(kolumny::OBROTYD::POWOD_K)) return pole(tekst, kolumny::OBROTYD::POWOD_K);
  // A line or another row of the document: the header by its key.
  const Params klucz{FieldN(kolumny::OBROTYD::ROK), FieldC(kolumny::OBROTYD::SYMBOL),
                     FieldN(kolumny::OBROTYD::MIESIAC), FieldN(kolumny::OBROTYD::NUMER)};
  KontekstZbioru obszar;
  if (!obszar.zapytanie("FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}", klucz))
    return "";
  return FieldC(kolumny::OBROTYD::POWOD_K);
}

std::string FunkcjeMagazynu::OPIS(const platform::Value& tekst, std::optional<std::string> tabela,
                                  std::optional<bool> zamienZmienne) {
  using namespace platform;
  // Writing ignores the table name and the replacement flag; both matter only when reading.
  if (tekst.isText()) return pole(tekst, kolumny::OBROTYT::OPIS);
  std::string opis;
  const std::string nazwa = tabela ? Upper(AllTrim(*tabela)) : std::string();
  if (nazwa.empty() || nazwa == Upper(Alias())) {
    opis = FieldC(kolumny::OBROTYT::OPIS);
  } else {
    // The record number has to be taken before the new area is opened, while the original row is
    // still current. If the named table has no row with that ID, the description stays empty.
    const long long id = XqlRecNo();
    KontekstZbioru obszar;
    if (obszar.zapytanie("FROM " + nazwa + " WHERE ID={1}", {id})) opis = FieldC(kolumny::OBROTYT::OPIS);
  }
  // Replacement changes only the returned copy; the stored field keeps its variables.
  if (zamienZmienne.value_or(false)) opis = ports::FakturaUzupelnij::zmienTekst(opis);
  return opis;
}

std::string FunkcjeMagazynu::OPIS_RZ(const platform::Value& t) { return pole(t, kolumny::OBROTYT::OPIS_RZ); }
std::string FunkcjeMagazynu::NAZWA(const platform::Value& t) { return pole(t, kolumny::OBROTYT::NAZWA); }
std::string FunkcjeMagazynu::NAZWA_RZ(const platform::Value& t) {
  return pole(t, kolumny::OBROTYT::NAZWA_RZ);
}
std::string FunkcjeMagazynu::SWW(const platform::Value& t) { return pole(t, kolumny::OBROTYT::SWW); }
std::string FunkcjeMagazynu::SWW_RZ(const platform::Value& t) { return pole(t, kolumny::OBROTYT::SWW_RZ); }

}  // namespace podstawy
