// The OSS register view: its quarter or month, the euro-rate update of the quarter's posted documents,
// the OSS return, and the registration by name.
#include "ksiegi/lists/vat-registers/PlanEwidencjiVatOss.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ksiegi/lists/vat-registers/OkresRejestru.h"
#include "ksiegi/registers/vat/EwidencjaVat.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/ports/EDeklaracjaVIUDO.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/ui/XBPCUSTOMMENU.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/RozliczenieKwartalne.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/KursyEBC.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace ksiegi {

namespace K = kolumny::DZIENNIK;
using platform::Date;
using platform::Decimal;
using platform::Value;
using podstawy::FunkcjeKsiegowe;

bool PlanEwidencjiVatOss::init(platform::Window* parent) {
  cTyp = EwidencjaVat::kOSS;
  return utworzOknoEuro(
      parent, 77, 180, true, [] { return okresKorekty(false); },
      [this](platform::Control& przycisk) { inne(przycisk); });
}

void PlanEwidencjiVatOss::filtruj(std::optional<int> miesiac, std::optional<bool> kwartal) {
  const bool naKwartal = kwartal.value_or(true);
  const OkresRejestru okres(miesiac.value_or(static_cast<int>(Filtr[0].toInt())), naKwartal);
  // The quarter last chosen stays for the rate update and the return when a month is shown; a build
  // that failed leaves both as they were.
  if (!filtrujOkres(okres, cTyp + " na ")) return;
  lFiltrKwartaly = naKwartal;
  nKwartal = okres.kwartal;
}

Value PlanEwidencjiVatOss::colorBlock(const std::function<Value()>& poprzedni) {
  return poprzedni ? poprzedni() : Value();
}

std::string PlanEwidencjiVatOss::rodzajDostaw() {
  if (podstawy::FunkcjeMagazynu::wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc()) return "Dostawa towarów";
  if (podstawy::FunkcjeMagazynu::wewnatrzwspolnotoweSwiadczenieUslugNaOdleglosc()) return "Świadczenie usług";
  return {};
}

void PlanEwidencjiVatOss::inne(platform::Control& przycisk) {
  platform::XBPCUSTOMMENU menu(przycisk);
  menu.addItem("Aktualizuj kurs z ostatniego dnia okresu rozliczeniowego", [this] { aktualizujKurs(); });
  menu.addItem("Utwórz e-deklarację", [this] { edeklaracja(); });
  menu.popUp(przycisk, {0, 0});
}

std::map<std::string, Decimal>& PlanEwidencjiVatOss::kursy() {
  static std::map<std::string, Decimal> m;
  return m;
}

void PlanEwidencjiVatOss::wyczyscKursy() { kursy().clear(); }

Decimal PlanEwidencjiVatOss::pobierzKurs(const std::string& waluta, const Date& data) {
  const std::string klucz = waluta + platform::FormatujDate(data, "DD.MM.RRRR");
  if (auto it = kursy().find(klucz); it != kursy().end()) return it->second;
  const podstawy::WynikKursu wynik =
      podstawy::Kursy::pobierz(waluta, data, nullptr, 1, std::make_shared<podstawy::KursyEBC>());
  // A rate not published yet, or a download that failed, is asked again next time: only a rate is kept.
  if (!wynik.kurs.isZero()) kursy()[klucz] = wynik.kurs;
  return wynik.kurs;
}

void PlanEwidencjiVatOss::aktualizujKurs() {
  const auto& h = platform::host();
  const int q = static_cast<int>(Filtr[1].toInt());
  const Date od = platform::PierwszyDzienKwartalu(h.RokKsiegowy, 3 * q);
  const Date doDnia = platform::OstatniDzienKwartalu(h.RokKsiegowy, 3 * q);
  if (doDnia > Date::today()) {
    platform::Niepowodzenie("Nie można pobrać kursu dla daty " +
                            platform::FormatujDate(doDnia, "DD.MM.RRRR"));
    return;
  }
  int odRoku = od.year() - 1, doRoku = doDnia.year() + 1;
  if (const auto& u = h.oUstawieniaFirmy) {
    if (u->ustawione(platform::ustawienia::VLW))
      odRoku -= static_cast<int>(u->pobierz(platform::ustawienia::VLW).toInt());
    if (u->ustawione(platform::ustawienia::VLP))
      doRoku += static_cast<int>(u->pobierz(platform::ustawienia::VLP).toInt());
  }
  int zaktualizowane = 0, bezKursu = 0;
  std::vector<std::string> zajete;  // documents another user holds
  // Each currency is asked once a run: a rate that did not come is not asked again row after row (nor
  // its failure told once a row).
  std::map<std::string, Decimal> kursyWaluty;
  {
    platform::KontekstZbioru obszar;
    platform::EnumeratorRekordow dziennik("DZIENNIK", 0);
    dziennik.OdRoku = odRoku;
    dziennik.DoRoku = doRoku;
    if (dziennik.Otworz()) {
      while (dziennik.Nastepny()) {
        const int typ = static_cast<int>(platform::FieldN(K::TYP_FAKT).toLongLong());
        if (platform::FieldN(K::REJESTR).isZero() || !podstawy::FunkcjeMagazynu::OSS(typ)) continue;
        const int rokVat = EwidencjaVat::rokVat(dziennik.Rok, "S");
        const int miesiacVat = EwidencjaVat::miesiacVAT("S");
        if (rokVat < od.year() || rokVat > doDnia.year() || miesiacVat < od.month() ||
            miesiacVat > doDnia.month())
          continue;
        const std::string waluta = platform::AllTrim(platform::FieldC(K::WALUTA));
        auto znany = kursyWaluty.find(waluta);
        if (znany == kursyWaluty.end())
          znany = kursyWaluty.emplace(waluta, pobierzKurs(waluta, doDnia)).first;
        const Decimal kurs = znany->second;
        if (kurs.isZero()) {
          ++bezKursu;
          continue;
        }
        if (kurs == platform::FieldN(K::KURS_EUR)) continue;
        if (!platform::RecLock()) {
          zajete.push_back(platform::AllTrim(platform::FieldC(K::NUMER_DOK)));
          continue;
        }
        platform::FieldPut(K::KURS_EUR, kurs);
        platform::RecUnlock();
        ++zaktualizowane;
      }
      dziennik.Zamknij();
    }
  }
  std::string tekst;
  if (zaktualizowane > 0) tekst = "Zaktualizowano kurs dla " + std::to_string(zaktualizowane) + " dokumentów";
  if (!zajete.empty()) {
    std::string lista;
    for (const auto& n : zajete) lista += (lista.empty() ? "" : ", ") + n;
    tekst += std::string(tekst.empty() ? "" : ". ") +
             "Nie zaktualizowano kursu dokumentów używanych przez innego " + "użytkownika (" +
             std::to_string(zajete.size()) + "): " + lista + ". Spróbuj ponownie później.";
  }
  if (zaktualizowane == 0 && bezKursu > 0) {
    tekst +=
        std::string(tekst.empty() ? "" : " ") +
        "Nie pobrano żadnego kursu. Pobierz uaktualnienie lub skontaktuj się z producentem oprogramowania.";
  }
  if (tekst.empty()) {
    platform::Powiadomienie("Wszystkie kursy są aktualne");
  } else if (!zajete.empty() || zaktualizowane == 0) {
    platform::Niepowodzenie(tekst);
  } else {
    platform::Powiadomienie(tekst);
  }
  if (zaktualizowane > 0) filtruj();
}

void PlanEwidencjiVatOss::edeklaracja() {
  namespace E = platform::ports::EDeklaracjaVIUDO;
  const int rok = platform::host().RokKsiegowy;
  const bool v2 = rok > 2024 || (rok == 2024 && Filtr[1].toInt() >= 2);
  const auto& nowy = v2 ? E::nowyV2 : E::nowyV1;
  if (!nowy.available()) {
    platform::Niepowodzenie("Nie można utworzyć e-deklaracji VIU-DO: moduł e-deklaracji (" +
                            nowy.className() + ") nie jest zainstalowany.");
    return;
  }
  auto deklaracja = nowy.tryCreate();
  if (!deklaracja) return;
  (v2 ? E::ustawZEwidencjiV2 : E::ustawZEwidencjiV1)(*deklaracja, true);
  (v2 ? E::aktywujV2 : E::aktywujV1)(*deklaracja);
}

namespace {

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PlanEwidencjiVatOss")
        .creates([]() -> std::shared_ptr<platform::Plan> { return otworzOkno<PlanEwidencjiVatOss>(); })
        .classMethod("rodzajDostaw", [] { return PlanEwidencjiVatOss::rodzajDostaw(); })
        .classMethod("nKwartal", [] { return PlanEwidencjiVatOss::nKwartal; })};

}  // namespace

}  // namespace ksiegi
