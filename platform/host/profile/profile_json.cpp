#include "platform/host/profile/profile_json.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/host/profile/shown_text.h"

namespace pcsim {
namespace {

std::string LineAndColumn(const std::string& text, std::size_t position) {
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < position && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The library's message without its "[json.exception...] " tag, and with
// the text it last read (which may be the whole rest of the file) cut short.
std::string ParseFaultText(const std::string& what) {
  std::string text = what;
  std::size_t tagEnd = text.find("] ");
  if (tagEnd != std::string::npos) text = text.substr(tagEnd + 2);
  const std::string lastRead = "last read: '";
  std::size_t tokenStart = text.find(lastRead);
  if (tokenStart != std::string::npos) {
    tokenStart += lastRead.size();
    std::size_t tokenEnd = text.rfind('\'');
    if (tokenEnd == std::string::npos || tokenEnd < tokenStart) tokenEnd = text.size();
    text = text.substr(0, tokenStart) + ShownText(text.substr(tokenStart, tokenEnd - tokenStart)) +
           text.substr(tokenEnd);
  }
  return text;
}

// A number without a fraction or an exponent, which the parser reports as a
// real only when it does not fit 64 bits.
bool IsWholeNumber(const std::string& written) {
  std::size_t first = !written.empty() && written[0] == '-' ? 1 : 0;
  if (first == written.size()) return false;
  for (std::size_t i = first; i < written.size(); ++i) {
    if (written[i] < '0' || written[i] > '9') return false;
  }
  return true;
}

// Builds the document as the parser reports each value. Only the key that
// leads to each open container is kept, so memory stays linear in the
// depth; a path is put together only to report a fault.
class ProfileDocumentBuilder : public nlohmann::json_sax<Json> {
 public:
  explicit ProfileDocumentBuilder(const std::string& text) : text_(text) {}

  Json TakeDocument() { return std::move(root_); }
  const std::optional<std::string>& Fault() const { return fault_; }

  bool null() override { return Add(Json(nullptr)); }
  bool boolean(bool value) override { return Add(Json(value)); }
  bool number_integer(number_integer_t value) override { return Add(Json(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Add(Json(value)); }
  bool number_float(number_float_t value, const string_t& written) override {
    if (IsWholeNumber(written)) return Add(BigInteger(written));
    return Add(Json(value));
  }
  bool string(string_t& value) override { return Add(Json(std::move(value))); }
  bool binary(binary_t& value) override { return Add(Json::binary(std::move(value))); }

  bool start_object(std::size_t) override { return Open(Json::object(), false); }
  bool start_array(std::size_t) override { return Open(Json::array(), true); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool key(string_t& key) override {
    Frame& frame = frames_.back();
    if (!frame.inComment && !IsComment(key) && frame.value->contains(key)) {
      return Refuse(FieldPath(PathOf(frames_.size()), key) + ": the key is given twice");
    }
    frame.key = key;
    slot_ = &(*frame.value)[key];
    return true;
  }

  bool parse_error(std::size_t position, const std::string& lastToken,
                   const nlohmann::detail::exception& error) override {
    if (dynamic_cast<const nlohmann::detail::out_of_range*>(&error) != nullptr) {
      std::size_t start = position >= lastToken.size() ? position - lastToken.size() : 0;
      return Refuse("invalid JSON: the number " + ShownText(lastToken) + " at " +
                    LineAndColumn(text_, start) + " is out of range");
    }
    return Refuse("invalid JSON: " + ParseFaultText(error.what()));
  }

 private:
  struct Frame {
    Json* value;
    bool isArray;
    bool inComment;
    std::string key;  // the key of the value being read (objects only)
  };

  // Where the next value goes: the root, the end of an array, or the slot
  // of the object key just read.
  Json* Place(Json&& value) {
    if (frames_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Frame& frame = frames_.back();
    if (frame.isArray) {
      frame.value->push_back(std::move(value));
      return &frame.value->back();
    }
    *slot_ = std::move(value);
    return slot_;
  }

  bool Add(Json&& value) {
    Place(std::move(value));
    return true;
  }

  bool Open(Json&& container, bool isArray) {
    if (frames_.size() >= static_cast<std::size_t>(DeepestProfileNesting)) {
      return Refuse("the profile nests arrays and objects more than " +
                    std::to_string(DeepestProfileNesting) + " deep");
    }
    bool inComment = false;
    if (!frames_.empty()) {
      const Frame& parent = frames_.back();
      inComment = parent.inComment || (!parent.isArray && IsComment(parent.key));
    }
    Json* value = Place(std::move(container));
    frames_.push_back(Frame{value, isArray, inComment, std::string()});
    return true;
  }

  bool Close() {
    frames_.pop_back();
    return true;
  }

  // The path of the value that the first `depth` frames lead to.
  std::string PathOf(std::size_t depth) const {
    std::string path;
    for (std::size_t i = 0; i + 1 < depth; ++i) {
      path = frames_[i].isArray ? path + "[]" : FieldPath(path, frames_[i].key);
    }
    return path;
  }

  bool Refuse(std::string fault) {
    if (!fault_) fault_ = std::move(fault);
    return false;
  }

  const std::string& text_;
  Json root_;
  Json* slot_ = nullptr;
  std::vector<Frame> frames_;
  std::optional<std::string> fault_;
};

}  // namespace

Json ParseProfileJson(const std::string& text) {
  std::size_t zeroByte = text.find('\0');
  if (zeroByte != std::string::npos) {
    throw ProfileFault("", "invalid JSON: a zero byte at " + LineAndColumn(text, zeroByte));
  }
  ProfileDocumentBuilder builder(text);
  bool complete = Json::sax_parse(text, &builder);
  if (builder.Fault()) throw ProfileFault("", *builder.Fault());
  if (!complete) throw ProfileFault("", "invalid JSON");
  return builder.TakeDocument();
}

}  // namespace pcsim
