// The recognition service as the host loads it for the import's script (`--load`): each page of a PDF
// is one document, whose fields the page's own text lines give ("NUMER_DOK=FV 10/03", dates as
// 2024-03-11), and whose part is that page cut out into a temporary PDF, as the service cuts them out;
// the stored part is named after the file and the page ("skan-1.pdf").
#include <cairo-pdf.h>
#include <poppler.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "platform/services/UslugaOCR.h"

namespace ksiegi {
namespace {

namespace fs = std::filesystem;
using platform::RozpoznanyDokument;
using platform::Value;

Value wartosc(const std::string& tekst) {
  int r = 0, m = 0, d = 0;
  char reszta = 0;
  if (std::sscanf(tekst.c_str(), "%4d-%2d-%2d%c", &r, &m, &d, &reszta) == 3)
    return Value(platform::Date::fromYmd(r, m, d));
  return Value(tekst);
}

// The page alone in a temporary PDF file of its own.
std::string wytnij(PopplerPage* strona) {
  std::string plik = (fs::temp_directory_path() / "ksiegi-ocr-XXXXXX.pdf").string();
  const int fd = mkstemps(plik.data(), 4);
  if (fd < 0) throw std::runtime_error("Nie można utworzyć pliku tymczasowego części dokumentu");
  close(fd);
  double szerokosc = 0, wysokosc = 0;
  poppler_page_get_size(strona, &szerokosc, &wysokosc);
  cairo_surface_t* pdf = cairo_pdf_surface_create(plik.c_str(), szerokosc, wysokosc);
  cairo_t* cr = cairo_create(pdf);
  poppler_page_render_for_printing(strona, cr);
  cairo_show_page(cr);
  cairo_destroy(cr);
  cairo_surface_finish(pdf);
  cairo_surface_destroy(pdf);
  return plik;
}

class UslugaOcrNagrana : public platform::UslugaOCR {
 public:
  bool jestZainicjalizowany() const override { return true; }
  std::vector<RozpoznanyDokument> recognize(const std::string& plik, const std::string&,
                                            const std::string&) override {
    GError* blad = nullptr;
    gchar* uri = g_filename_to_uri(fs::absolute(plik).c_str(), nullptr, &blad);
    PopplerDocument* dokument = uri ? poppler_document_new_from_file(uri, nullptr, &blad) : nullptr;
    g_free(uri);
    if (!dokument) {
      if (blad) g_error_free(blad);
      throw std::runtime_error("Usługa nie odczytała pliku " + plik);
    }
    std::vector<RozpoznanyDokument> wynik;
    for (int i = 0; i < poppler_document_get_n_pages(dokument); ++i) {
      PopplerPage* strona = poppler_document_get_page(dokument, i);
      if (!strona) continue;
      RozpoznanyDokument r;
      gchar* tekst = poppler_page_get_text(strona);
      std::istringstream linie(tekst ? tekst : "");
      g_free(tekst);
      for (std::string linia; std::getline(linie, linia);) {
        const size_t rowna = linia.find('=');
        if (rowna != std::string::npos)
          r.pola[platform::AllTrim(linia.substr(0, rowna))] =
              wartosc(platform::AllTrim(linia.substr(rowna + 1)));
      }
      r.pola["TEMPFILE"] = Value(wytnij(strona));
      r.pola["FILENAME"] = Value(fs::path(plik).stem().string() + "-" + std::to_string(i + 1) + ".pdf");
      g_object_unref(strona);
      wynik.push_back(std::move(r));
    }
    g_object_unref(dokument);
    return wynik;
  }
};

const bool kZainstalowana = (platform::UslugaOCR::ustaw(std::make_shared<UslugaOcrNagrana>()), true);

}  // namespace
}  // namespace ksiegi
