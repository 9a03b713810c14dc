#pragma once
// RTF formatting primitives: the control words of fonts, emphasis, alignment, borders, shading, colours, super-
// and subscript, groups and footnotes go to the pending text of the line being written (RTFWRITETABTEXT); page
// header and footer brackets and empty paragraphs go to the report library as paragraphs. Each returns 0.
namespace quarn {

int F_RTFSETFONT(int font);
// The size in points; the control word takes half points (2p, all digits).
int F_RTFSETFONTSIZE(int points);
int F_RTFBEGINBOLD();
int F_RTFENDBOLD();
int F_RTFBEGINITALIC();
int F_RTFENDITALIC();
int F_RTFBEGINUNDERLINE();
int F_RTFENDUNDERLINE();
// 10 left, 11 the library's default (four blanks), 12 centred, 13 justified; always 4 characters.
int F_RTFALIGN(int code);
// 1 top, 2 bottom, 4 left, 8 right; 3 top and bottom, 15 all four sides; other codes nothing.
int F_RTFBORDER(int code);
int F_RTFBEGINSHADING(int value);
int F_RTFENDSHADING();
int F_RTFCOLOR(int colour);
// 1 superscript, 2 subscript, 0 back to normal; other codes nothing.
int F_RTFHOCHTIEF(int code);
// 1 opens a group, 2 closes one while any is open (RTFSTATUS.NGRUPPEN counts them); other codes nothing.
int F_RTFEINSCHUB(int code);
int F_RTFBEGINFOOTNOTE();
int F_RTFENDFOOTNOTE();
int F_RTFBEGINFOOTER();
int F_RTFENDFOOTER();
int F_RTFBEGINHEADER();
int F_RTFENDHEADER();
// A cell of 20 blanks and the row end.
int F_RTFNEWPARAGRAPHTABELLE();
int F_RTFENDTABLE();

} // namespace quarn
