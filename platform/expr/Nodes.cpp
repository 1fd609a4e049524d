// The node kinds of a bound expression. Logical nodes answer test() without making a Value, and fields
// and literals lend their values by reference, so that a filter costs little more per row than the
// same condition written in C++.
#include "platform/expr/Nodes.h"

#include <mutex>

#include "platform/expr/ClassRegistry.h"
#include "platform/expr/Conversion.h"
#include "platform/expr/ExpressionError.h"
#include "platform/expr/Operators.h"

namespace platform::expr {

// Evaluates a bound expression as a tree in which each node owns its operands and answers for one
// row: eval() gives a value, ref() may lend one without copying, and test() gives a logical
// result. Control runs from the root down, each parent asking its operands in the form it needs
// and keeping the scratch values their references may point to. This base test() serves nodes
// without a logical form of their own and rejects other types. Send alone changes state while
// evaluating: it caches the last member found, under a mutex.
bool Node::test(const Row& row) const {
  Value scratch;
  const Value& v = ref(row, scratch);
  if (!v.isLogical()) {
    throw ExpressionError(std::string("Oczekiwano wartości logicznej, jest ") + TypeName(v));
  }
  return v.asLogical();
}

namespace {

class Literal final : public Node {
 public:
  explicit Literal(Value value) : value_(std::move(value)) {}
  Value eval(const Row&) const override { return value_; }
  // The reference points into the node, so it lasts as long as the node; scratch stays untouched.
  const Value& ref(const Row&, Value&) const override { return value_; }

 private:
  Value value_;
};

class Field final : public Node {
 public:
  explicit Field(int slot) : slot_(slot) {}
  Value eval(const Row& row) const override {
    Value scratch;
    // Returned as a copy, because the reference may point to the local scratch.
    return row.field(slot_, scratch);
  }
  const Value& ref(const Row& row, Value& scratch) const override { return row.field(slot_, scratch); }

 private:
  int slot_;
};

// A node whose value is always logical: eval() is built on test().
class LogicalNode : public Node {
 public:
  // Final, so that no logical node can give a value that differs from its test().
  Value eval(const Row& row) const final { return test(row); }
};

class Not final : public LogicalNode {
 public:
  explicit Not(NodePtr operand) : operand_(std::move(operand)) {}
  bool test(const Row& row) const override { return !operand_->test(row); }

 private:
  NodePtr operand_;
};

class Logical final : public LogicalNode {
 public:
  // Any operator other than .AND. is treated as .OR., so callers must pass one of the two.
  Logical(Tok op, NodePtr left, NodePtr right)
      : and_(op == Tok::And), left_(std::move(left)), right_(std::move(right)) {}
  bool test(const Row& row) const override {
    const bool left = left_->test(row);
    // Stops at a false left side for .AND. and at a true one for .OR.; the right side is then not
    // evaluated, and an error in it does not show. With a false left side, ".AND. 5" gives false
    // although 5 is not logical.
    if (and_ ? !left : left) return left;
    return right_->test(row);
  }

 private:
  bool and_;
  NodePtr left_, right_;
};

class Comparison final : public LogicalNode {
 public:
  Comparison(Tok op, NodePtr left, NodePtr right)
      : op_(op), left_(std::move(left)), right_(std::move(right)) {}
  bool test(const Row& row) const override {
    // Each side needs its own scratch: both references are in use at once, and a shared one would
    // let the right value overwrite the left.
    Value leftScratch, rightScratch;
    const Value& l = left_->ref(row, leftScratch);
    const Value& r = right_->ref(row, rightScratch);
    switch (op_) {
      case Tok::Eq:
      case Tok::EqEq:
      case Tok::Ne:
        return Equal(l, r, op_);
      case Tok::Dollar:
        return Contains(l, r);
      // Takes the four ordering signs, and would also take any sign added later without a case of
      // its own.
      default:
        return Ordered(l, r, op_);
    }
  }

 private:
  Tok op_;
  NodePtr left_, right_;
};

class ArithmeticNode final : public Node {
 public:
  ArithmeticNode(Tok op, NodePtr left, NodePtr right)
      : op_(op), left_(std::move(left)), right_(std::move(right)) {}
  Value eval(const Row& row) const override {
    Value leftScratch, rightScratch;
    // Both operands are arguments of one call, so C++ does not fix which is evaluated first.
    return Arithmetic(left_->ref(row, leftScratch), right_->ref(row, rightScratch), op_);
  }

 private:
  Tok op_;
  NodePtr left_, right_;
};

class Sign final : public Node {
 public:
  Sign(Tok op, NodePtr operand) : minus_(op == Tok::Minus), operand_(std::move(operand)) {}
  Value eval(const Row& row) const override {
    Value scratch;
    const Value& v = operand_->ref(row, scratch);
    if (minus_) return Negate(v);
    // A unary plus changes nothing but still demands a number, so a text after it is an error.
    if (!v.isNumber()) throw ExpressionError(std::string("Operator '+' nie działa dla: ") + TypeName(v));
    return v;
  }

 private:
  bool minus_;
  NodePtr operand_;
};

// Only the chosen branch is evaluated, so a division guarded by the condition X <> 0 is not
// reached when X is 0. All three forms are forwarded, which lets a field in a branch still be lent
// and a logical branch be tested directly.
class IIf final : public Node {
 public:
  IIf(NodePtr condition, NodePtr whenTrue, NodePtr whenFalse)
      : condition_(std::move(condition)), whenTrue_(std::move(whenTrue)), whenFalse_(std::move(whenFalse)) {}
  Value eval(const Row& row) const override { return chosen(row).eval(row); }
  const Value& ref(const Row& row, Value& scratch) const override { return chosen(row).ref(row, scratch); }
  bool test(const Row& row) const override { return chosen(row).test(row); }

 private:
  const Node& chosen(const Row& row) const { return condition_->test(row) ? *whenTrue_ : *whenFalse_; }
  NodePtr condition_, whenTrue_, whenFalse_;
};

// Evaluates the arguments of a call and lends them as Args to fn.
template <class Fn>
Value WithArguments(const std::vector<NodePtr>& nodes, const Row& row, Fn&& fn) {
  constexpr size_t kInline = 6;  // arguments held on the stack; more only for long calls
  const size_t n = nodes.size();
  if (n <= kInline) {
    // All six scratch values are built on each call, but only the first n pointers are set. They
    // live in this frame, so fn must not keep the Args after it returns.
    Value scratch[kInline];
    const Value* values[kInline];
    for (size_t i = 0; i < n; ++i) values[i] = &nodes[i]->ref(row, scratch[i]);
    return fn(Args(values, n));
  }
  // Sized once before the loop: growing the vector later would move the values that the pointers
  // refer to.
  std::vector<Value> scratch(n);
  std::vector<const Value*> values(n);
  for (size_t i = 0; i < n; ++i) values[i] = &nodes[i]->ref(row, scratch[i]);
  return fn(Args(values.data(), n));
}

// Runs a call, adding what was called to a failure that does not say it already.
template <class Fn>
Value Named(const std::string& name, Fn&& fn) {
  try {
    return fn();
  } catch (const ExpressionError&) {
    // Passed on unchanged, so in nested calls the message names the innermost one that failed and
    // is not wrapped again at each level.
    throw;
  } catch (const std::exception& e) {
    throw ExpressionError("Podczas wywołania " + name + ": " + e.what());
  }
}

class Call final : public Node {
 public:
  Call(std::string name, Callable callable, std::vector<NodePtr> args)
      : name_(std::move(name)), callable_(std::move(callable)), args_(std::move(args)) {}

  Value eval(const Row& row) const override {
    // Arguments are evaluated outside Named(), so a failure in one of them is not blamed on this
    // function.
    return WithArguments(args_, row,
                         [&](const Args& args) { return Named(name_, [&] { return callable_(args); }); });
  }

 private:
  std::string name_;
  Callable callable_;
  std::vector<NodePtr> args_;
};

// A member of the object an expression gives ("Kontrahent():odczytaj():nazwa"): found by the object's
// class when called, the last class's member kept for the next row.
class Send final : public Node {
 public:
  Send(NodePtr target, std::string method, std::vector<NodePtr> args)
      : target_(std::move(target)), method_(std::move(method)), args_(std::move(args)) {}

  Value eval(const Row& row) const override {
    // Taken by eval() and held here, so the object is reached through this local value for the
    // whole call, whatever the arguments do.
    const Value target = target_->eval(row);
    // Both a value of another type and an object value that holds nothing end here.
    if (!target.isObject() || !target.asObject()) {
      throw ExpressionError("Metodę " + method_ + " można wywołać tylko na obiekcie, a podano " +
                            DescribeValue(target));
    }
    Object& object = *target.asObject();
    // A copy, because another thread may replace the cached member while this call is running.
    const InstanceMember member = find(object.className());
    const std::string what = object.className() + ":" + method_;
    return WithArguments(args_, row, [&](const Args& args) {
      // Checked on each call, since the class is known only now and another row may bring an
      // object whose method takes a different number.
      member.signature.checkCount(args.size(), "Metoda " + what);
      return Named(what, [&] { return member.call(object, args); });
    });
  }

 private:
  InstanceMember find(const std::string& className) const {
    {
      // The inner block releases the lock before the registry is searched. Two threads may then
      // both search, and the later one's result stays cached. Rows that alternate between two
      // classes search every time.
      std::lock_guard lock(mutex_);
      if (className == lastClass_) return last_;
    }
    InstanceMember member = ClassRegistry::findMethod(className, method_);
    std::lock_guard lock(mutex_);
    // Name and member change under one lock, so they always belong together. A search that throws
    // leaves the earlier pair in place.
    lastClass_ = className;
    last_ = member;
    return member;
  }

  NodePtr target_;
  std::string method_;
  std::vector<NodePtr> args_;
  // Mutable because eval() is const, yet has to update the cache.
  mutable std::mutex mutex_;
  mutable std::string lastClass_;
  mutable InstanceMember last_;
};

}  // namespace

// The node classes are local to this source file, so other code builds a tree through these
// functions, operands first, handing each operand over to its parent.
NodePtr MakeLiteral(Value value) { return std::make_unique<Literal>(std::move(value)); }
NodePtr MakeField(int slot) { return std::make_unique<Field>(slot); }
NodePtr MakeNot(NodePtr operand) { return std::make_unique<Not>(std::move(operand)); }
NodePtr MakeSign(Tok op, NodePtr operand) { return std::make_unique<Sign>(op, std::move(operand)); }
NodePtr MakeLogical(Tok op, NodePtr left, NodePtr right) {
  return std::make_unique<Logical>(op, std::move(left), std::move(right));
}
NodePtr MakeComparison(Tok op, NodePtr left, NodePtr right) {
  return std::make_unique<Comparison>(op, std::move(left), std::move(right));
}
NodePtr MakeArithmetic(Tok op, NodePtr left, NodePtr right) {
  return std::make_unique<ArithmeticNode>(op, std::move(left), std::move(right));
}
NodePtr MakeIIf(NodePtr condition, NodePtr whenTrue, NodePtr whenFalse) {
  return std::make_unique<IIf>(std::move(condition), std::move(whenTrue), std::move(whenFalse));
}
NodePtr MakeCall(std::string name, Callable callable, std::vector<NodePtr> args) {
  return std::make_unique<Call>(std::move(name), std::move(callable), std::move(args));
}
NodePtr MakeSend(NodePtr target, std::string method, std::vector<NodePtr> args) {
  return std::make_unique<Send>(std::move(target), std::move(method), std::move(args));
}

}  // namespace platform::expr
