#pragma once
// Texts of the user (document, dictionaries) inside report lines. The line writer finds cells, "#Z" and fields by
// column, so a user text keeps its length and holds no character the writer or the report's RTF reads as
// structure: ProtectUserText maps them to reserved bytes, which the report binding turns back into text on the
// way out, after the line has been split and laid out.
#include <string>
#include <string_view>

namespace quarn {

// "\", "{", "}", "|", "#" and "." become the reserved bytes 0x10..0x15; every other control byte a blank. The
// length stays.
std::string ProtectUserText(std::string_view text);

// The reserved bytes back as RTF text: "\\", "\{", "\}", "|", "#" and "."; a whole text's mark as that text;
// everything else as it stands.
std::string ExpandUserText(std::string_view text);

// A user text that the report prints whole, however narrow the field of its line: a mark of two bytes goes into
// the field, and the report binding writes the whole text (protected as above) in its place, so the text wraps
// in its cell or paragraph. Marks hold until ClearWholeTexts, which the line writer calls after every line; past
// 52 marks the text itself comes back. A text's mark must be made for the line that carries it.
std::string WholeTextMark(std::string_view text);
void ClearWholeTexts();

} // namespace quarn
