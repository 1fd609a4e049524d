// The base of the control views, the views of labels, buttons, frames and tab groups, and the choice of
// a view by the control's class (its base classes, so that a subclass added later is drawn as its base).
#include "platform/desktop/ControlView.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include "platform/desktop/BrowserView.h"
#include "platform/desktop/DesktopFrontEnd.h"
#include "platform/desktop/FieldViews.h"
#include "platform/desktop/WindowView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Field.h"
#include "platform/ui/GRUPAZAKLADEK.h"
#include "platform/ui/Napis.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PRZYCISKGRAFICZNY.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/RAMKA.h"
#include "platform/ui/Window.h"
#include "platform/ui/XbpStaticScalable.h"

namespace platform {

QString QtCaption(std::string_view caption) {
  QString out;
  const QString text = QtText(caption);
  for (QChar c : text) {
    if (c == u'~') {
      out += u'&';
    } else if (c == u'&') {
      out += QStringLiteral("&&");
    } else {
      out += c;
    }
  }
  return out;
}

int ModelKeyCode(const QKeyEvent& event) {
  constexpr int kVirtual = 65536;  // the function and movement keys: 65536 + the Windows key code
  const int key = event.key();
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return kVirtual + 0x70 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Tab:
      return 9;
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_PageUp:
      return kVirtual + 0x21;
    case Qt::Key_PageDown:
      return kVirtual + 0x22;
    case Qt::Key_End:
      return kVirtual + 0x23;
    case Qt::Key_Home:
      return kVirtual + 0x24;
    case Qt::Key_Left:
      return kVirtual + 0x25;
    case Qt::Key_Up:
      return kVirtual + 0x26;
    case Qt::Key_Right:
      return kVirtual + 0x27;
    case Qt::Key_Down:
      return kVirtual + 0x28;
    case Qt::Key_Insert:
      return kVirtual + 0x2D;
    case Qt::Key_Delete:
      return kVirtual + 0x2E;
    default:
      break;
  }
  const QString text = event.text();
  if (text.size() == 1 && text[0].isPrint()) return text[0].unicode();
  return 0;
}

void ContainerWidget::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  if (resized) resized();
}

ControlView::ControlView(WindowView& window, Control& control, QWidget* widget)
    : window_(window), control_(control), widget_(widget) {}

ControlView::~ControlView() = default;

QWidget* ControlView::areaFor(Control&) { return widget_; }

QRect ControlView::modelRect() const {
  const QWidget* parent = widget_->parentWidget();
  const auto* container = dynamic_cast<const ContainerWidget*>(parent);
  const int height = (parent ? parent->height() : 0) - (container ? container->below : 0);
  const Size size = control_.currentSize();
  const Point at = control_.position();
  return {at.x, height - at.y - size.height, size.width, size.height};
}

void ControlView::place() { widget_->setGeometry(modelRect()); }

void ControlView::refresh() {
  place();
  widget_->setEnabled(control_.isEnabled());
  widget_->setVisible(control_.isVisible());
  widget_->setToolTip(QtText(control_.hint()));
}

void ControlView::act(const std::function<void()>& call) const { window_.frontEnd().run(call); }

namespace {

// The scroll area of a tab's page: tells when its room changes.
class TabScrollArea : public QScrollArea {
 public:
  TabScrollArea() {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);  // the keyboard stays with the page's controls
  }
  std::function<void()> resized;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QScrollArea::resizeEvent(event);
    if (resized) resized();
  }
};

QTabWidget* TabsOf(const QWidget& page) {
  for (QWidget* w = page.parentWidget(); w; w = w->parentWidget()) {
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) return tabs;
  }
  return nullptr;
}

// The frame of a control whose class draws nothing of its own: it holds its children's widgets.
class FrameView : public ControlView {
 public:
  FrameView(WindowView& window, Control& control, QWidget* parent)
      : ControlView(window, control, new ContainerWidget(parent)) {
    auto* frame = static_cast<ContainerWidget*>(widget());
    if (dynamic_cast<RAMKA*>(&control)) frame->setFrameShape(QFrame::StyledPanel);
    frame->resized = [this] {
      if (this->window().live()) this->window().placeChildren(this->control());
    };
  }
  // A frame whose children reach past the size it was given grows to hold them (up and right, as the
  // children are placed from its lower-left corner) rather than cutting them off.
  void place() override {
    // A frame holding nothing (a control of a class the desktop draws nothing of) shows nothing and
    // takes no click from what lies under it.
    widget()->setAttribute(Qt::WA_TransparentForMouseEvents, control().children().empty());
    QRect rect = modelRect();
    // A frame that cuts its children off (a viewport its field scrolls) keeps its own size.
    if (ClipsChildren(control())) return widget()->setGeometry(rect);
    const QSize reach = window().reach(control(), control().currentSize());
    auto* frame = static_cast<ContainerWidget*>(widget());
    frame->below = window().below(control());
    rect.setTop(rect.bottom() + 1 - reach.height());
    rect.setWidth(reach.width());
    rect.setBottom(rect.bottom() + frame->below);
    widget()->setGeometry(rect);
  }
};

// The drawing area: the window sizes it to its controls, and its scroll area places it.
class DrawingAreaView : public FrameView {
 public:
  using FrameView::FrameView;
  void place() override { window().layOut(); }
};

// A page of a tab group: the tab group made its widget, a panel in a scroll area of the tab's, as large
// as the page or as what the page's controls reach (a tax form's page is far taller than its tab), so
// that what lies outside the tab is scrolled to rather than cut off.
class TabPageView : public ControlView {
 public:
  TabPageView(WindowView& window, Control& control, QWidget* page) : ControlView(window, control, page) {
    static_cast<ContainerWidget*>(page)->resized = [this] {
      if (this->window().live()) this->window().placeChildren(this->control());
    };
    if (auto* tab = scrollArea()) tab->resized = [this] { place(); };
  }
  // The panel as large as the tab's room, or as the controls reach.
  void place() override {
    TabScrollArea* tab = scrollArea();
    // A closed window's widgets still take the resize events queued before they go; its controls are gone.
    if (!tab || !window().live()) return;
    const QSize room = tab->viewport()->size();
    const QSize reach = window().reach(control(), {room.width(), room.height()});
    widget()->resize(reach.expandedTo(room));
  }
  void refresh() override {
    TabScrollArea* tab = scrollArea();
    auto* tabs = tab ? TabsOf(*tab) : nullptr;
    if (!tabs) return;
    const int index = tabs->indexOf(tab);
    tabs->setTabText(index, QtCaption(control().caption()));
    tabs->setTabEnabled(index, control().isEnabled());
    tabs->setTabVisible(index, control().isVisible());
  }

 private:
  TabScrollArea* scrollArea() const {
    for (QWidget* w = widget()->parentWidget(); w; w = w->parentWidget()) {
      if (auto* tab = dynamic_cast<TabScrollArea*>(w)) return tab;
    }
    return nullptr;
  }
};

class LabelView : public ControlView {
 public:
  LabelView(WindowView& window, Napis& label, QWidget* parent)
      : ControlView(window, label, new QLabel(parent)), label_(label) {
    auto* widget = static_cast<QLabel*>(this->widget());
    widget->setTextFormat(Qt::PlainText);
    widget->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  void refresh() override {
    auto* widget = static_cast<QLabel*>(this->widget());
    widget->setText(QtText(ReadCaption(label_.caption())));
    QFont font = widget->font();
    font.setBold(label_.bold);
    widget->setFont(font);
    widget->setWordWrap(label_.currentSize().height > 25);
    ControlView::refresh();
  }
  void place() override {
    QRect rect = modelRect();
    // A label given no size is as wide as its text, but a text longer than the room before the next
    // control of its row is drawn smaller rather than hidden under that control.
    if (!label_.size()) {
      auto* widget = static_cast<QLabel*>(this->widget());
      QFont font = widget->font();
      font.setPixelSize(QApplication::font().pixelSize());
      const int text = QFontMetrics(font).horizontalAdvance(widget->text()) + 2;
      const int room = roomOnTheRow();
      if (text > room && room > 0)
        font.setPixelSize(std::max(8, QApplication::font().pixelSize() * room / text));
      widget->setFont(font);
      rect.setWidth(std::max(rect.width(), std::min(text, room > 0 ? room : text)));
    }
    widget()->setGeometry(rect);
  }

 private:
  // From the label to the nearest control right of it whose height meets the label's row.
  int roomOnTheRow() const {
    const Control* parent = label_.parent();
    if (!parent) return 0;
    const Point at = label_.position();
    const int height = label_.currentSize().height;
    int room = 0;
    for (const auto& other : parent->children()) {
      if (other.get() == &label_ || !other->isVisible()) continue;
      const Point o = other->position();
      const int oh = other->currentSize().height;
      if (o.x <= at.x || o.y >= at.y + height || o.y + oh <= at.y) continue;
      const int gap = o.x - at.x - 2;
      if (room == 0 || gap < room) room = gap;
    }
    return room;
  }
  Napis& label_;
};

// The pictures of the icon numbers the windows give their buttons (the numbers' meaning is the desktop's
// own: those of the common actions are drawn, the others leave the button without one).
QIcon IconOf(int number, const QStyle* style) {
  QStyle::StandardPixmap pixmap;
  switch (number) {
    case 1:
      pixmap = QStyle::SP_FileIcon;
      break;  // new
    case 4:
      pixmap = QStyle::SP_DialogSaveButton;
      break;  // print
    case 8:
      pixmap = QStyle::SP_FileDialogDetailedView;
      break;  // edit
    case 9:
      pixmap = QStyle::SP_DialogOkButton;
      break;  // OK
    case 12:
      pixmap = QStyle::SP_TrashIcon;
      break;  // delete
    case 15:
      pixmap = QStyle::SP_FileDialogContentsView;
      break;  // preview
    case 24:
      pixmap = QStyle::SP_DialogCancelButton;
      break;  // cancel
    default:
      return {};
  }
  return style->standardIcon(pixmap);
}

// Alt and the caption's letter press the button at once, as a click does: Qt's own answer to the
// shortcut is an animated click that comes a tenth of a second later.
class PushButton : public QPushButton {
 public:
  explicit PushButton(QWidget* parent) : QPushButton(parent) {}

 protected:
  bool event(QEvent* event) override {
    if (event->type() != QEvent::Shortcut) return QPushButton::event(event);
    if (isEnabled()) click();
    return true;
  }
};

class ButtonView : public ControlView {
 public:
  ButtonView(WindowView& window, Button& button, QWidget* parent)
      : ControlView(window, button, new PushButton(parent)), button_(button) {
    auto* widget = static_cast<QPushButton*>(this->widget());
    widget->setAutoDefault(false);
    widget->setFocusPolicy(button.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    widget->setIcon(IconOf(button.icon(), widget->style()));
    // A click takes the focus first, which hands the field being edited to the model; a press by its
    // accelerator does not, so the edit is handed over here before the press.
    QObject::connect(widget, &QPushButton::clicked, window.guard(), [this] {
      act([this] {
        if (this->window().commitPendingEdit()) button_.press();
      });
    });
  }
  void refresh() override {
    auto* widget = static_cast<QPushButton*>(this->widget());
    const bool iconOnly = dynamic_cast<PRZYCISKGRAFICZNY*>(&button_) != nullptr;
    widget->setText(iconOnly ? QString() : QtCaption(button_.caption()));
    widget->setDefault(button_.isDefault);
    ControlView::refresh();
    if (iconOnly && button_.hint().empty()) widget->setToolTip(QtText(ReadCaption(button_.caption())));
  }
  bool takesFocus() const override { return true; }

 private:
  Button& button_;
};

class TabsView : public ControlView {
 public:
  TabsView(WindowView& window, GRUPAZAKLADEK& tabs, QWidget* parent)
      : ControlView(window, tabs, new QTabWidget(parent)), tabs_(tabs) {
    QObject::connect(static_cast<QTabWidget*>(widget()), &QTabWidget::currentChanged, window.guard(),
                     [this](int index) {
                       if (refreshing_ || index < 0 || index + 1 == tabs_.aktywna()) return;
                       act([this, index] { tabs_.ustawAktywna(index + 1); });
                     });
  }
  QWidget* areaFor(Control& child) override {
    if (!dynamic_cast<Zakladka*>(&child)) return nullptr;
    auto* tab = new TabScrollArea;
    auto* page = new ContainerWidget(nullptr);
    tab->setWidget(page);
    static_cast<QTabWidget*>(widget())->addTab(tab, QtCaption(child.caption()));
    return page;
  }
  void refresh() override {
    auto* widget = static_cast<QTabWidget*>(this->widget());
    refreshing_ = true;
    if (tabs_.aktywna() >= 1) widget->setCurrentIndex(tabs_.aktywna() - 1);
    // A tab whose state block holds something worth a look is marked in colour.
    for (int i = 1; i <= tabs_.zakladka.size() && i <= widget->count(); ++i) {
      const bool marked = tabs_.zakladka[i] && tabs_.zakladka[i]->marked();
      widget->tabBar()->setTabTextColor(i - 1, marked ? QColor(0, 0, 160) : QColor());
    }
    refreshing_ = false;
    ControlView::refresh();
  }

 private:
  GRUPAZAKLADEK& tabs_;
  bool refreshing_ = false;
};

}  // namespace

bool ClipsChildren(const Control& control) {
  const auto* frame = dynamic_cast<const XbpStaticScalable*>(&control);
  return frame && frame->clipChildren;
}

std::unique_ptr<ControlView> MakeControlView(WindowView& window, Control& control, QWidget* parent) {
  if (auto* field = dynamic_cast<Field*>(&control)) return MakeFieldView(window, *field, parent);
  if (auto* button = dynamic_cast<Button*>(&control))
    return std::make_unique<ButtonView>(window, *button, parent);
  if (auto* label = dynamic_cast<Napis*>(&control))
    return std::make_unique<LabelView>(window, *label, parent);
  if (auto* browser = dynamic_cast<PROSTAPRZEGLADARKA*>(&control))
    return MakeTableBrowserView(window, *browser, parent);
  if (auto* browser = dynamic_cast<Przegladarka*>(&control))
    return MakeArrayBrowserView(window, *browser, parent);
  if (auto* tabs = dynamic_cast<GRUPAZAKLADEK*>(&control))
    return std::make_unique<TabsView>(window, *tabs, parent);
  if (dynamic_cast<Zakladka*>(&control)) return std::make_unique<TabPageView>(window, control, parent);
  if (dynamic_cast<DrawingArea*>(&control)) return std::make_unique<DrawingAreaView>(window, control, parent);
  return std::make_unique<FrameView>(window, control, parent);
}

}  // namespace platform
