#include "platform/testing/PlikiDoWydruku.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <jpeglib.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "platform/testing/HostProgram.h"

namespace platform::testing {

namespace {

std::string Run(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string text;
  std::array<char, 4096> buffer{};
  for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) text.append(buffer.data(), n);
  ::pclose(pipe);
  return text;
}

cairo_surface_t* TwoColours() {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 30);
  cairo_t* cr = cairo_create(image);
  cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
  cairo_rectangle(cr, 5, 5, 15, 10);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(image);
  return image;
}

}  // namespace

void MakePdf(const std::string& path, const std::vector<std::string>& pages) {
  cairo_surface_t* pdf = cairo_pdf_surface_create(path.c_str(), 595, 842);
  cairo_t* cr = cairo_create(pdf);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 14);
  for (const std::string& text : pages) {
    cairo_move_to(cr, 72, 100);
    cairo_show_text(cr, text.c_str());
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(pdf);
}

void MakePng(const std::string& path) {
  cairo_surface_t* image = TwoColours();
  const cairo_status_t status = cairo_surface_write_to_png(image, path.c_str());
  cairo_surface_destroy(image);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + path);
}

void MakeJpeg(const std::string& path) {
  cairo_surface_t* image = TwoColours();
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) throw std::runtime_error("cannot write " + path);
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, out);
  info.image_width = 40;
  info.image_height = 30;
  info.input_components = 4;
  info.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&info);
  jpeg_start_compress(&info, TRUE);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = data + static_cast<ptrdiff_t>(info.next_scanline) * stride;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(out);
  cairo_surface_destroy(image);
}

int PdfPageCount(const std::string& pdf) {
  std::istringstream lines(Run("pdfinfo " + ShellQuote(pdf) + " 2>/dev/null"));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
  }
  return -1;
}

std::vector<int> PdfImagePages(const std::string& pdf) {
  std::istringstream lines(Run("pdfimages -list " + ShellQuote(pdf) + " 2>/dev/null"));
  std::vector<int> pages;
  std::string line;
  std::getline(lines, line);  // the headings
  std::getline(lines, line);  // their rule
  for (int page = 0; lines >> page;) {
    pages.push_back(page);
    std::getline(lines, line);
  }
  return pages;
}

}  // namespace platform::testing
