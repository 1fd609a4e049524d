// The host's script runner.
#include "platform/host/ScriptRunner.h"

#include <exception>
#include <filesystem>
#include <limits>
#include <optional>
#include <sstream>

#include "platform/core/LataKsiag.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/Expression.h"
#include "platform/expr/FunctionRegistry.h"
#include "platform/host/HostOptions.h"
#include "platform/host/Uruchom.h"
#include "platform/services/HostContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/CatalogueField.h"
#include "platform/ui/Field.h"
#include "platform/ui/Kolumna.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OknoEdycji.h"
#include "platform/ui/OknoWyboruPliku.h"
#include "platform/ui/POLEROZGALEZIONE.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/Plan.h"
#include "platform/ui/PlanZaznaczanie.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/ShownValue.h"
#include "platform/ui/UiError.h"

namespace platform {

namespace {

// "word rest" -> word (lower case), rest (trimmed).
std::pair<std::string, std::string> splitCommand(const std::string& line) {
  const std::string trimmed = AllTrim(line);
  if (StartsWith(trimmed, "?")) return {"?", AllTrim(trimmed.substr(1))};
  const size_t blank = trimmed.find(' ');
  if (blank == std::string::npos) return {Lower(trimmed), {}};
  return {Lower(trimmed.substr(0, blank)), AllTrim(trimmed.substr(blank + 1))};
}

// Arguments written as expressions separated by commas outside quotes and brackets.
std::vector<std::string> splitArguments(const std::string& text) {
  std::vector<std::string> parts;
  std::string current;
  char quote = 0;
  int depth = 0;
  for (char c : text) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if (c == ')' || c == ']' || c == '}') {
      --depth;
    } else if (c == ',' && depth == 0) {
      parts.push_back(AllTrim(current));
      current.clear();
      continue;
    }
    current += c;
  }
  if (!AllTrim(current).empty() || !parts.empty()) parts.push_back(AllTrim(current));
  return parts;
}

bool parseYesNo(const std::string& word) {
  const std::string w = Lower(word);
  if (w == "tak" || w == "yes" || w == "t") return true;
  if (w == "nie" || w == "no" || w == "n") return false;
  throw UiError("Odpowiedź to „tak” albo „nie”, nie „" + Shortened(word) + "”");
}

int parseKey(const std::string& text) {
  const std::string upper = Upper(text);
  if (upper.size() >= 2 && upper[0] == 'F') {
    if (auto n = HostOptions::parseNumber(upper.substr(1), 1, 12)) return KlawiszF(*n);
  }
  if (auto n = HostOptions::parseNumber(text, 0, std::numeric_limits<int>::max())) return *n;
  throw UiError("Nieznany klawisz „" + Shortened(text) + "”");
}

// CR LF in the system's messages, one printed line each.
std::string printable(std::string text) {
  text = Replace(text, "\r\n", "\n");
  return Replace(text, "\r", "\n");
}

// The first browser of that kind among the window's controls: a table's or an array's.
template <class Browser>
Browser* findBrowser(const Control& root) {
  for (const auto& child : root.children()) {
    if (auto* b = dynamic_cast<Browser*>(child.get())) return b;
    if (auto* b = findBrowser<Browser>(*child)) return b;
  }
  return nullptr;
}
PROSTAPRZEGLADARKA* findTableBrowser(const Control& root) { return findBrowser<PROSTAPRZEGLADARKA>(root); }

// The array browser of a window the script works: the one with the input focus, else the first.
Przegladarka* arrayBrowserOf(const Window& w) {
  if (auto* focused = dynamic_cast<Przegladarka*>(w.focused())) return focused;
  return findBrowser<Przegladarka>(w);
}

// The array browsers whose first column has that heading.
void findArrayBrowsers(const Control& root, const std::string& heading, std::vector<Przegladarka*>& found) {
  for (const auto& child : root.children()) {
    auto* b = dynamic_cast<Przegladarka*>(child.get());
    if (b && !b->columns().empty() && Replace(b->columns().front()->heading(), "\r", " ") == heading)
      found.push_back(b);
    findArrayBrowsers(*child, heading, found);
  }
}

// The column (from 1) of that heading (its lines joined by blanks), or of that number.
int columnOf(const Przegladarka& browser, const std::string& heading) {
  const auto& columns = browser.columns();
  for (size_t i = 0; i < columns.size(); ++i) {
    if (Replace(columns[i]->heading(), "\r", " ") == heading) return static_cast<int>(i) + 1;
  }
  throw UiError("Lista nie ma kolumny „" + Shortened(heading) + "”");
}

// A window listing an array (no table browser): its page, and the moves a list has.
void listArray(Przegladarka& browser, const std::string& what, const std::string& count, std::ostream& out,
               std::string& lastOutput) {
  if (what == "cell") {
    const auto parts = splitArguments(count);
    const std::optional<int> row =
        parts.size() == 2 ? HostOptions::parseNumber(parts[0], 1, 1000000) : std::nullopt;
    if (!row) throw UiError("Polecenie to „list cell WIERSZ, NAGŁÓWEK”");
    browser.wybierzKomorke(*row, columnOf(browser, parts[1]));
    return;
  }
  const std::optional<int> parsed = count.empty() ? 1 : HostOptions::parseNumber(count, 1, 1000000);
  if (!parsed) throw UiError("Niepoprawna liczba wierszy „" + Shortened(count) + "” (od 1 do 1000000)");
  const int n = *parsed;
  if (what.empty()) {
    std::ostringstream text;
    browser.describePage(text);
    out << text.str();
    lastOutput = text.str();
  } else if (what == "down") {
    browser.down(n);
  } else if (what == "up") {
    browser.up(n);
  } else if (what == "top") {
    browser.idzDoPozycji(1);
  } else if (what == "end") {
    browser.goBottom();
  } else if (what == "select") {
    browser.select();
  } else if (what == "left") {
    browser.doKolumny(browser.colPos - n);
  } else if (what == "right") {
    browser.doKolumny(browser.colPos + n);
  } else {
    throw UiError("nieznane polecenie listy „" + Shortened(what) + "”");
  }
}

// The user re-sorts the list by the column of that heading (its lines joined by blanks).
void sortBy(PROSTAPRZEGLADARKA& browser, const std::string& heading) {
  const auto& columns = browser.columns();
  for (size_t i = 0; i < columns.size(); ++i) {
    if (columns[i]->hidden() || Replace(columns[i]->heading(), "\r", " ") != heading) continue;
    if (!browser.przesortuj(static_cast<int>(i) + 1))
      throw UiError("Listy nie można sortować według kolumny „" + Shortened(heading) + "”");
    return;
  }
  throw UiError("Lista nie ma kolumny „" + Shortened(heading) + "”");
}

// The list of a window: a list window's own browser, or the first table browser it holds.
PROSTAPRZEGLADARKA& browserOf(Window& w) {
  auto* plan = dynamic_cast<Plan*>(&w);
  PROSTAPRZEGLADARKA* browser = plan && plan->Przegladarka ? plan->Przegladarka : findTableBrowser(w);
  if (!browser) throw UiError("Okno „" + w.title() + "” nie ma przeglądarki");
  return *browser;
}

}  // namespace

ScriptRunner::ScriptRunner(std::istream& in, std::ostream& out, std::string name, std::string folder)
    : in_(in), out_(out), name_(std::move(name)), folder_(std::move(folder)) {}

std::string ScriptRunner::plikSkryptu(const std::string& nazwa) const {
  const std::filesystem::path path(nazwa);
  return path.is_relative() && !folder_.empty() ? (std::filesystem::path(folder_) / path).string() : nazwa;
}

namespace {

// The script's expressions name its files as its lines do; outside a script the name stays as given.
const FunctionRegistrar kPlikSkryptu{{
    {"PlikSkryptu",
     [](const std::string& nazwa) {
       const auto* skrypt = dynamic_cast<const ScriptRunner*>(FrontEnd::current().get());
       return skrypt ? skrypt->plikSkryptu(nazwa) : nazwa;
     }},
}};

}  // namespace

void ScriptRunner::say(const std::string& text) {
  out_ << text << '\n';
  out_.flush();
  lastOutput_ = text;
}

void ScriptRunner::fail(const std::string& message) {
  if (!failed_)
    say("BŁĄD (" + name_ + ", wiersz " + std::to_string(commandLine_) + "): " + printable(message));
  failed_ = true;
}

bool ScriptRunner::nextLine(std::string& line) {
  if (!pending_.empty()) {
    commandLine_ = pending_.back().first;
    line = std::move(pending_.back().second);
    pending_.pop_back();
    return true;
  }
  std::string raw;
  while (std::getline(in_, raw)) {
    ++lineNumber_;
    if (lineNumber_ == 1 && StartsWith(raw, "\xEF\xBB\xBF")) raw.erase(0, 3);  // an editor's byte-order mark
    const std::string trimmed = AllTrim(raw);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    line = trimmed;
    commandLine_ = lineNumber_;
    return true;
  }
  return false;
}

void ScriptRunner::unread(std::string line) { pending_.emplace_back(commandLine_, std::move(line)); }

bool ScriptRunner::peekIsAnswer() {
  const int asking = commandLine_;
  std::string line;
  if (!nextLine(line)) return false;
  unread(line);
  commandLine_ = asking;
  return splitCommand(line).first == "answer";
}

bool ScriptRunner::runScript() {
  std::string line;
  while (!failed_ && nextLine(line)) {
    execute(line);
    if (modalDepth_ == 0) GOkno().collect();
  }
  return !failed_;
}

bool ScriptRunner::runCommand(const std::string& command) {
  execute(command);
  return !failed_;
}

void ScriptRunner::runModal(Window& modal) {
  ++modalDepth_;
  say("[okno modalne „" + modal.title() + "”]");
  std::string line;
  while (!failed_ && modal.isOpen() && nextLine(line)) execute(line);
  --modalDepth_;
}

bool ScriptRunner::answer(const DialogRequest& request, bool& rememberTicked) {
  rememberTicked = false;
  const std::string text = printable(request.text);
  switch (request.kind) {
    case DialogKind::Niepowodzenie:
      say("! " + text);
      return false;
    case DialogKind::Powiadomienie:
      say("i " + text);
      return false;
    case DialogKind::Pytanie:
      break;
  }
  if (failed_ || !peekIsAnswer()) {
    say("? " + text);
    fail("pytanie bez odpowiedzi w scenariuszu (przyjęto „nie”)");
    return false;
  }
  const int asking = commandLine_;
  std::string line;
  nextLine(line);
  commandLine_ = asking;
  bool yes = false;
  try {
    yes = parseYesNo(splitCommand(line).second);
  } catch (const std::exception& e) {
    fail(e.what());
  }
  say("? " + text + " -> " + (yes ? "tak" : "nie"));
  return yes;
}

Window& ScriptRunner::active() const {
  Window* w = GOkno().active();
  if (!w) throw UiError("Nie ma otwartego okna");
  return *w;
}

void ScriptRunner::execute(const std::string& line) {
  const auto [command, rest] = splitCommand(line);
  try {
    if (command == "?") {
      say("? " + rest + " = " + ShownValue(EvaluateText(rest)));
    } else if (command == "start") {
      start(rest);
    } else if (command == "menu") {
      const size_t cut = rest.find('>');
      if (cut == std::string::npos) throw UiError("Polecenie menu to „menu MENU > POZYCJA”");
      const Window* before = GOkno().active();
      GOkno().pickMenuItem(AllTrim(rest.substr(0, cut)), AllTrim(rest.substr(cut + 1)));
      if (Window* w = GOkno().active(); w && w != before)
        say("> " + w->className() + " „" + w->title() + "”");
    } else if (command == "show") {
      std::ostringstream text;
      if (Window* w = GOkno().active()) {
        w->describe(text);
      } else {
        text << "(brak okien)\n";
      }
      out_ << text.str();
      lastOutput_ = text.str();
    } else if (command == "field") {
      field(rest);
    } else if (command == "pick") {
      pick(rest);
    } else if (command == "press") {
      active().button(rest).press();
    } else if (command == "key") {
      active().key(parseKey(rest));
    } else if (command == "close") {
      active().close();
    } else if (command == "list") {
      list(rest);
    } else if (command == "drop") {
      drop(rest);
    } else if (command == "tree") {
      tree(rest);
    } else if (command == "table") {
      if (OtworzZbior(rest) <= 0) throw UiError(OstatniBladDanych());
    } else if (command == "row") {
      row(rest);
    } else if (command == "year") {
      const std::optional<int> year = HostOptions::parseYear(rest);
      if (!year)
        throw UiError("Niepoprawny rok „" + Shortened(rest) + "” (od " + std::to_string(kPierwszyRokKsiag) +
                      " do " + std::to_string(kOstatniRokKsiag) + ")");
      host().RokKsiegowy = *year;
      host().KatalogDanych = host().KatalogKorzenia + std::to_string(*year) + "/";
    } else if (command == "month") {
      const std::optional<int> month = HostOptions::parseMonth(rest);
      if (!month) throw UiError("Niepoprawny miesiąc „" + Shortened(rest) + "” (od 1 do 12)");
      host().MiesiacKsiegowy = *month;
    } else if (command == "expect") {
      if (lastOutput_.find(rest) == std::string::npos) {
        throw UiError("oczekiwano „" + Shortened(rest, 120) + "”, wypisano „" +
                      Shortened(AllTrim(lastOutput_), 200) + "”");
      }
    } else if (command == "answer") {
      throw UiError("odpowiedź „" + Shortened(rest) + "”, choć o nic nie zapytano");
    } else {
      throw UiError("nieznane polecenie „" + Shortened(command) + "”");
    }
  } catch (const std::exception& e) {
    fail(e.what());
  }
}

void ScriptRunner::start(const std::string& rest) {
  const size_t blank = rest.find(' ');
  const std::string name = rest.substr(0, blank);
  std::vector<Value> args;
  if (blank != std::string::npos) {
    for (const std::string& a : splitArguments(rest.substr(blank + 1))) args.push_back(EvaluateText(a));
  }
  Uruchom(name, args, [this](const std::string& started) { say(started); });
}

void ScriptRunner::row(const std::string& rest) {
  const size_t blank = rest.find(' ');
  const std::string table = rest.substr(0, blank);
  if (table.empty()) throw UiError("Brak nazwy tabeli w poleceniu row");
  // The values first: a faulty one writes no row.
  std::vector<std::pair<std::string, Value>> values;
  if (blank != std::string::npos) {
    for (const std::string& part : splitArguments(rest.substr(blank + 1))) {
      const size_t eq = part.find('=');
      if (eq == std::string::npos)
        throw UiError("Brak „=” przy kolumnie „" + Shortened(part) + "” w poleceniu row");
      values.emplace_back(Upper(AllTrim(part.substr(0, eq))), EvaluateText(AllTrim(part.substr(eq + 1))));
    }
  }
  KontekstZbioru area;
  if (!area.otworz(table)) throw UiError(OstatniBladDanych());
  for (const auto& [column, value] : values) {
    // A user's name for a column: checked against the table before anything is written.
    if (!IsFieldVar(column)) throw UiError("Tabela " + Upper(table) + " nie ma kolumny " + Shortened(column));
  }
  if (!RecAppend()) throw UiError("Nie można dopisać wiersza do tabeli " + Upper(table));
  for (const auto& [column, value] : values) FieldPut(column, value);
  RecUnlock();
  say("+ " + Upper(table));
}

void ScriptRunner::field(const std::string& rest) {
  const size_t eq = rest.find('=');
  if (eq == std::string::npos) throw UiError("Brak „=” w poleceniu field");
  const std::string label = AllTrim(rest.substr(0, eq));
  const std::string text = AllTrim(rest.substr(eq + 1));
  Window& w = active();
  if (StartsWith(label, "#")) {
    auto* editor = dynamic_cast<OknoEdycji*>(&w);
    const auto slot = HostOptions::parseNumber(label.substr(1), 1, 9999);
    if (!editor || !slot) throw UiError("Pole „" + Shortened(label) + "” wymaga okna edycji i numeru pola");
    editor->Pole.get<Field>(*slot).enter(text);
  } else if (StartsWith(label, "obok ")) {
    w.fieldBeside(AllTrim(label.substr(5))).enter(text);
  } else if (dynamic_cast<OknoWyboruPliku*>(&w)) {
    // A chosen path starts from the script's folder, as a dropped file's does.
    std::vector<std::string> paths;
    for (const std::string& part : Split(text, ";"))
      if (!AllTrim(part).empty()) paths.push_back(plikSkryptu(AllTrim(part)));
    w.field(label).enter(Join(paths, ";"));
  } else {
    w.field(label).enter(text);
  }
}

void ScriptRunner::pick(const std::string& label) {
  Window& w = active();
  auto* catalogue = dynamic_cast<CatalogueField*>(&w.field(label));
  if (!catalogue) throw UiError("Pole „" + Shortened(label) + "” nie ma listy do wyboru");
  catalogue->otworzListe();
  if (Window* now = GOkno().active(); now && now != &w)
    say("> " + now->className() + " „" + now->title() + "”");
}

void ScriptRunner::list(const std::string& rest) {
  Window& w = active();
  const auto [what, count] = splitCommand(rest);
  const std::optional<int> n = count.empty() ? 1 : HostOptions::parseNumber(count, 1, 1000000);
  auto* plan = dynamic_cast<Plan*>(&w);
  if (!(plan && plan->Przegladarka) && !findTableBrowser(w)) {
    if (what == "focus") {
      std::vector<Przegladarka*> found;
      findArrayBrowsers(w, count, found);
      if (found.size() != 1) throw UiError("Okno nie ma jednej listy o kolumnie „" + Shortened(count) + "”");
      w.focus(found.front());
      return;
    }
    if (auto* array = arrayBrowserOf(w)) {
      listArray(*array, what, count, out_, lastOutput_);
      return;
    }
  }
  PROSTAPRZEGLADARKA* browser = &browserOf(w);
  if (what == "sort") {
    sortBy(*browser, count);
    return;
  }
  if (!n) throw UiError("Niepoprawna liczba wierszy „" + Shortened(count) + "” (od 1 do 1000000)");
  if (what.empty()) {
    std::ostringstream text;
    browser->describePage(text);
    out_ << text.str();
    lastOutput_ = text.str();
  } else if (what == "down") {
    browser->down(*n);
  } else if (what == "up") {
    browser->up(*n);
  } else if (what == "top") {
    browser->skoczNaPoczatek();
  } else if (what == "end") {
    browser->skoczNaKoniec();
  } else if (what == "select") {
    browser->select();
  } else if (what == "mark") {
    if (auto* marking = dynamic_cast<PlanZaznaczanie*>(&w)) {
      marking->ZmienZaznaczenie();
    } else {
      browser->mark(browser->current(), !browser->isMarked(browser->current()));
    }
  } else {
    throw UiError("nieznane polecenie listy „" + Shortened(what) + "”");
  }
}

void ScriptRunner::drop(const std::string& rest) {
  Window& w = active();
  PROSTAPRZEGLADARKA& browser = browserOf(w);
  std::vector<std::string> files;
  if (!rest.empty()) {
    for (const std::string& part : splitArguments(rest)) files.push_back(plikSkryptu(part));
  }
  if (!browser.upusc(files)) throw UiError("Lista okna „" + w.title() + "” nie przyjmuje tych plików");
  if (Window* now = GOkno().active(); now && now != &w)
    say("> " + now->className() + " „" + now->title() + "”");
}

void ScriptRunner::tree(const std::string& rest) {
  Window& w = active();
  auto* lista = findBrowser<POLEROZGALEZIONE>(w);
  if (!lista) throw UiError("Okno „" + w.title() + "” nie ma listy rozgałęzionej");
  const auto [what, text] = splitCommand(rest);
  if (what == "mark") {
    lista->mark(text);
  } else if (what == "open" && text.empty()) {
    lista->open();
  } else {
    throw UiError("Polecenie to „tree mark TEKST” albo „tree open”");
  }
}

}  // namespace platform
