// Attachment owners of stock documents.
#include "podstawy/stock/FunkcjeZalacznikowDokumentowMagazynowych.h"

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace podstawy {

// Builds the two texts that name the owner of a stock document's attachments: a constant kind and
// an identifier of one document. The identifier is the document's number in printed form followed
// by its uid, and each part the caller leaves out is first read from the current row.
std::string FunkcjeZalacznikowDokumentowMagazynowych::obiekt() { return "Dokument magazynowy"; }

std::string FunkcjeZalacznikowDokumentowMagazynowych::identyfikator(
    std::optional<int> rok, std::optional<std::string> symbol, std::optional<int> miesiac,
    std::optional<long long> numer, std::optional<std::string> faktura, std::optional<std::string> uid) {
  using namespace platform;
  if (!rok) rok = static_cast<int>(FieldN(kolumny::OBROTYD::ROK).toLongLong());
  if (!symbol) symbol = FieldC(kolumny::OBROTYD::SYMBOL);
  if (!miesiac) miesiac = static_cast<int>(FieldN(kolumny::OBROTYD::MIESIAC).toLongLong());
  if (!numer) numer = FieldN(kolumny::OBROTYD::NUMER).toLongLong();
  if (!faktura) faktura = FieldC(kolumny::OBROTYD::FAKTURA);
  if (!uid) uid = FieldC(kolumny::OBROTYD::UID);
  // The choice rests on the invoice text, whether given or read: when it is blank, the number is
  // built from the other four values alone.
  std::string tekst = AllTrim(*faktura).empty()
                          ? FunkcjeMagazynu::pelenNumer(*rok, *symbol, *miesiac, *numer)
                          : FunkcjeMagazynu::numerDokumentu(*rok, *symbol, *miesiac, *numer, *faktura);
  // Runs before the uid is appended, so the uid goes into the result unchanged.
  for (char& c : tekst)
    if (c == '\\' || c == '/') c = '-';
  return tekst + "-" + *uid;
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("FunkcjeZalacznikowDokumentowMagazynowych")
        .classMethod("obiekt", &FunkcjeZalacznikowDokumentowMagazynowych::obiekt)
        .classMethod("identyfikator", &FunkcjeZalacznikowDokumentowMagazynowych::identyfikator)};
}  // namespace

}  // namespace podstawy
