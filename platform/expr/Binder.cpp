// Binds a parsed expression once: fields to row slots, function names to their callables, class
// methods to the registered ones (naming a class runs its initClass here, not on the first row).
#include "platform/core/Text.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/FunctionRegistry.h"
#include "platform/expr/NameTable.h"
#include "platform/expr/Nodes.h"
#include "platform/expr/Syntax.h"

namespace platform::expr {

namespace {

// Walks the syntax tree recursively, binding children into the nodes built for their parents.
// Names are resolved during this walk, so an unknown field or function fails here with its place
// in the text.
class Binder {
 public:
  explicit Binder(FieldScope& scope) : scope_(scope) {}

  NodePtr bind(const SyntaxNode& node) {
    switch (node.kind) {
      case SyntaxKind::Literal:
        return MakeLiteral(node.literal);
      case SyntaxKind::Field:
        return field(node);
      case SyntaxKind::Call:
        return call(node);
      case SyntaxKind::Send:
        return send(node);
      case SyntaxKind::Unary:
        if (node.op == Tok::Not) return MakeNot(bind(*node.children[0]));
        return MakeSign(node.op, bind(*node.children[0]));
      case SyntaxKind::Binary:
        return binary(node);
    }
    fail("Nieznany element wyrażenia", node);
  }

 private:
  // Positions count from 0 in the tree and from 1 in messages: pos 4 is shown as "znak 5".
  [[noreturn]] static void fail(const std::string& what, const SyntaxNode& node) {
    throw ExpressionError(what + " (znak " + std::to_string(node.pos + 1) + ")");
  }

  NodePtr field(const SyntaxNode& node) {
    const int slot = scope_.bind(node.alias, node.name);
    if (slot < 0) {
      fail("Nieznane pole " + Shortened(node.alias.empty() ? node.name : node.alias + "->" + node.name),
           node);
    }
    return MakeField(slot);
  }

  // A send keeps its target as child 0, so it passes from = 1; a plain call starts at 0.
  std::vector<NodePtr> arguments(const SyntaxNode& node, size_t from = 0) {
    std::vector<NodePtr> args;
    for (size_t i = from; i < node.children.size(); ++i) args.push_back(bind(*node.children[i]));
    return args;
  }

  NodePtr call(const SyntaxNode& node) {
    const std::string key = NameKey(node.name);
    // Tested ahead of the registry, since the conditional has its own node; a function registered
    // under either name is not consulted here.
    if (key == "IIF" || key == "IF") return iif(node);
    auto def = FunctionRegistry::find(node.name);
    if (!def) {
      if (ClassRegistry::hasClass(node.name)) {
        fail("Klasy " + node.name + " można użyć tylko z metodą: " + node.name + "():metoda()", node);
      }
      fail("Nieznana funkcja " + Shortened(node.name), node);
    }
    // The arity error is thrown again with the call's position. Arguments are bound after this
    // block, so an error inside one, which already has its position, is not wrapped again here.
    try {
      FunctionRegistry::checkArity(*def, node.children.size());
    } catch (const ExpressionError& e) {
      fail(e.what(), node);
    }
    return MakeCall(def->name, def->call, arguments(node));
  }

  NodePtr iif(const SyntaxNode& node) {
    if (node.children.size() < 2 || node.children.size() > 3) {
      fail("Funkcja " + node.name + " przyjmuje warunek i dwie wartości", node);
    }
    // With two arguments the false branch is a NIL literal: IIF(x, 1) gives NIL when x is false.
    NodePtr whenFalse = node.children.size() == 3 ? bind(*node.children[2]) : MakeLiteral(Value());
    return MakeIIf(bind(*node.children[0]), bind(*node.children[1]), std::move(whenFalse));
  }

  // "Klasa():metoda(args)" binds the class method now, "Klasa():new(args)" the class's constructor;
  // a member of any other target is looked up by the object's class when evaluated.
  NodePtr send(const SyntaxNode& node) {
    const SyntaxNode& target = *node.children[0];
    // Only a call without arguments can name a class; "Klasa(1):metoda()" is bound as a method of
    // a function's result. The class is tried first, so it wins over a function of the same name.
    const bool classLike = target.kind == SyntaxKind::Call && target.children.empty();
    if (classLike && ClassRegistry::hasClass(target.name)) return classSend(target.name, node);
    if (classLike && !FunctionRegistry::hasFunction(target.name))
      fail("Nieznana klasa " + Shortened(target.name), target);
    return MakeSend(bind(target), node.name, arguments(node, 1));
  }

  NodePtr classSend(const std::string& className, const SyntaxNode& node) {
    // Child 0 is the class itself: "Klasa():metoda(1,2)" has three children and a count of 2.
    const size_t count = node.children.size() - 1;
    try {
      // A class method registered as "new" takes precedence over the constructor.
      if (NameKey(node.name) == "NEW" && !ClassRegistry::hasClassMethod(className, node.name)) {
        auto constructor = ClassRegistry::findConstructor(className);
        if (!constructor) throw ExpressionError("Klasa " + className + " nie tworzy obiektów");
        constructor->signature.checkCount(count, "Klasa " + className + ": new");
        // Captures className by copy, because the reference points into the syntax tree, which is
        // gone once Bind returns. The constructor found above serves only the checks; each call
        // creates the object by class name.
        Callable create = [className](const Args& args) -> Value {
          return ClassRegistry::create(className, args.toVector());
        };
        return MakeCall(className + ":new", std::move(create), arguments(node, 1));
      }
      ClassMember method = ClassRegistry::findClassMethod(className, node.name);
      method.signature.checkCount(count, "Metoda " + className + ":" + node.name);
      return MakeCall(className + ":" + node.name, std::move(method.call), arguments(node, 1));
    } catch (const ExpressionError& e) {
      fail(e.what(), node);
    }
  }

  // Both sides are bound even for And and Or, so an unknown name on the right fails at binding,
  // whatever the left side would give.
  NodePtr binary(const SyntaxNode& node) {
    NodePtr left = bind(*node.children[0]);
    NodePtr right = bind(*node.children[1]);
    switch (node.op) {
      case Tok::And:
      case Tok::Or:
        return MakeLogical(node.op, std::move(left), std::move(right));
      case Tok::Plus:
      case Tok::Minus:
      case Tok::Star:
      case Tok::Slash:
      case Tok::Percent:
      case Tok::Power:
        return MakeArithmetic(node.op, std::move(left), std::move(right));
      // Any operator not listed above becomes a comparison, so a new arithmetic or logical one
      // needs its own case.
      default:
        return MakeComparison(node.op, std::move(left), std::move(right));
    }
  }

  FieldScope& scope_;
};

}  // namespace

// The parsed tree is a temporary that lives until bind returns, so nodes must not keep references
// into it.
NodePtr Bind(std::string_view text, FieldScope& scope) { return Binder(scope).bind(*Parse(text)); }

}  // namespace platform::expr
