#pragma once
// Peer checks against CalculiX: plane frames of rectangular beams in the x-y plane written as a ccx input deck
// (quadratic B32R beams, shear-rigid material without Poisson coupling, out-of-plane motion held at every node),
// run by the ccx program in a private folder, and the printed results read back.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace solvertest::ccx {

// A straight beam of the frame from (x0, y0) to (x1, y1), split into n quadratic elements.
struct Balken {
    double x0, y0, x1, y1;
    int n = 10;
};

struct Knotenlast {
    double x, y;
    int dof; // 1 x, 2 y
    double wert;
};

// A support holding the DOFs von … bis (1 x, 2 y, …, 6 about z) at a point.
struct Lager {
    double x, y;
    int von, bis;
};

struct Deck {
    std::vector<Balken> balken;
    std::vector<std::pair<double, double>> eingespannt; // fixed points
    std::vector<Lager> lager;
    std::vector<Knotenlast> lasten;
    double E = 2.1e8;   // kN/m²
    double b = 0.04;    // section thickness out of plane (m)
    double h = 0.36;    // section depth in plane (m)
    double rho = 0.0;   // mass density (t/m³) of the frequency step
    int frequenzen = 0; // > 0: eigenfrequency step with this many modes; else a static NLGEOM step
};

inline bool verfuegbar() {
    return std::system("command -v ccx > /dev/null 2>&1") == 0;
}

class Modell {
public:
    explicit Modell(const Deck &d) : d_(d) {
        for (const Balken &bk : d.balken) {
            std::vector<int> kn;
            for (int i = 0; i <= 2 * bk.n; ++i) {
                const double t = static_cast<double>(i) / (2 * bk.n);
                kn.push_back(knoten(bk.x0 + t * (bk.x1 - bk.x0), bk.y0 + t * (bk.y1 - bk.y0)));
            }
            for (int e = 0; e < bk.n; ++e)
                elemente_.push_back({kn[2 * e], kn[2 * e + 1], kn[2 * e + 2]});
        }
    }

    // Node number at a point (created when new).
    int knoten(double x, double y) {
        for (size_t i = 0; i < punkte_.size(); ++i)
            if (std::hypot(punkte_[i].first - x, punkte_[i].second - y) < 1e-9)
                return static_cast<int>(i) + 1;
        punkte_.emplace_back(x, y);
        return static_cast<int>(punkte_.size());
    }

    std::string text() {
        std::ostringstream o;
        o.precision(15);
        o << "*NODE\n";
        for (size_t i = 0; i < punkte_.size(); ++i)
            o << i + 1 << ", " << punkte_[i].first << ", " << punkte_[i].second << ", 0.0\n";
        o << "*ELEMENT, TYPE=B32R, ELSET=EALL\n";
        for (size_t e = 0; e < elemente_.size(); ++e)
            o << e + 1 << ", " << elemente_[e][0] << ", " << elemente_[e][1] << ", " << elemente_[e][2] << "\n";
        o << "*NSET, NSET=NALL, GENERATE\n1, " << punkte_.size() << ", 1\n";
        o << "*MATERIAL, NAME=M\n*ELASTIC, TYPE=ENGINEERING CONSTANTS\n";
        const double G = 1000.0 * d_.E; // shear-rigid
        o << d_.E << ", " << d_.E << ", " << d_.E << ", 0.0, 0.0, 0.0, " << G << ", " << G << ",\n" << G << ", 0.0\n";
        if (d_.rho > 0.0)
            o << "*DENSITY\n" << d_.rho << "\n";
        o << "*BEAM SECTION, ELSET=EALL, MATERIAL=M, SECTION=RECT\n" << d_.b << ", " << d_.h << "\n0.0, 0.0, 1.0\n";
        o << "*BOUNDARY\nNALL, 3, 5\n";
        for (const auto &[x, y] : d_.eingespannt)
            o << knoten(x, y) << ", 1, 6\n";
        for (const Lager &l : d_.lager)
            o << knoten(l.x, l.y) << ", " << l.von << ", " << l.bis << "\n";
        if (d_.frequenzen > 0) {
            o << "*STEP\n*FREQUENCY\n" << d_.frequenzen << "\n*END STEP\n";
        } else {
            o << "*STEP, NLGEOM\n*STATIC\n0.1, 1.0\n*CLOAD\n";
            for (const Knotenlast &l : d_.lasten)
                o << knoten(l.x, l.y) << ", " << l.dof << ", " << l.wert << "\n";
            o << "*NODE PRINT, NSET=NALL\nU\n*END STEP\n";
        }
        return o.str();
    }

    // Runs ccx on the deck in a private folder and returns the printed results (.dat), empty on failure.
    std::string rechnen() {
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() /
            ("kest_ccx_" + std::to_string(::getpid()) + "_" + std::to_string(zaehler()++));
        std::filesystem::create_directories(dir);
        {
            std::ofstream f(dir / "deck.inp");
            f << text();
        }
        const std::string cmd = "cd '" + dir.string() + "' && ccx -i deck > ccx.log 2>&1";
        std::string dat;
        if (std::system(cmd.c_str()) == 0) {
            std::ifstream f(dir / "deck.dat");
            std::stringstream s;
            s << f.rdbuf();
            dat = s.str();
        }
        std::filesystem::remove_all(dir);
        return dat;
    }

    // Displacement (x, y) of the node at a point in the last printed block.
    std::pair<double, double> verschiebung(const std::string &dat, double x, double y) {
        const int nr = knoten(x, y);
        std::pair<double, double> u{NAN, NAN};
        std::istringstream in(dat);
        std::string line;
        bool block = false;
        while (std::getline(in, line)) {
            if (line.find("displacements") != std::string::npos) {
                block = true;
                continue;
            }
            if (!block)
                continue;
            std::istringstream ls(line);
            int n = 0;
            double ux = 0;
            double uy = 0;
            if (ls >> n >> ux >> uy && n == nr)
                u = {ux, uy};
        }
        return u;
    }

    // Eigenfrequencies (cycles per time) in the order printed.
    static std::vector<double> frequenzen(const std::string &dat) {
        std::vector<double> f;
        std::istringstream in(dat);
        std::string line;
        bool block = false;
        while (std::getline(in, line)) {
            if (line.find("E I G E N V A L U E   O U T P U T") != std::string::npos) {
                block = true;
                continue;
            }
            if (!block)
                continue;
            if (line.find("P A R T I C I P A T I O N") != std::string::npos)
                break;
            std::istringstream ls(line);
            int mode = 0;
            double eig = 0;
            double omega = 0;
            double freq = 0;
            if (ls >> mode >> eig >> omega >> freq)
                f.push_back(freq);
        }
        return f;
    }

private:
    static int &zaehler() {
        static int z = 0;
        return z;
    }

    Deck d_;
    std::vector<std::pair<double, double>> punkte_;
    std::vector<std::array<int, 3>> elemente_;
};

} // namespace solvertest::ccx
