// Where the report's pages break, over generated documents written through the template line writer and the real
// report library with the module's own templates of the web openings' design: an opening's identification row
// (the table of its place and size) stands at every position of a page once, after 30 … 60 lines of text, and it
// shares a page with the block it names, the title "Bemessung" and the first two rows of the chord design. The
// first opening, under the chapter's title, keeps that title with it too.
#include "RtfCheck.h"
#include "TemplateTable.h"

#include "platform/StringTable.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/LineWriter.h"
#include "quarn/base/ReportBinding.h"
#include "quarn/base/ReportWriter.h"
#include "quarn/base/TemplateReader.h"
#include "resources/StringTables.h"
#include "tests/quarn/base/QuarnTestSupport.h"
#include "tests/support/RtfPages.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace quarn;
using quarntest::TemplateTable;

namespace {

constexpr unsigned kOpenings = 461; // the design of the web openings, 24 lines

// The module's templates of the openings' design.
std::map<unsigned, std::string> OpeningTemplates() {
    std::map<unsigned, std::string> t;
    for (unsigned id = kOpenings; id < kOpenings + 24; ++id)
        t[id] = plat::LoadString(res::QuarnStringTable(), id);
    return t;
}

class PageKeeping : public quarntest::StartedRun {
protected:
    PageKeeping() : table(OpeningTemplates()) {}

    void Line(int k, std::initializer_list<plat::FormatArg> values) {
        FormatTemplateLine(k, values);
        WRILIN74(1);
    }

    // A report of n lines of text and an opening's design: the chapter's title before it (the first opening) or
    // an empty line (a later one).
    std::string Report(int n, bool first) {
        RTF_INIT2(-1, 0, 1, 1, "Olva5", TemplateTable::kInstance);
        blk::RTFSTATUS.IOPEN = IR_OPEN("", 0, 0, 1, std::string("Name=KX-OLVA\0Titel=Test\0\0", 25));
        LIESFORMAT(kOpenings, 24);
        for (int i = 0; i < n; ++i)
            Line(2, {});
        if (first)
            Line(1, {});
        else
            RTF_NEWPARAGRAPH(1);
        Line(3, {2});
        Line(4, {16.0f, 30.0f, "Kreis   ", 15.0f, 15.0f, 5.0f, 5.0f});
        RTF_ENDTABLE();
        Line(5, {});
        for (const int chord : {6, 11}) {
            Line(chord, {});
            Line(7, {0.3f, 0.99f, 29.7f});
            Line(8, {0.6f, -0.99f, 29.7f});
            Line(12, {2.5f, 14.5f});
        }
        RTF_ENDTABLE();
        RTF_CLOSE(0);
        return quarntest::ReadFile(ws.Folder() / "pos.rtf");
    }

    TemplateTable table;
};

} // namespace

TEST_F(PageKeeping, IdentificationRowStaysWithTheDesignItNames) {
    std::vector<int> firstPages;
    for (const bool first : {false, true}) {
        for (int n = 30; n <= 60; ++n) {
            SCOPED_TRACE((first ? "first opening after " : "later opening after ") + std::to_string(n));
            const std::string rtf = Report(n, first);
            ASSERT_EQ(rtfcheck::BalanceError(rtf), "");
            std::vector<std::string> parts = {"Aussparung Nr.", "Kreis", "Bemessung", "Obergurt", "As1"};
            if (first)
                parts.insert(parts.begin(), "Bemessung der Aussparungen");
            const std::vector<int> pages = rtfpages::PagesOf(rtf, parts);
            ASSERT_GT(pages.front(), 0);
            for (size_t k = 1; k < pages.size(); ++k)
                EXPECT_EQ(pages[k], pages.front()) << parts[k];
            firstPages.push_back(pages.front());
        }
    }
    // The positions took the block over the first page's end.
    EXPECT_EQ(*std::min_element(firstPages.begin(), firstPages.end()), 1);
    EXPECT_EQ(*std::max_element(firstPages.begin(), firstPages.end()), 2);
}
