// The system's one way of asking about a contractor: accessors by short name that prefer the copy of the
// contractor's data a document row carries, the held contractor, the contractor data block, and the
// operations on whole contractor rows (search, VAT group, related parties, moving records).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace podstawy {

// An object outside this subsystem that gives and takes a contractor data block (the entry editor).
class ObiektDanychKontrahenta {
 public:
  virtual ~ObiektDanychKontrahenta() = default;
  virtual std::vector<std::string> pobierzDaneKontrahenta() = 0;
  virtual void ustawDaneKontrahenta(const std::vector<std::string>& dane) = 0;
};

// A contractor is a row of KLIENT keyed by NAZWA_SKR. Accessors never report or stop: a contractor that
// cannot be found gives each accessor's default. Arguments left out (std::nullopt): the short name is
// the held contractor's, else NAZWA_SKR of the current row; an empty text counts as passed.
//
// Own copy: unless the catalogue flag is set, a current row that has NAZWA_SKR exactly equal to the asked
// short name (trailing blanks count) and the accessor's columns answers from its own columns; with the
// company setting PNIDAKJN on, only when one of those columns holds a value. Otherwise KLIENT is read.
//
// Every function restores the caller's selected work area, also while a contractor is held (wczytaj
// .. zakoncz): the held query is only selected for the lookup itself.
class Kontrahent {
 public:
  using Skrot = std::optional<std::string>;

  // One address block of a contractor, as odczytaj reads it.
  struct Adres {
    std::string nazwa;
    std::string adres;
    std::string kod;
    std::string miejscowosc;
    std::string kraj;
    std::string identyfikatorWewnetrzny;
  };

  // --- Accessors ------------------------------------------------------------------------------------
  static std::string nazwa(const Skrot& skrot = {}, bool zKatalogu = false, bool zHaszami = false);
  static std::string nazwaPelna(const Skrot& skrot = {}, bool zKatalogu = false, bool zHaszami = false);
  // Name, street line, postcode and town; a contractor not found gives the short name as passed, and
  // no value (std::nullopt) when none was passed.
  static std::optional<std::string> nazwaIAdres(const Skrot& skrot = {}, bool zKatalogu = false,
                                                bool zHaszami = false);
  static std::string NIPnazwaIAdres(const Skrot& skrot = {}, bool zKatalogu = false, bool zHaszami = false);
  static std::string nazwaMozliwieKrotka(const Skrot& skrot = {}, bool zKatalogu = false,
                                         bool zHaszami = false);
  // Street line, postcode and town, and the country code unless it means Poland.
  static std::string adres(const Skrot& skrot = {}, bool zKatalogu = false);
  static std::string ulica(const Skrot& skrot = {}, bool zKatalogu = false);
  static std::string kodIMiejscowosc(const Skrot& skrot = {}, bool zKatalogu = false);
  static std::string kod(const Skrot& skrot = {}, bool zKatalogu = false);
  static std::string miejscowosc(const Skrot& skrot = {}, bool zKatalogu = false);
  static std::string kraj(const Skrot& skrot = {}, bool zKatalogu = false);
  static std::string identyfikatorWewnetrzny(const Skrot& skrot = {}, bool zKatalogu = false);
  static std::string nip(const Skrot& skrot = {}, bool zKatalogu = false);  // "DE 123..." or the number
  // As stored (blanks kept) from the own copy, trimmed from the catalogue.
  static std::string nipBezKodu(const Skrot& skrot = {}, bool zKatalogu = false);
  static std::string nipKod(const Skrot& skrot = {}, bool zKatalogu = false);
  static std::string pesel(const Skrot& skrot = {}, bool zKatalogu = false);
  static std::string iln(const Skrot& skrot = {});
  static std::string dln(const Skrot& skrot = {});  // ILN when DLN is empty
  static bool powiazany(const Skrot& skrot = {});

  // --- Reserved contractors (the host's cKontrahentIncydentalny, ...Anonimowy, ...Brak) -------------
  static bool czyIncydentalny(std::string_view skrot);
  static bool czyAnonimowy(std::string_view skrot);
  static bool czyBrak(std::string_view skrot);

  // --- Holding one contractor for a run of accessor calls --------------------------------------------
  static void wczytaj(std::string_view skrot);
  static void zakoncz();

  // --- The contractor data block: NAZWA_PEL, ADRES, KOD, MIASTO, NIP_KOD, NIP, KRAJ, ID_WEW ----------
  static std::vector<std::string> kopiuj(ObiektDanychKontrahenta* zrodlo = nullptr);
  static void wklej(const std::vector<std::string>& dane, ObiektDanychKontrahenta* cel = nullptr);
  static std::vector<std::string> pusteDane();
  // Writes the contractor's catalogue data into the current row (the caller made it writable); the tax
  // numbers only for the incidental contractor, whose documents carry their partner's numbers.
  static void wstawDane(const Skrot& skrot = {}, std::optional<bool> incydentalny = {});

  static std::string usunHashe(std::string_view tekst);

  // --- Whole contractor rows -----------------------------------------------------------------------
  static Adres odczytaj();
  static std::string znajdz(std::string_view nip, std::string_view nazwaPelna, std::string_view email,
                            std::string_view iln);
  static bool czySprawdzacCzyCzynnyPodatnikVAT(const Skrot& skrot = {});
  // The contractor's VAT group (25 blanks when none), cached per short name and company; wyczysc
  // forgets the cached value and answers nothing.
  static std::string grupaVAT(const Skrot& skrot = {}, bool wyczysc = false);
  // Copies the contractor's related parties (KLIENTP) into the stock document's parties (OBROTYP); a
  // party the document already has is not added again. Left-out arguments come from the current row.
  // False (reported to the user) when they could not be written; then none is added.
  static bool wstawPodmiotyDoDokumentuMagazynowego(const Skrot& skrot = {},
                                                   const std::optional<platform::Value>& rok = {},
                                                   const std::optional<platform::Value>& symbol = {},
                                                   const std::optional<platform::Value>& miesiac = {},
                                                   const std::optional<platform::Value>& numer = {});

  // --- Address lines and short names ----------------------------------------------------------------
  static std::string zbudujAdres(std::string_view ulica = {}, std::string_view dom = {},
                                 std::string_view lokal = {}, std::string_view kod = {},
                                 std::string_view miejscowosc = {}, std::string_view kraj = {});
  static std::array<std::string, 3> parsujAdres(std::string_view ulica);
  static std::string uproscNazweSkrocona(std::string_view nazwa);

  // --- Moving a contractor's records to a reserved contractor -----------------------------------------
  static std::vector<std::string> tabele();
  static std::vector<std::string> tabeleTylkoNazwaSkr();
  static std::vector<std::string> tabeleNieTylkoNazwaSkr();
  // Rewrites every reference to the old short name, in every dependent table and year, to the new one,
  // clearing or completing the rows' copies of the contractor's data; all or nothing. With postep a
  // progress window is shown, whose closing cancels the move. False when nothing was changed: the user
  // cancelled, the names are the same, the contractor is not in the catalogue, or a write was refused
  // (reported to the user).
  static bool zmienNaZastrzezonego(std::string_view stary, std::string_view nowy, bool wyczysc,
                                   bool postep = true);
};

}  // namespace podstawy
