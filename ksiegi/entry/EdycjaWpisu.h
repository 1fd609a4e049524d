// The entry editor: the window in which one accounting document (a DokumentKsiegowy row of WPISY or
// DZIENNIK) is built on its form, loaded from its row, checked and written back. Registered by name
// ("EdycjaWpisu"); the other deliverables open it through ksiegi/ports/EdycjaWpisu.h.
//
// The form's fields sit in the slots of Pole named by PoleWpisu (60 slots, their numbers fixed): the
// row writer, the loader, the change test, the checks and every setter reach a field by its name there.
// Plain fields, and the values the editor keeps outside its fields (WartoscWpisu: the identifiers, the
// sub-register, the maximum deduction), are declared once with their columns (powiaz); the compound
// fields (VAT amounts, book columns) come through PoleZlozone; PoleWpisu::UstawieniaVat is the VAT
// settings field.
//
// A save runs in the base's one transaction: the stored row is locked before anything changes, a row
// another user holds is reported and the window stays with the user's input; what follows a save
// (the notice of another year) runs after it commits.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ksiegi/entry/PoleWpisu.h"
#include "ksiegi/entry/PoleZlozone.h"
#include "ksiegi/entry/WartoscWpisu.h"
#include "ksiegi/ports/DokumentMagazynowy.h"
#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/ui/OknoEdycji.h"
#include "platform/ui/OknoZZalacznikami.h"

namespace platform {
class GRUPAZAKLADEK;
class Napis;
class POLEKURSU;
class POLETEKSTOWE;
class POLEWALUTY;
class PROSTAPRZEGLADARKA;
class PrzyciskZIkona;
class WSekcjiSieciowej;
}  // namespace platform

namespace ksiegi {

class OpcjeWpisu;
class UstawieniaVat;

// The defaults of an account of the chart of accounts (KONTA of the booking year), as the account
// field carries them for the document booked on it.
struct DaneKonta {
  int konto = 0;
  std::string cZdarzenie;
  int nKsiega = 0;
  std::string DORV_TYP;
  int nRejestr = 0;
  int nTypTransakcji = 0;
  std::string cOznVat;
  std::vector<std::string> aOznaczenia;  // its additional VAT marks
  platform::Decimal nBezKupP;
  platform::Decimal nBezOdlP;
  platform::Decimal nMaxOdl;
  bool lKUP = false;
  bool lSamochod = false;
  int nNajemTyp = 0;
  std::string cNumerRej;
  // The account of that number in that year; an account not in the chart gives the empty defaults.
  static DaneKonta wczytaj(int konto, int rok);
};

class EdycjaWpisu : public platform::OknoEdycji, public platform::OknoZZalacznikami {
 public:
  // The editor on row nRecNo of work area nWorkArea (a stored row), or on a new row of its own table
  // WewnetrznyZbior ("WPISY") when no work area is given. dData: the booking date it is opened for.
  explicit EdycjaWpisu(std::string cTitle = "Wprowadzanie dokumentu", int nWorkArea = 0, long long nRecNo = 0,
                       platform::PROSTAPRZEGLADARKA* oBrowser = nullptr,
                       std::optional<platform::Date> dData = {});
  std::string className() const override { return "EdycjaWpisu"; }

  // Flags a subclass sets before the editor is made (the variants set them in their own
  // constructors); unset ones take their defaults.
  struct Flagi {
    std::optional<bool> lPodglad;
    std::optional<bool> lMozliwoscOdksiegowania;
    std::optional<bool> lEdycjaZaksiegowanegoDokumentu;
    std::optional<bool> lPozwalajZaksiegowacDokument;
    std::string WewnetrznyZbior;
    bool lUkryj = false;
  };
  EdycjaWpisu(const Flagi& flagi, std::string cTitle, int nWorkArea, long long nRecNo,
              platform::PROSTAPRZEGLADARKA* oBrowser, std::optional<platform::Date> dData);

  EdycjaWpisu& ustawDomyslneWartosciPol();

  // The edit-window protocol.
  void TworzPola() override;
  void WypelnijPola() override { WypelnijPola(false, true, true); }
  void WypelnijPola(bool zachowajDate, bool pokazZalacznik, bool nowyUID);
  bool SaZmiany() override;
  bool PolaWypelnione() override;
  bool PolaWypelnioneProcentowe();
  bool ZapiszZmiany() override;
  // Writes the whole form into the current (writable) row.
  EdycjaWpisu& zapiszRekord();
  EdycjaWpisu& UaktualnijPolaDlaKlonowania();
  // A new-document editor takes that row of that area (the journal's) as a new document of WPISY.
  void wypelnijDoKlonowania(int obszar, long long rekord);
  // The record number of the row the last save wrote: the row's own, read as it is written (what the
  // posting offer finds the saved document by); 0 before a save.
  long long zapisanyRekord() const { return zapisanyRekord_; }
  // Writes the form into a scratch row of WPISYT, computes what the row implies and runs the block
  // with that row current; false when the percentages are invalid (the block does not run).
  bool zRekordem(const std::string& cTryb, const std::function<void()>& bBlok);

  // Settlement kind 0 to 3 the document may have, and the choices of the settlement field kept in step with
  // it.
  int typRozliczenia();
  EdycjaWpisu& UstawieniaRozliczenia();
  EdycjaWpisu& WlaczeniePol();
  void ZmianaOstrzezeniaKasowegoPIT();
  // The contractor chosen: its tax number, full name and address into their fields.
  void zmianaKontrahenta();
  // The account chosen: its book column, register, transaction type, marks, payment form, percents
  // and description, where the setters' values and the locks let them.
  EdycjaWpisu& ZmianaKonta();
  EdycjaWpisu& ZmianaKsiegi();
  EdycjaWpisu& ZmianaRodzajuRejestru();
  EdycjaWpisu& zmianaTypuDokumentuDorv();
  EdycjaWpisu& ustawRodzajRejestru();
  void WlaczPoleOpisuKosztowDzialalnosciBadawczoRozwojowej();
  // The settlement kind changed: the payment fields are offered for a settlement, emptied without one.
  void zmianaRozliczenia();
  // The currency changed: the rate rows are shown for a foreign currency, the rates emptied for the
  // home one.
  void zmianaWaluty();
  // The transaction type chosen: the marks learn it, the amount to pay and the rate rows follow it.
  EdycjaWpisu& zmianaTypuTransakcji();
  // The JPK sides (sales, purchase) of the VAT settings and the marks, and the amounts that matter.
  void podswietlIstotnePola();
  void wylaczWalute();  // settlement kind 0
  // The button row with the "po odliczeniach" box after its last button; the tab group fitted on show.
  void organizujPrzyciski() override;
  void show() override;
  // The VAT settings laid out by the document's sides; the tab group under them gives up what they grow
  // past their frame, so that neither lies over the other.
  void ulozUstawieniaVat();
  void dopasujZakladki();
  // The payment form chosen: its due date from the document date and, with zCaloscia, its settle-whole
  // setting; a stock document's own due date wins.
  void zmianaFormyPlatnosci(bool oblicz = true, std::optional<bool> zCaloscia = {});
  void zmianaKursu();  // a hidden VAT rate follows the rate of the amounts; then the conversion
  // The date rules: a changed date carries over to the dates the user's options tie to it.
  void zmianaDatyDokumentu();
  void zmianaDatyKsiegowania();
  void zmianaDatyZdarzeniaGospodarczego();
  void zaleznosciDat(const platform::Date& data, const std::string& zrodlo);
  // The booking year's lock: an unlocked year may be changed (a document into another year), a locked
  // one is the accounting year again.
  void zmianaBlokadyRokuKsiegowego();
  // The service name follows the event description while it still holds the old one.
  void zmianaOpisuZdarzeniaGospodarczego(const std::string& stary, const std::string& nowy);
  EdycjaWpisu& sumujPKPiR(const platform::Decimal& nRazem);
  void ZmianaZdrowotne();
  void Sumuj();
  void aktualizujRozliczCalosc();
  // The amount to settle: the one a setter gave, else the one the document implies (its total).
  platform::Decimal wartoscRozrachunku() const;
  platform::Decimal wartoscRozrachunkuWyliczona() const { return razem(); }
  // An amount to pay given that is 0 or the implied one is no longer kept as given.
  void autoDoZaplatyWPU();
  // The amount to pay may be typed: when one was given, or for a foreign currency whose amounts are not
  // kept in that currency by the transaction type; a home-currency document's follows its total.
  bool moznaZmienicWartoscRozrachunku();

  // Access operations: the form's current state.
  std::string kontrahent() const;
  int konto() const;
  std::string numerDokumentu() const;
  platform::Date dataDokumentu() const;
  platform::Date dataZdarzeniaGospodarczego() const;
  std::string opis() const;
  int rodzajRejestru() const;
  platform::Decimal razem() const;
  int rodzajRozliczenia() const;
  int typTransakcji() const;
  std::string nip() const;
  platform::Decimal doZaplaty() const;
  std::string waluta() const;
  platform::Decimal kurs() const;
  int rokKsiegowy() const;
  int miesiacKsiegowy() const;
  platform::Date dataKsiegowania() const;
  platform::Date dataOtrzymania() const;
  platform::Date dataSprzedazy() const;
  platform::Date dataObowiazkuPodatkowego() const;
  int miesiacZaliczeniaDoVAT(const std::string& rodzaj = {}) const;
  int rokZaliczeniaDoVAT(const std::string& rodzaj = {}) const;
  platform::Date dataZaliczeniaDoVat(const std::string& rodzaj = {}) const;
  std::string typDorv() const;
  std::string numerDorv() const;
  int jakBardzoPotrzebujemyDorv() const;
  bool napewnoSprzedaz() const;
  bool napewnoKoszt() const;
  bool dotyczyOkresuZamknietego();
  bool dotyczyOkresuZawieszonego();
  std::vector<std::string> wpisPowtorzony();
  std::string identyfikatorDokumentu() const;
  static std::string identyfikatorDokumentuFunkcja(const std::string& numer, const std::string& uid);
  static constexpr const char* kRodzajZalacznikow = "Dokument ksiegowy";
  platform::Decimal kursVAT() const;
  std::string kursVATTabela() const;
  platform::Date kursVatDataTabeli() const;

  // A stock or sales document of the suite put into the form: the values a stock document hands over,
  // as the port carries them to the other deliverables.
  using DokumentMagazynowy = ports::DokumentMagazynowy;
  EdycjaWpisu& dokumentMagazynowy(const DokumentMagazynowy& d);
  EdycjaWpisu& UaktualnijInformacjeORozliczeniuCalosciDlaDokumentuMagazynowego();
  // Adds the un-post button to a preview of a posted document; false when the window is not open.
  bool dodajMozliwoscOdksiegowania();
  void destroy() override;  // runs a stock document's end block once
  bool ustawOznaczenieDokumentuVat(const std::string& oznaczenie);
  bool ustawPESEL(const std::string& pesel);
  bool ustawOznaczeniaDodatkoweVat(std::optional<std::vector<std::string>> oznaczenia,
                                   std::optional<bool> zKonta = {});
  EdycjaWpisu& ustawKorekta(bool korekta);
  // The form's own buttons and rates: the printout of the document (amounts after deductions), the
  // choice of the numbered sub-register, the VAT rate's change.
  EdycjaWpisu& drukuj();
  void wybierzEwidencje();
  void zmianaKursuVAT();

  // The posting interface: what automatic posters and the import send a new editor, in the order
  // they keep. A setter never checks its value (the save's checks judge the document) and runs no
  // field's handler but the ones named here.
  // The short name into the contractor field; with zmiana its tax number, name and address follow
  // (not its account, description, payment form, currency or transaction type).
  EdycjaWpisu& ustawKontrahenta(const std::string& skrot, std::optional<bool> zmiana = {});
  EdycjaWpisu& ustawNumerDokumentu(const std::string& numer);
  EdycjaWpisu& ustawOpis(const std::string& opis);  // trimmed
  void ustawFormePlatnosci(const std::string& forma);
  void ustawTerminZaplaty(const platform::Date& termin);
  EdycjaWpisu& ustawUwagi(const std::string& uwagi);
  void ustawNotatki(const std::string& notatki);
  EdycjaWpisu& ustawKonto(const platform::Value& konto);  // only a number; anything else changes nothing
  // Rows {rate code, net, VAT} and rows {book column or rate code, amount}: kept, and written into the
  // fields now when the document has a register, else when WlaczeniePol enables them.
  EdycjaWpisu& ustawKwoty(const platform::Value& kwoty, const platform::Value& ksiega = {});
  // The kept total or rows into the fields; true when something was to be written.
  bool wpiszKwoty();
  // The single total; with rozbij, and no rows given, a gross amount split at the rate of code 22.
  EdycjaWpisu& ustawKwote(const platform::Decimal& kwota, std::optional<bool> rozbij = {});
  EdycjaWpisu& ustawRejestr(int rejestr);  // enabling follows only with WlaczeniePol
  // The column as numbered in the book, unless a poster locked it; answers the field's column.
  int ustawKolumnePKPiR(int kolumna);
  void ustawTypTransakcji(int typ);
  // Each part only when given: the deductible VAT percent (when its input is enabled), the maximum
  // deductible VAT, and "not a cost" (when its box is enabled).
  void ustawOdliczenieVAT(const platform::Value& procent, const platform::Value& maxOdl = {},
                          const platform::Value& nieZaliczajDoKosztow = {});
  void ustawBezKupP(const platform::Decimal& procent);  // the share that is not a cost
  // The names shared with the members: the message sets the member (default true).
  EdycjaWpisu& ustawMoznaZmienicRodzajRejestru(std::optional<bool> mozna = {});
  EdycjaWpisu& ustawMoznaZmienicKolumnePKPiR(std::optional<bool> mozna = {});
  bool zlyDlug() const;
  bool proceduraVATmarza() const;
  std::optional<std::vector<WierszKwot>> aKwoty;  // none until ustawKwoty; never loaded from a row
  std::optional<std::vector<WierszKwot>> aPKPiR;
  platform::PrzyciskZIkona* oWypelnij = nullptr;  // "Wypełnij", at most once per shown window

  // Posting after the save and booking into another year (EdycjaWpisuKsiegowanie.cpp).
  enum class Ksiegowanie { Przeniesiony, Brak, Odmowa };  // moved; no longer in WPISY; refused or failed
  // Moves the WPISY row of that record number to DZIENNIK: copy and delete in one transaction, under the
  // row's lock (a poster holding it is waited for a while, then refuses). A row already gone moves
  // nothing; a refusal or failure leaves it in WPISY, with the reason in *powod.
  static Ksiegowanie przeniesDoDziennika(long long rekord, std::string* powod = nullptr);
  static inline int czekanieNaWierszMs = 5000;  // how long a poster waits for another holder of the row
  // Test seam: runs inside the posting's transaction, between the copy and the delete.
  static inline std::function<void()> poKopiiDoDziennika;
  // The posting offer after a save into WPISY (nId: the saved row; none: the one the save wrote).
  EdycjaWpisu& ksieguj(std::optional<long long> nId = {});
  // A new row of another booking year goes into that year's WPISY; RokKsiegowy is put back on every path.
  bool recAppend() override;
  bool lWewnetrznyZbiorZInnegoRoku = false;
  // Internal proof (EdycjaWpisuDowodWewnetrzny.cpp). A triple is {year, month, number}, month 0 with
  // yearly numbering.
  using NumerDowodu = std::array<int, 3>;
  std::optional<std::vector<platform::Value>>
      aPozycjeDowoduWewnetrznego;  // rows {name, quantity, unit, price}
  void automatycznieWprowadzDowodWewnetrzny(const std::optional<std::vector<platform::Value>>& aPozycje = {});
  NumerDowodu ustawKolejnyNumerDowoduWewnetrznego();
  std::optional<NumerDowodu> pobierzNumerDowoduWewnetrznego();
  // Writes DW and DWT inside the save's transaction, its number checked free under a lock there (one
  // taken meanwhile gives the next free, told to the user after the commit); false without a number.
  bool wprowadzDowodWewnetrzny();

  // Setters of the programmatic interface that this half reads.
  EdycjaWpisu& ustawUid(const std::string& uid, std::optional<int> sync = {});
  EdycjaWpisu& niePodlegaRozliczeniu();

  // --- The rest of the posting interface: contractor data, dates, settlement, currency, identifiers,
  // the automatic account and description, skip and delete, the OCR fill.
  // {full name, address, postal code, town, tax-number prefix, tax number, country code, ""}: an
  // incidental contractor typed in the document, written into the row instead of the catalogue's data.
  void ustawDaneKontrahenta(const std::vector<std::string>& dane, std::optional<bool> zmiana = {});
  void zmianaDanychKontrahenta();  // tax number, name, address and VAT positions follow the contractor
  EdycjaWpisu& ustawDate(const platform::Date& data);  // an empty date changes nothing
  EdycjaWpisu& ustawDateZdarzeniaGospodarczego(const platform::Date& data);
  // The booking date; without tylkoPoprawnosc the booking-date rules run as after the user's change.
  EdycjaWpisu& ustawDateKsiegowania(const platform::Date& data, std::optional<bool> tylkoPoprawnosc = {});
  EdycjaWpisu& poprawnoscDaty();
  EdycjaWpisu& ustawDateSprzedazy(const platform::Date& data);
  EdycjaWpisu& ustawDateObowiazkuPodatkowego(const platform::Date& data);
  EdycjaWpisu& ustawDateOtrzymania(const platform::Date& data);
  // The VAT month of the booking year: "Z"/"O" the receipt side, "S"/"D" the delivery side, else both.
  EdycjaWpisu& ustawMiesiacZaliczeniaDoVAT(int miesiac, const std::optional<std::string>& rodzaj = {});
  void ustawDoZaplaty(const platform::Decimal& kwota, std::optional<bool> zmiana = {});
  void ustawWartoscRozrachunku(const platform::Decimal& kwota);
  void ustawZaplacono(const platform::Decimal& kwota);
  void zmianaDoZaplaty();
  EdycjaWpisu& zmianaZaplacono();  // the paid amount changed: nothing follows from it
  void zmianaRozliczCalosc();
  void ustawNumerEwidencji(int numer);
  // By a kind's number 0 to 2 or its text ("Należność"); anything else changes nothing.
  EdycjaWpisu& ustawRodzajRozliczenia(const platform::Value& rodzaj);
  void tylkoRozliczenie();
  void ustawKasowy(std::optional<bool> kasowy = {});
  void ustawWalute(const std::string& kod, std::optional<bool> zmiana = {});
  // Only for a foreign currency; a table number or date is set only when given.
  void ustawKurs(const platform::Decimal& kurs, const std::optional<std::string>& tabela = {},
                 const std::optional<platform::Date>& data = {});
  void ustawKursVAT(const platform::Decimal& kurs, const std::optional<std::string>& tabela = {},
                    const std::optional<platform::Date>& data = {});
  // The amount to pay of a foreign-currency document into the document's home-currency amounts.
  void przeliczKwoteWWalucie();
  platform::Decimal razemDoPKPiR() const;  // the amount the book columns take
  EdycjaWpisu& uzupelnijUIDJesliBrakuje();
  void ustawDorvTyp(const std::string& typ);
  EdycjaWpisu& ustawDorvRef(const std::string& numer);  // a changed number clears the type
  EdycjaWpisu& ustawDorvData(const platform::Date& data);
  EdycjaWpisu& ustawDorvDataFaktury(const platform::Date& data);
  static bool istniejaZalaczniki();  // of the document of the current row
  EdycjaWpisu& ustawKontoKsiegoweAutomatycznie();
  EdycjaWpisu& ustawOpisAutomatyczny();
  EdycjaWpisu& ustawOpisAutomatycznyGdyGoNieMa(const std::string& opis);
  EdycjaWpisu& autoFocusPoKoncieIOpisie();
  // The "Pomiń" and "Usuń" buttons of an import walk: each asks, closes the editor unsaved and runs its
  // block; a second call replaces the block.
  EdycjaWpisu& naPomin(std::function<void()> blok);
  EdycjaWpisu& naUsun(std::function<void()> blok);
  bool pomin();
  bool usun();
  // Fills the form from a recognised document: false when the service is not there or no file was had.
  bool ocr();
  std::optional<std::vector<std::string>> aDaneKontrahenta;
  std::function<void()> bNaPomin;
  std::function<void()> bNaUsun;
  platform::PrzyciskZIkona* oPomin = nullptr;
  platform::PrzyciskZIkona* oUsun = nullptr;

  // Members (see the class comment); public where the other half or a caller reads them.
  platform::Date dData;
  bool lPodglad = false;
  bool lMozliwoscOdksiegowania = false;
  bool lEdycjaZaksiegowanegoDokumentu = false;
  bool lPozwalajZaksiegowacDokument = true;
  bool lRyczalt = false;
  bool moznaZmienicRodzajRejestru = true;
  bool moznaZmienicKolumnePKPiR = true;
  // The caller's own writes that belong to the document: run inside the save's transaction, after the
  // row is written. False (the user told why) refuses the save, and the transaction takes it all back.
  std::function<bool()> bWTransakcji;
  std::optional<bool> lWprowadzanieWielu;
  std::optional<bool> lOdpowiedzNieChceKontynuowac;
  std::shared_ptr<OpcjeWpisu> oOpcjeWpisu;  // the import's options, handed to each editor it drives
  std::optional<int> numerEwidencji;
  int ostatniNumerEwidencji = 0;
  PoleZlozone* PoleStawekVAT = nullptr;
  PoleZlozone* PoleKolumn = nullptr;
  UstawieniaVat* oUstawieniaVat = nullptr;      // PoleWpisu::UstawieniaVat
  platform::POLETEKSTOWE* oNazwaUsl = nullptr;  // its service name, which the transaction type shows
  platform::GRUPAZAKLADEK* oGrupaZakladek = nullptr;
  int wysokoscZakladek_ = 0;  // the tab group's height fitted to its pages, with the VAT settings unstretched
  platform::POLEWALUTY* oWaluta = nullptr;
  platform::POLEKURSU* oKurs = nullptr;
  platform::POLEKURSU* oKursVAT = nullptr;
  std::string cUID;
  int nUID_SYNC = 0;
  std::string cDorvRef;
  platform::Date dDorvData;
  platform::Date dDorvDataFaktury;
  std::string cNumerDokumentu;
  platform::Decimal nMaxOdl;
  std::optional<platform::Decimal> nDoZaplatyWPU;
  std::optional<platform::Decimal> nWartoscRozrachunku;
  bool lDotyczyOkresuZamknietego = false;
  bool lDotyczyOkresuZawieszonego = false;
  bool lWprowadzDowodWewnetrzny = false;
  std::optional<std::string> cSymbol;
  std::optional<platform::Decimal> nKwota;
  std::optional<int> nTypTransakcji;
  bool tylkoRozliczenie_ = false;
  bool niePodlegaRozliczeniu_ = false;
  std::optional<int> nObecnyTypRozliczenia;
  std::optional<std::string> cTitle;
  DaneKonta oKonto;     // the chosen account's defaults (the account field's members)
  std::string cNipKod;  // the contractor's tax-number prefix and number, as the tax-number field shows them
  std::string cNipNumer;
  std::optional<std::string> cOznaczenieDokumentuVat;
  std::optional<std::vector<std::string>> aOznaczeniaDodatkoweVAT;
  bool lOznaczeniaDodatkoweVATZKonta = true;
  std::string cPESEL;
  std::optional<platform::Date> dDataDokumentu;
  std::optional<platform::Date> dDataFaktury;
  std::optional<bool> lFaktura;
  std::optional<platform::Decimal> nWartoscZaplaty;
  std::optional<std::string> cFormaZaplaty;
  std::optional<platform::Date> dTerminZaplaty;

 private:
  void init(const Flagi& flagi, std::string cTitle, int nWorkArea, long long nRecNo,
            platform::PROSTAPRZEGLADARKA* oBrowser, std::optional<platform::Date> dData);
  void zbudujLewaKolumne();
  void powiazPola();  // EdycjaWpisuPowiazania.cpp
  void powiazDaty();
  void powiazKursVat();
  void powiazKontrahenta();
  void powiazKwoty();
  int rokWiersza_ = 0;  // the year of the row being loaded, which its booking day and month are of
  // A value the editor keeps outside its fields, bound to its column as a field is.
  platform::Control& wartosc(std::function<platform::Value()> pobierz,
                             std::function<void(const platform::Value&)> ustaw);
  std::vector<std::unique_ptr<WartoscWpisu>> wartosci_;
  void nowyDokument();
  void wczytajWiersz(bool pokazZalacznik);
  // The files lie under one identifier while the form is open, whatever number is typed meanwhile; the
  // save files them under the number the document is saved with, the window's end puts back what never
  // got saved.
  std::string zalacznikiPod_;          // where the document's files lie now
  std::string zalacznikiZapisanePod_;  // where the stored row names them; "" for a document never saved
  void zalacznikiNowegoDokumentu();
  bool przeniesZalacznikiPodNumer();
  void przywrocZalacznikiNiezapisane();
  void wyczyscFormularz(bool zachowajDate);
  void nowyWpis(bool zachowajDate, bool nowyUID, bool wyczysc);
  void ustawTytul();
  void poZapisie() override;
  void poNieudanymZapisie() override;
  void przygotujKolejny() override;
  void zapiszDaneKontrahenta();
  std::optional<platform::Decimal> zapisanaKwotaZaplaty_;
  bool kwotyCzekaja_ = false;                // rows of aKwoty not yet written into the VAT field
  platform::Napis* napisNotatki_ = nullptr;  // the two captions of the notes' place
  platform::Napis* napisKDBR_ = nullptr;
  std::optional<int> rokInny_;
  bool zapisanoNowy_ = false;
  long long zapisanyRekord_ = 0;
  int dokumentPlatnosci_ = 0;  // what follows a saved new document: 1 a transfer, 2 a cash document
  void otworzPrzelew();
  void otworzKase();
  // Posting and the internal proof, after the save commits (EdycjaWpisuKsiegowanie.cpp).
  bool ksiegujPoZapisie_ = false;
  int obszarBiezacegoRoku_ = 0;               // WorkSpace before recAppend opened another year's WPISY
  std::optional<NumerDowodu> zapisanyDowod_;  // the proof the save wrote, offered for printing
  std::string zmianaNumeruDowodu_;            // the user is told the number was taken meanwhile
  std::shared_ptr<platform::WSekcjiSieciowej> sekcjaDowodu_;  // held from the proof's write to the save's end
  void wrocDoBiezacegoRoku();
  void poZapisieDowod();
  std::function<void()> bNaKoniec_;  // a stock document's block, run when the window ends  // the save went
                                     // into another accounting year: told after it commits
  std::string tabelaNotatek() const;
  bool pytanieArt86();
  bool przeliczenieZWalutyPrzyjete();
  void UstalMiejsceKwotyPrzeliczonejZWaluty(std::optional<int>& kod, bool& brutto, std::string& nazwa) const;
  // The transfer or cash editor opened after a save: this window waits under it, closed when it ends
  // (unless this window is gone by then: zywy_ ends with it).
  void czekajNa(const std::shared_ptr<platform::Window>& okno);
  std::shared_ptr<int> zywy_ = std::make_shared<int>(0);
  void
  pokazWierszeKursow();  // the rate rows for the currency, the settle-whole box making room for the VAT rate
  void zbudujPrzyciski();  // the print, conversion, OCR, sub-register and payments buttons
};

}  // namespace ksiegi
