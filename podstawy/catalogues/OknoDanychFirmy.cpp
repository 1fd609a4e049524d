// The company's data window.
#include "podstawy/catalogues/OknoDanychFirmy.h"

#include "platform/core/Text.h"
#include "platform/data/DaneFirmy.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "podstawy/catalogues/KatalogOkno.h"

namespace podstawy {

using namespace platform;
namespace f = kolumny::FIRMA;

namespace {

// The year's row of the company, 0 when it has none yet.
long long WierszRoku() {
  KontekstZbioru keep;
  return keep.zapytanie("FROM FIRMA WHERE ROK={1}", {host().RokKsiegowy}) ? XqlRecNo() : 0;
}

Value Przyciety(const Value& v) { return AllTrim(v.toText()); }

// The form's fields, in the order they are made and walked.
enum PoleFirmy : int {
  kNazwa = 1,
  kNazwaPelna,
  kNIP,
  kUlica,
  kNumerDomu,
  kKod,
  kMiejscowosc,
  kVat,
  kRyczalt,
  kKasowyPit,
  kKasowaVat
};

const ClassRegistrar kRejestracja{
    ClassDef("OknoDanychFirmy").creates([] { return std::make_shared<OknoDanychFirmy>(); })};

}  // namespace

OknoDanychFirmy::OknoDanychFirmy() {
  Init("Dane firmy " + std::to_string(host().RokKsiegowy), 0, WierszRoku());
}

void OknoDanychFirmy::TworzPola() {
  WewnetrznyZbior = "FIRMA";
  Rozmiar = {560, 400};
  PierwszePole = kNazwa;
  Pole.resize(kKasowaVat);
  auto& area = drawingArea();
  const struct {
    const char* napis;
    const Column& kolumna;
    int szerokosc, dlugosc;
  } teksty[] = {{"Nazwa", f::NAZWA, 300, 60},
                {"Nazwa pełna", f::NAZWAPELNA, 400, 250},
                {"NIP", f::NIP, 120, 13},
                {"Ulica", f::ULICA, 300, 60},
                {"Numer domu", f::NRDOMU, 80, 10},
                {"Kod pocztowy", f::KOD, 70, 6},
                {"Miejscowość", f::MIEJSCOWOS, 250, 50}};
  int y = 360;
  int n = kNazwa;
  for (const auto& t : teksty) {
    area.add<Napis>(Point{10, y}, t.napis);
    auto& pole = area.add<POLETEKSTOWE>(Point{140, y}, Size{t.szerokosc, 20}, t.dlugosc);
    pole.create(n);
    Pole[n++] = &pole;
    powiaz(pole, t.kolumna, {Przyciety, {}, true});
    y -= 30;
  }
  Pole.get<POLETEKSTOWE>(kNazwa).wymagane();
  const struct {
    const char* napis;
    const Column& kolumna;
  } pola[] = {{"Płatnik VAT", f::WVAT},
              {"Ryczałt zamiast księgi przychodów i rozchodów", f::RYCZALT},
              {"Kasowy PIT", f::KAS_PIT}};
  for (const auto& p : pola) {
    auto& pole = area.add<POLEZAZNACZENIA>(Point{140, y}, p.napis);
    pole.create(n);
    Pole[n++] = &pole;
    powiaz(pole, p.kolumna);
    y -= 30;
  }
  // The VAT cash method of every month of the year, as one switch.
  auto& kasowa = area.add<POLEZAZNACZENIA>(Point{140, y}, "Metoda kasowa VAT");
  kasowa.create(kKasowaVat);
  Pole[kKasowaVat] = &kasowa;
  powiaz(kasowa, f::M_KASR,
         {[](const Value& v) -> Value { return v.toText().find('T') != std::string::npos; },
          [](const Value& v) -> Value { return std::string(v.toLogical() ? 12 : 0, 'T'); }});
}

bool OknoDanychFirmy::PolaWypelnione() {
  if (AllTrim(Pole[kNazwa]->PobierzDana().toText()).empty())
    return NieprawidlowePole("Nazwa firmy nie została wypełniona", kNazwa);
  if (const std::string blad = SprawdzNIP(Pole[kNIP]->PobierzDana().toText()); !blad.empty())
    return NieprawidlowePole(blad, kNIP);
  return true;
}

bool OknoDanychFirmy::ZapiszZmiany() {
  if (!zablokujDoZapisu()) return false;
  zapiszPowiazane();
  // The tax book and the lump sum exclude each other.
  FieldPut(f::PKPIR, !Pole[kRyczalt]->PobierzDana().toLogical());
  RecUnlock();
  return true;
}

void OknoDanychFirmy::poZapisie() { WczytajDaneFirmy(); }

}  // namespace podstawy
