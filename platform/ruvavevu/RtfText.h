#pragma once
// Turning the modules' texts (Windows-1252, RTF control words allowed) into text that is safe inside our RTF
// document: bytes above 127 become \'hh, braces never close more groups than the text opened, control words pass
// through.
#include <string>
#include <string_view>

namespace ruv {

enum class TextContext {
    Paragraph, // a paragraph or raw text: groups may stay open across paragraphs (page headers and footers)
    Cell,      // a table cell: \pard keeps the cell in its table
    Annotation // host annotation: line breaks of the text are kept
};

// Converts text; openGroups counts the '{' groups the texts have opened and not yet closed (in and out). A '}'
// with no open group is dropped. Footnote groups get a clean paragraph state so that cell formatting does not
// leak into the footnote; the empty control words "\r" and "\n" are dropped.
std::string ModuleTextToRtf(std::string_view text, TextContext context, int &openGroups);

// Plain text (no RTF in it) made safe: \, { and } escaped, bytes above 127 as \'hh, controls dropped.
std::string EscapePlainText(std::string_view text);

} // namespace ruv
