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
#include "platform/ui/DrawingArea.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/PrzyciskZIkona.h"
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
  platform::OknoModalne okno(platform::Size{700, 480}, std::string(kTytulWyboru));
  okno.create();
  auto& obszar = okno.drawingArea();
  auto& lista = obszar.add<platform::Przegladarka>(platform::Point{10, 45}, platform::Size{680, 420});
  lista.Wiersze = 2;
  lista.aArray = std::move(wiersze);
  lista.create();
  const auto kolumna = [&lista](size_t i) {
    return [&lista, i]() -> Value {
      const Value wiersz = lista.wiersz();
      return wiersz.isArray() ? wiersz.asArray()[i] : Value();
    };
  };
  lista.addColumn(kolumna(0), 25, "Kontrahent", "C");
  lista.addColumn(kolumna(1), 8, "Numer\rdokumentu", "C");
  lista.addColumn(kolumna(2), 30, "Numer\rfaktury", "C");
  lista.addColumn(kolumna(3), 10, "Data\rfaktury", "D");
  lista.addColumn(kolumna(4), 13, "Wartość faktury", "N");
  const auto pokazWybrany = [&okno, &lista, pozycje] {
    const int numer = lista.nPos;
    okno.destroy();
    if (numer >= 1 && numer <= static_cast<int>(pozycje.size())) pokaz(pozycje[numer - 1]);
  };
  auto& ok = obszar.add<platform::PrzyciskZIkona>(platform::Point{245, 10}, platform::Size{100, 25}, "OK", 9);
  ok.activate = pokazWybrany;
  ok.create();
  auto& anuluj =
      obszar.add<platform::PrzyciskZIkona>(platform::Point{355, 10}, platform::Size{100, 25}, "Anuluj", 24);
  anuluj.activate = [&okno] { okno.destroy(); };
  anuluj.create();
  lista.itemSelected = pokazWybrany;
  lista.setInputFocus();
  lista.refreshAll();
  okno.show();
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
