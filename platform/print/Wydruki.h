// Printouts of the books, the one header a Drukuj… function needs. Every printout is a PDF file (A4,
// fonts with every Polish letter, text that can be selected and searched), made in one pass over its
// rows whatever their number, then handed to the user's print command or kept in the company's folder
// "Wydruki" (Drukarka.h says where and how the user is told).
//
// A register, book or list: a Raport (title block, columns, orientation) and its rows, one at a time:
//
//   Raport r;
//   r.tytul = "Ewidencja sprzedaży VAT";
//   r.okres = "marzec 2024";                       // r.filtr: the filter in force, in words
//   r.kolumny = {{"Lp.", 4, FormatKomorki::Liczba}, {"Data", 10, FormatKomorki::Data},
//                {"Kontrahent", 30}, {"Netto", 12, FormatKomorki::Kwota, true}};   // true: summed
//   WydrukRaportu wydruk(r);
//   wydruk.grupa("Sprzedaż krajowa");              // a heading, and a subtotal when the next begins
//   for (...) wydruk.wiersz({lp, data, nazwa, netto});
//   return wydruk.zakoncz();                       // totals, then to the printer or "Wydruki"
//
// A list window as it shows its rows: DrukujListe(*Przegladarka, tytul) (WydrukListy.h).
// A form (a receipt, a note, a proof): a template file of our own filled from named values, where an
// unknown name is an error message, never a blank (WygladWydruku.h, KontekstWydruku.h).
// Files and texts: DrukujPlik, DrukujPliki (many files as one PDF, ZbiorczyWydrukPlikow.h), DrukujTekst
// (Drukarka.h).
// Amounts: FormatujKwote "1 234,56" and TekstKomorki (FormatKomorki.h); in words KwotaSlownie
// "sto dwadzieścia trzy złote 45/100" (KwotaSlownie.h).
// The printer set-up: UstawieniaDrukarki and its window OknoUstawieniaDrukarki.
#pragma once

#include "platform/print/Drukarka.h"
#include "platform/print/FormatKomorki.h"
#include "platform/print/KontekstWydruku.h"
#include "platform/print/KwotaSlownie.h"
#include "platform/print/OknoUstawieniaDrukarki.h"
#include "platform/print/Raport.h"
#include "platform/print/UstawieniaDrukarki.h"
#include "platform/print/WydrukListy.h"
#include "platform/print/WydrukRaportu.h"
#include "platform/print/WygladWydruku.h"
