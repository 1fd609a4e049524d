// The entry form: every field at its number of Pole, the compound fields on the tabs, the blocks that
// tie the fields to the editor, and each plain field's column declared once.
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/OznaczeniaDodatkoweVat.h"
#include "ksiegi/entry/UstawieniaVat.h"
#include "platform/core/Text.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/GRUPAZAKLADEK.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEFORMYZAPLATY.h"
#include "platform/ui/POLEKLIENTA.h"
#include "platform/ui/POLEKONTAKSIEGOWEGO.h"
#include "platform/ui/POLEKSIEGI.h"
#include "platform/ui/POLEKURSU.h"
#include "platform/ui/POLENIPUPROSTE.h"
#include "platform/ui/POLEOPISU.h"
#include "platform/ui/POLEOPISUZDARZENIA.h"
#include "platform/ui/POLEOZNACZENIADOKUMENTUVAT.h"
#include "platform/ui/POLEREJESTRU.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLETYPUDOKUMENTUDORV.h"
#include "platform/ui/POLEUWAG.h"
#include "platform/ui/POLEWALUTY.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PROSTYPRZYCISK.h"
#include "platform/ui/PoleTypuTransakcji.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "podstawy/contractors/Kontrahent.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

using platform::Decimal;
using platform::host;
using platform::Point;
using platform::Size;
using platform::Value;
namespace k = kolumny::WPISY;

// Builds the form in one pass: it resets the editor's state, creates the controls, hangs their
// change blocks on them and stores them in Pole, through whose numbers the other methods reach
// them. The order of the steps counts, because some controls are given pointers to earlier ones
// and many blocks read fields that are stored only further down. The VAT settings and the rates
// need each other, so they are linked once both exist. Binding the fields comes after all of them
// are in place, and a form with no record behind it ends in nowyDokument, which corrects the dates
// set here.
void EdycjaWpisu::TworzPola() {
  const auto& firma = host().oFirma;
  // The company may be missing. Each flag taken from it is then false, and the form is built as
  // for a company outside VAT that keeps the ordinary book.
  const bool wVat = firma && firma->CzyWVAT();
  // With neither a work area nor a table name given, the editor falls back on WPISY and record 0,
  // and record 0 is what makes the end of this method prepare a new document.
  if (WorkSpace == 0 && WewnetrznyZbior.empty()) {
    WewnetrznyZbior = "WPISY";
    Rekord = 0;
  }
  numerEwidencji = podstawy::Ewidencje::EwidencjeAktywne ? podstawy::Ewidencje::NumerEwidencji
                                                         : podstawy::Ewidencje::BrakEwidencji();
  ostatniNumerEwidencji = 0;
  KluczPowtarzalny = true;
  MoznaWprowadzicKolejny = true;
  PozycjaKlucza = PoleWpisu::NumerDokumentu;
  PierwszePole = PoleWpisu::Kontrahent;
  Rozmiar = {800, 640};
  niePodlegaRozliczeniu_ = false;
  tylkoRozliczenie_ = false;
  // Outside VAT the register can still be changed when the host keeps registers for such
  // companies.
  moznaZmienicRodzajRejestru = wVat || host().RejestryNVat;
  moznaZmienicKolumnePKPiR = true;
  lWprowadzDowodWewnetrzny = false;
  lDotyczyOkresuZamknietego = false;
  lDotyczyOkresuZawieszonego = false;
  // The return to the book needs both the company's flag and a date on or after the day of return.
  // It overrides the lump-sum flag: with ryczalt and powrot both true, lRyczalt is false, so the
  // PKPiR field and tab are built and the account field is given KONTAK2.
  const bool powrot =
      firma && firma->powrotNaPkpir && dData >= podstawy::FunkcjeKsiegowe::DataPowrotuNaPKPiR();
  lRyczalt = firma && firma->ryczalt && !powrot;
  nMaxOdl = Decimal();

  auto& area = drawingArea();
  auto& drukujPrzycisk = area.add<platform::PrzyciskZIkona>(Point{}, Size{100, 25}, "Drukuj", 4);
  drukujPrzycisk.skrotKlawiszowy(65652);
  drukujPrzycisk.create(339);
  drukujPrzycisk.activate = [this] { drukuj(); };
  Przycisk.append(&drukujPrzycisk);
  // Room for the numbers has to be made before the first field is stored. Some numbers stay empty,
  // depending on the company and the settings, so code that uses an optional field asks Pole.has
  // first.
  Pole.resize(60);
  Dodatek.resize(9);

  const platform::Date dzis = platform::Date::today();
  const int dzien = dzis.day();
  // Moves today's day into the accounting period and cuts it to the length of the month. On the
  // 31st, with the period set to April, it gives 30 April, since the 31st would be no valid date
  // there.
  const auto dataOkresu = [&] {
    const platform::Date ostatni = platform::OstatniDzienMiesiaca(host().RokKsiegowy, host().MiesiacKsiegowy);
    return platform::Date::fromYmd(host().RokKsiegowy, host().MiesiacKsiegowy,
                                   std::min(dzien, ostatni.day()));
  };
  const auto napis = [&](int x, int y, const std::string& tekst) -> platform::Napis& {
    return area.add<platform::Napis>(Point{x, y}, tekst);
  };

  // Left column.
  napis(10, 580, "Kontrahent");
  auto& klient = area.add<platform::POLEKLIENTA>(Point{90, 580}, Size{260, 20});
  klient.create(5);
  klient.wymagane();
  klient.daneEdytowalne = true;
  klient.itemSelected = [this] { zmianaKontrahenta(); };
  klient.bDaneZmienione = [this] { zmianaDanychKontrahenta(); };
  Pole[PoleWpisu::Kontrahent] = &klient;
  auto& nazwa = area.add<platform::POLETEKSTOWE>(Point{90, 550}, Size{170, 20});
  nazwa.create();
  nazwa.disable();
  Pole[PoleWpisu::NazwaKontrahenta] = &nazwa;
  auto& nipKontrahenta = area.add<platform::POLENIPUPROSTE>(Point{270, 550}, Size{100, 20});
  nipKontrahenta.create(1297);
  nipKontrahenta.disable();
  Pole[PoleWpisu::Nip] = &nipKontrahenta;
  auto& adres = area.add<platform::POLETEKSTOWE>(Point{90, 520}, Size{280, 20});
  adres.create();
  adres.disable();
  Pole[PoleWpisu::AdresKontrahenta] = &adres;
  napis(10, 490, "Konto księgowe");
  auto& konto = area.add<platform::POLEKONTAKSIEGOWEGO>(Point{90, 490}, Size{260, 20},
                                                        powrot ? std::string("KONTAK2") : std::string());
  konto.create(4);
  konto.wymagane();
  konto.itemSelected = [this] { ZmianaKonta(); };
  Pole[PoleWpisu::Konto] = &konto;
  napis(10, 460, "Numer Dorv");
  // The type field exists only from level 1 and becomes required from level 2. Below that its
  // number in Pole stays empty, which is why the setters of the reference test for it.
  if (jakBardzoPotrzebujemyDorv() >= 1) {
    auto& typ = area.add<platform::POLETYPUDOKUMENTUDORV>(Point{90, 460}, Size{50, 20});
    typ.create();
    if (jakBardzoPotrzebujemyDorv() >= 2) typ.wymagane();
    typ.itemSelected = [this] { zmianaTypuDokumentuDorv(); };
    Pole[PoleWpisu::TypDorv] = &typ;
  }
  auto& numerDorvPole = area.add<platform::POLETEKSTOWE>(Point{140, 460}, Size{230, 20}, 45);
  numerDorvPole.create();
  // The number field is created for each year, so its place in Pole is always filled. Before 2026
  // it is only disabled.
  if (host().RokKsiegowy < 2026) numerDorvPole.disable();
  // Keeps cDorvRef equal to what was typed. ustawDorvRef compares with it to tell a new number
  // from a repeated one.
  numerDorvPole.bZmiana = [this] { cDorvRef = numerDorv(); };
  Pole[PoleWpisu::NumerDorv] = &numerDorvPole;
  napis(10, 430, "Numer dokumentu");
  auto& numer = area.add<platform::POLETEKSTOWE>(Point{140, 430}, Size{230, 20}, 45);
  numer.create(6);
  numer.wymagane();
  Pole[PoleWpisu::NumerDokumentu] = &numer;
  napis(10, 400, "Data dokumentu");
  auto& data = area.add<platform::POLEDATY>(Point{140, 400});
  data.create(7);
  // The document may carry a date from outside the period, so it starts at today, while the event
  // and booking dates start inside the period. For a period other than the current month
  // nowyDokument replaces them all.
  data.UstawDana(dzis);
  data.dataZmieniona = [this] { zmianaDatyDokumentu(); };
  Pole[PoleWpisu::DataDokumentu] = &data;
  auto& korekta = area.add<platform::POLEZAZNACZENIA>(Point{255, 400}, "Dok. korygujący");
  korekta.tabStop = false;
  korekta.create(29);
  Pole[PoleWpisu::Korekta] = &korekta;
  napis(10, 370, "Data zdarzenia gosp.");
  auto& zdarzenie = area.add<platform::POLEDATY>(Point{140, 370});
  zdarzenie.create(8);
  zdarzenie.UstawDana(dataOkresu());
  zdarzenie.dataZmieniona = [this] { zmianaDatyZdarzeniaGospodarczego(); };
  Pole[PoleWpisu::DataZdarzenia] = &zdarzenie;
  // Both the box and its warning mark exist only for a company on cash PIT, so their numbers in
  // Pole may be empty.
  if (firma && firma->kasowyPIT) {
    auto& kasowy = area.add<platform::POLEZAZNACZENIA>(Point{255, 370}, "Kasowy PIT");
    kasowy.tabStop = false;
    kasowy.create();
    kasowy.UstawDana(true);
    kasowy.selected = [this] { ZmianaOstrzezeniaKasowegoPIT(); };
    Pole[PoleWpisu::KasowyPIT] = &kasowy;
    auto& wykrzyknik = area.add<platform::Napis>(Point{345, 370}, "!");
    wykrzyknik.hide();
    Pole[PoleWpisu::OstrzezenieKasowe] = &wykrzyknik;
  }
  napis(10, 340, platform::POLEKSIEGI::napis(lRyczalt));
  auto& ksiega = area.add<platform::POLEKSIEGI>(Point{140, 340}, Size{230, 20}, lRyczalt);
  ksiega.create();
  ksiega.UstawDana(0);
  ksiega.disable();
  ksiega.itemSelected = [this] { ZmianaKsiegi(); };
  Pole[PoleWpisu::Ksiega] = &ksiega;
  napis(10, 310, "Data księgowania");
  auto& ksiegowanie = area.add<platform::POLEDATY>(Point{140, 310});
  ksiegowanie.create();
  ksiegowanie.UstawDana(dataOkresu());
  // The year of the booking date starts locked, so typing can change only the day and month. The
  // button beside it calls the method that switches the lock.
  if (ksiegowanie.Pole.has(PoleWpisu::RokDaty)) ksiegowanie.Pole[PoleWpisu::RokDaty]->disable();
  ksiegowanie.dataZmieniona = [this] { zmianaDatyKsiegowania(); };
  auto& blokada = area.add<platform::PROSTYPRZYCISK>(Point{255, 310}, Size{20, 20}, std::string(), 127);
  blokada.tabStop = false;
  blokada.setHint("Odblokuj lub zablokuj rok księgowy");
  blokada.create();
  blokada.activate = [this] { zmianaBlokadyRokuKsiegowego(); };
  Pole[PoleWpisu::DataKsiegowania] = &ksiegowanie;
  auto& kup = area.add<platform::POLEZLOTOWKI>(Point{305, 310}, Size{45, 20}, "%");
  kup.ustaw(3, 2, false);
  kup.create("Podaj % zaliczenia do Kosztów Uzyskania Przychodów");
  // The whole cost counts by default, and the field stays disabled until other code opens it. A
  // change of the share runs WlaczeniePol, as a change of the VAT deduction does.
  kup.UstawDana(100);
  kup.disable();
  kup.oNapis = &napis(280, 310, "KUP");
  kup.bZmiana = [this] { WlaczeniePol(); };
  Pole[PoleWpisu::UdzialKosztow] = &kup;
  napis(10, 280, "Opis zdarzenia gosp.");
  auto& opisPole = area.add<platform::POLEOPISUZDARZENIA>(Point{140, 280}, Size{210, 20});
  opisPole.create(9);
  // This block is handed both the old and the new text, so the handler can tell what the
  // description was before the change.
  opisPole.bZmiana = [this](const Value& stary, const Value& nowy) {
    zmianaOpisuZdarzeniaGospodarczego(stary.toText(), nowy.toText());
  };
  Pole[PoleWpisu::Opis] = &opisPole;
  napis(10, 250, "Uwagi");
  auto& uwagi = area.add<platform::POLEUWAG>(Point{140, 250}, Size{210, 20});
  uwagi.create(10);
  Pole[PoleWpisu::Uwagi] = &uwagi;
  // Two labels, and below them two text fields, share one place on the form. The KDBR pair starts
  // hidden, and whoever shows one pair has to hide the other or they overlap.
  napisNotatki_ = &napis(10, 220, "Notatki");
  napisKDBR_ = &napis(10, 220, "Opis KDBR");
  napisKDBR_->hide();
  auto& notatki = area.add<platform::POLEOPISU>(Point{140, 200}, Size{230, 40}, 2);
  notatki.create(1301);
  Pole[PoleWpisu::Notatki] = &notatki;
  auto& kdbr = area.add<platform::POLEOPISU>(Point{140, 200}, Size{230, 40}, 2);
  kdbr.create(1757);
  kdbr.hide();
  kdbr.disable();
  Pole[PoleWpisu::OpisKDBR] = &kdbr;
  napis(10, 170, "Rodzaj rozrachunku");
  // The height covers the open list, and y is the bottom edge, since coordinates grow upwards. The
  // top is -10 + 200 = 190, which matches the top of this row, 170 + 20. To move the row, shift y
  // by the same amount as the label.
  auto& rozrachunek = area.add<platform::PoleZwijane>(Point{140, -10}, Size{230, 200});
  rozrachunek.addItem("Nie podlega rozrachunkom", 0);
  rozrachunek.addItem("Należność", 1);
  rozrachunek.addItem("Zobowiązanie", 2);
  // The starting value goes in before itemSelected is hung, so zmianaRozliczenia cannot run from
  // here while the payment fields below do not exist yet.
  rozrachunek.UstawDana(0);
  rozrachunek.create(1302);
  rozrachunek.itemSelected = [this] { zmianaRozliczenia(); };
  Pole[PoleWpisu::RodzajRozrachunku] = &rozrachunek;
  napis(10, 140, "Forma płatności");
  auto& forma = area.add<platform::POLEFORMYZAPLATY>(Point{140, 140}, Size{210, 20});
  forma.create(866);
  forma.disable();
  forma.itemSelected = [this] { zmianaFormyPlatnosci(true); };
  Pole[PoleWpisu::FormaPlatnosci] = &forma;
  napis(10, 110, "Do zapłaty");
  auto& doZaplatyPole = area.add<platform::POLEZLOTOWKI>(Point{140, 110}, Size{90, 20}, "zł");
  doZaplatyPole.Ustaw(8, 2, true);
  doZaplatyPole.create();
  doZaplatyPole.disable();
  doZaplatyPole.bZmiana = [this] { zmianaDoZaplaty(); };
  Pole[PoleWpisu::DoZaplaty] = &doZaplatyPole;
  napis(260, 110, "Waluta");
  // The currency has to be created before the two rate fields, because both receive this pointer
  // when they are built.
  oWaluta = &area.add<platform::POLEWALUTY>(Point{310, 110}, Size{20, 20});
  oWaluta->create(1299);
  oWaluta->itemSelected = [this] { zmianaWaluty(); };
  // The same method runs on a choice from the list and on leaving the field, which also catches a
  // typed code. It can therefore run twice for one currency and has to bear that.
  oWaluta->killInputFocus = [this] { zmianaWaluty(); };
  Pole[PoleWpisu::Waluta] = oWaluta;
  auto& przelicz = area.add<platform::PROSTYPRZYCISK>(Point{350, 110}, Size{20, 20}, std::string(), 131);
  przelicz.tabStop = false;
  przelicz.setHint("Przelicz kwotę do zapłaty z waluty");
  przelicz.create();
  przelicz.activate = [this] { przeliczKwoteWWalucie(); };
  auto& kursNapis = napis(260, 80, "Kurs");
  // The label has its own number in Pole so that it can be shown and hidden together with its rate
  // field. The VAT rate below is arranged in the same way.
  kursNapis.hide();
  Pole[PoleWpisu::NapisKursu] = &kursNapis;
  // The rate field is given the currency and both date fields themselves, not their values, so it
  // can look up what they hold at the time it needs a rate.
  oKurs = &area.add<platform::POLEKURSU>(Point{310, 80}, Size{60, 20}, oWaluta, &data, &zdarzenie);
  oKurs->Ustaw(8, 4, false);
  oKurs->create(1300);
  oKurs->hide();
  oKurs->bZmiana = [this] { zmianaKursu(); };
  Pole[PoleWpisu::Kurs] = oKurs;
  napis(10, 80, "Termin płatności");
  auto& termin = area.add<platform::POLEDATY>(Point{140, 80});
  termin.create(7);
  termin.disable();
  Pole[PoleWpisu::TerminPlatnosci] = &termin;
  auto& kursVatNapis = napis(260, 50, "Kurs VAT");
  kursVatNapis.hide();
  Pole[PoleWpisu::NapisKursuVat] = &kursVatNapis;
  oKursVAT = &area.add<platform::POLEKURSU>(Point{310, 50}, Size{60, 20}, oWaluta, &data, &zdarzenie);
  oKursVAT->Ustaw(8, 4, false);
  oKursVAT->create(1300);
  oKursVAT->hide();
  oKursVAT->bZmiana = [this] { zmianaKursuVAT(); };
  Pole[PoleWpisu::KursVat] = oKursVAT;
  napis(10, 50, "Zapłacono");
  // In a preview the field starts 20 further right, and its width shrinks by the same amount: 230
  // - 160 = 70 instead of 90. The right edge stays at 230 in both cases.
  const int x0 = lPodglad ? 160 : 140;
  auto& zaplacono = area.add<platform::POLEZLOTOWKI>(Point{x0, 50}, Size{230 - x0, 20}, "zł");
  zaplacono.Ustaw(8, 2, true);
  zaplacono.create(1607);
  zaplacono.disable();
  zaplacono.bZmiana = [this] { zmianaZaplacono(); };
  Pole[PoleWpisu::Zaplacono] = &zaplacono;
  auto& calosc = area.add<platform::POLEZAZNACZENIA>(Point{260, 50}, "Rozlicz całość");
  calosc.create(1303);
  calosc.disable();
  // The size is taken after create and kept in cargo as width and height, so the box's first size
  // is still known if it is changed later.
  const Size rozmiarCalosci = calosc.currentSize();
  calosc.cargo = platform::Array{Value(rozmiarCalosci.width), Value(rozmiarCalosci.height)};
  calosc.selected = [this] { zmianaRozliczCalosc(); };
  Pole[PoleWpisu::RozliczCalosc] = &calosc;

  // Right column.
  napis(395, 580, "Rejestr VAT");
  // As with the settlement list, the height includes the opened part: 300 + 300 = 600 is the top
  // of the row at 580.
  auto& rejestr = area.add<platform::POLEREJESTRU>(Point{455, 300}, Size{325, 300}, true);
  // The field is given blocks and not values, so it sees the account, the symbol and the book as
  // they are when it asks. They are all set before create and odswiez, so either of these can
  // already use them.
  rejestr.bKsiega = [this] { return static_cast<int>(Pole[PoleWpisu::Ksiega]->PobierzDana().toInt()); };
  rejestr.bRyczalt = [this] { return lRyczalt; };
  // A document without a symbol answers nil, which the field can tell apart from an empty symbol.
  rejestr.bSymbol = [this] { return cSymbol ? Value(*cSymbol) : Value(); };
  rejestr.bSamochod = [this] { return oKonto.lSamochod; };
  rejestr.bRejestr = [this] { return oKonto.nRejestr; };
  rejestr.bMoznaZmienicRodzajRejestru = [this] { return moznaZmienicRodzajRejestru; };
  rejestr.create(11);
  rejestr.UstawDana(0);
  rejestr.odswiez();
  rejestr.itemSelected = [this] { ZmianaRodzajuRejestru(); };
  Pole[PoleWpisu::Rejestr] = &rejestr;
  napis(395, 550, "Transakcja");
  auto& transakcja = area.add<platform::PoleTypuTransakcji>(Point{455, 550}, Size{325, 20});
  transakcja.create(1296);
  transakcja.UstawDana(0);
  transakcja.itemSelected = [this] { zmianaTypuTransakcji(); };
  Pole[PoleWpisu::TypTransakcji] = &transakcja;
  napis(395, 520, "Ozn. dok.");
  auto& oznaczenie = area.add<platform::POLEOZNACZENIADOKUMENTUVAT>(Point{455, 520}, Size{150, 20});
  oznaczenie.create("Wybierz typ dokumentu");
  oznaczenie.disable();
  Pole[PoleWpisu::OznaczenieVat] = &oznaczenie;
  auto& oznaczenia = area.add<OznaczeniaDodatkoweVat>(Point{605, 520}, Size{155, 20});
  oznaczenia.tabStop = false;
  oznaczenia.create();
  oznaczenia.disable();
  oznaczenia.bZmiana = [this] {
    ulozUstawieniaVat();  // the bad-debt date follows the mark
    ZmianaOstrzezeniaKasowegoPIT();
  };
  Pole[PoleWpisu::OznaczeniaDodatkowe] = &oznaczenia;
  oUstawieniaVat = &UtworzUstawieniaVat(area, Point{395, 400}, Size{390, 112});
  // The settings get these questions before create for the same reason: they ask the form for its
  // month, register and date and keep no copies that could grow old.
  oUstawieniaVat->bMiesiacKsiegowy = [this] { return miesiacKsiegowy(); };
  oUstawieniaVat->bRodzajRejestru = [this] { return rodzajRejestru(); };
  oUstawieniaVat->bDataDokumentu = [this] { return dataDokumentu(); };
  oUstawieniaVat->create();
  // The service name field belongs to the VAT settings, so the transaction field, built earlier,
  // can receive it only now.
  oNazwaUsl = oUstawieniaVat->oNazwaUslugi;
  transakcja.oNazwaUsl = oNazwaUsl;
  // This is the field's own method and not the editor's method of the same name. The editor's one
  // also rebuilds the rates through PoleStawekVAT, which is not created until the tabs are.
  transakcja.zmianaTypuTransakcji();
  oUstawieniaVat->ustawDana(dataOkresu());
  oUstawieniaVat->oOdliczenieVAT->bZmiana = [this] { WlaczeniePol(); };
  Pole[PoleWpisu::UstawieniaVat] = oUstawieniaVat;
  auto& poOdliczeniach = area.add<platform::POLEZAZNACZENIA>(Point{955, 10}, "po odliczeniach");
  poOdliczeniach.tabStop = false;
  if (lPodglad && !lMozliwoscOdksiegowania) poOdliczeniach.hide();
  poOdliczeniach.create();
  // In a preview without the right to undo the posting, the box gets no block and stays disabled.
  // drukuj relies on that state: it then sets the tick but leaves both compound fields alone.
  if (lPodglad && !lMozliwoscOdksiegowania) {
    poOdliczeniach.disable();
  } else {
    // Both fields are switched first and only then is the VAT field asked whether it took the
    // view, because the refusal shows only after the attempt. Switching the view off is not
    // checked.
    poOdliczeniach.selected = [this] {
      const bool po = Pole[PoleWpisu::PoOdliczeniach]->PobierzDana().toLogical();
      PoleKolumn->pokazOdliczenia(po);
      PoleStawekVAT->pokazOdliczenia(po);
      // A view the form refused (its percentages do not hold) leaves the box unticked.
      if (po && !PoleStawekVAT->poOdliczeniach()) {
        Pole[PoleWpisu::PoOdliczeniach]->UstawDana(false);
        // The VAT field is the one that refused, so only the book columns have to go back to keep
        // the two tabs in the same view.
        PoleKolumn->pokazOdliczenia(false);
      }
    };
  }
  Pole[PoleWpisu::PoOdliczeniach] = &poOdliczeniach;

  // The tabs: VAT amounts, book columns, health insurance.
  oGrupaZakladek = &area.add<platform::GRUPAZAKLADEK>(Point{385, 75}, Size{400, 320});
  // The positions on the tabs are counted down from this height. The compound fields are 335 - 15
  // = 320 high, and the two health boxes stand at 260 and 230.
  const int h = 335;
  auto& vat = oGrupaZakladek->dodaj("VAT");
  PoleStawekVAT = &UtworzPoleZlozone(RodzajPolaZlozonego::StawkiVAT, vat, Point{2, 2}, Size{405, h - 15});
  PoleStawekVAT->bSumuj = [this] { Sumuj(); };
  PoleStawekVAT->bWaluta = [this] { return Value(waluta()); };
  PoleStawekVAT->skrotKlawiszowy = 17;
  // The tab's block reads PoleKolumn, which the next statement sets, so it must not be called
  // before that. The lump-sum tab has no such block.
  auto& ksiazka = lRyczalt ? oGrupaZakladek->dodaj("Ryczałt")
                           : oGrupaZakladek->dodaj("PKPiR", [this] { return !PoleKolumn->cPESEL.empty(); });
  // The kind of columns follows the same flag as the tab above and the book field on the left. All
  // three have to agree, or the form would mix two kinds of book.
  PoleKolumn =
      &UtworzPoleZlozone(lRyczalt ? RodzajPolaZlozonego::KolumnyRyczaltu : RodzajPolaZlozonego::KolumnyPKPiR,
                         ksiazka, Point{2, 2}, Size{405, h - 15});
  PoleKolumn->bPodglad = [this] { return lPodglad; };
  PoleKolumn->bRazem = [this] { return razemDoPKPiR(); };
  // The columns report their own sum to the form, while the VAT field only asks for a new total
  // through Sumuj.
  PoleKolumn->bSumuj = [this] { sumujPKPiR(PoleKolumn->suma()); };
  // What the compound fields ask of the form: the VAT date, type and country of the rates and the
  // scratch row.
  PoleStawekVAT->bData = [this] { return oUstawieniaVat->pobierzDateZaliczeniaDoVatSprzedazy(); };
  PoleStawekVAT->bTypTransakcji = [this] { return typTransakcji(); };
  PoleStawekVAT->bKraj = [this] { return podstawy::Kontrahent::kraj(platform::RTrim(kontrahent()), true); };
  // Both compound fields run their record work through the editor's zRekordem, so there is one
  // place that decides how a block meets the current record.
  for (PoleZlozone* pole : {PoleStawekVAT, PoleKolumn}) {
    pole->bZRekordem = [this](const std::string& tryb, const std::function<void()>& blok) {
      return zRekordem(tryb, blok);
    };
  }
  // The link goes both ways: the rates ask the settings for the VAT date, and the settings hold
  // the rates. The settings are built first, so their side is filled in only here.
  oUstawieniaVat->oPoleStawekVAT = PoleStawekVAT;
  oUstawieniaVat->bZlyDlug = [this] { return zlyDlug(); };
  // True when either health box is ticked. The boxes are created just below, so this block too can
  // be called only after they are stored.
  auto& zdrowotne = oGrupaZakladek->dodaj("Zdrowotne", [this] {
    return Pole[PoleWpisu::WlasnaKwotaZdrowotnej]->PobierzDana().toLogical() ||
           Pole[PoleWpisu::NieZdrowotne]->PobierzDana().toLogical();
  });
  auto& nieZdrowotne = zdrowotne.add<platform::POLEZAZNACZENIA>(Point{10, h - 75}, "Nie podlega zdrowotnemu");
  nieZdrowotne.tabStop = false;
  nieZdrowotne.create(
      "Zaznacz jeżeli chcesz aby dokument księgowy nie wpływał na obliczanie podstawy ubezpieczenia "
      "zdrowotnego "
      "przy wyliczaniu w deklaracji DRA");
  nieZdrowotne.selected = [this] { ZmianaZdrowotne(); };
  Pole[PoleWpisu::NieZdrowotne] = &nieZdrowotne;
  auto& wlasna = zdrowotne.add<platform::POLEZAZNACZENIA>(Point{10, h - 105}, "Własna kwota");
  wlasna.tabStop = false;
  wlasna.create();
  wlasna.selected = [this] { ZmianaZdrowotne(); };
  Pole[PoleWpisu::WlasnaKwotaZdrowotnej] = &wlasna;
  auto& zdrow = zdrowotne.add<platform::POLEZLOTOWKI>(Point{120, h - 105}, Size{100, 20});
  zdrow.Ustaw(10, 2, true);
  zdrow.tabStop = false;
  zdrow.create();
  zdrow.disable();
  Pole[PoleWpisu::Zdrowotne] = &zdrow;
  // Outside VAT the book's tab is the one that matters.
  oGrupaZakladek->ustawAktywna(wVat ? 1 : 2);

  Dodatek[6] = &napis(395, 50, "Razem");
  auto& razemPole = area.add<platform::POLEZLOTOWKI>(Point{575, 50}, Size{190, 20});
  razemPole.Ustaw(8, 2, true);
  razemPole.create(26);
  razemPole.UstawDana(0);
  // Leaving the total brings the full settlement up to date, while a change of the amount only
  // sums again.
  razemPole.killInputFocus = [this] { aktualizujRozliczCalosc(); };
  razemPole.bZmiana = [this] { Sumuj(); };
  razemPole.skrotKlawiszowy(18);
  Pole[PoleWpisu::Razem] = &razemPole;
  // Without a register there are no VAT dates: the settings show once WlaczeniePol has a register and
  // has laid them out by its sides (laid out as built, rows of them lie below the frame, over the tabs).
  if (!wVat || rodzajRejestru() == 0) oUstawieniaVat->hide();

  zbudujPrzyciski();
  if (lMozliwoscOdksiegowania) dodajMozliwoscOdksiegowania();
  // The key for the attachments is worked out at each call. A set zalacznikiPod_ wins, otherwise
  // the document's identifier is used, and a new document receives its UID only in nowyDokument
  // below.
  dodajZalaczniki(*this, Value(), kRodzajZalacznikow, true,
                  [this] { return zalacznikiPod_.empty() ? identyfikatorDokumentu() : zalacznikiPod_; });
  // Stands after the last field is stored and before nowyDokument, so the new document's values go
  // into fields that are already bound.
  powiazPola();
  if (Rekord == 0) nowyDokument();
}

// A new document: its identity, its dates in the accounting period and its sub-register in the title.
void EdycjaWpisu::nowyDokument() {
  // A UID given beforehand is kept, so a caller can choose the identity. It is settled before the
  // attachments, whose identifier is built from the document number and the UID.
  if (cUID.empty()) cUID = podstawy::FunkcjeKsiegowe::newUID();
  zalacznikiNowegoDokumentu();
  const platform::Date dzis = platform::Date::today();
  // In the current month the dates set by TworzPola stand. Otherwise, with today 10 May and the
  // period March, the document date of 10 May and the event and booking dates of 10 March all
  // become 31 March.
  if (host().MiesiacKsiegowy != dzis.month() || host().RokKsiegowy != dzis.year()) {
    // A document entered for another period starts on its last day.
    const platform::Date ostatni = platform::OstatniDzienMiesiaca(host().RokKsiegowy, host().MiesiacKsiegowy);
    for (int n : {PoleWpisu::DataDokumentu, PoleWpisu::DataKsiegowania, PoleWpisu::DataZdarzenia,
                  PoleWpisu::TerminPlatnosci}) {
      Pole[n]->UstawDana(ostatni);
    }
    // The VAT settings hold dates of their own, so they have to be moved separately or they would
    // stay on the day set while building.
    oUstawieniaVat->ustawDana(ostatni);
  }
  if (podstawy::Ewidencje::EwidencjeAktywne) {
    int numer = podstawy::Ewidencje::NumerEwidencji;
    // When the list shows all sub-registers, the current number does not point to one of them for
    // the new entry. The default is taken if it is a real sub-register, otherwise the current
    // number stays.
    if (podstawy::Ewidencje::CzyWszystkieEwidencje(podstawy::Ewidencje::PokazNumerEwidencji) &&
        podstawy::Ewidencje::CzyEwidencja(podstawy::Ewidencje::DomyslnaEwidencja())) {
      numer = podstawy::Ewidencje::DomyslnaEwidencja();
    }
    numerEwidencji = numer;
    // The title is stored without the sub-register, so the suffix can be built again from a plain
    // title. Number 0 adds no suffix.
    cTitle = title();
    if (numer != 0) setTitle(*cTitle + " [" + podstawy::Ewidencje::PelenNumer(numer) + "]");
  }
}

}  // namespace ksiegi
