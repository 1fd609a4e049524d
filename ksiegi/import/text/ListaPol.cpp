// Each document of a field-value list: its number and short name found first (the last pair of each
// name decides), then every pair with a value written in its order, the row completed and released
// under the entry options read afresh for the call.
#include "ksiegi/import/text/ListaPol.h"

#include <optional>
#include <set>

#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/options/OpcjeWpisu.h"

namespace ksiegi {

using platform::Value;

namespace {

bool pusta(const Value& lista) {
  return lista.isNil() || (lista.isArray() && lista.asArray().empty()) ||
         (lista.isNumber() && lista.asNumber().isZero());
}

}  // namespace

ListaPol::ListaPol(PlanImportowania& okno, std::string plik) : okno_(okno), plik_(std::move(plik)) {}

int ListaPol::importuj(const Value& lista) {
  if (pusta(lista)) return 0;
  if (!lista.isArray())
    throw BladImportu("Plik „" + plik_ +
                      "”: czytnik nie podał listy dokumentów. Nie zaimportowano dokumentów.");
  const OpcjeWpisu opcje = OpcjeWpisu::wczytaj();
  int ile = 0;
  size_t nr = 0;
  // The documents of one list share a number when a reader splits one into several (an e-invoice's
  // amounts not subject to VAT): each keeps its row.
  std::set<long long> zajete;
  for (const Value& d : lista.asArray()) {
    if (dokument(d, opcje, ++nr, zajete)) ++ile;
  }
  return ile;
}

int ListaPol::importujDokument(const Value& pary) {
  if (pusta(pary)) return 0;
  std::set<long long> zajete;
  return dokument(pary, OpcjeWpisu::wczytaj(), 1, zajete) ? 1 : 0;
}

bool ListaPol::dokument(const Value& pary, const OpcjeWpisu& opcje, size_t nr, std::set<long long>& zajete) {
  // The shape is checked before the row is begun: a bad document leaves nothing behind.
  const auto zly = [&](const std::string& co) {
    return BladImportu("Plik „" + plik_ + "”, dokument " + std::to_string(nr) + ": " + co +
                       " Dokumentu nie zaimportowano.");
  };
  if (!pary.isArray()) throw zly("czytnik nie podał listy pól dokumentu.");
  std::string numer;
  std::string skrot;
  for (const Value& para : pary.asArray()) {
    if (!para.isArray() || para.asArray().size() != 2 || !para.asArray()[0].isText())
      throw zly("czytnik podał pole bez nazwy lub bez wartości.");
    const std::string& nazwa = para.asArray()[0].asText();
    const Value& wartosc = para.asArray()[1];
    if (nazwa == "NUMER_DOK") numer = wartosc.isNil() ? std::string() : wartosc.toText();
    if (nazwa == "NAZWA_SKR") skrot = wartosc.isNil() ? std::string() : wartosc.toText();
  }
  okno_.recAppend(numer, skrot, std::nullopt, zajete);
  for (const Value& para : pary.asArray()) {
    const Value& wartosc = para.asArray()[1];
    if (!wartosc.isNil()) okno_.fieldPut(para.asArray()[0].asText(), wartosc);
  }
  okno_.uzupelnijBrakujaceDaty();
  okno_.uzupelnijBrakujaceKonto();
  okno_.uzupelnijLubPoprawDorv();
  okno_.rozbijNIP();
  if (!okno_.recUnlock(&opcje)) return false;
  zajete.insert(okno_.ostatniWiersz());
  return true;
}

}  // namespace ksiegi
