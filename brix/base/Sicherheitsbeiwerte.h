#pragma once
// Load categories (name and combination coefficients psi0, psi1, psi2) and the partial safety factors that the
// combination rules use. The input object owns one table; the model copies it before combining.
#include <array>
#include <string>

class Sicherheitsbeiwerte {
public:
    static constexpr int kZeilen = 50; // rows 0..49; row 0 is never a category

    Sicherheitsbeiwerte();

    // Resets factors and rows 0..6 to the set's defaults; names and rows 7..49 stay. Only set 2 is known here;
    // any other set changes nothing.
    int SetNorm(int iNorm);

    // Value j (1 = psi0, 2 = psi1, 3 = psi2) of row i; 0 for i outside 1..49 or j outside 1..3.
    double GetPsi(int i, int j) const;
    // Name of row i; empty for i outside 1..49.
    std::string GetName(int i) const;
    // 1 when row lies in 1..49 and the name was stored, else 0.
    int SetName(int row, const std::string &name);
    // Stores psi0, psi1, psi2 of row 1..49; 0 for any other row.
    int SetPsi(int row, double psi0, double psi1, double psi2);

    int iSatz = 3;
    // Row r: value0, psi0, psi1, psi2.
    std::array<std::array<double, 4>, kZeilen> m_Werte{};
    std::array<std::string, kZeilen> m_Namen;

    double gamma_g_unguenstig = 1.35;
    double gamma_g_guenstig = 1.0;
    double gamma_q_unguenstig = 1.5;
    double gamma_q_guenstig = 0.0;
    double gamma_zusatz1 = 1.0;
    double gamma_zusatz2 = 1.0;
    double gamma_a = 1.0;
    double gamma_g_sup6 = 1.1;
    double gamma_g_inf6 = 0.9;
    double gammaQP_G_o = 0.0;
    double gammaQP_G_u = 0.0;
    double gammaQP_Q_o = 0.0;
    double gammaQP_Q_u = 0.0;

private:
    void SetzeFaktoren();
    void SetzeStandardZeilen();
};
