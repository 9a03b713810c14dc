// The "exports" element: support reactions per action and as extremes, named so that other positions can take
// them over.
#include "brix/report/Exports.h"
#include "tests/brix/base/Testumgebung.h"

#include "platform/zirev/zirev.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <tuple>

namespace {

// Reactions by (node, code, component, max); everything else 0.
struct FakeQuelle : ExportQuelle {
    // Node 2 has no support on purpose: letters count the supports, not the nodes, so node 3
    // becomes "Auflager B".
    int knoten = 3;
    std::vector<int> auflager = {1, 3};
    // The blanks around the name are deliberate: the expected folder is "Eigengewicht", without
    // them.
    std::vector<std::pair<bool, std::string>> einwirkungen = {{true, " Eigengewicht "}};
    std::map<std::tuple<int, int, int, bool>, double> werte;

    int AnzahlKnoten() const override { return knoten; }
    bool IsAuflager(int k) const override { return std::find(auflager.begin(), auflager.end(), k) != auflager.end(); }
    int AnzahlEinwirkungen() const override { return static_cast<int>(einwirkungen.size()); }
    // Actions count from 1, so k = 1 reads index 0; at() throws for 0 or for a number past the
    // end.
    bool EinwirkungBenutzt(int k) const override { return einwirkungen.at(static_cast<size_t>(k) - 1).first; }
    std::string EinwirkungBeschreibung(int k) const override {
        return einwirkungen.at(static_cast<size_t>(k) - 1).second;
    }
    double CalcAuflagerEinw(int knoten, int code, int komponente, bool max) const override {
        const auto it = werte.find({knoten, code, komponente, max});
        // A reaction that was not set reads as 0, so a test sets just the values it is about.
        return it == werte.end() ? 0.0 : it->second;
    }
    // One value for max and min alike.
    void Setze(int knoten, int code, int komponente, double v) {
        werte[{knoten, code, komponente, true}] = v;
        werte[{knoten, code, komponente, false}] = v;
    }
};

std::string Name(int h) {
    char name[256] = {};
    ZIREV_GetElementNamePN(h, name, sizeof name);
    return name;
}

// Every value under "exports" as "path/varName desc=val unit", in document order.
void Sammle(int h, const std::string &pfad, std::vector<std::string> &aus) {
    // Depth first, so the list keeps document order; a handle of 0 ends the loop.
    for (int k = ZIREV_GetFirstChild(h); k; k = ZIREV_GetNextChild(k)) {
        const std::string desc = ZIREV_GetString(k, "desc") ? ZIREV_GetString(k, "desc") : "";
        const std::string name = Name(k);
        // A folder adds its description to the path and no entry of its own; an element of another
        // name is taken as a value.
        if (name == "folder") {
            Sammle(k, pfad + desc + "/", aus);
        } else {
            char zahl[32];
            // Four significant digits keep the expected strings short and hide rounding noise: 63
            // − 42.83 prints as 20.17.
            std::snprintf(zahl, sizeof zahl, "%.4g", ZIREV_GetDouble(k, "val"));
            aus.push_back(pfad + ZIREV_GetString(k, "varName") + " " + desc + "=" + zahl + " " +
                          ZIREV_GetString(k, "unit"));
        }
    }
}

// Each test fills quelle first and then calls Schreibe, which runs the export on a fresh document
// and returns its values as text lines.
class ExportsTest : public ::testing::Test {
protected:
    std::vector<std::string> Schreibe(const std::string &e = "1.0") {
        brixtest::Lauf lauf(brixtest::Position(Kapitel(e)));
        lauf.LiesAlles();
        write_exports(*lauf.kest, *lauf.input, quelle);
        const int hRoot = ZIREV_GetRootElement(lauf.dokument.Handle());
        std::vector<std::string> aus;
        const int hExports = ZIREV_FindFirstChild(hRoot, "exports");
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and this
        // function returns a vector.
        EXPECT_NE(hExports, 0);
        Sammle(hExports, "", aus);
        // A second run replaces the element instead of adding a second one.
        write_exports(*lauf.kest, *lauf.input, quelle);
        int n = 0;
        for (int k = ZIREV_GetFirstChild(hRoot); k; k = ZIREV_GetNextChild(k))
            n += Name(k) == "exports";
        EXPECT_EQ(n, 1);
        return aus;
    }
    static std::string Kapitel(const std::string &e) {
        std::string k = brixtest::Grundkapitel();
        const std::string quer = R"(<quer art="1" b="30.0" d="50.0"/>)";
        // The search text must match the base chapter's element character for character; otherwise
        // find gives npos and replace throws.
        k.replace(k.find(quer), quer.size(), R"(<quer art="1" b="30.0" d="50.0" e=")" + e + R"("/>)");
        return k;
    }

    brixtest::Arbeitsordner ordner;
    FakeQuelle quelle;
};

TEST_F(ExportsTest, ActionValuesAndExtremesWithTheirNames) {
    quelle.werte[{1, 1, 9, true}] = 42.83;
    quelle.werte[{1, 1, 9, false}] = 40.0;
    // Code -4 supplies the (g) value, -1 the maximum and -2 the minimum. The differences follow
    // from them: 63 − 42.83 = 20.17 and 30 − 42.83 = −12.83.
    quelle.Setze(1, -4, 9, 42.83);
    quelle.Setze(1, -1, 9, 63.0);
    quelle.Setze(1, -2, 9, 30.0);
    // Only the maximum is set here, so g and the minimum are 0: neither gets a line, yet both
    // differences do, −5 − 0 and 0 − 0.
    quelle.Setze(3, -1, 11, -5.0);
    const std::vector<std::string> erwartet = {
        "Auflager A/z-z/Eigengewicht/maxAz_1 max Az=42.83 kN",
        "Auflager A/z-z/Eigengewicht/minAz_1 min Az=40 kN",
        "Auflager A/z-z/Extremal/Az_g Az (g)=42.83 kN",
        "Auflager A/z-z/Extremal/maxAz max Az=63 kN",
        "Auflager A/z-z/Extremal/minAz min Az=30 kN",
        "Auflager A/z-z/Extremal/max_g_Az Az (max-g)=20.17 kN",
        "Auflager A/z-z/Extremal/min_g_Az Az (min-g)=-12.83 kN",
        "Auflager B/y-y/Extremal/maxMBy max MBy=-5 kNm",
        "Auflager B/y-y/Extremal/max_g_MBy MBy (max-g)=-5 kNm",
        "Auflager B/y-y/Extremal/min_g_MBy MBy (min-g)=0 kNm",
    };
    EXPECT_EQ(Schreibe(), erwartet) << "node 3 is the second support and gets B; a minimum of 0 keeps max-g";
}

TEST_F(ExportsTest, BeamSpacingDividesAndNamesTheUnit) {
    quelle.Setze(1, -1, 9, 10.0);
    quelle.Setze(1, -1, 12, 3.0);
    struct Fall {
        const char *e;
        const char *kraft;
        const char *moment;
    };
    // 10/0.5 = 20 and 3/0.5 = 6 per metre. At 1.0005 the values are still divided (10/1.0005 =
    // 9.995), but the unit stays plain; a spacing of 0 divides nothing.
    for (const Fall &f : {Fall{"0.5", "=20 kN/m", "=6 kNm/m"}, Fall{"1.0005", "=9.995 kN", "=2.999 kNm"},
                          Fall{"0.0", "=10 kN", "=3 kNm"}}) {
        const auto aus = Schreibe(f.e);
        // Stops before the indexing below, which expects the force maximum first and the moment
        // maximum right after it.
        ASSERT_GE(aus.size(), 4u) << f.e;
        EXPECT_NE(aus[0].find(f.kraft), std::string::npos) << f.e << ": " << aus[0];
        EXPECT_NE(aus[1].find(f.moment), std::string::npos) << f.e << ": " << aus[1];
    }
}

TEST_F(ExportsTest, UnusedActionsHaveNoFolderAndAlikeNamesKeepBothSets) {
    // The suffix of the names is the action's own number, so skipping the unused second one leaves
    // _1 and _3, which keep the two "Nutzlast" sets apart.
    quelle.einwirkungen = {{true, "Nutzlast"}, {false, "Schnee"}, {true, "Nutzlast"}};
    quelle.Setze(1, 1, 9, 1.0);
    quelle.Setze(1, 2, 9, 2.0);
    quelle.Setze(1, 3, 9, 3.0);
    const std::vector<std::string> erwartet = {
        "Auflager A/z-z/Nutzlast/maxAz_1 max Az=1 kN", "Auflager A/z-z/Nutzlast/minAz_1 min Az=1 kN",
        "Auflager A/z-z/Nutzlast/maxAz_3 max Az=3 kN", "Auflager A/z-z/Nutzlast/minAz_3 min Az=3 kN"};
    EXPECT_EQ(Schreibe(), erwartet);
}

TEST_F(ExportsTest, ADescriptionWithABackslashIsOneFolder) {
    // The text is G\1; were the backslash taken as a path separator, Sammle would return G/1.
    quelle.einwirkungen = {{true, "G\\1"}};
    quelle.Setze(1, 1, 7, 1.0);
    const auto aus = Schreibe();
    ASSERT_EQ(aus.size(), 2u);
    EXPECT_EQ(aus[0], "Auflager A/x-x/G\\1/maxAx_1 max Ax=1 kN");
}

TEST_F(ExportsTest, NoSupportsLeaveAnEmptyElement) {
    quelle.auflager.clear();
    // The reaction is there but its node is no longer a support, so nothing is listed; Schreibe
    // still requires the element itself.
    quelle.Setze(1, -1, 9, 10.0);
    EXPECT_TRUE(Schreibe().empty());
}

TEST(SupportLetter, GoesOnPastZ) {
    // After Z the letters run on like spreadsheet columns: 27 = 26 + 1 gives AA, 40 = 26 + 14
    // gives AN; 0 gives an empty text.
    const std::pair<int, const char *> faelle[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {28, "AB"}, {40, "AN"}, {0, ""}};
    for (const auto &[n, s] : faelle)
        EXPECT_EQ(SupportLetter(n), s) << n;
}

} // namespace
