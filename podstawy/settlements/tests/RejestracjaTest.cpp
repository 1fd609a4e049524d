// Every exported member of FunkcjeRozliczenia, Szablony and BLOKPOLAR called by name once, with the
// arguments callers pass, on a journal row: each answers a value of its kind.
#include <gtest/gtest.h>

#include "FirmaRozliczen.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/expr/Expression.h"
#include "platform/testing/ScriptedDialogs.h"

namespace podstawy::testy {
namespace {

using platform::Value;

// Evaluates a table of call texts through platform::EvaluateText, the route by which the members
// are reached by name, and compares the type letter of each answer, not its value. The texts lean
// on data the test writes first: one payment and one journal row of the same contractor, number
// and date, the row left current. One member that asks a question stands outside the table,
// because it needs a scripted answer.
class Rejestracja : public FirmaRozliczen {};

TEST_P(Rejestracja, EveryExportedMemberAnswersByName) {
  // The payment goes in before the journal row, so that the row is the one left current. Calls
  // without arguments, and the bare DATA in the texts, depend on that.
  zaplata(40, kData);
  // 40 of 100 is paid and the due date is 8 March, a week before the tests' today, so the row is
  // partly paid and past due.
  dokument("DZIENNIK", {{kolumny::DZIENNIK::BRUTTO, 100},
                        {kolumny::DZIENNIK::WARTOSC_Z, 40},
                        {kolumny::DZIENNIK::TERMIN_P, kData + 7}});
  // The two keys name the same document in different argument orders: the year comes first here
  // and last in kluczZaplat. A new entry must take the order of the member it calls. DATA stays
  // unquoted so that it is evaluated as a field and arrives as a date, not as text.
  const std::string klucz = "2024, 'ABC', 'FV 1', DATA";
  const std::string kluczZaplat = "'ABC', 'FV 1', DATA, 2024";
  const struct {
    std::string wyrazenie;
    char typ;  // the value's type letter
  } wywolania[] = {
      {"FunkcjeRozliczenia():wybierzLataDoPrzygotowania()", 'A'},
      {"FunkcjeRozliczenia():wybierzLataDoPrzygotowania(2024)", 'A'},
      {"FunkcjeRozliczenia():przygotujTerminarzZobowiazanWPamieci()", 'A'},
      {"FunkcjeRozliczenia():przygotujTerminarzZobowiazanWPamieci('ABC', DATA)", 'A'},
      {"FunkcjeRozliczenia():przygotujTerminarzNaleznosciWPamieci('ABC', , 'Faktura')", 'A'},
      {"FunkcjeRozliczenia():PrzedstawicielHandlowy('ABC')", 'C'},
      {"FunkcjeRozliczenia():uwzglednijWTerminarzuZobowiazan()", 'L'},
      {"FunkcjeRozliczenia():uwzglednijWTerminarzuNaleznosci(DATA, 2024, 'Faktura')", 'L'},
      {"FunkcjeRozliczenia():doZaplaty()", 'N'},
      {"FunkcjeRozliczenia():doZaplatyWWalucie()", 'N'},
      {"FunkcjeRozliczenia():doZaplatyDokument(" + klucz + ")", 'N'},
      {"FunkcjeRozliczenia():zaplacono()", 'N'},
      {"FunkcjeRozliczenia():zaplacono(.F., DATA, 2024)", 'N'},
      {"FunkcjeRozliczenia():zaplaconoWWalucie()", 'N'},
      {"FunkcjeRozliczenia():wartoscRozrachunku()", 'N'},
      {"FunkcjeRozliczenia():wartoscRozrachunkuWWalucie()", 'N'},
      {"FunkcjeRozliczenia():vatRozrachunku(.T.)", 'N'},
      {"FunkcjeRozliczenia():rozliczony(DATA, 2024)", 'L'},
      {"FunkcjeRozliczenia():nieRozliczony()", 'L'},
      {"FunkcjeRozliczenia():niedoplata()", 'L'},
      {"FunkcjeRozliczenia():nadplata()", 'L'},
      {"FunkcjeRozliczenia():typRozliczeniaDokumentu(" + klucz + ")", 'N'},
      {"FunkcjeRozliczenia():wartoscRozrachunkuDokumentu(" + klucz + ")", 'N'},
      {"FunkcjeRozliczenia():wartoscRozrachunkuDokumentuTylkoZaksiegowana(" + klucz + ")", 'N'},
      {"FunkcjeRozliczenia():zaplaconoZaDokument(" + klucz + ")", 'N'},
      {"FunkcjeRozliczenia():walutaDokumentu(" + klucz + ")", 'C'},
      {"FunkcjeRozliczenia():wartoscNettoBruttoDokumentuWWalucie(" + klucz + ")", 'A'},
      {"FunkcjeRozliczenia():wartoscRozrachunkuDokumentuWWalucie(" + klucz + ")", 'N'},
      {"FunkcjeRozliczenia():wartoscRozrachunkuDokumentuTylkoZaksiegowanaWWalucie(" + klucz + ")", 'N'},
      {"FunkcjeRozliczenia():zaplaconoZaDokumentWWalucie(" + klucz + ")", 'N'},
      {"FunkcjeRozliczenia():opoznienie(" + kluczZaplat + ")", 'N'},
      {"FunkcjeRozliczenia():dataZaplaty(" + kluczZaplat + ")", 'D'},
      {"FunkcjeRozliczenia():wartoscRozrachunkuDokumentuMagazynowego(2024, 'FA ', 3, 1)", 'N'},
      {"FunkcjeRozliczenia():colorBlock()", 'A'},
      {"FunkcjeRozliczenia():obliczTerminZaplaty(DATA, 'przelew')", 'D'},
      {"FunkcjeRozliczenia():walutaKonta('PL00')", 'C'},
      {"FunkcjeRozliczenia():aktualizujZaplacono(" + kluczZaplat + ")", 'U'},
      {"FunkcjeRozliczenia():aktualizujZaplaconoDlaDokumentu(40)", 'N'},
      {"FunkcjeRozliczenia():nadplataDlaDokumentu(0)", 'N'},
      {"FunkcjeRozliczenia():usunZaplateDoDokumentu(2024)", 'U'},
      {"FunkcjeRozliczenia():wprowadzZaplateDoDokumentu()", 'U'},
      {"Szablony():new():RPodpis", 'C'},
      {"BLOKPOLAR('ZWLOKA'):eval()", 'C'},
  };
  // The result is declared inside the loop, so a call that throws is not judged by the previous
  // call's answer. Both checks are EXPECT and print the text, so one failing member does not hide
  // the others.
  for (const auto& w : wywolania) {
    Value wynik;
    EXPECT_NO_THROW(wynik = platform::EvaluateText(w.wyrazenie)) << w.wyrazenie;
    EXPECT_EQ(wynik.typeLetter(), w.typ) << w.wyrazenie;
  }
  // This member asks before it updates. The scripted answer is false, and the declined call
  // answers an empty Value.
  platform::ScriptedDialogs dialogi(
      {{platform::DialogKind::Pytanie, "Zostaną zaktualizowane zapłaty", false}});
  EXPECT_EQ(platform::EvaluateText("FunkcjeRozliczenia():aktualizujZaplaconoWszystkichDokumentow()"),
            Value());
}

KSIEGI_BOTH_BACKENDS(Rejestracja);

}  // namespace
}  // namespace podstawy::testy
