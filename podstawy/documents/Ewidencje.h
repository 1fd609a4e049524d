// Numbered sub-registers of the company's documents (NR_EWID of a document row, table EWID): the
// sub-register that new documents get and the one the lists show, the selector convention, labels,
// the chooser and the filter test.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace podstawy {

// The selector of every operation that takes a sub-register: no value means all sub-registers, 0 none
// (documents without one), any other number that sub-register.
using SelektorEwidencji = std::optional<int>;

// One entry of the chooser list.
struct PozycjaEwidencji {
  int numer = 0;                 // what a document gets when this entry is chosen
  SelektorEwidencji pokazNumer;  // what the lists show when it is chosen
  bool domyslna = false;
  std::string opis;
};

// Class functions and process-wide class variables (one set per process, unguarded: GUI thread only).
class Ewidencje {
 public:
  Ewidencje() = delete;

  static inline bool EwidencjeAktywne = true;           // set by the host for the open company
  static inline int NumerEwidencji = 0;                 // sub-register of documents being entered
  static inline SelektorEwidencji PokazNumerEwidencji;  // sub-register the lists show
  static inline std::string OpisEwidencji = "<Wszystkie ewidencje>";
  static void InitClass();  // the initial values above

  static int BrakEwidencji() { return 0; }
  static SelektorEwidencji WszystkieEwidencje() { return std::nullopt; }
  static bool CzyEwidencja(SelektorEwidencji s) { return s && *s != 0; }
  static bool CzyBrakEwidencji(SelektorEwidencji s) { return s && *s == 0; }
  static bool CzyWszystkieEwidencje(SelektorEwidencji s) { return !s; }
  static bool CzyZgadzaSieEwidencja(SelektorEwidencji filtr, int numerDokumentu);
  // The number to store in a document: the argument (NumerEwidencji when left out) when above 0, else 0.
  static int FaktycznyNumerEwidencji(std::optional<int> numer = {});
  static bool CzyPowinienPokazacNumer(SelektorEwidencji s);
  static std::string PelenNumer(SelektorEwidencji s);
  static std::string KrotkiNumer(SelektorEwidencji s);
  static int DomyslnaEwidencja();
  static std::vector<PozycjaEwidencji> OdczytajEwidencje(bool brak = false, bool wszystkie = false);

  // The chooser "Zmień ewidencję"; wybrano runs on "OK" with the chosen entry's number, shown number
  // and label. While several sub-registers are off it offers to switch them on instead.
  using Wybrano = std::function<void(int, SelektorEwidencji, const std::string&)>;
  static void Wybierz(SelektorEwidencji biezacy, bool wszystkie, Wybrano wybrano);
  // The chooser for the class variables: of the shown sub-register (true) or of new documents.
  static void Zmien(bool pokazywana);
  static void ZmienPokazywana() { Zmien(true); }

 private:
  static void AktywujEwidencje();
};

}  // namespace podstawy
