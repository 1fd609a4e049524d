// The browsers' grid and their two views. Rows are 20 pixels high, as the model counts its page from
// the browser's height: what the grid paints is exactly the page the model loaded.
#include "platform/desktop/BrowserView.h"

#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QUrl>
#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/desktop/WindowView.h"
#include "platform/services/Diagnostyka.h"
#include "platform/ui/DRAGANDDROP.h"
#include "platform/ui/Kolumna.h"
#include "platform/ui/Obrazki.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/ShownValue.h"

namespace platform {

QColor ColourOf(const Value& number) {
  if (!number.isNumber()) return {};
  const long long n = number.toInt();
  static const QColor kPalette[16] = {{0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                                      {128, 0, 0},     {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
                                      {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                                      {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
  if (n >= 0 && n < 16) return kPalette[n];
  constexpr long long kRgb = 16777216;
  if (n < kRgb || n >= 2 * kRgb) return {};
  const long long rgb = n - kRgb;
  return {static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
          static_cast<int>((rgb >> 16) & 0xFF)};
}

namespace {

constexpr int kRowHeight = 20;
constexpr int kGutter = 14;  // the marks' column at the left

// What one paint of a grid shows.
struct GridColumn {
  QStringList heading;
  int width = 0;  // in characters
  bool right = false;
  bool frozen = false;  // stays in sight when the others scroll sideways (only the first ones are)
};
struct GridRow {
  std::vector<QString> cells;
  QColor foreground, background;
  std::vector<QColor> cellBackgrounds;  // a cell's own background where valid (array browsers)
  bool current = false;
  bool marked = false;
};
struct GridPage {
  std::vector<GridColumn> columns;
  std::vector<GridRow> rows;
  std::vector<QString> footer;  // a total or nothing per column; empty: no footer
  int currentColumn = -1;       // a cell cursor: its column (-1: the whole row is the cursor)
  QString fault;                // what went wrong reading the rows
};

// The paths of the files a drag carries; nothing when it carries no file or something else besides.
std::optional<std::vector<std::string>> LocalFiles(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().isEmpty()) return std::nullopt;
  std::vector<std::string> files;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) return std::nullopt;
    files.push_back(url.toLocalFile().toStdString());
  }
  return files;
}

// Numbers ("N") and amounts ("Z") stand at the right; an amount shows its grosze ("1 230,00").
bool Amount(const Kolumna& column) { return column.type() == "Z"; }
GridColumn ColumnOf(const Kolumna& column, bool frozen) {
  return {QtText(column.heading()).split(u'\r'), column.width(), column.type() == "N" || Amount(column),
          frozen};
}
QString CellOf(const Kolumna& column, const Value& value) {
  return QtText(ShownCell(value, Amount(column) ? 2 : 0));
}

// The grid: paints a page it is given and hands the user's keys, clicks and wheel to its view.
class Grid : public QAbstractScrollArea {
 public:
  explicit Grid(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setAutoFillBackground(true);
    QObject::connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(),
                     [this] { viewport()->update(); });
  }
  int headingLines = 1;
  std::function<GridPage()> read;
  std::function<bool(QKeyEvent&)> key;
  // A row of the page and a column (-1: none), from 0.
  std::function<void(int row, int column, bool twice)> clicked;
  std::function<void(int rows)> wheel;             // rows to move, down when positive
  std::function<void(int column)> headingClicked;  // a column of the page, from 0
  // Files dragged over the grid: whether it takes them, and the drop.
  std::function<bool(const std::vector<std::string>&)> takes;
  std::function<void(const std::vector<std::string>&)> dropped;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override { offer(*event); }
  void dragMoveEvent(QDragMoveEvent* event) override { offer(*event); }
  void dropEvent(QDropEvent* event) override {
    const auto files = LocalFiles(event->mimeData());
    if (!files || !takes || !takes(*files) || !dropped) return;
    event->acceptProposedAction();
    dropped(*files);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(viewport());
    const GridPage page = read ? read() : GridPage{};
    const QFontMetrics metrics = fontMetrics();
    const QPalette& colours = palette();
    const int headingHeight = kRowHeight * std::max(1, headingLines);
    const int width = viewport()->width();
    const int height = viewport()->height();
    // Columns wider than the grid scroll sideways; the marks' column and the frozen ones stay.
    placeColumns(page);
    const QRect frozenArea(kGutter, 0, frozenEdge_ - kGutter, height);
    const QRect scrolledArea(frozenEdge_, 0, std::max(0, width - frozenEdge_), height);
    auto clipTo = [&](size_t c) { painter.setClipRect(c < frozen_ ? frozenArea : scrolledArea); };
    auto cellText = [&](const QRect& cell, const QString& text, bool right) {
      painter.drawText(cell.adjusted(4, 0, -4, 0),
                       static_cast<int>(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft)),
                       metrics.elidedText(text, Qt::ElideRight, cell.width() - 8));
    };

    // Heading.
    painter.fillRect(0, 0, width, headingHeight, colours.button());
    for (size_t c = 0; c < page.columns.size(); ++c) {
      clipTo(c);
      painter.setPen(colours.buttonText().color());
      const QStringList& lines = page.columns[c].heading;
      for (int l = 0; l < lines.size() && l < std::max(1, headingLines); ++l) {
        cellText(QRect(left_[c], l * kRowHeight, widths_[c], kRowHeight), lines[l], page.columns[c].right);
      }
      painter.setPen(colours.mid().color());
      painter.drawLine(left_[c] + widths_[c] - 1, 0, left_[c] + widths_[c] - 1, headingHeight - 1);
    }
    painter.setClipping(false);
    painter.setPen(colours.mid().color());
    painter.drawLine(0, headingHeight - 1, width, headingHeight - 1);

    // Rows.
    int y = headingHeight;
    for (const GridRow& row : page.rows) {
      QColor background = row.background.isValid() ? row.background : colours.base().color();
      QColor foreground = row.foreground.isValid() ? row.foreground : colours.text().color();
      const bool rowCursor = row.current && page.currentColumn < 0;
      if (rowCursor) {
        background = colours.color(hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight);
        foreground =
            colours.color(hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::HighlightedText);
      }
      painter.fillRect(0, y, width, kRowHeight, background);
      painter.setPen(foreground);
      if (row.marked)
        painter.drawText(QRect(0, y, kGutter, kRowHeight), Qt::AlignCenter, QStringLiteral("✓"));
      for (size_t c = 0; c < page.columns.size() && c < row.cells.size(); ++c) {
        clipTo(c);
        const QRect cell(left_[c], y, widths_[c], kRowHeight);
        if (row.current && static_cast<int>(c) == page.currentColumn) {
          painter.fillRect(cell, colours.highlight());
          painter.setPen(colours.highlightedText().color());
          cellText(cell, row.cells[c], page.columns[c].right);
          painter.setPen(foreground);
        } else {
          if (!rowCursor && c < row.cellBackgrounds.size() && row.cellBackgrounds[c].isValid())
            painter.fillRect(cell, row.cellBackgrounds[c]);
          cellText(cell, row.cells[c], page.columns[c].right);
        }
      }
      painter.setClipping(false);
      y += kRowHeight;
    }
    painter.fillRect(0, y, width, height - y, colours.base());

    // Footer: the totals under their columns, "Razem" in the first column in sight that has none.
    if (!page.footer.empty()) {
      const int top = height - kRowHeight;
      painter.fillRect(0, top, width, kRowHeight, colours.button());
      painter.setPen(colours.mid().color());
      painter.drawLine(0, top, width, top);
      painter.setPen(colours.buttonText().color());
      for (size_t c = 0; c < page.columns.size() && c < page.footer.size(); ++c) {
        clipTo(c);
        cellText(QRect(left_[c], top, widths_[c], kRowHeight), page.footer[c], page.columns[c].right);
      }
      painter.setClipping(false);
      if (const std::optional<QRect> label = footerLabel(page, top)) {
        cellText(*label, QStringLiteral("Razem"), false);
      }
    }
    tellWhatIsInSight(page, height - kRowHeight);
    if (frozen_ > 0) {
      painter.setPen(colours.dark().color());
      painter.drawLine(frozenEdge_ - 1, 0, frozenEdge_ - 1, height);
    }
    if (!page.fault.isEmpty()) {
      painter.setPen(QColor(160, 0, 0));
      painter.drawText(viewport()->rect().adjusted(kGutter, headingHeight, 0, 0),
                       Qt::AlignLeft | Qt::TextWordWrap, page.fault);
    }
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (key && key(*event)) return;
    // Left and Right scroll the columns, a column's worth at a time.
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
      QScrollBar* bar = horizontalScrollBar();
      bar->setValue(bar->value() + (event->key() == Qt::Key_Right ? 1 : -1) * bar->singleStep());
      return;
    }
    QAbstractScrollArea::keyPressEvent(event);
  }
  void mousePressEvent(QMouseEvent* event) override { click(*event, false); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { click(*event, true); }
  void wheelEvent(QWheelEvent* event) override {
    // A sideways wheel, or the wheel with Shift, scrolls the columns.
    QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ShiftModifier) delta = QPoint(delta.y(), 0);
    if (delta.x() != 0) {
      QScrollBar* bar = horizontalScrollBar();
      bar->setValue(bar->value() - delta.x() / 120 * bar->singleStep());
    }
    const int steps = delta.y() / 40;  // three rows a notch
    if (steps != 0 && wheel) wheel(-steps);
    event->accept();
  }
  void focusInEvent(QFocusEvent* event) override {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
  }

 private:
  // Where each column is painted: its width, counted in characters (digits, the widest of the usual
  // ones, set it), and its left edge, the frozen ones from the marks' column on, the others after them,
  // moved by the sideways scroll bar, whose range this sets.
  void placeColumns(const GridPage& page) {
    const QFontMetrics metrics = fontMetrics();
    const int charWidth = std::max({1, metrics.averageCharWidth(), metrics.horizontalAdvance(u'0')});
    widths_.clear();
    left_.clear();
    frozen_ = 0;
    frozenEdge_ = kGutter;
    int total = kGutter;
    for (const GridColumn& column : page.columns) {
      int w = column.width * charWidth + 8;
      for (const QString& line : column.heading) w = std::max(w, metrics.horizontalAdvance(line) + 8);
      widths_.push_back(w);
      total += w;
      if (column.frozen && frozen_ == widths_.size() - 1) {
        ++frozen_;
        frozenEdge_ += w;
      }
    }
    const int width = viewport()->width();
    QScrollBar* bar = horizontalScrollBar();
    const int range = std::max(0, total - width);
    const int step = std::max(1, width - frozenEdge_);
    if (bar->maximum() != range || bar->pageStep() != step) {
      // Unblocked: the range is what shows or hides the bar.
      bar->setRange(0, range);
      bar->setPageStep(step);
      bar->setSingleStep(std::max(20, widths_.empty() ? 0 : total / static_cast<int>(widths_.size())));
    }
    int x = kGutter;
    for (size_t c = 0; c < widths_.size(); ++c) {
      if (c == frozen_) x -= bar->value();
      left_.push_back(x);
      x += widths_[c];
    }
  }
  // What a user sees of the columns, for those who cannot look at the pixels (the desktop's tests): the
  // property "kolumny" holds the headings (lines joined by blanks) of the columns at least half in sight,
  // "krawedzie" where each of them begins in sight, "stopka" the footer's texts in sight, "wiersze" the
  // rows painted, each its cells' texts (every column's, in sight or scrolled away) joined by " | ", and
  // "sumy" the footer's texts of every column so.
  void tellWhatIsInSight(const GridPage& page, int footerTop) {
    QStringList rows;
    for (const GridRow& row : page.rows) {
      QStringList cells;
      for (const QString& cell : row.cells) cells << cell;
      rows << cells.join(QStringLiteral(" | "));
    }
    setProperty("wiersze", rows);
    setProperty("sumy", QStringList(page.footer.begin(), page.footer.end()));
    QStringList headings;
    QVariantList edges;
    QStringList footer;
    const int right = viewport()->width();
    for (size_t c = 0; c < page.columns.size(); ++c) {
      const int from = std::max(left_[c], c < frozen_ ? kGutter : frozenEdge_);
      const int to = std::min(left_[c] + widths_[c], c < frozen_ ? frozenEdge_ : right);
      if (2 * (to - from) < widths_[c]) continue;
      headings << page.columns[c].heading.join(u' ');
      edges << from;
      if (c < page.footer.size() && !page.footer[c].isEmpty()) footer << page.footer[c];
    }
    if (!page.footer.empty() && footerLabel(page, footerTop)) footer.prepend(QStringLiteral("Razem"));
    setProperty("kolumny", headings);
    setProperty("krawedzie", edges);
    setProperty("stopka", footer);
  }
  // The column painted at x, from 0; -1 for none (the marks' column, past the last one).
  int columnAt(int x) const {
    for (size_t c = 0; c < left_.size(); ++c) {
      const bool inPart = c < frozen_ ? x < frozenEdge_ : x >= frozenEdge_;
      if (inPart && x >= left_[c] && x < left_[c] + widths_[c]) return static_cast<int>(c);
    }
    return -1;
  }
  // The footer's "Razem": from the first frozen column, or else from the left edge of what is in sight,
  // over the columns without a total that follow; nothing when a total stands there.
  std::optional<QRect> footerLabel(const GridPage& page, int top) const {
    const int first = frozen_ > 0 ? 0 : columnAt(frozenEdge_);
    if (first < 0) return std::nullopt;
    const size_t c = static_cast<size_t>(first);
    const bool frozen = c < frozen_;
    const int from = frozen ? left_[c] : std::max(left_[c], frozenEdge_);
    int to = from;
    for (size_t k = c; k < page.footer.size() && (k < frozen_) == frozen && page.footer[k].isEmpty(); ++k)
      to = left_[k] + widths_[k];
    to = std::min(to, frozen ? frozenEdge_ : viewport()->width());
    if (to - from < fontMetrics().horizontalAdvance(QStringLiteral("Razem")) + 8) return std::nullopt;
    return QRect(from, top, to - from, kRowHeight);
  }
  // A drag is taken only when every file it carries is of a kind the browser takes.
  void offer(QDropEvent& event) {
    const auto files = LocalFiles(event.mimeData());
    if (files && takes && takes(*files)) {
      event.acceptProposedAction();
    } else {
      event.ignore();
    }
  }
  void click(QMouseEvent& event, bool twice) {
    setFocus(Qt::MouseFocusReason);
    const int y = static_cast<int>(event.position().y()) - kRowHeight * std::max(1, headingLines);
    if (y < 0) {
      const int column = columnAt(static_cast<int>(event.position().x()));
      if (column >= 0 && headingClicked && event.button() == Qt::LeftButton && !twice) headingClicked(column);
      return;
    }
    if (clicked) clicked(y / kRowHeight, columnAt(static_cast<int>(event.position().x())), twice);
  }

  // As the last paint placed the columns.
  std::vector<int> widths_;
  std::vector<int> left_;
  size_t frozen_ = 0;         // how many of the first columns are frozen
  int frozenEdge_ = kGutter;  // where the scrolled columns begin
};

// Where the table browser's cursor stands, as far as the moves tell it: the scroll bar shows it.
enum class Place { Top, Middle, End };

class TableBrowserView : public ControlView {
 public:
  TableBrowserView(WindowView& window, PROSTAPRZEGLADARKA& browser, QWidget* parent)
      : ControlView(window, browser, new Grid(parent)), browser_(browser) {
    auto* grid = this->grid();
    grid->read = [this] { return readPage(); };
    grid->key = [this](QKeyEvent& event) { return key(event); };
    grid->clicked = [this](int row, int /*column*/, bool twice) {
      if (row < 0 || row >= static_cast<int>(shown_.size())) return;
      const long long recno = shown_[row];
      act([this, recno, twice] {
        if (recno != browser_.current()) browser_.idzDoRekordu(recno);
        if (twice) browser_.select();
      });
      place_ = Place::Middle;
    };
    grid->wheel = [this](int rows) { move(rows > 0, std::abs(rows)); };
    // A click on a heading lists the rows in that column's order, where the column has one.
    grid->headingClicked = [this](int column) {
      if (column < 0 || column >= static_cast<int>(visible_.size())) return;
      const int model = static_cast<int>(visible_[column]) + 1;
      act([this, model] { browser_.przesortuj(model); });
      place_ = Place::Middle;
      showPlace();
    };
    grid->takes = [this](const std::vector<std::string>& files) {
      const DRAGANDDROP* target = browser_.celUpuszczania();
      return target && target->przyjmuje(files);
    };
    grid->dropped = [this](const std::vector<std::string>& files) { act([&] { browser_.upusc(files); }); };
    grid->setAcceptDrops(true);
    grid->viewport()->setAcceptDrops(true);
    QScrollBar* bar = grid->verticalScrollBar();
    bar->setRange(0, 100);
    bar->setPageStep(10);
    QObject::connect(bar, &QScrollBar::actionTriggered, window.guard(),
                     [this](int action) { scrolled(action); });
  }
  void refresh() override {
    grid()->headingLines = browser_.Wiersze;
    ControlView::refresh();
    rowsChanged();
  }
  void rowsChanged() override {
    grid()->viewport()->update();
    showPlace();
  }
  bool takesFocus() const override { return true; }
  bool ownsEnter() const override { return true; }

 private:
  Grid* grid() const { return static_cast<Grid*>(widget()); }

  // The page as the model holds it. Reading may load the page, which moves the browser's work area: the
  // work area selected and the row it stood on are put back, so a paint in the middle of the program's
  // own walk (behind a question or a progress window) changes nothing under it.
  GridPage readPage() {
    GridPage page;
    shown_.clear();
    if (!window().live()) return page;
    try {
      KontekstZbioru keep;  // the area selected before is selected again
      const int area = browser_.workArea();
      long long standing = 0;
      if (area > 0) {
        Wybierz(area);
        standing = RecNo();
      }
      const long long readBefore = browser_.rowsRead() + browser_.rowsSummed();
      const auto& columns = browser_.columns();
      std::vector<size_t>& visible = visible_;
      visible.clear();
      for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i]->hidden()) continue;
        visible.push_back(i);
        page.columns.push_back(ColumnOf(*columns[i], static_cast<int>(i) < browser_.leftFrozen()));
      }
      for (const PROSTAPRZEGLADARKA::Row& row : browser_.rows()) {
        GridRow out;
        for (size_t i : visible)
          out.cells.push_back(i < row.cells.size() ? CellOf(*columns[i], row.cells[i]) : QString());
        if (row.colors.isArray()) {
          const Array& pair = row.colors.asArray();
          if (!pair.empty()) out.foreground = ColourOf(pair[0]);
          if (pair.size() > 1) out.background = ColourOf(pair[1]);
        }
        out.current = row.recno == browser_.current();
        out.marked = browser_.isMarked(row.recno);
        page.rows.push_back(std::move(out));
        shown_.push_back(row.recno);
      }
      if (std::any_of(columns.begin(), columns.end(), [](const auto& c) { return c->summed(); })) {
        const std::vector<Value>& totals = browser_.stopka();
        for (size_t i : visible) {
          const Value& total = totals[i];
          page.footer.push_back(total.isNumber() ? QtText(ShownCell(total, 2)) : QString());
        }
      }
      if (area > 0 && standing != 0 && browser_.rowsRead() + browser_.rowsSummed() != readBefore) {
        Wybierz(area);
        if (RecNo() != standing) GoTo(standing);
      }
    } catch (const std::exception& error) {
      Diagnostyka::raportujBlad(error);
      page.fault = QtText(error.what());
    }
    return page;
  }

  // A move of the cursor; the scroll bar learns from it whether the cursor reached an end.
  void move(bool downward, int rows) {
    const long long before = browser_.current();
    act([&] { downward ? browser_.down(rows) : browser_.up(rows); });
    if (browser_.current() == before) {
      place_ = downward ? Place::End : Place::Top;
    } else {
      place_ = Place::Middle;
    }
    showPlace();
  }
  void jump(bool toEnd) {
    act([&] { toEnd ? browser_.skoczNaKoniec() : browser_.skoczNaPoczatek(); });
    place_ = toEnd ? Place::End : Place::Top;
    showPlace();
  }
  bool key(QKeyEvent& event) {
    switch (event.key()) {
      case Qt::Key_Down:
        move(true, 1);
        return true;
      case Qt::Key_Up:
        move(false, 1);
        return true;
      case Qt::Key_PageDown:
        move(true, browser_.pageSize());
        return true;
      case Qt::Key_PageUp:
        move(false, browser_.pageSize());
        return true;
      case Qt::Key_Home:
        jump(false);
        return true;
      case Qt::Key_End:
        jump(true);
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        act([this] { browser_.select(); });
        return true;
      default:
        return false;
    }
  }
  void scrolled(int action) {
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd:
        move(true, 1);
        break;
      case QAbstractSlider::SliderSingleStepSub:
        move(false, 1);
        break;
      case QAbstractSlider::SliderPageStepAdd:
        move(true, browser_.pageSize());
        break;
      case QAbstractSlider::SliderPageStepSub:
        move(false, browser_.pageSize());
        break;
      case QAbstractSlider::SliderToMinimum:
        jump(false);
        break;
      case QAbstractSlider::SliderToMaximum:
        jump(true);
        break;
      case QAbstractSlider::SliderMove: {
        // A dragged box: to either end jumps there; elsewhere the table's size is not known and nothing
        // is read to learn it.
        QScrollBar* bar = grid()->verticalScrollBar();
        if (bar->sliderPosition() <= bar->minimum()) jump(false);
        if (bar->sliderPosition() >= bar->maximum()) jump(true);
        break;
      }
      default:
        break;
    }
    // The slider shows where the cursor is, not where it was dragged.
    QMetaObject::invokeMethod(
        window().guard(), [this] { showPlace(); }, Qt::QueuedConnection);
  }
  void showPlace() {
    QScrollBar* bar = grid()->verticalScrollBar();
    const QSignalBlocker quiet(bar);
    bar->setValue(place_ == Place::Top ? 0 : place_ == Place::End ? 100 : 50);
  }

  PROSTAPRZEGLADARKA& browser_;
  std::vector<long long> shown_;  // the record of each painted row
  std::vector<size_t> visible_;   // the browser's column of each painted one
  Place place_ = Place::Top;
};

class ArrayBrowserView : public ControlView {
 public:
  ArrayBrowserView(WindowView& window, Przegladarka& browser, QWidget* parent)
      : ControlView(window, browser, new Grid(parent)), browser_(browser) {
    auto* grid = this->grid();
    grid->read = [this] { return readPage(); };
    grid->key = [this](QKeyEvent& event) { return key(event); };
    grid->clicked = [this](int row, int column, bool twice) {
      const int position = top_ + row;
      if (position < 1 || position > static_cast<int>(browser_.aArray.size())) return;
      act([this, position, column, twice] {
        if (twice) {
          browser_.wybierzKomorke(position, column + 1);
        } else {
          browser_.oznaczKomorke(position, column + 1);
        }
      });
    };
    grid->wheel = [this](int rows) { scrollTo(top_ + rows); };
    QObject::connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, window.guard(), [this](int value) {
      top_ = value + 1;
      this->grid()->viewport()->update();
    });
  }
  void refresh() override {
    grid()->headingLines = browser_.Wiersze;
    ControlView::refresh();
    rowsChanged();
  }
  void rowsChanged() override {
    const int count = static_cast<int>(browser_.aArray.size());
    const int visible = visibleRows();
    if (browser_.nPos > 0 && browser_.nPos < top_) top_ = browser_.nPos;
    if (browser_.nPos >= top_ + visible) top_ = browser_.nPos - visible + 1;
    top_ = std::clamp(top_, 1, std::max(1, count - visible + 1));
    QScrollBar* bar = grid()->verticalScrollBar();
    const QSignalBlocker quiet(bar);
    bar->setRange(0, std::max(0, count - visible));
    bar->setPageStep(visible);
    bar->setValue(top_ - 1);
    grid()->viewport()->update();
  }
  bool takesFocus() const override { return true; }
  bool ownsEnter() const override { return true; }

 private:
  Grid* grid() const { return static_cast<Grid*>(widget()); }
  int visibleRows() const {
    const int rows = (grid()->viewport()->height() - kRowHeight * std::max(1, browser_.Wiersze)) / kRowHeight;
    return std::max(1, browser_.nWiersze > 0 ? std::min(rows, browser_.nWiersze) : rows);
  }
  void scrollTo(int top) {
    grid()->verticalScrollBar()->setValue(top - 1);  // valueChanged moves top_
  }
  // The rows in sight, each read with its position current as the column blocks expect.
  GridPage readPage() {
    GridPage page;
    if (!window().live()) return page;
    const auto& columns = browser_.columns();
    for (size_t i = 0; i < columns.size(); ++i) {
      page.columns.push_back(ColumnOf(*columns[i], static_cast<int>(i) < browser_.leftFrozen()));
    }
    if (browser_.kursorKomorki()) page.currentColumn = browser_.colPos - 1;
    const int saved = browser_.nPos;
    try {
      const int count = static_cast<int>(browser_.aArray.size());
      for (int position = top_; position <= count && position < top_ + visibleRows(); ++position) {
        browser_.nPos = position;
        GridRow row;
        for (size_t c = 0; c < columns.size(); ++c) {
          const Kolumna& column = *columns[c];
          const Value value = column.evaluate();
          row.cells.push_back(browser_.obrazki(c) ? QtText(ZnakObrazka(value)) : CellOf(column, value));
          const Value kolory = browser_.cellColors(column);
          const Array* para = kolory.isArray() ? &kolory.asArray() : nullptr;
          row.cellBackgrounds.push_back(para && para->size() > 1 ? ColourOf((*para)[1]) : QColor());
        }
        row.current = position == saved;
        page.rows.push_back(std::move(row));
      }
    } catch (const std::exception& error) {
      Diagnostyka::raportujBlad(error);
      page.fault = QtText(error.what());
    }
    browser_.nPos = saved;
    return page;
  }
  bool key(QKeyEvent& event) {
    const int count = static_cast<int>(browser_.aArray.size());
    int target = -1;
    switch (event.key()) {
      case Qt::Key_Down:
        target = browser_.nPos + 1;
        break;
      case Qt::Key_Up:
        target = browser_.nPos - 1;
        break;
      case Qt::Key_PageDown:
        target = browser_.nPos + visibleRows();
        break;
      case Qt::Key_PageUp:
        target = browser_.nPos - visibleRows();
        break;
      case Qt::Key_Home:
        target = 1;
        break;
      case Qt::Key_End:
        target = count;
        break;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        act([this] {
          if (browser_.kursorKomorki()) {
            browser_.wybierzKomorke(browser_.nPos, browser_.colPos);
          } else {
            browser_.select();
          }
        });
        return true;
      default: {
        // Other keys go to the browser's own keyboard handler, when the windows' code numbers them.
        const int code = ModelKeyCode(event);
        if (code == 0 || code == 9 || code == 27) return false;
        act([this, code] { browser_.key(code); });
        return true;
      }
    }
    act([this, target] { browser_.idzDoPozycji(target); });
    return true;
  }

  Przegladarka& browser_;
  int top_ = 1;  // the position painted first
};

}  // namespace

std::unique_ptr<ControlView> MakeTableBrowserView(WindowView& window, PROSTAPRZEGLADARKA& browser,
                                                  QWidget* parent) {
  return std::make_unique<TableBrowserView>(window, browser, parent);
}

std::unique_ptr<ControlView> MakeArrayBrowserView(WindowView& window, Przegladarka& browser,
                                                  QWidget* parent) {
  return std::make_unique<ArrayBrowserView>(window, browser, parent);
}

}  // namespace platform
