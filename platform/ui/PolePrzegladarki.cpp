// The picker over a table and its browser window.
#include "platform/ui/PolePrzegladarki.h"

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/BlokPola.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/Plan.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "platform/ui/UiError.h"

namespace platform {

// The browser over the picker's table: Enter, a double click or "Wybierz" chooses the cursor's row for
// the field and closes; the field's commands stand beside it when the field has them.
class WyborPolaPrzegladarki : public Plan {
 public:
  std::string className() const override { return "WyborPolaPrzegladarki"; }
  explicit WyborPolaPrzegladarki(PolePrzegladarki& pole) : pole_(pole) {
    const std::string tytul = pole.opis.empty() || pole.opis.front().empty() ? pole.plik : pole.opis.front();
    if (!init(nullptr, {560, 400}, tytul, std::nullopt, 1)) return;
    cTabela = pole.plik;
    Przegladarka = &drawingArea().add<PROSTAPRZEGLADARKA>(this, Point{5, 70}, Size{550, 325}, pole.plik);
    Przegladarka->create();
    WorkSpace = Wybrany();
    UstawPorzadek(1);
    for (size_t i = 0; i < pole.pola.size(); ++i) {
      if (i < pole.aBrowsable.size() && !pole.aBrowsable[i]) continue;
      const int szerokosc = i < pole.dlugosc.size() && pole.dlugosc[i] > 0 ? pole.dlugosc[i] : 20;
      Przegladarka->addColumn(BlokPola(pole.pola[i]), szerokosc,
                              i < pole.opis.size() ? pole.opis[i] : pole.pola[i], "C");
    }
    Przegladarka->ItemSelected = [this] { wybierz(); };
    Przegladarka->RefreshAll();
    Przegladarka->skoczNaPoczatek();  // the first row in the key's order
    pole.Przegladarka = Przegladarka;
    Ramka = &drawingArea().add<RAMKAPRZYCISKOW>();
    int przyciski = 1;
    Ramka->dodaj("Wybierz", 9, 0, [this] { Przegladarka->select(); });
    const struct {
      const char* napis;
      int ikona;
      Block PolePrzegladarki::*blok;
    } polecenia[] = {{"Nowy", 1, &PolePrzegladarki::bNowy},
                     {"Edytuj", 8, &PolePrzegladarki::bEdytuj},
                     {"Usuń", 12, &PolePrzegladarki::bUsun}};
    for (const auto& p : polecenia) {
      if (!(pole.*p.blok)) continue;
      ++przyciski;
      Ramka->dodaj(p.napis, p.ikona, 0, [this, blok = p.blok] { polecenie(pole_.*blok); });
    }
    Ramka->rozmiesc(przyciski);
    show();
  }
  void destroy() override {
    if (pole_.Przegladarka == Przegladarka) pole_.Przegladarka = nullptr;
    Plan::destroy();
  }

 private:
  void wybierz() {
    Value kod;
    {
      KontekstZbioru keep;
      Wybierz(WorkSpace);
      if (Eof()) return;
      kod = FieldGet(pole_.pola.front());
    }
    PolePrzegladarki& pole = pole_;
    destroy();
    pole.wybierz(AllTrim(kod.toText()));
  }
  void polecenie(const Block& blok) {
    {
      KontekstZbioru keep;
      Wybierz(WorkSpace);
      blok();
    }
    if (!isDestroyed()) Przegladarka->RefreshAll();
  }

  PolePrzegladarki& pole_;
};

PolePrzegladarki::PolePrzegladarki(Control& parent, Point position, std::optional<Size> size)
    : CatalogueField(parent, position, size, std::string(), Kind::Text) {
  lista = [this] { otworz(); };
}

void PolePrzegladarki::wybierz(const Value& code) {
  pick(code);
  if (value_ == convert(code)) ustawRekord(value_);
}

void PolePrzegladarki::otworz() {
  if (plik.empty() || pola.empty()) return;
  GOkno().adopt(std::make_shared<WyborPolaPrzegladarki>(*this));
}

std::optional<Array> PolePrzegladarki::wiersz(const Value& code) const {
  if (plik.empty() || pola.empty()) return std::nullopt;
  KontekstZbioru keep;
  if (!keep.zapytanie("FROM " + plik + " WHERE " + pola.front() + "={1}", {code})) return std::nullopt;
  Array row;
  for (const std::string& column : pola) row.push_back(FieldGet(column));
  return row;
}

Value PolePrzegladarki::parse(std::string_view text) const {
  Value code = CatalogueField::parse(text);
  if (!code.asText().empty() && !plik.empty() && !wiersz(code))
    throw UiError("Nie ma „" + Shortened(code.asText()) + "” w tabeli " + Upper(plik));
  return code;
}

void PolePrzegladarki::ustawRekord(const Value& code) {
  if (!zapamietany_) {
    poczatkowy_ = Rekord;
    zapamietany_ = true;
  }
  const auto row = code.toText().empty() ? std::nullopt : wiersz(code);
  Rekord = row ? *row : poczatkowy_;
}

void PolePrzegladarki::UstawDana(const Value& value) {
  CatalogueField::UstawDana(value);
  ustawRekord(value_);
}

void PolePrzegladarki::changedByUser(const Value& previous, const Value& current) {
  ustawRekord(current);
  CatalogueField::changedByUser(previous, current);
}

}  // namespace platform
