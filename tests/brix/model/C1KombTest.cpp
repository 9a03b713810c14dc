// Actions, load cases and combination rules. Oracles are EN 1990 combinations written out by hand: 6.10 for the
// ultimate kind 1 (γG 1.35 / 1.0, γQ 1.5 / 0, leading ψ = 1, accompanying ψ0), 6.11b for the accidental kind 2
// (leading ψ1, accompanying ψ2) and 6.16b for the quasi-permanent kind 5 (all ψ2). Factors are compared to 1e-12:
// they are copied values, not computed ones.
#include "brix/model/C1Komb.h"
#include "statics/C1Exception.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr double kTol = 1e-12;

// One entry of a combination, gathered from the parallel arrays of Kombination: load case number,
// combination factor ψ, then the partial factors for unfavourable and for favourable action.
struct Eintrag {
    int lf;
    double ksi, ga_o, ga_u;
};

// The entries of combination i in order.
std::vector<Eintrag> Eintraege(const C1Komb &k, int i) {
    // Entries count from 1 to Anz, so the result is shifted by one: out[0] is entry 1. A
    // combination without entries gives an empty vector.
    std::vector<Eintrag> out;
    const Kombination &c = k.m_Kombination.at(i);
    for (int j = 1; j <= c.Anz; ++j)
        out.push_back({c.Lf[j], c.ksi[j], c.ga_o[j], c.ga_u[j]});
    return out;
}

// Compares kind, number of entries and each entry in order, so a right set in another order fails
// too. The size is asserted before indexing; that assertion leaves this helper only, and the
// calling test goes on with its next expectation.
void ErwarteKombination(const C1Komb &k, int i, int art, const std::vector<Eintrag> &soll) {
    SCOPED_TRACE("Kombination " + std::to_string(i));
    EXPECT_EQ(k.m_Kombination.at(i).Art, art);
    const auto ist = Eintraege(k, i);
    ASSERT_EQ(ist.size(), soll.size());
    for (size_t j = 0; j < soll.size(); ++j) {
        SCOPED_TRACE("Eintrag " + std::to_string(j + 1));
        EXPECT_EQ(ist[j].lf, soll[j].lf);
        EXPECT_NEAR(ist[j].ksi, soll[j].ksi, kTol);
        EXPECT_NEAR(ist[j].ga_o, soll[j].ga_o, kTol);
        EXPECT_NEAR(ist[j].ga_u, soll[j].ga_u, kTol);
    }
}

// G on spans 1 and 2 (LF 1); QA span by span, category 1 with ψ0 0.75 (LF 2, 3); QB on all spans, wind (LF 4).
void FuelleHandtabelle(C1Komb &k) {
    // Replaces the ψ0 of 0.7 that category 1 has in the tests that leave it alone. It must be set
    // before Calc, which puts the 0.75 into the entries of the accompanying live load.
    k.m_Sicherheitsbeiwerte.SetPsi(1, 0.75, 0.5, 0.3);
    ASSERT_TRUE(k.SetEinwirkung(1, 'G', 0, 1, "Eigengewicht", 0, false, false, false));
    ASSERT_TRUE(k.SetEinwirkung(2, 'Q', 1, 2, "Nutzlast", 0, false, false, false));
    ASSERT_TRUE(k.SetEinwirkung(3, 's', 4, 4, "Wind", 0, false, false, false));
    for (int feld : {1, 2})
        EXPECT_EQ(k.LastfallZuordnen(1, feld), 1);
    // Load case numbers are handed out in the order of these calls, and the expected tables rest
    // on them. The live load gets a new number per span, while the wind below gets the same number
    // 4 for both spans.
    EXPECT_EQ(k.LastfallZuordnen(2, 1), 2);
    EXPECT_EQ(k.LastfallZuordnen(2, 2), 3);
    EXPECT_EQ(k.LastfallZuordnen(3, 1), 4);
    EXPECT_EQ(k.LastfallZuordnen(3, 2), 4);
}

// Reads the file byte for byte, so line endings count in a comparison. A file that cannot be
// opened gives an empty string, which then shows up as a mismatch instead of an error of its own.
std::string Lies(const std::filesystem::path &p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(C1Komb, HandTableOfEn1990Combinations) {
    C1Komb k;
    FuelleHandtabelle(k);
    ASSERT_EQ(k.Calc(2), 1);
    ASSERT_EQ(k.mKombAnz, 4);
    // The order within a combination is permanent action, leading action, accompanying actions.
    // Here the live load leads, so both its load cases have ψ = 1 and the wind accompanies with
    // its ψ0 of 0.6; in the next one the roles are swapped and load case 4 moves ahead of 2 and 3.
    ErwarteKombination(k, 1, 1, {{1, 1, 1.35, 1.0}, {2, 1, 1.5, 0}, {3, 1, 1.5, 0}, {4, 0.6, 1.5, 0}});
    ErwarteKombination(k, 2, 1, {{1, 1, 1.35, 1.0}, {4, 1, 1.5, 0}, {2, 0.75, 1.5, 0}, {3, 0.75, 1.5, 0}});
    // Wind has ψ2 = 0 and drops out of the quasi-permanent combination.
    ErwarteKombination(k, 3, 5, {{1, 1, 1, 1}, {2, 0.3, 1, 0}, {3, 0.3, 1, 0}});
    // The second quasi-permanent combination holds the permanent action alone. Two ultimate and
    // two quasi-permanent ones make up the count of 4.
    ErwarteKombination(k, 4, 5, {{1, 1, 1, 1}});
    // Position art − 1 holds the expectation for a kind: without an accidental action only kinds 1
    // and 5 are active. Kind 2 joins them in AccidentalActionExcludesItsGroup.
    const std::array<bool, 6> soll{true, false, false, false, true, false};
    for (int art = 1; art <= 6; ++art)
        EXPECT_EQ(k.IsArtAktiv(art), soll[art - 1]) << "Art " << art;
}

TEST(C1Komb, DumpOfHandTableMatchesHandWrittenFile) {
    C1Komb k;
    FuelleHandtabelle(k);
    k.Calc(2);
    // The process id in the name keeps test processes that run side by side from writing to the
    // same file.
    const auto pfad = std::filesystem::temp_directory_path() / ("c1komb_dump_" + std::to_string(::getpid()));
    FILE *f = std::fopen(pfad.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(k.Dump(f), 1);
    // Closing flushes the buffered output. Reading the file before this could give a shortened
    // dump.
    std::fclose(f);
    const std::string ist = Lies(pfad);
    std::filesystem::remove(pfad);
    EXPECT_EQ(ist, Lies(std::filesystem::path(BRIX_TEST_DATA) / "C1KombDump.txt"));
    EXPECT_EQ(k.Dump(nullptr), 0);
}

TEST(C1Komb, KombTextNamesKindAndRolesOfLoadCases) {
    C1Komb k;
    FuelleHandtabelle(k);
    k.Calc(2);
    // The state string is indexed by load case number, '1' for unfavourable and '0' for
    // favourable. Position 0 belongs to no load case, and 80 characters reach up to load case 79,
    // the highest number that is handed out.
    std::string state(80, '0');
    state[1] = state[2] = '1';
    EXPECT_EQ(k.GetKombText(1, state, nullptr, "Brix4", true),
              "(Tragfähigkeit) LF 1 ungünstig LF 2 ungünstig LF 3 günstig LF 4 günstig ");
    // Combination 4 holds load case 1 only, so the '1' set for load case 2 leaves no trace in the
    // text: the entries of the combination decide what is named, the state only decides the role.
    EXPECT_EQ(k.GetKombText(4, state, nullptr, "", true), "(quasi-ständig) LF 1 ungünstig ");
    // Numbers on either side of the valid range 1 to 4 give an empty text, not an exception.
    EXPECT_EQ(k.GetKombText(0, state, nullptr, "", true), "");
    EXPECT_EQ(k.GetKombText(5, state, nullptr, "", true), "");
    EXPECT_EQ(C1Komb::GetAlternativgruppeText(nullptr, 3), "Alternativgruppe 3");
    EXPECT_EQ(C1Komb::GetAlternativgruppeText(nullptr, 0), "");
    EXPECT_EQ(C1Komb::GetGruppeText(nullptr, "QA: Nutzlast"), "QA: Nutzlast");
    EXPECT_EQ(C1Komb::GetGruppeText(nullptr, "ohne Doppelpunkt"), "ohne Doppelpunkt");
}

TEST(C1Komb, ExclusionGroupsCombineOneAlternativePerGroup) {
    C1Komb k;
    k.SetEinwirkung(1, 'G', 0, 1, "G", 0, false, false, false);
    k.SetEinwirkung(2, 'Q', 1, 1, "A", 1, false, false, false); // ψ0 0.7, ψ2 0.3
    k.SetEinwirkung(3, 'Q', 6, 1, "B", 1, false, false, false); // ψ0 0.8, ψ2 0.5
    k.SetEinwirkung(4, 'S', 5, 1, "C", 2, false, false, false); // ψ0 0.7, ψ2 0
    // One load case per action, numbered alike, so the load case numbers in the entries below can
    // be read as action numbers.
    for (int a = 1; a <= 4; ++a)
        EXPECT_EQ(k.LastfallZuordnen(a, 1), a);
    k.Calc(2);
    EXPECT_TRUE(k.HatAusschlussgruppen());
    EXPECT_EQ(k.MaxAusschlussGruppe, 2);
    const Eintrag g{1, 1, 1.35, 1.0};
    // A and B share group 1 and never meet in one combination; C is alone in group 2. Each of the
    // two selections, A with C and B with C, is formed once with the member of group 1 leading and
    // once with C leading, which gives four ultimate combinations.
    ErwarteKombination(k, 1, 1, {g, {2, 1, 1.5, 0}, {4, 0.7, 1.5, 0}}); // A + C
    ErwarteKombination(k, 2, 1, {g, {3, 1, 1.5, 0}, {4, 0.7, 1.5, 0}}); // B + C
    ErwarteKombination(k, 3, 1, {g, {4, 1, 1.5, 0}, {2, 0.7, 1.5, 0}}); // C + A
    // B accompanies with the ψ0 of its own category, 0.8, where A in the combination before has
    // 0.7.
    ErwarteKombination(k, 4, 1, {g, {4, 1, 1.5, 0}, {3, 0.8, 1.5, 0}}); // C + B
    // Quasi-permanent: one combination per selection of group 1, C drops with ψ2 = 0.
    ErwarteKombination(k, 5, 5, {{1, 1, 1, 1}, {2, 0.3, 1, 0}});
    ErwarteKombination(k, 6, 5, {{1, 1, 1, 1}, {3, 0.5, 1, 0}});
    // Four ultimate combinations and two quasi-permanent ones. Without the exclusion, A and B
    // would stand together in a combination.
    EXPECT_EQ(k.mKombAnz, 6);
}

TEST(C1Komb, AccidentalActionExcludesItsGroup) {
    C1Komb k;
    k.SetEinwirkung(1, 'G', 0, 1, "G", 0, false, false, false);
    k.SetEinwirkung(2, 'Q', 1, 1, "A", 1, false, false, false); // ψ1 0.5, ψ2 0.3
    k.SetEinwirkung(3, 'Q', 6, 1, "B", 0, false, false, false); // ψ1 0.7, ψ2 0.5
    // The accidental action is put into group 1 together with A, so that A must be missing from
    // the accidental combinations.
    k.SetEinwirkung(4, 'A', 1, 1, "Anprall", 1, false, false, false);
    for (int a = 1; a <= 4; ++a)
        k.LastfallZuordnen(a, 1);
    k.Calc(2);
    // The accidental combinations are picked by kind, so the test does not depend on how many
    // combinations of other kinds are numbered before them.
    std::vector<int> art2;
    for (int i = 1; i <= k.mKombAnz; ++i)
        if (k.m_Kombination[i].Art == 2)
            art2.push_back(i);
    ASSERT_EQ(art2.size(), 2u);
    // B first accompanies with ψ2 = 0.5, then leads with ψ1 = 0.7. Load case 2 of the excluded A
    // appears in neither, and the accidental action itself enters with factors 1 for both
    // directions.
    ErwarteKombination(k, art2[0], 2, {{1, 1, 1, 1}, {3, 0.5, 1, 0}, {4, 1, 1, 1}});
    ErwarteKombination(k, art2[1], 2, {{1, 1, 1, 1}, {3, 0.7, 1, 0}, {4, 1, 1, 1}});
    EXPECT_TRUE(k.IsAussergewoehnlich(art2[0]));
    EXPECT_FALSE(k.IsAussergewoehnlich(1));
    EXPECT_TRUE(k.IsAVorhanden());
    EXPECT_TRUE(k.IsArtAktiv(2));
}

TEST(C1Komb, QuasiPermanentWithoutGroupsAndDuplicateBlanking) {
    C1Komb k;
    k.SetEinwirkung(1, 'G', 0, 1, "G", 0, false, false, false);
    k.SetEinwirkung(2, 'S', 4, 1, "Wind", 0, false, false, false);
    k.LastfallZuordnen(1, 1);
    k.LastfallZuordnen(2, 1);
    // Position 4 is kind 5, counted from 0. With the other kinds off before Calc, the two
    // quasi-permanent combinations are numbers 1 and 2.
    k.mArtAktiv = {false, false, false, false, true, false};
    k.Calc(2);
    ASSERT_EQ(k.mKombAnz, 2);
    ErwarteKombination(k, 1, 5, {{1, 1, 1, 1}});
    // Identical to the first once wind (ψ2 = 0) is compacted away: blanked, number kept.
    const Kombination &zwei = k.m_Kombination[2];
    // A blanked combination is still counted in mKombAnz. A loop up to that count meets it and can
    // tell it by kind 0 and zero entries; removing it instead would shift the numbers of those
    // after it.
    EXPECT_EQ(zwei.Art, 0);
    EXPECT_EQ(zwei.KLED, 0);
    EXPECT_EQ(zwei.Anz, 0);
    Kombination kopie;
    // Fetching a blanked combination succeeds, since its number is valid. Only the number past the
    // count is refused.
    EXPECT_TRUE(k.GetKombination(2, kopie));
    EXPECT_EQ(kopie.Art, 0);
    EXPECT_FALSE(k.GetKombination(3, kopie));
}

TEST(C1Komb, CraneWheelCategoriesSetUnfavourableFactor) {
    struct Fall {
        const char *name;
        double ga_o;
    };
    // Only the category's name differs between the cases, so the name selects the factor. The
    // third name contains the beginnings of both others and takes 1.1, the value of the wheel
    // pressure.
    for (const Fall &f : {Fall{"Radlast Kran", 1.35}, Fall{"Radpressung", 1.1}, Fall{"Radlast/Radpr", 1.1}}) {
        C1Komb k;
        k.m_Sicherheitsbeiwerte.SetName(7, f.name);
        k.m_Sicherheitsbeiwerte.SetPsi(7, 0.8, 0.7, 0.5);
        k.SetEinwirkung(1, 'Q', 7, 1, "Kran", 0, false, false, false);
        // The factor holds for kinds 1 to 5 and for both roles, also where an ordinary variable
        // action has 1, as in kinds 2 to 5 of the table in the next test.
        for (int art = 1; art <= 5; ++art) {
            for (int leading : {0, 1}) {
                double ksi = 0, ga_o = 0, ga_u = 0;
                k.GetKsiGamma(art, 1, leading, &ksi, &ga_o, &ga_u);
                EXPECT_DOUBLE_EQ(ga_o, f.ga_o) << f.name << " Art " << art;
            }
        }
    }
}

TEST(C1Komb, KsiGammaTableOverKindsAndRoles) {
    // Category 1: ψ0 0.7, ψ1 0.5, ψ2 0.3.
    struct Fall {
        int art;
        int einw; // 1 G, 2 Q, 3 A
        int leading;
        double ksi, ga_o, ga_u;
    };
    // One row per kind 1 to 6: permanent action, variable action leading, variable action
    // accompanying, accidental action. The accidental action has factors other than zero in kind 2
    // alone. The last row takes kinds 0 and 7, just outside the range, which give zeros.
    const Fall faelle[] = {
        {1, 1, 0, 1, 1.35, 1.0}, {1, 2, 1, 1, 1.5, 0}, {1, 2, 0, 0.7, 1.5, 0}, {1, 3, 0, 0, 0, 0},
        {2, 1, 0, 1, 1, 1},      {2, 2, 1, 0.5, 1, 0}, {2, 2, 0, 0.3, 1, 0},   {2, 3, 0, 1, 1, 1},
        {3, 1, 0, 1, 1, 1},      {3, 2, 1, 1, 1, 0},   {3, 2, 0, 0.7, 1, 0},   {3, 3, 0, 0, 0, 0},
        {4, 1, 0, 1, 1, 1},      {4, 2, 1, 0.5, 1, 0}, {4, 2, 0, 0.3, 1, 0},   {4, 3, 0, 0, 0, 0},
        {5, 1, 0, 1, 1, 1},      {5, 2, 1, 0.3, 1, 0}, {5, 2, 0, 0.3, 1, 0},   {5, 3, 0, 0, 0, 0},
        {6, 1, 0, 1, 1.1, 0.9},  {6, 2, 1, 1, 1.5, 0}, {6, 2, 0, 0.7, 1.5, 0}, {6, 3, 0, 0, 0, 0},
        {0, 1, 0, 0, 0, 0},      {7, 2, 1, 0, 0, 0},
    };
    // One value on each side of the threshold 0.01: with 0.005 the defaults of kind 5 stay, with
    // 0.5 they are replaced. A variable action then has 0.5 and 0.5 instead of 1 and 0, while its
    // ψ stays 0.3.
    for (double qp : {0.005, 0.5}) {
        C1Komb k;
        k.m_Sicherheitsbeiwerte.gammaQP_G_o = k.m_Sicherheitsbeiwerte.gammaQP_G_u = qp;
        k.m_Sicherheitsbeiwerte.gammaQP_Q_o = k.m_Sicherheitsbeiwerte.gammaQP_Q_u = qp;
        k.SetEinwirkung(1, 'G', 0, 1, "G", 0, false, false, false);
        k.SetEinwirkung(2, 'Q', 0, 1, "Q", 0, false, false, false); // category 0 reads as 1
        k.SetEinwirkung(3, 'A', 1, 1, "A", 0, false, false, false);
        for (const Fall &f : faelle) {
            double soll_o = f.ga_o, soll_u = f.ga_u;
            if (f.art == 5 && qp > 0.01) {
                // Quasi-permanent factors above 0.01 replace the defaults 1, 1, 1, 0.
                if (f.einw == 1 || f.einw == 2)
                    soll_o = soll_u = qp;
            }
            // Starting at −1, a value no row expects, reveals an output that is left unwritten.
            double ksi = -1, ga_o = -1, ga_u = -1;
            k.GetKsiGamma(f.art, f.einw, f.leading, &ksi, &ga_o, &ga_u);
            SCOPED_TRACE("qp " + std::to_string(qp) + " Art " + std::to_string(f.art) + " Einw " +
                         std::to_string(f.einw) + " leading " + std::to_string(f.leading));
            EXPECT_NEAR(ksi, f.ksi, kTol);
            EXPECT_NEAR(ga_o, soll_o, kTol);
            EXPECT_NEAR(ga_u, soll_u, kTol);
        }
    }
    C1Komb leer;
    double ksi = -1, ga_o = -1, ga_u = -1;
    leer.GetKsiGamma(1, 5, 0, &ksi, &ga_o, &ga_u); // action not set
    // Untouched outputs would add up to −3, so the zero shows that an action that is not set has
    // its factors cleared, not skipped.
    EXPECT_EQ(ksi + ga_o + ga_u, 0.0);
}

TEST(C1Komb, BinaerMusterEnumeratesSignPatterns) {
    // The pattern for a is the binary form of 2^n − a, the last position changing fastest: for n =
    // 2, a = 1 gives 3 = 11, a = 2 gives 2 = 10 and a = 4 gives 0 = 00.
    const char *soll[] = {"11", "10", "01", "00"};
    for (int a = 1; a <= 4; ++a) {
        // Positions 1 to n carry the pattern, position 0 is set to 0. The sevens show that each
        // position is really written.
        std::array<int, 3> v{7, 7, 7};
        EXPECT_EQ(BinaerMuster(2, a, v), 1);
        EXPECT_EQ(v[0], 0);
        EXPECT_EQ((std::string{char('0' + v[1]), char('0' + v[2])}), soll[a - 1]) << "a = " << a;
    }
    // Outside the range the whole array is cleared, so no values from before the call survive.
    for (int a : {0, 9, -3}) { // outside 1..2^3
        std::array<int, 4> v{7, 7, 7, 7};
        BinaerMuster(3, a, v);
        EXPECT_EQ(v, (std::array<int, 4>{0, 0, 0, 0})) << "a = " << a;
    }
    // n = 2 needs three positions because position 0 is not part of the pattern. Two are too few,
    // and the call throws instead of writing past the end.
    std::array<int, 2> klein{};
    EXPECT_THROW(BinaerMuster(2, 1, klein), C1Exception);
}

TEST(C1Komb, LoadCaseNumbering) {
    {
        C1Komb k; // two permanent actions get separate load cases
        k.SetEinwirkung(1, 'G', 0, 1, "G1", 0, false, false, false);
        k.SetEinwirkung(2, 'G', 0, 1, "G2", 0, false, false, false);
        EXPECT_EQ(k.LastfallZuordnen(1, 1), 1);
        EXPECT_EQ(k.LastfallZuordnen(2, 1), 2);
        // A further span adds no load case to a permanent action: it stays with the number of its
        // first assignment.
        EXPECT_EQ(k.LastfallZuordnen(1, 3), 1);
        EXPECT_EQ(k.GetLfArt(2), 'G');
    }
    {
        C1Komb k; // no permanent action: load case 1 stays empty
        k.SetEinwirkung(3, 'q', 2, 3, "Q", 0, false, false, false);
        EXPECT_EQ(k.LastfallZuordnen(3, 1), 2);
        EXPECT_EQ(k.LastfallZuordnen(3, 2), 3);
        EXPECT_EQ(k.LastfallZuordnen(3, 3), 4);
        // Asking again for a span that already has a load case returns the same number and uses up
        // none, so the count below stays at 3.
        EXPECT_EQ(k.LastfallZuordnen(3, 2), 3);
        EXPECT_EQ(k.GetEinwirkungPtr(3)->AnzLf, 3);
        EXPECT_EQ(k.GetLfFeld(4), 3);
        EXPECT_EQ(k.GetLfKLED(4), 3);
        EXPECT_EQ(k.GetLfEinwirkung(1), 0);
        // The highest number, not the number of load cases in use: load case 1 is counted although
        // no action owns it.
        EXPECT_EQ(k.mLfAnz, 4);
        EXPECT_EQ(k.LastfallZuordnen(4, 1), 0); // not set
        EXPECT_EQ(k.LastfallZuordnen(50, 1), 0);
    }
    {
        C1Komb k; // an action on all spans at once takes one load case
        k.SetEinwirkung(1, 'S', 2, 1, "S", 0, false, false, false);
        for (int feld = 1; feld <= 3; ++feld)
            EXPECT_EQ(k.LastfallZuordnen(1, feld), 2);
        EXPECT_EQ(k.GetEinwirkungPtr(1)->AnzLf, 1);
    }
    {
        C1Komb k; // spans 1..78 fill load cases 2..79; the next one has no number
        k.SetEinwirkung(1, 'Q', 1, 1, "Q", 0, false, false, false);
        for (int feld = 1; feld <= 78; ++feld)
            ASSERT_EQ(k.LastfallZuordnen(1, feld), feld + 1);
        // Caught by hand instead of with EXPECT_THROW, so that the message can be compared. The
        // failure line inside is reached only when nothing is thrown.
        try {
            k.LastfallZuordnen(1, 79);
            ADD_FAILURE() << "no exception";
        } catch (const C1Exception &e) {
            EXPECT_EQ(e.m_Text, "C1Komb::LastfallZuordnen, zu viele Lastfälle");
        }
    }
}

TEST(C1Komb, SettlementIsALoadCaseOfItsOwn) {
    C1Komb k;
    k.SetEinwirkung(1, 'G', 0, 1, "G", 0, false, false, false);
    k.SetEinwirkung(2, 'Q', 1, 2, "Q", 0, false, false, false);
    k.SetEinwirkung(3, 'S', 1, 2, "S", 0, false, false, false);
    // The numbers in this test follow from the order of the calls: each new load case takes the
    // next free number from 2 on, and number 1 is left for loads of a permanent action.
    EXPECT_EQ(k.SetzungsLastfall(1, 2), 2); // never load case 1, which the permanent loads keep
    EXPECT_EQ(k.LastfallZuordnen(1, 1), 1);
    EXPECT_EQ(k.LastfallZuordnen(2, 3), 3);
    EXPECT_EQ(k.SetzungsLastfall(2, 3), 4); // not the load case of a span of its action
    EXPECT_EQ(k.SetzungsLastfall(2, 4), 5); // one per support
    EXPECT_EQ(k.SetzungsLastfall(2, 3), 4);
    EXPECT_EQ(k.LastfallZuordnen(2, 4), 6);
    EXPECT_EQ(k.SetzungsLastfall(3, 3), 7);
    EXPECT_EQ(k.LastfallZuordnen(3, 1), 8); // an action on all spans: its loads apart from its settlement
    EXPECT_EQ(k.SetzungsLastfall(4, 3), 0); // not set
    EXPECT_EQ(k.SetzungsLastfall(1, 0), 0);
    // The support is recorded for settlements only. Load case 3 carries loads of a span and
    // answers 0.
    EXPECT_EQ(k.GetLfAuflager(2), 2);
    EXPECT_EQ(k.GetLfAuflager(4), 3);
    EXPECT_EQ(k.GetLfAuflager(3), 0);
    EXPECT_EQ(k.GetLfEinwirkung(4), 2);
    EXPECT_EQ(k.GetLfArt(4), 'Q');
    // Load cases 3 and 6 from spans, 4 and 5 from settlements: both sorts count towards the
    // action.
    EXPECT_EQ(k.GetEinwirkungPtr(2)->AnzLf, 4);
    // With two permanent actions, the loads of the one that settled first go to a load case of loads.
    C1Komb z;
    z.SetEinwirkung(1, 'G', 0, 1, "G1", 0, false, false, false);
    z.SetEinwirkung(2, 'G', 0, 1, "G2", 0, false, false, false);
    // The settlement of action 2 takes number 2, its loads then take the free number 1, and action
    // 1, coming last, gets 3.
    EXPECT_EQ(z.SetzungsLastfall(2, 1), 2);
    EXPECT_EQ(z.LastfallZuordnen(2, 1), 1);
    EXPECT_EQ(z.LastfallZuordnen(1, 1), 3);
    // Each combination takes the settlement as an entry of its own, with its action's factors.
    k.Calc(2);
    bool gefunden = false;
    for (const Eintrag &e : Eintraege(k, 1))
        if (e.lf == 4) {
            // The flag is needed because the factors are checked only if load case 4 is met;
            // without it a combination lacking the settlement would pass unnoticed.
            gefunden = true;
            EXPECT_NEAR(e.ga_o, 1.5, kTol);
            EXPECT_NEAR(e.ga_u, 0.0, kTol);
        }
    EXPECT_TRUE(gefunden);
}

TEST(C1Komb, SetEinwirkungRefusesBadInput) {
    C1Komb k;
    EXPECT_FALSE(k.SetEinwirkung(0, 'G', 0, 1, "", 0, false, false, false));
    EXPECT_FALSE(k.SetEinwirkung(50, 'G', 0, 1, "", 0, false, false, false));
    EXPECT_FALSE(k.SetEinwirkung(1, 'X', 0, 1, "", 0, false, false, false));
    // Correctable input is accepted: the lower-case letter is raised, and a category of −3 and a
    // duration class of 0 both become 1.
    EXPECT_TRUE(k.SetEinwirkung(5, 'q', -3, 0, "Q", 0, false, false, false));
    const Einwirkung *e = k.GetEinwirkungPtr(5);
    EXPECT_EQ(e->cArt, 'Q');
    EXPECT_EQ(e->Art, 1);
    EXPECT_EQ(e->KLED, 1);
    // Setting again keeps the type list.
    EXPECT_TRUE(k.SetEinwirkung(5, 'A', 2, 2, "A", 0, false, false, false));
    // Action 5 is now of type 'A' but is still counted among the variable actions, where its first
    // setting put it.
    EXPECT_EQ(k.mQEinwAnz, 1);
    EXPECT_EQ(k.mAEinwAnz, 0);
    // The highest action number set, not how many there are: only action 5 exists here.
    EXPECT_EQ(k.mEinwAnz, 5);
    EXPECT_EQ(k.GetEinwirkungPtr(0), nullptr);
}

TEST(C1Komb, SetLastKombChecksBoundsBeforeReading) {
    C1Komb k;
    k.SetEinwirkung(1, 'G', 0, 1, "G", 0, false, false, false);
    k.SetEinwirkung(2, 'Q', 1, 1, "Q", 0, false, false, false);
    k.LastfallZuordnen(2, 1);
    struct Fall {
        int komb, einw;
        const char *text; // null: returns false
    };
    // Numbers above the tables throw, with a text of their own for actions and combinations. Zero,
    // negative numbers and an action that was never set only return false.
    for (const Fall &f : {Fall{1, 50, "C1Komb::SetLastKomb, zu viele Einwirkungen"},
                          Fall{1500, 1, "C1Komb::SetLastKomb, zu viele Lastkombinationen"}, Fall{0, 2, nullptr},
                          Fall{1, 0, nullptr}, Fall{1, -4, nullptr}, Fall{1, 3, nullptr}}) {
        if (f.text) {
            try {
                k.SetLastKomb(f.komb, f.einw, 1, 1, 1);
                ADD_FAILURE() << "no exception for " << f.komb << "/" << f.einw;
            } catch (const C1Exception &e) {
                EXPECT_EQ(e.m_Text, f.text);
            }
        } else {
            EXPECT_FALSE(k.SetLastKomb(f.komb, f.einw, 1, 1, 1)) << f.komb << "/" << f.einw;
        }
    }
    // The G action has no load case: Calc clears its use and it adds nothing.
    k.Calc(2);
    EXPECT_EQ(k.GetEinwirkungPtr(1)->use, 0);
    EXPECT_FALSE(k.SetLastKomb(1, 1, 1, 1, 1));
    // A permanent action without a load case leaves no entry behind, so the combination starts
    // directly with the leading variable action.
    ErwarteKombination(k, 1, 1, {{2, 1, 1.5, 0}});
}

TEST(C1Komb, EightiethEntryOfCombinationThrows) {
    C1Komb k;
    k.SetEinwirkung(1, 'Q', 1, 1, "Q", 0, false, false, false);
    for (int feld = 1; feld <= 78; ++feld)
        k.LastfallZuordnen(1, feld);
    EXPECT_TRUE(k.SetLastKomb(1, 1, 1, 1, 0));
    EXPECT_EQ(k.m_Kombination[1].Anz, 78);
    k.SetEinwirkung(2, 'S', 1, 1, "S", 0, false, false, false);
    // The load cases are entered by hand because all numbers up to 79 are taken and
    // LastfallZuordnen would throw first. Numbers 2 and 3 are simply reused.
    k.GetEinwirkungPtr(2)->AnzLf = 2;
    k.GetEinwirkungPtr(2)->Lf[1] = 2;
    k.GetEinwirkungPtr(2)->Lf[2] = 3;
    try {
        k.SetLastKomb(1, 2, 1, 1, 0);
        ADD_FAILURE() << "no exception";
    } catch (const C1Exception &e) {
        EXPECT_EQ(e.m_Text, "C1Komb::SetLastKomb, zu viele Lastfälle");
    }
    // 78 entries plus two would make 80. The first of the two is still written as entry 79 before
    // the second throws, so the combination is not rolled back to its former state.
    EXPECT_EQ(k.m_Kombination[1].Anz, 79);
}

TEST(C1Komb, CalcAcceptsOnlyModeTwo) {
    // The argument is a mode, not one of the kinds 1 to 6: 1, 3, 4 and 5 are valid kinds and are
    // refused all the same. The check comes even when no action is set.
    for (int art : {0, 1, 3, 4, 5, 11, -2}) {
        C1Komb k;
        try {
            k.Calc(art);
            ADD_FAILURE() << "no exception for " << art;
        } catch (const C1Exception &e) {
            EXPECT_EQ(e.m_Text, "C1Komb::Calc, unzul. Parameter ArtKomb1");
        }
    }
}

TEST(C1Komb, LoadDurationClassOfCombination) {
    C1Komb k;
    k.SetEinwirkung(1, 'G', 0, 1, "G", 0, false, false, false);
    k.SetEinwirkung(2, 'Q', 1, 2, "Q", 0, false, false, false);
    k.SetEinwirkung(3, 'Q', 4, 4, "W", 0, false, false, false); // wind
    k.LastfallZuordnen(1, 1);
    k.LastfallZuordnen(2, 1);
    k.LastfallZuordnen(3, 1);
    k.Calc(2);
    // Combination 1: G, LF 2 leading (class 2), LF 3 accompanying wind (class 4).
    std::string state(80, '0');
    EXPECT_EQ(k.GetKLED(1, state), 1); // Q favourable: γ = 0
    state[2] = '1';
    // The class of a combination is the highest among the load cases acting with a factor other
    // than zero: 1 from the permanent action, 2 once the live load acts, 4 once the wind joins.
    EXPECT_EQ(k.GetKLED(1, state), 2);
    state[3] = '1';
    EXPECT_EQ(k.GetKLED(1, state), 4);
    EXPECT_TRUE(k.IsWindKurz(1, state));
    EXPECT_TRUE(k.IsWindLastfall(3));
    EXPECT_FALSE(k.IsWindLastfall(2));
    // An empty state is accepted and gives class 1, whereas a state that is merely too short
    // throws: "01" ends before load case 2 of the combination.
    EXPECT_EQ(k.GetKLED(1, ""), 1);
    EXPECT_EQ(k.GetKLED(99, state), 0);
    EXPECT_THROW(k.GetKLED(1, "01"), std::out_of_range);
    EXPECT_TRUE(k.IsKLEDVorhanden(4));
    EXPECT_FALSE(k.IsKLEDVorhanden(3));
    EXPECT_TRUE(k.IsLfInKLED(2, 2));
    EXPECT_FALSE(k.IsLfInKLED(3, 2));
    // Not a test for equality: load case 3 is of class 4 and still counts as within class 5, but
    // not within class 2.
    EXPECT_TRUE(k.IsLfInKLED(3, 5));
}

TEST(C1Komb, FireAndNotDesignedFlagsReachCombinations) {
    C1Komb k;
    k.SetEinwirkung(1, 'G', 0, 1, "G", 0, false, false, false);
    k.SetEinwirkung(2, 'Q', 1, 1, "Brand", 3, true, true, false);
    k.LastfallZuordnen(1, 1);
    k.LastfallZuordnen(2, 1);
    k.Calc(2);
    EXPECT_TRUE(k.IsBrandKomb(1));
    EXPECT_TRUE(k.IsNichtBemessenKomb(1));
    EXPECT_FALSE(k.IsBrandKomb(0));
    EXPECT_FALSE(k.IsBrandKomb(k.mKombAnz + 1));
    int index = -1;
    // The 3 is the exclusion group, not an action number, since no action 3 is set. The index
    // receives the action found in that group.
    EXPECT_TRUE(k.FindEinwirkung(3, index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(k.HatAusschlussgruppen()); // a single action in a group is no alternative
}

TEST(C1Komb, NotDesignedOnlyWhereAnEntryHoldsTheAction) {
    // A combination is not designed when one of its entries belongs to an action flagged so: no flag, each action
    // flagged alone, and an action that no load case belongs to, for every combination and the numbers beside them;
    // on the hand table and on twenty spans (combinations of more than twenty entries).
    for (const bool lang : {false, true})
        for (int markiert : {0, 1, 2, 3, 5}) {
            SCOPED_TRACE("action " + std::to_string(markiert) + (lang ? ", twenty spans" : ""));
            C1Komb k;
            if (lang) {
                ASSERT_TRUE(k.SetEinwirkung(1, 'G', 0, 1, "Eigengewicht", 0, false, false, false));
                ASSERT_TRUE(k.SetEinwirkung(2, 'Q', 1, 2, "Nutzlast", 0, false, false, false));
                ASSERT_TRUE(k.SetEinwirkung(3, 's', 4, 4, "Wind", 0, false, false, false));
                for (int feld = 1; feld <= 20; ++feld) {
                    k.LastfallZuordnen(1, feld);
                    k.LastfallZuordnen(2, feld);
                    k.LastfallZuordnen(3, feld);
                }
            } else {
                FuelleHandtabelle(k);
            }
            // The flag is written straight into the table, so that even action 5, which was never
            // set, can carry it; it must not affect any combination.
            if (markiert > 0)
                k.m_Einwirkung.at(static_cast<size_t>(markiert)).NichtBemessen = true;
            k.Calc(2);
            ASSERT_GE(k.mKombAnz, 3);
            int ja = 0, mehrAlsZwanzig = 0;
            for (int i = -1; i <= k.mKombAnz + 1; ++i) {
                // The range is tested first, so the access with at() is not reached for −1, 0 and
                // the number past the end.
                mehrAlsZwanzig += i >= 1 && i <= k.mKombAnz && k.m_Kombination.at(static_cast<size_t>(i)).Anz > 20;
                bool soll = false;
                if (i >= 1 && i <= k.mKombAnz)
                    for (const Eintrag &e : Eintraege(k, i))
                        soll = soll || k.GetLfEinwirkung(e.lf) == markiert;
                EXPECT_EQ(k.IsNichtBemessenKomb(i), soll) << i;
                ja += soll;
            }
            // G (load case 1) is in every combination; the live load (2, 3) and the wind (4) only in some.
            const int sollJa = markiert == 1 ? k.mKombAnz : markiert == 2 || markiert == 3 ? -1 : 0;
            if (sollJa >= 0) {
                EXPECT_EQ(ja, sollJa);
            } else {
                EXPECT_GT(ja, 0);
                EXPECT_LT(ja, k.mKombAnz);
            }
            // Guards the test's own setup: twenty spans give 1 + 20 + 1 = 22 entries in an
            // ultimate combination, the hand table at most 4.
            EXPECT_EQ(mehrAlsZwanzig > 0, lang);
        }
}
