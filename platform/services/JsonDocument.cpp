// JSON read through nlohmann's event parser into a tree of our own, because its own numbers are
// doubles and amounts must keep their written digits; nlohmann stays out of the header.
#include "platform/services/JsonDocument.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace detail {

struct JsonEntry {
  JsonNode::Kind kind = JsonNode::Kind::Null;
  std::string name;  // member name
  std::string text;  // scalars as written
  std::vector<size_t> children;
};

struct JsonDocumentData {
  std::vector<JsonEntry> entries;  // entries[0] is the top value
};

}  // namespace detail

namespace {

using Kind = JsonNode::Kind;

class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit TreeBuilder(detail::JsonDocumentData& data) : data_(data) {}

  bool null() override { return add(Kind::Null, "null"); }
  bool boolean(bool value) override { return add(Kind::Logical, value ? "true" : "false"); }
  bool number_integer(number_integer_t value) override { return add(Kind::Number, std::to_string(value)); }
  bool number_unsigned(number_unsigned_t value) override { return add(Kind::Number, std::to_string(value)); }
  bool number_float(number_float_t, const string_t& written) override { return add(Kind::Number, written); }
  bool string(string_t& value) override { return add(Kind::Text, value); }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return open(Kind::Object); }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(Kind::Array); }
  bool end_array() override { return close(); }
  bool key(string_t& name) override {
    pendingName_ = name;
    return true;
  }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& error) override {
    error_ = std::string(error.what()) + " (znak " + std::to_string(position) + ")";
    return false;
  }
  const std::string& error() const { return error_; }

 private:
  size_t addEntry(Kind kind, std::string text) {
    detail::JsonEntry entry;
    entry.kind = kind;
    entry.text = std::move(text);
    if (!open_.empty() && data_.entries[open_.back()].kind == Kind::Object)
      entry.name = std::move(pendingName_);
    pendingName_.clear();
    const size_t index = data_.entries.size();
    data_.entries.push_back(std::move(entry));
    if (!open_.empty()) data_.entries[open_.back()].children.push_back(index);
    return index;
  }
  bool add(Kind kind, std::string text) {
    addEntry(kind, std::move(text));
    return true;
  }
  bool open(Kind kind) {
    open_.push_back(addEntry(kind, {}));
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }

  detail::JsonDocumentData& data_;
  std::vector<size_t> open_;  // the objects and arrays being filled, innermost last
  std::string pendingName_;
  std::string error_;
};

std::vector<std::string> splitPath(std::string_view path) {
  std::vector<std::string> steps;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) steps.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return steps;
}

// A JSON number to an exact decimal; nothing when it does not fit.
std::optional<Decimal> exactNumber(const std::string& written) {
  const size_t e = written.find_first_of("eE");
  try {
    Decimal value = Decimal::parse(written.substr(0, e));
    if (e == std::string::npos) return value;
    const int exponent = std::stoi(written.substr(e + 1));
    if (exponent < -Decimal::kMaxScale || exponent > 36) return std::nullopt;
    if (exponent < 0) return value * Decimal::fromUnits(1, -exponent);
    for (int i = 0; i < exponent; ++i) value = value * Decimal(10);
    return value;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

// ---- JsonNode ----

JsonNode::Kind JsonNode::kind() const { return data_ ? data_->entries[index_].kind : Kind::Null; }

std::string JsonNode::getName() const { return data_ ? data_->entries[index_].name : std::string(); }

std::string JsonNode::getText() const {
  if (!data_) return {};
  const auto& entry = data_->entries[index_];
  return entry.kind == Kind::Object || entry.kind == Kind::Array || entry.kind == Kind::Null ? std::string()
                                                                                             : entry.text;
}

Value JsonNode::getValue() const {
  if (!data_) return {};
  const auto& entry = data_->entries[index_];
  switch (entry.kind) {
    case Kind::Text:
      return Value(entry.text);
    case Kind::Logical:
      return Value(entry.text == "true");
    case Kind::Number: {
      const auto number = exactNumber(entry.text);
      return number ? Value(*number) : Value();
    }
    default:
      return {};
  }
}

std::vector<JsonNode> JsonNode::getChildList() const {
  std::vector<JsonNode> children;
  if (!data_) return children;
  for (size_t child : data_->entries[index_].children) children.push_back(JsonNode(data_, child));
  return children;
}

std::vector<JsonNode> JsonNode::select(std::string_view path) const {
  if (!data_) return {};
  std::vector<size_t> current{index_};
  for (const std::string& step : splitPath(path)) {
    std::vector<size_t> next;
    // Arrays are looked through, nested ones included, so a step applies to each element.
    std::vector<size_t> pending(current.rbegin(), current.rend());
    while (!pending.empty()) {
      const size_t at = pending.back();
      pending.pop_back();
      const auto& entry = data_->entries[at];
      if (entry.kind == Kind::Array) {
        for (auto it = entry.children.rbegin(); it != entry.children.rend(); ++it) pending.push_back(*it);
      } else if (entry.kind == Kind::Object) {
        for (size_t child : entry.children)
          if (data_->entries[child].name == step) {
            next.push_back(child);
            break;
          }
      }
    }
    current = std::move(next);
  }
  std::vector<JsonNode> found;
  found.reserve(current.size());
  for (size_t at : current) found.push_back(JsonNode(data_, at));
  return found;
}

JsonNode JsonNode::selectSingleNode(std::string_view path) const {
  auto found = select(path);
  return found.empty() ? JsonNode() : found.front();
}

Value JsonNode::selectValue(std::string_view path) const { return selectSingleNode(path).getValue(); }

// ---- JsonDocument ----

JsonDocument::JsonDocument() : data_(std::make_shared<detail::JsonDocumentData>()) {}

JsonDocument::~JsonDocument() = default;

bool JsonDocument::load(std::string_view text) {
  error_.clear();
  auto data = std::make_shared<detail::JsonDocumentData>();
  TreeBuilder builder(*data);
  const bool parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
  if (!parsed || data->entries.empty()) {
    error_ = "Niepoprawny dokument JSON: " +
             (builder.error().empty() ? std::string("pusty tekst") : builder.error());
    data_ = std::make_shared<detail::JsonDocumentData>();
    return false;
  }
  data_ = std::move(data);
  return true;
}

JsonNode JsonDocument::getRoot() const { return data_->entries.empty() ? JsonNode() : JsonNode(data_, 0); }

}  // namespace platform
