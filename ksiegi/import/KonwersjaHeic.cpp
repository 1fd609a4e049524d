// HEIC to JPEG: libheif decodes the primary picture to interleaved RGB, libjpeg encodes it.
#include "ksiegi/import/KonwersjaHeic.h"

#include <libheif/heif_cxx.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ksiegi/import/BladJpeg.h"

namespace ksiegi {

namespace {

// Quality of the converted picture; storing it as an attachment recompresses it again.
constexpr int kJakosc = 90;

// The RGB rows encoded into a malloc'd buffer; false on the library's error. No C++ object with a
// destructor lives between setjmp and the library's calls.
bool zakoduj(const std::uint8_t* piksele, int stride, int szerokosc, int wysokosc, unsigned char** wynik,
             unsigned long* rozmiar) {
  jpeg_compress_struct c{};
  BladJpeg blad;
  c.err = blad.menedzer();
  if (setjmp(blad.skok) != 0) {
    jpeg_destroy_compress(&c);
    return false;
  }
  jpeg_create_compress(&c);
  jpeg_mem_dest(&c, wynik, rozmiar);
  c.image_width = static_cast<JDIMENSION>(szerokosc);
  c.image_height = static_cast<JDIMENSION>(wysokosc);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, kJakosc, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    // libjpeg reads the row and never writes it.
    auto* wiersz = const_cast<std::uint8_t*>(piksele + static_cast<std::ptrdiff_t>(c.next_scanline) * stride);
    JSAMPROW r = wiersz;
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  return true;
}

}  // namespace

bool KonwersjaHeic::convert(const std::string& zrodlo, const std::string& cel) {
  unsigned char* bufor = nullptr;
  unsigned long rozmiar = 0;
  bool zakodowany = false;
  try {
    heif::Context kontekst;
    kontekst.read_from_file(zrodlo);
    heif::ImageHandle uchwyt = kontekst.get_primary_image_handle();
    const heif::Image obraz = uchwyt.decode_image(heif_colorspace_RGB, heif_chroma_interleaved_RGB);
    int stride = 0;
    const std::uint8_t* piksele = obraz.get_plane(heif_channel_interleaved, &stride);
    const int szerokosc = obraz.get_width(heif_channel_interleaved);
    const int wysokosc = obraz.get_height(heif_channel_interleaved);
    if (piksele && szerokosc > 0 && wysokosc > 0)
      zakodowany = zakoduj(piksele, stride, szerokosc, wysokosc, &bufor, &rozmiar);
  } catch (const heif::Error&) {
    zakodowany = false;
  }
  bool zapisany = false;
  if (zakodowany && bufor) {
    std::ofstream out(cel, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bufor), static_cast<std::streamsize>(rozmiar));
    out.close();
    zapisany = static_cast<bool>(out);
    std::error_code ec;
    if (!zapisany) std::filesystem::remove(cel, ec);
  }
  std::free(bufor);
  return zapisany;
}

}  // namespace ksiegi
