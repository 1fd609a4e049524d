// The fill from the company, the employee record and the payroll.
#include "dektar/current/AktualizacjaDektaru.h"

#include <array>

#include "dektar/current/SumyDektaru.h"
#include "dektar/current/WidocznoscDektaru.h"
#include "dektar/current/WypelnienieDektaru.h"
#include "dektar/current/ZapisanyDektar.h"
#include "platform/core/DataUrodzenia.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/forms/FORMMAPA.h"
#include "platform/forms/FORMULARZ.h"
#include "platform/forms/FormHost.h"
#include "platform/forms/ZmianyFormularza.h"
#include "platform/payroll/ENUMERATORPRACOWNIKA.h"
#include "platform/payroll/PLACA.h"
#include "platform/payroll/Platnik.h"
#include "platform/payroll/Pracownik.h"
#include "platform/payroll/UstawieniaPlac.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"

namespace dektar {

using namespace platform;

namespace {

// Fills the form from the payer, the recipient's employee record and the payroll, then saves it.
// aktualizuj drives the work: it resolves the payer first and leaves the form untouched when there
// is none, writes the numbered fields of FMapa and, beside them, those of the ORD-ZU page.
// wierszePrzychodow then clears and refills the income rows, and the sums, FormData and the save
// follow in that order. The map and the ORD-ZU page are shared through formHost(), and FMapa must
// exist before the rows are written.
std::string dataTekst(const Date& d) { return FormatujDate(d, "DDMMRRRR"); }

// With no ORD-ZU page open the text is dropped, so callers need not check for the page themselves.
void ordZu(int pole, const std::string& tekst) {
  if (FORMULARZ* o = formHost().FOrdZu) o->Pole[pole]->ustawTresc(tekst);
}

// The symbol of an income kind: the first table entry whose text holds the whole kind.
int symbol(const std::string& rodzaj) {
  // The kind is searched for inside the entry, not the entry inside the kind: "B" gives 14, while
  // "BX" fits no entry and gives 21. An empty kind is found in the first entry and gives 99.
  const auto w = [&](std::string_view t) { return t.find(rodzaj) != std::string_view::npos; };
  if (w(" DZ")) return 99;
  if (w("B")) return 14;
  if (w("K")) return 16;
  if (w("L")) return 17;
  return 21;
}

}  // namespace

void AktualizacjaDektaru::wierszePrzychodow(const WersjaDektaru& w, const UstawieniaAktualizacji& u,
                                            const Pracownik& p, bool zatrudnionyNaKoniecRoku) {
  // Both rows of every section are reset first, because the loop over the payouts writes only the
  // rows it has sums for and would leave old amounts in the rest.
  FORMMAPA& m = *formHost().FMapa;
  for (const SekcjaDochodu& s : SekcjeDochodu())
    for (int wiersz : {s.wiersz1, s.wiersz2})
      for (int sub = 1; sub <= s.podpola; ++sub) m.PSub(wiersz, sub, Decimal());
  const ZasadyWyplat zasady{.wyplatyBezStawki = w.wyplatyBezStawki, .jedenMiesiacWstecz = false};
  for (const auto& [kod, suma] : WypelnienieDektaru::zbierz(u, p, zatrudnionyNaKoniecRoku, zasady, symbol)) {
    if (suma.pusta()) continue;
    // Code 14 gives 1000 + 140 + 1 = row 1141 and code 99 gives row 1991.
    const int wiersz = 1000 + 10 * kod + 1;
    m.PSub(wiersz, 1, suma.stawka);
    m.PSub(wiersz, 2, suma.bezStawki);
    m.PSub(wiersz, 3, suma.zeStawka);
    m.PSub(wiersz, 4, suma.podatek);
  }
}

void AktualizacjaDektaru::aktualizuj(const WersjaDektaru& w, const UstawieniaAktualizacji& u) {
  const std::optional<Platnik> platnik = WypelnienieDektaru::platnik(u);
  if (!platnik) return;
  WypelnienieDektaru::rozpocznij(w, u);
  FormHost& f = formHost();
  FORMMAPA& m = *f.FMapa;
  const int rok = host().RokKsiegowy;
  // With an accounting year of 2023 the flag is 1 when today falls in 2024, and 0 when it falls in
  // 2023.
  m.P(w.pozycjaFlagi, Date::today().year() > rok ? "1" : "0");

  // The payer.
  std::string imieWlasciciela, nazwiskoWlasciciela;
  const Platnik& p = *platnik;
  m.P(1, AllTrim(p.nip));
  if (u.platnikiemFirma) {
    // Field 8 holds 1 for a company and 2 for a person. EDeklaracjaDektar::Stworz chooses the
    // payer's identity by it and then reads the name from 9.1, or from 9.2 and 9.3.
    m.P(8, "1");
    m.PSub(9, 1, AllTrim(Replace(p.nazwaPelna, "#", " ")));
    ordZu(1, AllTrim(p.nip));
    ordZu(3, AllTrim(p.nazwaPelna));
    ordZu(4, AllTrim(p.nazwaPelna));
    ordZu(5, "");
    ordZu(6, AllTrim(p.regon));
  } else {
    // Kept for the choice of the signer further down; when the company pays, both names stay
    // empty.
    imieWlasciciela = p.imie;
    nazwiskoWlasciciela = p.nazwisko;
    m.P(8, "2");
    m.PSub(9, 2, AllTrim(p.nazwisko) + " " + AllTrim(p.imie));
    m.PSub(9, 3, p.dataUrodzenia);
    ordZu(1, AllTrim(p.nip));
    ordZu(3, AllTrim(p.nazwisko));
    ordZu(4, AllTrim(p.imie));
    ordZu(5, dataTekst(p.dataUrodzenia));
    ordZu(6, "");
  }
  const std::string adres[] = {p.kraj,   p.wojewodztwo, p.powiat,      p.gmina, p.ulica,
                               p.nrDomu, p.nrLokalu,    p.miejscowosc, p.kod};
  // The array follows the order of fields 11 to 19, which the declaration reads by number, so a
  // change of order here would swap parts of the address.
  for (int i = 0; i < 9; ++i) m.P(11 + i, AllTrim(adres[i]));

  // The recipient.
  const Pracownik r = Pracownik::wczytaj(f.DektarPracownik).value_or(Pracownik{});
  const Date urodzony = PobierzDateUrodzenia(r.dataUrodzenia, r.pesel);
  const OkresZatrudnienia okres = OkresZatrudnienia::w(r, rok);
  // The date is stored as day, month and year without separators, the form
  // EDeklaracjaNaglowekDektar::okres cuts apart: 1 March 2023 becomes 01032023.
  m.P(4, dataTekst(okres.od));
  m.P(5, dataTekst(okres.doDnia));
  m.P(6, AllTrim(r.urzadSkarbowy));
  // A fill sets the purpose back to 1; the value 2 is the one the declaration treats as a
  // correction.
  m.P(7, "1");
  m.P(10, "2");
  m.P(20, AllTrim(r.nazwisko));
  m.P(21, AllTrim(r.imie));
  m.P(22, AllTrim(r.imieOjca));
  m.P(23, AllTrim(r.imieMatki));
  m.P(24, urodzony);
  m.P(25, AllTrim(r.miejsceUrodzenia));
  m.P(26, AllTrim(r.numerZagraniczny));
  // When the kind of number has no code, field 27 keeps the value it already had.
  if (const std::string kod = WypelnienieDektaru::kodRodzajuNumeru(r.rodzajNumeru); !kod.empty())
    m.P(27, kod);
  m.P(28, AllTrim(r.krajWydania));
  const std::string zagranica[] = {r.kraj, r.miejscowosc, r.kodPocztowy, r.ulica, r.nrDomu, r.nrLokalu};
  for (int i = 0; i < 6; ++i) m.P(29 + i, AllTrim(zagranica[i]));
  ordZu(2, AllTrim(r.nip));
  ordZu(7, AllTrim(r.nazwisko));
  ordZu(8, AllTrim(r.imie));
  ordZu(9, dataTekst(urodzony));
  ordZu(10, AllTrim(r.pesel));

  WidocznoscDektaru::ustaw(w);
  if (f.FOrdZu != nullptr) ZMIANAFORMULARZNIPPESEL_2PODMIOTY(*f.FOrdZu, 0);
  wierszePrzychodow(w, u, r, okres.naKoniecRoku);

  // The signer and the contact.
  const auto [imie, nazwisko] = WypelnienieDektaru::podpisujacy(imieWlasciciela, nazwiskoWlasciciela);
  m.P(74, Date::today());
  m.P(75, imie);
  m.P(76, nazwisko);
  m.P(77, Date::today());
  const Firma* firma = host().oFirma.get();
  const std::string telefon = UstawieniaPlac::Pit11TelefonKontaktowy();
  const std::string email = UstawieniaPlac::Pit11Email();
  // The company's emailUS goes before its general address, and one made of blanks counts as
  // missing.
  const std::string emailFirmy =
      firma == nullptr ? std::string()
                       : (!AllTrim(firma->emailUS).empty() ? AllTrim(firma->emailUS) : AllTrim(firma->email));
  // The payroll setting wins over the company's phone; with neither a setting nor a company the
  // field is written empty.
  m.P(80, !telefon.empty() ? telefon : (firma ? AllTrim(firma->telefon) : std::string()));
  m.P(81, !email.empty() ? email : emailFirmy);

  // The sums come after the income rows they are taken from, and the save comes last so that it
  // includes them.
  SumyDektaru::oblicz(w);
  ZapisanyDektar::doFormData(w);
  ZapisanyDektar::zapisz(w);
}

}  // namespace dektar
