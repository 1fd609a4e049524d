// After an accounting document is deleted: offering to mark the stock documents it was posted from as
// not posted, by one question or by a list of them, and the marking itself.
#include <memory>

#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/services/Dialogs.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/ShownValue.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace podstawy {

using platform::Array;
using platform::Value;

namespace {

// Handed to the remembering question as its key; only the lWiele branch of the confirmation uses
// it, so the single question and the list are asked anew on each call.
constexpr std::string_view kKluczMagazynu =
    "temp_usuwanieWieluDokumentowKsiegowych_oznaczDokumentMagazynowyJakoNiezaksiegowany";
constexpr std::string_view kUsuniety = "Dokument księgowy został usunięty.";
constexpr std::string_view kZadenNieOznaczony =
    "Dokument księgowy został usunięty. Żaden dokument magazynowy nie został oznaczony jako niezaksięgowany";

// number, contractor, invoice date, document date, value, and an empty sixth element
Array wierszListy(const OdnosnikDokumentu& dokument) {
  platform::KontekstZbioru zbior;
  zbior.otworz(dokument.tabela);
  // An empty array stands for a document that could not be reached: its table did not open or the
  // record number was not found. The confirmation tests its first row for this before asking
  // anything.
  if (!zbior.otwarty() || !platform::XqlDbGoto(dokument.rekord)) return {};
  // The positions are a contract: pytanie reads elements 0 to 4 by index and the list window ties
  // its five columns to the same indexes. Moving an element here means changing both.
  return Array{FunkcjeMagazynu::numerDokumentu(),
               platform::FieldC(kolumny::DZIENNIK::NAZWA_SKR),
               platform::FieldGet(kolumny::OBROTYD::DATA_FAKT),
               platform::FieldGet(kolumny::OBROTYD::DATA_DOK),
               platform::FieldN(kolumny::OBROTYD::WARTOSC_F),
               Value()};
}

// Expects a full row as built by wierszListy; the caller has already turned away an empty one.
// Only the first document is described, and the others appear as a total.
std::string pytanie(const Array& pierwszy, size_t ile) {
  const Value& dataFaktury = pierwszy[2];
  // The invoice date is preferred, and the document date is used when the field holds no date or
  // an empty one. The type is tested before asDate is called.
  const platform::Date data =
      dataFaktury.isDate() && !dataFaktury.asDate().isEmpty() ? dataFaktury.asDate() : pierwszy[3].toDate();
  std::string tekst = "Czy chcesz oznaczyć dokument magazynowy jako niezaksięgowany " +
                      platform::AllTrim(pierwszy[0].toText()) + " z dnia " +
                      platform::FormatujDate(data, "DD.MM.RRRR") + " na kwotę " +
                      platform::ShownAmount(pierwszy[4].toNumber()) + " dla " +
                      platform::AllTrim(pierwszy[1].toText());
  return ile > 1 ? tekst + " i inne (łącznie: " + std::to_string(ile) + "?" : tekst + "?";
}

// The window is owned here and freed on return, so the raw pointer held by the button handlers is
// valid only while show() runs. The rows serve the display; the marking works from the document
// references.
void listaDoPotwierdzenia(const std::vector<OdnosnikDokumentu>& dokumenty, Array wiersze) {
  auto okno = std::make_unique<platform::OknoModalne>(
      platform::Size{700, 480}, "Potwierdź oznaczenie dokumentów magazynowych jako niezaksięgowanych");
  okno->create();
  auto& obszar = okno->drawingArea();
  auto& lista = obszar.add<platform::Przegladarka>(platform::Point{10, 45}, platform::Size{680, 420});
  lista.Wiersze = 2;
  lista.aArray = std::move(wiersze);
  lista.create();
  // Builds the reader for one column: it looks up the list's current row at each call, so the same
  // closure serves every row drawn.
  const auto kolumna = [&lista](size_t i) { return [&lista, i] { return lista.wiersz().asArray()[i]; }; };
  lista.addColumn(kolumna(0), 8, "Numer dokumentu", "N");
  lista.addColumn(kolumna(1), 25, "Kontrahent", "C");
  lista.addColumn(kolumna(2), 10, "Data faktury/\rparagonu", "D");
  lista.addColumn(kolumna(3), 10, "Data\rdokumentu", "D");
  lista.addColumn(kolumna(4), 13, "Wartość", "N");
  platform::OknoModalne* o = okno.get();
  // The window is closed first, so the summary shown by the marking does not appear over it. The
  // references are captured by value, and the whole list is marked, not just the highlighted row.
  const auto oznacz = [o, dokumenty] {
    o->destroy();
    FunkcjeKsiegowe::oznaczDokumentMagazynowyJakoNiezaksiegowany(dokumenty, false);
  };
  auto& ok = obszar.add<platform::PrzyciskZIkona>(platform::Point{245, 10}, platform::Size{100, 25}, "OK", 9);
  ok.activate = oznacz;
  ok.create();
  auto& anuluj =
      obszar.add<platform::PrzyciskZIkona>(platform::Point{355, 10}, platform::Size{100, 25}, "Anuluj", 24);
  // Nothing has been written by this point, so cancelling only closes the window and reports that
  // no document was marked.
  anuluj.activate = [o] {
    o->destroy();
    platform::Powiadomienie(std::string(kZadenNieOznaczony) + ".");
  };
  anuluj.create();
  // Choosing a row does what OK does, for all the listed documents.
  lista.itemSelected = oznacz;
  lista.setInputFocus();
  lista.refreshAll();
  okno->show();
}

}  // namespace

// The way of asking depends on lWiele first and on the count second. With lWiele there is one
// question whatever the count; without it, one document gets a plain question and three, for
// example, get the list window.
void FunkcjeKsiegowe::potwierdzZmianeStanuZaksiegowaniaDokumentuMagazynowego(
    const std::vector<OdnosnikDokumentu>& dokumenty, bool lWiele) {
  Array wiersze;
  for (const auto& dokument : dokumenty) wiersze.emplace_back(wierszListy(dokument));
  // The first row is tested because the question text is built from it. With no documents, or with
  // an unreadable first one, the method returns without asking or marking.
  if (wiersze.empty() || !wiersze.front().isArray() || wiersze.front().asArray().empty()) return;
  const Array& pierwszy = wiersze.front().asArray();
  if (lWiele) {
    // A refusal is silent here, unlike in the single case below, and the marking is told to leave
    // out its summary too.
    if (platform::PytanieZMozliwosciaZapamietaniaCustomCheckbox(
            pytanie(pierwszy, wiersze.size()), kKluczMagazynu, "dla wszystkich kolejnych dokumentów")) {
      oznaczDokumentMagazynowyJakoNiezaksiegowany(dokumenty, true);
    }
    return;
  }
  if (wiersze.size() == 1) {
    if (platform::Pytanie(pytanie(pierwszy, 1))) {
      oznaczDokumentMagazynowyJakoNiezaksiegowany(dokumenty, false);
    } else {
      platform::Powiadomienie(kZadenNieOznaczony);
    }
    return;
  }
  // The reference pierwszy points into wiersze, so it must not be used once the rows are moved.
  listaDoPotwierdzenia(dokumenty, std::move(wiersze));
}

// Each document is handled on its own, and one that is skipped does not stop the rest. lWiele
// silences the closing summary only; a refused lock is still reported.
void FunkcjeKsiegowe::oznaczDokumentMagazynowyJakoNiezaksiegowany(
    const std::vector<OdnosnikDokumentu>& dokumenty, bool lWiele) {
  // Only the documents marked here are counted: one gone or held by another user stays as it was.
  size_t oznaczone = 0;
  for (const auto& dokument : dokumenty) {
    platform::KontekstZbioru zbior;
    zbior.otworz(dokument.tabela);
    if (!zbior.otwarty() || !platform::XqlDbGoto(dokument.rekord)) continue;
    // Checked before locking, so a document that is not in state 1 is passed over without taking a
    // lock or giving a message.
    if (platform::FieldN(kolumny::OBROTYD::STAN) != 1) continue;
    // Read before the lock is tried, because the refusal message needs the number.
    const std::string numer = platform::AllTrim(FunkcjeMagazynu::numerDokumentu());
    if (!platform::RecLock()) {
      platform::Niepowodzenie("Nie można oznaczyć dokumentu magazynowego " + numer +
                              " jako niezaksięgowanego: " + platform::OpisOdmowy() + ".");
      continue;
    }
    // The lock read the row again: another user may have marked it meanwhile.
    if (platform::FieldN(kolumny::OBROTYD::STAN) == 1) {
      platform::FieldPut(kolumny::OBROTYD::STAN, 0);
      ++oznaczone;
    }
    // Released also when the second check found the state already changed and nothing was written.
    platform::RecUnlock();
  }
  if (lWiele) return;
  std::string tekst = std::string(kUsuniety) + "\r\n";
  // With three documents of which one is locked elsewhere, the count is 2 and the plural sentence
  // is used; exactly one has a fixed sentence of its own below.
  if (oznaczone > 1) {
    const std::string ile = platform::CountedNoun(static_cast<long long>(oznaczone), "dokument magazynowy",
                                                  "dokumenty magazynowe", "dokumentów magazynowych");
    // The verb agrees with the form the count takes: "5 dokumentów" is "zostało oznaczonych".
    tekst +=
        std::string(ile.ends_with("dokumentów magazynowych") ? "Zostało oznaczonych" : "Zostały oznaczone") +
        " jako niezaksięgowane " + ile + ".";
  } else if (oznaczone == 1) {
    tekst += "Został oznaczony jako niezaksięgowany jeden dokument magazynowy.";
  } else {
    tekst += "Żaden dokument magazynowy nie został oznaczony jako niezaksięgowany.";
  }
  platform::Powiadomienie(tekst);
}

}  // namespace podstawy
