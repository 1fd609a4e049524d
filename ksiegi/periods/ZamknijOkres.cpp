// The closing window, the reopening and the closed- and suspended-period questions.
#include "ksiegi/periods/ZamknijOkres.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "ksiegi/ports/ZamknijOkres.h"
#include "platform/core/Text.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEWYBORUMIESIACA.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "podstawy/common/DaneRoczne.h"

namespace ksiegi {

using platform::Date;
using platform::Point;
using platform::Size;

namespace {

// Keeps the closed part of the books as one date in the company settings, the last day of the last
// closed month. The window turns the year and month in its two lists into that date and stores it;
// reopening writes an empty date over it, and dataZamkniecia reads it back to preset the next
// window. The two questions stand apart: they neither read the date nor change anything, they only
// put the sentence together and return the answer, so the caller decides when to ask.
constexpr std::string_view kDalej = "\r\n\r\nCzy na pewno chcesz kontynuować?";

// Throws when no company is open, so reading or writing the closing date stops there instead of
// going through a null pointer. The host's object is looked up on each call and not kept, because
// the host can hold another one later.
platform::UstawieniaFirmy& ustawienia() {
  const auto& u = platform::host().oUstawieniaFirmy;
  if (!u) throw std::logic_error("Brak ustawień otwartej firmy (oUstawieniaFirmy)");
  return *u;
}

// The document's text trimmed; nothing when it is missing or blank.
std::optional<std::string> dokumentZ(std::optional<std::string_view> dokument) {
  if (!dokument) return std::nullopt;
  std::string d = platform::AllTrim(*dokument);
  return d.empty() ? std::nullopt : std::optional(std::move(d));
}

}  // namespace

ZamknijOkres::ZamknijOkres(std::optional<int> rok, std::optional<int> miesiac)
    : OknoModalne(Size{480, 105}, "Zamykanie okresu księgowego") {
  std::vector<int> lata = podstawy::DaneRoczne::dostepneLata();
  const Date zamkniete = dataZamkniecia();
  const auto& h = platform::host();
  // Year and month fall back separately: with the books closed to 29 February 2024, a call with
  // only the year 2023 presets February 2023.
  const int domyslnyRok = rok.value_or(zamkniete.isEmpty() ? h.RokKsiegowy : zamkniete.year());
  const int domyslnyMiesiac = miesiac.value_or(zamkniete.isEmpty() ? h.MiesiacKsiegowy : zamkniete.month());
  // Puts the year before the earliest one in front, so that everything before the first year with
  // data can be closed: 2023, 2024 becomes 2022, 2023, 2024. It relies on ascending order, and
  // front() needs the check for an empty list.
  if (!lata.empty()) lata.insert(lata.begin(), lata.front() - 1);

  create();
  auto& obszar = drawingArea();
  const int w = drawingAreaCurrentSize().width;
  obszar.add<platform::Napis>(Point{10, 75}, "Rok księgowy");
  // The size includes the dropped-down list: y grows upwards, so 220 high from 75 - 200 puts the
  // top edge at 95, level with a 20-high field at 75.
  aPole.rok = &obszar.add<platform::PoleZwijane>(Point{150, 75 - 200}, Size{w - 160, 220});
  aPole.rok->create();
  wypelnijLata(*aPole.rok, std::move(lata), domyslnyRok);
  // Set after the list is filled, but aPole.miesiac is still null here and zmianaRoku writes
  // through it, so no selection may be raised before the month field is added below.
  aPole.rok->itemSelected = [this] { zmianaRoku(); };
  obszar.add<platform::Napis>(Point{10, 45}, "Miesiąc księgowy");
  aPole.miesiac = &obszar.add<platform::POLEWYBORUMIESIACA>(Point{150, 45}, Size{w - 160, 20});
  aPole.miesiac->create();
  aPole.miesiac->UstawDana(domyslnyMiesiac);

  auto& ok = obszar.add<platform::PrzyciskZIkona>(Point{(w - 210) / 2, 10}, Size{100, 25}, "OK", 9);
  ok.activate = [this] { zmien(); };
  ok.create();
  auto& anuluj =
      obszar.add<platform::PrzyciskZIkona>(Point{(w - 210) / 2 + 110, 10}, Size{100, 25}, "Anuluj", 24);
  anuluj.activate = [this] { destroy(); };
  anuluj.create();
  focus(aPole.rok);
}

void ZamknijOkres::pokaz(std::optional<int> rok, std::optional<int> miesiac) {
  ZamknijOkres okno(rok, miesiac);
  okno.show();
}

void ZamknijOkres::wypelnijLata(platform::PoleZwijane& pole, std::vector<int> lata, int wybrany) {
  // The search for the insertion point needs ascending years. The list is taken by value, so the
  // caller's own years stay as they were.
  if (std::find(lata.begin(), lata.end(), wybrany) == lata.end()) {
    lata.insert(std::upper_bound(lata.begin(), lata.end(), wybrany), wybrany);
  }
  pole.clear();
  for (int rok : lata) pole.addItem(std::to_string(rok));
  const auto it = std::find(lata.begin(), lata.end(), wybrany);
  // Positions in the list count from 1: 2024 in 2022, 2023, 2024 is found at index 2 and set as 3.
  // The search cannot miss, since the year was added above if it was absent.
  pole.UstawDana(static_cast<int>(it - lata.begin()) + 1);
}

// Reads both fields before destroy() and stores before it too, so a failed write leaves the window
// open. February 2024 is stored as 29 February 2024.
bool ZamknijOkres::zmien() {
  const int rok = std::stoi(aPole.rok->text());
  const int miesiac = static_cast<int>(aPole.miesiac->PobierzDana().toInt());
  ustawienia().zapisz(platform::ustawienia::ZAMK_DATA, platform::OstatniDzienMiesiaca(rok, miesiac));
  destroy();
  return true;
}

// The year is compared with the accounting year, not with the one picked before it. With 2024 in
// use, 2023 gives 12 and 2024 gives nothing, so the callers leave the month field alone.
std::optional<int> ZamknijOkres::miesiacPoZmianieRoku(int rok) {
  const int ksiegowy = platform::host().RokKsiegowy;
  const Date dzis = Date::today();
  if (rok < ksiegowy) return 12;
  if (rok > ksiegowy) return ksiegowy == dzis.year() ? dzis.month() : 1;
  return std::nullopt;
}

void ZamknijOkres::zmianaRoku() {
  if (auto miesiac = miesiacPoZmianieRoku(std::stoi(aPole.rok->text()))) aPole.miesiac->UstawDana(*miesiac);
}

bool ZamknijOkres::otworz() {
  ustawienia().zapisz(platform::ustawienia::ZAMK_DATA, Date());
  return true;
}

// Test isEmpty() before taking the year or month from the result, as both windows do.
Date ZamknijOkres::dataZamkniecia() {
  return ustawienia().aktualna(platform::ustawienia::ZAMK_DATA).toDate();
}

bool ZamknijOkres::pytanie(std::optional<std::string_view> dokument) {
  const auto d = dokumentZ(dokument);
  const std::string zdanie = d ? "Dokument " + *d + " dotyczy okresu zamkniętego"
                               : "Zmiana którą zamierzasz wprowadzić dotyczy okresu zamkniętego.";
  // kDalej is turned into a string because a string and a string_view cannot be joined with +.
  return platform::Pytanie(zdanie +
                           "\r\n\r\nJeżeli wprowadzisz tą zmianę konieczne może być ponowne obliczenie "
                           "podatku, złożenie deklaracji lub wysłanie plików JPK za okres, którego dotyczy "
                           "lub dotyczył dokument." +
                           std::string(kDalej));
}

bool ZamknijOkres::pytanieZawieszenie(std::optional<std::string_view> dokument) {
  const auto d = dokumentZ(dokument);
  const std::string zdanie =
      d ? "Dokument " + *d + " dotyczy okresu w którym działalność była zawieszona."
        : "Zmiana którą zamierzasz wprowadzić dotyczy okresu w którym działalność była zawieszona.";
  return platform::Pytanie(zdanie + std::string(kDalej));
}

namespace {

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("ZamknijOkres")
        .creates([](std::optional<int> rok, std::optional<int> miesiac) {
          return std::make_shared<ZamknijOkres>(rok, miesiac);
        })
        .classMethod("otworz", &ZamknijOkres::otworz)
        .classMethod(ports::ZamknijOkres::pytanie,
                     [](const std::optional<std::string>& d) {
                       // The view borrows the text of d, which lives until the call returns.
                       return ZamknijOkres::pytanie(d ? std::optional<std::string_view>(*d) : std::nullopt);
                     })
        .classMethod(ports::ZamknijOkres::pytanieZawieszenie,
                     [](const std::optional<std::string>& d) {
                       return ZamknijOkres::pytanieZawieszenie(d ? std::optional<std::string_view>(*d)
                                                                 : std::nullopt);
                     })
        .method("zmien", &ZamknijOkres::zmien)
        .method("zmianaRoku", &ZamknijOkres::zmianaRoku)};

}  // namespace

}  // namespace ksiegi
