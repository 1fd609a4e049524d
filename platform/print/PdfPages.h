// The pages of one PDF printout, laid out in one pass: rows of wrapped text cells go down the page, a
// row that does not fit goes whole to the next page (one taller than a page is split between its
// lines), the repeated rows (column headings) open every page, and every page gets a header line and
// the footer "Strona N z M". Peak memory does not grow with the rows: a laid-out row goes at once to a
// temporary file of drawing operations, and finish() draws the pages from it into the PDF, when the
// page count M is known.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class Orientacja { Pionowa, Pozioma };
enum class Wyrownanie { DoLewej, DoPrawej, DoSrodka };
enum class Styl { Zwykly, Pogrubiony, Tytul, Maly, StalejSzerokosci };

class PdfPages {
 public:
  // A cell of a row: x and width in points from the body's left edge. Its text wraps at blanks (inside
  // a word when the word alone is wider) and at line breaks; nothing runs past the cell.
  struct Cell {
    std::string text;
    double x = 0;
    double width = 0;
    Wyrownanie align = Wyrownanie::DoLewej;
    Styl style = Styl::Zwykly;
  };
  struct Row {
    std::vector<Cell> cells;
    bool ruleAbove = false;  // a line across the row's cells above it
    bool ruleBelow = false;
  };

  // headerLeft and headerRight: the line at the top of every page (the company, the printout's
  // title); title: the PDF's document title.
  PdfPages(Orientacja orientation, std::string headerLeft, std::string headerRight, std::string title);
  ~PdfPages();
  PdfPages(const PdfPages&) = delete;
  PdfPages& operator=(const PdfPages&) = delete;

  double width() const;  // of the body, in points

  void add(const Row& row);
  // Kept on one page when they fit on one (a group's heading with its first row).
  void addTogether(const std::vector<Row>& rows);
  void space(double points);
  void rule();  // a line across the body
  // A square picture of black and white modules (a QR code's), row by row, true for black.
  struct Obraz {
    int bok = 0;  // modules along a side
    std::vector<bool> moduly;
  };
  // The picture `side` points wide at x from the body's left edge, its label (when any) centred below
  // it; on the next page when it does not fit on this one.
  void image(const Obraz& obraz, double x, double side, std::string_view label = {});
  // Rows that open every page begun from now on (not the current one); empty: none.
  void setRepeated(std::vector<Row> rows);
  int pages() const { return pages_; }  // begun so far

  // Draws the pages into the PDF file (an empty printout is one page with its header and footer).
  // False with error() when it cannot be written; no file is left behind then.
  bool finish(const std::string& path);
  const std::string& error() const { return error_; }

  class Typesetter;  // pango over a cairo PDF surface

 private:
  struct Placed;
  double heightOf(const std::vector<Placed>& rows) const;
  std::vector<Placed> layOut(const std::vector<Row>& rows);
  void place(Placed& row);
  void emit(Placed& row, size_t lines);  // the row's next lines at y_
  void beginPage();
  void endPage();
  void writeText(double x, double y, double width, Wyrownanie align, Styl style, std::string_view text);
  void writeRule(double x1, double x2, double y);
  void writeImage(const Obraz& obraz, double x, double y, double side);
  void drawFrame(Typesetter& page, int number) const;

  Orientacja orientation_;
  std::string headerLeft_, headerRight_, title_;
  std::unique_ptr<Typesetter> measure_;
  std::vector<std::string> headerLeftLines_, headerRightLines_;
  double bodyTop_ = 0, bodyBottom_ = 0;  // from the page's top, in points
  std::vector<Row> repeated_;
  std::FILE* ops_ = nullptr;
  bool pageOpen_ = false;
  int pages_ = 0;
  double y_ = 0;
  double repeatedBottom_ = 0;  // where the current page's rows begin
  bool placingRepeated_ = false;
  bool pageHasRows_ = false;  // rows past the repeated ones
  std::string error_;
};

}  // namespace platform
