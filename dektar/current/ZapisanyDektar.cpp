// The stored form of an employee.
#include "dektar/current/ZapisanyDektar.h"

#include <memory>

#include "dektar/current/EDeklaracjaDektar.h"
#include "dektar/current/OrdZuDektaru.h"
#include "dektar/current/SumyDektaru.h"
#include "dektar/current/WidocznoscDektaru.h"
#include "dektar/current/ZmianyDektaru.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/forms/FORMMAPA.h"
#include "platform/forms/FORMULARZ.h"
#include "platform/forms/FormHost.h"
#include "platform/forms/OKNOFORMULARZA.h"
#include "platform/forms/ZalacznikOrdZu.h"
#include "platform/payroll/Pracownik.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/HostContext.h"
#include "platform/services/Dialogs.h"

namespace dektar {

using namespace platform;

namespace {

// The employee record (of its company and year) whose stored text could not be read: its text is kept
// until the user agrees to replace it.
std::string nieczytelny;

std::string klucz(long long rekord) {
  return host().KatalogKorzenia + "|" + std::to_string(host().RokKsiegowy) + "|" + std::to_string(rekord);
}

void wyczyscFormularz() {
  FormHost& f = formHost();
  for (int n = 1; n <= f.F.size(); ++n)
    if (f.F.has(n)) f.F[n]->wyczysc();
  if (f.FOrdZu != nullptr) f.FOrdZu->wyczysc();
  for (int i = 1; i <= f.FormData.size(); ++i) f.FormData[i].clear();
}

}  // namespace

void ZapisanyDektar::doFormData(const WersjaDektaru& w) {
  FormHost& f = formHost();
  for (int n = 1; n <= 9 && n <= f.F.size(); ++n) {
    const FORMULARZ& strona = *f.F[n];
    const int offset = w.offsety[static_cast<size_t>(n - 1)];
    for (int i = 1; i <= strona.liczbaPol(); ++i) f.FormData[offset + i - 1] = strona.Pole[i]->tresc();
  }
}

void ZapisanyDektar::zFormData(const WersjaDektaru& w) {
  FormHost& f = formHost();
  for (int n = 1; n <= 9 && n <= f.F.size(); ++n) {
    FORMULARZ& strona = *f.F[n];
    const int offset = w.offsety[static_cast<size_t>(n - 1)];
    for (int i = 1; i <= strona.liczbaPol(); ++i) strona.Pole[i]->ustawTresc(f.FormData[offset + i - 1]);
  }
}

bool ZapisanyDektar::zapisz(const WersjaDektaru& w) {
  FormHost& f = formHost();
  if (f.FormTylkoPodglad || f.DektarPracownik < 1) return true;
  if (nieczytelny == klucz(f.DektarPracownik) &&
      !Pytanie("Zapisanego formularza IFT-1/IFT-1R tego pracownika nie udało się odczytać. Czy zastąpić go "
               "formularzem, który jest otwarty?"))
    return true;
  ZachowajObszar obszar;
  FORMDATAPREPARETOSAVE();
  FormularzPracownika::Zapis wynik;
  try {
    auto deklaracja = std::make_shared<EDeklaracjaDektar>(w);
    deklaracja->Stworz();
    deklaracja->StworzXML();
    wynik = FormularzPracownika::zapisz(f.DektarPracownik,
                                       f.FMapa->T(w.pozycjaFlagi) + "," + deklaracja->oXMLDocument->save());
  } catch (const std::exception& blad) {
    Diagnostyka::raportujBlad(blad);
    Niepowodzenie(std::string("Nie udało się zapisać formularza IFT-1/IFT-1R: ") + blad.what());
    return false;
  }
  switch (wynik) {
    case FormularzPracownika::Zapis::Zapisano: break;
    case FormularzPracownika::Zapis::BrakPracownika:
      Niepowodzenie("Nie zapisano formularza IFT-1/IFT-1R: nie ma pracownika o numerze " +
                    std::to_string(f.DektarPracownik) + ".");
      return false;
    case FormularzPracownika::Zapis::Zablokowany:
      Niepowodzenie(
          "Nie zapisano formularza IFT-1/IFT-1R: dane pracownika zmienia teraz inny użytkownik. Spróbuj ponownie za "
          "chwilę.");
      return false;
  }
  if (nieczytelny == klucz(f.DektarPracownik)) nieczytelny.clear();
  return true;
}

void ZapisanyDektar::przeczytajZRekordu(const WersjaDektaru& w) {
  FormHost& f = formHost();
  if (f.FormTylkoPodglad) return;
  wyczyscFormularz();
  if (nieczytelny == klucz(f.DektarPracownik)) nieczytelny.clear();  // read again below
  try {
    const std::optional<std::string> zapisany = FormularzPracownika::odczytaj(f.DektarPracownik);
    std::string tekst = zapisany.value_or("");
    std::string flaga;
    if (!AllTrim(tekst).empty() && tekst[0] != '<') {
      const size_t przecinek = tekst.find(',');
      if (przecinek != std::string::npos) {
        flaga = tekst.substr(0, przecinek);
        tekst = tekst.substr(przecinek + 1);
      }
    }
    if (!AllTrim(tekst).empty()) {
      auto dokument = std::make_shared<XmlDocument>();
      if (!dokument->load(tekst) || dokument->getRootElement().selectSingleNode("/Deklaracja").isNull()) {
        nieczytelny = klucz(f.DektarPracownik);
        const std::string powod = dokument->error().empty() ? "to nie jest e-deklaracja IFT-1/IFT-1R" : dokument->error();
        Diagnostyka::raportujBlad("Formularz IFT-1/IFT-1R pracownika " + std::to_string(f.DektarPracownik) +
                                  " nie daje się odczytać: " + powod);
        Niepowodzenie("Zapisanego formularza IFT-1/IFT-1R tego pracownika nie udało się odczytać (" + powod +
                      "). Otwarto pusty formularz; zapisany zostanie zastąpiony tylko za Twoją zgodą.");
      } else {
        f.FormEdeklaracjaPodpisImie.clear();
        f.FormEdeklaracjaPodpisNazwisko.clear();
        f.FormEdeklaracjaNumerReferencyjny.clear();
        f.FormEdeklaracjaStatus.clear();
        auto deklaracja = std::make_shared<EDeklaracjaDektar>(w);
        deklaracja->oXMLDocument = dokument;
        deklaracja->WypelnijFormularzPodgladu();
      }
    }
    if (nieczytelny != klucz(f.DektarPracownik)) f.FMapa->P(w.pozycjaFlagi, flaga);
  } catch (const std::exception& blad) {
    Diagnostyka::raportujBlad(blad);
    Niepowodzenie(std::string("Nie udało się odczytać formularza IFT-1/IFT-1R: ") + blad.what());
    wyczyscFormularz();
    nieczytelny = klucz(f.DektarPracownik);
  }
  FORMDATARESIZE(kElementyFormData);
}

void ZapisanyDektar::czytaj(const WersjaDektaru& w, long long rekord) {
  FormHost& f = formHost();
  f.DektarPracownik = rekord;
  przeczytajZRekordu(w);
  doFormData(w);
  WidocznoscDektaru::ustaw();
  f.F[1]->przerysuj = false;
  if (OBSLUZDOLACZANIEORDZUV3(f.FMapa->W(7) == Value(Decimal(2)))) ZmianyDektaru::podepnijOrdZu(w);
  OrdZuDektaru::wypelnij(w);
  SumyDektaru::oblicz(w);
}

void ZapisanyDektar::przeczytaj(const WersjaDektaru& w, long long rekord, bool zapisac) {
  FormHost& f = formHost();
  if (f.FormTylkoPodglad) {
    if (f.FormWypelnijPodglad) f.FormWypelnijPodglad();
    if (f.OknoFormularza) f.OknoFormularza->SetTitle("IFT-1/IFT-1R - podgląd na podstawie e-deklaracji");
    return;
  }
  if (zapisac && !zapisz(w)) return;
  f.DektarPracownik = rekord;
  czytaj(w, f.DektarPracownik);
  if (f.OknoFormularza) f.OknoFormularza->SetTitle("IFT-1/IFT-1R");
}

}  // namespace dektar
