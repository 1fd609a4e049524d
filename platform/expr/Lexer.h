// Splits an expression text into tokens. Internal to the expression module.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace platform::expr {

enum class Tok {
  End,
  Number,
  Text,
  Date,
  Ident,
  True,
  False,
  Nil,
  And,
  Or,
  Not,  // .AND. .OR. .NOT. and !
  LParen,
  RParen,
  Comma,
  Colon,
  Arrow,
  Plus,
  Minus,
  Star,
  Slash,
  Percent,
  Power,
  Eq,
  EqEq,
  Ne,
  Lt,
  Le,
  Gt,
  Ge,
  Dollar,
};

struct Token {
  Tok kind = Tok::End;
  std::string_view text;  // for Text the contents between the quotes; for Date the eight digits
  size_t pos = 0;         // byte offset in the expression, for messages
};

// Throws ExpressionError with the position of an unexpected character or an unclosed text.
std::vector<Token> Tokenize(std::string_view text);

const char* TokenName(Tok kind);  // "')'", "'.AND.'" ... for messages

}  // namespace platform::expr
