// The texts a document carries reach the report whole, however long: a load's text, an action's description, the
// position's text in the page header, an annotation and the materials' names, through kest brix and kest quarn on
// their two-span examples. Each text holds more than 300 characters, umlauts and other letters of several UTF-8
// bytes, and the characters RTF or the report's line writer read as structure; the report shows each one whole, no
// note speaks of a cut, and the RTF's groups balance.
#include "RtfCheck.h"
#include "platform/Cp1252.h"
#include "tests/e2e/KestChild.h"
#include "tests/e2e/TextFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace lange_texte_e2e_test {

namespace fs = std::filesystem;

namespace {

using e2e_text::Read;
using e2e_text::U8;

// A text of more than 420 characters (UTF-8), begun and ended by its tag so that a cut anywhere shows; with the
// characters RTF and the line writer read as structure unless it is an annotation, which the report takes as RTF.
std::string LongText(const std::string &tag, bool structure = true) {
    const std::string piece =
        structure ? U8(u8"Straße über Gewölbe – Äußere Lastannahme „Nutzlast“ für Büroräume, € 12 {x} a\\b | #3 .5; ")
                  : U8(u8"Straße über Gewölbe – Äußere Lastannahme „Nutzlast“ für Büroräume, € 12 | #3 .5; ");
    std::string text = tag + ": ";
    while (text.size() < 420)
        text += piece;
    return text + "Ende " + tag;
}

// The value of the attribute `name` in the first element that begins with `element`, replaced.
void SetAttribute(std::string &doc, const std::string &element, const std::string &name, const std::string &value,
                  size_t nth = 0) {
    size_t at = doc.find(element);
    for (size_t k = 0; k < nth && at != std::string::npos; ++k)
        at = doc.find(element, at + 1);
    ASSERT_NE(at, std::string::npos) << element << " " << nth;
    const size_t attr = doc.find(" " + name + "=\"", at);
    ASSERT_NE(attr, std::string::npos) << element << " " << name;
    const size_t start = attr + name.size() + 3;
    const size_t end = doc.find('"', start);
    doc.replace(start, end - start, value);
}

class LangeTexteE2e : public ::testing::Test {
protected:
    LangeTexteE2e() {
        std::string pattern = (fs::temp_directory_path() / "texts-e2e-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        m_folder = pattern;
        fs::create_directory(m_folder / "tmp");
    }
    ~LangeTexteE2e() override {
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }

    // Writes the document, runs kest on it and checks that every text stands whole in the report (the position's
    // text in the page header) and no note speaks of a cut.
    void RunAndCheck(const std::string &module, const std::string &doc, const std::vector<std::string> &texts,
                     const std::string &headerText) {
        const fs::path file = m_folder / (module + ".xml");
        std::ofstream(file, std::ios::binary) << doc;
        const fs::path log = m_folder / (module + ".log");
        const int status = e2e::RunKest({module, file.string()}, log, {{"TMPDIR", (m_folder / "tmp").string()}});
        const std::string output = Read(log);
        ASSERT_EQ(status, 0) << output;
        EXPECT_EQ(output.find("der Bericht zeigt"), std::string::npos) << output;
        const std::string rtf = Read(m_folder / (module + ".rtf"));
        EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
        const std::string body = rtfcheck::PlainText(rtf);
        for (const std::string &t : texts) {
            const std::string expected = plat::Utf8ToCp1252(t).value_or("?");
            EXPECT_NE(body.find(expected), std::string::npos) << module << ": " << t.substr(0, 12);
        }
        const std::string header = rtfcheck::HeaderText(rtf);
        EXPECT_NE(header.find(plat::Utf8ToCp1252(headerText).value_or("?")), std::string::npos) << header;
    }

    fs::path m_folder;
};

TEST_F(LangeTexteE2e, BrixDruecktJedenTextGanz) {
    std::string doc = Read(fs::path(KEST_SOURCE_DIR) / "examples/brix/zweifeldtraeger.xml");
    std::vector<std::string> texts;
    for (size_t k = 0; k < 4; ++k) {
        texts.push_back(LongText("Last" + std::to_string(k + 1)));
        SetAttribute(doc, "<last ", "Text", texts.back(), k);
    }
    for (size_t k = 0; k < 2; ++k) {
        texts.push_back(LongText("Einw" + std::to_string(k + 1)));
        SetAttribute(doc, "<einwirkung ", "desc", texts.back(), k);
    }
    texts.push_back(LongText("Anmerkung", false));
    SetAttribute(doc, "<annotations ", "var", texts.back());
    texts.push_back(LongText("Stahl"));
    SetAttribute(doc, "<stahl_biegebewehrung>", "Name", texts.back());
    const std::string position = LongText("Position");
    SetAttribute(doc, "<input ", "freeText", position);
    RunAndCheck("brix", doc, texts, position);
}

TEST_F(LangeTexteE2e, QuarnDruecktJedenTextGanz) {
    std::string doc = Read(fs::path(KEST_SOURCE_DIR) / "examples/quarn/zweifeldtraeger.xml");
    std::vector<std::string> texts;
    for (size_t k = 0; k < 5; ++k) {
        texts.push_back(LongText("Last" + std::to_string(k + 1)));
        SetAttribute(doc, "<last ", "Text", texts.back(), k);
    }
    for (size_t k = 0; k < 2; ++k) {
        const std::string text = LongText("Einw" + std::to_string(k + 1));
        SetAttribute(doc, "<einwirkung ", "desc", "Q" + std::to_string(k + 1) + ": " + text, k);
        texts.push_back(std::to_string(k + 1) + ": " + text); // the table prints the number and the name
    }
    texts.push_back(LongText("Anmerkung", false));
    SetAttribute(doc, "<annotations ", "var", texts.back());
    texts.push_back(LongText("Beton"));
    SetAttribute(doc, "<beton", "Name", texts.back());
    texts.push_back(LongText("Stahl"));
    SetAttribute(doc, "<stahl_biegebewehrung>", "Name", texts.back());
    const std::string position = LongText("Position");
    SetAttribute(doc, "<input ", "freeText", position);
    RunAndCheck("quarn", doc, texts, position);
}

} // namespace

} // namespace lange_texte_e2e_test
