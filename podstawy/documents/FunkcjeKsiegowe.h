// The questions every part of the books asks of one accounting document: its dates and booking period,
// closed and suspended periods, the registers and tax methods that apply, its tax-book column, identity
// and keys, VAT markings and bad-debt values, and the refresh stamp of the document lists.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"

namespace platform {
class EnumeratorRekordow;
}

namespace podstawy {

struct OdnosnikDokumentu;

// The picture of a document list's icon column; the list window maps it to its bitmap.
enum class IkonaDokumentu { Dorv, DorvOffline, Spinacz, Brak };

// A library of class functions; nothing is instantiated.
// Every function works on the current row of the selected work area (a row of WPISY, DZIENNIK or a
// register work table built from them): it never moves the row and leaves the caller's area selected.
// The row functions of dates, periods and tests read only the row, the company object and the host's
// accounting year, so list windows may call them for every painted row. A lookup that finds nothing
// answers a neutral value and shows nothing.
// oEnum: the record enumerator of a caller walking several years; its Rok is the year of the row.
class FunkcjeKsiegowe {
 public:
  FunkcjeKsiegowe() = delete;
  using Enum = const platform::EnumeratorRekordow*;

  // --- Dates --------------------------------------------------------------------------------------
  // The year of the row: ROK_KS, then ROK (each when the table has it and it is not 0), then the
  // enumerator's year, then the accounting year.
  static int rokWiersza(Enum oEnum = nullptr);
  static platform::Date dataZdarzeniaGospodarczego(Enum oEnum = nullptr);
  static platform::Date dataSprzedazy();
  static platform::Date dataOtrzymania();
  static platform::Date dataWplywu();
  static platform::Date dataObowiazkuPodatkowego();
  static std::optional<platform::Date> dataOtrzymaniaDlaEwidencjiSprzedazyVAT();
  static std::optional<platform::Date> dataSprzedazyDlaEwidencjiSprzedazyVAT(bool lSprzedaz = false);
  static std::string dataSprzedazyDlaIndeksowania(bool lSprzedaz = false);
  static void migracjaWpisu() {}
  static bool uwzgledniajWEwidencjiVATSprzedazy();

  // --- Refresh stamp ------------------------------------------------------------------------------
  // One stamp for every document table of the process: the date and time of the last change.
  static void zmianaWDokumentachKsiegowych(std::string_view cTabela = "DZIENNIK");
  static std::string dataOstatniejModyfikacji();

  // --- Booking period -----------------------------------------------------------------------------
  static platform::Date dataKsiegowania(Enum oEnum = nullptr);
  // The same for a row whose booking month and day (MIES_KS, DZIEN) the caller has read.
  static platform::Date dataKsiegowaniaMiesiacaIDnia(Enum oEnum, int miesiac, int dzien);
  static int dzienKsiegowania(Enum oEnum = nullptr);
  static int miesiacKsiegowania(Enum oEnum = nullptr);
  static int rokKsiegowania(Enum oEnum = nullptr);
  static platform::Date dataUzyskaniaPrzychodu(Enum oEnum = nullptr);
  static platform::Date DataPowrotuNaPKPiR();

  // --- Closed and suspended periods ---------------------------------------------------------------
  static bool dotyczyOkresuZamknietego();
  static bool dotyczyOkresuZawieszonego();

  // --- Registers and tax methods ------------------------------------------------------------------
  static bool ryczalt();
  static bool ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego();
  static bool MoznaZastosowacKasowyPIT();
  static bool MetodaKasowa(const platform::Date& dData = {});
  static bool MetodaKasowaNaPodstawieRozrachunkow(const platform::Date& dData);
  static bool krajOpodatkowaniaPozaPolska(const platform::Value& nTyp = {},
                                          const platform::Value& nRejestr = {});

  // --- Tax-book columns (stored code, layout column, position in the entry form's drop-down) -------
  static int kolumnaKsiazki(int kod, const platform::Value& drugi = {}, const platform::Value& rok = {});
  static int kolumnaKsiazkiDoBd(int kolumna, const platform::Value& drugi = {},
                                const platform::Value& rok = {});
  static int kolumnaKsiazkiBd2Pole(int kod, const platform::Value& drugi = {},
                                   const platform::Value& rok = {});
  static int kolumnaKsiazkiPole2Bd(int pozycja, const platform::Value& drugi = {},
                                   const platform::Value& rok = {});

  // --- Book values -------------------------------------------------------------------------------
  // kod: a tax-book column code or a lump-sum rate code; 0 asks for the whole document. The three flags
  // leave out of the net total the amounts without deduction, not subject to VAT and exempt; bezK16
  // (default true) reads column 16 as 0 and keeps it out of the cost sum. Nothing is rounded but the
  // cost percentage of wartoscKsiegowa.
  static platform::Decimal wartoscKsiegowaCalkowita(int kod = 0, bool bezOdliczenia = false,
                                                    bool niePodlega = false, bool zwolnione = false,
                                                    bool bezK16 = true);
  static platform::Decimal wartoscKsiegowa(int kod = 0, bool bezOdliczenia = false, bool niePodlega = false,
                                           bool zwolnione = false, bool bezK16 = true);
  // The row's amount columns K_7 to K_16 and BRUTTO as wartosciKsiegowe read them (none: not read).
  struct KwotyWiersza {
    std::array<std::optional<platform::Decimal>, 10> kolumny;
    std::optional<platform::Decimal> brutto;
  };
  // wartoscKsiegowa() of the whole document, returned, and wartoscKsiegowa(kody[i]) into wartosci[i]
  // (as long as kody), each column asked of the row once for all of them: a lump-sum register asks
  // every row at every rate. `odczytane`, empty, gets the amounts read on the way, for a copy of the row.
  static platform::Decimal wartosciKsiegowe(std::span<const int> kody, std::span<platform::Decimal> wartosci,
                                            KwotyWiersza* odczytane = nullptr);
  // Columns of the statement of a rural housewives' association; litera "a" to "d" or "a-d".
  static platform::Decimal WartoscKsiegowaKgw(int kolumna, std::string_view litera = {});
  // The revenue of a whole year, from the lump-sum register or the tax book; no value (after a
  // failure box) when the year has no data or no company record.
  static std::optional<platform::Decimal> przychodRoku(int rok, bool zNajmemPrywatnym = true,
                                                       bool sumaZwykla = true);

  // --- Identity, keys and numbers -----------------------------------------------------------------
  static std::string newUID();
  static void uzupelnijUIDJesliBrakuje();
  // The same for every row of the table's years odRoku to doRoku that has none, found by one query each
  // year (katalog: the root data folder read, "" the current company's): a walk after it asks no row.
  static void uzupelnijBrakujaceUID(const std::string& tabela, int odRoku, int doRoku,
                                    const std::string& katalog = {});
  static bool istniejeUID(std::string_view uid);
  static bool istniejeDorv(std::string_view numer);
  static std::string KluczDokumentu(std::string_view klucz);
  static std::string KluczDowoduWewnetrznego(int miesiac, int numer);
  static std::string KluczNotyKsiegowej(int miesiac, int numer);
  // Left-out year, month or number come from RokKsiegowy and the row's MIESIAC and NUMER.
  static std::string pelenNumerDowoduWewnetrznego(std::optional<int> rok = {},
                                                  std::optional<int> miesiac = {},
                                                  std::optional<int> numer = {}, bool prefiks = false);
  static std::string pelenNumerNotyKsiegowej(std::optional<int> rok = {}, std::optional<int> miesiac = {},
                                             std::optional<int> numer = {});

  // --- Memos -------------------------------------------------------------------------------------
  // The remarks as lists show them: the stored (or given) remarks, the applied exchange rate of a
  // foreign-currency document and the partner whose PESEL the document bears. tabela names the row's
  // table for the server read (default "DZIENNIK").
  static std::string UWAGI(const std::optional<std::string>& uwagi = {},
                           const std::optional<std::string>& waluta = {},
                           const std::optional<platform::Decimal>& kurs = {},
                           const std::optional<std::string>& tabelaKursow = {},
                           const std::optional<platform::Date>& dataTabeli = {},
                           std::string_view tabela = "DZIENNIK");
  // With a text: writes the memo into the current (locked) row and answers the text; without: reads it.
  static std::string NOTATKI(const std::optional<std::string>& tekst = {},
                             std::string_view tabela = "DZIENNIK");
  static std::string OPIS_KDBR(const std::optional<std::string>& tekst = {},
                               std::string_view tabela = "DZIENNIK");

  // --- Editing and deleting -----------------------------------------------------------------------
  // Deletes the document on the current row of the table with everything hanging on it. Its payments,
  // attachments and row go in one transaction under the network section "Księgowanie dokumentów"
  // (false, nothing deleted, when another process holds it or a step fails); then, outside it, the
  // linked internal proof, cash documents and stock documents are offered and the paid amounts of the
  // documents sharing its key recomputed, all in the document's year (rok; RokKsiegowy when left out).
  // lWiele: a bulk deletion, whose questions offer to remember the answer.
  static bool usunDokumentKsiegowy(std::string_view tabela = "DZIENNIK", bool lMagazyn = true,
                                   bool lWiele = false, std::optional<int> rok = {});
  // Finds the document by year and UID and, after asking, deletes it in its own year; po runs only when
  // it was deleted.
  static void usunDokumentKsiegowyWgUID(std::string_view tabela, std::optional<int> rok, std::string_view uid,
                                        const std::function<void()>& po = {});
  // Finds the document by year and UID and opens it in the entry editor; po runs when the editor ends.
  static void edytujDokumentKsiegowyWgUID(std::string_view tabela, std::optional<int> rok,
                                          std::string_view uid, const std::function<void()>& po = {});
  static void wyczyscPytaniaUsuwaniaWieluDokumentowKsiegowych();
  // Offers to mark the stock documents a deleted document was posted from as not posted.
  static void oznaczDokumentMagazynowyJakoNiezaksiegowany(const std::vector<OdnosnikDokumentu>& dokumenty,
                                                          bool lWiele = false);

  // --- Copying and moving -------------------------------------------------------------------------
  // Appends a copy of the current row of the source table to the target table, memos included. With
  // zamknij the caller's area stays selected and the copy is written; without, the target stays open
  // and selected with the new row locked, for the caller to finish, unlock and close. False (nothing
  // appended) when the target cannot be opened or the copy fails.
  static bool copyRecord(std::string_view zrodlo, std::string_view cel, bool zamknij = true);
  // Locks the source row (read again), copies and then deletes it, all in one transaction: a failed copy
  // deletes nothing; false with nothing done when the row is held or gone (PowodOdmowy says which).
  static bool moveRecord(std::string_view zrodlo, std::string_view cel);

  // --- VAT markings -------------------------------------------------------------------------------
  static std::string ov();
  static IkonaDokumentu ikona();
  // What the icon shows, in the words of the list windows' icon column ("" for none).
  static std::string ikonaSlownie();
  static std::string warunekFP();

  // --- VAT correction periods, sales and purchases ------------------------------------------------
  static bool korektaVIIDO();
  static int korektaVIIDOrok();
  static int korektaVIIDOmiesiac();
  static bool korektaVIUDO();
  static int korektaVIUDOrok();
  static int korektaVIUDOkwartal();
  static bool dokumentSprzedazowy();
  static bool dokumentZakupowy();

  // --- Bad-debt relief and tax due date -----------------------------------------------------------
  static bool ulgaNaZleDlugi();
  static bool ulgaNaZleDlugiWRyczalcie();
  // The same of the selected row whose KSIEGA the caller has read already.
  static bool ulgaNaZleDlugiKodu(int ksiega);
  static bool ulgaNaZleDlugiWRyczalcieKodu(int ksiega);
  static platform::Decimal wartoscZobowiazanIWierzytelnosciZmniejszajacychPodstawe();
  static platform::Decimal wartoscZobowiazanIWierzytelnosciZwiekszajacychPodstawe();
  static platform::Decimal wartoscZobowiazanIWierzytelnosciZmniejszajacychPrzychod();
  static platform::Decimal wartoscZobowiazanIWierzytelnosciZwiekszajacychPrzychod();
  static platform::Date terminPodatku(std::string_view formularz, int rok, int miesiac);

 private:
  static bool OkresKsiegowaniaPKPiRZDatyDokumentu(Enum oEnum);
  static void potwierdzZmianeStanuZaksiegowaniaDokumentuMagazynowego(
      const std::vector<OdnosnikDokumentu>& dokumenty, bool lWiele);
};

}  // namespace podstawy
