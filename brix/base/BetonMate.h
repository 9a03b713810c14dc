#pragma once
// Concrete material record: what the input reads from "mate"/"beton" and what the design object copies out.
#include <array>
#include <string>

struct BetonMate {
    std::string Name = "C20/25";
    char Art = 'N'; // 'L' or 'l': lightweight concrete
    double fck = 20.0;
    double fctm = 2.2;
    double Trd = 0.28;
    double epsc_zul = -3.5;
    double epsc_1 = -2.0;
    double epsv = 0.0;
    double EModul = 29000.0;
    double G = 12500.0;
    double gamma_cg = 1.5;
    double gamma_ca = 1.3;
    double alphaT = 0.00001;
    double n = 2.0;
    // Further values of the record; the first goes to the EC2 shear design.
    std::array<double, 6> weitere = {1000.0, 0.35, 0.5, 0.75, 1.8, 3.0};
};
