// The linked stock-document search and its chooser, also reached by name from the journal's list.
#include "podstawy/stock/WyszukajDokumentMagazynowy.h"

#include <exception>
#include <memory>
#include <string>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Dialogs.h"
#include "podstawy/common/OknoWyboru.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace podstawy {

using platform::Array;
using platform::Value;

namespace {

std::string numerBiezacegoWiersza() {
  if (platform::Wybrany() == 0 || platform::Eof() || platform::FieldPos(kolumny::DZIENNIK::NUMER_DOK) == 0)
    return {};
  return platform::FieldC(kolumny::DZIENNIK::NUMER_DOK);
}

// contractor, printed number, invoice number, invoice date, invoice value; empty when the row is gone
Array wierszWyboru(const OdnosnikDokumentu& dokument) {
  platform::KontekstZbioru zbior;
  zbior.otworz(dokument.tabela);
  if (!zbior.otwarty() || !platform::XqlDbGoto(dokument.rekord)) return {};
  return Array{platform::FieldC(kolumny::DZIENNIK::NAZWA_SKR), FunkcjeMagazynu::numerDokumentu(),
               platform::FieldC(kolumny::OBROTYD::FAKTURA), platform::FieldGet(kolumny::OBROTYD::DATA_FAKT),
               platform::FieldN(kolumny::OBROTYD::WARTOSC_F)};
}

}  // namespace

bool WyszukajDokumentMagazynowy::wyszukaj() {
  try {
    const std::string numer = numerBiezacegoWiersza();
    const auto dokumenty = platform::AllTrim(numer).empty()
                               ? std::vector<OdnosnikDokumentu>{}
                               : FunkcjeMagazynu::wyszukajDokumentMagazynowy(numer);
    if (dokumenty.empty()) {
      platform::Niepowodzenie(kNieZnaleziono);
      return false;
    }
    if (dokumenty.size() == 1) {
      pokaz(dokumenty.front());
    } else {
      wybierz(dokumenty);
    }
    return true;
  } catch (const std::exception& e) {
    platform::Niepowodzenie("Podczas wyszukiwania powiązanego dokumentu magazynowego: " +
                            std::string(e.what()));
    return false;
  }
}

void WyszukajDokumentMagazynowy::wybierz(const std::vector<OdnosnikDokumentu>& dokumenty) {
  // A document deleted meanwhile is left out, so a row of the chooser always stands for its position;
  // with none left there is nothing to choose.
  Array wiersze;
  std::vector<OdnosnikDokumentu> pozycje;
  for (const auto& dokument : dokumenty) {
    Array wiersz = wierszWyboru(dokument);
    if (wiersz.empty()) continue;
    wiersze.emplace_back(std::move(wiersz));
    pozycje.push_back(dokument);
  }
  if (pozycje.empty()) {
    platform::Niepowodzenie(kNieZnaleziono);
    return;
  }
  OknoWyboru(std::string(kTytulWyboru), std::move(wiersze),
             {{25, "Kontrahent", "C"},
              {8, "Numer\rdokumentu", "C"},
              {30, "Numer\rfaktury", "C"},
              {10, "Data\rfaktury", "D"},
              {13, "Wartość faktury", "N"}},
             [pozycje](int numer, const Value&) {
               if (numer >= 1 && numer <= static_cast<int>(pozycje.size())) pokaz(pozycje[numer - 1]);
             });
}

namespace {

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("WyszukajDokumentMagazynowy")
        .inherits("WyszukajDokument")
        .classMethod("wyszukaj", [] { return WyszukajDokumentMagazynowy().wyszukaj(); })
        .classMethod("wybierz", [](const std::vector<OdnosnikDokumentu>& dokumenty) {
          WyszukajDokumentMagazynowy().wybierz(dokumenty);
        })};

}  // namespace

}  // namespace podstawy
