// Where finished printouts go: the printing of files and texts. When the user's printer set-up
// (UstawieniaDrukarki) names a print command, the file is given to it; otherwise, or when the command
// fails, the file is kept in the company's folder "Wydruki" under the printout's title and the time it
// was made ("Rejestr sprzedaży VAT 2024-03-05 10.15.30.pdf"), and a notice names it. Nothing is
// reported as printed that was not: a failure box says what went wrong and where the file was kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// host().KatalogKorzenia + "Wydruki/"; "" when no company is open.
std::string FolderWydrukow();

// A new empty PDF file in the temporary folder for a printout being made; "" when none can be made.
std::string PlikTymczasowyWydruku();
// Hands over a PDF finished in a temporary file as the printout `tytul`; the temporary file goes
// (kept files are moved). True when printed or kept without a fault. `dopisek`, a sentence, is added to
// the notice (and given alone when the print command took the file).
bool OddajWydruk(const std::string& plikTymczasowy, std::string_view tytul, std::string_view dopisek = {});

// A file as it stands (a PDF, an image) to the print command, or a copy kept in "Wydruki".
bool DrukujPlik(const std::string& plik, std::string_view tytul);
// Every file of the list gathered into one PDF printout (ZbiorczyWydrukPlikow); the notice names the
// files that could not be printed. An empty list prints nothing and says so.
bool DrukujPliki(const std::vector<std::string>& pliki, std::string_view tytul);
// A text as pages of a fixed-width font, its lines wrapped at the page's edge, under the title.
bool DrukujTekst(std::string_view tekst, std::string_view tytul);

}  // namespace platform
