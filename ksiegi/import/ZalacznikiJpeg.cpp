// A stored JPEG attachment recompressed in place: scans from a phone take a tenth of their room.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ksiegi/import/BladJpeg.h"
#include "ksiegi/import/ZalacznikiDokumentow.h"

namespace ksiegi {

namespace {

// The picture decoded and encoded again at that quality into a malloc'd buffer; false when the file is
// not a JPEG it can read. No C++ object with a destructor lives between setjmp and the library's calls.
bool przekoduj(const char* plik, int jakosc, unsigned char** wynik, unsigned long* rozmiar) {
  FILE* in = std::fopen(plik, "rb");
  if (!in) return false;
  jpeg_decompress_struct d{};
  jpeg_compress_struct c{};
  BladJpeg blad;
  d.err = blad.menedzer();
  c.err = &blad.mgr;
  unsigned char* volatile wiersz = nullptr;
  volatile bool kompresja = false;
  if (setjmp(blad.skok) != 0) {
    jpeg_destroy_decompress(&d);
    if (kompresja) jpeg_destroy_compress(&c);
    std::fclose(in);
    std::free(wiersz);
    return false;
  }
  jpeg_create_decompress(&d);
  jpeg_stdio_src(&d, in);
  jpeg_read_header(&d, TRUE);
  jpeg_start_decompress(&d);
  jpeg_create_compress(&c);
  kompresja = true;
  jpeg_mem_dest(&c, wynik, rozmiar);
  c.image_width = d.output_width;
  c.image_height = d.output_height;
  c.input_components = d.output_components;
  c.in_color_space = d.out_color_space;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, jakosc, TRUE);
  jpeg_start_compress(&c, TRUE);
  wiersz =
      static_cast<unsigned char*>(std::malloc(static_cast<size_t>(d.output_width) * d.output_components));
  while (d.output_scanline < d.output_height) {
    JSAMPROW r = wiersz;
    jpeg_read_scanlines(&d, &r, 1);
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  std::fclose(in);
  std::free(wiersz);
  return true;
}

}  // namespace

bool ZalacznikiDokumentow::przekompresujJpeg(const std::string& plik, int jakosc) {
  unsigned char* bufor = nullptr;
  unsigned long rozmiar = 0;
  const bool ok = przekoduj(plik.c_str(), jakosc, &bufor, &rozmiar);
  bool zapisany = false;
  if (ok && bufor) {
    // Written beside it and moved over it, so a failure never leaves half a picture.
    const std::string tymczasowy = plik + ".tmp";
    if (FILE* out = std::fopen(tymczasowy.c_str(), "wb")) {
      zapisany = std::fwrite(bufor, 1, rozmiar, out) == rozmiar;
      zapisany = std::fclose(out) == 0 && zapisany;
      std::error_code ec;
      if (zapisany) std::filesystem::rename(tymczasowy, plik, ec);
      if (!zapisany || ec) std::filesystem::remove(tymczasowy, ec);
      zapisany = zapisany && !ec;
    }
  }
  std::free(bufor);
  return zapisany;
}

}  // namespace ksiegi
