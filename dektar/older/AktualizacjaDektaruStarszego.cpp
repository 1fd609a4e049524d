// The fill of the older versions from the payroll.
#include "dektar/older/AktualizacjaDektaruStarszego.h"

#include <string_view>

#include "dektar/current/WidocznoscDektaru.h"
#include "dektar/current/WypelnienieDektaru.h"
#include "dektar/current/ZapisanyDektar.h"
#include "platform/core/DataUrodzenia.h"
#include "platform/core/Text.h"
#include "platform/forms/FORMULARZ.h"
#include "platform/forms/FormHost.h"
#include "platform/forms/ZalacznikOrdZu.h"
#include "platform/forms/ZmianyFormularza.h"
#include "platform/payroll/Platnik.h"
#include "platform/payroll/UstawieniaPlac.h"
#include "platform/services/HostContext.h"

namespace dektar {

using namespace platform;

namespace {

// Fills pages 1 and 2, and the ORD-ZU page if attached, from the payer, the employee record and
// the year's payouts. aktualizuj runs the steps in a fixed order: it finds the payer, loads the
// form, writes the payer and the recipient, sets visibility, then clears and refills the income
// rows. The pages go to FormData and into storage last. The field numbers of page 1 come from the
// version table, so the helpers work by offsets from a few starting fields.
constexpr int kWiersze = 10;

// Does nothing when no ORD-ZU page is attached, so the callers write their fields without
// checking.
void ordZu(int pole, const std::string& tekst) {
  if (FORMULARZ* o = formHost().FOrdZu) o->Pole[pole]->ustawTresc(tekst);
}

std::string dataTekst(const Date& d) { return FormatujDate(d, "DDMMRRRR"); }

// Versions 13 and 14 hold the payer's address from field 11 with its post office, 15 and 16 from 10.
bool zPoczta(const WersjaDektaru& w) { return w.s1.regon > 0; }

// The owner's names are handed back through the last two parameters only when the payer is an
// owner; for a company they stay empty. aktualizuj passes them on when it chooses the signer.
void platnik(const WersjaDektaru& w, const UstawieniaAktualizacji& u, const Platnik& p, FORMULARZ& s1,
             std::string& imieWlasciciela, std::string& nazwiskoWlasciciela) {
  s1.Pole[PolaStrony1::kNipPlatnika]->ustawTresc(AllTrim(p.nip));
  if (u.platnikiemFirma) {
    s1.Pole[w.s1.rodzajPlatnika]->ustawTresc("1");
    // Each "#" in the stored name becomes a space before trimming, so one at either end leaves no
    // blank behind.
    s1.Pole[w.s1.nazwa]->ustawTresc(AllTrim(Replace(p.nazwaPelna, "#", " ")));
    if (w.s1.regon > 0) s1.Pole[w.s1.regon]->ustawTresc(AllTrim(p.regon));
  } else {
    imieWlasciciela = p.imie;
    nazwiskoWlasciciela = p.nazwisko;
    s1.Pole[w.s1.rodzajPlatnika]->ustawTresc("2");
    s1.Pole[w.s1.nazwiskoIImie]->ustawTresc(AllTrim(p.nazwisko) + " " + AllTrim(p.imie));
    s1.Pole[w.s1.urodzenie]->ustaw(Value(p.dataUrodzenia));
  }
  // The order is that of the fields on page 1: country to postal code fill 10 to 18 in versions 15
  // and 16, and 11 to 19 in 13 and 14, where the post office follows in 20.
  std::vector<std::string> adres{p.kraj,   p.wojewodztwo, p.powiat,      p.gmina, p.ulica,
                                 p.nrDomu, p.nrLokalu,    p.miejscowosc, p.kod};
  if (zPoczta(w)) adres.push_back(p.poczta);
  const int pierwsze = zPoczta(w) ? 11 : 10;
  for (size_t i = 0; i < adres.size(); ++i)
    s1.Pole[pierwsze + static_cast<int>(i)]->ustawTresc(AllTrim(adres[i]));

  // The ORD-ZU page's payer, of version 3 or of 2012 (whose kind of identifier "0" is a NIP).
  const std::string nazwa = AllTrim(p.nazwaPelna);
  const bool v2012 = w.ordZu2012;
  using V3 = PolaOrdZuV3;
  using V2012 = PolaOrdZu2012;
  if (v2012) ordZu(V2012::kRodzajIdPlatnika, "0");
  ordZu(v2012 ? V2012::kNipPlatnika : V3::kNipPlatnika, AllTrim(p.nip));
  // A company has no surname or first name, so its full name goes into both fields. Its birth
  // date, or an owner's REGON, is written as an empty text to clear what the loaded form held.
  ordZu(v2012 ? V2012::kNazwiskoPlatnika : V3::kNazwiskoPlatnika,
        u.platnikiemFirma ? nazwa : AllTrim(p.nazwisko));
  ordZu(v2012 ? V2012::kImiePlatnika : V3::kImiePlatnika, u.platnikiemFirma ? nazwa : AllTrim(p.imie));
  ordZu(v2012 ? V2012::kUrodzeniePlatnika : V3::kUrodzeniePlatnika,
        u.platnikiemFirma ? "" : dataTekst(p.dataUrodzenia));
  ordZu(v2012 ? V2012::kRegonPlatnika : V3::kRegonPlatnika, u.platnikiemFirma ? AllTrim(p.regon) : "");
}

void podatnik(const WersjaDektaru& w, FORMULARZ& s1, const Pracownik& r, const OkresZatrudnienia& okres) {
  const Date urodzony = PobierzDateUrodzenia(r.dataUrodzenia, r.pesel);
  s1.Pole[PolaStrony1::kOkresOd]->ustaw(Value(okres.od));
  s1.Pole[PolaStrony1::kOkresDo]->ustaw(Value(okres.doDnia));
  s1.Pole[PolaStrony1::kUrzadSkarbowy]->ustawTresc(AllTrim(r.urzadSkarbowy));
  // The fill sets purpose 1 whatever purpose the loaded form had.
  s1.Pole[w.s1.cel]->ustawTresc("1");
  const int n = w.s1.nazwiskoPodatnika;  // then first name, father's, mother's, birth date, place, number
  s1.Pole[n]->ustawTresc(AllTrim(r.nazwisko));
  s1.Pole[n + 1]->ustawTresc(AllTrim(r.imie));
  s1.Pole[n + 2]->ustawTresc(AllTrim(r.imieOjca));
  s1.Pole[n + 3]->ustawTresc(AllTrim(r.imieMatki));
  s1.Pole[n + 4]->ustaw(Value(urodzony));
  s1.Pole[n + 5]->ustawTresc(AllTrim(r.miejsceUrodzenia));
  s1.Pole[n + 6]->ustawTresc(AllTrim(r.numerZagraniczny));
  // Without a code the field keeps what the loaded form held, while the fields around it are
  // overwritten even with empty text.
  if (const std::string kod = WypelnienieDektaru::kodRodzajuNumeru(r.rodzajNumeru); !kod.empty())
    s1.Pole[n + 7]->ustawTresc(kod);
  s1.Pole[n + 8]->ustawTresc(AllTrim(r.krajWydania));
  // The foreign address has its own order, with town and postal code before the street; it fills
  // fields n + 9 to n + 14.
  const std::string zagranica[] = {r.kraj, r.miejscowosc, r.kodPocztowy, r.ulica, r.nrDomu, r.nrLokalu};
  for (int i = 0; i < 6; ++i) s1.Pole[n + 9 + i]->ustawTresc(AllTrim(zagranica[i]));

  // The ORD-ZU page's taxpayer (on the page of 2012 the kind of identifier "1"); the justification stays.
  if (w.ordZu2012) {
    using P = PolaOrdZu2012;
    ordZu(P::kRodzajIdPodatnika, "1");
    ordZu(P::kNipPodatnika, AllTrim(r.nip));
    ordZu(P::kPeselPodatnika, AllTrim(r.pesel));
    ordZu(P::kNazwiskoPodatnika, AllTrim(r.nazwisko));
    ordZu(P::kImiePodatnika, AllTrim(r.imie));
    ordZu(P::kUrodzeniePodatnika, dataTekst(urodzony));
  } else {
    using P = PolaOrdZuV3;
    ordZu(P::kNipPodatnika, AllTrim(r.nip));
    ordZu(P::kNazwiskoPodatnika, AllTrim(r.nazwisko));
    ordZu(P::kImiePodatnika, AllTrim(r.imie));
    ordZu(P::kUrodzeniePodatnika, dataTekst(urodzony));
    ordZu(P::kPeselPodatnika, AllTrim(r.pesel));
  }
}

}  // namespace

// The code is searched for inside each literal, not the other way round. "D" and "Z" give row 10
// in all versions, "B" gives 5, and a code found nowhere gives 9. An empty code is found in any
// text, so it ends in row 10 at the first test.
int AktualizacjaDektaruStarszego::wiersz(const WersjaDektaru& w, const std::string& rodzaj) {
  const auto w_ = [&](std::string_view t) { return t.find(rodzaj) != std::string_view::npos; };
  if (w_(w.numer == 16 ? " DZ" : " |D|Z")) return 10;
  if (w_("B")) return 5;
  if (w_("K")) return 6;
  if (w_("L")) return 7;
  return 9;
}

void AktualizacjaDektaruStarszego::aktualizuj(const WersjaDektaru& w, const UstawieniaAktualizacji& u) {
  const std::optional<Platnik> p = WypelnienieDektaru::platnik(u);
  // With no payer the method leaves before the form is loaded or changed.
  if (!p) return;
  // The stored form is loaded before anything is written, so the fill goes over it, and what the
  // fill passes by, such as the ORD-ZU justification, stays.
  WypelnienieDektaru::rozpocznij(w, u);
  FormHost& f = formHost();
  FORMULARZ& s1 = *f.F[1];
  FORMULARZ& s2 = *f.F[2];

  std::string imieWlasciciela, nazwiskoWlasciciela;
  platnik(w, u, *p, s1, imieWlasciciela, nazwiskoWlasciciela);
  // If the employee cannot be read, a blank record is used and the fill goes on.
  const Pracownik r = Pracownik::wczytaj(f.DektarPracownik).value_or(Pracownik{});
  const OkresZatrudnienia okres = OkresZatrudnienia::w(r, host().RokKsiegowy);
  podatnik(w, s1, r, okres);
  // Must follow platnik, because the visible name fields depend on the payer kind written there.
  WidocznoscDektaru::ustaw(w);
  if (f.FOrdZu != nullptr) ZMIANAFORMULARZNIPPESEL_2PODMIOTY(*f.FOrdZu, 0);

  // Page 2's income rows: row r, column c is field 4(r - 1) + c; in 16 row 10 has three sub-rows
  // (fields 37 to 48), filled in the first and cleared in the others.
  const int polaWierszy = w.numer == 16 ? 48 : 4 * kWiersze;
  // All rows are zeroed first, because only rows with payouts are written below and the others
  // would keep the loaded form's amounts.
  for (int pole = 1; pole <= polaWierszy; ++pole) s2.p(pole, Value(Decimal()));
  const ZasadyWyplat zasady{.wyplatyBezStawki = true, .jedenMiesiacWstecz = w.numer == 13};
  const auto sumy = WypelnienieDektaru::zbierz(u, r, okres.naKoniecRoku, zasady,
                                               [&w](const std::string& rodzaj) { return wiersz(w, rodzaj); });
  for (const auto& [numer, suma] : sumy) {
    // Row 5 starts after field 16 and fills 17 to 20; row 10 fills 37 to 40, which in version 16
    // is its first sub-row.
    const int pierwsze = 4 * (numer - 1);
    s2.p(pierwsze + 1, Value(suma.bezStawki));
    s2.p(pierwsze + 2, Value(suma.zeStawka));
    s2.p(pierwsze + 3, Value(suma.stawka));
    s2.p(pierwsze + 4, Value(suma.podatek));
  }

  // The closing fields follow the rows: position 74, then 75 to 80.
  const int zamkniecie = w.polaStron[1] - 7;
  const auto [imie, nazwisko] = WypelnienieDektaru::podpisujacy(imieWlasciciela, nazwiskoWlasciciela);
  // Field zamkniecie + 1 is not written here. It is the filing date whose presence makes the
  // e-declaration an IFT-1 rather than an IFT-1R.
  s2.p(zamkniecie + 2, Value(Date::today()));
  s2.Pole[zamkniecie + 3]->ustawTresc(imie);
  s2.Pole[zamkniecie + 4]->ustawTresc(nazwisko);
  s2.p(zamkniecie + 5, Value(Date::today()));

  // The pages are carried into FormData before the form is stored, so that what is stored includes
  // this fill.
  ZapisanyDektar::doFormData(w);
  ZapisanyDektar::zapisz(w);
}

}  // namespace dektar
