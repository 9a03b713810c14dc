#pragma once
// One RTF report being written: A4, a page header, paragraph styles 0 to 3 and 5, tables with widths in
// centimetres, footnotes, pictures and included RTF documents. The body is collected in memory; Render gives the
// complete document at any time, so a closed report can be continued.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ruv {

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

    // Paragraph styles: 0 body, 1 bold, 2 chapter title, 3 sub-title, 5 host annotation (its line breaks kept);
    // other codes are body text. Texts may hold RTF control words.
    void Paragraph(int style, std::string_view text);
    // Text at the current position, as it stands.
    void Write(std::string_view text);

    // Tables. Cells are collected into the current row; the row is written when the next row starts, columns are
    // defined, the table ends, or anything else is written. Missing cells are written empty; a cell beyond the
    // columns starts the next row.
    void DefineColumns(const std::vector<double> &widthsCm);
    void StartRow(int frame); // frame 1: header row (bold, ruled, repeated on every page)
    void Cell(std::string_view text);
    void EndRow();
    void EndTable();

    // False when the bytes are no picture we can embed.
    bool Picture(const std::vector<uint8_t> &bytes, double widthCm, double heightCm);
    // The body of another RTF document at the current position; false when it is no RTF.
    bool Include(std::string_view rtf);

    // The complete document.
    std::string Render();
    // The complete document in pieces to be written one after the other; the views hold while the document
    // lives and is not written to.
    struct Pieces {
        std::string prolog;
        std::string_view body;
        std::string_view end;
    };
    Pieces Finish();

private:
    void FlushRow();
    void CloseTextGroups();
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
    // Where the last body paragraph began and ended in m_body: a picture right after it keeps it on its page.
    size_t m_paragraphStart = std::string::npos, m_paragraphEnd = std::string::npos;
    int m_textGroups = 0; // groups opened by paragraph texts and not yet closed

    std::vector<double> m_columns;
    bool m_rowOpen = false;
    bool m_rowHeader = false;
    std::vector<std::string> m_cells;
    bool m_tableHasData = false; // data rows written since the table (as the reader sees it) began
};

} // namespace ruv
