// The checks of the entry editor before a save: each refuses with its message and puts the focus on the
// field to correct, or asks a question whose No keeps the form as the user left it.
#include <tuple>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/OznaczeniaDodatkoweVat.h"
#include "ksiegi/entry/UstawieniaVat.h"
#include "ksiegi/options/OpcjeWpisu.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/print/FormatKomorki.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/Opcje.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEWALUTY.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PROSTYPRZYCISK.h"
#include "platform/ui/PoleTypuTransakcji.h"
#include "podstawy/common/DaneRoczne.h"
#include "podstawy/contractors/NIP.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/RozliczenieKwartalne.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::host;
namespace k = kolumny::WPISY;

namespace {
// kNL starts a new line inside a message; kNL2 ends the line and leaves a blank one, which sets
// the closing question apart from the explanation above it.
constexpr const char* kNL = "\r\n";
constexpr const char* kNL2 = "\r\n\r\n";
}  // namespace

// Both limits are inclusive: 0 and 100 pass, -0.01 and 100.01 are refused. The cost share is
// tested first, so with two bad values the user is sent to that field and meets the VAT deduction
// at the next attempt.
bool EdycjaWpisu::PolaWypelnioneProcentowe() {
  const Decimal kup = Pole[PoleWpisu::UdzialKosztow]->PobierzDana().toNumber();
  if (kup.sign() < 0 || kup > Decimal(100)) {
    return NieprawidlowePole("Wartość zaliczenia do KUP nie może być mniejsza niż 0% i większa niż 100%",
                             PoleWpisu::UdzialKosztow);
  }
  const Decimal odliczenie = oUstawieniaVat->oOdliczenieVAT->PobierzDana().toNumber();
  if (odliczenie.sign() < 0 || odliczenie > Decimal(100)) {
    return NieprawidlowePole("Wartość odliczenia VAT nie może być mniejsze niż 0% i większe niż 100%",
                             *oUstawieniaVat->oOdliczenieVAT);
  }
  return true;
}

// The checks run in a fixed order and the first refusal ends them, so a later check may rely on
// what earlier ones have established. Plain refusals and questions are mixed; a question is asked
// only if its condition holds, and Yes lets the run go on. Some refusals also set
// lOdpowiedzNieChceKontynuowac, others leave it alone, so a new check has to choose between the
// two. A preview is refused at once, without a message.
bool EdycjaWpisu::PolaWypelnione() {
  if (lPodglad) return false;
  const auto& firma = host().oFirma;
  auto& ksiegowanie = Pole.get<platform::POLEDATY>(PoleWpisu::DataKsiegowania);
  if (firma && firma->powrotNaPkpir) {
    const Date powrot = podstawy::FunkcjeKsiegowe::DataPowrotuNaPKPiR();
    // The two comparisons must agree: the booking date and dData have to lie on the same side of
    // the return date, which itself counts as after the return. With a return on 1 July, moving a
    // document from 15 June to 3 July gives true against false and is refused, while 15 June to 20
    // June passes.
    if ((dataKsiegowania() >= powrot) != (dData >= powrot)) {
      return NieprawidlowePole(
          "Edytowany dokument jest w okresie powrotu na PKPiR lub odwrotnie. Nie można zmienić daty "
          "księgowania. "
          "Wprowadź nowy dokument z ustawionym miesiącem księgowym odpowiadającym dacie księgowania "
          "dokumentu.",
          PoleWpisu::DataKsiegowania);
    }
  }
  // Rekord is 0 for a new entry, which may therefore take another year; a stored one has to stay
  // in the year kept in rokWiersza_.
  if (Rekord != 0 && rokKsiegowy() != rokWiersza_) {
    // The message is shown directly rather than through NieprawidlowePole because the focus should
    // land on the year part inside the date field, when the field has one, and otherwise on the
    // date field itself.
    platform::Niepowodzenie(
        "W edytowanym dokumencie nie można zmienić roku księgowego. Wycofaj zmianę roku księgowego lub usuń "
        "dokument i wprowadź go w innym roku księgowym.");
    (ksiegowanie.Pole.has(PoleWpisu::RokDaty) ? *ksiegowanie.Pole[PoleWpisu::RokDaty]
                                              : static_cast<platform::Control&>(ksiegowanie))
        .setInputFocus();
    return false;
  }
  // The lookup of the year's data is reached only for a year other than the one currently open.
  if (rokKsiegowy() != host().RokKsiegowy && !podstawy::DaneRoczne::istnieje(rokKsiegowy())) {
    return NieprawidlowePole("Dane roku księgowego " + std::to_string(rokKsiegowy()) +
                                 " nie istnieją. Wprowadź najpierw rok księgowy korzystając z opcji "
                                 "Administracja\\Operacje\\Załóż nowy rok.",
                             PoleWpisu::DataKsiegowania);
  }
  // From here on, an entry that also creates an internal document is known to belong to the open
  // year, so the number requested below is not asked for on behalf of another year.
  if (rokKsiegowy() != host().RokKsiegowy && lWprowadzDowodWewnetrzny) {
    platform::Niepowodzenie(
        "Nie można wprowadzić dokumentu do innego roku księgowego, ponieważ funkcja nie jest obsługiwana "
        "przy "
        "automatycznym wprowadzaniu dowodów księgowych. Możesz zaksięgować tą pozycję bez dowodu "
        "wewnętrznego lub "
        "utworzyć dowód wewnętrzny po zmianie roku księgowego z poziomu modułu księgowego.");
    return false;
  }
  // This call is more than a test of the form: it obtains the number of the internal document, and
  // a failure to get one stops the save. Stored entries skip it.
  if (lWprowadzDowodWewnetrzny && Rekord == 0 && !pobierzNumerDowoduWewnetrznego()) return false;
  // In the "po odliczeniach" view the form shows amounts after deductions instead of the entered
  // ones, so saving has to wait until the box is cleared.
  if (Pole[PoleWpisu::PoOdliczeniach]->PobierzDana().toLogical()) {
    platform::Niepowodzenie(
        "Nie można zapisać zmian w trybie podglądu po odliczeniach VAT i %KUP. Proszę pozostawić pole \"po "
        "odliczeniach\" puste - służy ono tylko do włączenia widoku wartości jakie będą uwzględnione w PIT "
        "oraz VAT.");
    Pole[PoleWpisu::PoOdliczeniach]->setInputFocus();
    return false;
  }
  if (platform::AllTrim(kontrahent()).empty()) {
    return NieprawidlowePole("Pole nazwy skróconej kontrahenta nie zostało wypełnione",
                             PoleWpisu::Kontrahent);
  }
  if (konto() == 0)
    return NieprawidlowePole("Pole numeru konta księgowego nie zostało wypełnione", PoleWpisu::Konto);
  // A foreign currency without a rate would book its amounts as converted by nothing (and make every
  // later check of the amounts read zero).
  if (const std::string kodWaluty = platform::AllTrim(waluta());
      !kodWaluty.empty() && !podstawy::Waluta::krajowa(kodWaluty) && kurs().sign() <= 0) {
    return NieprawidlowePole("Dokument w walucie " + kodWaluty + " musi mieć kurs większy od zera.",
                             PoleWpisu::Kurs);
  }
  // From February 2026 a document of the VAT registers carries its e-invoice data. A purchase without
  // them is told and, unlike before, still goes through the later checks: an empty number or a bad
  // percentage is never saved on its account.
  bool brakDorv = false;
  // One of the two, type or number, is enough to skip this block. Documents outside the VAT
  // registers (register 0) skip it as well.
  if (Pole.has(PoleWpisu::TypDorv) && platform::AllTrim(numerDorv()).empty() && typDorv().empty() &&
      rodzajRejestru() != 0) {
    const Date luty2026 = Date::fromYmd(2026, 2, 1);
    const Date zakup = dataZaliczeniaDoVat("O");
    const Date sprzedaz = dataZaliczeniaDoVat("D");
    const std::string tekst = "Pole typu dokumentu Dorv ani numeru Dorv nie zostało wypełnione";
    // A register of 2 or more with a purchase date from 1 February 2026 on gets the milder
    // treatment. If its purchase date is empty or earlier, the document falls to the next branch
    // and is judged by the "D" date like a sale.
    if (rodzajRejestru() >= 2 && !zakup.isEmpty() && zakup >= luty2026) {
      brakDorv = true;
    } else if (!sprzedaz.isEmpty() && sprzedaz >= luty2026) {
      return NieprawidlowePole(tekst, PoleWpisu::TypDorv);
    }
    // The result is dropped on purpose: the call is made for its message and focus, and the
    // validation goes on.
    if (brakDorv) NieprawidlowePole(tekst, PoleWpisu::TypDorv);
  }
  const std::string dorv = platform::AllTrim(numerDorv());
  if (!dorv.empty() && host().oFirma) {
    // The first ten characters of the number are compared with the company's own NIP. A match
    // points to a document issued by the company, so booking it as a cost is questioned; a
    // different NIP points to a document received, so booking it as revenue is questioned. A
    // number shorter than ten characters is compared whole.
    const bool wlasny = podstawy::NIP::tenSam(dorv.substr(0, 10), host().oFirma->NIP);
    if (wlasny && napewnoKoszt() &&
        !platform::Pytanie(
            std::string("Numer Dorv wskazuje że dokument nie powinien być zaksięgowany jako koszt.") + kNL2 +
            "Czy mimo to chcesz kontynuować?")) {
      return false;
    }
    if (!wlasny && napewnoSprzedaz() &&
        !platform::Pytanie(
            std::string("Numer Dorv wskazuje że dokument nie powinien być zaksięgowany jako przychód.") +
            kNL2 + "Czy mimo to chcesz kontynuować?")) {
      return false;
    }
  }
  if (platform::AllTrim(numerDokumentu()).empty()) {
    return NieprawidlowePole("Pole numer dokumentu nie zostało wypełnione", PoleWpisu::NumerDokumentu);
  }
  if (!PolaWypelnioneProcentowe()) return false;
  // Kind 0 is the one that creates no settlement, so a zero amount to pay is accepted with it
  // alone.
  if (doZaplaty().isZero() && rodzajRozliczenia() != 0) {
    return NieprawidlowePole(
        "Nie można utworzyć rozrachunku z kwotą zerową. Wprowadź kwotę lub ustaw rodzaj rozrachunku na \"Nie "
        "podlega rozrachunkom\".",
        PoleWpisu::RodzajRozrachunku);
  }
  // The VAT settings check their own fields first; the questions below read dates and months from
  // the same panel.
  if (!oUstawieniaVat->waliduj()) return false;

  // Common ending for a No: it records that the user chose not to go on, moves the focus to the
  // field to correct and returns false, so that a check can return its result directly.
  const auto nieChce = [this](platform::Control& pole) {
    lOdpowiedzNieChceKontynuowac = true;
    pole.setInputFocus();
    return false;
  };
  const int rejestr = rodzajRejestru();
  if (rejestr == 1 && host().opcje &&
      host().opcje->KsiegowoscWprowadzanieDokumentowOstrzegajPrzyRoznejDacieIMiesiacaVAT) {
    const Date obowiazek = dataObowiazkuPodatkowego();
    // Month and year are both compared: a tax obligation in January 2026 counted in January 2025
    // has the same month but still raises the question. An empty obligation date is not
    // questioned.
    if (!obowiazek.isEmpty() &&
        (miesiacZaliczeniaDoVAT("D") != obowiazek.month() || rokZaliczeniaDoVAT("D") != obowiazek.year()) &&
        !platform::Pytanie(
            "Miesiąc zaliczenia do VAT powinien odpowiadać miesiącowi daty obowiązku podatkowego. "
            "Czy jesteś pewien że chcesz kontynuować?")) {
      return nieChce(*oUstawieniaVat->oMiesiacZaliczeniaDoVatDostawy);
    }
  }
  if (rejestr != 0 && oUstawieniaVat->oDataOtrzymania->isEnabled()) {
    const Date wplyw = dataOtrzymania();
    auto& oznaczenia = Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe);
    // Either margin marking switches off the art. 86 question below, but not the later comparison
    // of the receipt month with the "O" month.
    const bool marza =
        oznaczenia.pobierzDana(kolumny::WPISY::MR_UZ) || oznaczenia.pobierzDana(kolumny::WPISY::MR_T);
    const int mZ = miesiacZaliczeniaDoVAT("Z");
    const int rZ = rokZaliczeniaDoVAT("Z");
    // The range test on the "Z" month and year keeps an unset period out of the quarter and
    // month-end calculations that follow.
    if (rejestr >= 2 && rejestr <= 7 && !marza && !wplyw.isEmpty() && mZ >= 1 && mZ <= 12 && rZ > 0) {
      const int kwartal = podstawy::RozliczenieKwartalne::Kwartal(Decimal(wplyw.month()));
      // Vat_KW is indexed from 0 by the quarter of receipt: a receipt in May gives quarter 2 and
      // reads element 1. The quarters are compared without their years. This test matters on its
      // own when the VAT month is earlier than the receipt, such as March against April, because a
      // later month is already caught by pozniej.
      const bool kwartalnie = host().Vat_KW[static_cast<size_t>(kwartal - 1)] &&
                              kwartal != podstawy::RozliczenieKwartalne::Kwartal(Decimal(mZ));
      // Comparing the last days of both months takes the day of receipt out of the result. Receipt
      // on 3 May counted in May gives 31 May on both sides and no question; counted in June it
      // gives 30 June against 31 May and asks.
      const bool pozniej = platform::OstatniDzienMiesiaca(rZ, mZ) >
                           platform::OstatniDzienMiesiaca(wplyw.year(), wplyw.month());
      if (kwartalnie || pozniej) {
        bool dalej = true;
        // An answer remembered for the whole import comes first and is applied without asking.
        // Without one, an import of several documents gets the window with the wider choice of
        // answers, and a single entry gets the plain question.
        if (oOpcjeWpisu && oOpcjeWpisu->lVatObnizony) {
          dalej = *oOpcjeWpisu->lVatObnizony;
        } else if (lWprowadzanieWielu.value_or(false) && oOpcjeWpisu) {
          dalej = pytanieArt86();
        } else {
          dalej = platform::Pytanie(
              std::string(
                  "Zgodnie z art. 86 pkt 10 ustawy z dnia 11 marca 2004 prawo do obniżenia kwoty podatku "
                  "należnego powstaje:") +
              kNL +
              "1) Prawo do obniżenia kwoty podatku należnego o kwotę podatku naliczonego powstaje w "
              "rozliczeniu za "
              "okres, w którym w odniesieniu" +
              kNL2 +
              "do nabytych lub importowanych przez podatnika towarów i usług powstał obowiązek podatkowy." +
              kNL2 + "Czy jesteś pewien, że chcesz kontynuować i wprowadzić dokument z takimi ustawieniami?");
        }
        // lOdpowiedzNieChceKontynuowac is deliberately not set here as nieChce would do:
        // pytanieArt86 sets it itself for "Przerwij" alone, which keeps skipping one document
        // distinct from breaking off.
        if (!dalej) {
          oUstawieniaVat->oDataOtrzymania->setInputFocus();
          return false;
        }
      }
    }
    // The year decides first and the month counts only within the same year. For a receipt in
    // March 2026, both December 2025 and February 2026 raise the question, while January 2027 does
    // not. Year 0 means the period is not set and passes.
    if (!wplyw.isEmpty() && rokZaliczeniaDoVAT("O") != 0 &&
        (rokZaliczeniaDoVAT("O") < wplyw.year() ||
         (rokZaliczeniaDoVAT("O") == wplyw.year() && miesiacZaliczeniaDoVAT("O") < wplyw.month())) &&
        !platform::Pytanie(
            "Miesiąc zaliczenia do VAT nie może być mniejszy niż miesiąc daty wpływu. Czy jesteś "
            "pewien że chcesz kontynuować?")) {
      return nieChce(*oUstawieniaVat->oDataOtrzymania);
    }
  }
  // Outside the registers there are no VAT amounts to look at, so the total itself is checked. The
  // question names the field by the caption shown on the form, with "Razem" as the fallback.
  if (rejestr == 0 && razem().isZero()) {
    const std::string napis = Dodatek.has(6) ? platform::AllTrim(Dodatek[6]->caption()) : "Razem";
    if (!platform::Pytanie("Pole wartości " + napis +
                           " nie zostało wypełnione. Czy jesteś pewien, że chcesz kontynuować?")) {
      return nieChce(*Pole[PoleWpisu::Razem]);
    }
  }
  // For register documents the rate table is tested instead of the total. It takes the focus
  // through its own SetInputFocus, so the steps of nieChce are repeated here.
  if (rejestr != 0 && !PoleStawekVAT->Wypelnione() &&
      !platform::Pytanie(
          "Żadne z pól kwoty netto, ani kwoty VAT nie zostało wypełnione. Czy jesteś pewien, że "
          "chcesz kontynuować?")) {
    lOdpowiedzNieChceKontynuowac = true;
    PoleStawekVAT->SetInputFocus();
    return false;
  }
  // The product is negative only when both amounts are non-zero and of opposite sign: a payment of
  // 50 against -200 gives -10000 and is refused. A payment of 0 always passes.
  if ((Pole[PoleWpisu::Zaplacono]->PobierzDana().toNumber() * razem()).sign() < 0) {
    return NieprawidlowePole("Wartość zapłaty musi być tego samego znaku co kwota.", PoleWpisu::Zaplacono);
  }
  if (typTransakcji() == platform::PoleTypuTransakcji::sprzedazNaOdlegloscTowarowImportowanych()) {
    const platform::Value czynnik = PoleStawekVAT->PobierzDana(kolumny::WPISY::KURS_EUR);
    // A missing factor counts as 1, so the gross amount is taken as euro already. With a factor of
    // 0.25, a gross of 600 gives exactly 150.00 and passes, and 604 gives 151.00 and asks.
    const Decimal euro = czynnik.isNil() ? Decimal(1) : czynnik.toNumber();
    if (platform::Zaokraglij(PoleStawekVAT->RazemBrutto() * euro, 2) > Decimal(150) &&
        !platform::Pytanie(
            std::string("W procedurze sprzedaży na odległość towarów importowanych można wprowadzić "
                        "jedynie transakcje nie przekraczające równowartności 150 EUR.") +
            kNL2 + "Czy mimo to chcesz kontynuować?")) {
      return false;
    }
    // A factor of zero turns the converted amount into 0, which slips under the 150 limit above;
    // this question covers that case, unless the document is in EUR.
    if (euro.isZero() && platform::Upper(platform::AllTrim(waluta())) != "EUR" &&
        !platform::Pytanie(
            std::string("Nie wypełniono waluty lub kursu. Proszę wybrać walutę EUR lub podać kurs "
                        "przeliczenia na EUR.") +
            kNL2 + "Czy mimo to chcesz kontynuować?")) {
      return false;
    }
  }
  // Each row holds a transaction type, the sign of the total that raises the question, and the
  // word for the expected sign. Type 17 with a total of 120 has sign 1 and is told that values
  // should be negative; a zero total matches neither row.
  for (const auto& [typ, znak, slowo] : {std::tuple{17, 1, "ujemne"}, std::tuple{18, -1, "dodatnie"}}) {
    if (typTransakcji() == typ && razem().sign() == znak &&
        !platform::Pytanie("W przypadku transakcji " + platform::PoleTypuTransakcji::typTransakcji(typ) +
                           " wprowadzane wartości powinny być " + slowo + "." + kNL2 +
                           "Czy mimo to chcesz kontynuować?")) {
      return false;
    }
  }
  if (!przeliczenieZWalutyPrzyjete()) return false;
  if (Pole[PoleWpisu::WlasnaKwotaZdrowotnej]->PobierzDana().toLogical() &&
      Pole[PoleWpisu::Zdrowotne]->PobierzDana().toNumber().isZero()) {
    return NieprawidlowePole(
        "Wartość własnej kwoty musi być określona. Jeżeli nie chcesz zaliczać żadnej kwoty do podstawy "
        "zdrowotnego "
        "zaznacz opcję \"Nie podlega zdrowotnemu\".",
        PoleWpisu::Zdrowotne);
  }
  platform::KontekstZbioru keep;
  bool zapisanyNieZdrowotne = false;
  bool zapisanyNieWSprzedazy = false;
  // The stored state of both flags is read so that the questions below can react to a change. The
  // record pointer is moved only if it stands elsewhere; if the record can't be reached, both
  // flags stay false.
  if (Rekord > 0) {
    platform::Wybierz(WorkSpace);
    if (platform::RecNo() == Rekord || platform::GoTo(Rekord)) {
      zapisanyNieZdrowotne = platform::FieldL(k::N_ZDROW);
      zapisanyNieWSprzedazy = platform::FieldL(k::NSP_OGOL);
    }
  }
  const bool nieZdrowotne = Pole[PoleWpisu::NieZdrowotne]->PobierzDana().toLogical();
  // A new entry is questioned when the box is ticked, a stored one when the box differs from the
  // record, in either direction. Saving again without touching the box asks nothing.
  if ((Rekord == 0 && nieZdrowotne) || (Rekord != 0 && nieZdrowotne != zapisanyNieZdrowotne)) {
    const std::string pytanie =
        nieZdrowotne ? std::string("Zaznaczono opcję \"Nie podlega zdrowotnemu\".") + kNL2 +
                           "Czy działanie jest celowe i czy dany zapis ma NIE BYĆ uwzględniany w podstawie "
                           "ubezpieczenia zdrowotnego?"
                     : std::string("Odznaczono opcję \"Nie podlega zdrowotnemu\".") + kNL2 +
                           "Czy działanie jest celowe i czy dany zapis ma BYĆ uwzględniany w podstawie "
                           "ubezpieczenia zdrowotnego?";
    if (!platform::Pytanie(pytanie)) return false;
  }
  const bool wSprzedazy = oUstawieniaVat->oUwzgledniajWSprzedazyOgolem->PobierzDana().toLogical();
  // The column stores the opposite of the box: NSP_OGOL true means left out, the box ticked means
  // included, hence the negation. A record stored as left out with the box still unticked compares
  // false with false and raises no question. A new entry asks when the box is unticked.
  if ((Rekord == 0 && !wSprzedazy) || (Rekord != 0 && wSprzedazy != !zapisanyNieWSprzedazy)) {
    const std::string pytanie =
        wSprzedazy
            ? std::string("Zaznaczono opcję \"Uwzględniaj w sprzedaży opodatkowanej i ogółem\".") + kNL2 +
                  "Czy działanie jest celowe i czy dany zapis ma BYĆ uwzględniany w proporcji VAT?"
            : std::string("Odznaczono opcję \"Uwzględniaj w sprzedaży opodatkowanej i ogółem\".") + kNL2 +
                  "Czy działanie jest celowe i czy dany zapis ma NIE BYĆ uwzględniany w proporcji VAT?";
    if (!platform::Pytanie(pytanie)) return false;
  }
  // The list holds one ready description per duplicate found, and the question shows them all, one
  // to a line. A No records the refusal but moves no focus, as no single field is to blame.
  const auto duplikaty = wpisPowtorzony();
  if (!duplikaty.empty()) {
    std::string lista;
    for (const auto& d : duplikaty) lista += (lista.empty() ? "" : kNL) + d;
    if (!platform::Pytanie(std::string("Dokument ") + kNL2 + lista + kNL2 + "został już wprowadzony." + kNL2 +
                           "Ustawienia dotyczące wyszukiwania duplikatów można zmienić w opcjach programu." +
                           kNL2 + "Czy jesteś pewien że chcesz kontynuować?")) {
      lOdpowiedzNieChceKontynuowac = true;
      return false;
    }
  }
  const int kolumna = static_cast<int>(Pole[PoleWpisu::Ksiega]->PobierzDana().toInt());
  // Under lRyczalt every non-zero column counts as revenue; otherwise columns 7 and 8 do.
  const bool przychod = lRyczalt ? kolumna != 0 : (kolumna == 7 || kolumna == 8);
  const bool bezPkpirFp =
      !host().oUstawieniaFirmy || host().oUstawieniaFirmy->aktualna(platform::ustawienia::PKPIRFP).isEmpty();
  // The question needs all of these together: the FP marking, a revenue column, the PKPIRFP
  // setting empty or no company settings loaded, and a booking date of 1 October 2020 or later.
  if (platform::AllTrim(Pole[PoleWpisu::OznaczenieVat]->PobierzDana().toText()) == "FP" && przychod &&
      bezPkpirFp && dataKsiegowania() >= Date::fromYmd(2020, 10, 1) &&
      !platform::PytanieZMozliwosciaZapamietania(
          std::string(
              "Dokument oznaczony jako faktura do paragonu FP, nie powinien być księgowany do przychodu.") +
          kNL2 +
          "Jeżeli w taki sposób zaksięgujesz dokument, nie będzie on i tak uwzględniony w przychodzie." +
          kNL2 + "Możesz również zmienić to ustawienie w opcjach programu." + kNL2 +
          "Czy jesteś pewien że chcesz kontynuować?")) {
    return false;
  }
  return true;
}

// Where the amount to pay converted from the document's currency should be found among its VAT amounts:
// whether it is a gross amount, the rate code of the position holding it (none: the document's totals)
// and its name in the question. The document's totals, as gross, unless the whole document is one
// not subject to VAT or exempt.
// The amount to pay of a foreign-currency document, converted at its VAT rate, should be near what its
// VAT amounts hold; when it is nearer another total the user is asked.
bool EdycjaWpisu::przeliczenieZWalutyPrzyjete() {
  const std::string kod = platform::AllTrim(waluta());
  // The comparison makes sense only where an entered foreign amount stands beside VAT amounts kept
  // in the home currency. Home-currency documents, types whose values are stored in the foreign
  // currency, and forms with these fields disabled are accepted as they are.
  if (!oWaluta->isEnabled() || !Pole[PoleWpisu::DoZaplaty]->isEnabled() || podstawy::Waluta::krajowa(kod) ||
      podstawy::FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(Decimal(typTransakcji())) ||
      !PoleStawekVAT->isEnabled()) {
    return true;
  }
  const Decimal oczekiwana = platform::Zaokraglij(podstawy::Kursy::przelicz(doZaplaty(), kursVAT(), kod), 2);
  // Besides having nothing to compare, a zero here would become the divisor in odchylenie.
  if (oczekiwana.isZero()) return true;
  std::optional<int> stawka;
  bool brutto = true;
  std::string nazwa;
  // Fills all three variables; its last rule fits unconditionally, so nazwa is always set for the
  // question.
  UstalMiejsceKwotyPrzeliczonejZWaluty(stawka, brutto, nazwa);
  const Decimal razemBrutto = PoleStawekVAT->PobierzBrutto();
  const Decimal razemNetto = PoleStawekVAT->PobierzNetto();
  Decimal znaleziona;
  Decimal inna;
  if (stawka) {
    znaleziona = brutto ? PoleStawekVAT->PobierzBrutto(stawka) : PoleStawekVAT->PobierzNetto(stawka);
    // The rival for a single position is gross plus net less that position. With 1000 at 0% and
    // 500 net (615 gross) at 23%, it is 1615 + 1500 - 1000 = 2115. When the whole document sits in
    // an untaxed position of 1000, the rival is 1000 too, and the tie below accepts it.
    inna = razemBrutto + razemNetto - znaleziona;
  } else {
    znaleziona = brutto ? razemBrutto : razemNetto;
    inna = brutto ? razemNetto : razemBrutto;
  }
  // The deviation is relative to the expected amount, so negative documents work alike: -1230
  // against -1230 gives 0. If 1230 is expected as net but the net is 1000 and the gross 1230, the
  // deviations are about 0.19 and 0, and the user is asked.
  const auto odchylenie = [&](const Decimal& wartosc) { return (wartosc / oczekiwana - Decimal(1)).abs(); };
  if (odchylenie(znaleziona) <= odchylenie(inna)) return true;
  return platform::Pytanie("Według ustawień dokumentu, " + nazwa + " powinna wynosić lub być zbliżona do " +
                           platform::FormatujKwote(oczekiwana) + ", a wynosi " +
                           platform::FormatujKwote(znaleziona) + "." + kNL2 +
                           "Czy jesteś pewien, że kwoty są wprowadzone prawidłowo?");
}

// The question of a purchase counted for VAT after its receipt period while an import enters documents
// one after another: the answer may hold for every such document of the import. Closing the window by
// its box refuses this document and remembers nothing: the document is never entered unasked.
bool EdycjaWpisu::pytanieArt86() {
  bool wprowadz = false;
  platform::OknoModalne okno({840, 192}, "Pytanie");
  okno.create();
  auto& obszar = okno.drawingArea();
  // The y values fall from 160 to 50 in reading order and the buttons stand at 10, so a larger y
  // is higher in the window.
  const std::vector<std::pair<int, const char*>> wiersze = {
      {160,
       "Zgodnie z art. 86 pkt 10 ustawy z dnia 11 marca 2004 prawo do obniżenia kwoty podatku należnego "
       "powstaje:"},
      {130,
       "1) Prawo do obniżenia kwoty podatku należnego o kwotę podatku naliczonego powstaje w rozliczeniu za "
       "okres, w którym w odniesieniu"},
      {110, "    do nabytych lub importowanych przez podatnika towarów i usług powstał obowiązek podatkowy."},
      {80, "Czy jesteś pewien, że chcesz kontynuować i wprowadzić dokument z takimi ustawieniami?"},
      {50, "(opcję tę można ustawić w ustawieniach importowania)"}};
  for (const auto& [y, tekst] : wiersze) obszar.add<platform::Napis>(platform::Point{20, y}, tekst);
  // zapamietaj has three states: true and false are stored as the answer for the rest of the
  // import, while no value leaves the remembered answer as it was.
  struct Przycisk {
    int x, szerokosc;
    const char* napis;
    bool wprowadz;
    std::optional<bool> zapamietaj;
    bool przerwij;
  };
  // The buttons stand 10 apart: 10 + 170 + 10 = 190, and so on up to 730 + 100 = 830, which leaves
  // the same margin in the window's width of 840.
  const std::vector<Przycisk> przyciski = {{10, 170, "Tak, ten jeden dokument", true, std::nullopt, false},
                                           {190, 170, "Tak, i wszystkie takie dokumenty", true, true, false},
                                           {370, 170, "Nie, pomiń ten dokument", false, std::nullopt, false},
                                           {550, 170, "Nie, i żaden taki dokument", false, false, false},
                                           {730, 100, "Przerwij", false, std::nullopt, true}};
  for (const auto& p : przyciski) {
    auto& b = obszar.add<platform::PROSTYPRZYCISK>(platform::Point{p.x, 10}, platform::Size{p.szerokosc, 25},
                                                   p.napis);
    // The default button is recognised by its x position, so moving the first button means
    // changing this test too.
    if (p.x == 10) b.isDefault = true;
    // p is copied into the handler, while okno and wprowadz are held by reference and must outlive
    // the window's use; both are locals of this function.
    b.activate = [this, &okno, &wprowadz, p] {
      wprowadz = p.wprowadz;
      // PolaWypelnione reads this value before asking, so the next documents of the import don't
      // open the window again.
      if (p.zapamietaj && oOpcjeWpisu) oOpcjeWpisu->lVatObnizony = *p.zapamietaj;
      if (p.przerwij) lOdpowiedzNieChceKontynuowac = true;
      okno.destroy();
    };
  }
  okno.show();
  // The answer is read right after show(), which relies on the modal window holding this call
  // until a button or the close box ends it.
  return wprowadz;
}

}  // namespace ksiegi
