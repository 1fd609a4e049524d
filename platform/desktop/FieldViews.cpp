// The input fields' views. Typing is the widget's until it is committed; the model's value (after a
// program's UstawDana or a commit) is what the widget shows otherwise.
#include "platform/desktop/FieldViews.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QToolButton>

#include "platform/desktop/WindowView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CatalogueField.h"
#include "platform/ui/Katalogi.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLELICZBY.h"
#include "platform/ui/POLEOBROTOWE.h"
#include "platform/ui/POLEOPISU.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEWYBIORCZE.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/UiError.h"

namespace platform {

namespace {

// A required field is tinted until the user fills it, as the books mark the fields they cannot save
// without.
void ShowRequired(QWidget* widget, bool required) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, required ? QColor(255, 250, 225)
                                            : widget->style()->standardPalette().color(QPalette::Base));
  widget->setPalette(palette);
}

// A field whose widget holds the user's typing: shown_ is the model's text as last shown, so typing is
// whatever differs from it.
class EntryView : public ControlView {
 public:
  EntryView(WindowView& window, Field& field, QWidget* widget)
      : ControlView(window, field, widget), field_(field) {
    widget->setFocusPolicy(field.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  }
  bool hasPendingEdit() const override { return typed() != shown_; }
  bool commit() override {
    if (!hasPendingEdit()) return true;
    const std::string text = typed().toStdString();
    bool taken = true;
    act([&] {
      try {
        field_.type(text);
      } catch (const UiError& refused) {
        taken = false;
        window().refuse(refused.what(), widget());
      }
    });
    if (taken && window().live()) show(true);
    return taken;
  }
  void refresh() override {
    show(false);
    ShowRequired(widget(), field_.isRequired());
    ControlView::refresh();
  }
  bool takesFocus() const override { return true; }

 protected:
  virtual QString typed() const = 0;
  virtual void setShown(const QString& text) = 0;
  // The model's text into the widget when it changed (or always): typing is not overwritten by a
  // refresh of something else.
  void show(bool always) {
    const QString text = QtText(field_.text());
    if (!always && text == shown_) return;
    shown_ = text;
    setShown(text);
  }
  Field& field_;

 private:
  QString shown_ = QStringLiteral("\x01");  // nothing shown yet
};

class LineView : public EntryView {
 public:
  LineView(WindowView& window, Field& field, QWidget* parent)
      : EntryView(window, field, new QLineEdit(parent)) {
    auto* edit = line();
    if (auto* text = dynamic_cast<POLETEKSTOWE*>(&field)) {
      if (text->length() > 0) edit->setMaxLength(text->length());
      if (text->alignment == 2) edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (text->unReadable) edit->setEchoMode(QLineEdit::Password);
    }
    if (auto* chosen = dynamic_cast<POLEWYBIORCZE*>(&field)) {
      const QString allowed = QRegularExpression::escape(QtText(chosen->allowed()));
      edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[" + allowed + "]*"), edit));
    }
    if (dynamic_cast<POLELICZBY*>(&field)) edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (dynamic_cast<POLEDATY*>(&field)) {
      edit->setMaxLength(10);
      edit->setPlaceholderText(QStringLiteral("DD.MM.RRRR"));
    }
    if (auto* amount = dynamic_cast<POLEZLOTOWKI*>(&field); amount && !amount->unit().empty()) {
      unit_ = new QLabel(QtText(amount->unit()), parent);
    }
    if (auto* catalogue = dynamic_cast<CatalogueField*>(&field)) {
      // The catalogue's button inside the field's right end.
      list_ = new QToolButton(edit);
      list_->setText(QStringLiteral("…"));
      list_->setFocusPolicy(Qt::NoFocus);
      list_->setCursor(Qt::ArrowCursor);
      QObject::connect(list_, &QToolButton::clicked, window.guard(), [this, catalogue] {
        act([this, catalogue] {
          if (commit()) catalogue->otworzListe();
        });
      });
    }
  }
  QWidget* areaFor(Control& child) override {
    return dynamic_cast<Button*>(&child) ? widget() : nullptr;  // a date's parts are its own drawing
  }
  void place() override {
    QRect rect = modelRect();
    // A date or month field is at least as wide as its digits, which a narrow one would scroll out of
    // sight (a month "03.2024" read as ".2024").
    if (dynamic_cast<POLEDATY*>(&field_)) {
      const int digits = std::max<int>(7, static_cast<int>(field_.text().size()));
      rect.setWidth(
          std::max(rect.width(), line()->fontMetrics().horizontalAdvance(QString(digits, u'0')) + 12));
    }
    widget()->setGeometry(rect);
    if (unit_) {
      unit_->setGeometry(rect.right() + 5, rect.top(), unit_->sizeHint().width(), rect.height());
      unit_->setVisible(field_.isVisible());
    }
    if (list_) {
      const int side = rect.height() - 4;
      list_->setGeometry(rect.width() - side - 2, 2, side, side);
      line()->setTextMargins(0, 0, side + 2, 0);
    }
  }
  void refresh() override {
    EntryView::refresh();
    if (list_) {
      auto& catalogue = static_cast<CatalogueField&>(field_);
      const Katalog* own = ZnajdzKatalog(catalogue.catalogue());
      list_->setEnabled(catalogue.lista || (own && own->lista));
    }
  }

 protected:
  QString typed() const override { return line()->text(); }
  void setShown(const QString& text) override { line()->setText(text); }

 private:
  QLineEdit* line() const { return static_cast<QLineEdit*>(widget()); }
  QLabel* unit_ = nullptr;
  QToolButton* list_ = nullptr;
};

class MemoView : public EntryView {
 public:
  MemoView(WindowView& window, Field& field, QWidget* parent)
      : EntryView(window, field, new QPlainTextEdit(parent)) {
    memo()->setTabChangesFocus(true);
  }
  bool ownsEnter() const override { return true; }

 protected:
  QString typed() const override { return memo()->toPlainText(); }
  void setShown(const QString& text) override { memo()->setPlainText(text); }

 private:
  QPlainTextEdit* memo() const { return static_cast<QPlainTextEdit*>(widget()); }
};

// A spin field: its arrows (and the Up and Down keys) turn the model's value; what is typed is committed
// as in any field.
class SpinBox : public QAbstractSpinBox {
 public:
  explicit SpinBox(QWidget* parent) : QAbstractSpinBox(parent) {}
  std::function<void(int)> stepped;
  QLineEdit* edit() const { return lineEdit(); }
  void stepBy(int steps) override {
    if (stepped) stepped(steps);
  }

 protected:
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

class SpinView : public EntryView {
 public:
  SpinView(WindowView& window, POLEOBROTOWE& field, QWidget* parent)
      : EntryView(window, field, new SpinBox(parent)) {
    auto* box = static_cast<SpinBox*>(widget());
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->stepped = [this, &field](int steps) {
      act([this, &field, steps] {
        if (commit()) field.spin(steps);
      });
    };
  }

 protected:
  QString typed() const override { return static_cast<SpinBox*>(widget())->edit()->text(); }
  void setShown(const QString& text) override { static_cast<SpinBox*>(widget())->edit()->setText(text); }
};

class CheckView : public ControlView {
 public:
  CheckView(WindowView& window, POLEZAZNACZENIA& box, QWidget* parent)
      : ControlView(window, box, new QCheckBox(parent)), box_(box) {
    widget()->setFocusPolicy(box.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    QObject::connect(static_cast<QCheckBox*>(widget()), &QCheckBox::clicked, window.guard(),
                     [this](bool ticked) { act([this, ticked] { box_.check(ticked); }); });
  }
  void refresh() override {
    auto* widget = static_cast<QCheckBox*>(this->widget());
    const QSignalBlocker quiet(widget);
    widget->setText(QtCaption(box_.caption()));
    widget->setChecked(box_.checked());
    ControlView::refresh();
  }
  void place() override {
    QRect rect = modelRect();
    if (!box_.size()) rect.setWidth(std::max(rect.width(), widget()->sizeHint().width()));
    widget()->setGeometry(rect);
  }
  bool takesFocus() const override { return true; }

 private:
  POLEZAZNACZENIA& box_;
};

// A drop-down list: the model keeps it from the lower edge of the opened list, so the closed box sits at
// the top of that extent.
class ComboView : public ControlView {
 public:
  ComboView(WindowView& window, PoleZwijane& list, QWidget* parent)
      : ControlView(window, list, new QComboBox(parent)), list_(list) {
    auto* box = combo();
    box->setFocusPolicy(list.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    box->setMaxVisibleItems(std::max(5, list.currentSize().height / 20));
    QObject::connect(box, &QComboBox::currentIndexChanged, window.guard(), [this](int index) {
      if (refreshing_ || index < 0 || index + 1 == list_.position()) return;
      act([this, index] { list_.pick(index + 1); });
    });
  }
  void refresh() override {
    auto* box = combo();
    refreshing_ = true;
    if (items_ != list_.items()) {
      items_ = list_.items();
      box->clear();
      for (const std::string& item : items_) box->addItem(QtText(item));
    }
    box->setCurrentIndex(list_.position() - 1);
    refreshing_ = false;
    ControlView::refresh();
  }
  void place() override {
    QRect rect = modelRect();
    rect.setHeight(std::min(rect.height(), combo()->sizeHint().height()));
    widget()->setGeometry(rect);
  }
  bool takesFocus() const override { return true; }

 private:
  QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
  PoleZwijane& list_;
  std::vector<std::string> items_;
  bool refreshing_ = false;
};

}  // namespace

std::unique_ptr<ControlView> MakeFieldView(WindowView& window, Field& field, QWidget* parent) {
  if (auto* box = dynamic_cast<POLEZAZNACZENIA*>(&field))
    return std::make_unique<CheckView>(window, *box, parent);
  if (auto* list = dynamic_cast<PoleZwijane*>(&field))
    return std::make_unique<ComboView>(window, *list, parent);
  if (auto* spin = dynamic_cast<POLEOBROTOWE*>(&field))
    return std::make_unique<SpinView>(window, *spin, parent);
  if (dynamic_cast<POLEOPISU*>(&field)) return std::make_unique<MemoView>(window, field, parent);
  return std::make_unique<LineView>(window, field, parent);
}

}  // namespace platform
