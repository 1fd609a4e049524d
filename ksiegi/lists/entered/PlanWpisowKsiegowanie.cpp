// Posting entered documents into the journal in bulk. Each document moves on its own through the entry
// editor's move (copy and delete in one transaction, under the row's lock), inside the network section
// of posting: a document another process posted meanwhile is skipped, one entered meanwhile is never
// touched, a failure leaves that document in WPISY and is named in one message at the end.
#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/lists/PlanDziennika.h"
#include "ksiegi/lists/entered/PlanWpisow.h"
#include "ksiegi/periods/ZamknijOkres.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/expr/Expression.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/services/WSekcjiSieciowej.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/OknoPostepu.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

namespace K = kolumny::DZIENNIK;
using platform::Point;
using platform::Size;
using podstawy::FunkcjeKsiegowe;

// Picks rows of the WPISY list and moves them into the journal. ksieguj opens the choice dialog or
// posts the current row, the dialog's buttons pass a criterion text to ksiegujDokumenty, and
// ksiegujPrzycisk takes the marked rows. Both collecting methods work in two phases: they first
// walk the list, gathering record numbers and the answers about closed periods, and then hand the
// finished vector to przenies, which does the moving. That way no question is asked while the
// network section is held, and rows leaving the table cannot disturb the walk.
void PlanWpisow::ksieguj(int obszar, std::optional<bool> zaznaczone) {
  {
    platform::KontekstZbioru biezacy;
    platform::Wybierz(obszar);
    if (obszar <= 0 || platform::Eof()) return;
  }
  if (!zaznaczone.value_or(false)) {
    wyborKsiegowania();
    return;
  }
  platform::KontekstZbioru biezacy;
  platform::Wybierz(obszar);
  // The current row is posted through the general path as a criterion that one record meets, for
  // example "XqlRecNo()==17". The true suppresses both the confirmation and the progress window.
  ksiegujDokumenty("XqlRecNo()==" + std::to_string(platform::XqlRecNo()), true);
}

void PlanWpisow::wyborKsiegowania() {
  const int miesiac = platform::host().MiesiacKsiegowy;
  platform::OknoModalne okno(Size{650, 80}, "Księgowanie dokumentów", this);
  okno.create();
  auto& o = okno.drawingArea();
  o.add<platform::Napis>(
       Point{10, 50},
       "Chcesz zaksięgować wszystkie dokumenty, te które dotyczą obecnego miesiąca księgowego, "
       "czy tylko wybrany dokument?")
      .create();
  const auto przycisk = [&](int x, int szerokosc, const std::string& napis, int ikona, int klawisz,
                            std::function<std::string()> kryterium) -> platform::PrzyciskZIkona& {
    auto& b = o.add<platform::PrzyciskZIkona>(Point{x, 10}, Size{szerokosc, 25}, napis, ikona);
    // The handlers hold okno by reference, and it is a local of this method, so they may run only
    // while the method has not returned. The criterion is a function, so it is evaluated at the
    // press, not when the button is made.
    b.activate = [this, &okno, kryterium = std::move(kryterium)] {
      // "Anuluj" passes an empty function, so its press only closes the dialog.
      if (kryterium) ksiegujDokumenty(kryterium());
      okno.destroy();
    };
    b.create();
    if (klawisz != 0) b.skrotKlawiszowy(platform::KlawiszF(klawisz));
    return b;
  };
  przycisk(10, 150, "Wszystkie dokumenty", 10, 5, [] { return std::string(".T."); });
  // The month is fixed when the dialog opens, so the label and the criterion agree: March gives
  // "FIELD->MIES_KS==3".
  przycisk(170, 200, "Dokumenty miesiąca " + platform::Lower(platform::MiesiacE(miesiac)), 10, 6,
           [miesiac] { return "FIELD->MIES_KS==" + std::to_string(miesiac); });
  auto& wybrany = przycisk(380, 150, "Wybrany dokument", 10, 7, [this] {
    platform::KontekstZbioru biezacy;
    platform::Wybierz(WorkSpace);
    return "XqlRecNo()==" + std::to_string(platform::XqlRecNo());
  });
  przycisk(540, 100, "Anuluj", 24, 0, {});
  // Focus starts on the choice that posts the least, a single document.
  wybrany.setInputFocus();
  okno.show();
}

// Reads whichever work area is selected, so the caller must select the list's and stand on the row
// first. The callers treat an empty result differently: ksiegujDokumenty gives up the whole run,
// ksiegujPrzycisk leaves out that row.
std::optional<PlanWpisow::DoZaksiegowania> PlanWpisow::wierszDoZaksiegowania() {
  DoZaksiegowania w{platform::RecNo(), static_cast<int>(platform::FieldN(K::MIES_KS).toLongLong()),
                    static_cast<int>(platform::FieldN(K::DZIEN).toLongLong()),
                    platform::AllTrim(platform::FieldC(K::NUMER_DOK))};
  if (FunkcjeKsiegowe::dotyczyOkresuZamknietego()) {
    // The question may leave another work area selected, so the current one is noted and selected
    // again before the caller goes on walking.
    const int obszar = platform::Wybrany();
    const bool tak = ZamknijOkres::pytanie(w.numer);
    platform::Wybierz(obszar);
    if (!tak) return std::nullopt;
  }
  return w;
}

void PlanWpisow::ksiegujDokumenty(const std::string& cKryterium, std::optional<bool> zaznaczone) {
  const bool wybrane = zaznaczone.value_or(false);
  if (!wybrane && !platform::Pytanie(kPytanieKsiegowania)) return;
  std::optional<platform::Expression> kryterium;
  try {
    // Compiled before a row is read, so a malformed criterion ends the run with a message and
    // nothing posted.
    kryterium = platform::Expression::compile(cKryterium);
  } catch (const std::exception& blad) {
    platform::Niepowodzenie("Nieprawidłowe kryterium księgowania dokumentów: " + std::string(blad.what()));
    return;
  }
  // The rows the list shows (its sub-register) that meet the criterion; each of a closed period is
  // confirmed first, and a no posts nothing at all.
  std::vector<DoZaksiegowania> wiersze;
  {
    platform::KontekstZbioru biezacy;
    platform::Wybierz(WorkSpace);
    // The walk moves the list's record pointer; it is put back afterwards, also when the run is
    // given up.
    const long long rekord = platform::RecNo();
    bool dalej = true;
    for (platform::GoTop(); dalej && !platform::Eof(); platform::Skip(1)) {
      if (!kryterium->test()) continue;
      auto w = wierszDoZaksiegowania();
      if (w) {
        wiersze.push_back(std::move(*w));
      } else {
        dalej = false;
      }
    }
    platform::Wybierz(WorkSpace);
    if (rekord != 0) platform::GoTo(rekord);
    if (!dalej) return;
  }
  przenies(std::move(wiersze), !wybrane);
}

void PlanWpisow::ksiegujPrzycisk() {
  if (!przynajmniejJedenZaznaczony()) {
    ksieguj(WorkSpace, false);
    return;
  }
  if (!platform::Pytanie(kPytanieKsiegowania)) return;
  // The marked rows in one run, in the list's order; a no to a closed period's question leaves that row.
  std::vector<std::pair<long long, DoZaksiegowania>> wiersze;
  {
    platform::KontekstZbioru biezacy;
    platform::Wybierz(WorkSpace);
    const long long rekord = platform::RecNo();
    for (long long r : Przegladarka->marked()) {
      platform::Wybierz(WorkSpace);
      // A mark whose record can no longer be reached is passed over without a message.
      if (!platform::GoTo(r)) continue;
      // The position in the list is read while the pointer still stands on the row, before a
      // question can be shown.
      const long long kolejnosc = platform::OrdKeyNo();
      if (auto w = wierszDoZaksiegowania()) wiersze.emplace_back(kolejnosc, std::move(*w));
    }
    platform::Wybierz(WorkSpace);
    if (rekord != 0) platform::GoTo(rekord);
  }
  // Marks come in the order marked() yields, so they are put into list order here. przenies sorts
  // by date with a stable sort, so this order decides between equal dates: positions 5 and 2, both
  // on 3 March, are posted as 2, then 5.
  std::sort(wiersze.begin(), wiersze.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<DoZaksiegowania> doPrzeniesienia;
  doPrzeniesienia.reserve(wiersze.size());
  for (auto& [kolejnosc, w] : wiersze) doPrzeniesienia.push_back(std::move(w));
  przenies(std::move(doPrzeniesienia), false);
}

void PlanWpisow::przenies(std::vector<DoZaksiegowania> wiersze, bool postep) {
  nieZaksiegowane_.clear();
  // Into the journal by booking month and day, whatever the list's order.
  std::stable_sort(wiersze.begin(), wiersze.end(), [](const DoZaksiegowania& a, const DoZaksiegowania& b) {
    // The month is compared before the day, so 31 January (1, 31) precedes 5 March (3, 5). The
    // year is not needed, as the list holds one year.
    return std::pair(a.miesiac, a.dzien) < std::pair(b.miesiac, b.dzien);
  });
  std::unique_ptr<platform::OknoPostepu> okno;
  if (postep) {
    okno = std::make_unique<platform::OknoPostepu>(static_cast<long long>(wiersze.size()),
                                                   "Księgowanie dokumentów");
    okno->create();
  }
  {
    platform::KontekstZbioru biezacy;
    platform::WSekcjiSieciowej sekcja(PlanDziennika::kSekcja);
    // Without the section nothing is moved; the progress window still has to be closed on this way
    // out.
    if (!sekcja) {
      if (okno) okno->destroy();
      return;
    }
    for (const DoZaksiegowania& w : wiersze) {
      std::string powod;
      // Only Odmowa counts as a failure. A document that another process has already posted is not
      // one, so it is not named in the message.
      if (EdycjaWpisu::przeniesDoDziennika(w.rekord, &powod) == EdycjaWpisu::Ksiegowanie::Odmowa) {
        nieZaksiegowane_.push_back(w.numer + ": " + powod);
      }
      if (okno) okno->zrob();
    }
    // Called once per run, after the last row and still inside the section, not once per document.
    FunkcjeKsiegowe::zmianaWDokumentachKsiegowych();
  }
  if (okno) okno->destroy();
  if (Przegladarka) Przegladarka->RefreshAll();
  // Shown after the block above has released the section, so an unanswered message does not keep
  // other processes waiting.
  if (!nieZaksiegowane_.empty()) {
    std::string lista;
    for (const std::string& n : nieZaksiegowane_) lista += "\r\n" + n;
    platform::Niepowodzenie("Nie udało się zaksięgować dokumentów:" + lista +
                            "\r\n\r\nDokumenty te pozostały w oknie wprowadzania dokumentów.");
  }
}

}  // namespace ksiegi
