// Loading a document into the entry form, the change test against the stored row, and a loaded row
// turned into a new copy.
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/OznaczeniaDodatkoweVat.h"
#include "ksiegi/entry/UstawieniaVat.h"
#include "ksiegi/ports/EwidencjaVat.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/ROK.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/HostContext.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEKURSU.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEWALUTY.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/stock/FunkcjeMagazynu.h"
#include "podstawy/stock/Pole.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::host;
using platform::Value;
namespace k = kolumny::WPISY;
using FK = podstawy::FunkcjeKsiegowe;

namespace {

// The VAT month of a side of the current row: by the register builder when it is there, else the
// row's own month and year.
Date miesiacVat(const char* strona) {
  if (ports::EwidencjaVat::dataZaliczeniaDoVat.available()) {
    return ports::EwidencjaVat::dataZaliczeniaDoVat(std::string(strona));
  }
  const bool sprzedaz = std::string(strona) == "S";
  const int m = static_cast<int>(platform::FieldN(sprzedaz ? k::MIES_VAT_D : k::MIES_VAT_O).toLongLong());
  const int r = static_cast<int>(platform::FieldN(sprzedaz ? k::ROK_VAT_D : k::ROK_VAT_O).toLongLong());
  return m >= 1 && m <= 12 && r > 0 ? Date::fromYmd(r, m, 1) : Date();
}

std::string polacz(std::string a, const std::string& b) {
  a = platform::AllTrim(a + " " + b);
  return a;
}

}  // namespace

std::string EdycjaWpisu::tabelaNotatek() const {
  return lEdycjaZaksiegowanegoDokumentu || lPodglad ? "DZIENNIK" : "WPISY";
}

void EdycjaWpisu::WypelnijPola(bool zachowajDate, bool pokazZalacznik, bool nowyUID) {
  organizujPrzyciski();
  if (Rekord != 0) {
    wczytajWiersz(pokazZalacznik);
  } else {
    // A filled contractor means the form holds the previous document (or a caller's) and is reset.
    nowyWpis(zachowajDate, nowyUID, !platform::AllTrim(kontrahent()).empty());
  }
  ustawTytul();
}

// A window kept for the next entry holds the document just saved: reset whatever its contractor.
void EdycjaWpisu::przygotujKolejny() {
  organizujPrzyciski();
  nowyWpis(false, true, true);
  ustawTytul();
}

void EdycjaWpisu::nowyWpis(bool zachowajDate, bool nowyUID, bool wyczysc) {
  lDotyczyOkresuZamknietego = false;
  lDotyczyOkresuZawieszonego = false;
  if (nowyUID || cUID.empty()) {
    cUID = FK::newUID();
    nUID_SYNC = 0;
  }
  if (wyczysc) wyczyscFormularz(zachowajDate);
  WlaczeniePol();
  zmianaTypuTransakcji();
  const Date dzis = Date::today();
  if (host().MiesiacKsiegowy != dzis.month() || rokKsiegowy() != dzis.year()) {
    // A document entered for another period starts on its last day.
    const Date ostatni = platform::OstatniDzienMiesiaca(rokKsiegowy(), host().MiesiacKsiegowy);
    for (int n : {PoleWpisu::DataDokumentu, PoleWpisu::DataKsiegowania, PoleWpisu::DataZdarzenia,
                  PoleWpisu::TerminPlatnosci}) {
      Pole[n]->UstawDana(ostatni);
    }
    oUstawieniaVat->ustawDana(ostatni);
  }
  poprawnoscDaty();
}

void EdycjaWpisu::ustawTytul() {
  if (!cTitle) cTitle = title();
  if (podstawy::Ewidencje::EwidencjeAktywne) {
    const int numer = numerEwidencji.value_or(0);
    setTitle(numer == 0 ? *cTitle : *cTitle + " [" + podstawy::Ewidencje::PelenNumer(numer) + "]");
  }
}

void EdycjaWpisu::wczytajWiersz(bool pokazZalacznikFlag) {
  FK::migracjaWpisu();
  cDorvRef = platform::RTrim(platform::FieldC(k::DORV_REF));
  dDorvDataFaktury = platform::FieldD(k::DATA);
  cNumerDokumentu = platform::RTrim(platform::FieldC(k::NUMER_DOK));
  zapisanaKwotaZaplaty_ = platform::FieldN(k::WARTOSC_Z);

  wypelnijPowiazane();
  oKonto = DaneKonta::wczytaj(konto(), rokKsiegowy());
  Pole[PoleWpisu::NumerDorv]->UstawDana(cDorvRef);
  if (!cDorvRef.empty()) {
    Pole[PoleWpisu::NumerDorv]->disable();
    if (Pole.has(PoleWpisu::TypDorv)) Pole[PoleWpisu::TypDorv]->disable();
  }
  auto& ksiegowanie = Pole.get<platform::POLEDATY>(PoleWpisu::DataKsiegowania);
  const int dzien = static_cast<int>(platform::FieldN(k::DZIEN).toLongLong());
  const int miesiac = static_cast<int>(platform::FieldN(k::MIES_KS).toLongLong());
  int rok = ksiegowanie.date().isEmpty() ? host().RokKsiegowy : ksiegowanie.date().year();
  if (platform::IsFieldVar(
          kolumny::ROK::ROK_KS)) {  // rows of the register work tables carry their booking year
    rok = static_cast<int>(platform::FieldN(kolumny::ROK::ROK_KS).toLongLong());
    nRok = rok;
  } else {
    nRok = host().RokKsiegowy;
  }
  if (miesiac >= 1 && miesiac <= 12) {
    const int ostatni = platform::OstatniDzienMiesiaca(rok, miesiac).day();
    ksiegowanie.UstawDana(Date::fromYmd(rok, miesiac, std::max(1, std::min(dzien, ostatni))));
  }
  Pole[PoleWpisu::DataZdarzenia]->UstawDana(FK::dataZdarzeniaGospodarczego());
  const auto kursy = [this] {
    oKurs->UstawDana(platform::FieldN(k::KURS));
    oKurs->tabela = platform::FieldC(k::TABELA);
    oKurs->dataTabeli = platform::FieldD(k::TABELA_D);
    oKursVAT->UstawDana(podstawy::Pole::KURSV());
    oKursVAT->tabela = podstawy::Pole::TABELAV();
    oKursVAT->dataTabeli = podstawy::Pole::TABELA_DV();
  };
  kursy();
  pokazWierszeKursow();
  oUstawieniaVat->UstawDateZaliczeniaDoVatSprzedazy(miesiacVat("S"));
  oUstawieniaVat->UstawDateZaliczeniaDoVatZakupow(miesiacVat("Z"));
  PoleStawekVAT->OkresPrzejsciowy = false;
  for (const platform::Column* c :
       {&k::NETTO81, &k::VAT81, &k::NETTO82, &k::VAT82, &k::NETTO83, &k::VAT83, &k::NETTO84, &k::VAT84}) {
    if (!platform::FieldN(*c).isZero()) PoleStawekVAT->OkresPrzejsciowy = true;
  }
  PoleStawekVAT->UtworzStawkiVAT();
  PoleStawekVAT->WypelnijPola();
  PoleKolumn->nRejestr = rodzajRejestru();
  PoleKolumn->ZmienKsiege(static_cast<int>(Pole[PoleWpisu::Ksiega]->PobierzDana().toInt()));
  PoleKolumn->UtworzKolumny(rok);
  PoleKolumn->WypelnijPola();
  oUstawieniaVat->UstawDateSprzedazy(FK::dataSprzedazy());
  oUstawieniaVat->UstawDateObowiazkuPodatkowego(FK::dataObowiazkuPodatkowego());
  oUstawieniaVat->UstawDateOtrzymania(FK::dataOtrzymania());
  Pole[PoleWpisu::WlasnaKwotaZdrowotnej]->UstawDana(!platform::FieldN(k::ZDROW).isZero());
  ZmianaZdrowotne();
  Pole[PoleWpisu::Zdrowotne]->UstawDana(platform::FieldN(k::ZDROW));
  Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe).wczytaj();
  zmianaTypuTransakcji();
  kursy();  // the type's currency rules empty a home-currency document's rates: the row's stay as stored
  cNipKod = platform::AllTrim(platform::FieldC(k::NIP_KOD));
  cNipNumer = platform::AllTrim(platform::FieldC(k::NIP));
  Pole[PoleWpisu::Nip]->UstawDana(nip());
  Pole[PoleWpisu::NazwaKontrahenta]->UstawDana(platform::RTrim(platform::FieldC(k::NAZWA_PEL)));
  Pole[PoleWpisu::AdresKontrahenta]->UstawDana(
      polacz(polacz(platform::AllTrim(platform::FieldC(k::ADRES)), platform::FieldC(k::KOD)),
             platform::FieldC(k::MIASTO)));
  nDoZaplatyWPU = platform::FieldN(k::WARTOSC_R);
  Pole[PoleWpisu::Zaplacono]->UstawDana(platform::FieldN(k::WARTOSC_Z));

  const Value rozliczenie = Pole[PoleWpisu::RodzajRozrachunku]->PobierzDana();
  WlaczeniePol();
  PoleStawekVAT->Sumuj();
  PoleKolumn->Sumuj();
  // The enabling may have rebuilt the settlement list and the sums: the stored values come back.
  Pole[PoleWpisu::RodzajRozrachunku]->UstawDana(rozliczenie);
  Pole[PoleWpisu::Razem]->UstawDana(platform::FieldN(k::BRUTTO));
  Pole[PoleWpisu::DoZaplaty]->UstawDana(platform::FieldN(k::WARTOSC_R));
  Pole[PoleWpisu::Zaplacono]->UstawDana(platform::FieldN(k::WARTOSC_Z));
  const bool rozliczany = rodzajRozliczenia() != 0;
  Pole[PoleWpisu::FormaPlatnosci]->setEnabled(rozliczany);
  Pole[PoleWpisu::TerminPlatnosci]->setEnabled(rozliczany);
  Pole[PoleWpisu::Zaplacono]->setEnabled(rozliczany);
  Pole[PoleWpisu::RozliczCalosc]->setEnabled(rozliczany);
  if (rozliczany && platform::FieldN(k::WARTOSC_R).isZero())
    Pole[PoleWpisu::DoZaplaty]->UstawDana(wartoscRozrachunku());
  if (!rozliczany) {
    Pole[PoleWpisu::DoZaplaty]->disable();
  } else if (moznaZmienicWartoscRozrachunku()) {
    Pole[PoleWpisu::DoZaplaty]->enable();
  } else {
    Pole[PoleWpisu::DoZaplaty]->disable();
    Pole[PoleWpisu::DoZaplaty]->UstawDana(wartoscRozrachunku());
  }
  Pole[PoleWpisu::RozliczCalosc]->UstawDana(rozliczany && doZaplaty() == platform::FieldN(k::WARTOSC_Z));
  ZmianaOstrzezeniaKasowegoPIT();
  lDotyczyOkresuZamknietego = dotyczyOkresuZamknietego();
  lDotyczyOkresuZawieszonego = dotyczyOkresuZawieszonego();
  if (pokazZalacznikFlag) {
    try {
      pokazZalacznik();
    } catch (...) {  // the window opens without the attachment
    }
    organizujPrzyciski();
  }
}

void EdycjaWpisu::wyczyscFormularz(bool zachowajDate) {
  Pole[PoleWpisu::Kontrahent]->UstawDana("");
  Pole[PoleWpisu::Konto]->UstawDana(0);
  oKonto = DaneKonta();
  Pole[PoleWpisu::NumerDokumentu]->UstawDana("");
  Pole[PoleWpisu::NumerDorv]->UstawDana("");
  if (Pole.has(PoleWpisu::TypDorv)) Pole[PoleWpisu::TypDorv]->UstawDana(std::string());
  if (!zachowajDate) Pole[PoleWpisu::DataDokumentu]->UstawDana(Date::today());
  const Date dzien = dataDokumentu();
  Pole[PoleWpisu::Ksiega]->UstawDana(0);
  const int ostatni = platform::OstatniDzienMiesiaca(host().RokKsiegowy, dzien.month()).day();
  const Date wRoku = Date::fromYmd(host().RokKsiegowy, dzien.month(), std::min(dzien.day(), ostatni));
  Pole[PoleWpisu::DataKsiegowania]->UstawDana(wRoku);
  Pole[PoleWpisu::DataZdarzenia]->UstawDana(wRoku);
  Pole[PoleWpisu::UdzialKosztow]->UstawDana(100);
  Pole[PoleWpisu::Opis]->UstawDana("");
  Pole[PoleWpisu::Uwagi]->UstawDana("");
  oWaluta->UstawDana("");
  for (platform::POLEKURSU* kurs : {oKurs, oKursVAT}) {
    kurs->UstawDana(Decimal());
    kurs->tabela.clear();
    kurs->dataTabeli = Date();
  }
  Pole[PoleWpisu::Rejestr]->UstawDana(0);
  oUstawieniaVat->ustawDana(dzien);
  PoleStawekVAT->OkresPrzejsciowy = true;
  PoleStawekVAT->UtworzStawkiVAT();
  platform::KontekstZbioru keep;
  PoleKolumn->UtworzKolumny(rokKsiegowy());
  for (auto* pole : {PoleStawekVAT, PoleKolumn}) {
    pole->wyczysc();
    pole->WpiszKwoty({});
  }
  Pole[PoleWpisu::Razem]->UstawDana(0);
  Pole[PoleWpisu::Korekta]->UstawDana(false);
  if (Pole.has(PoleWpisu::KasowyPIT)) Pole[PoleWpisu::KasowyPIT]->UstawDana(true);
  Pole[PoleWpisu::NieZdrowotne]->UstawDana(false);
  Pole[PoleWpisu::WlasnaKwotaZdrowotnej]->UstawDana(false);
  Pole[PoleWpisu::Zdrowotne]->UstawDana(Decimal());
  ZmianaZdrowotne();
  Pole[PoleWpisu::TypTransakcji]->UstawDana(0);
  Pole[PoleWpisu::OznaczenieVat]->UstawDana("");
  Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe).wyczysc();
  zmianaTypuTransakcji();
  cNipKod.clear();
  cNipNumer.clear();
  Pole[PoleWpisu::Nip]->UstawDana("");
  Pole[PoleWpisu::NazwaKontrahenta]->UstawDana("");
  Pole[PoleWpisu::AdresKontrahenta]->UstawDana("");
  oUstawieniaVat->oNazwaUslugi->UstawDana("");
  oUstawieniaVat->ustawDateDoZlegoDlugu(Date());
  oUstawieniaVat->oOdliczenieVAT->UstawDana(100);
  nMaxOdl = Decimal();
  oUstawieniaVat->oNieZaliczajDoKup->UstawDana(false);
  Pole[PoleWpisu::Notatki]->UstawDana("");
  Pole[PoleWpisu::OpisKDBR]->UstawDana("");
  oUstawieniaVat->oUwzgledniajWSprzedazyOgolem->UstawDana(true);
  Pole[PoleWpisu::RodzajRozrachunku]->UstawDana(0);
  Pole[PoleWpisu::FormaPlatnosci]->UstawDana("");
  Pole[PoleWpisu::TerminPlatnosci]->UstawDana(dzien);
  Pole[PoleWpisu::DoZaplaty]->UstawDana(Decimal());
  Pole[PoleWpisu::DoZaplaty]->disable();
  nDoZaplatyWPU.reset();
  Pole[PoleWpisu::Zaplacono]->UstawDana(Decimal());
  Pole[PoleWpisu::Zaplacono]->disable();
  Pole[PoleWpisu::RozliczCalosc]->UstawDana(false);
  Pole[PoleWpisu::RozliczCalosc]->disable();
  Pole[PoleWpisu::PoOdliczeniach]->UstawDana(false);
}

bool EdycjaWpisu::SaZmiany() {
  if (lPodglad) return false;
  if (Rekord <= 0) return OknoEdycji::SaZmiany();
  platform::Wybierz(WorkSpace);
  if (platform::RecNo() != Rekord && !platform::GoTo(Rekord)) return true;
  const auto rozne = [](const std::string& a, const std::string& b) {
    return platform::AllTrim(a) != platform::AllTrim(b);
  };
  if (powiazaneZmienione()) return true;
  if (rozne(platform::FieldC(k::DORV_REF), numerDorv()) || rozne(platform::FieldC(k::DORV_REF), cDorvRef)) {
    return true;
  }
  if (platform::FieldN(k::DZIEN) != Decimal(dataKsiegowania().day()) ||
      platform::FieldN(k::MIES_KS) != Decimal(dataKsiegowania().month())) {
    return true;
  }
  if (platform::FieldD(k::DATA_ZDAR) != dataZdarzeniaGospodarczego() &&
      FK::dataZdarzeniaGospodarczego() != dataZdarzeniaGospodarczego()) {
    return true;
  }
  if (PoleStawekVAT->SaZmiany() || PoleKolumn->SaZmiany()) return true;
  if (FK::dataOtrzymania() != dataOtrzymania()) return true;
  if (Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe).saZmiany()) return true;
  if (platform::AllTrim(platform::AllTrim(platform::FieldC(k::NIP_KOD)) +
                        platform::AllTrim(platform::FieldC(k::NIP))) != platform::AllTrim(nip())) {
    return true;
  }
  if (platform::FieldN(k::NAJEM_TYP) != Decimal(oKonto.nNajemTyp)) return true;
  if (platform::FieldN(k::WARTOSC_Z) != Pole[PoleWpisu::Zaplacono]->PobierzDana().toNumber()) return true;
  if (rozne(platform::FieldC(k::TABELA), oKurs->tabela) ||
      platform::FieldD(k::TABELA_D) != oKurs->dataTabeli) {
    return true;
  }
  // A document kept in the foreign currency writes no VAT rate: its row's own (empty) one is compared,
  // not the document rate a row without a VAT rate otherwise reads as.
  if (podstawy::FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(Decimal(typTransakcji()))) {
    if (platform::FieldN(k::KURSV) != kursVAT() || rozne(platform::FieldC(k::TABELAV), kursVATTabela()) ||
        platform::FieldD(k::TABELA_DV) != kursVatDataTabeli()) {
      return true;
    }
  } else if (podstawy::Pole::KURSV() != kursVAT() || rozne(podstawy::Pole::TABELAV(), kursVATTabela()) ||
             podstawy::Pole::TABELA_DV() != kursVatDataTabeli()) {
    return true;
  }
  if (rodzajRejestru() != 0) {
    // Against what the form writes: a side the document lacks is written empty. A row stored without
    // the date, which the form loaded from the row's other dates, is no change either.
    if ((platform::FieldD(k::DATA_DOST) != dataObowiazkuPodatkowego() &&
         FK::dataObowiazkuPodatkowego() != dataObowiazkuPodatkowego()) ||
        (platform::FieldD(k::DATA_SPRZ) != dataSprzedazy() && FK::dataSprzedazy() != dataSprzedazy())) {
      return true;
    }
    const std::vector<std::pair<const platform::Column*, int>> miesiace = {
        {&k::MIES_VAT, miesiacZaliczeniaDoVAT()},      {&k::ROK_VAT, rokZaliczeniaDoVAT()},
        {&k::MIES_VAT_D, miesiacZaliczeniaDoVAT("D")}, {&k::ROK_VAT_D, rokZaliczeniaDoVAT("D")},
        {&k::MIES_VAT_O, miesiacZaliczeniaDoVAT("O")}, {&k::ROK_VAT_O, rokZaliczeniaDoVAT("O")}};
    for (const auto& [kolumna, wartosc] : miesiace) {
      if (platform::FieldN(*kolumna) != Decimal(wartosc)) return true;
    }
  }
  return !wpisPowtorzony().empty();
}

EdycjaWpisu& EdycjaWpisu::UaktualnijPolaDlaKlonowania() {
  lDotyczyOkresuZamknietego = false;
  lDotyczyOkresuZawieszonego = false;
  if (!Pole[PoleWpisu::RozliczCalosc]->PobierzDana().toLogical())
    Pole[PoleWpisu::Zaplacono]->UstawDana(Decimal());
  cUID = FK::newUID();
  nUID_SYNC = 0;
  cDorvRef.clear();
  dDorvData = Date();
  // A copy is another document: it does not keep the e-invoice system's number of its source.
  Pole[PoleWpisu::NumerDorv]->UstawDana("");
  jakoNowy();
  return *this;
}

void EdycjaWpisu::wypelnijDoKlonowania(int obszar, long long rekord) {
  platform::KontekstZbioru zrodlo;
  platform::Wybierz(obszar);
  if (!platform::GoTo(rekord)) return;
  Rekord = rekord;
  lEdycjaZaksiegowanegoDokumentu = true;
  WypelnijPola(false, false, false);
  lEdycjaZaksiegowanegoDokumentu = false;
  UaktualnijPolaDlaKlonowania();
}

}  // namespace ksiegi
