#include "brix/report/ReportRows.h"

#include "brix/report/DesignChecks.h"
#include "statics/NumericHelpers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Whether the table lists the point for its kind: supports and their faces, point loads and section changes, and
// the largest span moments in the bending and force tables.
bool Listed(const ErgebnisOrt &o, ResultTable table) {
    if (!o.aufStab)
        return false;
    const bool ueberall = o.EinzelLast || o.EinzelLastL || o.EinzelLastR || o.QuerSprungL || o.QuerSprungR;
    switch (table) {
    case ResultTable::Forces:
        return ueberall || o.AuflMitte || o.AuflSchubRand || o.MaxFeldM;
    case ResultTable::Bending:
        return ueberall || o.AuflMitte || o.AuflRand || o.MaxFeldM || CheckFailed(DesignChapter::Bending, o.iMeldBiege);
    case ResultTable::Shear:
        return ueberall || o.AuflMitte || o.AuflSchubRand || CheckFailed(DesignChapter::Shear, o.iMeldSchub);
    }
    return false;
}

// Of points that print the same x the row shows the first, unless a later one failed its design check and the
// first did not: the failure stands in the row.
bool Failed(const ErgebnisOrt &o, ResultTable table) {
    switch (table) {
    case ResultTable::Forces:
        return false;
    case ResultTable::Bending:
        return CheckFailed(DesignChapter::Bending, o.iMeldBiege);
    case ResultTable::Shear:
        return CheckFailed(DesignChapter::Shear, o.iMeldSchub);
    }
    return false;
}

// Marks the points of a line along the design points at which a diagram may label it: its peaks (maxima, or
// minima), a run of equal values counting as one, its first and last point marked; not the extremes below a
// twentieth of the largest value, which get no label, nor anything of a line without a value of 0.01.
void Spitzen(const std::vector<double> &werte, bool maxima, std::vector<bool> &markiert) {
    double groesst = 0.0;
    for (double v : werte)
        groesst = std::max(groesst, std::fabs(v));
    if (groesst < 0.01)
        return;
    const double gleich = 0.001 * groesst;
    // Runs of equal values: [anfang, ende).
    std::vector<std::pair<size_t, size_t>> laeufe;
    for (size_t i = 0; i < werte.size(); ++i) {
        if (!laeufe.empty() && std::fabs(werte[i] - werte[laeufe.back().second - 1]) <= gleich)
            laeufe.back().second = i + 1;
        else
            laeufe.emplace_back(i, i + 1);
    }
    const auto ueber = [maxima](double a, double b) { return maxima ? a > b : a < b; };
    for (size_t k = 0; k < laeufe.size() && laeufe.size() > 1; ++k) {
        const double v = werte[laeufe[k].first];
        if (std::fabs(v) < 0.05 * groesst)
            continue;
        if ((k == 0 || ueber(v, werte[laeufe[k - 1].first])) &&
            (k + 1 == laeufe.size() || ueber(v, werte[laeufe[k + 1].first]))) {
            markiert[laeufe[k].first] = true;
            markiert[laeufe[k].second - 1] = true;
        }
    }
}

// The points of a table that the diagrams of its quantities label: the peaks of the reinforcement lines, and of the
// envelopes of the internal forces and deformations (the maximum's maxima, the minimum's minima).
std::vector<bool> GezeichneteSpitzen(const std::vector<ErgebnisOrt> &orte, ResultTable table) {
    std::vector<bool> markiert(orte.size(), false);
    std::vector<size_t> index; // the points the lines hold: those on a member
    for (size_t i = 0; i < orte.size(); ++i)
        if (orte[i].aufStab)
            index.push_back(i);
    const auto linie = [&](auto wert, bool maxima) {
        std::vector<double> werte;
        for (size_t i : index)
            werte.push_back(OhneStartwert(wert(orte[i])));
        std::vector<bool> m(werte.size(), false);
        Spitzen(werte, maxima, m);
        for (size_t k = 0; k < index.size(); ++k)
            if (m[k])
                markiert[index[k]] = true;
    };
    switch (table) {
    case ResultTable::Forces:
        for (const bool maxima : {true, false}) {
            const auto huelle = [maxima](const ErgebnisOrt &o) -> const Schnittkraefte & {
                return maxima ? o.ZustandEMax : o.ZustandEMin;
            };
            const auto weg = [maxima](const ErgebnisOrt &o) -> const Verformung & {
                return maxima ? o.VerformungMax : o.VerformungMin;
            };
            linie([&](const ErgebnisOrt &o) { return huelle(o).Qz; }, maxima);
            linie([&](const ErgebnisOrt &o) { return huelle(o).Qy; }, maxima);
            linie([&](const ErgebnisOrt &o) { return huelle(o).Mx; }, maxima);
            linie([&](const ErgebnisOrt &o) { return huelle(o).My; }, maxima);
            linie([&](const ErgebnisOrt &o) { return huelle(o).Mz; }, maxima);
            linie([&](const ErgebnisOrt &o) { return weg(o).dz * 1000.0; }, maxima);
            linie([&](const ErgebnisOrt &o) { return weg(o).dy * 1000.0; }, maxima);
        }
        break;
    case ResultTable::Bending:
        linie([](const ErgebnisOrt &o) { return o.Bewe.AsGes; }, true);
        break;
    case ResultTable::Shear:
        linie([](const ErgebnisOrt &o) { return o.Bewe.aswz; }, true);
        linie([](const ErgebnisOrt &o) { return o.Bewe.aswy; }, true);
        break;
    }
    return markiert;
}

} // namespace

std::vector<const ErgebnisOrt *> TableRows(const std::vector<ErgebnisOrt> &orte, ResultTable table) {
    std::vector<const ErgebnisOrt *> rows;
    const std::vector<bool> spitzen = GezeichneteSpitzen(orte, table);
    for (size_t i = 0; i < orte.size(); ++i) {
        const ErgebnisOrt &o = orte[i];
        if (!Listed(o, table) && !(o.aufStab && spitzen[i]))
            continue;
        const ErgebnisOrt *letzte = rows.empty() ? nullptr : rows.back();
        // The two sides of a change of the reinforcement region print the same x, and each keeps its row.
        const bool andereSeite = letzte && o.QuerSprungR && !letzte->QuerSprungR;
        if (letzte && !andereSeite && letzte->feld == o.feld &&
            round_to_int(letzte->xFeld * 100.0) == round_to_int(o.xFeld * 100.0)) {
            if (Failed(o, table) && !Failed(*letzte, table))
                rows.back() = &o;
            continue;
        }
        rows.push_back(&o);
    }
    return rows;
}

bool ForceRow::OneRow() const {
    // Compared as printed, to two decimals.
    const auto gedruckt = [](const ForceValues &v) {
        std::array<long, 7> r{};
        const double w[7] = {v.Qz, v.Qy, v.Mx, v.My, v.Mz, v.wz, v.wy};
        for (size_t i = 0; i < r.size(); ++i)
            r[i] = std::lround(w[i] * 100.0);
        return r;
    };
    return gedruckt(max) == gedruckt(min);
}

std::vector<ForceRow> ForceRows(const std::vector<ErgebnisOrt> &orte, bool biegungZ, bool biegungY) {
    std::vector<ForceRow> rows;
    // A value that prints as zero prints without a sign.
    const auto p = [](double v) { return std::fabs(v) < 0.005 ? 0.0 : v; };
    for (const ErgebnisOrt *o : TableRows(orte, ResultTable::Forces)) {
        ForceRow r;
        r.ort = o;
        const Schnittkraefte &mx = o->ZustandEMax;
        const Schnittkraefte &mn = o->ZustandEMin;
        r.Qz = biegungZ ? p(EnvelopeExtreme(mx.Qz, mn.Qz)) : 0.0;
        r.My = biegungZ ? p(EnvelopeExtreme(mx.My, mn.My)) : 0.0;
        r.wz = biegungZ ? p(EnvelopeExtreme(o->VerformungMax.dz, o->VerformungMin.dz) * 1000.0) : 0.0;
        r.Qy = biegungY ? p(EnvelopeExtreme(mx.Qy, mn.Qy)) : 0.0;
        r.Mz = biegungY ? p(EnvelopeExtreme(mx.Mz, mn.Mz)) : 0.0;
        r.wy = biegungY ? p(EnvelopeExtreme(o->VerformungMax.dy, o->VerformungMin.dy) * 1000.0) : 0.0;
        r.Mx = p(EnvelopeExtreme(mx.Mx, mn.Mx));
        const auto huelle = [&](const Schnittkraefte &k, const Verformung &w) {
            const auto v = [&](double wert, bool gilt) { return gilt ? p(OhneStartwert(wert)) : 0.0; };
            return ForceValues{v(k.Qz, biegungZ),         v(k.Qy, biegungY), v(k.Mx, true),
                               v(k.My, biegungZ),         v(k.Mz, biegungY), v(w.dz * 1000.0, biegungZ),
                               v(w.dy * 1000.0, biegungY)};
        };
        r.max = huelle(mx, o->VerformungMax);
        r.min = huelle(mn, o->VerformungMin);
        rows.push_back(r);
    }
    return rows;
}
