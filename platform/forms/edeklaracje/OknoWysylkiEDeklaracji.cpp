// The sending window of e-declarations.
#include "platform/forms/edeklaracje/OknoWysylkiEDeklaracji.h"

#include <string>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/forms/edeklaracje/EDEKLARACJA.h"
#include "platform/forms/edeklaracje/WierszeInterfejsu.h"
#include "platform/forms/edeklaracje/dictionary/EDEKLAR.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ZapisPliku.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/PrzyciskZIkona.h"

namespace platform {

// Lets the user file a declaration that was just built: save its XML, record it in the EDEKLAR
// table, or look again at those recorded earlier. The list drives the rest: position 1 is nowa_,
// and position p from 2 up is wyslane_[p - 2], so the list and the vector have to be filled
// together. The XML of a sent declaration is not kept in memory but read from its record when xml
// asks for it. Marking a declaration as sent appends a record and reloads the list.
void OknoWysylkiEDeklaracji::otworz(std::shared_ptr<EDEKLARACJA> deklaracja) {
  deklaracja->Stworz();
  // The tree has to exist before the window does, because xml(1) answers an empty text while
  // oXMLDocument is null; both calls also have to precede the move that empties the pointer.
  deklaracja->StworzXML();
  OknoWysylkiEDeklaracji okno(std::move(deklaracja));
  okno.show();
}

OknoWysylkiEDeklaracji::OknoWysylkiEDeklaracji(std::shared_ptr<EDEKLARACJA> deklaracja)
    : OknoModalne({760, 520}, "Wysyłka e-deklaracji"), nowa_(std::move(deklaracja)) {
  create();
  DrawingArea& obszar = drawingArea();
  obszar.add<Napis>(Point{10, 480}, "Deklaracja");
  lista_ = &obszar.add<PoleZwijane>(Point{100, 280}, Size{640, 220});
  lista_->create("Nowa e-deklaracja albo wysłana wcześniej");
  lista_->itemSelected = [this] { wybrano(); };
  opis_ = &obszar.add<Napis>(Point{10, 150}, "", Size{740, 300});
  obszar.add<Napis>(Point{10, 110}, "Plik");
  plik_ = &obszar.add<POLETEKSTOWE>(Point{100, 110}, Size{420, 20});
  plik_->create("Plik, do którego zapisać e-deklarację (XML)");
  obszar.add<PrzyciskZIkona>(Point{530, 108}, Size{210, 25}, "Zapisz do pliku", 0).activate = [this] {
    zapiszDoPliku();
  };
  obszar.add<Napis>(Point{10, 75}, "Numer referencyjny");
  numer_ = &obszar.add<POLETEKSTOWE>(Point{150, 75}, Size{300, 20}, 80);
  numer_->create("Numer referencyjny nadany przez bramkę e-deklaracji");
  obszar.add<Napis>(Point{460, 75}, "Status");
  status_ = &obszar.add<POLETEKSTOWE>(Point{520, 75}, Size{60, 20}, 10);
  status_->create("Status nadany przez bramkę e-deklaracji");
  obszar.add<PrzyciskZIkona>(Point{10, 10}, Size{200, 25}, "Oznacz jako wysłaną", 0).activate = [this] {
    oznaczJakoWyslana();
  };
  obszar.add<PrzyciskZIkona>(Point{220, 10}, Size{150, 25}, "Podgląd", 0).activate = [this] { podglad(); };
  obszar.add<PrzyciskZIkona>(Point{620, 10}, Size{120, 25}, "Zamknij", 0).activate = [this] { destroy(); };
  // Comes last because it fills lista_ and, through wybrano, writes opis_, so both controls must
  // exist by now.
  wczytajWyslane();
}

void OknoWysylkiEDeklaracji::wczytajWyslane() {
  wyslane_.clear();
  lista_->clear();
  lista_->addItem("Nowa: " + nowa_->PobierzKodNazwe());
  KontekstZbioru tabela;
  if (tabela.otworz("EDEKLAR", 0, 0)) {
    // Goes from the last record back to the first; with an empty table the loop does not run and
    // the list holds just the new declaration.
    for (GoBottom(); !Bof() && !Eof(); Skip(-1)) {
      Wyslana w{platform::RecNo(), AllTrim(FieldC(kolumny::EDEKLAR::KLASA)),
                AllTrim(FieldC(kolumny::EDEKLAR::NR_REF)), AllTrim(FieldC(kolumny::EDEKLAR::STATUS)),
                AllTrim(FieldC(kolumny::EDEKLAR::NAZWA))};
      // The entry's text is taken from w before the move below empties it; one entry and one
      // element per record keep the offset of 2 valid.
      lista_->addItem(w.nazwa + " (wysłana " + FormatujDate(FieldD(kolumny::EDEKLAR::DATA), "DD.MM.RRRR") +
                      ", nr " + w.numer + ")");
      wyslane_.push_back(std::move(w));
    }
  }
  lista_->UstawDana(Decimal(1));
  wybrano();
}

std::shared_ptr<EDEKLARACJA> OknoWysylkiEDeklaracji::deklaracja(int pozycja) const {
  // Entry 2 is wyslane_[0] and entry 5 is wyslane_[3]; a position past the end makes at() throw
  // std::out_of_range.
  if (pozycja <= 1) return nowa_;
  const Wyslana& w = wyslane_.at(static_cast<size_t>(pozycja - 2));
  auto deklaracja = ClassRegistry::createAs<EDEKLARACJA>(w.klasa);
  deklaracja->oXMLDocument = std::make_shared<XmlDocument>();
  deklaracja->oXMLDocument->load(xml(pozycja));
  deklaracja->oXMLDocument->setIndent(true);
  return deklaracja;
}

std::string OknoWysylkiEDeklaracji::xml(int pozycja) const {
  if (pozycja <= 1) return nowa_->oXMLDocument ? nowa_->oXMLDocument->save() : std::string();
  KontekstZbioru tabela;
  // The record is found by the number noted at loading; when the table does not open or the record
  // is not reached, the answer is an empty text.
  if (!tabela.otworz("EDEKLAR", 0, 0) || !GoTo(wyslane_.at(static_cast<size_t>(pozycja - 2)).rekord))
    return {};
  return FieldC(kolumny::EDEKLAR::XML);
}

void OknoWysylkiEDeklaracji::wybrano() {
  const int pozycja = lista_->position();
  if (pozycja <= 1) {
    WierszeInterfejsu wiersze;
    nowa_->WypelnijWierszeIntefejsu(wiersze);
    opis_->setCaption(Join(wiersze.jakoTekst(), "\n"));
    return;
  }
  const Wyslana& w = wyslane_.at(static_cast<size_t>(pozycja - 2));
  opis_->setCaption(w.nazwa + "\nNumer referencyjny: " + w.numer + "\nStatus: " + w.status);
}

void OknoWysylkiEDeklaracji::zapiszDoPliku() {
  const std::string sciezka = AllTrim(plik_->PobierzDana().toText());
  if (sciezka.empty()) {
    Niepowodzenie("Podaj plik, do którego zapisać e-deklarację.");
    plik_->setInputFocus();
    return;
  }
  std::string blad;
  if (!ZapiszPlikWCalosci(sciezka, xml(lista_->position()), blad)) {
    Niepowodzenie("Nie udało się zapisać e-deklaracji. " + blad + ".");
    return;
  }
  Powiadomienie("Zapisano e-deklarację w pliku " + sciezka + ".");
}

void OknoWysylkiEDeklaracji::oznaczJakoWyslana() {
  if (lista_->position() != 1) {
    Niepowodzenie("Jako wysłaną można oznaczyć tylko nową e-deklarację.");
    return;
  }
  const std::string numer = AllTrim(numer_->PobierzDana().toText());
  if (numer.empty()) {
    Niepowodzenie("Podaj numer referencyjny nadany e-deklaracji przez bramkę.");
    numer_->setInputFocus();
    return;
  }
  try {
    KontekstZbioru tabela;
    if (!tabela.otworz("EDEKLAR", 0, 0) || !RecAppend()) {
      Niepowodzenie("Nie udało się zachować wysłanej e-deklaracji.");
      return;
    }
    // deklaracja later hands this name to ClassRegistry::createAs, so a declaration class must be
    // registered under exactly what className() returns, or its sent copies cannot be rebuilt.
    FieldPut(kolumny::EDEKLAR::KLASA, nowa_->className());
    FieldPut(kolumny::EDEKLAR::NR_REF, numer);
    FieldPut(kolumny::EDEKLAR::STATUS, AllTrim(status_->PobierzDana().toText()));
    FieldPut(kolumny::EDEKLAR::DATA, Date::today());
    // The limit counts UTF-8 characters, not bytes, so a Polish letter at the cut is not split.
    FieldPut(kolumny::EDEKLAR::NAZWA, Utf8Substr(nowa_->PobierzKodNazwe(), 0, 250));
    // Position 1 is served from nowa_ without opening EDEKLAR again, so the appended record stays
    // the current one while it is filled.
    FieldPut(kolumny::EDEKLAR::XML, xml(1));
    RecUnlock();
  } catch (const std::exception& blad) {
    Diagnostyka::raportujBlad(blad);
    Niepowodzenie(std::string("Nie udało się zachować wysłanej e-deklaracji: ") + blad.what());
    return;
  }
  Powiadomienie("E-deklarację oznaczono jako wysłaną (numer referencyjny " + numer + ").");
  // Runs after the try block has ended the table's context; the reload puts the selection back on
  // entry 1.
  wczytajWyslane();
}

void OknoWysylkiEDeklaracji::podglad() {
  const int pozycja = lista_->position();
  if (pozycja <= 1) {
    Niepowodzenie("Podgląd jest dostępny dla e-deklaracji wysłanych.");
    return;
  }
  const Wyslana& w = wyslane_.at(static_cast<size_t>(pozycja - 2));
  std::shared_ptr<EDEKLARACJA> deklaracja;
  try {
    // The local variable hides the method of the same name, hence this->.
    deklaracja = this->deklaracja(pozycja);
  } catch (const std::exception& blad) {
    Niepowodzenie("Nie można pokazać e-deklaracji " + w.klasa + ": " + blad.what());
    return;
  }
  if (!deklaracja->MoznaObejrzecFormularz()) {
    Niepowodzenie("Tej e-deklaracji nie można pokazać jako formularza.");
    return;
  }
  deklaracja->ObejrzyjFormularz(w.numer, w.status, Value(), Value(), Value());
}

}  // namespace platform
