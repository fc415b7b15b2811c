// The browser build's stand-in for pugixml (Debian ships pugixml only built for this machine):
// the small part of its interface the particle loader reads, over a plain XML reader. Elements,
// text, comments, processing instructions, a DOCTYPE, CDATA and the five named and the numeric
// character references; attributes are read past. Enough for property lists, strict about
// their shape: a tag left open, a mismatched end tag or a stray '<' is an error with its offset.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {

// CDATA sections also become node_pcdata; comments, processing instructions and the DOCTYPE make
// no node.
enum xml_node_type { node_null, node_document, node_element, node_pcdata };

// One node of the tree. A parent owns its children through unique_ptr, so a node's address stays
// the same while the vector grows, and the raw parent pointers and the xml_node handles stay good.
// Children are only appended, which keeps index equal to the position in the parent's list.
struct xml_node_data {
    xml_node_type type = node_null;
    std::string name;   // elements
    std::string value;  // text
    std::vector<std::unique_ptr<xml_node_data>> children;
    xml_node_data* parent = nullptr;
    size_t index = 0;  // among the parent's children
};

// A handle that owns nothing and is cheap to copy. A null handle answers each call with another
// null handle or "", so a chain such as doc.child("a").child("b").child_value() needs no checks
// between the steps. Handles and the strings they return last until the document is loaded again
// or destroyed.
class xml_node {
public:
    xml_node() = default;
    explicit xml_node(xml_node_data* d) : d_(d) {}
    explicit operator bool() const { return d_ != nullptr; }
    bool operator!() const { return d_ == nullptr; }
    xml_node_type type() const { return d_ ? d_->type : node_null; }
    const char* name() const { return d_ && d_->type == node_element ? d_->name.c_str() : ""; }
    xml_node first_child() const {
        return d_ && !d_->children.empty() ? xml_node(d_->children.front().get()) : xml_node();
    }
    xml_node next_sibling() const {
        if (!d_ || !d_->parent) return {};
        auto& siblings = d_->parent->children;
        return d_->index + 1 < siblings.size() ? xml_node(siblings[d_->index + 1].get()) : xml_node();
    }
    // Looks at direct children only; of several with the same name the first wins.
    xml_node child(const char* name) const {
        if (!d_) return {};
        for (auto& c : d_->children)
            if (c->type == node_element && c->name == name) return xml_node(c.get());
        return {};
    }
    // The first text child's value, or "".
    const char* child_value() const {
        if (!d_) return "";
        for (auto& c : d_->children)
            if (c->type == node_pcdata) return c->value.c_str();
        return "";
    }

private:
    xml_node_data* d_ = nullptr;
};

// error points to a string literal, so a result may outlive its document.
struct xml_parse_result {
    const char* error = nullptr;  // null when the text was read
    ptrdiff_t offset = 0;
    explicit operator bool() const { return error == nullptr; }
    const char* description() const { return error ? error : "No error"; }
};

// The document is itself a handle to its own root_, so child() and first_child() start at the top
// level. A copy's handle would point into the other document's root_, hence no copying.
class xml_document : public xml_node {
public:
    xml_document() : xml_node(&root_) { root_.type = node_document; }
    xml_document(const xml_document&) = delete;
    xml_document& operator=(const xml_document&) = delete;

    // Reads the text in one pass without recursion: open is the element whose content is being
    // read, and its parent pointers serve as the stack. Names and values are copied, so the buffer
    // is needed only during the call. Earlier nodes are freed first; after an error the nodes read
    // so far remain.
    xml_parse_result load_buffer(const void* contents, size_t size) {
        root_.children.clear();
        text_ = std::string_view(static_cast<const char*>(contents), size);
        pos_ = 0;
        xml_parse_result r;
        xml_node_data* open = &root_;
        while (pos_ < text_.size() && !r.error) {
            if (text_[pos_] != '<') {
                size_t end = text_.find('<', pos_);
                if (end == std::string_view::npos) end = text_.size();
                // Inside an element even pure white space becomes a text node, so code that walks
                // siblings must check type(). At the top level white space is dropped and other
                // text is an error.
                std::string value;
                if (!decode(text_.substr(pos_, end - pos_), value))
                    r.error = "Error parsing character reference";
                else if (open != &root_)
                    append(open, node_pcdata, "", std::move(value));
                else if (value.find_first_not_of(" \t\r\n") != std::string::npos)
                    r.error = "Text outside the root";
                if (!r.error) pos_ = end;
            } else if (starts("<!--")) {
                skipPast("-->", r, "Error parsing comment");
            } else if (starts("<![CDATA[")) {
                // The 9 is the length of the opening mark. skipPast has moved pos_ behind "]]>" by
                // the time the text is cut: for <![CDATA[ab]]> at 0, start is 9 and pos_ is 14,
                // which leaves 14 - 3 - 9 = 2 characters. They are kept as they are, without
                // decoding.
                size_t start = pos_ + 9;
                if (skipPast("]]>", r, "Error parsing CDATA section") && open != &root_)
                    append(open, node_pcdata, "", std::string(text_.substr(start, pos_ - 3 - start)));
            } else if (starts("<?")) {
                skipPast("?>", r, "Error parsing document declaration/processing instruction");
            } else if (starts("<!")) {
                // Comments and CDATA begin with the same two characters, so they have to be tested
                // before this.
                skipPast(">", r, "Error parsing document type declaration");
            } else if (starts("</")) {
                size_t end = text_.find('>', pos_);
                // Without a '>' the name is empty. Element names never are, so the comparison
                // below fails and end + 1 is not reached with npos.
                std::string_view name =
                    end == std::string_view::npos ? "" : trim(text_.substr(pos_ + 2, end - pos_ - 2));
                if (open == &root_ || name != open->name)
                    r.error = "Start-end tags mismatch";
                else {
                    open = open->parent;
                    pos_ = end + 1;
                }
            } else {
                size_t end = text_.find('>', pos_);
                size_t nameEnd = text_.find_first_of(" \t\r\n/>", pos_ + 1);
                // An empty name, as in "<>" or "< a>", is refused here. Once a '>' is found
                // nameEnd is valid too, since '>' is among the characters searched for.
                if (end == std::string_view::npos || nameEnd == pos_ + 1) {
                    r.error = "Error parsing start element tag";
                    break;
                }
                bool selfClosing = text_[end - 1] == '/';
                // For <key a="1"> the name is "key", and the jump to end + 1 passes over the rest
                // of the tag. A self-closing element is added but never opened, so what follows
                // becomes its sibling.
                xml_node_data* e =
                    append(open, node_element, std::string(text_.substr(pos_ + 1, nameEnd - pos_ - 1)), "");
                if (!selfClosing) open = e;
                pos_ = end + 1;
            }
        }
        // The text ran out with an element still open, as in "<a><b></b>"; the offset is then the
        // end of the text. For the other errors found in the loop it is the start of the piece
        // that failed, because pos_ moves only on success.
        if (!r.error && open != &root_) r.error = "Start-end tags mismatch";
        if (r.error) r.offset = static_cast<ptrdiff_t>(pos_);
        if (!r.error && !child_of_root()) r.error = "No document element found";
        return r;
    }

private:
    bool child_of_root() const {
        for (auto& c : root_.children)
            if (c->type == node_element) return true;
        return false;
    }
    // substr stops at the end of the text, so a short remainder compares unequal instead of being
    // read past.
    bool starts(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }
    bool skipPast(std::string_view end, xml_parse_result& r, const char* error) {
        size_t at = text_.find(end, pos_ + 1);
        if (at == std::string_view::npos) {
            r.error = error;
            return false;
        }
        pos_ = at + end.size();
        return true;
    }
    static std::string_view trim(std::string_view s) {
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
            s.remove_suffix(1);
        return s;
    }
    // The returned pointer is borrowed; the parent keeps ownership.
    static xml_node_data* append(xml_node_data* parent, xml_node_type type, std::string name,
                                 std::string value) {
        auto d = std::make_unique<xml_node_data>();
        d->type = type;
        d->name = std::move(name);
        d->value = std::move(value);
        d->parent = parent;
        d->index = parent->children.size();
        parent->children.push_back(std::move(d));
        return parent->children.back().get();
    }
    // Character references to UTF-8; false on a broken one.
    static bool decode(std::string_view in, std::string& out) {
        // Appends to out, which may hold part of the text when the result is false.
        static constexpr std::pair<std::string_view, char> kNamed[] = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        for (size_t i = 0; i < in.size(); ++i) {
            if (in[i] != '&') {
                out += in[i];
                continue;
            }
            size_t semi = in.find(';', i);
            if (semi == std::string_view::npos) return false;
            std::string_view ref = in.substr(i + 1, semi - i - 1);
            bool found = false;
            for (auto& [n, c] : kNamed)
                if (ref == n) {
                    out += c;
                    found = true;
                }
            if (!found) {
                if (ref.size() < 2 || ref[0] != '#') return false;
                bool hex = ref[1] == 'x';
                std::string digits(ref.substr(hex ? 2 : 1));
                char* end = nullptr;
                unsigned long cp = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
                // Refuses a reference without digits ("&#x;"), one with trailing characters
                // ("&#12a;") and values beyond the last Unicode code point.
                if (digits.empty() || *end || cp > 0x10FFFF) return false;
                // The size of the value decides the number of bytes, with six bits in each byte
                // after the first. &#233; is 0xE9 and gives C3 A9; &#x20AC; gives E2 82 AC.
                if (cp < 0x80)
                    out += char(cp);
                else if (cp < 0x800) {
                    out += char(0xC0 | (cp >> 6));
                    out += char(0x80 | (cp & 0x3F));
                } else if (cp < 0x10000) {
                    out += char(0xE0 | (cp >> 12));
                    out += char(0x80 | ((cp >> 6) & 0x3F));
                    out += char(0x80 | (cp & 0x3F));
                } else {
                    out += char(0xF0 | (cp >> 18));
                    out += char(0x80 | ((cp >> 12) & 0x3F));
                    out += char(0x80 | ((cp >> 6) & 0x3F));
                    out += char(0x80 | (cp & 0x3F));
                }
            }
            // Continues behind the ';', so the result is not decoded again: "&amp;lt;" becomes the
            // text "&lt;".
            i = semi;
        }
        return true;
    }

    xml_node_data root_;
    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace pugi
