/*
 * Turns the bytes of an XML document into a tree of Element and Attribute objects and writes such
 * a tree back as XML. For reading, a Reader brings the text to UTF-8, checks its characters, lets
 * pugixml parse a working copy in place and walks the nodes recursively; both ways of writing an
 * attribute end in Store, which settles its type. Error positions rely on the working copy
 * starting out with the same bytes as the checked text. Writing walks the tree in order and
 * chooses between XML attribute and child element for each attribute. Both directions must agree
 * on suffixes, type words and number tests, or a saved value comes back with another type.
 */
#include "platform/zirev/XmlCodec.h"

#include "platform/Cp1252.h"
#include "platform/FileReplace.h"
#include "platform/zirev/DocError.h"
#include "platform/zirev/FileIo.h"
#include "platform/zirev/ValueText.h"
#include "platform/zirev/zirev.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <unordered_set>

namespace zirev {
namespace {

// Both tags begin with kReservedPrefix. An element whose own name begins with it must therefore be
// written in the generic form, because as a tag it would be refused or mistaken for one of these
// two on reading.
constexpr char kElementTag[] = "zirev.element";
constexpr char kAttrTag[] = "zirev.attr";
constexpr char kReservedPrefix[] = "zirev.";

// TextBase64 is a text whose Windows-1252 bytes are written in base64, because it holds control characters that
// XML 1.0 cannot carry.
enum class Spelling { Plain, Text, Int, Double, Base64, Float32, TextBytes, File, TextBase64 };

// Serves both the suffix of an XML attribute and the type word of zirev.attr, so a spelling added
// here is accepted in both places. The comparison is case-sensitive. Plain is never returned: it
// stands for an attribute without a suffix.
std::optional<Spelling> SpellingFromType(std::string_view type) {
    if (type == "s")
        return Spelling::Text;
    if (type == "i")
        return Spelling::Int;
    if (type == "d")
        return Spelling::Double;
    if (type == "b64")
        return Spelling::Base64;
    if (type == "f32")
        return Spelling::Float32;
    if (type == "txt")
        return Spelling::TextBytes;
    if (type == "file")
        return Spelling::File;
    if (type == "sb64")
        return Spelling::TextBase64;
    return std::nullopt;
}

bool IsBlankChar(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// An empty text counts as blank too.
bool IsBlank(std::string_view s) {
    for (char c : s)
        if (!IsBlankChar(c))
            return false;
    return true;
}

// A reverse search that starts at position 0 can match only at the start of the name, so nothing
// further along is searched.
bool HasReservedPrefix(std::string_view name) {
    return name.rfind(kReservedPrefix, 0) == 0;
}

// Length of the valid UTF-8 sequence at s[i], 0 when the bytes are no UTF-8: also overlong forms, surrogates and
// code points past U+10FFFF, which name no character.
size_t Utf8Length(std::string_view s, size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    size_t len = 0;
    unsigned char low = 0x80, high = 0xBF; // range of the second byte
    if (b0 < 0x80)
        return 1;
    // C0 and C1 could only start overlong forms of ASCII characters, so two-byte sequences begin
    // at C2.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        // After E0 a second byte below A0 would be overlong; after ED one above 9F would give a
        // surrogate, as ED A0 80 would be U+D800.
        if (b0 == 0xE0)
            low = 0xA0;
        else if (b0 == 0xED)
            high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        // F0 90 80 80 is U+10000, the first code point that needs four bytes, and F4 8F BF BF is
        // U+10FFFF, the last one there is. The limits on the second byte cut off everything
        // outside.
        if (b0 == 0xF0)
            low = 0x90;
        else if (b0 == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the following bytes are read: a sequence cut off by the end of the text
    // counts as invalid.
    if (i + len > s.size())
        return 0;
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    if (b1 < low || b1 > high)
        return 0;
    for (size_t k = 2; k < len; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
            return 0;
    return len;
}

// Shared by the checks on reading and by HoldsControlCharacter on writing. If the two differed, a
// save could produce a text that the next load refuses.
bool IsAllowedControl(unsigned long c) {
    return c == '\t' || c == '\n' || c == '\r';
}

std::string CodePoint(unsigned long c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04lX", c);
    return code;
}

// The encoding the XML declaration at the start of text names, in lower case; empty without one.
std::string DeclaredEncoding(const std::string &text) {
    if (text.rfind("<?xml", 0) != 0)
        return {};
    // Both positions are searched from the front, and a key beyond the end of the declaration is
    // ignored, so the word "encoding" in the document's content has no effect.
    const size_t end = text.find("?>");
    const size_t key = text.find("encoding", 5);
    if (end == std::string::npos || key == std::string::npos || key > end)
        return {};
    size_t i = key + 8;
    while (i < end && (IsBlankChar(text[i]) || text[i] == '='))
        ++i;
    // The value must be quoted, and the search below looks for the same kind of quote that opened
    // it. Anything else counts as no declared encoding, which leaves the document to be read as
    // UTF-8.
    if (i >= end || (text[i] != '"' && text[i] != '\''))
        return {};
    const size_t close = text.find(text[i], i + 1);
    if (close == std::string::npos || close > end)
        return {};
    std::string name = text.substr(i + 1, close - i - 1);
    for (char &c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// Bytes of ISO-8859-1 as UTF-8: each byte is the character of its number.
std::string Latin1ToUtf8(const std::string &text) {
    std::string utf8;
    utf8.reserve(text.size() + text.size() / 8);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            utf8.push_back(ch);
        } else {
            // The top two bits go into the lead byte and the low six into the second one: E9
            // becomes C0 | 3 = C3 and 80 | 29 = A9.
            utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return utf8;
}

// Holds the state of one parse. Offsets in errors refer to m_text, which is no longer changed once
// the constructor is done, while pugixml works in m_work.
class Reader {
public:
    Reader(std::string_view bytes, const std::string &displayName, const std::string &folder)
        : m_text(bytes), m_display(displayName), m_folder(folder) {
        // A byte order mark is allowed and ignored.
        if (m_text.rfind("\xEF\xBB\xBF", 0) == 0)
            m_text.erase(0, 3);
        // A document that declares the single-byte encoding of Western Europe is read in it: its bytes become
        // UTF-8 here, and a save writes it as UTF-8. Every other document is read as UTF-8.
        const std::string encoding = DeclaredEncoding(m_text);
        // The name is already in lower case here. Converting before anything else lets all later
        // steps assume UTF-8, and reported columns still fit the file because Fail counts
        // characters rather than bytes.
        if (encoding == "windows-1252" || encoding == "cp1252")
            m_text = plat::Cp1252ToUtf8(m_text);
        else if (encoding == "iso-8859-1" || encoding == "iso_8859-1" || encoding == "latin1" ||
                 encoding == "latin-1" || encoding == "l1")
            m_text = Latin1ToUtf8(m_text);
    }

    // CheckCharacters has to run before the parser, which would stop at a NUL, and it leaves
    // character references as the only source of characters that ToCp1252 can refuse later. The
    // pugixml nodes point into m_work, so that buffer must stay untouched until ReadElement has
    // copied the names and values out.
    std::unique_ptr<Element> Run() {
        CheckCharacters();
        // The parser overwrites the last byte of its buffer; a terminator of our own keeps the file's last character.
        m_work = m_text;
        m_work.push_back('\0');
        // The flag parse_ws_pcdata_single keeps white space that is the whole content of an
        // element. Without it a zirev.attr whose value is a single blank would come back empty,
        // while the indentation between elements is still dropped.
        pugi::xml_document xml;
        // As a fragment, text before or after the document's element is kept, so it can be refused below rather
        // than dropped by the parser.
        const auto res = xml.load_buffer_inplace(
            m_work.data(), m_work.size(), pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment,
            pugi::encoding_utf8);
        if (!res)
            Fail(ZIREV_ERR_SYNTAX, static_cast<size_t>(res.offset), std::string("malformed XML: ") + res.description());
        const pugi::xml_node rootNode = xml.document_element();
        // A fragment without any element is no error to the parser, so an empty document has to be
        // caught here.
        if (!rootNode)
            Fail(ZIREV_ERR_SYNTAX, m_text.size(), "malformed XML: No document element found");
        // Only one element may stand at the top; anything else there would be lost silently.
        for (const pugi::xml_node n : xml.children()) {
            if (n.type() == pugi::node_element && n != rootNode)
                Fail(ZIREV_ERR_SYNTAX, OffsetOf(n.name()), "a second element at the top of the document");
            if ((n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) && !IsBlank(n.value()))
                Fail(ZIREV_ERR_SYNTAX, SkipBlanks(OffsetOf(n.value())), "text outside of the document's element");
        }
        return ReadElement(rootNode, 0);
    }

private:
    [[noreturn]] void Fail(int32_t code, size_t offset, const std::string &what) const {
        size_t line = 1, column = 1;
        if (offset > m_text.size())
            offset = m_text.size();
        for (size_t i = 0; i < offset; ++i) {
            const auto c = static_cast<unsigned char>(m_text[i]);
            if (c == '\n') {
                ++line;
                column = 1;
            } else if ((c & 0xC0) != 0x80) {
                ++column;
            }
        }
        throw DocError(code, m_display + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
                                 ": " + what);
    }

    // Offset in the file of a text that pugixml parsed in place; token starts keep their positions.
    size_t OffsetOf(const char *p) const {
        // For a missing name or value pugixml returns an empty string of its own that lies outside
        // the buffer. The addresses are compared as integers because ordering pointers into
        // different objects has no defined result; such a string gives offset 0.
        const auto begin = reinterpret_cast<uintptr_t>(m_work.data());
        const auto at = reinterpret_cast<uintptr_t>(p);
        return (at >= begin && at <= begin + m_work.size()) ? static_cast<size_t>(at - begin) : 0;
    }

    // The first character at or after offset in the file that is no white space.
    size_t SkipBlanks(size_t offset) const {
        while (offset < m_text.size() && IsBlankChar(m_text[offset]))
            ++offset;
        return offset;
    }

    void CheckCharacters() const {
        // XML has no NUL; the parser would take it for the end of the file and drop the rest without a word.
        if (const size_t nul = m_text.find('\0'); nul != std::string::npos)
            Fail(ZIREV_ERR_SYNTAX, nul, "a NUL byte, which XML does not allow");
        // XML 1.0 allows no control character but tab, line feed and carriage return, written or referenced: other
        // programs refuse such a file, and a reference to the character 0 would cut a value short without a trace.
        for (size_t i = 0; i < m_text.size(); ++i) {
            const auto c = static_cast<unsigned char>(m_text[i]);
            if (c < 0x20 && !IsAllowedControl(c))
                Fail(ZIREV_ERR_CONTENT, i, "the control character " + CodePoint(c) + ", which XML does not allow");
        }
        // Works on the raw text because the position of a reference is lost once the parser has
        // replaced it. "&#x1F;" gives 31 and is refused, "&#10;" gives 10 and passes.
        for (size_t at = m_text.find("&#"); at != std::string::npos; at = m_text.find("&#", at + 2)) {
            size_t i = at + 2;
            const bool hex = i < m_text.size() && m_text[i] == 'x';
            if (hex)
                ++i;
            unsigned long value = 0;
            size_t digits = 0;
            for (; i < m_text.size(); ++i, ++digits) {
                const auto d = static_cast<unsigned char>(m_text[i]);
                unsigned long v = 0;
                if (std::isdigit(d))
                    v = d - '0';
                else if (hex && std::isxdigit(d))
                    v = static_cast<unsigned long>(std::tolower(d) - 'a' + 10);
                else
                    break;
                // Past U+10FFFF no character is named; the value only has to stay there.
                value = std::min(value * (hex ? 16 : 10) + v, 0x110000ul);
            }
            // Without digits or the closing semicolon this is no character reference, so there is
            // no value to judge.
            if (digits == 0 || i >= m_text.size() || m_text[i] != ';')
                continue;
            if (value == 0)
                Fail(ZIREV_ERR_CONTENT, at, "a character reference to the character 0");
            if (value < 0x20 && !IsAllowedControl(value))
                Fail(ZIREV_ERR_CONTENT, at,
                     "a character reference to the control character " + CodePoint(value) +
                         ", which XML does not allow");
        }
        size_t bad = 0;
        // The conversion serves only as a test here and its result is dropped. The rest of the
        // method works out which of two errors to report: broken UTF-8 or a valid character
        // outside Windows-1252.
        if (plat::Utf8ToCp1252(m_text, &bad))
            return;
        const size_t len = Utf8Length(m_text, bad);
        if (len == 0)
            Fail(ZIREV_ERR_CONTENT, bad, "bytes that are not UTF-8");
        char code[16];
        // The mask keeps the payload bits of the lead byte: 1F, 0F or 07 for a length of 2, 3 or
        // 4. Each further byte adds six bits, so E4 B8 AD gives 4, then 138, then 4E2D in
        // hexadecimal.
        unsigned long cp = static_cast<unsigned char>(m_text[bad]) & (0xFF >> (len + 1));
        for (size_t k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(m_text[bad + k]) & 0x3F);
        std::snprintf(code, sizeof code, "U+%04lX", cp);
        Fail(ZIREV_ERR_CONTENT, bad, std::string("the character ") + code + " cannot be held in Windows-1252");
    }

    // CheckCharacters has already converted the whole text once, so a failure here comes from a
    // reference the parser has expanded. The offset is supplied by the caller, since the converted
    // string may be a copy outside m_work.
    std::string ToCp1252(const char *utf8, size_t offset) const {
        auto text = plat::Utf8ToCp1252(utf8);
        if (!text)
            Fail(ZIREV_ERR_CONTENT, offset, "a character reference to a character that Windows-1252 cannot hold");
        return *text;
    }

    // Builds one element and, by recursion, all those below it. The document's element has depth
    // 0, and a depth equal to ZIREV_MAX_DEPTH is still accepted. Checking first bounds the
    // recursion, so a deeply nested document ends in an error and not in an exhausted stack.
    std::unique_ptr<Element> ReadElement(pugi::xml_node node, int depth) {
        const size_t at = OffsetOf(node.name());
        if (depth > ZIREV_MAX_DEPTH)
            Fail(ZIREV_ERR_CONTENT, at, "elements nest deeper than " + std::to_string(ZIREV_MAX_DEPTH) + " levels");
        const std::string_view tag = node.name();
        const bool generic = tag == kElementTag;
        std::string name;
        if (generic) {
            const pugi::xml_attribute nameAttr = node.attribute("name");
            if (!nameAttr)
                Fail(ZIREV_ERR_CONTENT, at, "<zirev.element> without the attribute \"name\"");
            name = ToCp1252(nameAttr.value(), OffsetOf(nameAttr.name()));
        } else {
            // The loop over the children takes out zirev.attr before it gets here, so that tag
            // arrives only as the document's own element and is then refused like any other
            // reserved tag.
            if (HasReservedPrefix(tag))
                Fail(ZIREV_ERR_CONTENT, at, "unknown element <" + ToCp1252(node.name(), at) + ">");
            name = ToCp1252(node.name(), at);
        }
        auto element = std::make_unique<Element>(std::move(name));
        std::unordered_set<std::string> names; // a set, so elements with many attributes load in linear time
        for (const pugi::xml_attribute a : node.attributes()) {
            // In the generic form "name" carries the element's name. An attribute of the element
            // that is itself called "name" is written as a zirev.attr child, so the two do not
            // collide.
            if (generic && std::string_view(a.name()) == "name")
                continue;
            ReadXmlAttribute(*element, names, a);
        }
        // Children and zirev.attr elements may be mixed. Each kind goes to its own list in
        // document order, with the XML attributes already in front of those from zirev.attr.
        for (const pugi::xml_node child : node.children()) {
            switch (child.type()) {
            case pugi::node_element:
                if (std::string_view(child.name()) == kAttrTag) {
                    ReadAttrElement(*element, names, child);
                } else {
                    element->children.push_back(ReadElement(child, depth + 1));
                    // The parent owns the child through the list; the way back is a plain pointer
                    // that owns nothing.
                    element->children.back()->parent = element.get();
                }
                break;
            case pugi::node_pcdata:
            case pugi::node_cdata:
                if (!IsBlank(child.value()))
                    Fail(ZIREV_ERR_CONTENT, SkipBlanks(OffsetOf(child.value())),
                         "text outside of an attribute (write it as <zirev.attr>)");
                break;
            default:
                break;
            }
        }
        return element;
    }

    // Only the part after the last dot is the type: "a.b.i" is the int attribute "a.b", and
    // "speed" without a dot stays Plain. A dot followed by an unknown suffix is an error, not a
    // part of the name.
    void ReadXmlAttribute(Element &element, std::unordered_set<std::string> &names, pugi::xml_attribute a) {
        const std::string_view fullName = a.name();
        const size_t at = OffsetOf(a.name());
        const size_t dot = fullName.rfind('.');
        Spelling spelling = Spelling::Plain;
        std::string_view baseName = fullName;
        if (dot != std::string_view::npos) {
            const auto s = SpellingFromType(fullName.substr(dot + 1));
            if (!s)
                Fail(ZIREV_ERR_CONTENT, at,
                     "unknown type suffix \"" + ToCp1252(std::string(fullName.substr(dot)).c_str(), at) +
                         "\" of the attribute \"" + ToCp1252(a.name(), at) + "\"");
            spelling = *s;
            baseName = fullName.substr(0, dot);
        }
        // The base name is a view into a longer name and does not end in a NUL where the suffix
        // begins, hence the copy before it is passed on as a C string.
        Store(element, names, ToCp1252(std::string(baseName).c_str(), at), spelling, a.value(), at);
    }

    // Without a "type" the value is a text, so "12" stays the text "12" here, whereas the same
    // spelling in an unsuffixed XML attribute becomes an int.
    void ReadAttrElement(Element &element, std::unordered_set<std::string> &names, pugi::xml_node node) {
        const size_t at = OffsetOf(node.name());
        // Being optional, it tells a missing "name" from an empty one; only the missing one is
        // refused.
        std::optional<std::string> name;
        Spelling spelling = Spelling::Text;
        pugi::xml_attribute valueAttr;
        for (const pugi::xml_attribute a : node.attributes()) {
            const std::string_view key = a.name();
            if (key == "name") {
                name = ToCp1252(a.value(), OffsetOf(a.name()));
            } else if (key == "value") {
                valueAttr = a;
            } else if (key == "type") {
                const auto s = SpellingFromType(a.value());
                if (!s)
                    Fail(ZIREV_ERR_CONTENT, OffsetOf(a.name()),
                         "unknown type \"" + ToCp1252(a.value(), OffsetOf(a.name())) + "\" of <zirev.attr>");
                spelling = *s;
            } else {
                Fail(ZIREV_ERR_CONTENT, OffsetOf(a.name()),
                     "<zirev.attr> takes only \"name\", \"type\" and \"value\", not \"" + ToCp1252(a.name(), at) +
                         "\"");
            }
        }
        if (!name)
            Fail(ZIREV_ERR_CONTENT, at, "<zirev.attr> without the attribute \"name\"");
        std::string value;
        size_t valueAt = at;
        // A CDATA section splits the content into several nodes, whose texts are joined in order.
        // Errors about the value point to the first piece that is not empty.
        for (const pugi::xml_node c : node.children()) {
            if (c.type() == pugi::node_element)
                Fail(ZIREV_ERR_CONTENT, OffsetOf(c.name()), "<zirev.attr> holds an element");
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
                if (valueAttr)
                    Fail(ZIREV_ERR_CONTENT, SkipBlanks(OffsetOf(c.value())),
                         "<zirev.attr> with a \"value\" holds text as well");
                if (value.empty())
                    valueAt = OffsetOf(c.value());
                value += c.value();
            }
        }
        if (valueAttr) {
            value = valueAttr.value();
            valueAt = OffsetOf(valueAttr.name());
        }
        Store(element, names, std::move(*name), spelling, value.c_str(), valueAt);
    }

    // Every attribute passes through here, whichever form it came in. The value is converted
    // according to its spelling, and the attribute is appended only after that has succeeded.
    void Store(Element &element, std::unordered_set<std::string> &names, std::string name, Spelling spelling,
               const char *utf8, size_t at) {
        // The set holds names without their suffix and is shared by both forms, so a="1" clashes
        // with a.i="2" and also with a zirev.attr named "a".
        if (!names.insert(name).second)
            Fail(ZIREV_ERR_CONTENT, at, "the attribute \"" + name + "\" appears twice");
        auto attr = std::make_unique<Attribute>(name);
        size_t bad = 0;
        switch (spelling) {
        case Spelling::Plain: {
            std::string text = ToCp1252(utf8, at);
            int32_t i = 0;
            double d = 0.0;
            // Only the exact spelling of the writer counts as a number: "12" becomes an int and
            // "12.0" a double, but "012" and "1.50" stay texts, since writing them as numbers
            // would change them to "12" and "1.5".
            if (IsCanonicalInt(text, &i))
                attr->SetInt(i);
            else if (IsCanonicalDouble(text, &d))
                attr->SetDouble(d);
            else
                attr->SetText(std::move(text));
            break;
        }
        case Spelling::Text:
            attr->SetText(ToCp1252(utf8, at));
            break;
        case Spelling::Int: {
            const auto v = ParseInt(ToCp1252(utf8, at));
            if (!v)
                Fail(ZIREV_ERR_CONTENT, at, "the value of \"" + name + "\" is no int32 number");
            attr->SetInt(*v);
            break;
        }
        case Spelling::Double: {
            bool outOfRange = false;
            const auto v = ParseDouble(ToCp1252(utf8, at), &outOfRange);
            if (!v)
                Fail(ZIREV_ERR_CONTENT, at,
                     "the value of \"" + name + "\" " + (outOfRange ? "cannot be held in a double" : "is no number"));
            attr->SetDouble(*v);
            break;
        }
        case Spelling::Base64:
        case Spelling::TextBase64: {
            auto v = DecodeBase64(utf8, &bad);
            // The decoder reports an offset counted from 0; the message counts characters of the
            // value from 1.
            if (!v)
                Fail(ZIREV_ERR_CONTENT, at,
                     "the raw data of \"" + name + "\" is no base64 (character " + std::to_string(bad + 1) + ")");
            // Both spellings decode alike and differ only in the type of the result. The decoded
            // bytes of a text are taken as Windows-1252 as they are, with no conversion from
            // UTF-8.
            if (spelling == Spelling::TextBase64)
                attr->SetText(std::string(v->begin(), v->end()));
            else
                attr->SetBinary(std::move(*v));
            break;
        }
        case Spelling::Float32: {
            bool outOfRange = false;
            auto v = ParseFloat32List(utf8, &bad, &outOfRange);
            if (!v)
                Fail(ZIREV_ERR_CONTENT, at,
                     "the raw data of \"" + name + "\" " +
                         (outOfRange ? "holds a number float32 cannot hold" : "is no list of numbers") +
                         " (character " + std::to_string(bad + 1) + ")");
            attr->SetBinary(std::move(*v));
            break;
        }
        // The raw data are the Windows-1252 bytes of the text, not its UTF-8 form: "é" yields the
        // single byte E9.
        case Spelling::TextBytes:
            attr->SetBinary(ToCp1252(utf8, at));
            break;
        case Spelling::File:
            attr->SetBinary(ReadBesideFile(ToCp1252(utf8, at), name, at));
            break;
        }
        attr->owner = &element;
        element.attributes.push_back(std::move(attr));
    }

    // Only a plain file name beside the document: the document must not reach into other folders, neither by its
    // name nor through a symbolic link that leads elsewhere.
    std::string ReadBesideFile(const std::string &fileName, const std::string &attrName, size_t at) const {
        // Fail throws, so nothing after a call of this lambda runs, although its own type does not
        // say so.
        const auto refuse = [&] {
            Fail(ZIREV_ERR_CONTENT, at,
                 "the attribute \"" + attrName + "\" must name a file in the document's folder, not \"" + fileName +
                     "\"");
        };
        // Ruling out separators and the two dot names first means that the path built below has
        // the document's folder directly in front of the name.
        if (fileName.empty() || fileName == "." || fileName == ".." || fileName.find('/') != std::string::npos)
            refuse();
        const std::string path = m_folder + "/" + plat::Cp1252ToUtf8(fileName);
        std::error_code ec;
        // The folder is resolved as well, because it may itself be reached through a link and
        // would then not match the parent of the resolved target.
        const std::filesystem::path folder = std::filesystem::weakly_canonical(m_folder, ec);
        if (std::filesystem::path(plat::FinalTarget(path)).parent_path() != folder)
            refuse();
        // The error is thrown anew so that it starts with the position in the document and the
        // attribute's name, and carries ZIREV_ERR_FILE like any other failure to read such a file.
        try {
            return ReadWholeFile(path, fileName);
        } catch (const DocError &e) {
            Fail(ZIREV_ERR_FILE, at, "the attribute \"" + attrName + "\": " + e.what());
        }
    }

    std::string m_text; // the file without its byte order mark
    std::string m_work; // the same bytes and a terminator, parsed in place
    std::string m_display;
    std::string m_folder;
};

// pugixml may hand over its output in several pieces, so each call appends.
class StringWriter : public pugi::xml_writer {
public:
    void write(const void *data, size_t size) override { out.append(static_cast<const char *>(data), size); }
    std::string out;
};

// A control character other than tab, line feed and carriage return, which XML 1.0 cannot hold even escaped.
bool HoldsControlCharacter(const std::string &t) {
    return std::any_of(t.begin(), t.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 && !IsAllowedControl(u);
    });
}

// Decides whether a single attribute can be an XML attribute at all. A dot in the name rules it
// out because reading would take whatever follows the last dot for a type suffix.
bool NeedsChildForm(const Attribute &a) {
    if (!IsXmlName(a.Name()) || a.Name().find('.') != std::string::npos)
        return true;
    // Tested before the line breaks: a text with both a control character and a carriage return
    // must take the child form too, where it can be written in base64.
    if (a.Type() == ValueType::Text && HoldsControlCharacter(a.Bytes()))
        return true;
    // Line breaks in an XML attribute would read back as blanks unless escaped; a text with plain line breaks
    // is easier to read as element content. A carriage return cannot survive element content, so such texts
    // stay attributes, where it is escaped.
    const std::string &t = a.Bytes();
    return a.Type() == ValueType::Text && t.find('\n') != std::string::npos && t.find('\r') == std::string::npos;
}

// Adds a suffix only where Store would otherwise pick another type from the bare spelling. The
// caller must have ruled out names and texts for which NeedsChildForm is true.
void WritePlainAttribute(pugi::xml_node node, const Attribute &a) {
    std::string name = plat::Cp1252ToUtf8(a.Name());
    std::string value;
    switch (a.Type()) {
    case ValueType::Int:
        value = FormatInt(a.IntValue());
        break;
    case ValueType::Double:
        value = FormatDouble(a.DoubleValue());
        // A double whose spelling fails the test that Store applies, such as "inf", would come
        // back as a text without the suffix.
        if (!IsCanonicalDouble(value))
            name += ".d";
        break;
    case ValueType::Binary:
        name += ".b64";
        value = EncodeBase64(a.Bytes());
        break;
    default:
        // The text "12" is written as name.s="12", since without the suffix it would be read as an
        // int. The text "inf" needs none, because it is not taken for a number anyway.
        if (IsCanonicalInt(a.Bytes()) || IsCanonicalDouble(a.Bytes()))
            name += ".s";
        value = plat::Cp1252ToUtf8(a.Bytes());
        break;
    }
    node.append_attribute(name.c_str()).set_value(value.c_str());
}

// Used also for attributes that would fit the plain form but follow one that did not. The type is
// written out every time, so unlike WritePlainAttribute it needs no test of how a value would be
// read.
void WriteAttrElement(pugi::xml_node node, const Attribute &a) {
    pugi::xml_node child = node.append_child(kAttrTag);
    child.append_attribute("name").set_value(plat::Cp1252ToUtf8(a.Name()).c_str());
    const char *type = "s";
    std::string value;
    switch (a.Type()) {
    case ValueType::Int:
        type = "i";
        value = FormatInt(a.IntValue());
        break;
    case ValueType::Double:
        type = "d";
        value = FormatDouble(a.DoubleValue());
        break;
    case ValueType::Binary:
        type = "b64";
        value = EncodeBase64(a.Bytes());
        break;
    default:
        // Writing "b64" here would bring the text back as raw data. Base64 is made from the
        // Windows-1252 bytes directly, which is how Store takes them back.
        if (HoldsControlCharacter(a.Bytes())) {
            type = "sb64";
            value = EncodeBase64(a.Bytes());
        } else {
            value = plat::Cp1252ToUtf8(a.Bytes());
        }
        break;
    }
    // An empty value gets neither content nor a "value" attribute, and ReadAttrElement reads that
    // as the empty string.
    child.append_attribute("type").set_value(type);
    // Element content would turn a carriage return into a line feed; an attribute value keeps it escaped.
    if (value.find('\r') != std::string::npos)
        child.append_attribute("value").set_value(value.c_str());
    else if (!value.empty())
        child.append_child(pugi::node_pcdata).set_value(value.c_str());
}

// Writes the attributes before the child elements, which matches the two separate lists of an
// element, and calls itself for each child.
void WriteElement(pugi::xml_node parent, const Element &e) {
    const bool named = IsXmlName(e.name) && !HasReservedPrefix(e.name);
    pugi::xml_node node = parent.append_child(named ? plat::Cp1252ToUtf8(e.name).c_str() : kElementTag);
    if (!named)
        node.append_attribute("name").set_value(plat::Cp1252ToUtf8(e.name).c_str());
    // Once false it stays false for the rest of the element. With the attributes a, b.c and d,
    // only a becomes an XML attribute; d follows b.c as a child, because XML attributes are read
    // first and d would move ahead of b.c. In the generic form it starts out false, which keeps
    // the tag's "name" free for the element.
    bool plain = named;
    for (const auto &a : e.attributes) {
        plain = plain && !NeedsChildForm(*a);
        if (plain)
            WritePlainAttribute(node, *a);
        else
            WriteAttrElement(node, *a);
    }
    for (const auto &c : e.children)
        WriteElement(node, *c);
}

} // namespace

// The Reader lives only for this call. The returned tree holds copies of all names and values, so
// it depends neither on the Reader nor on the bytes passed in.
std::unique_ptr<Element> ParseDocument(std::string_view bytes, const std::string &displayName,
                                       const std::string &folder) {
    return Reader(bytes, displayName, folder).Run();
}

// The declaration is added as a node of its own so that it names the encoding.
std::string SerializeDocument(const Element &root) {
    pugi::xml_document xml;
    pugi::xml_node decl = xml.append_child(pugi::node_declaration);
    decl.append_attribute("version").set_value("1.0");
    decl.append_attribute("encoding").set_value("UTF-8");
    WriteElement(xml, root);
    StringWriter writer;
    // The flag format_no_declaration only stops pugixml from adding its default declaration; the
    // node appended above is still written.
    xml.save(writer, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(writer.out);
}

} // namespace zirev
