#pragma once
// Reinforcing-steel record; the input holds one for the bending and one for the shear reinforcement.
#include <string>

struct StahlMate {
    std::string Name = "BSt 500S";
    double fyk = 500.0;
    double ftk = 550.0;
    double E = 200000.0;
    double eyd = 2.17;
    double epss_zul = 20.0;
    double epsv = 0.0;
    int Dukt = 1;
    double gamma_sg = 1.15;
    double gamma_sa = 1.0;
    double n = 1.0;
};
