// One PDF of many files on cairo's PDF surface: poppler draws a PDF's pages onto it, cairo reads PNG
// and libjpeg decodes JPEG; each page takes the size of the page it shows.
#include "platform/print/ZbiorczyWydrukPlikow.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <jpeglib.h>
#include <pango/pangocairo.h>
#include <poppler.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/core/Text.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr double kA4Width = 595.28, kA4Height = 841.89, kMargin = 28.35;  // points; the margin 1 cm

struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

struct JpegError {
  jpeg_error_mgr mgr{};
  std::jmp_buf jump{};
};

void jpegQuiet(j_common_ptr /*info*/) {}  // a warning leaves the picture readable: printed, not on stderr

void jpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

// The JPEG decoded into an RGB24 image; null when it cannot be read. No C++ object with a destructor
// lives between setjmp and the decoder's calls, which may jump back.
Surface readJpeg(const std::string& path) {
  FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return nullptr;
  jpeg_decompress_struct info{};
  JpegError error;
  info.err = jpeg_std_error(&error.mgr);
  error.mgr.error_exit = jpegFail;
  error.mgr.output_message = jpegQuiet;
  cairo_surface_t* volatile image = nullptr;  // volatile: read after a jump back
  if (setjmp(error.jump) != 0) {
    jpeg_destroy_decompress(&info);
    std::fclose(in);
    if (image) cairo_surface_destroy(image);
    return nullptr;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, in);
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGRX;  // cairo's RGB24 as it lies in memory on a little-endian machine
  jpeg_start_decompress(&info);
  image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(info.output_width),
                                     static_cast<int>(info.output_height));
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    jpeg_destroy_decompress(&info);
    std::fclose(in);
    cairo_surface_destroy(image);
    return nullptr;
  }
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = data + static_cast<ptrdiff_t>(info.output_scanline) * stride;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(in);
  cairo_surface_mark_dirty(image);
  return Surface(image);
}

Surface readPng(const std::string& path) {
  Surface image(cairo_image_surface_create_from_png(path.c_str()));
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return image;
}

void drawImage(cairo_surface_t* pdf, cairo_t* cr, cairo_surface_t* image) {
  cairo_pdf_surface_set_size(pdf, kA4Width, kA4Height);
  const double w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
  const double scale = std::min((kA4Width - 2 * kMargin) / w, (kA4Height - 2 * kMargin) / h);
  cairo_save(cr);
  cairo_translate(cr, (kA4Width - w * scale) / 2, (kA4Height - h * scale) / 2);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_show_page(cr);
}

void drawText(cairo_surface_t* pdf, cairo_t* cr, const std::string& text) {
  cairo_pdf_surface_set_size(pdf, kA4Width, kA4Height);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  pango_cairo_context_set_resolution(pango_layout_get_context(layout), 72);
  PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans 12");
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_width(layout, static_cast<int>((kA4Width - 4 * kMargin) * PANGO_SCALE));
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_move_to(cr, 2 * kMargin, 2 * kMargin);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
  g_object_unref(layout);
  cairo_show_page(cr);
}

// The PDF's pages drawn for printing; "" or the reason it cannot be read.
std::string drawPdf(cairo_surface_t* pdf, cairo_t* cr, const std::string& path, int& pages) {
  GError* error = nullptr;
  gchar* uri = g_filename_to_uri(fs::absolute(path).c_str(), nullptr, &error);
  PopplerDocument* document = uri ? poppler_document_new_from_file(uri, nullptr, &error) : nullptr;
  g_free(uri);
  if (!document) {
    if (error) g_error_free(error);
    return "nie można odczytać pliku PDF";
  }
  const int count = poppler_document_get_n_pages(document);
  for (int i = 0; i < count; ++i) {
    PopplerPage* page = poppler_document_get_page(document, i);
    if (!page) continue;
    double w = 0, h = 0;
    poppler_page_get_size(page, &w, &h);
    cairo_pdf_surface_set_size(pdf, w, h);
    cairo_save(cr);
    poppler_page_render_for_printing(page, cr);
    cairo_restore(cr);
    cairo_show_page(cr);
    g_object_unref(page);
    ++pages;
  }
  g_object_unref(document);
  return count > 0 ? std::string() : "plik PDF nie ma stron";
}

}  // namespace

bool ZbiorczyWydrukPlikow::zapisz(const std::vector<std::string>& pliki, const std::string& cel) {
  pominiete_.clear();
  strony_ = 0;
  error_.clear();
  Surface pdf(cairo_pdf_surface_create(cel.c_str(), kA4Width, kA4Height));
  cairo_t* cr = cairo_create(pdf.get());
  for (const std::string& plik : pliki) {
    const std::string name = fs::path(plik).filename().string();
    const std::string kind = Upper(fs::path(plik).extension().string());
    std::error_code ec;
    std::string reason;
    if (!fs::is_regular_file(plik, ec)) {
      reason = "nie znaleziono pliku";
    } else if (kind == ".PDF") {
      int pages = 0;
      reason = drawPdf(pdf.get(), cr, plik, pages);
      strony_ += pages;
      if (pages > 0) reason.clear();  // a page poppler could not give is left as it is: the rest printed
    } else if (kind == ".PNG" || kind == ".JPG" || kind == ".JPEG") {
      const Surface image = kind == ".PNG" ? readPng(plik) : readJpeg(plik);
      if (image) {
        drawImage(pdf.get(), cr, image.get());
        ++strony_;
      } else {
        reason = "nie można odczytać obrazu";
      }
    } else {
      reason = "nieobsługiwany rodzaj pliku";
    }
    if (reason.empty()) continue;
    std::string page = "Nie można wydrukować pliku „";
    page.append(name).append("”: ").append(reason).append(".\n\n").append(plik);
    drawText(pdf.get(), cr, page);
    ++strony_;
    pominiete_.push_back({plik, reason});
  }
  cairo_destroy(cr);
  cairo_surface_finish(pdf.get());
  if (cairo_surface_status(pdf.get()) != CAIRO_STATUS_SUCCESS) {
    error_ = std::string("nie można zapisać pliku ") + cel + ": " +
             cairo_status_to_string(cairo_surface_status(pdf.get()));
    return false;
  }
  return true;
}

}  // namespace platform
