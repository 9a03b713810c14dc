#pragma once
// Style codes of a template line's styled segments: fonts, sizes, emphasis, alignment, borders, shading,
// colours, super- and subscript, single characters and footnotes, written into the pending text before the
// segment's text. Groups they open close at the next flush of the paragraph or cell.
namespace quarn {

// Entry m (1..3) of segment k of line n of the loaded block.
int RTF_WRITECODE(int n, int k, int m);
// Standard style s: 0..3 end the paragraph with that style; else hundreds = border, tens = emphasis, units =
// size.
int RTF_WRITESTANDARD(int s);
// For each argument above 0 in this order: the font, the size in points, the character of that code.
int RTF_ZEICHEN(int font, int points, int character);

} // namespace quarn
