#include "tests/platform/ruvavevu/SampleReport.h"

#include "platform/gdi/kestgdi.h"
#include "platform/ruvavevu/ruvavevu.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>
#include <stdexcept>
#include <string_view>

namespace sample {

namespace {

// Removes the folders the tests made when the test program ends.
struct TempDirs {
    std::vector<std::string> dirs;
    ~TempDirs() {
        for (const std::string &d : dirs) {
            std::error_code ec;
            std::filesystem::remove_all(d, ec);
        }
    }
};

TempDirs g_tempDirs;

} // namespace

std::string MakeTempDir() {
    const char *base = std::getenv("TMPDIR");
    std::string templ = std::string(base && *base ? base : "/tmp") + "/ruvtest.XXXXXX";
    if (!::mkdtemp(templ.data()))
        throw std::runtime_error("mkdtemp failed");
    g_tempDirs.dirs.push_back(templ);
    return templ;
}

namespace {

void Check(bool ok, const char *what) {
    if (!ok)
        throw std::runtime_error(what);
}

void WriteText(const std::string &path, std::string_view text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

} // namespace

Report WriteSampleReport() {
    Report r;
    r.folder = MakeTempDir();
    r.document = r.folder + "/Pos \"A\" 1.xml";
    r.rtf = r.folder + "/Pos \"A\" 1.rtf";

    RUV_HostClearEnv();
    const std::string commandLine = "\"Brix.so\" \"" + r.document + "\"";
    Check(RUV_41_InitEx(commandLine.c_str()) == 1, "#41");

    static const char kHeader[] = "Name=KX-Brix\0Version=V 1.0\0Titel= Durchlauftr\xE4ger\0@T=Freier Text\0";
    const std::string header(kHeader, sizeof kHeader - 1);
    Check(RUV_1_Open("", 0, 0, 3, header.data(), static_cast<int>(header.size())) == 1, "#1");

    RUV_7_Absc(2, "Kapitel Eins");
    RUV_7_Absc(3, "Unterkapitel");
    RUV_7_Absc(0, "Text mit \\b fett\\b0  und \xE4 \xF6 \xFC \xDF");
    RUV_7_Absc(1, "Fette Zeile");
    RUV_7_Absc(5, "Anmerkung Zeile 1\r\nAnmerkung Zeile 2");
    RUV_7_Absc(0, " ");

    // A table as the template writer sends it: column definition and frame before every row.
    const double widths[] = {1.5, 2.5, 0.5, 11.5};
    RUV_11_TDef(4, widths);
    RUV_12_TFrm(1);
    RUV_18_TT("Nr");
    RUV_18_TT("Stelle x[m]");
    RUV_18_TT(" ");
    RUV_18_TT("\\ql Beschreibung");
    RUV_11_TDef(4, widths);
    RUV_12_TFrm(0);
    RUV_18_TT("1");
    RUV_18_TT("2.50");
    RUV_18_TT("");
    RUV_18_TT("\\ql Gelenk{\\ftnbj\\cs16\\super\\chftn{\\footnote{\\cs16\\uper\\chftn}\\fs20\\r\\n "
              "Fu\xDFnotentext}}\\r\\n");
    // A row with fewer cells, ended by a row end.
    RUV_12_TFrm(0);
    RUV_18_TT("2");
    RUV_18_TT("5.00");
    RUV_13_TRow();
    // A row started by its first cell, with one cell more than columns.
    RUV_18_TT("3");
    RUV_18_TT("7.50");
    RUV_18_TT("x");
    RUV_18_TT("\\ql Ende");
    RUV_18_TT("\\b 9.99");
    RUV_14_TEnd();

    // A drawing through libkestgdi (libEMF), placed by its token with the height from its own frame.
    const std::string emfFile = r.folder + "/skizze.emf";
    const int32_t dc = GDI_CreateMetafileDC(emfFile.c_str(), 8000, 4000);
    Check(dc != 0, "dc");
    GDI_Rectangle(dc, 100, 100, 7900, 3900);
    GDI_MoveTo(dc, 100, 3900);
    GDI_LineTo(dc, 7900, 100);
    GDI_TextOut(dc, 600, 600, 500, "Systemskizze");
    const int32_t metafile = GDI_CloseMetafileDC(dc);
    Check(metafile != 0, "metafile");
    Check(RUV_6_Emf(metafile, 16.0, 0.0) == 1, "#6");
    GDI_DeleteMetafile(metafile);
    // The same picture from its file, the width from its frame.
    Check(RUV_19_TP(emfFile.c_str(), 1, 0.0, 4.0) == 1, "#19");

    // Another RTF file with its own fonts, colours, page setup and page header.
    const std::string include = r.folder + "/vardef.temp.rtf";
    WriteText(include, "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman\\fcharset0 Liberation "
                       "Serif;}}{\\colortbl;\\red12\\green34\\blue56;}\\paperw12240\\margl1800\\sectd "
                       "{\\header Fremdkopf\\par}\\pard\\plain {\\cf1 Eingebundener Text}\\par "
                       "\\pard\\plain\\f0 Zweite Zeile\\par}");
    Check(RUV_35_RtfIncEx(include.c_str(), "", 10, 0) == 1, "#35");
    Check(RUV_35_RtfIncEx((r.folder + "/fehlt.rtf").c_str(), "", 10, 0) == 0, "#35 missing");

    Check(RUV_2_Close(0) == 1, "#2");
    // Continue the closed report by its name without folder, as the provided-reinforcement step does.
    Check(RUV_1_Open("Pos \"A\" 1.rtf", 1, 0, 3, "", 0) == 1, "#1 mode 1");
    RUV_7_Absc(0, "Fortsetzung nach dem Schlie\xDF"
                  "en");
    Check(RUV_2_Close(0) == 1, "#2 again");
    return r;
}

} // namespace sample
