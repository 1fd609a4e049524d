// JSON answers of web services (the central bank's rates, the e-invoice and portal services), read
// and walked by simple paths; numbers keep the exact digits they were written with.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace platform {

namespace detail {
struct JsonDocumentData;
}

// Paths: member names joined by "/", a leading "/" allowed ("/rates/mid"), starting at the node asked
// (the top value for the document). A step on an object takes its member of that name (exactly, case
// included); a step on an array is taken in each of its elements, so "/rates/mid" finds the "mid" of
// every entry of "rates", in order. An empty path is the node itself.
// A node is a light handle that keeps its document alive; an empty handle answers nothing.
class JsonNode {
 public:
  enum class Kind { Null, Logical, Number, Text, Object, Array };

  JsonNode() = default;
  explicit operator bool() const { return data_ != nullptr; }
  Kind kind() const;
  bool isObject() const { return *this && kind() == Kind::Object; }
  bool isArray() const { return *this && kind() == Kind::Array; }

  std::string getName() const;  // the member name; "" for array elements and the top value
  // Text, Number (exact Decimal, exponents included) or Logical; Nil for null, objects, arrays, and a
  // number too large for Decimal (its digits remain in getText).
  Value getValue() const;
  std::string getText() const;  // a scalar as written ("4.0081", "true", the text itself); "" otherwise
  std::vector<JsonNode> getChildList() const;  // an object's members or an array's elements, in order

  std::vector<JsonNode> select(std::string_view path) const;
  JsonNode selectSingleNode(std::string_view path) const;
  Value selectValue(std::string_view path) const;  // Nil when nothing is there

 private:
  friend class JsonDocument;
  JsonNode(std::shared_ptr<const detail::JsonDocumentData> data, size_t index)
      : data_(std::move(data)), index_(index) {}
  std::shared_ptr<const detail::JsonDocumentData> data_;
  size_t index_ = 0;
};

// Policies: load answers false with error() on text that is not JSON (an empty text included) and
// leaves an empty document, whose root is an empty handle.
class JsonDocument {
 public:
  JsonDocument();
  ~JsonDocument();

  bool load(std::string_view text);
  const std::string& error() const { return error_; }

  JsonNode getRoot() const;
  std::vector<JsonNode> select(std::string_view path) const { return getRoot().select(path); }
  JsonNode selectSingleNode(std::string_view path) const { return getRoot().selectSingleNode(path); }
  Value selectValue(std::string_view path) const { return getRoot().selectValue(path); }

 private:
  std::shared_ptr<const detail::JsonDocumentData> data_;
  std::string error_;
};

}  // namespace platform
