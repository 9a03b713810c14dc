// Where the report's pages break, over generated documents written through the report writer and the real report
// library: each block that belongs together stands at every position of a page once (after 0, 1, 2, … lines or
// rows before it), and wherever the page ends, the block is never parted. A title, the lines of text under it and
// the first rows of the table after them share a page; so do the two rows of a trapezoid load, in each direction.
#include "brix/report/C1RTFX.h"
#include "brix/report/ReportLib.h"
#include "platform/ruvavevu/ruvavevu.h"
#include "platform/ruvavevu/ruvavevu_host.h"
#include "tests/brix/base/Testumgebung.h"
#include "tests/support/RtfPages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Lies(const std::filesystem::path &datei) {
    std::ifstream in(datei, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class SeitenumbruchTest : public ::testing::Test {
protected:
    SeitenumbruchTest() : lauf(brixtest::Position(brixtest::Grundkapitel())), rtf(lauf.kest.get()) {
        SetReportLib(nullptr);
    }

    // A report of its own for each document: writes what schreibe writes and gives the RTF back.
    template <class F> std::string Bericht(const std::string &name, F schreibe) {
        RUV_HostClearEnv();
        const std::string datei = (ordner.Pfad() / name).string();
        EXPECT_EQ(RUV_41_InitEx(("\"Brix.so\" \"" + datei + ".xml\"").c_str()), 1);
        static const char kKopf[] = "Name=KX-Brix\0Version=V 2.0\0Titel= Seiten\0";
        EXPECT_EQ(RUV_1_Open("", 0, 0, 1, kKopf, static_cast<int>(sizeof kKopf - 1)), 1);
        schreibe();
        EXPECT_EQ(RUV_2_Close(0), 1);
        return Lies(datei + ".rtf");
    }

    // n lines of text of one line each, as the load chapter's note on the beams' spacing.
    void Zeilen(int n) {
        rtf.LiesFormat(301, 27);
        for (int i = 0; i < n; ++i)
            rtf.SchreibeZeile(2, {1.0 + i});
    }

    brixtest::Arbeitsordner ordner;
    brixtest::Lauf lauf;
    C1RTFX rtf;
};

// The chapter of internal forces: its title, the line of the deformations' combination and the two lines on the
// state-I deformations, the table's header and rows. After 0 and after 30 … 60 lines of text (the first page's end
// falls at every line of the block in turn), title, notes, header and the first two rows share a page; a block that
// fits where it stands stays there.
TEST_F(SeitenumbruchTest, TitelHinweiseUndErsteZeilenAufEinerSeite) {
    const std::string zustand = "Die Verformungen sind Werte im Zustand I (ungerissen, ohne Kriechen und Schwinden); "
                                "die Durchbiegungsgrenzen der Eingabe (Feld l/250, Kragarm l/125) werden nicht mit "
                                "ihnen verglichen";
    std::vector<int> ersteSeiten;
    for (int n = 0; n <= 60; n = n == 0 ? 30 : n + 1) {
        SCOPED_TRACE(n);
        const std::string bericht = Bericht("titel" + std::to_string(n), [&] {
            Zeilen(n);
            rtf.LiesFormat(401, 20);
            rtf.SchreibeZeile(1, {});
            rtf.SchreibeZeile(4, {});
            rtf.SchreibeZeile(7, {zustand}, 250);
            rtf.SchreibeZeile(14, {});
            for (int i = 0; i < 12; ++i)
                rtf.SchreibeZeile(
                    17, {1, 0.5 * i + 0.01, std::string("max"), 10.0 + i, 0.0, 0.0, 100.0 + i, 0.0, 0.5, 0.0}, 200);
            rtf.TableEnd();
        });
        const std::vector<int> seiten = rtfpages::PagesOf(
            bericht, {"Design-Werten", "charakteristischer Kombination", "Zustand I", "wz [mm]", "100.00", "101.00"});
        ASSERT_GT(seiten.front(), 0);
        for (size_t k = 1; k < seiten.size(); ++k)
            EXPECT_EQ(seiten[k], seiten.front()) << "part " << k << " of the block";
        ersteSeiten.push_back(seiten.front());
    }
    EXPECT_EQ(ersteSeiten.front(), 1);
    EXPECT_EQ(ersteSeiten.back(), 2) << "the lines before it filled the first page";
}

// The load table with the two rows of a trapezoid (z, y or torsion) after 35 … 65 rows of uniform loads, so that
// the first page ends at every row around it in turn: the "Trapezlast l" row and its "Trapezlast r" share a page
// wherever the table breaks, also where the trapezoid's second row is the last but one of the table.
TEST_F(SeitenumbruchTest, TrapezzeilenBleibenZusammen) {
    const struct {
        int zeile;       // template line of the trapezoid's first row
        const char *dir; // direction
    } arten[] = {{10, "z-Richtung"}, {10, "y-Richtung"}, {17, "Torsion"}};
    bool gebrochen = false; // a page ended right before a trapezoid
    for (const auto &art : arten) {
        for (int n = 35; n <= 65; ++n) {
            SCOPED_TRACE(std::string(art.dir) + " after " + std::to_string(n));
            const std::string bericht = Bericht("trapez" + std::to_string(n), [&] {
                Zeilen(3);
                rtf.SchreibeZeile(1, {});
                rtf.SchreibeZeile(4, {});
                for (int i = 0; i < n; ++i)
                    rtf.SchreibeZeile(7, {1, std::string("z-Richtung"), 20.0, std::string("1 g"), 0.0, 5.4,
                                          std::string("Eigengewicht")});
                rtf.SchreibeZeile(art.zeile, {2, std::string(art.dir), 1.0, std::string("1 g"), 0.5, 2.0,
                                              std::string("TRAPEZMARKE")});
                rtf.SchreibeZeile(11, {2.0});
                rtf.SchreibeZeile(
                    7, {2, std::string("z-Richtung"), 10.0, std::string("2 q"), 0.0, 4.2, std::string("Nutzlast")});
                rtf.TableEnd();
            });
            const std::vector<int> seiten = rtfpages::PagesOf(bericht, {"TRAPEZMARKE", "Trapezlast r"});
            ASSERT_GT(seiten[0], 0);
            EXPECT_EQ(seiten[1], seiten[0]);
            const size_t links = bericht.find("Trapezlast l"), davor = bericht.rfind("Eigengewicht", links);
            gebrochen = gebrochen || (n > 0 && rtfpages::PageOf(bericht, "Trapezlast l") >
                                                   rtfpages::PageOf(bericht, "Eigengewicht", davor));
        }
    }
    EXPECT_TRUE(gebrochen) << "some page ended right before a trapezoid";
}

} // namespace
