#pragma once
// The strength classes of concrete per design code, with the values every check takes from the class: mean
// tensile strength, mean modulus and the parabola-rectangle law of the ultimate limit state; and the factors of
// lightweight concrete by its oven-dry density.
#include <span>

namespace plat::concrete {

enum class Code { Ec2, Din1045, Sia262 };

// One class. Strengths and moduli in MN/m², strains in ‰ as magnitudes.
struct ClassValues {
    double fck = 0.0;
    double fctm = 0.0;
    double Ecm = 0.0;
    double epsC2 = 2.0;  // strain at the start of the plateau
    double epsCu2 = 3.5; // ultimate strain
    double n = 2.0;      // exponent of the parabola
};

// The classes a code tabulates, weakest first: EN 1992-1-1, Table 3.1 (C12/15 .. C90/105); DIN 1045-1, Table 9
// (C12/15 .. C100/115); SIA 262, Table 3 with the law of 4.2.1.2 (C12/15 .. C100/115).
std::span<const ClassValues> Classes(Code code);

// The values of strength fck: a class's row, between two classes linear in fck (the laws run on without a jump),
// below the weakest or above the strongest class that class's row; fck itself as given.
ClassValues Of(Code code, double fck);

// Lightweight concrete of oven-dry density rho [kg/m³] (EN 1992-1-1, 11.3.1 and Table 11.3.1; DIN 1045-1, 9.1.6
// and Table 10): eta1 = 0.40 + 0.60 rho / 2200 for the tensile strength and the shear resistances,
// etaE = (rho / 2200)² for the modulus.
double Eta1(double rho);
double EtaE(double rho);

// The values of lightweight concrete of strength flck and density rho: flctm = eta1 fctm, Elcm = etaE Ecm, the
// strains and the exponent of normal concrete of the same strength, but eps_lcu2 = eta1 eps_cu2 >= eps_lc2. SIA 262
// has no rules of its own for it: there the values of normal concrete.
ClassValues Lightweight(Code code, double flck, double rho);

// alpha_lcc of the bending design of lightweight concrete: 0.75 for DIN 1045-1 (9.1.6 (2)) and the German annex
// of EN 1992-1-1 (11.3.5 (1)); 0.85 recommended (EN 1992-1-1, 11.3.5 (1)).
double AlphaLcc(bool germanRules);

} // namespace plat::concrete
