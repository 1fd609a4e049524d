// A host script worked through the desktop's widgets.
#include "DesktopScript.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <stdexcept>

#include "DesktopTesting.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/Expression.h"
#include "platform/ui/Field.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/ShownValue.h"
#include "platform/ui/Window.h"

namespace platform::desktop_testing {

namespace {

// "word rest": the command in lower case and the rest, as the host's runner splits a line.
std::pair<std::string, std::string> Split(const std::string& line) {
  if (StartsWith(line, "?")) return {"?", AllTrim(line.substr(1))};
  const size_t blank = line.find(' ');
  if (blank == std::string::npos) return {Lower(line), {}};
  return {Lower(line.substr(0, blank)), AllTrim(line.substr(blank + 1))};
}

Window& Active() {
  Window* w = GOkno().active();
  if (!w) throw std::runtime_error("nie ma otwartego okna");
  return *w;
}

int Count(const std::string& text) {
  if (text.empty()) return 1;
  size_t used = 0;
  const int n = std::stoi(text, &used);
  if (used != text.size() || n < 1) throw std::runtime_error("niepoprawna liczba wierszy „" + text + "”");
  return n;
}

}  // namespace

DesktopScript::DesktopScript(const std::filesystem::path& script) {
  std::ifstream in(script);
  if (!in) throw std::runtime_error("nie można czytać " + script.string());
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    const std::string text = AllTrim(raw);
    if (!text.empty() && text[0] != '#') lines_.push_back({number, text});
  }
}

void DesktopScript::run(const std::function<void(Window&)>& opened,
                        const std::function<void(Window&, size_t)>& listed) {
  opened_ = opened;
  listed_ = listed;
  ExpectingBoxes boxes;  // the script's lines read and answer them
  // A line runs at a turn of the event loop; one that opens a modal dialogue or a box waits inside its
  // event loop, where the turns go on with the lines that work it. Each turn arms the next first (Qt
  // fires no timer again while its own call is still running).
  QObject turns;
  turns_ = &turns;
  QTimer::singleShot(0, turns_, [this] { turn(); });
  while ((next_ < lines_.size() && !failed_) || !modalAtStart_.empty()) QCoreApplication::processEvents();
  turns_ = nullptr;
  Settle();
}

void DesktopScript::turn() {
  if (turns_) QTimer::singleShot(0, turns_, [this] { turn(); });
  QWidget* modal = QApplication::activeModalWidget();
  // The line in hand is still at work, unless it opened a box or a dialogue that waits for the next.
  if (!modalAtStart_.empty() && (modal == nullptr || modal == modalAtStart_.back())) return;
  if (modal && !modal->isVisible()) return;
  if (failed_) {
    if (modal) QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
    return;
  }
  if (auto* box = qobject_cast<QMessageBox*>(modal)) return answerBox(*box);
  if (next_ >= lines_.size()) {
    if (modal) fail("okno modalne „" + modal->windowTitle().toStdString() + "” czeka, a skrypt się skończył");
    return;
  }
  const Line& line = lines_[next_++];
  const int outer = lineInHand_;
  lineInHand_ = line.number;
  modalAtStart_.push_back(modal);
  try {
    execute(line);
  } catch (const std::exception& e) {
    fail(e.what());
  }
  modalAtStart_.pop_back();
  lineInHand_ = outer;
}

void DesktopScript::fail(const std::string& message) {
  if (!failed_) ADD_FAILURE() << "wiersz " << lineInHand_ << " skryptu na pulpicie: " << message;
  failed_ = true;
}

// A box the model showed: a question takes the next line's answer, a notice or failure is read and
// closed with its OK, as the host prints it ("? ...", "i ...", "! ...").
void DesktopScript::answerBox(QWidget& shown) {
  auto& box = static_cast<QMessageBox&>(shown);
  const std::string text = box.text().toStdString();
  if (box.icon() != QMessageBox::Question) {
    last_ = (box.icon() == QMessageBox::Critical ? "! " : "i ") + text;
    ClickIn(box, QStringLiteral("OK"));
    return;
  }
  if (next_ >= lines_.size() || Split(lines_[next_].text).first != "answer") {
    fail("pytanie bez odpowiedzi w skrypcie: " + text);
    return;
  }
  lineInHand_ = lines_[next_].number;
  const std::string answer = Lower(Split(lines_[next_++].text).second);
  if (answer != "tak" && answer != "nie") return fail("odpowiedź to „tak” albo „nie”, nie „" + answer + "”");
  last_ = "? " + text + " -> " + answer;
  ClickIn(box, answer == "tak" ? QStringLiteral("Tak") : QStringLiteral("Nie"));
}

void DesktopScript::execute(const Line& line) {
  const auto [command, rest] = Split(line.text);
  if (command == "menu") {
    const size_t cut = rest.find('>');
    if (cut == std::string::npos) throw std::runtime_error("polecenie menu to „menu MENU > POZYCJA”");
    const Window* before = GOkno().active();
    ClickMenu(QString::fromStdString(AllTrim(rest.substr(0, cut))),
              QString::fromStdString(AllTrim(rest.substr(cut + 1))));
    if (Window* now = GOkno().active(); now && now != before) {
      last_ = "> " + now->className() + " „" + now->title() + "”";
      if (opened_) opened_(*now);
    }
  } else if (command == "field") {
    field(rest);
  } else if (command == "press") {
    Click(ViewOf(Active()), QString::fromStdString(rest));
    Settle();
  } else if (command == "close") {
    ViewOf(Active()).frame()->close();  // its close box
    Settle();
  } else if (command == "list") {
    list(rest);
  } else if (command == "?") {
    Desktop().run([this, &rest = rest] { last_ = "? " + rest + " = " + ShownValue(EvaluateText(rest)); });
  } else if (command == "table") {
    Desktop().run([&rest = rest] {
      if (OtworzZbior(rest) <= 0) throw std::runtime_error(OstatniBladDanych());
    });
  } else if (command == "expect") {
    if (last_.find(rest) == std::string::npos)
      throw std::runtime_error("oczekiwano „" + rest + "”, wypisano „" + last_ + "”");
  } else if (command == "answer") {
    throw std::runtime_error("odpowiedź, choć o nic nie zapytano");
  } else {
    throw std::runtime_error("polecenie „" + command + "” nie ma odpowiednika na pulpicie");
  }
}

// Types into the widget of the field beside the label as the user does, and leaves it with Tab; a check
// box is clicked when it does not show what the line asks, a list's item picked.
void DesktopScript::field(const std::string& rest) {
  const size_t eq = rest.find('=');
  if (eq == std::string::npos) throw std::runtime_error("brak „=” w poleceniu field");
  const std::string label = AllTrim(rest.substr(0, eq));
  const QString text = QString::fromStdString(AllTrim(rest.substr(eq + 1)));
  Window& w = Active();
  const Field& f = StartsWith(label, "obok ") ? w.fieldBeside(AllTrim(label.substr(5))) : w.field(label);
  QWidget* widget = Desktop().widgetOf(f);
  if (!widget) throw std::runtime_error("pole „" + label + "” nie ma widżetu");
  if (auto* box = qobject_cast<QCheckBox*>(widget)) {
    if (text != QStringLiteral("tak") && text != QStringLiteral("nie"))
      throw std::runtime_error("pole wyboru przyjmuje „tak” albo „nie”");
    if (box->isChecked() != (text == QStringLiteral("tak"))) QTest::mouseClick(box, Qt::LeftButton);
  } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
    const int at = list->findText(text);
    if (at < 0) throw std::runtime_error("lista „" + label + "” nie ma pozycji „" + text.toStdString() + "”");
    list->setCurrentIndex(at);
  } else if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
             qobject_cast<QPlainTextEdit*>(widget)) {
    TypeInto(*widget, text);
    QTest::keyClick(widget, Qt::Key_Tab);
  } else {
    throw std::runtime_error("pole „" + label + "” ma widżet " + widget->metaObject()->className());
  }
  Settle();
}

// The list's grid: its page handed over, or its cursor moved by the keys the user presses.
void DesktopScript::list(const std::string& rest) {
  Window& w = Active();
  const auto [what, count] = Split(rest);
  if (what.empty()) {
    listed_(w, lists_++);
    return;
  }
  QAbstractScrollArea& grid = GridOf(ViewOf(w));
  grid.setFocus(Qt::OtherFocusReason);
  if (what == "top" || what == "end") {
    QTest::keyClick(&grid, what == "top" ? Qt::Key_Home : Qt::Key_End);
  } else if (what == "down" || what == "up") {
    for (int i = Count(count); i > 0; --i) QTest::keyClick(&grid, what == "down" ? Qt::Key_Down : Qt::Key_Up);
  } else {
    throw std::runtime_error("polecenie listy „" + what + "” nie ma odpowiednika na pulpicie");
  }
  Settle();
}

}  // namespace platform::desktop_testing
