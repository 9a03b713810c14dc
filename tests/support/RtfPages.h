#pragma once
// The pages of a report as the report library breaks them. Its short paragraphs, titles and table rows never run
// over a page by themselves: where the next of them does not fit, the library writes a page break before it
// (\pagebb, also in the one-point paragraph that ends a table where its page ends). So in a report of such texts
// every page but the first begins at a \pagebb, and the page a text stands on is one more than the breaks before it.
#include <string>
#include <vector>

namespace rtfpages {

// The page (from 1) of the first occurrence of the text at or after from; 0 when there is none.
inline int PageOf(const std::string &rtf, const std::string &text, size_t from = 0) {
    const size_t at = rtf.find(text, from);
    if (at == std::string::npos)
        return 0;
    int page = 1;
    for (size_t p = rtf.find("\\pagebb"); p != std::string::npos && p < at; p = rtf.find("\\pagebb", p + 1))
        ++page;
    return page;
}

// The pages of the texts, each found after the one before; 0 for a text not found.
inline std::vector<int> PagesOf(const std::string &rtf, const std::vector<std::string> &texts) {
    std::vector<int> pages;
    size_t from = 0;
    for (const std::string &t : texts) {
        const size_t at = rtf.find(t, from);
        pages.push_back(at == std::string::npos ? 0 : PageOf(rtf, t, from));
        if (at != std::string::npos)
            from = at + t.size();
    }
    return pages;
}

} // namespace rtfpages
