// A run of entering staged rows: the rows as they stood when it started, each claimed and entered in
// turn with its progress shown; a row shown in the entry editor makes the run wait, and the editor's
// callbacks end that row and go on with the next.
#include <algorithm>
#include <array>
#include <cstdio>

#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/ZajecieWiersza.h"
#include "ksiegi/ports/EdycjaWpisu.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/services/Dialogs.h"
#include "platform/ui/OknoEdycji.h"
#include "platform/ui/OknoPostepu.h"

namespace ksiegi {

namespace k = kolumny::IMPORT;

namespace {

PlanImportowania::Kontrahenci trybZOpcji(const OpcjeWpisu& opcje) {
  if (opcje.cDodawajKontrahentow == "dodawaj wszystkich jako incydentalnych")
    return PlanImportowania::Kontrahenci::JakoIncydentalnych;
  if (opcje.cDodawajKontrahentow == "dodawaj wszystkich")
    return PlanImportowania::Kontrahenci::DodajWszystkich;
  return PlanImportowania::Kontrahenci::Pytaj;
}

constexpr const char* kPrzerwano = "wprowadzanie przerwano";

}  // namespace

PlanImportowania::WynikWprowadzania PlanImportowania::wprowadzWybrany() {
  oOpcjeWpisu = OpcjeWpisu::wczytaj();
  lKsiegujOdRazuGdyUkryty = true;
  lPozwalajKsiegowacGdyNieukryty = true;
  WynikWprowadzania wynik;
  wybierz();
  if (platform::Eof()) return wynik;
  auto tryb = trybZOpcji(oOpcjeWpisu);
  const std::string numer = platform::AllTrim(platform::FieldC(k::NUMER_DOK));
  std::string powod;
  const Stan stan = wprowadzWiersz(tryb, false, powod);
  if (stan == Stan::Wprowadzony) ++wynik.wprowadzone;
  if (stan == Stan::Pozostal) wynik.pozostale.push_back({numer, powod});
  oEdycjaKlienta.reset();
  return wynik;
}

PlanImportowania::WynikWprowadzania PlanImportowania::wprowadzWszystkie(
    std::optional<std::vector<long long>> zaznaczone) {
  // A run still waiting on its editor is not started again beside itself.
  if (przebieg_) {
    platform::Niepowodzenie("Wprowadzanie dokumentów czeka na zakończenie edycji dokumentu.");
    return {};
  }
  oOpcjeWpisu = OpcjeWpisu::wczytaj();
  lKsiegujOdRazuGdyUkryty = oOpcjeWpisu.lKsiegujWiele;
  lPozwalajKsiegowacGdyNieukryty = oOpcjeWpisu.lKsiegujWiele;
  lOdpowiedzNieChceKontynuowac = false;
  auto przebieg = std::make_unique<Przebieg>();
  przebieg->tryb = trybZOpcji(oOpcjeWpisu);
  przebieg->zaznaczone = std::move(zaznaczone);
  // The rows as they are when the run starts; one another user enters meanwhile is passed over.
  wybierz();
  for (platform::GoTop(); !platform::Eof(); platform::Skip()) przebieg->rekordy.push_back(platform::RecNo());
  if (przebieg->rekordy.empty()) return {};
  // The run's progress: every row one step, marked or not; the speed and the time left from the rows
  // done so far.
  przebieg->postep = std::make_shared<platform::OknoPostepu>(
      static_cast<long long>(przebieg->rekordy.size()),
      lKsiegujOdRazuGdyUkryty ? "Księgowanie dokumentów" : "Wprowadzanie dokumentów");
  przebieg->start = std::chrono::steady_clock::now();
  przebieg_ = std::move(przebieg);
  if (!przebiegnij()) {
    WynikWprowadzania wynik = przebieg_->wynik;
    wynik.wstrzymany = true;
    return wynik;
  }
  WynikWprowadzania wynik = std::move(przebieg_->wynik);
  przebieg_.reset();
  return wynik;
}

void PlanImportowania::wprowadzWszystkieKontynuuj() {
  if (!przebieg_ || !przebiegnij()) return;
  const WynikWprowadzania wynik = std::move(przebieg_->wynik);
  przebieg_.reset();
  pokazWynik(wynik);
}

bool PlanImportowania::przebiegnij() {
  Przebieg& p = *przebieg_;
  while (p.nastepny < p.rekordy.size()) {
    const long long r = p.rekordy[p.nastepny++];
    const auto krok = [&p] { p.postep->zrob(); };
    wybierz();
    if (p.zaznaczone && std::find(p.zaznaczone->begin(), p.zaznaczone->end(), r) == p.zaznaczone->end()) {
      krok();
      continue;
    }
    if (!platform::GoTo(r)) {
      krok();
      continue;
    }
    const std::string numer = platform::AllTrim(platform::FieldC(k::NUMER_DOK));
    // A shown editor cancelled: the user says whether the run goes on.
    if (!p.koniec && lOdpowiedzNieChceKontynuowac) {
      lOdpowiedzNieChceKontynuowac = false;
      if (platform::Pytanie("Czy chcesz przerwać wprowadzanie dokumentów?")) p.koniec = true;
      wybierz();
      platform::GoTo(r);
    }
    if (p.koniec) {
      p.wynik.pozostale.push_back({numer, kPrzerwano});
      krok();
      continue;
    }
    const long long zrobione = static_cast<long long>(p.nastepny) - 1;
    const double sekundy = std::chrono::duration<double>(std::chrono::steady_clock::now() - p.start).count();
    const double predkosc = sekundy > 0 ? static_cast<double>(zrobione) / sekundy : 0;
    const double pozostalo =
        predkosc > 0 ? static_cast<double>(static_cast<long long>(p.rekordy.size()) - zrobione) / predkosc
                     : 99999;
    std::array<char, 96> opis{};
    std::snprintf(opis.data(), opis.size(), " (%.2f dok/s, pozostało %.0f sekund)", predkosc, pozostalo);
    p.postep->setCaption("Księgowanie dokumentu " + numer + opis.data());
    std::string powod;
    const Stan stan = wprowadzWiersz(p.tryb, true, powod);
    krok();
    switch (stan) {
      case Stan::Wprowadzony:
        ++p.wynik.wprowadzone;
        break;
      case Stan::Pozostal:
        p.wynik.pozostale.push_back({numer, powod});
        break;
      case Stan::Koniec:
        p.koniec = true;
        p.wynik.pozostale.push_back({numer, kPrzerwano});
        break;
      case Stan::Zniknal:
        break;
      case Stan::Pokazany:
        return false;
    }
  }
  zakonczWprowadzanie();
  return true;
}

std::string PlanImportowania::komunikat(const WynikWprowadzania& wynik) {
  std::string t = "Wprowadzono dokumentów: " + std::to_string(wynik.wprowadzone) + ".";
  if (wynik.pozostale.empty()) return t;
  t += "\nW importowanych dokumentach pozostały (" + std::to_string(wynik.pozostale.size()) + "):";
  for (const auto& p : wynik.pozostale)
    t += "\n" + (p.numer.empty() ? std::string("(bez numeru)") : p.numer) + ": " + p.powod;
  return t;
}

void PlanImportowania::zakonczWprowadzanie() {
  if (przebieg_ && przebieg_->postep) {
    przebieg_->postep->destroy();
    przebieg_->postep.reset();
  }
  edytor_.reset();
  oEdycjaKlienta.reset();
  wybierz();
  platform::GoTop();
}

void PlanImportowania::powiazEdytor(platform::OknoEdycji& okno, long long rekord, const std::string& numer,
                                    bool ocr, bool wielu) {
  const std::weak_ptr<PlanImportowania> slaby = weak_from_this();
  // The row claimed for the editor, released (or gone) once the editor ends it; then a run goes on. The
  // claim goes alone: other open editors keep theirs.
  const auto zakoncz = [slaby, rekord, numer,
                        wielu](const std::function<void(PlanImportowania&, ZajecieWiersza&)>& co) {
    const auto plan = slaby.lock();
    if (!plan) return;
    std::shared_ptr<ZajecieWiersza> zajecie;
    if (const auto it = plan->wEdytorze_.find(rekord); it != plan->wEdytorze_.end()) {
      zajecie = std::move(it->second.zajecie);
      plan->wEdytorze_.erase(it);
    }
    if (!zajecie) zajecie = std::make_shared<ZajecieWiersza>();
    plan->wybierz();
    if (platform::GoTo(rekord)) co(*plan, *zajecie);
    zajecie->zwolnij();
    plan->wybierz();
    if (wielu) plan->wprowadzWszystkieKontynuuj();
  };
  okno.bNaOk = [zakoncz, rekord] {
    zakoncz([rekord](PlanImportowania& p, ZajecieWiersza& zajecie) {
      if (zajecie.zajety() || zajecie.zajmij(rekord)) zajecie.usun();
      if (p.przebieg_) ++p.przebieg_->wynik.wprowadzone;
    });
  };
  okno.naAnuluj = [zakoncz, numer] {
    zakoncz([&numer](PlanImportowania& p, ZajecieWiersza& zajecie) {
      zajecie.zwolnij();
      if (!p.przebieg_) return;
      p.lOdpowiedzNieChceKontynuowac = true;
      p.przebieg_->wynik.pozostale.push_back({numer, "anulowano w oknie dokumentu"});
    });
  };
  if (!ocr) return;
  // A scan may be skipped or deleted from the editor.
  ports::EdycjaWpisu::naPomin(okno, [zakoncz] {
    zakoncz([](PlanImportowania& p, ZajecieWiersza& zajecie) {
      zajecie.zwolnij();
      p.pomin();
    });
  });
  ports::EdycjaWpisu::naUsun(okno, [zakoncz] {
    zakoncz([](PlanImportowania& p, ZajecieWiersza& zajecie) {
      zajecie.zwolnij();
      p.usun(true);
    });
  });
}

}  // namespace ksiegi
