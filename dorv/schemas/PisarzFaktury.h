// The invoice writer of one stock document: one context (the document's values read once and the
// elements written so far) and its stages in schema order, each in a file of its own. FA(2) follows
// FA(3)'s stages; FA(1), an earlier form of FA(2), has stages of its own where its elements differ.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "dorv/schemas/FakturaDokumentu.h"
#include "dorv/schemas/Struktura.h"
#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/data/DataLayer.h"

namespace dorv {

class PisarzFaktury {
 public:
  PisarzFaktury(FakturaDokumentu& formularz, Struktura struktura) : f_(formularz), s_(struktura) {}
  void pisz();

 private:
  // --- stages ---
  void naglowek();
  bool czytajDokument();  // false when the document is not there
  void podmiot1();
  void podmiot2();
  void podmioty3();
  void kwoty();
  void adnotacje();
  void rodzajIKorekta();
  void opisyIZaliczki();
  void wiersze();
  void platnosc();
  void warunkiTransakcji();
  void zamowienie();
  void stopka();
  // --- FA(1)'s own stages ---
  void podmiot1Fa1();
  void podmiot2Fa1();
  void podmiot3Fa1();
  void zaliczkiFa1();
  void wierszeFa1();
  void platnoscFa1();
  void transportFa1();

  // --- helpers shared by the stages ---
  struct Identyfikacja {
    std::string idWew{}, nip{}, kodKraju{}, pesel{};
    bool zIdWew = false;  // step I1 applies to the party
    bool zPesel = false;  // step I2 applies to the party
  };
  static void daneIdentyfikacyjne(platform::XmlNode podmiot, const Identyfikacja& id,
                                  const std::string& nazwa);
  void daneKontaktowe(platform::XmlNode podmiot, const std::string& email, const std::string& telefon) const;
  static std::string nazwaZHaszami(const std::string& nazwa);
  void dodajRole(platform::XmlNode podmiot, std::string_view nazwa,
                 const platform::Decimal& udzial = {}) const;
  platform::Params klucz() const;
  // Writes "Rozliczenie" and opens "Platnosc", marked paid on the invoice's date when nothing is left.
  struct Zaplata {
    platform::XmlNode platnosc;
    platform::Decimal zaplacono, pozostalo;
  };
  Zaplata rozliczenie();
  std::string tekstStawki(const platform::Decimal& kod) const;
  // A goods record as the rows read it, each read once per invoice.
  struct Towar {
    bool towar = false;  // goods, not a service
    bool zal15 = false;
    int gtu = 0;
    std::string ean{};
  };
  const Towar& towar(const std::string& magazyn, const std::string& indeks);
  // A row's unit prices and values, net and gross, by the invoice's price kind (none on a margin invoice).
  void cenyWiersza(platform::XmlNode wiersz, const platform::Decimal& kod, const platform::Decimal& cena,
                   const platform::Decimal& wartosc) const;
  // The classification element a row's code goes to by the print setting ("PKWiU", "PKOB", "CN"), or none.
  static const char* klasyfikacja(int ustawienie, bool towar);

  FakturaDokumentu& f_;
  Struktura s_;
  std::map<std::pair<std::string, std::string>, Towar> towary_;
  platform::KontekstZbioru dokument_;  // the header row, current whenever a stage reads it
  platform::XmlNode oFaktura_, oPodmiot1_, oFa_;

  // The document's values (stored texts keep their padding unless trimmed where used).
  std::string cWaluta, cNazwaSkr, cNazwaPelna, cUlica, cMiejscowosc, cKod, cKraj, cNip, cNipKod, cPesel;
  std::string cNumerFaktury, cFakturaKorygowana, cNrZamowieniaK, cFakturaT;
  platform::Date dDataFaktury, dDataDostawy;
  bool lOsobaFizyczna = false, lCenaBrutto = false, lMarza = false, lSamofakturowanie = false;
  int nTypTransakcji = 0;
  std::string cMarzaBiuraPodrozy, cMarzaDzielaSztuki, cMarzaKolekcjonerskie, cMarzaUzywane;
  bool lTP = false;
  std::string cEori, cGrupaVat, cJst, cUmowaNr;
  platform::Date dUmowaData;
  std::string cImie, cNazwisko;
  std::string cNazwaFirmy, cKrs, cBdo, cRegon;
  platform::Decimal nDoZaplaty;
  // The order an advance invoice is paid for (year 0: none).
  platform::Params zamowienie_{0, std::string(), 0, 0};
  // The procedures of the transaction, taken once.
  bool lOdwrotne = false, lPozaKraj = false, lArt100 = false, lMpp = false, lEksport = false, lWdt = false,
       lKorekta = false;
};

}  // namespace dorv
