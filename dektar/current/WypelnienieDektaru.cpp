// The shared parts of the fill from the payroll.
#include "dektar/current/WypelnienieDektaru.h"

#include <algorithm>
#include <vector>

#include "dektar/current/ZapisanyDektar.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/forms/FormHost.h"
#include "platform/payroll/ENUMERATORPRACOWNIKA.h"
#include "platform/payroll/PLACA.h"
#include "platform/payroll/UstawieniaPlac.h"
#include "platform/payroll/dictionary/PRACOW.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"

namespace dektar {

using namespace platform;

// Starts from the whole year and narrows each side on its own. Hired on 1 March and leaving on 30
// June gives 1 March to 30 June with naKoniecRoku false.
OkresZatrudnienia OkresZatrudnienia::w(const Pracownik& p, int rok) {
  OkresZatrudnienia o{PierwszyDzienRoku(rok), OstatniDzienRoku(rok), true};
  if (p.dataZatrudnienia > o.od && p.dataZatrudnienia <= o.doDnia) o.od = p.dataZatrudnienia;
  // An end on 31 December itself also clears naKoniecRoku, although the period still reaches the
  // end of the year. An empty end date leaves both as they are.
  if (!p.dataZwolnienia.isEmpty() && p.dataZwolnienia <= o.doDnia) {
    o.naKoniecRoku = false;
    // An end before the year (its last pay paid in the year) would end the period before it starts.
    if (p.dataZwolnienia >= o.od) o.doDnia = p.dataZwolnienia;
  }
  return o;
}

// The stored form is read last because reading empties the pages: anything a fill wrote before
// this call would be lost.
void WypelnienieDektaru::rozpocznij(const WersjaDektaru& w, const UstawieniaAktualizacji& u) {
  FormHost& f = formHost();
  f.DektarPracownik = u.rekordPracownika;
  UstawieniaPlac::PitPlaceWyplataWNastepnymMiesiacu = u.wyplataWNastepnymMiesiacu;
  UstawieniaPlac::PitPlaceUwzgledniajGrudzien = u.uwzgledniajGrudzien;
  f.FormDektarAktualizujWszystkieDzialalnosci = u.wszystkieDzialalnosci;
  ZapisanyDektar::czytaj(w, u.rekordPracownika);
}

std::optional<Platnik> WypelnienieDektaru::platnik(const UstawieniaAktualizacji& u) {
  // With the company as payer the owner's record is not looked up, so a missing owner matters only
  // in the other case.
  if (u.platnikiemFirma) return Platnik::zFirmy();
  std::optional<Platnik> wspolnik = Platnik::zWspolnika(u.rekordWspolnika);
  if (!wspolnik) {
    Niepowodzenie(
        "Nie zaktualizowano formularza IFT-1/IFT-1R: nie ma wspólnika, który miałby być płatnikiem podatku. "
        "Wybierz wspólnika albo zaznacz, że płatnikiem jest firma.");
  }
  return wspolnik;
}

std::string WypelnienieDektaru::kodRodzajuNumeru(int rodzaj) {
  static const char* kody[] = {"", "1", "2", "3", "4", "8", "9"};
  // The index is the kind itself, so the range test must stay in step with the table: 5 gives "8"
  // and 6 gives "9".
  return rodzaj >= 1 && rodzaj <= 6 ? kody[rodzaj] : std::string();
}

std::pair<std::string, std::string> WypelnienieDektaru::podpisujacy(const std::string& imieWlasciciela,
                                                                    const std::string& nazwiskoWlasciciela) {
  const std::string imie = UstawieniaPlac::Pit11ImiePodatnika();
  const std::string nazwisko = UstawieniaPlac::Pit11NazwiskoPodatnika();
  // Both names come from the same source. With only a surname in the settings the first name stays
  // empty rather than being taken from the owner, so two people are not mixed in one signature.
  const bool zUstawien = !AllTrim(imie).empty() || !AllTrim(nazwisko).empty();
  return {AllTrim(zUstawien ? imie : imieWlasciciela), AllTrim(zUstawien ? nazwisko : nazwiskoWlasciciela)};
}

std::map<int, SumaWyplat> WypelnienieDektaru::zbierz(const UstawieniaAktualizacji& u, const Pracownik& p,
                                                     bool naKoniecRoku, const ZasadyWyplat& zasady,
                                                     const std::function<int(const std::string&)>& grupa) {
  // A group gets an entry only once a payout is counted for it, so callers must expect missing
  // keys and an empty map.
  std::map<int, SumaWyplat> sumy;
  const int rok = host().RokKsiegowy;
  ENUMERATORPRACOWNIKA e;
  e.lWszyscy = u.wszyscy;
  e.nPracownikID = p.rekord;
  e.cNIP = p.nip;
  e.cPESEL = p.pesel;
  e.cImie = p.imie;
  e.cNazwisko = p.nazwisko;
  e.nWyplataWNastepnymMiesiacu = u.wyplataWNastepnymMiesiacu;
  e.lWszystkieDzialalnosci = u.wszystkieDzialalnosci;
  e.Otworz();
  // How many months back a payout may belong to; the loop below goes back at least one month even
  // if the setting is 0.
  const int naprzod = zasady.jedenMiesiacWstecz ? 1 : UstawieniaPlac::nLiczbaMiesiecyZaliczaniaPlacWprzod();
  while (e.Nastepny()) {
    const long long id = FieldN(kolumny::PRACOW::ID).toLongLong();
    for (int miesiac = 1; miesiac <= 12; ++miesiac) {
      // December is left out only for someone still employed at the end of the year, and only when
      // the dialog does not include it. For someone who left during the year it is always walked.
      if (miesiac == 12 && naKoniecRoku && !u.uwzgledniajGrudzien) continue;
      std::vector<Wyplata> wyplaty;
      // Above 1 the months are taken as they stand, with no look back and no closing date.
      // Otherwise each month also gathers earlier ones, up to its own last day.
      if (u.wyplataWNastepnymMiesiacu > 1) {
        if (e.Rok == rok) wyplaty = PLACA::dlaPracownika(id, miesiac, rok, "DEKTAR");
      } else {
        const Date doDnia = OstatniDzienMiesiaca(rok, miesiac);
        // Runs from the oldest month to the current one: a setting of 3 gives -3, -2, -1, 0. The
        // year and month are set anew on each pass because MiesiacWstecz changes them.
        for (int przesuniecie = std::min(-1, -naprzod); przesuniecie <= 0; ++przesuniecie) {
          int r = rok, mc = miesiac;
          PLACA::MiesiacWstecz(r, mc, -przesuniecie);
          // An employee record belongs to one year, so a month that falls in another year is left
          // to the record of that year.
          if (e.Rok != r) continue;
          for (Wyplata& wyplata : PLACA::dlaPracownika(id, mc, r, "DEKTAR", doDnia))
            wyplaty.push_back(std::move(wyplata));
        }
      }
      for (const Wyplata& wyplata : wyplaty) {
        const Decimal stawka = wyplata.stawkaPodatku();
        // Any other non-zero rate is left out altogether, its tax included.
        if (!(stawka == Decimal(20) || (zasady.wyplatyBezStawki && stawka.isZero()))) continue;
        SumaWyplat& suma = sumy[grupa(wyplata.cRodzajPrzychodu)];
        // Only a payout with a rate sets it, so a later one without a rate does not reset it to
        // zero. A group made up only of payouts without a rate keeps zero here.
        if (!stawka.isZero()) suma.stawka = stawka;
        (stawka.isZero() ? suma.bezStawki : suma.zeStawka) += wyplata.nKwotaDoOpodatkowania;
        suma.podatek += wyplata.nZaliczkaNaPodatek;
      }
    }
  }
  e.zamknij();
  return sumy;
}

}  // namespace dektar
