// The data files of the core folder that the libraries carry with them (rule tables): embedded by the
// build and registered as a library loads, so that a copied build finds them without a folder of files.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

// A core-folder file embedded in a library; a static object of the generated source. Its name is the
// path below the core folder with '/' ("Jpk/JPK_V7M_2.text"); the text must outlive the program.
struct PlikRdzenia {
  PlikRdzenia(std::string_view nazwa, std::string_view tekst);
};

// The embedded file that the path names: the one whose name ends the path (after '\' is read as '/',
// letters compared without case), so "C:\Rdzen\Jpk\JPK_VAT_3.text" and "Jpk/JPK_VAT_3.text" both find
// "Jpk/JPK_VAT_3.text". None when no registered file fits.
std::optional<std::string_view> WbudowanyPlikRdzenia(std::string_view sciezka);

}  // namespace platform
