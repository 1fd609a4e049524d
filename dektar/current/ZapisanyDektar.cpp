// The stored form of an employee.
#include "dektar/current/ZapisanyDektar.h"

#include <memory>

#include "dektar/current/EDeklaracjaDektar.h"
#include "dektar/current/OrdZuDektaru.h"
#include "dektar/current/SumyDektaru.h"
#include "dektar/current/WidocznoscDektaru.h"
#include "dektar/current/ZmianyDektaru.h"
#include "platform/core/Text.h"
#include "platform/core/ZapisWartosci.h"
#include "platform/data/DataLayer.h"
#include "platform/forms/FORMMAPA.h"
#include "platform/forms/FORMULARZ.h"
#include "platform/forms/FormHost.h"
#include "platform/forms/OKNOFORMULARZA.h"
#include "platform/forms/ZalacznikOrdZu.h"
#include "platform/forms/ZmianyFormularza.h"
#include "platform/payroll/Pracownik.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"

namespace dektar {

using namespace platform;

namespace {

// The employee record (of its company and year) whose stored text could not be read: its text is kept
// until the user agrees to replace it.
std::string nieczytelny;

// The record number alone is not enough, since the mark outlives a change of company or year; the
// directory and the year keep another data set's record 15 from being taken for this one.
std::string klucz(long long rekord) {
  return host().KatalogKorzenia + "|" + std::to_string(host().RokKsiegowy) + "|" + std::to_string(rekord);
}

// Empties the contents but keeps the length of FormData. The ORD-ZU page exists only while it is
// attached, hence the null test.
void wyczyscFormularz() {
  FormHost& f = formHost();
  for (int n = 1; n <= f.F.size(); ++n)
    if (f.F.has(n)) f.F[n]->wyczysc();
  if (f.FOrdZu != nullptr) f.FOrdZu->wyczysc();
  for (int i = 1; i <= f.FormData.size(); ++i) f.FormData[i].clear();
}

void zglosNieczytelny(const std::string& powod) {
  FormHost& f = formHost();
  // The mark is made from DektarPracownik, so the employee must be current before the read starts.
  // One mark is held at a time: a second unreadable record replaces the first.
  nieczytelny = klucz(f.DektarPracownik);
  Diagnostyka::raportujBlad("Formularz IFT-1/IFT-1R pracownika " + std::to_string(f.DektarPracownik) +
                            " nie daje się odczytać: " + powod);
  Niepowodzenie("Zapisanego formularza IFT-1/IFT-1R tego pracownika nie udało się odczytać (" + powod +
                "). Otwarto pusty formularz; zapisany zostanie zastąpiony tylko za Twoją zgodą.");
}

// The stored text of versions 17 and 18: the flag, a comma and the e-declaration, read into the map.
void czytajXml(const WersjaDektaru& w, std::string tekst) {
  FormHost& f = formHost();
  std::string flaga;
  // The flag is looked for only when the text does not open with the XML, since a comma inside the
  // XML would otherwise cut it. "1,<..." gives flag "1" and the rest; "<..." gives an empty flag.
  // Text with neither a comma nor XML goes on to the parser and is reported.
  if (!AllTrim(tekst).empty() && tekst[0] != '<') {
    const size_t przecinek = tekst.find(',');
    if (przecinek != std::string::npos) {
      flaga = tekst.substr(0, przecinek);
      tekst = tekst.substr(przecinek + 1);
    }
  }
  // Nothing after the flag is a valid state, not an error: the form stays empty and only the flag
  // is set.
  if (!AllTrim(tekst).empty()) {
    auto dokument = std::make_shared<XmlDocument>();
    // Well-formed XML is not enough; the root must be Deklaracja. When the parser gives no error
    // of its own, the message says the text is some other document.
    if (!dokument->load(tekst) || dokument->getRootElement().selectSingleNode("/Deklaracja").isNull()) {
      zglosNieczytelny(dokument->error().empty() ? "to nie jest e-deklaracja IFT-1/IFT-1R"
                                                 : dokument->error());
      // Leaves before the flag is written, so nothing of an unreadable text reaches the form.
      return;
    }
    // These values live outside the pages, so emptying the form does not reach them; they are
    // cleared before the document is read in.
    f.FormEdeklaracjaPodpisImie.clear();
    f.FormEdeklaracjaPodpisNazwisko.clear();
    f.FormEdeklaracjaNumerReferencyjny.clear();
    f.FormEdeklaracjaStatus.clear();
    auto deklaracja = std::make_shared<EDeklaracjaDektar>(w);
    // The e-declaration object is given the loaded document instead of building one, and fills the
    // pages from it as it does for a preview.
    deklaracja->oXMLDocument = dokument;
    deklaracja->WypelnijFormularzPodgladu();
  }
  // The flag is stored in front of the XML, not read from it, so it is set separately, after the
  // fill.
  f.FMapa->P(w.pozycjaFlagi, flaga);
}

// The stored text of versions 13 to 16: the form's FormData. A form of 17 or 18 is not theirs.
void czytajFormData(const WersjaDektaru& w, const std::string& tekst) {
  std::string bezFlagi = tekst;
  // Used only for the test below; the decoder gets the whole text. A comma counts as the flag's
  // only among the first three characters, so "1,<..." is recognised while a later comma in other
  // data is left alone.
  if (const size_t przecinek = bezFlagi.find(','); przecinek != std::string::npos && przecinek < 3)
    bezFlagi = bezFlagi.substr(przecinek + 1);
  if (StartsWith(AllTrim(bezFlagi), "<")) {
    zglosNieczytelny("to formularz IFT-1/IFT-1R z 2024 r. lub późniejszy");
    return;
  }
  // Only a format error is turned into an unreadable form here; any other exception goes up to
  // przeczytajZRekordu.
  try {
    formHost().FormData.przypisz(ODCZYTAJFORMDATA(tekst, "DEKTAR", std::to_string(w.numer)));
  } catch (const FormDataError& blad) {
    zglosNieczytelny(blad.what());
  }
}

std::string zapisFormData(const WersjaDektaru& w) {
  const std::vector<std::string>& teksty = formHost().FormData.teksty();
  // Version 13 stores the bare array of texts, with no form name or version number in the call.
  if (w.numer == 13) {
    Array a(teksty.begin(), teksty.end());
    return VAR2BIN(Value(std::move(a)));
  }
  return ZAPISZFORMDATA(teksty, "DEKTAR", std::to_string(w.numer));
}

}  // namespace

void ZapisanyDektar::doFormData(const WersjaDektaru& w) {
  FormHost& f = formHost();
  for (int n = 1; n <= w.liczbaStron && n <= f.F.size(); ++n) {
    const FORMULARZ& strona = *f.F[n];
    // Elements count from 1, so the first field lands on the offset itself: in version 18 field 3
    // of page 2 is element 40 + 3 - 1 = 42.
    const int offset = w.offsety[static_cast<size_t>(n - 1)];
    for (int i = 1; i <= strona.liczbaPol(); ++i) f.FormData[offset + i - 1] = strona.Pole[i]->tresc();
  }
}

// Only the texts move; visibility, the ORD-ZU page and the sums are left to the caller.
void ZapisanyDektar::zFormData(const WersjaDektaru& w) {
  FormHost& f = formHost();
  for (int n = 1; n <= w.liczbaStron && n <= f.F.size(); ++n) {
    FORMULARZ& strona = *f.F[n];
    const int offset = w.offsety[static_cast<size_t>(n - 1)];
    for (int i = 1; i <= strona.liczbaPol(); ++i) strona.Pole[i]->ustawTresc(f.FormData[offset + i - 1]);
  }
}

// Builds the text, writes it, reads it back and compares. The result tells przeczytaj whether it
// may leave the open form.
bool ZapisanyDektar::zapisz(const WersjaDektaru& w) {
  FormHost& f = formHost();
  if (f.FormTylkoPodglad || f.DektarPracownik < 1) return true;
  // A refusal answers true, so przeczytaj goes on to the next employee and what was typed into the
  // open form is dropped.
  if (nieczytelny == klucz(f.DektarPracownik) &&
      !Pytanie("Zapisanego formularza IFT-1/IFT-1R tego pracownika nie udało się odczytać. Czy zastąpić go "
               "formularzem, który jest otwarty?"))
    return true;
  KontekstZbioru obszar;
  FORMDATAPREPARETOSAVE();
  FormularzPracownika::Zapis wynik;
  std::string tekst;
  std::optional<std::string> odczytany;
  try {
    if (w.zapisXml) {
      auto deklaracja = std::make_shared<EDeklaracjaDektar>(w);
      deklaracja->Stworz();
      deklaracja->StworzXML();
      // czytajXml splits at the first comma, so the flag's text must not contain one.
      tekst = f.FMapa->T(w.pozycjaFlagi) + "," + deklaracja->oXMLDocument->save();
    } else {
      tekst = zapisFormData(w);
    }
    wynik = FormularzPracownika::zapisz(f.DektarPracownik, tekst);
    // Read back only after a successful write; in the other cases odczytany stays without a value,
    // which is why the switch has to return before the comparison.
    if (wynik == FormularzPracownika::Zapis::Zapisano)
      odczytany = FormularzPracownika::odczytaj(f.DektarPracownik);
  } catch (const std::exception& blad) {
    Diagnostyka::raportujBlad(blad);
    Niepowodzenie(std::string("Nie udało się zapisać formularza IFT-1/IFT-1R: ") + blad.what());
    return false;
  }
  switch (wynik) {
    case FormularzPracownika::Zapis::Zapisano:
      break;
    case FormularzPracownika::Zapis::BrakPracownika:
      Niepowodzenie("Nie zapisano formularza IFT-1/IFT-1R: nie ma pracownika o numerze " +
                    std::to_string(f.DektarPracownik) + ".");
      return false;
    case FormularzPracownika::Zapis::Zablokowany:
      Niepowodzenie(
          "Nie zapisano formularza IFT-1/IFT-1R: dane pracownika zmienia teraz inny użytkownik. Spróbuj "
          "ponownie za "
          "chwilę.");
      return false;
  }
  // Read back once: what another user wrote in between, or a store that changed the text, is told.
  if (odczytany != tekst) {
    Niepowodzenie(
        "Formularz IFT-1/IFT-1R zapisano, ale odczytany z danych pracownika różni się od zapisanego. "
        "Sprawdź go i zapisz ponownie.");
    // The mark of an unreadable record is kept here, so the next save asks again.
    return false;
  }
  // Cleared only after the text was read back unchanged; from then on saves no longer ask.
  if (nieczytelny == klucz(f.DektarPracownik)) nieczytelny.clear();
  return true;
}

void ZapisanyDektar::przeczytajZRekordu(const WersjaDektaru& w) {
  FormHost& f = formHost();
  // A preview's pages come from an e-declaration, so they must not be emptied or replaced by
  // stored data.
  if (f.FormTylkoPodglad) return;
  wyczyscFormularz();
  if (nieczytelny == klucz(f.DektarPracownik)) nieczytelny.clear();  // read again below
  try {
    // An employee without stored text counts as having an empty one and gets an empty form, not an
    // error.
    const std::string tekst = FormularzPracownika::odczytaj(f.DektarPracownik).value_or("");
    if (w.zapisXml)
      czytajXml(w, tekst);
    else
      czytajFormData(w, tekst);
  } catch (const std::exception& blad) {
    Diagnostyka::raportujBlad(blad);
    Niepowodzenie(std::string("Nie udało się odczytać formularza IFT-1/IFT-1R: ") + blad.what());
    // The exception may have come halfway through the fill, so the pages are emptied a second
    // time. The mark is set directly because the user has already been told.
    wyczyscFormularz();
    nieczytelny = klucz(f.DektarPracownik);
  }
  // An unreadable form drops its elements altogether. The resize then brings FormData to the
  // version's length in every case, so the page loops can index it by offset.
  if (nieczytelny == klucz(f.DektarPracownik)) f.FormData.clear();
  FORMDATARESIZE(w.elementyFormData);
}

void ZapisanyDektar::czytaj(const WersjaDektaru& w, long long rekord) {
  FormHost& f = formHost();
  f.DektarPracownik = rekord;
  przeczytajZRekordu(w);
  // The two kinds of storage run in opposite directions: the XML has already filled the pages, so
  // FormData is copied from them, while stored FormData still has to be put on the pages.
  if (w.zapisXml) {
    doFormData(w);
  } else {
    // The fields after page 1's data (the reference number of a sent declaration and the notes) keep
    // what the page shows.
    for (int i = 1; i <= f.F[1]->liczbaPol() - 4; ++i) f.F[1]->Pole[i]->ustawTresc(f.FormData[i]);
    for (int n = 2; n <= w.liczbaStron; ++n) {
      FORMULARZ& strona = *f.F[n];
      const int offset = w.offsety[static_cast<size_t>(n - 1)];
      for (int i = 1; i <= strona.liczbaPol(); ++i) strona.Pole[i]->ustawTresc(f.FormData[offset + i - 1]);
    }
  }
  // Must follow the loading of page 1, since the rule reads the payer's kind from its field.
  WidocznoscDektaru::ustaw(w);
  f.F[1]->przerysuj = false;
  // The attaching call stands first so that it runs for every version; behind the ordZu2012 test
  // it would be skipped for all the others.
  if (ZmianyDektaru::dolaczOrdZu(w, ZmianyDektaru::korekta(w)) && w.ordZu2012)
    ZMIANAFORMULARZNIPPESEL_2PODMIOTY(*f.FOrdZu, 0);
  OrdZuDektaru::wypelnij(w);
  // The sums come last, when all the page values are in place.
  if (w.sumy) SumyDektaru::oblicz(w);
}

void ZapisanyDektar::przeczytaj(const WersjaDektaru& w, long long rekord, bool zapisac) {
  FormHost& f = formHost();
  if (f.FormTylkoPodglad) {
    if (f.FormWypelnijPodglad) f.FormWypelnijPodglad();
    if (f.OknoFormularza) f.OknoFormularza->SetTitle("IFT-1/IFT-1R - podgląd na podstawie e-deklaracji");
    return;
  }
  // The save writes to the row of DektarPracownik, so it must run before the new record is set;
  // the other way round the open form would go into the next employee's row. After a failed save
  // the current employee stays.
  if (zapisac && !zapisz(w)) return;
  f.DektarPracownik = rekord;
  czytaj(w, f.DektarPracownik);
  if (f.OknoFormularza) f.OknoFormularza->SetTitle("IFT-1/IFT-1R");
}

}  // namespace dektar
