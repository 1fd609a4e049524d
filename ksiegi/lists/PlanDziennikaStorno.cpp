// Storno and the bad-debt correction: a reversing copy of the journal's current row, written into the
// journal of the chosen year. The copy and its column writes are one transaction inside the network
// section "Księgowanie dokumentów": a failure leaves no row, no notice and no new refresh stamp.
#include "ksiegi/lists/PlanDziennika.h"
#include "ksiegi/lists/PolaWiersza.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/OdczytanyRekord.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/WSekcjiSieciowej.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PoleTypuTransakcji.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "podstawy/common/DaneRoczne.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/rates/StawkiVAT.h"

namespace ksiegi {

namespace K = kolumny::DZIENNIK;
using platform::Date;
using platform::Decimal;
using platform::Point;
using platform::Size;
using podstawy::FunkcjeKsiegowe;

namespace {

// Every amount of the document, so that the source and its reversal add up to 0 in each: the VAT inside
// a purchase without deduction and the own amount of the health base as much as the gross.
const platform::Column* const kNegowane[] = {
    &K::BRUTTO,   &K::NETTO22, &K::VAT22,   &K::NETTO12, &K::VAT12,     &K::NETTO07, &K::VAT07,
    &K::NETTO03,  &K::VAT03,   &K::NETTO81, &K::VAT81,   &K::NETTO82,   &K::VAT82,   &K::NETTO83,
    &K::VAT83,    &K::NETTO84, &K::VAT84,   &K::NETTO0,  &K::NETTOZWOL, &K::BEZODL,  &K::VAT_BEZODL,
    &K::NETTO_NP, &K::K_7,     &K::K_8,     &K::K_9,     &K::K_10,      &K::K_11,    &K::K_12,
    &K::K_13,     &K::K_14,    &K::K_15,    &K::K_16,    &K::MAXODL,    &K::ZDROW};
// The income-book columns, each of them also in kNegowane. When the copy is to stay out of the
// books, storno() writes 0 here after the negation, so the 0 is what remains.
const platform::Column* const kKsiega[] = {&K::K_7,  &K::K_8,  &K::K_9,  &K::K_10, &K::K_11,
                                           &K::K_12, &K::K_13, &K::K_14, &K::K_15, &K::K_16};
// Cleared in the copy when it is to stay out of the VAT registers. BRUTTO is deliberately not in
// this list: for a document with a register, storno() first replaces it with the net total, and
// that must happen while these columns still hold their amounts.
const platform::Column* const kVat[] = {
    &K::NETTO22, &K::VAT22,     &K::NETTO12, &K::VAT12,      &K::NETTO07,  &K::VAT07, &K::NETTO03, &K::VAT03,
    &K::NETTO81, &K::VAT81,     &K::NETTO82, &K::VAT82,      &K::NETTO83,  &K::VAT83, &K::NETTO84, &K::VAT84,
    &K::NETTO0,  &K::NETTOZWOL, &K::BEZODL,  &K::VAT_BEZODL, &K::NETTO_NP, &K::MAXODL};

// Locks the current row, as the list last read it, for its reversal: "" when it is stored so still, else
// why not (another user deleted or un-posted it, holds it, or changed it since). Called inside a
// transaction, which holds the lock to its end.
std::string zmianaOdWczytania() {
  // Taken before the lock, so that the comparison below has the values the user saw; a snapshot
  // taken after it would hold nothing older to compare with.
  const platform::OdczytanyRekord wczytany = platform::OdczytajRekord();
  if (!platform::RecLock()) {
    // A refusal for any reason other than a foreign lock is reported as a row that is gone.
    return platform::PowodOdmowy() == platform::Odmowa::Zablokowany
               ? "dokument jest w tej chwili używany przez innego użytkownika."
               : "dokument został w międzyczasie usunięty lub odksięgowany przez innego użytkownika.";
  }
  // Compared under the lock, so no other user can change the row between this check and the copy
  // that storno() makes next.
  const bool zmieniony = platform::RekordZmieniony(wczytany);
  platform::RecUnlock();
  if (zmieniony) {
    return "dokument został w międzyczasie zmieniony przez innego użytkownika. Sprawdź go na odświeżonej "
           "liście i spróbuj ponownie.";
  }
  // The empty text is the go-ahead; storno() treats anything else as the reason to show.
  return {};
}

}  // namespace

// Asks which parts of the document the reversal covers, all three ticked at first, and hands the
// answers to the longer storno(). An unticked box does not stop the copy: it is still made, with
// that part cleared. "Anuluj" closes the window and nothing is written.
void PlanDziennika::storno() {
  platform::OknoModalne okno(Size{330, 130}, "Storno", this);
  okno.create();
  auto& o = okno.drawingArea();
  auto& vat = o.add<platform::POLEZAZNACZENIA>(Point{10, 105}, "Usunięcie z rejestrów VAT");
  vat.create();
  vat.UstawDana(true);
  auto& ksiega = o.add<platform::POLEZAZNACZENIA>(
      Point{10, 75},
      std::string("Usunięcie z ") +
          (platform::host().Ryczalt ? "ewidencji przychodów" : "Podatkowej Księgi Przychodów i Rozchodów"));
  ksiega.create();
  ksiega.UstawDana(true);
  auto& rozrachunki = o.add<platform::POLEZAZNACZENIA>(Point{10, 45}, "Usunięcie z rozrachunków");
  rozrachunki.create();
  rozrachunki.UstawDana(true);
  // The box is greyed but stays ticked, so a company without VAT passes true and the copy skips
  // the branch that clears the VAT columns.
  if (!platform::host().oFirma->CzyWVAT()) vat.disable();
  auto& ok = o.add<platform::PrzyciskZIkona>(Point{60, 10}, Size{100, 25}, "OK", 9);
  ok.activate = [&] {
    // Read before the window is destroyed, because the boxes belong to it. The window is then
    // closed before storno() puts its own questions and messages on the screen.
    const bool v = vat.PobierzDana().toLogical(), k = ksiega.PobierzDana().toLogical(),
               r = rozrachunki.PobierzDana().toLogical();
    okno.destroy();
    storno(v, k, r);
  };
  ok.create();
  auto& anuluj = o.add<platform::PrzyciskZIkona>(Point{170, 10}, Size{100, 25}, "Anuluj", 24);
  anuluj.activate = [&] { okno.destroy(); };
  anuluj.create();
  okno.show();
}

// Copies the current row into the journal of the chosen year and then rewrites the copy in layers:
// all amounts negated, then the parts left out cleared, then the bad-debt marks. Later layers
// overwrite earlier ones, so their order matters. A flag set to true keeps that part in the
// reversal, false clears it. Without rok the host's accounting year is used. Returns true only
// after the commit; a refusal, an answer of no or an error gives false.
bool PlanDziennika::storno(bool usunZRejestrowVat, bool usunZKsiegi, bool usunZRozrachunkow,
                           std::optional<int> rok, bool zlyDlug, bool wyczyscGTU, Date data,
                           Date dataZlegoDlugu, const std::string& komunikat) {
  const int nRok = rok.value_or(platform::host().RokKsiegowy);
  platform::Wybierz(WorkSpace);
  if (WorkSpace <= 0 || platform::Eof()) return false;
  if (FunkcjeKsiegowe::dotyczyOkresuZamknietego() &&
      !platform::Pytanie("Dokument dotyczy okresu zamkniętego. Czy chcesz kontynuować?")) {
    return false;
  }
  if (FunkcjeKsiegowe::dotyczyOkresuZawieszonego() &&
      !platform::Pytanie("Dokument dotyczy okresu zawieszonego. Czy chcesz kontynuować?")) {
    return false;
  }
  // Entered after the questions, so other users do not wait for the section while this one is
  // still deciding.
  platform::WSekcjiSieciowej sekcja(kSekcja);
  if (!sekcja) return false;
  // On SQL one DZIENNIK table serves all years and the ROK column, written below, tells them
  // apart. Otherwise each year has its own directory: for 2024 the target is the root directory
  // followed by "2024/DZIENNIK".
  const bool sql = platform::XdlIsSqlTable("DZIENNIK");
  const std::string cel =
      sql ? "DZIENNIK" : platform::host().KatalogKorzenia + std::to_string(nRok) + "/DZIENNIK";
  const std::string dokument = zlyDlug ? "korekty \"zły dług\"" : "dokumentu stornującego";
  long long nowy = 0;
  {
    // Declared before the transaction and therefore destroyed after it: whichever way this block
    // is left, the transaction ends first.
    platform::KontekstZbioru obszar;
    platform::Transakcja transakcja;
    platform::Wybierz(WorkSpace);
    // Read before the check, so that a refusal can still name the document when another user has
    // already removed the row.
    const std::string numer = platform::AllTrim(platform::FieldC(K::NUMER_DOK));
    const std::string zmiana = zmianaOdWczytania();
    if (!zmiana.empty()) {
      transakcja.commit();  // nothing written: the row and the section are free before the user is told
      sekcja.opusc();
      platform::Niepowodzenie("Nie można utworzyć " + dokument + " do dokumentu " + numer + ": " + zmiana +
                              " Dziennik pozostał bez zmian.");
      // The message sends the user back to the list, so the list has to show the row as it is
      // stored now.
      if (Przegladarka) Przegladarka->RefreshAll();
      return false;
    }
    // On success the copy is the current row of the selected area. From here to the unlock, field
    // reads and writes concern the copy and leave the source row alone.
    if (!FunkcjeKsiegowe::copyRecord("DZIENNIK", cel, false)) {
      platform::Niepowodzenie("Nie można utworzyć " + dokument + ": " + platform::OstatniBladDanych());
      return false;
    }
    // Kept so that the target area can be found again and closed, after a success as well as after
    // an exception.
    const int obszarCelu = platform::Wybrany();
    try {
      if (sql) platform::FieldPut(K::ROK, nRok);
      // Reads the copied amount and writes it back with the sign turned: 100.00 net and 23.00 VAT
      // become -100.00 and -23.00. This has to come before the branches below, which clear some of
      // these columns or test the sign of the gross.
      for (const platform::Column* k : kNegowane) platform::FieldPut(*k, -platform::FieldN(*k));
      platform::FieldPut(K::STORNO, true);
      // Left out of the books: KSIEGA gets 5 under Ryczalt and 0 otherwise, the values which
      // policzZestawienie() skips and zlyDlug() refuses, so the copy does not count as income or
      // cost.
      if (!usunZKsiegi) {
        platform::FieldPut(K::KSIEGA, platform::host().Ryczalt ? 5 : 0);
        for (const platform::Column* k : kKsiega) platform::FieldPut(*k, 0);
      }
      platform::FieldPut(K::WARTOSC_Z, 0);
      platform::FieldPut(K::WARTOSC_R, -platform::FieldN(K::WARTOSC_R));
      // Left out of the settlements: the type, payment form, currency and rate taken over from the
      // source are emptied, and the due date becomes today.
      if (!usunZRozrachunkow) {
        platform::FieldPut(K::ROZL_TYP, 0);
        platform::FieldPut(K::FORMA_P, std::string());
        platform::FieldPut(K::TERMIN_P, Date::today());
        platform::FieldPut(K::WALUTA, std::string());
        platform::FieldPut(K::KURS, 0);
        platform::FieldPut(K::TABELA, std::string());
        platform::FieldPut(K::TABELA_D, Date());
      }
      if (!usunZRejestrowVat) {
        // The gross is replaced before the loop clears the net columns, otherwise the total would
        // be taken from zeros. A document with REJESTR 0 keeps its negated gross.
        if (liczba(K::REJESTR) != 0) {
          platform::FieldPut(K::BRUTTO, podstawy::StawkiVAT::FieldTotalNetto());
          platform::FieldPut(K::REJESTR, 0);
        }
        for (const platform::Column* k : kVat) platform::FieldPut(*k, 0);
      }
      // Runs last, because it overrides values set above: the due date becomes the document's own
      // date instead of today, and the negated ZDROW becomes 0. The correction also gets a UID of
      // its own, which a plain storno does not write.
      if (zlyDlug) {
        platform::FieldPut(K::UID, FunkcjeKsiegowe::newUID());
        platform::FieldPut(K::ROZL_TYP, 0);
        platform::FieldPut(K::TERMIN_P, platform::FieldD(K::DATA));
        platform::FieldPut(K::FORMA_P, std::string());
        platform::FieldPut(K::WALUTA, std::string());
        platform::FieldPut(K::WARTOSC_Z, 0);
        platform::FieldPut(K::N_ZDROW, true);
        platform::FieldPut(K::NSP_OGOL, true);
        platform::FieldPut(K::ZDROW, 0);
        const int rejestr = liczba(K::REJESTR);
        // This is the copy's gross, already negated. A purchase of 123.00 arrives here as -123.00
        // and takes the ust.1 type, a source of -123.00 takes the ust.4 type; this agrees with the
        // wording zlyDlug() shows from the sign of the source.
        const Decimal brutto = platform::FieldN(K::BRUTTO);
        if (rejestr <= 1) {
          platform::FieldPut(K::ZLY_DLUG, true);
        } else if (brutto < Decimal()) {
          platform::FieldPut(K::TYP_FAKT,
                             platform::PoleTypuTransakcji::korektaPodatkuNaliczonegoArt89bUst1());
        } else if (brutto > Decimal()) {
          platform::FieldPut(K::TYP_FAKT,
                             platform::PoleTypuTransakcji::korektaPodatkuNaliczonegoArt89bUst4());
        }
        // DZIEN and MIES_KS carry no year, so they are written only when the correction date lies
        // in the journal's year. With rok 2024 and a date of 15 January 2025 the copy keeps the
        // source's day and month.
        if (!data.isEmpty() && nRok == data.year()) {
          platform::FieldPut(K::DZIEN, data.day());
          platform::FieldPut(K::MIES_KS, data.month());
        }
        // The VAT period has its own year columns, so it follows the correction date even when
        // that falls outside the journal's year.
        if (platform::host().oFirma->CzyWVAT() && !data.isEmpty()) {
          for (const platform::Column* k : {&K::ROK_VAT, &K::ROK_VAT_D, &K::ROK_VAT_O})
            platform::FieldPut(*k, data.year());
          for (const platform::Column* k : {&K::MIES_VAT, &K::MIES_VAT_D, &K::MIES_VAT_O})
            platform::FieldPut(*k, data.month());
        }
        if (rejestr == 1) platform::FieldPut(K::ZLY_DLUG_D, dataZlegoDlugu);
      }
      if (wyczyscGTU) {
        // Walks GTU_01, GTU_02 and on to GTU_10 and above, with a leading zero below 10, and stops
        // at the first name the table lacks. The columns must therefore be numbered without a gap.
        for (int n = 1; n <= 99; ++n) {
          const std::string kolumna = (n < 10 ? "GTU_0" : "GTU_") + std::to_string(n);
          if (!platform::IsFieldVar(kolumna)) break;
          platform::FieldPut(kolumna, false);
        }
      }
      platform::RecUnlock();
      // Taken while the copy is still the current row; the list needs the number after this area
      // has been closed.
      nowy = platform::XqlRecNo();
      // Inside the try, so that a commit which throws is handled like a failed column write.
      transakcja.commit();
    } catch (const std::exception& blad) {
      // The transaction takes the copy back: no row, no stamp, no success notice.
      platform::Wybierz(obszarCelu);
      platform::ZamknijZbior();
      platform::Niepowodzenie("Nie udało się utworzyć " + dokument + ": " + std::string(blad.what()) +
                              ". Dziennik pozostał bez zmian.");
      return false;
    }
    platform::Wybierz(obszarCelu);
    platform::ZamknijZbior();
  }
  FunkcjeKsiegowe::zmianaWDokumentachKsiegowych();
  // Left before the list is refreshed and the notice shown, so the section is free while the user
  // reads.
  sekcja.opusc();
  platform::Wybierz(WorkSpace);
  if (Przegladarka) {
    Przegladarka->RefreshAll();
    Przegladarka->idzDoRekordu(nowy);
  }
  platform::Powiadomienie(komunikat);
  return true;
}

// Works in up to three passes, calling itself with more arguments each time. Without a year it
// checks the row and asks for one; with a year it checks again and opens the window for the dates;
// with a year and a correction date it goes straight to storno().
void PlanDziennika::zlyDlug(std::optional<int> rok, Date dataKorekty, Date termin, bool stornoPKPiR) {
  platform::Wybierz(WorkSpace);
  if (WorkSpace <= 0 || platform::Eof()) return;
  // The last pass. The refusals further down are not repeated here: they ran in the pass that
  // opened the window. The correction stays in the VAT registers, enters the books if stornoPKPiR
  // says so, and never enters the settlements.
  if (rok && !dataKorekty.isEmpty()) {
    storno(true, stornoPKPiR, false, rok, true, true, dataKorekty, termin,
           "Został utworzony dokument \"zły dług\".");
    return;
  }
  const platform::Firma& fi = *platform::host().oFirma;
  const Date data = platform::FieldD(K::DATA);
  // Replaces the argument with the due date on the row; a termin passed in counts only in the last
  // pass above.
  termin = platform::FieldD(K::TERMIN_P);
  const int rejestr = liczba(K::REJESTR);
  const Decimal brutto = platform::FieldN(K::BRUTTO);
  const int ksiega = liczba(K::KSIEGA);
  const std::string odmowa =
      std::string("Funkcja zły dług powinna być wykorzystywana jedynie do dokumentów ") +
      (fi.CzyWVAT() ? "objętych VAT lub " : "");
  std::string rodzaj;
  bool wMinus = false;
  bool dochodowy = false;
  // Without a VAT register there is only the income side to correct, so the document must have a
  // place in the books. KSIEGA 0 is refused in both forms of bookkeeping, and 5 as well under the
  // lump-sum one.
  if (rejestr == 0) {
    dochodowy = true;
    if (fi.pkpir) {
      if (ksiega == 0) {
        platform::Niepowodzenie(odmowa + "wprowadzanych do Podatkowej Księgi Przychodów i Rozchodów");
        return;
      }
      wMinus = brutto > Decimal();
      rodzaj = wMinus ? "dochodowego (in minus)" : "dochodowego (in plus)";
    } else if (!fi.ryczalt) {
      platform::Niepowodzenie(
          odmowa + "wprowadzanych do Podatkowej Księgi Przychodów i Rozchodów lub Ewidencji Przychodów");
      return;
    } else {
      if (ksiega == 0 || ksiega == 5) {
        platform::Niepowodzenie(odmowa + "wprowadzanych do Ewidencji Przychodów");
        return;
      }
      wMinus = !(brutto < Decimal());
      rodzaj = wMinus ? "ryczałtowego (in minus)" : "ryczałtowego (in plus)";
    }
  } else if (rejestr == 1) {
    // The sign of the source gross picks the direction: 123.00 gives a correction in minus,
    // -123.00 one in plus, and 0 counts as in minus.
    wMinus = !(brutto < Decimal());
    rodzaj = wMinus ? "należnego art. 89a ust.1 (in minus)" : "należnego art. 89a ust.4 (in plus)";
  } else if (rejestr > 1) {
    // A purchase of gross 0 would make a correction without its art. 89b mark: refused.
    if (brutto == Decimal()) {
      platform::Niepowodzenie(
          "Nie można utworzyć korekty podatku naliczonego dla dokumentu o wartości brutto 0.");
      return;
    }
    wMinus = !(brutto < Decimal());
    rodzaj = wMinus ? "naliczonego art. 89b ust.1 (in minus)" : "naliczonego art. 89b ust.4 (in plus)";
  } else {
    platform::Niepowodzenie("Nieobsługiwany przypadek");
    return;
  }
  // A document outside VAT has nothing but its book entry to reverse; with false, storno() would
  // clear that too. The box in the window is locked on this value.
  if (dochodowy) stornoPKPiR = true;
  // Asked only after the row has passed the checks, so nobody picks a year for a document that
  // will be refused. The answer comes back through the callback, which starts this method anew.
  if (!rok) {
    podstawy::DaneRoczne::wybierzRok(
        {platform::host().RokKsiegowy, std::nullopt}, [this](int wybrany) { zlyDlug(wybrany); }, true,
        "Wybierz rok w którym ma być utworzony dokument korekty podatku " + rodzaj);
    return;
  }
  // In minus, the proposal is 90 days past the due date: 1 March 2024 gives 30 May 2024. In plus
  // it is today, until a payment date is entered.
  const Date domyslna = wMinus ? (termin + 90) : Date::today();
  platform::OknoModalne okno(Size{680, 165}, "Korekta podatku " + rodzaj + " [zły dług]", this);
  okno.create();
  auto& o = okno.drawingArea();
  o.add<platform::Napis>(Point{10, 135}, "Data dokumentu").create();
  auto& poleData = o.add<platform::POLEDATY>(Point{230, 135});
  poleData.create();
  poleData.UstawDana(data);
  poleData.disable();
  o.add<platform::Napis>(Point{10, 105}, wMinus ? "Termin płatności" : "Data zapłaty").create();
  auto& poleTermin = o.add<platform::POLEDATY>(Point{230, 105});
  poleTermin.create();
  poleTermin.UstawDana(termin);
  o.add<platform::Napis>(Point{10, 80}, "Data korekty podatku").create();
  o.add<platform::Napis>(Point{10, 65}, rodzaj).create();
  auto& poleKorekty = o.add<platform::POLEDATY>(Point{230, 75});
  poleKorekty.create();
  poleKorekty.UstawDana(domyslna);
  if (wMinus) {
    poleTermin.disable();
  } else {
    // In plus this field holds the date of payment, and a change of it is copied to the correction
    // date. The user can still alter the correction date afterwards.
    poleTermin.bZmiana = [&poleKorekty](const platform::Value&, const platform::Value& teraz) {
      poleKorekty.UstawDana(teraz);
    };
  }
  auto& ulga = o.add<platform::POLEZAZNACZENIA>(
      Point{10, 45}, platform::host().Ryczalt ? "Ulga na złe długi w ewidencji przychodów"
                                              : "Ulga na złe długi w podatku dochodowym");
  ulga.create();
  ulga.UstawDana(stornoPKPiR);
  if (dochodowy) ulga.disable();
  const Date zrodloTermin = termin;
  // The date is captured by value when the button is built. The 90 and 150 day buttons therefore
  // count from the due date on the row, even after the payment date in the window has been
  // changed.
  const auto przycisk = [&](int x, const char* napis, Date dzien) {
    auto& b = o.add<platform::PrzyciskZIkona>(Point{x, 72}, Size{100, 25}, napis, 1);
    b.activate = [&poleKorekty, dzien] { poleKorekty.UstawDana(dzien); };
    b.create();
  };
  przycisk(350, "Dzisiaj", Date::today());
  przycisk(460, "90 dni", zrodloTermin + 90);
  przycisk(570, "150 dni", zrodloTermin + 150);
  // Stays empty unless OK is pressed, and that is how cancelling is recognised after show(). OK
  // with an empty correction date likewise creates nothing.
  Date wybranaKorekta;
  const int w = okno.drawingAreaCurrentSize().width;
  auto& ok = o.add<platform::PrzyciskZIkona>(Point{(w - 210) / 2, 10}, Size{100, 25}, "OK", 9);
  ok.skrotKlawiszowy(platform::KlawiszF(2));
  // The answers are copied to locals before the window goes, and the document is created after
  // show() returns, when its controls are no longer needed.
  ok.activate = [&] {
    wybranaKorekta = poleKorekty.PobierzDana().toDate();
    termin = poleTermin.PobierzDana().toDate();
    stornoPKPiR = ulga.PobierzDana().toLogical();
    okno.destroy();
  };
  ok.create();
  auto& anuluj = o.add<platform::PrzyciskZIkona>(Point{(w - 210) / 2 + 110, 10}, Size{100, 25}, "Anuluj", 24);
  anuluj.activate = [&] { okno.destroy(); };
  anuluj.create();
  okno.show();
  if (!wybranaKorekta.isEmpty()) zlyDlug(rok, wybranaKorekta, termin, stornoPKPiR);
}

}  // namespace ksiegi
