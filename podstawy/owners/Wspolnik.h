// The owners of the accounting year (table WSPOLNIK): a row read into one owner's record, the
// social-insurance and tax-form data of the current row, the partner found by identifier in any year,
// the change lists kept as "day=value;...", the December stocktaking switch and the exemption periods.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"

namespace podstawy {

// An instance is a copy of one row taken by wczytaj (values as stored, untrimmed); it keeps no link to
// the row and never writes back. The class operations read the current row of the selected area, which
// the caller has opened on WSPOLNIK and positioned; those that open a table select the caller's area
// again. Nothing here shows a message.
class Wspolnik {
 public:
  std::string imie;
  std::string nazwisko;
  platform::Date dataUrodzenia;
  std::string kodTytuluUbezpieczen;
  std::string nip;
  std::string pesel;
  std::string zusPesel;  // Z_PESEL as stored, no fallback on PESEL
  int zusTypIdentyfikatora = 0;
  std::string zusIdentyfikator;
  std::string urzadSkarbowy;
  std::string ulica;
  std::string nrDomu;
  std::string nrLokalu;
  std::string kod;
  std::string miejscowosc;
  bool lUlgaDlaPracujacychSeniorow = false;
  bool lUlgaDlaRodzin4plus = false;
  bool lUlgaNaPowrot = false;
  std::string mikroRachunek;             // the stored number or the one the NIP gives, formatted
  std::string numerRachunkuSkladkowego;  // the same for the social-insurance account
  int podOkres = 0;

  Wspolnik& init();     // every member empty
  Wspolnik& wczytaj();  // from the current row; neither opens nor moves the table
  // By name "_ZusTypIdentyfikatora" and "_ZusIdentyfikator".
  std::string ZusTypIdentyfikatora() const;  // "P", "1" (identity card) or "2" (passport)
  std::string ZusIdentyfikator() const;

  // The social-insurance name and PESEL: the row's own when Z_NAZWISKO and Z_IMIE are both empty.
  static std::string Z_NAZWISKO();
  static std::string Z_IMIE();
  static std::string Z_PESEL();
  static std::string Z_RDOK();      // as ZusTypIdentyfikatora, over Z_PESEL() above
  static std::string Z_DOKUMENT();  // the document for "1" and "2", Z_PESEL() otherwise
  // The stored tax-form code, or one the company gives: "KARTA", "RYCZALT", "PIT5L" (the tax book and
  // PIT5L 2) or "PIT5".
  static std::string D1FORMA();
  static std::string D2FORMA();
  // {NIP without "-" and blanks, PESEL, "SURNAME NAME" in plain Latin upper case}: the partner across
  // years and companies.
  static platform::Array IdentyfikatorWspolnika();

  // The year's WSPOLNIK (under the root folder given, else the company's) opened, selected and on the
  // partner's row, all three elements of the identifier matching; a PESEL of other than 11 characters
  // counts as none. With jedyny, a table of exactly one row answers that row. False with the table
  // closed and the caller's area selected again; a year without its folder is not made by looking.
  static bool otworzZbiorWspolnikaPoIdentyfikatorze(const std::optional<std::string>& katalog,
                                                    std::optional<int> rok,
                                                    const platform::Array& identyfikator,
                                                    std::optional<bool> jedyny = {});
  // The partner's record number in that year, or brak.
  static platform::Value znajdzNumerWspolnikaPoIdentyfikatorze(const std::optional<std::string>& katalog,
                                                               std::optional<int> rok,
                                                               const platform::Array& identyfikator,
                                                               const platform::Value& brak = {},
                                                               std::optional<bool> jedyny = {});

  // The pairs of a change list in its order: {day, value} in mode "N", {that day of the month of the
  // accounting year, value} in mode "D"; any other mode gives none. A piece that does not split at "="
  // into exactly two parts, or (mode "D") names no day of the month, is skipped.
  static platform::Array ParsujZmiany(std::string_view tekst, const std::optional<std::string>& typ = {},
                                      std::optional<int> miesiac = {});
  // The share on the day: the month's share, replaced by each entry in list order whose day of the
  // day's own month and year is not after it; the walk stops at the first one after it.
  static platform::Decimal udzialNaDzien(const platform::Date& dzien, std::string_view zmiany,
                                         const platform::Decimal& udzial);
  static platform::Decimal maksymalnyUdzial(std::string_view zmiany, const platform::Decimal& udzial);
  // ZMIANA01 ... ZMIANA12 of the current row; twelve empty texts for a table without them.
  static platform::Array przeczytajZmianyZDBDoTablicy();
  static int liczbaWspolnikow();  // rows of the year's WSPOLNIK, cooperating persons included; 0 unopened

  // The switch after the call. With exactly one owner a value given is written into the owner's row
  // first (not when another station holds the row); otherwise nothing is written and the switch reads
  // true when any owner has it. An unopened or empty table writes nothing and answers false.
  static bool wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia(std::optional<bool> wartosc = {});
  // Only a company with exactly one owner sets the switch.
  static bool wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudniaDostepne();

  // Exemption periods {reason, first day, last day, code (0 none)} as the XML text keeps them: one
  // "okresZwolnienia" element each, dates written as RRRR-MM-DD and read in that form or DD.MM.RRRR.
  // An empty text is the empty list and back.
  static platform::Array okresyZwolnieniaZXML(std::string_view xml);
  static std::string okresyZwolnieniaDoXML(const platform::Array& okresy);
  static std::string powodOkresuZwolnieniaPelen(std::string_view powod);  // "L4" or "Inny powód"
};

}  // namespace podstawy
