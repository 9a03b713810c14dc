#pragma once
// A stand-in for the finished calculation that the result chapters read: design points, supports, reactions by
// (node, code, component, max), design reactions by (node, state, component).
#include "brix/report/ErgebnisQuelle.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace brixtest {

// An envelope's value before any combination reached it.
constexpr double kStartwert = 9999999.0;

struct ErgebnisFake : ErgebnisQuelle {
    std::vector<ErgebnisOrt> orte;
    std::vector<double> knotenX; // node 1 … n
    std::vector<int> auflager;   // supported nodes
    std::vector<bool> einwirkungen = {true};
    double breite = 30.0; // section width, cm
    std::map<std::tuple<int, int, int, bool>, double> werte;
    std::map<std::tuple<int, int, int>, double> design;
    std::vector<NachlaufSatz> nachlauf;
    std::string querschnitt = "Rechteck 30/60";

    int AnzahlKnoten() const override { return static_cast<int>(knotenX.size()); }
    bool IsAuflager(int k) const override { return std::find(auflager.begin(), auflager.end(), k) != auflager.end(); }
    int AnzahlEinwirkungen() const override { return static_cast<int>(einwirkungen.size()); }
    bool EinwirkungBenutzt(int k) const override { return einwirkungen.at(static_cast<size_t>(k) - 1); }
    std::string EinwirkungBeschreibung(int k) const override { return "Einwirkung " + std::to_string(k); }
    double CalcAuflagerEinw(int knoten, int code, int komponente, bool max) const override {
        const auto it = werte.find({knoten, code, komponente, max});
        return it == werte.end() ? 0.0 : it->second;
    }
    std::vector<ErgebnisOrt> Orte(int) const override { return orte; }
    double KnotenX(int k) const override { return knotenX.at(static_cast<size_t>(k) - 1); }
    double QuerschnittBreite(double) const override { return breite; }
    double AuflagerDesign(int knoten, int zustand, int komponente) const override {
        const auto it = design.find({knoten, zustand, komponente});
        return it == design.end() ? 0.0 : it->second;
    }

    std::vector<NachlaufSatz> Nachlauf() const override { return nachlauf; }
    std::string QuerschnittName(double) const override { return querschnitt; }

    // One value for max and min alike.
    void Setze(int knoten, int code, int komponente, double v) {
        werte[{knoten, code, komponente, true}] = v;
        werte[{knoten, code, komponente, false}] = v;
    }
};

} // namespace brixtest
