/*
 * Keeps a table of load categories with their psi coefficients beside the partial safety factors.
 * The constructor and SetNorm share the same two reset helpers, but only the constructor writes
 * the default names. A reset overwrites rows 1 to 6, so SetPsi values for those rows last only if
 * they are stored after SetNorm(2).
 */
#include "brix/base/Sicherheitsbeiwerte.h"

namespace {

struct Kategorie {
    const char *name;
    double psi0, psi1, psi2;
};

// Rows 1..6 of every new table.
constexpr Kategorie kStandard[] = {
    {"Wohnhaus", 0.7, 0.5, 0.3},   {"Versammlungsraum", 0.8, 0.8, 0.5}, {"Verkaufsraum", 0.8, 0.8, 0.8},
    {"Windlasten", 0.6, 0.5, 0.0}, {"Schneelasten", 0.7, 0.2, 0.0},     {"alle anderen Lasten", 0.8, 0.7, 0.5},
};

} // namespace

Sicherheitsbeiwerte::Sicherheitsbeiwerte() {
    SetzeFaktoren();
    SetzeStandardZeilen();
    for (int r = 1; r <= 6; ++r)
        m_Namen[r] = kStandard[r - 1].name;
}

void Sicherheitsbeiwerte::SetzeFaktoren() {
    gamma_g_unguenstig = 1.35;
    gamma_g_guenstig = 1.0;
    gamma_q_unguenstig = 1.5;
    gamma_q_guenstig = 0.0;
    gamma_zusatz1 = 1.0;
    gamma_zusatz2 = 1.0;
    gamma_a = 1.0;
    gamma_g_sup6 = 1.1;
    gamma_g_inf6 = 0.9;
    gammaQP_G_o = 0.0;
    gammaQP_G_u = 0.0;
    gammaQP_Q_o = 0.0;
    gammaQP_Q_u = 0.0;
}

void Sicherheitsbeiwerte::SetzeStandardZeilen() {
    m_Werte[0] = {0.0, 0.0, 0.0, 0.0};
    // Entry r - 1 feeds row r, so by default GetPsi(4, 1) returns 0.6, the psi0 of "Windlasten".
    for (int r = 1; r <= 6; ++r)
        m_Werte[r] = {0.0, kStandard[r - 1].psi0, kStandard[r - 1].psi1, kStandard[r - 1].psi2};
}

int Sicherheitsbeiwerte::SetNorm(int iNorm) {
    // Both paths return 1, so the result does not tell a caller whether the reset took place.
    if (iNorm != 2)
        return 1;
    iSatz = 3;
    SetzeFaktoren();
    SetzeStandardZeilen();
    return 1;
}

double Sicherheitsbeiwerte::GetPsi(int i, int j) const {
    if (i < 1 || i >= kZeilen || j < 1 || j > 3)
        return 0.0;
    return m_Werte[i][j];
}

std::string Sicherheitsbeiwerte::GetName(int i) const {
    if (i < 1 || i >= kZeilen)
        return {};
    return m_Namen[i];
}

int Sicherheitsbeiwerte::SetName(int row, const std::string &name) {
    if (row < 1 || row >= kZeilen)
        return 0;
    m_Namen[row] = name;
    return 1;
}

int Sicherheitsbeiwerte::SetPsi(int row, double psi0, double psi1, double psi2) {
    if (row < 1 || row >= kZeilen)
        return 0;
    // Column 0 keeps its value; psi0 to psi2 sit in columns 1 to 3, matching j in GetPsi.
    m_Werte[row][1] = psi0;
    m_Werte[row][2] = psi1;
    m_Werte[row][3] = psi2;
    return 1;
}
