// Recursive descent over the xBase precedence, lowest first: .OR., .AND., .NOT., the relational signs
// (one level, left to right), + -, * / %, **, unary + -, then sends (:) and primaries.
#include <algorithm>

#include "platform/core/Decimal.h"
#include "platform/core/Text.h"
#include "platform/expr/ExpressionError.h"
#include "platform/expr/Syntax.h"

namespace platform::expr {

namespace {

// Turns the text into tokens once, then walks them forward without backing up, building a tree of
// SyntaxNode. Each precedence level is a method that asks the next tighter one for its operands;
// parentheses and arguments lead back from the tightest level to parseOr. Two limits share
// kMaxNesting: depth_ guards the parser's own recursion, and each node's height guards later walks
// of the tree. A failure throws ExpressionError with a position, so no partial tree is returned.
class Parser {
 public:
  explicit Parser(std::string_view text) : tokens_(Tokenize(text)) {}

  std::unique_ptr<SyntaxNode> parseAll() {
    if (peek().kind == Tok::End) fail("Puste wyrażenie");
    auto node = parseOr();
    // parseOr stops at the first token it cannot use, so without this check "a b" would be
    // accepted as just a.
    if (peek().kind != Tok::End) fail(std::string("Nieoczekiwany element ") + TokenName(peek().kind));
    return node;
  }

 private:
  using Node = std::unique_ptr<SyntaxNode>;

  const Token& peek() const { return tokens_[at_]; }
  // Never moves past the last token, so peek stays in range even after parsePrimary has taken End.
  // Needs at least one token in the list.
  const Token& take() { return tokens_[at_ < tokens_.size() - 1 ? at_++ : at_]; }
  bool accept(Tok kind) {
    if (peek().kind != kind) return false;
    take();
    return true;
  }
  void expect(Tok kind) {
    if (!accept(kind)) {
      fail(std::string("Oczekiwano ") + TokenName(kind) + ", jest " + TokenName(peek().kind));
    }
  }
  [[noreturn]] void fail(const std::string& what) const { failAt(what, peek().pos); }
  // Positions count from 0 and the message from 1. Used directly when the faulty token has already
  // been taken, since fail would point at the one after it.
  [[noreturn]] static void failAt(const std::string& what, size_t pos) {
    throw ExpressionError(what + " (znak " + std::to_string(pos + 1) + ")");
  }

  // Counts nesting on the way down so that a hostile text cannot exhaust the stack.
  struct Depth {
    explicit Depth(Parser& p) : parser(p) {
      if (++parser.depth_ > kMaxNesting) parser.fail("Zbyt głęboko zagnieżdżone wyrażenie");
    }
    ~Depth() { --parser.depth_; }
    Parser& parser;
  };

  static Node make(SyntaxKind kind, size_t pos) {
    auto node = std::make_unique<SyntaxNode>();
    node->kind = kind;
    node->pos = pos;
    return node;
  }
  // Adds a child; the tree's height is checked here, as a long chain (a+a+a...) is deep without any
  // parenthesis.
  void attach(SyntaxNode& parent, Node child) {
    // In a+a+a the leaves have height 1, the inner sum 2 and the outer 3. A child must be complete
    // before it is attached, as its later growth would not reach the parent.
    parent.height = std::max(parent.height, child->height + 1);
    if (parent.height > kMaxNesting) fail("Zbyt głęboko zagnieżdżone wyrażenie");
    parent.children.push_back(std::move(child));
  }
  Node binary(Tok op, size_t pos, Node left, Node right) {
    auto node = make(SyntaxKind::Binary, pos);
    node->op = op;
    attach(*node, std::move(left));
    attach(*node, std::move(right));
    return node;
  }

  // Parses one level of left-associative operators: a - b - c becomes (a - b) - c, since each
  // round makes the tree so far the left child of a new node. next is the method of the tighter
  // level.
  template <class Next>
  Node leftAssoc(std::initializer_list<Tok> ops, Next next) {
    Node left = (this->*next)();
    for (;;) {
      // The reference outlives take() because the token list does not change while parsing.
      const Token& t = peek();
      bool matched = false;
      for (Tok op : ops) matched = matched || t.kind == op;
      if (!matched) return left;
      take();
      left = binary(t.kind, t.pos, std::move(left), (this->*next)());
    }
  }

  Node parseOr() { return leftAssoc({Tok::Or}, &Parser::parseAnd); }
  Node parseAnd() { return leftAssoc({Tok::And}, &Parser::parseNot); }
  // The operand is parsed by parseNot again, so .NOT. may repeat, and .NOT. a = b negates the
  // whole comparison. On the right of a relational sign .NOT. needs parentheses.
  Node parseNot() {
    if (peek().kind != Tok::Not) return parseRelational();
    Depth depth(*this);
    auto node = make(SyntaxKind::Unary, take().pos);
    node->op = Tok::Not;
    attach(*node, parseNot());
    return node;
  }
  Node parseRelational() {
    return leftAssoc({Tok::Eq, Tok::EqEq, Tok::Ne, Tok::Lt, Tok::Le, Tok::Gt, Tok::Ge, Tok::Dollar},
                     &Parser::parseAdditive);
  }
  Node parseAdditive() { return leftAssoc({Tok::Plus, Tok::Minus}, &Parser::parseMultiplicative); }
  Node parseMultiplicative() { return leftAssoc({Tok::Star, Tok::Slash, Tok::Percent}, &Parser::parsePower); }
  // Groups to the left, so 2 ** 3 ** 2 is 64. Signs bind tighter: -2 ** 2 is 4, and 2 ** -1 needs
  // no parentheses.
  Node parsePower() { return leftAssoc({Tok::Power}, &Parser::parseUnary); }
  Node parseUnary() {
    if (peek().kind != Tok::Minus && peek().kind != Tok::Plus) return parsePostfix();
    Depth depth(*this);
    auto node = make(SyntaxKind::Unary, peek().pos);
    node->op = take().kind;
    attach(*node, parseUnary());
    return node;
  }

  // Sends chain to the left: in a:b:c the result of a:b is the target of c. A leading sign applies
  // to the result of the whole chain.
  Node parsePostfix() {
    Node node = parsePrimary();
    while (peek().kind == Tok::Colon) {
      const size_t pos = take().pos;
      if (peek().kind != Tok::Ident) fail("Oczekiwano nazwy metody po ':'");
      auto send = make(SyntaxKind::Send, pos);
      send->name = std::string(take().text);
      // The target must go in before the arguments, as children[0] is its place.
      attach(*send, std::move(node));
      // The parentheses are optional; a:b and a:b() give the same node.
      if (accept(Tok::LParen)) parseArguments(*send);
      node = std::move(send);
    }
    return node;
  }

  // Arguments up to the closing parenthesis; a left-out one ("f(1,,3)", "IIf(a,b,)") is NIL.
  void parseArguments(SyntaxNode& call) {
    Depth depth(*this);
    // Only empty parentheses mean no arguments; "f(,)" passes two NILs.
    if (accept(Tok::RParen)) return;
    for (;;) {
      if (peek().kind == Tok::Comma || peek().kind == Tok::RParen) {
        // The comma or parenthesis is not taken here, so the checks below still see it.
        attach(call, make(SyntaxKind::Literal, peek().pos));
      } else {
        attach(call, parseOr());
      }
      if (accept(Tok::RParen)) return;
      expect(Tok::Comma);
    }
  }

  Node literal(const Token& t, Value value) {
    auto node = make(SyntaxKind::Literal, t.pos);
    node->literal = std::move(value);
    return node;
  }

  Node parsePrimary() {
    const Token& t = take();
    switch (t.kind) {
      case Tok::Number: {
        auto number = Decimal::tryParse(t.text);
        if (!number) {
          failAt("Niepoprawna liczba " + Shortened(t.text), t.pos);
        }
        return literal(t, *number);
      }
      case Tok::Text:
        return literal(t, std::string(t.text));
      case Tok::Date:
        return literal(t, date(t));
      case Tok::True:
        return literal(t, true);
      case Tok::False:
        return literal(t, false);
      case Tok::Nil:
        return literal(t, Value());
      case Tok::LParen: {
        // Parentheses leave no node and add nothing to the tree's height, so only this counter
        // limits them.
        Depth depth(*this);
        Node inner = parseOr();
        expect(Tok::RParen);
        return inner;
      }
      case Tok::Ident: {
        // The token after a name decides: an arrow makes the name an alias, a parenthesis makes it
        // a call, and anything else leaves a plain field.
        if (accept(Tok::Arrow)) {
          if (peek().kind != Tok::Ident) fail("Oczekiwano nazwy pola po '->'");
          auto field = make(SyntaxKind::Field, t.pos);
          field->alias = std::string(t.text);
          field->name = std::string(take().text);
          return field;
        }
        if (accept(Tok::LParen)) {
          auto call = make(SyntaxKind::Call, t.pos);
          call->name = std::string(t.text);
          parseArguments(*call);
          return call;
        }
        auto field = make(SyntaxKind::Field, t.pos);
        field->name = std::string(t.text);
        return field;
      }
      default:
        failAt(t.kind == Tok::End ? "Niedokończone wyrażenie"
                                  : std::string("Nieoczekiwany element ") + TokenName(t.kind),
               t.pos);
    }
  }

  Value date(const Token& t) {
    const std::string_view digits = t.text;
    // The empty date has its own spelling and is answered before the calendar check.
    if (digits == "00000000") return Date();
    auto number = [&](size_t from, size_t count) {
      return std::stoi(std::string(digits.substr(from, count)));
    };
    // Splits the digits as year, month and day: 20240229 gives 2024, 2 and 29.
    auto d = Date::tryFromYmd(number(0, 4), number(4, 2), number(6, 2));
    if (!d) {
      failAt("Niepoprawna data 0d" + std::string(digits), t.pos);
    }
    return *d;
  }

  std::vector<Token> tokens_;
  size_t at_ = 0;
  int depth_ = 0;
};

}  // namespace

std::unique_ptr<SyntaxNode> Parse(std::string_view text) { return Parser(text).parseAll(); }

}  // namespace platform::expr
