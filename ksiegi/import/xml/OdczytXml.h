// What the XML readers share to read an element: its text (an absent one read as the empty text), a
// number begun by the text (a decimal point or comma), a date, a rate as a two-digit code (one with a
// fraction as it is), and the members of the JPK marks named by their codes.
#pragma once

#include <string>
#include <string_view>

#include "ksiegi/import/xml/PlikXmlDokument.h"
#include "platform/services/XmlDocument.h"

namespace ksiegi::xml {

std::string tekst(const platform::XmlNode& w, std::string_view sciezka);
// Empty or of blanks, tabs and line ends alone.
bool pusty(std::string_view t);
platform::Decimal liczba(const platform::XmlNode& w, std::string_view sciezka);
platform::Date data(const platform::XmlNode& w, std::string_view sciezka);
// The rate the text begins with as a whole number of two digits ("8" gives "08", "0" "00"); a rate with
// a fraction keeps it ("5.5").
std::string kodStawki(std::string_view t);
// A rate of the exports that write exempt and not-subject positions in words: "zw" gives "ZWOL", "np"
// "NP" (in any case, a point after them allowed); a number its code as kodStawki gives it (a decimal
// comma read as the point); any other text stays as it is, so that the staging names it rather than take
// it for 0 %.
std::string kodStawkiLubSlowo(std::string_view t);
// Street, house and flat number as an address: "Długa 5/3", "Długa 5" without a flat, trimmed.
std::string adres(const std::string& ulica, const std::string& dom, const std::string& lokal);
// The mark of a procedure code ("SW" to "B_SPV_PROWIZJA"), or of "GTU_01" to "GTU_13"; none for another.
bool* znacznikProcedury(PlikXmlDokument& d, std::string_view kod);
bool* znacznikGtu(PlikXmlDokument& d, std::string_view kod);

}  // namespace ksiegi::xml
