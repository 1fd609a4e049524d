// The import of documents: staged rows of IMPORT written through one writer (each field under fixed
// rules, the row completed, amounts matched to the rate positions), entered into the books through the
// entry editor's setters, and the lookups of the contractor and the account they share with the editor's
// OCR fill. A staged document is one lock and one transaction: a document that fails or is already
// known leaves nothing behind.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ksiegi/lists/NumeracjaRejestru.h"
#include "ksiegi/options/OpcjeWpisu.h"
#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"
#include "platform/data/Column.h"
#include "platform/ui/Plan.h"
#include "platform/ui/PlanZaznaczanie.h"

namespace platform {
class Transakcja;
class OknoEdycji;
class Object;
class Control;
class Window;
class OknoModalne;
class OknoPostepu;
struct RozpoznanyDokument;
}  // namespace platform

namespace ksiegi {

class OpcjeWpisuTypu;
class ZajecieWiersza;

// A document the writer could not stage; the message names the file and the document.
class BladImportu : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One line of a tax summary: a rate in percent (-1 exempt, -2 not subject), its net and VAT.
struct LiniaPodsumowania {
  platform::Decimal nRate;
  platform::Decimal nNet;
  platform::Decimal nVat;
};

// The import window "Importowanie dokumentów" over IMPORT. Made bare, it is the staging and entering
// over its own work area of IMPORT (readers and tests); init builds the window, whose browser's area
// it works in from then on. Readers are handed the window itself, so it is held by a shared_ptr.
class PlanImportowania : public platform::Plan,
                         public platform::PlanZaznaczanie,
                         public std::enable_shared_from_this<PlanImportowania> {
 public:
  // Opens IMPORT as the work area and reads the entry and import options.
  PlanImportowania();
  ~PlanImportowania() override;
  PlanImportowania(const PlanImportowania&) = delete;
  PlanImportowania& operator=(const PlanImportowania&) = delete;
  std::string className() const override { return "PlanImportowania"; }

  // --- The window: its list, toolbar and menus.
  bool init(platform::Window* parent = nullptr);
  void inne(platform::Control& przycisk);
  void wprowadzMenu(platform::Control& przycisk);
  void setInputFocus() override;  // the options are read again
  void destroy() override;

  // --- Importing files. importuj: one file (quiet: neither wait window nor finish); the number of
  // documents staged from it. The sources: the files chosen, the given ones (dropped), a folder's.
  int importuj(const std::string& plik, bool cicho = false);
  int importujPlik(const std::string& plik);
  int importujTxt(const std::string& plik);
  int importujZip(const std::string& plik, int zaglebienie = 0);
  void importujZPliku();
  void importujZPlikow(const std::vector<std::string>& pliki);
  void importujZKatalogu();
  // The online sources: a range dialog, then the import of that range, finished as a file's is.
  void importujZSklepu();
  int importujECommerce(platform::Date od, platform::Date doDnia);
  void importujZPortalu();
  // The national e-invoice system: the range dialog, and the import of one range (the number of
  // invoices staged); the notice counts invoices.
  void ImportujZDorv();
  int ImportujZDorv(const std::string& podmiot, bool pomijaj, platform::Date od, platform::Date doDnia);
  static bool numerDorvPoprawny(const std::string& numer);
  static std::string komunikatDorv(int zaimportowane, int wszystkie);
  int importujPortal(platform::Date od, platform::Date doDnia);
  // Cleans this import's staged rows (line breaks in names, "brak", empty rows), closes the window,
  // says how many documents came and goes to the first row.
  void zakonczImportowanie(int ile, platform::Window* okno);
  static std::string powiadomienie(int ile);
  // The kinds a file may be of ("INI" ... "ZIP"), by its extension in capitals.
  static bool obslugiwanyRodzaj(const std::string& plik);
  static std::string rozszerzenie(const std::string& plik);

  // --- The filter: seventeen criteria, each with its switch; applied to the list as one condition.
  static constexpr int kKryteria = 17;
  void ustawFiltr();
  void aktualizujFiltr(const std::optional<std::vector<bool>>& zaznacznik = {},
                       const std::optional<std::vector<platform::Value>>& filtr = {});
  static std::vector<platform::Value> filtrPoczatkowy();
  // The SQL condition ("" when no criterion is on) and its sixteen bound values.
  struct WarunkiFiltru {
    std::string sql;
    std::vector<platform::Value> parametry;
  };
  static WarunkiFiltru warunkiFiltru(const std::vector<bool>& zaznacznik, std::vector<platform::Value> filtr);
  std::vector<bool> Zaznacznik = std::vector<bool>(kKryteria, false);  // criterion n at n - 1
  std::vector<platform::Value> Filtr = filtrPoczatkowy();

  // --- Mass edits of the marked rows; false when refused before the window opened.
  bool edytujWybraneParametry();
  bool edytujWiele();
  bool edytujEwidencjeWielu();

  OpcjeWpisu oOpcjeWpisu;
  void wybierz() const;  // selects the work area of IMPORT

  // --- Staging. A reader names its file once (its content makes the UID of a document without one),
  // then per document: recAppend, fieldPut..., the completion, rozbijNIP, recUnlock.
  void zrodlo(std::string_view nazwaPliku, std::string_view zawartosc);
  // The same for a file read in blocks: skrot is the SHA-256 digest of its content.
  void zrodloSkrotu(std::string_view nazwaPliku, std::string skrot);
  // kolumna: the book column of a reader staging a row per column; with the same document reused, only
  // a staged row of that column is the same one. zajete: the rows a reader's earlier documents of one
  // list took, never the same document as a later one of it.
  void recAppend(const std::string& numer, const std::string& nazwaSkr,
                 std::optional<int> kolumna = std::nullopt, const std::set<long long>& zajete = {});
  // The row the last released document was staged in (0 before any).
  long long ostatniWiersz() const { return zaimportowane_.empty() ? 0 : zaimportowane_.back(); }
  PlanImportowania& replaceDefault();
  // Throws BladImportu (the document dropped whole) for a number too wide for its field.
  void fieldPut(std::string_view nazwa, const platform::Value& wartosc);
  void rozbijNIP();
  void uzupelnijLubPoprawDorv();
  // True when the document is staged; false when its UID or e-invoice number is known already (staged,
  // entered or posted): then nothing of it is kept.
  bool recUnlock(const OpcjeWpisu* opcje);
  // Drops the document being staged (its row appended or changed is rolled back).
  void porzuc();
  // Whether a document is being staged (between recAppend and recUnlock).
  bool wToku() const { return transakcja_ != nullptr; }
  static platform::Value formaPlatnosci(const platform::Value& forma);
  static int TlumaczImportKontrahenta(std::string_view tryb);
  static bool pkpir();

  // --- Completion of the row being staged.
  PlanImportowania& uzupelnijBrakujaceDaty();
  void uzupelnijBrakujaceKonto();
  // Amounts of a tax summary matched to the rate positions of the document's date; lines of one rate
  // are summed.
  void pobierzKwoty(const std::vector<LiniaPodsumowania>& linie);
  // The same from an INI section's keys "NETTO-<rate>" and "VAT-<rate>".
  void pobierzKwotyZSekcji(const std::vector<std::pair<std::string, std::string>>& klucze);

  // --- OCR intake: each document the recognition service finds in the file staged, its file (or the
  // part holding it) stored as its attachment; the number staged, 0 when the service is not ready.
  // The caller's UID goes to the first document without one of its own.
  int importujOcr(const std::string& plik, const std::string& uid = {}, int uidSync = 0,
                  const std::string& rodzaj = {});
  bool importujOcrLedgerEntry(const platform::RozpoznanyDokument& wynik, const OpcjeWpisu& opcje,
                              bool zalacznik);
  // A HEIC photo converted to a JPEG in a temporary folder of its own and recognised as one; 0, after
  // saying so, when it cannot be read.
  int importujHeic(const std::string& plik, const std::string& uid = {}, int uidSync = 0,
                   const std::string& rodzaj = {});

  // --- Entering. A hidden run over every staged row (or the marked record numbers); a row is entered
  // once: claimed under its lock and refused when its UID is in the books already.
  struct Pozostaly {
    std::string numer;
    std::string powod;
  };
  struct WynikWprowadzania {
    int wprowadzone = 0;
    std::vector<Pozostaly> pozostale;
    bool wstrzymany = false;  // the run waits on an entry editor shown for a row; its end tells the rest
  };
  // The contractor question's answer for the run: ask, add every missing one, or take the incidental.
  enum class Kontrahenci { Pytaj, DodajWszystkich, JakoIncydentalnych };
  // A row goes to the entry editor shown to the user when it came from OCR (unless OCR_BPOT), when the
  // user chooses the contractor from the list, or when a posting run finds no account and the user
  // agrees; a run waits on that window and goes on from its callbacks (wprowadzWszystkieKontynuuj).
  WynikWprowadzania wprowadzWszystkie(std::optional<std::vector<long long>> zaznaczone = std::nullopt);
  WynikWprowadzania wprowadzWybrany();
  // Resumes a run that waited on a shown editor; its end shows the run's notice.
  void wprowadzWszystkieKontynuuj();
  bool wprowadzanieWstrzymane() const { return przebieg_ != nullptr; }
  // Set when the user cancelled a shown editor of a run: the next row first asks whether to stop.
  bool lOdpowiedzNieChceKontynuowac = false;
  // The run's notice: what was entered and each row left staged, with why.
  static std::string komunikat(const WynikWprowadzania& wynik);
  bool lKsiegujOdRazuGdyUkryty = true;
  bool lPozwalajKsiegowacGdyNieukryty = true;  // a shown editor may offer to post the document
  // The additional VAT marks set in the current staged row, as the type's option takes them: nothing
  // when the account's marks alone count; zKonta set as the option says (left as given when unknown).
  static std::optional<std::vector<std::string>> PrzygotujOznaczeniaDodatkoweVAT(const OpcjeWpisuTypu& typu,
                                                                                 bool& zKonta);

  // --- Removing without entering. usun: the current row (after a question unless bezPytania), true when
  // it went. wyczysc: every row after one question; a row another user holds ends it, saying how many
  // stay; the number removed.
  bool usun(bool bezPytania = false, bool powiadomPortal = true);
  // The current portal row marked in the portal as not to be posted (the user's notes with it) and
  // removed; false when it stays.
  bool pomin();
  long long wyczysc();

  // --- Lookups (no window needed).
  // The catalogue's contractor of the document: by tax number (one indexed query; a blocked one only
  // when all are), by short name, by full name as short name, by full name, as the company's settings
  // allow; "" when none.
  static std::string znajdzKontrahenta(const OpcjeWpisu& opcje, const std::string& nip,
                                       const std::string& nazwaSkr, const std::string& nazwaPel);
  // The account of the chart of the accounting year to book the document on; nothing when none.
  static std::optional<int> znajdzKonto(const OpcjeWpisu& opcje, const std::string& nazwaSkr, int konto,
                                        int kolumna, int rejestr, int typ, const std::string& opis,
                                        std::optional<bool> koszt = {});
  static void obsluzOpcjeWprowadzaniaKolumnyRejestr(const OpcjeWpisu& opcje, const OpcjeWpisuTypu& typu,
                                                    int konto, const std::string& nazwaSkr, int& kolumna,
                                                    int& rejestr);
  // The account when the chart of the accounting year has it, else 0.
  static int kontoJezeliIstnieje(int konto);

  // --- A new contractor from the current row, its gaps filled from the public registers for a Polish
  // tax number; nothing when the row holds nothing to make one from.
  struct NowyKontrahent {
    std::string skrot, pelna, kraj, adres, kod, miasto, nip, nipKod;
  };
  std::optional<NowyKontrahent> daneNowegoKontrahenta();
  // The catalogue's contractor editor filled with it: the hidden one (kept for the run) or the window;
  // nullptr when the row holds nothing to make a contractor from.
  std::shared_ptr<platform::Object> StworzIWypelnijOknoEdycjiKlienta(bool dyskretnie = false);
  std::shared_ptr<platform::Object> oEdycjaKlienta;

 private:
  struct Pole {
    char typ;
    int dlugosc;
    int miejsca;
  };
  const Pole* pole(std::string_view nazwa) const;
  std::string uidZeZrodla() const;
  std::string uidZWiersza() const;
  [[noreturn]] void odrzuc(const std::string& powod);
  // What became of a row: entered, left staged (with why), gone meanwhile, the run ended by the user,
  // or shown in the editor (still claimed).
  enum class Stan { Wprowadzony, Pozostal, Zniknal, Koniec, Pokazany };
  Stan wprowadzWiersz(Kontrahenci& kontrahenci, bool wielu, std::string& powod);
  // A run over staged rows, kept while it waits on a shown editor.
  struct Przebieg {
    std::vector<long long> rekordy;  // as they were when the run started
    size_t nastepny = 0;
    std::optional<std::vector<long long>> zaznaczone;
    Kontrahenci tryb = Kontrahenci::Pytaj;
    WynikWprowadzania wynik;
    std::shared_ptr<platform::OknoPostepu> postep;
    std::chrono::steady_clock::time_point start;
    bool koniec = false;  // the user ended the run: the rest stays staged
  };
  // Walks the run's rows from where it stood; false when it waits on a shown editor.
  bool przebiegnij();
  void zakonczWprowadzanie();
  // The shown editor's callbacks for the row (locked by the claim) of that record number.
  void powiazEdytor(platform::OknoEdycji& okno, long long rekord, const std::string& numer, bool ocr,
                    bool wielu);
  // The contractor made from the row and found in the catalogue; "" when none was made.
  std::string dodajKontrahenta(bool dyskretnie);
  bool zapiszKontrahenta(const std::shared_ptr<platform::Object>& edytor, bool dyskretnie);
  std::string zapisanyKontrahent();
  // The current row's document put into the editor through its setters, in the order that lets each
  // setter's own recomputing come before the values that must win: an accounting or a stock document.
  void wprowadzKsiegowy(platform::OknoEdycji& w, const std::string& kontrahent, int konto, bool incydentalny,
                        const OpcjeWpisuTypu& typu, bool pokaz);
  void wprowadzMagazynowy(platform::OknoEdycji& w, const std::string& kontrahent, int konto,
                          bool incydentalny, const OpcjeWpisuTypu& typu);
  // The row's fields both kinds of document take alike, IMPORT selected again after each setter: the
  // UID and DORV reference, the VAT marks, the contractor's data, the rate for amounts and VAT, the
  // remarks with the payment's form and term, and what was paid with the sub-register's number.
  void wprowadzIdentyfikatory(platform::OknoEdycji& w) const;
  void wprowadzOznaczeniaVat(platform::OknoEdycji& w, const OpcjeWpisuTypu& typu) const;
  static void wprowadzDaneKontrahenta(platform::OknoEdycji& w);
  void wprowadzKurs(platform::OknoEdycji& w, const platform::Decimal& kurs) const;
  void wprowadzUwagiIPlatnosc(platform::OknoEdycji& w) const;
  void wprowadzZaplateIEwidencje(platform::OknoEdycji& w) const;
  // The booking date by the type's rule, the row's own date, month and day, then the program's option
  // (a stock document keeps the editor's own when the option names none).
  std::optional<platform::Date> dataKsiegowania(platform::OknoEdycji& w, const OpcjeWpisuTypu& typu,
                                                bool magazynowy) const;
  // The row's amounts per rate {code, net, VAT} converted by zl; bezKwot: no net amount (an OSS
  // sale's not-subject and undeducted ones apart).
  platform::Array kwotyWiersza(const std::function<platform::Decimal(const platform::Decimal&)>& zl, bool oss,
                               bool& bezKwot) const;
  // A notice beside a shown editor, ended with it.
  static void pokazUwage(platform::OknoEdycji& okno, const std::string& tekst);
  bool wprowadzanieZaimportowanegoDokumentu(const std::string& kontrahent, int konto, bool jakoIncydentalny,
                                            bool pokaz, bool wielu, std::string& powod);

  bool zgodaNaDodanie(bool zPliku);
  void pokazWynik(const WynikWprowadzania& wynik);
  // The window's OK writes each marked row the block changes (locked, and unlocked after); rows
  // another user holds are counted in a notice.
  void edycjaWielu(platform::OknoModalne& okno, const std::string& pytanie,
                   const std::function<bool()>& zapiszWiersz);
  int importujPliki(const std::vector<std::string>& pliki, const std::vector<std::string>& nazwy);
  std::string katalogStartowy() const;
  // The clean-up's tests of the current row: its names and tax number with line ends as blanks and a
  // "brak" as nothing (only those that change), and whether any field other than the row's identity
  // holds something.
  static std::vector<std::pair<const platform::Column*, std::string>> poprawioneNazwy();
  bool maTresc() const;
  void zapamietajKatalog(const std::string& katalog);

  // The "Lp" of the list: a page's first row counted by the engine under the window's filter, the
  // rows stepped to from it numbered on from there.
  NumeracjaRejestru numeracja_;
  static constexpr const char* kWszystkieWiersze = "1=1";  // its condition while no criterion is on
  std::vector<std::pair<std::string, Pole>> aStruct_;
  int obszarWlasny_ = 0;                  // the bare object's own area of IMPORT, until the browser's
  std::vector<long long> zaimportowane_;  // the rows this import staged
  std::vector<long long> doSprzatania_;   // of them, those the clean-up changes or removes
  std::vector<int> pozycjePol_;           // aStruct_'s fields in the area, bound once
  std::unique_ptr<platform::Transakcja> transakcja_;
  bool nowyWiersz_ = false;
  std::string plik_;
  std::string skrotPliku_;
  int miejsce_ = 0;
  std::string numer_;
  std::string uidPodany_;
  std::string dorvPodany_;
  std::set<std::string> dorvZrodla_;  // the e-invoice numbers staged from the file in hand
  std::shared_ptr<platform::OknoEdycji> edytor_;
  std::unique_ptr<Przebieg> przebieg_;  // a run waiting on a shown editor
  // The rows claimed by shown editors still open: the claim is this window's own, which it would take
  // again, so a row is not entered a second time beside its open editor. Each claim is let go alone.
  struct OtwartyEdytor {
    std::weak_ptr<platform::OknoEdycji> okno;
    std::shared_ptr<ZajecieWiersza> zajecie;
  };
  std::map<long long, OtwartyEdytor> wEdytorze_;
  std::shared_ptr<ZajecieWiersza> zajecie_;  // the claim of the row being entered
  bool otwartyWEdytorze(long long rekord);
};

}  // namespace ksiegi
