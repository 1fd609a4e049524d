// Layout of the rows into pages and the drawing of the pages, on pango and cairo's PDF surface. Text is
// measured on a PDF surface that writes nowhere, with the same fonts and metrics as the one that draws,
// so a line measured to fit is drawn the same.
#include "platform/print/PdfPages.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>

namespace platform {

namespace {

// A4 is 210 by 297 mm at 72 points to the inch: 210 / 25.4 * 72 = 595.2756.
constexpr double kA4Short = 595.2756;  // points
constexpr double kA4Long = 841.8898;
constexpr double kMarginSide = 40;
constexpr double kMarginTopBottom = 30;
constexpr double kBandGap = 6;   // between the header (footer) line and the body
constexpr double kCellPadX = 2;  // inside a cell, left and right
constexpr double kRowPadY = 1.5;

// Indexed by the numeric value of Styl, so the order here must follow that enum, and a new style
// needs its font added.
constexpr std::array<const char*, 5> kFonts = {"DejaVu Sans 8", "DejaVu Sans Bold 8", "DejaVu Sans Bold 12",
                                               "DejaVu Sans 7", "DejaVu Sans Mono 8"};

double pageWidth(Orientacja o) { return o == Orientacja::Pionowa ? kA4Short : kA4Long; }
double pageHeight(Orientacja o) { return o == Orientacja::Pionowa ? kA4Long : kA4Short; }

// The temporary file's operations.
enum : char { kText = 'T', kRule = 'R', kImage = 'I', kPageEnd = 'P' };

// Written to the temporary file as raw bytes after its kind character and read back by finish() in
// the same process. `length` bytes of text follow it. Its x already includes the side margin, and
// y counts down from the page's top.
struct TextOp {
  double x, y, width;
  std::uint8_t align, style;
  std::uint32_t length;
};
struct RuleOp {
  double x1, x2, y;
};
struct ImageOp {
  double x, y, side;
  std::uint32_t modules;  // along a side; as many bytes squared follow, 1 for black
};

}  // namespace

// Measures and draws text on one cairo surface. PdfPages keeps one on a surface without output for
// layout, and finish() makes another for the real file; both set up fonts here, so their line
// breaks agree.
class PdfPages::Typesetter {
 public:
  // Takes over the caller's reference to the surface and drops it in the destructor; a caller who
  // still needs the surface must pass an extra reference.
  explicit Typesetter(cairo_surface_t* surface) : surface_(surface), cr_(cairo_create(surface)) {
    context_ = pango_cairo_create_context(cr_);
    pango_cairo_context_set_resolution(context_, 72);  // a font's points are the page's points
    for (size_t i = 0; i < kFonts.size(); ++i) {
      layouts_[i] = pango_layout_new(context_);
      PangoFontDescription* font = pango_font_description_from_string(kFonts[i]);
      pango_layout_set_font_description(layouts_[i], font);
      PangoFontMetrics* metrics = pango_context_get_metrics(context_, font, nullptr);
      // Rounded up to a tenth of a point, so 9.31 becomes 9.4 and stacked lines do not overlap
      // through rounding.
      lineHeight_[i] =
          std::ceil(10.0 *
                    (pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics)) /
                    PANGO_SCALE) /
          10.0;
      pango_font_metrics_unref(metrics);
      pango_font_description_free(font);
      // Breaks between words, and inside a word only when that word alone is wider than the line.
      pango_layout_set_wrap(layouts_[i], PANGO_WRAP_WORD_CHAR);
    }
  }
  ~Typesetter() {
    for (PangoLayout* layout : layouts_) g_object_unref(layout);
    g_object_unref(context_);
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  Typesetter(const Typesetter&) = delete;
  Typesetter& operator=(const Typesetter&) = delete;

  double lineHeight(Styl style) const { return lineHeight_[static_cast<size_t>(style)]; }

  // The lines the text takes in the width, without their trailing blanks.
  std::vector<std::string> wrap(Styl style, std::string_view text, double width) {
    // The quick path skips pango's layout for text known to fit on one line; its trailing blanks
    // are dropped just as below.
    if (surelyFits(style, text, width)) {
      while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
      return {std::string(text)};
    }
    PangoLayout* layout = layouts_[static_cast<size_t>(style)];
    // Pango takes -1 as "do not wrap", so a width of zero or less, from a cell narrower than its
    // padding, is raised to one point.
    pango_layout_set_width(layout, static_cast<int>(std::max(width, 1.0) * PANGO_SCALE));
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    // The line offsets count bytes in the layout's own text, which can differ from the argument
    // where invalid bytes were replaced, so the parts must be cut from this one.
    const std::string_view laid = pango_layout_get_text(layout);  // invalid UTF-8 already replaced
    std::vector<std::string> lines;
    for (GSList* it = pango_layout_get_lines_readonly(layout); it; it = it->next) {
      const auto* line = static_cast<const PangoLayoutLine*>(it->data);
      std::string_view part =
          laid.substr(static_cast<size_t>(line->start_index), static_cast<size_t>(line->length));
      while (!part.empty() &&
             (part.back() == ' ' || part.back() == '\n' || part.back() == '\r' || part.back() == '\t'))
        part.remove_suffix(1);
      lines.emplace_back(part);
    }
    if (lines.empty()) lines.emplace_back();
    return lines;
  }

  // One line, left, right or centre in the width.
  void draw(Styl style, Wyrownanie align, double x, double y, double width, std::string_view text) {
    PangoLayout* layout = layouts_[static_cast<size_t>(style)];
    // The layouts are shared with wrap(), which leaves a width set. It is cleared here because the
    // line was broken earlier and must not break again.
    pango_layout_set_width(layout, -1);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    if (align != Wyrownanie::DoLewej) {
      PangoRectangle logical;
      pango_layout_get_extents(layout, nullptr, &logical);
      const double free = width - static_cast<double>(logical.width) / PANGO_SCALE;
      // With 20 points free the text moves 20 to the right, or 10 when centred. Text wider than
      // its space starts at the left edge.
      if (free > 0) x += align == Wyrownanie::DoPrawej ? free : free / 2;
    }
    cairo_move_to(cr_, x, y);
    pango_cairo_show_layout(cr_, layout);
  }

  void rule(double x1, double x2, double y) {
    cairo_set_line_width(cr_, 0.5);
    cairo_move_to(cr_, x1, y);
    cairo_line_to(cr_, x2, y);
    cairo_stroke(cr_);
  }

  // Black modules as filled squares, so the picture stays sharp at any scale.
  void image(double x, double y, double side, std::uint32_t modules, const std::vector<std::uint8_t>& black) {
    // Also keeps the division below from dividing by zero.
    if (modules == 0) return;
    const double m = side / modules;
    for (std::uint32_t r = 0; r < modules; ++r) {
      for (std::uint32_t c = 0; c < modules; ++c) {
        if (black[static_cast<size_t>(r) * modules + c] != 0)
          cairo_rectangle(cr_, x + c * m, y + r * m, m, m);
      }
    }
    // All the squares form one path and are filled at once.
    cairo_fill(cr_);
  }

  void showPage() { cairo_show_page(cr_); }

  // Most cells are one short line: their characters' widths, each measured once, tell it without
  // shaping the text. Kerning may shift a line by a fraction of a point; the margin covers it.
  bool surelyFits(Styl style, std::string_view text, double width) {
    // False does not mean the text is too wide, only that wrap() must ask pango.
    auto& advances = advances_[static_cast<size_t>(style)];
    double sum = 0;
    for (size_t i = 0; i < text.size();) {
      const auto lead = static_cast<unsigned char>(text[i]);
      // The length of a UTF-8 character is told by its first byte: 1 below 0x80, then 2, 3 or 4.
      const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      // Control characters such as a line break or tab need real layout. A stray continuation byte
      // or a character cut off at the end is left to pango, which replaces invalid bytes.
      if (lead < 0x20 || (lead >= 0x80 && lead < 0xC0) || i + length > text.size()) return false;
      const std::string_view character = text.substr(i, length);
      auto it = advances.find(character);
      if (it == advances.end()) {
        // Checked before the width is stored, so the cache holds valid characters only.
        if (!g_utf8_validate(character.data(), static_cast<gssize>(length), nullptr)) return false;
        it = advances.emplace(std::string(character), advanceOf(style, character)).first;
      }
      sum += it->second;
      i += length;
    }
    // Widths adding up to 100 points need 103 points of room to count as fitting.
    return sum * 1.02 + 1 <= width;
  }

  cairo_surface_t* surface() const { return surface_; }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
  PangoContext* context_;
  std::array<PangoLayout*, kFonts.size()> layouts_{};
  std::array<double, kFonts.size()> lineHeight_{};
  std::array<std::map<std::string, double, std::less<>>, kFonts.size()> advances_;

  double advanceOf(Styl style, std::string_view character) {
    PangoLayout* layout = layouts_[static_cast<size_t>(style)];
    pango_layout_set_width(layout, -1);
    pango_layout_set_text(layout, character.data(), static_cast<int>(character.size()));
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return static_cast<double>(logical.width) / PANGO_SCALE;
  }
};

// A row with its cells broken into lines; next: the first line not yet on a page (a split row).
struct PdfPages::Placed {
  // Points at the caller's row, so the rows given to layOut() must outlive the result.
  const Row* row;
  std::vector<std::vector<std::string>> lines;
  // The line count of the tallest cell; pitch is the largest line height among the cells, so lines
  // of mixed styles share one grid across the row.
  size_t lineCount = 1;
  double pitch = 0;
  size_t next = 0;
};

PdfPages::PdfPages(Orientacja orientation, std::string headerLeft, std::string headerRight, std::string title)
    : orientation_(orientation),
      headerLeft_(std::move(headerLeft)),
      headerRight_(std::move(headerRight)),
      title_(std::move(title)) {
  // A PDF stream without a write function discards its output, which leaves a surface good for
  // measuring only.
  measure_ = std::make_unique<Typesetter>(cairo_pdf_surface_create_for_stream(
      nullptr, nullptr, pageWidth(orientation_), pageHeight(orientation_)));
  ops_ = std::tmpfile();
  // The constructor does not throw for this. The write methods then do nothing, and finish()
  // returns false because error_ is set.
  if (!ops_) error_ = "Nie można utworzyć pliku tymczasowego wydruku";
  const double third = width() / 3;
  // The left header gets two thirds of the width and the right one a third. The taller of the two
  // decides where the body starts on every page.
  headerLeftLines_ = measure_->wrap(Styl::Maly, headerLeft_, 2 * third - 2 * kCellPadX);
  headerRightLines_ = measure_->wrap(Styl::Maly, headerRight_, third - 2 * kCellPadX);
  const double band = static_cast<double>(std::max(headerLeftLines_.size(), headerRightLines_.size())) *
                      measure_->lineHeight(Styl::Maly);
  bodyTop_ = kMarginTopBottom + band + kBandGap;
  // Leaves one small line under the body for the page number.
  bodyBottom_ = pageHeight(orientation_) - kMarginTopBottom - measure_->lineHeight(Styl::Maly) - kBandGap;
}

PdfPages::~PdfPages() {
  if (ops_) std::fclose(ops_);
}

double PdfPages::width() const { return pageWidth(orientation_) - 2 * kMarginSide; }

std::vector<PdfPages::Placed> PdfPages::layOut(const std::vector<Row>& rows) {
  std::vector<Placed> placed;
  placed.reserve(rows.size());
  for (const Row& row : rows) {
    Placed p{&row, {}, 1, 0, 0};
    for (const Cell& cell : row.cells) {
      p.lines.push_back(measure_->wrap(cell.style, cell.text, cell.width - 2 * kCellPadX));
      p.lineCount = std::max(p.lineCount, p.lines.back().size());
      p.pitch = std::max(p.pitch, measure_->lineHeight(cell.style));
    }
    // A row without cells still takes one line of the ordinary height; a zero pitch would make
    // place() divide by zero.
    if (p.pitch == 0) p.pitch = measure_->lineHeight(Styl::Zwykly);
    placed.push_back(std::move(p));
  }
  return placed;
}

double PdfPages::heightOf(const std::vector<Placed>& rows) const {
  double height = 0;
  // Counts only lines not yet placed: three lines at pitch 10 take 33 points with the padding
  // above and below.
  for (const Placed& p : rows) height += static_cast<double>(p.lineCount - p.next) * p.pitch + 2 * kRowPadY;
  return height;
}

void PdfPages::add(const Row& row) {
  // The copy must live until place() returns, because the Placed row points into it.
  const std::vector<Row> rows{row};
  std::vector<Placed> placed = layOut(rows);  // points into rows
  place(placed.front());
}

void PdfPages::addTogether(const std::vector<Row>& rows) {
  std::vector<Placed> placed = layOut(rows);
  const double height = heightOf(placed);
  // Starts a new page only when the group does not fit in what is left but would fit under the
  // repeated rows of a fresh page. A group taller than that is not held together and flows from
  // here row by row.
  if (pageOpen_ && pageHasRows_ && height > bodyBottom_ - y_ && height <= bodyBottom_ - repeatedBottom_) {
    endPage();
  }
  for (Placed& p : placed) place(p);
}

void PdfPages::space(double points) {
  // Space between pages is dropped, so a page does not begin with a gap left over from the one
  // before.
  if (!pageOpen_) return;
  y_ += points;
  if (y_ >= bodyBottom_) endPage();
}

void PdfPages::rule() {
  if (!pageOpen_) beginPage();
  // With no room left the page ends and the line is not drawn, as the page break itself separates
  // the parts.
  if (y_ + 2 > bodyBottom_) {
    endPage();
    return;
  }
  writeRule(0, width(), y_ + 1);
  y_ += 2;
  pageHasRows_ = true;
}

void PdfPages::image(const Obraz& obraz, double x, double side, std::string_view label) {
  const double labelHeight = label.empty() ? 0 : measure_->lineHeight(Styl::Maly) + 2 * kRowPadY;
  const double need = side + 2 * kRowPadY + labelHeight;
  if (!pageOpen_) beginPage();
  // Moves on only when the page already has body rows; on a fresh page the picture is drawn even
  // if too tall, since another page would offer no more room.
  if (need > bodyBottom_ - y_ && pageHasRows_) endPage();
  if (!pageOpen_) beginPage();
  writeImage(obraz, x, y_ + kRowPadY, side);
  y_ += side + 2 * kRowPadY;
  if (!label.empty()) {
    writeText(x, y_, side, Wyrownanie::DoSrodka, Styl::Maly, label);
    y_ += labelHeight;
  }
  pageHasRows_ = true;
}

// Takes effect from the next page begun; a page already open keeps the rows it started with.
void PdfPages::setRepeated(std::vector<Row> rows) { repeated_ = std::move(rows); }

// Puts a row on as many pages as it needs, and p.next remembers how far it got. Each pass emits at
// least one line or leaves a page that has rows for a fresh one, so the loop ends.
void PdfPages::place(Placed& p) {
  for (;;) {
    if (!pageOpen_) beginPage();
    const size_t remaining = p.lineCount - p.next;
    const double need = static_cast<double>(remaining) * p.pitch + 2 * kRowPadY;
    const double room = bodyBottom_ - y_;
    size_t lines = remaining;
    if (need > room) {
      // repeatedBottom_ was measured on the current page and stands in for the height that the
      // repeated rows will take on the next.
      if (pageHasRows_ && need <= bodyBottom_ - repeatedBottom_) {  // whole on the next page
        endPage();
        continue;
      }
      // Taller than a page: as many lines as fit here, the rest on the next pages.
      const double fit = std::floor((room - 2 * kRowPadY) / p.pitch);
      if (fit < 1 && pageHasRows_) {
        endPage();
        continue;
      }
      // At least one line goes on a page without body rows even if it does not fit; otherwise a
      // row under very tall repeated rows would never be placed.
      lines = static_cast<size_t>(std::max(fit, 1.0));
    }
    emit(p, lines);
    if (p.next == p.lineCount) return;
    endPage();
  }
}

// Queues the next `lines` lines of the row at y_ and moves y_ and p.next past them. A row split
// over pages gets its upper rule with the first part and its lower rule with the last.
void PdfPages::emit(Placed& p, size_t lines) {
  const Row& row = *p.row;
  // The rules span from the leftmost cell edge to the rightmost. These starting values make a row
  // without cells get a rule over the full width.
  double x1 = width(), x2 = 0;
  for (const Cell& cell : row.cells) {
    x1 = std::min(x1, cell.x);
    x2 = std::max(x2, cell.x + cell.width);
  }
  if (row.ruleAbove && p.next == 0) writeRule(x1, x2, y_);
  for (size_t c = 0; c < row.cells.size(); ++c) {
    const Cell& cell = row.cells[c];
    const auto& cellLines = p.lines[c];
    // Shorter cells run out of lines first and leave blank space. Subtracting p.next puts the
    // first line of a continued part at the top of its page.
    for (size_t k = p.next; k < p.next + lines && k < cellLines.size(); ++k) {
      if (cellLines[k].empty()) continue;
      writeText(cell.x + kCellPadX, y_ + kRowPadY + static_cast<double>(k - p.next) * p.pitch,
                cell.width - 2 * kCellPadX, cell.align, cell.style, cellLines[k]);
    }
  }
  y_ += static_cast<double>(lines) * p.pitch + 2 * kRowPadY;
  p.next += lines;
  if (row.ruleBelow && p.next == p.lineCount) writeRule(x1, x2, y_);
  // Repeated rows must not count as body rows. If they did, place() could end page after page that
  // held nothing but the headings.
  if (!placingRepeated_) pageHasRows_ = true;
}

void PdfPages::beginPage() {
  ++pages_;
  pageOpen_ = true;
  pageHasRows_ = false;
  y_ = bodyTop_;
  placingRepeated_ = true;
  // Emitted directly and whole, not through place(), which would call beginPage() and endPage()
  // again from in here.
  for (Placed& p : layOut(repeated_)) emit(p, p.lineCount);
  placingRepeated_ = false;
  repeatedBottom_ = y_;
}

// Only marks the end. The next page is begun when something is put on it, so no blank page follows
// the last row, and calling this twice is harmless.
void PdfPages::endPage() {
  if (!pageOpen_) return;
  if (ops_ && std::fputc(kPageEnd, ops_) == EOF) error_ = "Nie można zapisać pliku tymczasowego wydruku";
  pageOpen_ = false;
}

void PdfPages::writeText(double x, double y, double width, Wyrownanie align, Styl style,
                         std::string_view text) {
  if (!ops_) return;
  // Callers count x from the body's left edge and the margin is added here. A failed write is kept
  // in error_ and stops the printout in finish().
  const TextOp op{x + kMarginSide,
                  y,
                  width,
                  static_cast<std::uint8_t>(align),
                  static_cast<std::uint8_t>(style),
                  static_cast<std::uint32_t>(text.size())};
  if (std::fputc(kText, ops_) == EOF || std::fwrite(&op, sizeof op, 1, ops_) != 1 ||
      std::fwrite(text.data(), 1, text.size(), ops_) != text.size()) {
    error_ = "Nie można zapisać pliku tymczasowego wydruku";
  }
}

void PdfPages::writeRule(double x1, double x2, double y) {
  if (!ops_) return;
  const RuleOp op{x1 + kMarginSide, x2 + kMarginSide, y};
  if (std::fputc(kRule, ops_) == EOF || std::fwrite(&op, sizeof op, 1, ops_) != 1) {
    error_ = "Nie można zapisać pliku tymczasowego wydruku";
  }
}

void PdfPages::writeImage(const Obraz& obraz, double x, double y, double side) {
  if (!ops_) return;
  const auto modules = static_cast<std::uint32_t>(obraz.bok);
  const ImageOp op{x + kMarginSide, y, side, modules};
  // One byte for each module. If moduly is shorter than the square, the rest stays white.
  std::vector<std::uint8_t> black(static_cast<size_t>(modules) * modules, 0);
  for (size_t i = 0; i < black.size() && i < obraz.moduly.size(); ++i) black[i] = obraz.moduly[i] ? 1 : 0;
  if (std::fputc(kImage, ops_) == EOF || std::fwrite(&op, sizeof op, 1, ops_) != 1 ||
      std::fwrite(black.data(), 1, black.size(), ops_) != black.size()) {
    error_ = "Nie można zapisać pliku tymczasowego wydruku";
  }
}

// Drawn in finish() and not while rows are added, because "Strona 1 z 3" needs the final page
// count. This is why the pages wait in a temporary file first.
void PdfPages::drawFrame(Typesetter& page, int number) const {
  const double lh = measure_->lineHeight(Styl::Maly);
  const double third = width() / 3;
  for (size_t i = 0; i < headerLeftLines_.size(); ++i) {
    page.draw(Styl::Maly, Wyrownanie::DoLewej, kMarginSide + kCellPadX,
              kMarginTopBottom + static_cast<double>(i) * lh, 2 * third - 2 * kCellPadX, headerLeftLines_[i]);
  }
  for (size_t i = 0; i < headerRightLines_.size(); ++i) {
    page.draw(Styl::Maly, Wyrownanie::DoPrawej, kMarginSide + 2 * third + kCellPadX,
              kMarginTopBottom + static_cast<double>(i) * lh, third - 2 * kCellPadX, headerRightLines_[i]);
  }
  page.rule(kMarginSide, kMarginSide + width(), bodyTop_ - kBandGap / 2);
  page.rule(kMarginSide, kMarginSide + width(), bodyBottom_ + kBandGap / 2);
  page.draw(Styl::Maly, Wyrownanie::DoPrawej, kMarginSide + kCellPadX, bodyBottom_ + kBandGap,
            width() - 2 * kCellPadX, "Strona " + std::to_string(number) + " z " + std::to_string(pages_));
}

bool PdfPages::finish(const std::string& path) {
  endPage();
  // A printout with nothing in it still gives one page, with its header and any repeated rows.
  if (pages_ == 0) {
    beginPage();
    endPage();
  }
  // A temporary file that could not be made has set error_, so ops_ is not null past this point.
  if (!error_.empty()) return false;
  // The file was being written; it must be flushed and set back to its start before it can be
  // read.
  if (std::fflush(ops_) != 0 || std::fseek(ops_, 0, SEEK_SET) != 0) {
    error_ = "Nie można odczytać pliku tymczasowego wydruku";
    return false;
  }
  cairo_surface_t* surface =
      cairo_pdf_surface_create(path.c_str(), pageWidth(orientation_), pageHeight(orientation_));
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title_.c_str());
  {
    // The Typesetter drops one reference at the end of this block, so it gets its own. The surface
    // is still needed below to finish the file and read its status.
    Typesetter page(cairo_surface_reference(surface));
    int number = 1;
    bool newPage = true;
    std::string text;
    // Replays the queued operations in order. The page count is tested before a byte is read, so
    // reading stops right after the last page's end mark.
    for (int kind; number <= pages_ && (kind = std::fgetc(ops_)) != EOF;) {
      // The frame is drawn at a page's first operation. On an empty page that is the end mark
      // itself, so such a page has its header and number too.
      if (newPage) {
        drawFrame(page, number);
        newPage = false;
      }
      if (kind == kText) {
        TextOp op;
        if (std::fread(&op, sizeof op, 1, ops_) != 1) break;
        text.resize(op.length);
        if (std::fread(text.data(), 1, op.length, ops_) != op.length) break;
        page.draw(static_cast<Styl>(op.style), static_cast<Wyrownanie>(op.align), op.x, op.y, op.width, text);
      } else if (kind == kImage) {
        ImageOp op;
        if (std::fread(&op, sizeof op, 1, ops_) != 1) break;
        std::vector<std::uint8_t> black(static_cast<size_t>(op.modules) * op.modules);
        if (std::fread(black.data(), 1, black.size(), ops_) != black.size()) break;
        page.image(op.x, op.y, op.side, op.modules, black);
      } else if (kind == kRule) {
        RuleOp op;
        if (std::fread(&op, sizeof op, 1, ops_) != 1) break;
        page.rule(op.x1, op.x2, op.y);
      } else {
        page.showPage();
        ++number;
        newPage = true;
      }
    }
    // A read cut short leaves the loop before the last page was shown, so `number` has not passed
    // pages_.
    if (number <= pages_) error_ = "Nie można odczytać pliku tymczasowego wydruku";
  }
  // Finishing writes out the rest of the PDF, so a full disk may show only in the status read
  // after it, and that must be read before the surface is released.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (error_.empty() && status != CAIRO_STATUS_SUCCESS) {
    error_ = "Nie można zapisać wydruku w pliku " + path;
  }
  if (!error_.empty()) {
    // A half-written file is not left behind. The error code form keeps a failed removal from
    // throwing over the error already recorded.
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return false;
  }
  return true;
}

}  // namespace platform
