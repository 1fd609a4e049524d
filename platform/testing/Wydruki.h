// Printouts a test reads back: a PDF's text as poppler's pdftotext gives it, and the host's output with
// the printouts' file names, which carry the time they were made, replaced by what the files hold.
#pragma once

#include <string>
#include <vector>

namespace platform::testing {

// The PDF's text laid out as on its pages (pdftotext -layout), pages ended by '\f'; "" when poppler
// cannot read it.
std::string PdfText(const std::string& pdf);

// The files the output's notices "Wydruk zapisano w pliku …" name, in their order.
std::vector<std::string> PrintoutsNamed(const std::string& output);

// The output with each notice's file name replaced by "…".
std::string WithoutPrintoutNames(const std::string& output);

// The output with each notice's file name replaced by "…" and followed by the printout's text, each
// line without its trailing blanks and starting with "  | ", so that an expected output holds the rows
// and totals the PDF shows.
std::string WithPrintoutsRead(const std::string& output);

}  // namespace platform::testing
