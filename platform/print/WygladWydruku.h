// A print template: a small XML layout file of our own (the receipts' "Wydruki/UPO_....xml", the forms
// of notes and proofs), filled from the named values of a KontekstWydruku:
//
//   <wydruk tytul="UPO {NumerReferencyjnySesji}" orientacja="pionowa">
//     <naglowek>Urzędowe poświadczenie odbioru</naglowek>
//     <tekst wyrownanie="srodek" styl="pogrubiony">{NazwaPodmiotuPrzyjmujacego}</tekst>
//     <pole etykieta="Liczba dokumentów">{LiczbaDokumentow}</pole>
//     <pole etykieta="Kwota">{Kwota:kwota} zł, słownie: {Kwota:slownie}</pole>
//     <odstep wysokosc="12"/>
//     <linia/>
//     <tabela lista="Dokument">
//       <kolumna naglowek="Lp." szerokosc="4" wyrownanie="prawo">{Lp}</kolumna>
//       <kolumna naglowek="Numer faktury" szerokosc="20">{NumerFaktury}</kolumna>
//     </tabela>
//   </wydruk>
//
// Elements, top to bottom: naglowek (the title, large and centred), tekst (wyrownanie lewo|prawo|srodek,
// styl zwykly|pogrubiony|maly), pole (a label and its value side by side), odstep (empty space, in
// points, 8 by default), linia (a rule), kodqr (the QR code of its text, rozmiar points wide, 100 by
// default, its etykieta centred below; nothing when the text is empty), tabela (a row for each record of the
// list named, under the headings of its columns, repeated on every page it runs over). {Nazwa} is the value:
// a text as it stands, a number with a decimal comma, a date "DD.MM.RRRR"; {Nazwa:kwota} an amount "1
// 234,56", {Nazwa:slownie} the amount in words, {Nazwa:data} a date;
// "{{" and "}}" print braces. In a table's columns a name is looked up in the row's record first.
// A name the context does not have is an error, never a blank: nothing is printed and the failure box
// names it and where it stands.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print/KontekstWydruku.h"

namespace platform {

class WygladWydruku {
 public:
  WygladWydruku();
  ~WygladWydruku();
  WygladWydruku(const WygladWydruku&) = delete;
  WygladWydruku& operator=(const WygladWydruku&) = delete;

  // False with blad() when the file cannot be read or is not a template; the layout is then empty.
  bool WczytajZPliku(const std::string& plik);
  // source: how messages name the template.
  bool WczytajZTekstu(std::string_view xml, const std::string& source = "szablon wydruku");

  // Fills the template and prints it through the printer set-up (see Drukarka.h) as `nazwa` (the
  // template's title when empty). False, with the failure box shown, when a name is unknown or the
  // printout cannot be made.
  bool drukuj(const KontekstWydruku& kontekst, std::string_view nazwa = {});
  // The same into a PDF file of the caller's.
  bool zapisz(const KontekstWydruku& kontekst, const std::string& plikPdf);

  const std::string& blad() const { return blad_; }

 private:
  struct Layout;  // the elements read
  bool fail(std::string message);
  bool print(const KontekstWydruku& kontekst, const std::string& plik, bool toPrinter,
             std::string_view nazwa);

  std::unique_ptr<Layout> layout_;
  std::string blad_;
};

}  // namespace platform
