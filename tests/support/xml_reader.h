/*
 * Checks in a single pass that a text is well-formed XML and keeps its elements in document order.
 * Read() moves the position i_ through the text with the help of Name() and Spaces(), and a stack
 * of indices holds the elements still open. The first error ends the pass with a message, and
 * elements then holds what was read up to there. Neither i_ nor elements is reset, so Read() is
 * meant for one call per object. Comments, CDATA sections and document types are not supported and
 * are reported as errors.
 */
#pragma once

// A small checker of well-formed XML for tests of the SVG charts.

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

// A small checker of well-formed XML: one root element, tags nested and
// closed, attributes quoted and not repeated, '<' and '&' only as markup
// and entities. It keeps the elements with their attributes and text.
struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;               // the character data directly inside, entities replaced
  std::vector<std::string> path;  // the names of the enclosing elements
};

class XmlReader {
 public:
  explicit XmlReader(const std::string& text) : s_(text) {}

  // Empty when the document is well-formed, else what is wrong where.
  std::string Read() {
    // A declaration is accepted only at the very start, and its content is skipped unchecked.
    if (s_.compare(0, 5, "<?xml") == 0) {
      const std::size_t end = s_.find("?>");
      if (end == std::string::npos) return "unclosed declaration";
      i_ = end + 2;
    }
    int roots = 0;
    // Indices stay valid when elements grows and moves its storage; pointers would not.
    std::vector<std::size_t> open;  // indices into elements
    while (i_ < s_.size()) {
      if (s_[i_] == '<') {
        if (s_.compare(i_, 2, "</") == 0) {
          i_ += 2;
          const std::string name = Name();
          Spaces();
          if (i_ >= s_.size() || s_[i_] != '>') return "bad end tag at " + std::to_string(i_);
          ++i_;
          if (open.empty() || elements[open.back()].name != name) {
            return "end tag </" + name + "> does not close the open element";
          }
          open.pop_back();
          continue;
        }
        // A tag that starts while nothing is open is a root, so <a/><b/> fails at <b/>.
        if (open.empty() && ++roots > 1) return "a second root element";
        ++i_;
        Element e;
        e.name = Name();
        if (e.name.empty()) return "a tag without a name at " + std::to_string(i_);
        // The new element is not on the stack yet, so the path runs from the root to its parent.
        for (std::size_t k : open) e.path.push_back(elements[k].name);
        for (;;) {
          const bool spaced = Spaces();
          if (i_ >= s_.size()) return "unclosed tag <" + e.name + ">";
          if (s_.compare(i_, 2, "/>") == 0) {
            i_ += 2;
            // An element closed in its own tag is stored but not put on the stack, as no end tag
            // will follow.
            elements.push_back(e);
            break;
          }
          if (s_[i_] == '>') {
            ++i_;
            elements.push_back(e);
            open.push_back(elements.size() - 1);
            break;
          }
          if (!spaced) return "no space before an attribute of <" + e.name + ">";
          const std::string attribute = Name();
          // "=" must follow the name directly. At the end of the text s_[i_] is the null
          // character, so a tag cut off here is reported instead of read past.
          if (attribute.empty() || s_[i_] != '=') return "bad attribute in <" + e.name + ">";
          ++i_;
          const char quote = s_[i_];
          if (quote != '"' && quote != '\'') return "unquoted attribute " + attribute;
          const std::size_t end = s_.find(quote, i_ + 1);
          if (end == std::string::npos) return "unclosed attribute " + attribute;
          std::string value;
          // i_ is on the opening quote and end on the closing one, so end - i_ - 1 is the length
          // between them.
          const std::string error = Unescape(s_.substr(i_ + 1, end - i_ - 1), value);
          if (!error.empty()) return error + " in attribute " + attribute;
          if (!e.attributes.emplace(attribute, value).second) return "repeated " + attribute;
          i_ = end + 1;
        }
      } else {
        // Without a further "<", find gives npos, the largest value, and min turns it into the end
        // of the text.
        const std::size_t end = std::min(s_.find('<', i_), s_.size());
        std::string text;
        const std::string error = Unescape(s_.substr(i_, end - i_), text);
        if (!error.empty()) return error;
        if (open.empty()) {
          if (text.find_first_not_of(" \n\r\t") != std::string::npos)
            return "text outside the root";
        } else {
          // Text around child elements is joined: <a>x<b/>y</a> gives "xy" for a.
          elements[open.back()].text += text;
        }
        i_ = end;
      }
    }
    if (!open.empty()) return "<" + elements[open.back()].name + "> is not closed";
    // A second root has already returned above, so this means there was none.
    if (roots != 1) return "no root element";
    return "";
  }

  std::vector<Element> elements;

 private:
  std::string Name() {
    const std::size_t start = i_;
    // The cast matters because isalnum is undefined for negative values, which bytes of UTF-8 text
    // can have as plain char.
    while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '-' ||
                              s_[i_] == '_' || s_[i_] == ':' || s_[i_] == '.')) {
      ++i_;
    }
    return s_.substr(start, i_ - start);
  }
  bool Spaces() {
    const std::size_t start = i_;
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    return i_ > start;
  }
  // Appends the decoded text to out and returns an error, or an empty string on success. On an
  // error, out keeps the part decoded before it.
  static std::string Unescape(const std::string& in, std::string& out) {
    static const std::map<std::string, char> kEntities = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (std::size_t k = 0; k < in.size(); ++k) {
      if (in[k] == '<') return "a raw '<'";
      if (in[k] != '&') {
        out += in[k];
        continue;
      }
      const std::size_t semi = in.find(';', k);
      if (semi == std::string::npos) return "a raw '&'";
      // For "&lt;" this looks up "lt". Only the five names above are known, so a numeric reference
      // such as &#228; is an error as well.
      const auto entity = kEntities.find(in.substr(k + 1, semi - k - 1));
      if (entity == kEntities.end()) return "an unknown entity";
      out += entity->second;
      // The loop's ++k then steps past the semicolon.
      k = semi;
    }
    return "";
  }

  // A copy, so the reader may be built from a temporary string.
  const std::string s_;
  std::size_t i_ = 0;
};

}  // namespace testsupport
