#pragma once
// One RTF report being written: A4, a page header, paragraph styles 0 to 3 and 5, tables with widths in
// centimetres, footnotes, pictures and included RTF documents. The body is collected in memory, and what is settled
// on its pages goes to a temporary file once it passes a few megabytes, so that the memory does not grow with the
// report; Render gives the complete document at any time, so a closed report can be continued.
// The document breaks its pages itself, from the heights its texts, rows and pictures take: a table that runs
// over a page is ended there and goes on with its header rows again on the next page (readers differ in whether
// they repeat header rows), no row is split, the last two rows of a table stay together, and titles and captions
// stay with what follows them. What belongs together is one rule: a title with the short paragraphs of text
// under it (notes) and the first rows of the table after them; a table's header with its first two rows; a row
// with the rows that continue it (a trapezoid's second line); and a table of one row with the title and the first
// rows that follow it directly (the identification row of a block and the block's design). A run that does not
// fit on the rest of a page begins the next.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruv {

// A file of TMPDIR (else /tmp) that no name reaches, open for reading and writing: it goes with the process however
// that ends. Null when none can be made.
std::FILE *UnnamedTemporary();

class RtfDocument {
public:
    // Texts of the page header, plain Windows-1252 (no RTF).
    struct Header {
        std::string name;
        std::string version;
        std::string title;
        std::string freeText;
        bool empty() const { return name.empty() && version.empty() && title.empty() && freeText.empty(); }
    };

    static constexpr double kTextWidthCm = 16.5;

    RtfDocument(const Header &header, bool showHeader, int firstPage);
    ~RtfDocument();
    RtfDocument(const RtfDocument &) = delete;
    RtfDocument &operator=(const RtfDocument &) = delete;

    // Paragraph styles: 0 body, 1 bold, 2 chapter title, 3 sub-title, 5 host annotation (its line breaks kept);
    // other codes are body text. Texts may hold RTF control words.
    void Paragraph(int style, std::string_view text);
    // Text at the current position, as it stands.
    void Write(std::string_view text);

    // Tables. Cells are collected into the current row; the row is written when the next row starts, columns are
    // defined, the table ends, or anything else is written. Missing cells are written empty; a cell beyond the
    // columns starts the next row.
    void DefineColumns(const std::vector<double> &widthsCm);
    void StartRow(int frame); // frame 1: header row (bold, ruled, written again on every page of the table)
    void Cell(std::string_view text);
    void EndRow();
    void EndTable();

    // False when the bytes are no picture we can embed.
    bool Picture(const std::vector<uint8_t> &bytes, double widthCm, double heightCm);
    // The body of another RTF document at the current position; false when it is no RTF.
    bool Include(std::string_view rtf);

    // The complete document; none when the part written out cannot be read back.
    std::optional<std::string> Render();
    // The complete document in pieces to be written one after the other: the prolog, the first spilledSize bytes
    // of the open file spilled (none when it is negative: the body lay in memory whole), the body's rest and the
    // end. The views and the file hold while the document lives and is not written to.
    struct Pieces {
        std::string prolog;
        int spilled = -1;
        uint64_t spilledSize = 0;
        std::string_view body;
        std::string_view end;
    };
    Pieces Finish();
    // Whether part of the body lies in the temporary file.
    bool Spilled() const { return m_spilled > 0; }

private:
    struct Row {
        std::vector<double> widths;
        std::vector<std::string> cells;
        bool header = false;
        long height = 0; // twips
        long notes = 0;  // twips its footnotes take at the foot of the page
    };
    // A paragraph written and not yet placed on a page: it may have to go to the next page with what follows.
    struct Pending {
        size_t start = 0; // of its \pard in m_body
        long height = 0;
        long firstLines = 0; // its first two lines
        bool keepNext = false;
        size_t end = 0;     // after its \par in m_body; with blank, where it can be taken out again
        bool blank = false; // no text: spacing that a page does not begin with
        bool note = false;  // a line of text: with others under a title, it introduces what follows them
    };

    void FlushRow();
    void AppendRowRtf(std::string &rtf, const Row &row, bool repeatedHeader) const;
    void LayOutTable();
    bool Settle(long firstPart, bool captioned);
    // Whether the pending paragraphs (a run of titles and lines of text) follow the kept table directly.
    bool FollowsKeptTable() const;
    long FirstPart(const Pending &p) const;
    long LeadOf(size_t from, size_t end, long above, bool &whole) const;
    void PlacePending(size_t end);
    size_t TrailingChain(bool captioned, bool notes = false) const;
    void BreakBefore(size_t paragraphStart);
    void Remove(const Pending &paragraph);
    void Shift(size_t from, long by);
    void NewPageInTable();
    long Usable() const;
    void CloseTextGroups();
    void Spill();
    void LeaveTable();
    std::string Prolog() const;
    std::string HeaderGroup() const;
    int FontNumber(const std::string &definition);
    int ColorNumber(const std::string &definition);

    Header m_header;
    bool m_showHeader;
    int m_firstPage;
    std::vector<std::string> m_fonts;  // definition per font number
    std::vector<std::string> m_colors; // entry per colour number, 0 automatic
    std::string m_body;
    // The body's settled start, written out: the file and how many bytes it holds; broken after a failed write, so
    // that the body stays in memory from then on.
    std::FILE *m_spill = nullptr;
    uint64_t m_spilled = 0;
    bool m_spillBroken = false;
    // Where the last body paragraph began and ended in m_body: a picture right after it keeps it on its page.
    size_t m_paragraphStart = std::string::npos, m_paragraphEnd = std::string::npos;
    int m_textGroups = 0; // groups opened by paragraph texts and not yet closed

    std::vector<double> m_columns;
    bool m_rowOpen = false;
    bool m_rowHeader = false;
    std::vector<std::string> m_cells;
    std::vector<Row> m_rows; // of the table being written, laid out when it ends

    std::vector<Pending> m_pending;
    // A table of one data row placed last, with the titles over it: it names the block that follows it (an
    // opening's identification row before its design), so it goes to the next page with the title and the first
    // rows after it. Active only while nothing but titles and lines of text followed it.
    struct Kept {
        bool active = false;
        size_t start = 0; // of its titles, or of the table, in m_body
        size_t end = 0;   // after the table
        long height = 0;  // twips it took on its page
    } m_kept;
    // The tables written last one right after the other (nothing between them), with the titles over the first, as
    // long as they stand on one page: a kept table goes with all of them.
    struct TableRun {
        bool valid = false;
        size_t start = 0; // of the first table's titles, or of the first table
        size_t end = 0;   // after the last table
        long usedBefore = 0;
    } m_tableRun;
    int m_pageBreaks = 0;              // breaks inside tables so far
    long m_used = 0;                   // twips of the current page taken by placed text
    bool m_afterTable = false;         // the last thing written was a table
    bool m_afterText = false;          // the last thing written was a paragraph of text (no title, no empty line)
    bool m_paragraphAfterText = false; // the last paragraph follows a paragraph of text
};

} // namespace ruv
