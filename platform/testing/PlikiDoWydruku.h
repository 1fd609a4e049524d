// Files a printing test gives and reads back: a PDF of text pages, PNG and JPEG images, and what
// poppler's tools see in a printout (its page count, the pages that show an image).
#pragma once

#include <string>
#include <vector>

namespace platform::testing {

// A PDF with one A4 page per text (ASCII), drawn with cairo.
void MakePdf(const std::string& path, const std::vector<std::string>& pages);
// A 40 × 30 image of two colours, as PNG (cairo) or JPEG (libjpeg).
void MakePng(const std::string& path);
void MakeJpeg(const std::string& path);

// The page count pdfinfo gives; -1 when it cannot read the file.
int PdfPageCount(const std::string& pdf);
// The page numbers of the images in the PDF (pdfimages -list), one per image.
std::vector<int> PdfImagePages(const std::string& pdf);

}  // namespace platform::testing
