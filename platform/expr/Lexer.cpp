// The tokens of the language: xBase literals (.T., 'text', "text", 0d20240131), the dotted logical
// operators and the relational signs. A number takes a point only when a digit follows it, so that
// "REJESTR==1.AND.X" reads as 1 .AND. X.
#include "platform/expr/Lexer.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/expr/ExpressionError.h"

namespace platform::expr {

namespace {

// Cuts an expression text into tokens in one pass from left to right. Token texts are views into
// the input, so the input must outlive them. Tokenize() chooses a branch by the current character
// and the one after it, and the order of the branches settles overlaps: a date is tried before a
// number, and a number before a dotted word. Errors leave through fail(), which adds the position.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// The cast is needed because std::isalpha is undefined for negative char values. Which bytes above
// 127 count as letters depends on the C locale.
bool isIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isIdentChar(char c) { return isIdentStart(c) || isDigit(c); }

// pos counts from 0 and the message from 1, so a fault at the very start reads "znak 1".
[[noreturn]] void fail(const std::string& what, size_t pos) {
  throw ExpressionError(what + " (znak " + std::to_string(pos + 1) + ")");
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// ".T.", ".AND." ... at pos; End when the dot starts none of them.
Tok dotted(std::string_view text, size_t pos, size_t& length) {
  static constexpr struct {
    std::string_view word;
    Tok kind;
  } kWords[] = {{".T.", Tok::True},  {".F.", Tok::False}, {".Y.", Tok::True}, {".N.", Tok::False},
                {".AND.", Tok::And}, {".OR.", Tok::Or},   {".NOT.", Tok::Not}};
  for (const auto& w : kWords) {
    // substr() stops at the end of the text, so a remainder that is too short differs in length
    // and does not match.
    if (equalsNoCase(text.substr(pos, w.word.size()), w.word)) {
      length = w.word.size();
      return w.kind;
    }
  }
  return Tok::End;
}

}  // namespace

std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  size_t i = 0;
  // For tokens whose text is the whole lexeme. Dates and quoted texts are pushed by hand, because
  // their text leaves out the prefix or the quotes.
  auto push = [&](Tok kind, size_t start, size_t length) {
    tokens.push_back({kind, text.substr(start, length), start});
    i = start + length;
  };
  while (i < text.size()) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
    } else if (c == '0' && (next == 'd' || next == 'D') && i + 10 <= text.size() &&
               std::all_of(text.begin() + i + 2, text.begin() + i + 10, isDigit)) {
      // Only the digit count is checked here, not the calendar. With fewer than eight digits the
      // branch is not taken: 0d2024 becomes the number 0 and the name d2024.
      tokens.push_back({Tok::Date, text.substr(i + 2, 8), i});
      i += 10;
    } else if (isDigit(c) || (c == '.' && isDigit(next))) {
      size_t end = i;
      while (end < text.size() && isDigit(text[end])) ++end;
      // "1.5" is taken whole, while in "1.AND.X" the point is left for dotted(). For ".5" the loop
      // above takes nothing and the digits are read here.
      if (end + 1 < text.size() && text[end] == '.' && isDigit(text[end + 1])) {
        ++end;
        while (end < text.size() && isDigit(text[end])) ++end;
      }
      push(Tok::Number, i, end - i);
    } else if (c == '.') {
      size_t length = 0;
      const Tok kind = dotted(text, i, length);
      if (kind == Tok::End) fail("Nieoczekiwana kropka", i);
      push(kind, i, length);
    } else if (c == '\'' || c == '"') {
      // There is no escape sign: the text runs to the next quote of the same kind, so the other
      // kind may stand inside it.
      const size_t close = text.find(c, i + 1);
      if (close == std::string_view::npos) fail("Niezamknięty tekst", i);
      tokens.push_back({Tok::Text, text.substr(i + 1, close - i - 1), i});
      i = close + 1;
    } else if (isIdentStart(c)) {
      size_t end = i;
      while (end < text.size() && isIdentChar(text[end])) ++end;
      const std::string_view word = text.substr(i, end - i);
      // Only the whole word counts, in any case: "nil" is Nil, "NILS" is a name.
      push(equalsNoCase(word, "NIL") ? Tok::Nil : Tok::Ident, i, end - i);
    } else {
      // The first match wins, so a longer sign must stand before its own beginning. With "<" ahead
      // of "<=", the text "<=" would give Lt and then Eq.
      static constexpr struct {
        std::string_view sign;
        Tok kind;
      } kSigns[] = {{"**", Tok::Power}, {"==", Tok::EqEq},   {"!=", Tok::Ne},    {"<>", Tok::Ne},
                    {"<=", Tok::Le},    {">=", Tok::Ge},     {"->", Tok::Arrow}, {"#", Tok::Ne},
                    {"=", Tok::Eq},     {"<", Tok::Lt},      {">", Tok::Gt},     {"$", Tok::Dollar},
                    {"!", Tok::Not},    {"+", Tok::Plus},    {"-", Tok::Minus},  {"*", Tok::Star},
                    {"/", Tok::Slash},  {"%", Tok::Percent}, {"(", Tok::LParen}, {")", Tok::RParen},
                    {",", Tok::Comma},  {":", Tok::Colon}};
      bool found = false;
      for (const auto& s : kSigns) {
        if (text.substr(i, s.sign.size()) == s.sign) {
          push(s.kind, i, s.sign.size());
          found = true;
          break;
        }
      }
      if (!found) fail("Nieoczekiwany znak '" + std::string(1, c) + "'", i);
    }
  }
  // Closes the list even for an empty text. Its position is one past the last character.
  tokens.push_back({Tok::End, {}, text.size()});
  return tokens;
}

// Spellings that share a kind share a name, so "#" and "<>" both appear as '!=' in messages.
const char* TokenName(Tok kind) {
  switch (kind) {
    case Tok::End:
      return "koniec wyrażenia";
    case Tok::Number:
      return "liczba";
    case Tok::Text:
      return "tekst";
    case Tok::Date:
      return "data";
    case Tok::Ident:
      return "nazwa";
    case Tok::True:
      return "'.T.'";
    case Tok::False:
      return "'.F.'";
    case Tok::Nil:
      return "'NIL'";
    case Tok::And:
      return "'.AND.'";
    case Tok::Or:
      return "'.OR.'";
    case Tok::Not:
      return "'.NOT.'";
    case Tok::LParen:
      return "'('";
    case Tok::RParen:
      return "')'";
    case Tok::Comma:
      return "','";
    case Tok::Colon:
      return "':'";
    case Tok::Arrow:
      return "'->'";
    case Tok::Plus:
      return "'+'";
    case Tok::Minus:
      return "'-'";
    case Tok::Star:
      return "'*'";
    case Tok::Slash:
      return "'/'";
    case Tok::Percent:
      return "'%'";
    case Tok::Power:
      return "'**'";
    case Tok::Eq:
      return "'='";
    case Tok::EqEq:
      return "'=='";
    case Tok::Ne:
      return "'!='";
    case Tok::Lt:
      return "'<'";
    case Tok::Le:
      return "'<='";
    case Tok::Gt:
      return "'>'";
    case Tok::Ge:
      return "'>='";
    case Tok::Dollar:
      return "'$'";
  }
  return "?";
}

}  // namespace platform::expr
