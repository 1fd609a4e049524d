// The library of questions about the suite's stock and invoice documents (OBROTYD headers, OBROTYT
// lines) that the books, the registers and the e-invoice writers ask: VAT procedures of a transaction
// type, printed numbers, linked documents and values.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"
#include "podstawy/common/OdnosnikDokumentu.h"

namespace podstawy {

// Class functions only. Each works on the selected work area's current row (an OBROTYD header, an
// OBROTYT line or an accounting-document row), takes every omitted argument from the row's field of
// the same meaning, never moves that row and leaves the caller's work area selected. A document that
// is not found gives a neutral answer and no message.
class FunkcjeMagazynu {
 public:
  using Typ = std::optional<platform::Decimal>;  // a transaction type or register; empty: the row's

  // --- VAT procedures of a transaction type (TYP_FAKT) and VAT register -------------------------
  static bool podatnikiemJestNabywca(const Typ& typ = std::nullopt);  // 2, 9
  static bool pozaTerytoriumKraju(const Typ& typ = std::nullopt);     // 4, 6
  static bool odwrotneObciazenie(const Typ& typ = std::nullopt);      // 2, 9, 4, 6
  static bool importUslug(const Typ& typ = std::nullopt);             // 7, 19
  static bool wewnatrzwspolnotoweNabycieTowarow(const Typ& typ = std::nullopt,
                                                const Typ& rejestr = std::nullopt);  // 1, register >= 2
  static bool wewnatrzwspolnotoweNabycieSrodkaTransportu(const Typ& typ = std::nullopt,
                                                         const Typ& rejestr = std::nullopt);  // 5
  static bool wewnatrzwspolnotoweNabyciePaliwSilnikowych(const Typ& typ = std::nullopt,
                                                         const Typ& rejestr = std::nullopt);  // 10
  // The one-stop-shop types 21, 22, 23, whose document amounts are kept in the document currency.
  static bool wartosciDokumentuZapisaneWWalucieObcej(const Typ& typ = std::nullopt);
  static bool ktorakolwiekKrajowa(const Typ& typ = std::nullopt);                                // 0, 11
  static bool pozaTerytoriumKrajuArt100(const Typ& typ = std::nullopt);                          // 6
  static bool importTowarow(const Typ& typ = std::nullopt, const Typ& rejestr = std::nullopt);   // 3, r > 1
  static bool importTowarow33a(const Typ& typ = std::nullopt);                                   // 16
  static bool eksportTowarow(const Typ& typ = std::nullopt, const Typ& rejestr = std::nullopt);  // 3, r = 1
  static bool wewnatrzwspolnotowaDostawaTowarow(const Typ& typ = std::nullopt,
                                                const Typ& rejestr = std::nullopt);           // 1, r = 1
  static bool mechanizmPodzielonejPlatnosci(const Typ& typ = std::nullopt);                   // 20
  static bool podatekNaleznySpisZNatury(const Typ& typ = std::nullopt);                       // 12
  static bool wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc(const Typ& typ = std::nullopt);   // 21
  static bool wewnatrzwspolnotoweSwiadczenieUslugNaOdleglosc(const Typ& typ = std::nullopt);  // 23
  static bool sprzedazNaOdlegloscTowarowImportowanych(const Typ& typ = std::nullopt);         // 22
  static bool OSS(const Typ& typ = std::nullopt);                                             // 21, 23
  static bool IOSS(const Typ& typ = std::nullopt);                                            // 22
  static bool OneStopShopLubImportOneStopShop(const Typ& typ = std::nullopt);                 // 21..23
  // The sales register and a type of 0, 1, 2, 3, 4, 6, 9, 11, 20.
  static bool doWyliczeniaProporcji(const Typ& typ = std::nullopt, const Typ& rejestr = std::nullopt);
  // The parties' VAT prefix is required; a type outside 0..24 throws "Nieobsługiwany typ transakcji N".
  static bool wymaganyKodPL(const Typ& typ = std::nullopt);
  static bool samofakturowanie();  // the header's LFAKT_SF
  static bool fakturaMarza();      // the header's FAKTURAT is not blank

  // --- Printed numbers --------------------------------------------------------------------------
  // The number the user sees: for invoice and receipt symbols the symbol and FAKTURA, otherwise the
  // symbol with number, month (when not 0) and year. Omitted arguments come from the OBROTYD row.
  static std::string numerDokumentu(std::optional<int> rok = std::nullopt,
                                    std::optional<std::string> symbol = std::nullopt,
                                    std::optional<int> miesiac = std::nullopt,
                                    std::optional<long long> numer = std::nullopt,
                                    std::optional<std::string> faktura = std::nullopt);

  // --- Keys ------------------------------------------------------------------------------------
  // Year right-aligned in 4, symbol padded to 3, month in 2, number in 5: "2024FA  3   15".
  static std::string kluczDokumentu(int rok, const std::string& symbol, int miesiac, long long numer);
  static std::string indeksDokumentu(int rok, const std::string& symbol, int miesiac,
                                     long long numer);  // "+" as " "
  static std::string kluczZamowienia(int rok, const std::string& symbol, int miesiac, long long numer);
  static std::string kluczOferty(int rok, const std::string& symbol, int miesiac, long long numer);
  static std::string kluczFaktury(const platform::Value& rok = {}, std::optional<int> miesiac = std::nullopt,
                                  std::optional<long long> numer = std::nullopt);
  static std::string kluczSzablonu(const std::string& nazwa);
  static std::string kluczTowaru(const std::string& magazyn, const std::string& indeks);
  static std::string kluczProdukcji(const std::string& magazyn, const std::string& indeks);
  static std::string kluczNormProdukcji(const std::string& magazyn, const std::string& indeks,
                                        const std::string& magazyn2, const std::string& indeks2);
  // "PZ 15/03/2024", "PZ 15/2024" for month 0; without a symbol the text begins with the blank.
  static std::string pelenNumer(int rok, const std::optional<std::string>& symbol, int miesiac,
                                long long numer);
  static std::string numerZamowienia(int rok, const std::optional<std::string>& symbol, int miesiac,
                                     long long numer);
  static std::string numerOferty(int rok, const std::optional<std::string>& symbol, int miesiac,
                                 long long numer);
  static std::string uproszczonyNumer(int rok, int miesiac, long long numer);  // "15/03/2024"
  static std::string numerDokumentuDoSortowania();  // "PZ 2024/03/00015", or an invoice's symbol and number
  static std::string numerDokumentuKorekta();       // the corrected document's; "FA ?" for an invoice
  // The invoice number as the books keep it: by oFirma's nSposobKsiegowaniaFakturyZMagazynu the number
  // alone (0), the symbol, a blank and the number (1), or the symbol and the number (2). No symbol
  // when the flag (FAKTURA_DN) is set or the symbol is no invoice symbol.
  static std::string numerFaktury(std::optional<std::string> faktura = std::nullopt,
                                  std::optional<std::string> symbol = std::nullopt,
                                  std::optional<bool> bezSymbolu = std::nullopt);

  // --- E-invoice marks ---------------------------------------------------------------------------
  // The list icon of the current OBROTYD row, by the name of the host's bitmap: "XbpBitmapDorv" (in the
  // national system), "XbpBitmapDorvOffline", "XbpBitmapPaperClip" (attachments), "XbpBitmapNo".
  static std::string ikona();
  // The additional descriptions of an invoice (DORV_EX): {key, value, line number} per
  // /Faktura/Fa/DodatkowyOpis. A text that is not well-formed XML throws with a Polish message; it is
  // never read as no entries, nor replaced.
  using Opis = std::vector<std::string>;
  static std::vector<Opis> PobierzDodatkowyOpisZDorvEx(const std::string& xml);
  static std::string ZapiszDodatkowyOpisDoDorvEx(const std::string& xml, const std::vector<Opis>& opisy);

  // --- Stock of one goods item ------------------------------------------------------------------------
  // STAN less REZERWA, not below 0; 1e20 for goods whose stock is not tracked; 0 for unknown goods.
  static platform::Decimal dostepnyStan(const std::string& magazyn, const std::string& indeks);
  // The stock at a point of the history: a date (after that day), or {date, row number} of one line
  // (just after it when wlacznie, the default; just before it otherwise), or nothing (before the first
  // line). The current stock is TOWAR STAN unless given. One query of the lines, newest first.
  static platform::Decimal stan(const std::string& magazyn, const std::string& indeks,
                                const platform::Value& pozycja = {},
                                std::optional<platform::Decimal> biezacy = std::nullopt,
                                std::optional<bool> wlacznie = std::nullopt);
  // That stock in FIFO layers {quantity, net unit purchase price in home currency, date, row number},
  // oldest first; stock the deliveries do not cover is a layer of today at the last price found.
  static std::vector<platform::Array> stanFifo(const std::string& magazyn, const std::string& indeks,
                                               const platform::Value& pozycja = {},
                                               std::optional<bool> wlacznie = std::nullopt);

  // --- Last prices, conversions, margins -------------------------------------------------------------
  // {price, gross} of the contractor's latest "PZ " of the goods (of two on one date the later line),
  // else the goods' CENA_ZAK as net; NIL when the goods are unknown too.
  static platform::Value ostatniaCenaZakupu(const std::string& kontrahent, const std::string& magazyn,
                                            const std::string& indeks);
  // {price, gross} of the latest sale ("WZ ", "FA ", "PA ", "RA ") to the contractor in this calendar
  // year and the 2 + SWOCKL before it; NIL when none.
  static platform::Value ostatniaCenaSprzedazy(const std::string& kontrahent, const std::string& magazyn,
                                               const std::string& indeks);
  static platform::Decimal cenaSprzedazy(const std::string& kontrahent, std::optional<std::string> magazyn,
                                         std::optional<std::string> indeks,
                                         std::optional<platform::Decimal> kod, bool brutto,
                                         std::optional<platform::Date> data = std::nullopt);
  static platform::Decimal cenaZakupu(const platform::Value& kontrahent, const std::string& magazyn,
                                      const std::string& indeks, const platform::Decimal& kod, bool brutto,
                                      std::optional<platform::Date> data = std::nullopt);
  static platform::Decimal konwertujCeneNettoBrutto(const platform::Decimal& cena, bool zBrutto,
                                                    bool naBrutto, const platform::Decimal& kod,
                                                    std::optional<platform::Date> data = std::nullopt);
  static platform::Decimal konwertujCene(std::optional<platform::Decimal> cena = std::nullopt,
                                         const std::optional<std::string>& zWaluty = std::nullopt,
                                         std::optional<platform::Decimal> zKursu = std::nullopt,
                                         const std::optional<std::string>& naWalute = std::nullopt,
                                         std::optional<platform::Decimal> naKurs = std::nullopt);
  // Sale price S, purchase price P (the row's CENA_ZAK when left out); NIL for an empty divisor.
  static platform::Value marza(const platform::Decimal& s, std::optional<platform::Decimal> p = std::nullopt);
  static platform::Decimal marzaOdwrotna(const platform::Decimal& m,
                                         std::optional<platform::Decimal> p = std::nullopt);
  static platform::Value marzaPLN(const platform::Decimal& s,
                                  std::optional<platform::Decimal> p = std::nullopt);
  static platform::Value narzut(const platform::Decimal& s,
                                std::optional<platform::Decimal> p = std::nullopt);
  // {NIL, colour} for a sale price below the purchase price (red) or the minimum margin (orange).
  static platform::Value kolorCeny(const platform::Decimal& s,
                                   std::optional<platform::Decimal> p = std::nullopt,
                                   std::optional<std::string> waluta = std::nullopt,
                                   std::optional<platform::Decimal> kurs = std::nullopt);

  // --- Goods ------------------------------------------------------------------------------------------
  static std::string nazwaTowaru(const std::string& magazyn,
                                 const std::string& indeks);  // trimmed; "" when none
  // The TOWAR rows of the goods item, each once.
  static std::vector<OdnosnikDokumentu> wyszukajTowar(const std::string& magazyn, const std::string& indeks);

  // --- Texts of the current row ------------------------------------------------------------------
  // Each writes a text given (the caller holds the row's lock) and answers it; any other argument reads
  // the field. A read that fails throws: it never answers an empty text for a text it could not read.
  // POWOD_K: of the header, found by the row's key when the row is not the header itself.
  static std::string POWOD_K(const platform::Value& tekst = {});
  // OPIS of the current row's table; of the table named when that is another one, by the row's ID.
  // zamienZmienne: the invoice's variables put in by the stock module's FakturaUzupelnij.
  static std::string OPIS(const platform::Value& tekst = {}, std::optional<std::string> tabela = std::nullopt,
                          std::optional<bool> zamienZmienne = std::nullopt);
  static std::string OPIS_RZ(const platform::Value& tekst = {});
  static std::string NAZWA(const platform::Value& tekst = {});
  static std::string NAZWA_RZ(const platform::Value& tekst = {});
  static std::string SWW(const platform::Value& tekst = {});
  static std::string SWW_RZ(const platform::Value& tekst = {});

  // --- Bank accounts of an invoice ------------------------------------------------------------------
  // An element: the account number, then its bank name when the options hold "B" and its SWIFT code when
  // they hold "S", both for the first element only unless the print settings ask for every account.
  // Each function answers the list given with its new elements; an empty account number adds nothing.
  using Konta = std::vector<std::vector<std::string>>;
  static Konta DodajKontoBankoweDlaFaktury(Konta konta, const std::optional<std::string>& opcje,
                                           const std::string& konto,
                                           std::optional<std::string> bank = std::nullopt,
                                           std::optional<std::string> swift = std::nullopt);
  // The KONTAB accounts to print on every invoice, and those of the invoice's currency; the fallback
  // account when that gives none.
  static Konta DodajDomyslneKontaBankoweDlaFaktury(Konta konta, const platform::Value& waluta,
                                                   const std::optional<std::string>& opcje = std::nullopt,
                                                   std::optional<std::string> zapasowe = std::nullopt);
  static bool SprawdzCzyKontoBankoweDodaneDlaFaktury(const Konta& konta, const std::string& konto);

  // --- Invoice numbers, dates and kinds (the current OBROTYD row gives what is left out) -------------
  static std::string numerFakturyDorv(std::optional<std::string> numer = std::nullopt);
  // Of the document a correction corrects: its invoice number as numerFaktury writes it, its DATA_FAKT.
  static std::string numerFakturyKorygowanej(std::optional<int> rok = std::nullopt,
                                             const std::optional<std::string>& symbol = std::nullopt,
                                             std::optional<int> miesiac = std::nullopt,
                                             std::optional<long long> numer = std::nullopt);
  static platform::Date dataFakturyKorygowanej(std::optional<int> rok = std::nullopt,
                                               const std::optional<std::string>& symbol = std::nullopt,
                                               std::optional<int> miesiac = std::nullopt,
                                               std::optional<long long> numer = std::nullopt);
  static std::string numerParagonu(std::optional<std::string> paragon = std::nullopt);
  static platform::Date dataParagonu(std::optional<platform::Date> data = std::nullopt);
  static std::string typDokumentu();  // "FA Marża", "WZ-", "PF", "PA", "SF" or the symbol
  static std::string oryginalKopia(std::optional<int> egzemplarz = std::nullopt);
  static bool korekta(std::optional<std::string> symbol = std::nullopt);  // begins with "K"
  // While no correction points at an "FA "/"RA " invoice, its lines' before-correction copies follow
  // the lines; a line whose lock is refused keeps its copies until the next call.
  static void sprawdzDokumentKorygujacy(std::optional<int> rok = std::nullopt,
                                        const std::optional<std::string>& symbol = std::nullopt,
                                        std::optional<int> miesiac = std::nullopt,
                                        std::optional<long long> numer = std::nullopt);
  // A line of the stock module's advance-payment goods ("Zaliczka"); never on "FZ "/"KFZ".
  static bool fakturaKoncowa(std::optional<int> rok = std::nullopt,
                             const std::optional<std::string>& symbol = std::nullopt,
                             std::optional<int> miesiac = std::nullopt,
                             std::optional<long long> numer = std::nullopt);
  // A fiscal receipt with the buyer's NIP, a date, at most 450.00 and a domestic type.
  static bool fakturaUproszczona(std::optional<int> rok = std::nullopt,
                                 const std::optional<std::string>& symbol = std::nullopt,
                                 std::optional<int> miesiac = std::nullopt,
                                 std::optional<long long> numer = std::nullopt);
  static bool drukujInformacjeORabacie(std::optional<int> rok = std::nullopt,
                                       const std::optional<std::string>& symbol = std::nullopt,
                                       std::optional<int> miesiac = std::nullopt,
                                       std::optional<long long> numer = std::nullopt);
  // "GTU_NN" of each line (or of its goods), each once, in order.
  static std::vector<std::string> GTU(std::optional<int> rok = std::nullopt,
                                      const std::optional<std::string>& symbol = std::nullopt,
                                      std::optional<int> miesiac = std::nullopt,
                                      std::optional<long long> numer = std::nullopt);
  static std::string przedstawicielHandlowy(std::optional<std::string> kod = std::nullopt);

  // --- Linked documents -------------------------------------------------------------------------
  // The OBROTYD rows an accounting document's number names: by invoice number (with or without its
  // symbol and up to four leading blanks) and by the printed key "SYM n/mm/yyyy". Without repeats;
  // symbole, when not empty, lists the accepted symbols.
  static std::vector<OdnosnikDokumentu> wyszukajDokumentMagazynowy(std::string_view numer,
                                                                   std::string_view symbole = "");

  // The same documents by their keys {"OBROTYD", ROK, SYMBOL, MIESIAC, NUMER} (mode 1 by name).
  static std::vector<platform::Array> wyszukajKluczeDokumentowMagazynowych(std::string_view numer,
                                                                           std::string_view symbole = "");
  // The accounting documents of the accounting year (DZIENNIK, then WPISY) that carry the number, of
  // the date when one is given; found nowhere, the number is tried behind each invoice symbol.
  static std::vector<OdnosnikDokumentu> wyszukajDokumentKsiegowy(
      std::string_view numer, std::optional<platform::Date> data = std::nullopt,
      std::optional<bool> wewnetrzne = std::nullopt);

  // --- Values -----------------------------------------------------------------------------------
  // Amounts per VAT rate, one for each code of StawkiVAT::wszystkieStawki, in its order; a line of a
  // code outside that list counts as not subject (-2).
  using Kwoty = std::vector<platform::Decimal>;
  // A valuation answers one number (the total flag, the default) or the table.
  using Wartosc = std::variant<platform::Decimal, Kwoty>;
  static constexpr std::string_view kKsiegowanieMarzy = "Księgowanie faktury marża";

  static Kwoty tabela();                                      // eleven zeros
  static int stawkaVATwTabeli(const platform::Decimal& kod);  // 1 to 11; a code outside the list: -2's

  // How sumujWartosc turns a table: net from gross (netto, which wins), gross from net (brutto), or as
  // it is; one total or the table; one rate code or all; the factor of the rate of the date, type and
  // country. A company that is not a VAT payer gets no gross amounts except on "FW "/"KFW" and OSS types.
  struct Sumowanie {
    bool brutto = false;
    bool suma = true;
    bool netto = false;
    platform::Date data;
    std::optional<platform::Decimal> kod;
    std::string symbol = "   ";
    int typ = 0;
    std::string kraj;
  };
  static Wartosc sumujWartosc(Kwoty& kwoty, const Sumowanie& jak);

  // The document's line values in its own price kind (gross when CENA_BRT) and currency: the unit price
  // after discount rounded to MagazynIMPP places, then the line value to 2. A correction line adds its
  // value after the correction at its rate and takes its value before away at its former rate. Only the
  // lines whose goods have the posting scheme given (when the company posts by schemes) and the
  // lump-sum rate given (a lump-sum company) count, compared whole. The range of
  // wartoscDokumentuUstawZakres narrows this call only, never the valuations below.
  static Kwoty wartoscDokumentuKwoty(int rok, const std::string& symbol, int miesiac, long long numer,
                                     const std::optional<std::string>& trybKsiegowania = std::nullopt,
                                     std::optional<std::string> schemat = std::nullopt,
                                     std::optional<platform::Decimal> stawkaRyczaltu = std::nullopt);
  static void wartoscDokumentuUstawZakres(const std::optional<std::string>& magazyn = std::nullopt,
                                          const std::optional<std::string>& indeks = std::nullopt);
  // The document valued per rate at the rates of its date (a correction: of the corrected document's),
  // its transaction type and its contractor's country; the flags as in Sumowanie.
  static Wartosc wartoscDokumentu(int rok, const std::string& symbol, int miesiac, long long numer,
                                  std::optional<bool> brutto = std::nullopt,
                                  std::optional<bool> suma = std::nullopt,
                                  std::optional<bool> netto = std::nullopt,
                                  const std::optional<std::string>& trybKsiegowania = std::nullopt,
                                  std::optional<std::string> schemat = std::nullopt,
                                  std::optional<platform::Decimal> kod = std::nullopt,
                                  std::optional<Kwoty> kwoty = std::nullopt,
                                  std::optional<platform::Decimal> stawkaRyczaltu = std::nullopt);
  // cenyBrutto: the document's prices are gross (default its CENA_BRT).
  static Wartosc wartoscDokumentuNetto(int rok, const std::string& symbol, int miesiac, long long numer,
                                       std::optional<bool> cenyBrutto = std::nullopt,
                                       std::optional<platform::Decimal> kod = std::nullopt,
                                       std::optional<bool> suma = std::nullopt);
  static Wartosc wartoscDokumentuBrutto(int rok, const std::string& symbol, int miesiac, long long numer,
                                        std::optional<bool> cenyBrutto = std::nullopt,
                                        std::optional<platform::Decimal> kod = std::nullopt,
                                        std::optional<bool> suma = std::nullopt);
  static std::vector<Wartosc> wartoscDokumentuNettoIBrutto(int rok, const std::string& symbol, int miesiac,
                                                           long long numer,
                                                           std::optional<bool> cenyBrutto = std::nullopt,
                                                           std::optional<bool> suma = std::nullopt);
  static platform::Decimal liczba(const Wartosc& wartosc);  // the total; 0 for a table
  // A document read once, header and lines, and valued as often as asked: each value is what
  // wartoscDokumentu answers for the same flags and rate code (the total, all lines).
  class Wycena {
   public:
    platform::Decimal wartosc(std::optional<bool> brutto, std::optional<bool> netto,
                              std::optional<platform::Decimal> kod) const;

   private:
    friend class FunkcjeMagazynu;
    Kwoty kwoty_;
    Sumowanie jak_;
  };
  static Wycena wycenaDokumentu(int rok, const std::string& symbol, int miesiac, long long numer,
                                const std::optional<std::string>& trybKsiegowania = std::nullopt);

  // --- Line values (the current OBROTYT row) -----------------------------------------------------
  // On a correction document the change the line makes: its value after less its value before.
  static platform::Decimal wartosc(std::optional<std::string> symbol = std::nullopt);
  // The unit price after discount; on a correction document its change. No symbol: 0.
  static platform::Decimal cenaJednostkowa(std::optional<std::string> symbol = std::nullopt);
  static platform::Decimal wartoscPrzedKorekta(const std::optional<std::string>& symbol = std::nullopt);
  static platform::Decimal wartoscPoKorekcie(const std::optional<std::string>& symbol = std::nullopt);
  static platform::Decimal cenaJednostkowaPrzedKorekta(
      const std::optional<std::string>& symbol = std::nullopt);
  static platform::Decimal cenaJednostkowaPoKorekcie(const std::optional<std::string>& symbol = std::nullopt);

  // --- Orders, offers, templates ------------------------------------------------------------------
  static Kwoty wartoscZamowieniaKwoty(int rok, const std::string& symbol, int miesiac, long long numer);
  static Wartosc wartoscZamowienia(int rok, const std::string& symbol, int miesiac, long long numer,
                                   std::optional<bool> brutto = std::nullopt,
                                   std::optional<bool> suma = std::nullopt,
                                   std::optional<bool> netto = std::nullopt,
                                   std::optional<Kwoty> kwoty = std::nullopt);
  static platform::Decimal wartoscZamowieniaNetto(int rok, const std::string& symbol, int miesiac,
                                                  long long numer,
                                                  std::optional<bool> cenyBrutto = std::nullopt);
  static platform::Decimal wartoscZamowieniaBrutto(int rok, const std::string& symbol, int miesiac,
                                                   long long numer,
                                                   std::optional<bool> cenyBrutto = std::nullopt);
  static std::vector<platform::Decimal> wartoscZamowieniaNettoIBrutto(
      int rok, const std::string& symbol, int miesiac, long long numer,
      std::optional<bool> cenyBrutto = std::nullopt);
  static Wartosc wartoscOferty(int rok, const std::string& symbol, int miesiac, long long numer,
                               std::optional<bool> brutto = std::nullopt,
                               std::optional<bool> suma = std::nullopt,
                               std::optional<bool> netto = std::nullopt);
  static platform::Decimal wartoscOfertyNetto(int rok, const std::string& symbol, int miesiac,
                                              long long numer, std::optional<bool> cenyBrutto = std::nullopt);
  static platform::Decimal wartoscOfertyBrutto(int rok, const std::string& symbol, int miesiac,
                                               long long numer,
                                               std::optional<bool> cenyBrutto = std::nullopt);
  // With a contractor and the NOCWSZ setting, the lines are priced by the contractor's preferred price.
  static Wartosc wartoscSzablonu(const std::string& nazwa, std::optional<bool> brutto = std::nullopt,
                                 std::optional<bool> suma = std::nullopt,
                                 std::optional<bool> netto = std::nullopt,
                                 std::optional<std::string> kontrahent = std::nullopt);
  static platform::Decimal wartoscSzablonuNetto(const std::string& nazwa,
                                                std::optional<bool> cenyBrutto = std::nullopt);
  static platform::Decimal wartoscSzablonuBrutto(const std::string& nazwa,
                                                 std::optional<bool> cenyBrutto = std::nullopt);

  // --- Prices, rates, posting schemes -------------------------------------------------------------
  // The rate's percent of the date (today when empty), type and country.
  static platform::Decimal stawkaVATwartosc(const platform::Decimal& kod,
                                            std::optional<platform::Date> data = {},
                                            std::optional<int> typ = {},
                                            const std::optional<std::string>& kraj = {});
  // The net price of a gross one: the VAT part rounded to MagazynIMPP places comes off.
  static platform::Decimal cenaNetto(const platform::Decimal& brutto, const platform::Decimal& kod,
                                     std::optional<platform::Date> data = {}, std::optional<int> typ = {},
                                     const std::optional<std::string>& kraj = {});
  static platform::Decimal cenaBrutto(const platform::Decimal& netto, const platform::Decimal& kod,
                                      std::optional<platform::Date> data = {}, std::optional<int> typ = {},
                                      const std::optional<std::string>& kraj = {});
  static std::string stawkaVAT(const platform::Decimal& kod, std::optional<platform::Date> data = {},
                               std::optional<int> typ = {}, const std::optional<std::string>& kraj = {});
  static std::string stawkaVATdruk(const platform::Decimal& kod, std::optional<platform::Date> data = {},
                                   std::optional<int> typ = {}, const std::optional<std::string>& kraj = {});
  static std::string schematKsiegowaniaTowaru(const std::string& magazyn, const std::string& indeks);
  static std::string schematKsiegowaniaMagazynu(const std::string& magazyn);
  static platform::Decimal stawkaRyczaltuTowaru(const std::string& magazyn, const std::string& indeks);
  static platform::Decimal stawkaRyczaltuMagazynu(const std::string& magazyn);
  static std::vector<std::string> schematyKsiegowaniaDokumentu(int rok, const std::string& symbol,
                                                               int miesiac, long long numer);
  // The contractor's preferred price of the goods (or all four), the group's and the contractor's
  // own price lists applied.
  using Ceny = std::vector<platform::Decimal>;
  static std::variant<platform::Decimal, Ceny> preferowanaCena(
      std::optional<std::string> kontrahent, std::optional<int> numerCeny, const std::string& magazyn,
      const std::string& indeks, std::optional<bool> wszystkie = std::nullopt,
      std::optional<bool> bezWlasnegoCennika = std::nullopt, std::optional<Ceny> ceny = std::nullopt);
  static std::variant<platform::Decimal, Ceny> preferowanaCenaCached(
      const std::optional<std::string>& kontrahent, std::optional<int> numerCeny, const std::string& magazyn,
      const std::string& indeks, std::optional<bool> wszystkie = std::nullopt,
      std::optional<bool> bezWlasnegoCennika = std::nullopt, std::optional<Ceny> ceny = std::nullopt);
  // Rules per slot: "" or "A" the list's value, "W" added, "P" percent added, any other the value.
  static Ceny uwzglednijCennik(Ceny ceny, const Ceny& wartosci, const std::vector<std::string>& reguly);

  // The promotion-fund deduction of a farmer's purchase invoice ("RR ", "KRR"): its net value times the
  // share (0.001 unless given), in whole złoty; 0 for other symbols. Omitted key values: the OBROTYD row's.
  static platform::Decimal funduszPromocji(std::optional<int> rok = std::nullopt,
                                           std::optional<std::string> symbol = std::nullopt,
                                           std::optional<int> miesiac = std::nullopt,
                                           std::optional<long long> numer = std::nullopt,
                                           std::optional<platform::Decimal> udzial = std::nullopt);
};

}  // namespace podstawy
