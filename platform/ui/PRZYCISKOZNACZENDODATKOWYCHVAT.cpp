// The button of a document's additional VAT marks.
#include "platform/ui/PRZYCISKOZNACZENDODATKOWYCHVAT.h"

#include <algorithm>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/PrzyciskZIkona.h"

namespace platform {

PRZYCISKOZNACZENDODATKOWYCHVAT::PRZYCISKOZNACZENDODATKOWYCHVAT(Control& parent, Point position,
                                                               std::optional<Size> size)
    : Button(parent, position, size, "Brak oznaczeń", 0) {
  activate = [this] { wybierz(); };
}

const std::vector<std::string>& PRZYCISKOZNACZENDODATKOWYCHVAT::znaneTagiPola() {
  static const std::vector<std::string> tagi = [] {
    std::vector<std::string> t;
    for (int n = 1; n <= 13; ++n) t.push_back((n < 10 ? "GTU_0" : "GTU_") + std::to_string(n));
    for (const char* p : {"SW", "EE", "WSTO_EE", "IED", "TP", "TT_WNT", "TT_D", "MR_T", "MR_UZ", "I_42",
                          "I_63", "B_SPV", "B_SPV_DOST", "B_MPV_PROW"}) {
      t.emplace_back(p);
    }
    return t;
  }();
  return tagi;
}

void PRZYCISKOZNACZENDODATKOWYCHVAT::wczytaj() {
  zaznaczone_.clear();
  if (Wybrany() == 0 || Eof()) {
    pokaz();
    return;
  }
  for (const std::string& tag : znaneTagiPola()) {
    if (IsFieldVar(tag) && FieldL(tag)) zaznaczone_.insert(tag);
  }
  pokaz();
}

void PRZYCISKOZNACZENDODATKOWYCHVAT::zapisz() const {
  for (const std::string& tag : znaneTagiPola()) {
    if (IsFieldVar(tag)) FieldPut(tag, zaznaczone_.count(tag) != 0);
  }
}

std::string PRZYCISKOZNACZENDODATKOWYCHVAT::pobierzZawartosc() const {
  std::string tekst;
  for (const std::string& tag : znaneTagiPola()) {
    if (zaznaczone_.count(tag)) tekst += (tekst.empty() ? "" : ",") + tag;
  }
  return tekst;
}

void PRZYCISKOZNACZENDODATKOWYCHVAT::ustawZawartosc(const std::string& tekst) {
  zaznaczone_.clear();
  const auto& tagi = znaneTagiPola();
  for (const std::string& kawalek : Split(tekst, ",")) {
    const std::string tag = AllTrim(kawalek);
    if (std::find(tagi.begin(), tagi.end(), tag) != tagi.end()) zaznaczone_.insert(tag);
  }
  pokaz();
}

void PRZYCISKOZNACZENDODATKOWYCHVAT::pokaz() {
  const std::string tekst = pobierzZawartosc();
  setCaption(tekst.empty() ? "Brak oznaczeń" : Replace(tekst, ",", ", "));
}

void PRZYCISKOZNACZENDODATKOWYCHVAT::wybierz() {
  const auto& tagi = znaneTagiPola();
  const int wiersze = static_cast<int>((tagi.size() + 2) / 3);
  OknoModalne okno(Size{420, 45 + 25 * wiersze}, "Oznaczenia dokumentu");
  okno.create();
  auto& o = okno.drawingArea();
  std::vector<POLEZAZNACZENIA*> pola;
  for (size_t i = 0; i < tagi.size(); ++i) {
    const int x = 10 + 135 * static_cast<int>(i % 3);
    const int y = 45 + 25 * (wiersze - 1 - static_cast<int>(i / 3));
    auto& p = o.add<POLEZAZNACZENIA>(Point{x, y}, tagi[i]);
    p.create();
    p.UstawDana(zaznaczone_.count(tagi[i]) != 0);
    pola.push_back(&p);
  }
  auto& ok = o.add<PrzyciskZIkona>(Point{105, 10}, Size{100, 25}, "OK", 9);
  ok.activate = [&] {
    zaznaczone_.clear();
    for (size_t i = 0; i < tagi.size(); ++i) {
      if (pola[i]->PobierzDana().toLogical()) zaznaczone_.insert(tagi[i]);
    }
    pokaz();
    okno.destroy();
  };
  ok.create();
  auto& anuluj = o.add<PrzyciskZIkona>(Point{215, 10}, Size{100, 25}, "Anuluj", 24);
  anuluj.activate = [&] { okno.destroy(); };
  anuluj.create();
  okno.show();
}

}  // namespace platform
