/*
 * Solves a plane beam by the displacement method, with three unknowns per node, a symmetric
 * stiffness matrix stored as a band and one right-hand side per load case. DEDIZI runs the steps
 * in order: set up the band, add supports, loads, prescribed displacements and members, solve,
 * then put out member states and reactions through ARRAY. The steps share the band, whose R holds
 * loads before SUGLOE and displacements after it. They also share the record file, where SUAUFL
 * and SUAUVE replace input by converted values and SUSTAB leaves member stiffnesses for SUESTA.
 */
#include "quarn/analysis/BeamAnalysis.h"

#include "quarn/analysis/DeflectionLine.h"
#include "quarn/analysis/MemberRecords.h"
#include "quarn/analysis/MemberTransfer.h"
#include "quarn/analysis/ModelRecords.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/Utilities.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/Messages.h"
#include "quarn/base/Stages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace quarn {

namespace {

constexpr double kRigidSpring = 1.0e10;
constexpr char kKinematic[] = "unzulässiges System: das System ist verschieblich";

// Support record after the angle has been turned into radians.
struct SupportRad {
    double cx = 0.0, cz = 0.0, cphi = 0.0, angle = 0.0;
};
// SupportRad is written over the record that SUAUFL first reads as NG7Auflager, so its size and
// offsets must stay as they are.
static_assert(sizeof(SupportRad) == 32 && offsetof(SupportRad, angle) == 24);

// Prescribed displacement turned into its equivalent spring forces.
struct DisplacementForces {
    int32_t knoten = 0;
    int32_t lastfall = 0;
    double f1 = 0.0, f2 = 0.0, f3 = 0.0;
};
static_assert(offsetof(DisplacementForces, f1) == 8 && offsetof(DisplacementForces, f3) == 24);

std::vector<BandRow> &Band() {
    static std::vector<BandRow> band;
    return band;
}

int Equations() {
    return 3 * blk::STEUERUNG.NOJ;
}

int LoadCases() {
    return std::min(blk::STEUERUNG.NOL, kBandLoadCases);
}

// Term of row e in column col (col >= e, within the row's stored terms).
double &Term(int e, int col) {
    BandRow &row = BANDROW(e);
    // Slot 1 is the diagonal; for e = 4 and col = 7 the slot is 4. A column left of the diagonal
    // or past the row's end throws, so callers have to address the upper triangle.
    const int t = col - e + 1;
    if (t < 1 || t > row.J1)
        throw std::out_of_range("band term " + std::to_string(e) + "," + std::to_string(col));
    return row.K.at(static_cast<size_t>(t - 1));
}

void AddLoad(int e, int lc, double value) {
    if (value != 0.0)
        BANDROW(e).R.at(static_cast<size_t>(lc - 1)) += value;
}

// Material, end springs and sub-elements of a member from the model records.
MemberData ReadMemberData(const SUSISTAB &rec) {
    const auto &sm = blk::SUSIMODELL;
    MemberData d;
    const NG7Material mat = ReadModelRecord<NG7Material>(sm.MMAT + rec.MATE);
    d.E = mat.e;
    d.alphaT = mat.alphaT;
    for (int end = 0; end < 2; ++end) {
        const NG7Gelenk g = ReadModelRecord<NG7Gelenk>(sm.MGEL + rec.GELE(end + 1));
        d.flex[static_cast<size_t>(3 * end)] = SpringFlexibility(g.cn);
        d.flex[static_cast<size_t>(3 * end + 1)] = SpringFlexibility(g.cq);
        d.flex[static_cast<size_t>(3 * end + 2)] = SpringFlexibility(g.cm);
    }
    for (int i = 1; i <= rec.NE; ++i) {
        const NG7Querschnitt q = ReadModelRecord<NG7Querschnitt>(sm.MQUE + rec.IQUER(i));
        d.sub.push_back({rec.QL(i), q.a * d.E, q.i * d.E, q.h});
    }
    return d;
}

// Valid from SUAUFL on, which turns the angles into radians and resolves rigid springs; before
// that the same bytes still hold the input.
SupportRad ReadSupport(int k) {
    return ReadModelRecord<SupportRad>(blk::SUSIMODELL.MAUF + k);
}

// Calls f(node, support, sin, cos, first equation) for every node of the model that has a support.
template <class F> void ForEachSupportedNode(F &&f) {
    const auto &sm = blk::SUSIMODELL;
    for (int n = 1; n <= blk::STEUERUNG.NOJ; ++n) {
        const NG7Knoten node = ReadModelRecord<NG7Knoten>(n);
        if (node.auflager <= 0)
            continue;
        const SupportRad sup = ReadSupport(node.auflager);
        // Equation numbers follow the internal node number from IKNOT, not the order of the
        // records: internal node 3 owns equations 7, 8 and 9, so 7 is passed.
        f(node, sup, std::sin(sup.angle), std::cos(sup.angle), 3 * sm.IKNOT(node.knoten) - 2);
    }
}

} // namespace

BandRow &BANDROW(int e) {
    std::vector<BandRow> &band = Band();
    if (e < 1 || static_cast<size_t>(e) >= band.size())
        throw std::out_of_range("band row " + std::to_string(e));
    return band[static_cast<size_t>(e)];
}

void SUBAND() {
    const int noj = blk::STEUERUNG.NOJ;
    const int neq = Equations();
    Band().assign(static_cast<size_t>(neq) + 1, BandRow{});
    for (int i = 1; i <= noj; ++i) {
        for (int j = 1; j <= 3; ++j) {
            const int e = 3 * i + j - 3;
            BandRow &row = BANDROW(e);
            // IA counts the rows above that couple with this one: those of the same node and the
            // three of the node before. JA is the last column, at the end of the next node. For
            // node 2 of 3 and j = 1 this gives e = 4, IA = 3, JA = 9 and J1 = 6.
            row.IA = i == 1 ? j - 1 : j + 2;
            row.JA = i == 1 ? 6 : (i == noj ? neq : 3 * i + 3);
            row.JA = std::min(row.JA, neq); // a model of one node has no next node
            row.J1 = row.JA - e + 1;
            // The tiny start value keeps the diagonal of an equation without stiffness above zero.
            // The pivot test alone therefore does not settle whether the system can move, and
            // SUGLOE asks RigidBodyHeld first.
            for (int t = 0; t < row.J1; ++t)
                row.K.at(static_cast<size_t>(t)) = 1.0e-10;
            if (UnitKeepsLines(blk::STEUERUNG.IULIST))
                WriteListing(Printf("NEQ,IA,JA,J1 %4d%4d%4d%4d", e, row.IA, row.JA, row.J1));
        }
    }
}

namespace {

// The spring of a rigid support: 1e10, or ten thousand times the stiffest member's transverse or rotational end
// stiffness (12EI/l³, 4EI/l) where that is more, so that a support stays rigid beside a short, deep member.
double RigidSpring() {
    double stiffest = 0.0;
    for (int m = 1; m <= blk::STEUERUNG.NOM; ++m) {
        SUSISTAB rec;
        DNG1(blk::STEUERUNG.IUNG1, m, "R", rec);
        const Matrix6 B = MELEIN(rec, ReadMemberData(rec));
        stiffest = std::max({stiffest, std::fabs(B[7][1]), std::fabs(B[8][2])});
    }
    return std::max(kRigidSpring, 1.0e4 * stiffest);
}

} // namespace

// Converts the support records in place, then adds their springs to the band. A second pass over
// the same records would convert the angles again, so it runs once per set of input and ahead of
// every use of ReadSupport.
void SUAUFL() {
    const auto &sm = blk::SUSIMODELL;
    const double starr = RigidSpring();
    for (int k = 1; k <= sm.NAUF; ++k) {
        const NG7Auflager in = ReadModelRecord<NG7Auflager>(sm.MAUF + k);
        // A negative input stands for a rigid support. With starr = 1e10, -1 becomes 1e10 while
        // 5000 stays 5000.
        auto rigid = [starr](double c) { return (c < 0.0 || c >= kRigidSpring) ? starr : c; };
        const SupportRad out{rigid(in.cx), rigid(in.cz), rigid(in.cphi), std::atan(1.0) * in.alpha / 45.0};
        WriteModelRecord(sm.MAUF + k, out);
    }
    ForEachSupportedNode([](const NG7Knoten &, const SupportRad &sup, double s, double c, int e) {
        // In the support's own directions the displacements are c*u - s*w, on which cx acts, and
        // s*u + c*w, on which cz acts. Turned back into the global directions they give these
        // terms; the mixed one is stored once, above the diagonal.
        Term(e, e) += sup.cx * c * c + sup.cz * s * s;
        Term(e, e + 1) += (sup.cz - sup.cx) * s * c;
        Term(e + 1, e + 1) += sup.cx * s * s + sup.cz * c * c;
        Term(e + 2, e + 2) += sup.cphi;
    });
}

void SUKNLA() {
    const auto &sm = blk::SUSIMODELL;
    for (int i = 1; i <= sm.NKNL; ++i) {
        const NG7Knotenlast l = ReadModelRecord<NG7Knotenlast>(sm.MKNL + i);
        const int node = sm.IKNOT(l.knoten);
        // A load on a node that IKNOT maps to 0 is dropped, because its rows would come out as -2,
        // -1 and 0 and BANDROW would throw.
        if (node == 0)
            continue;
        const double a = l.winkel / 57.29578;
        const double s = std::sin(a), c = std::cos(a);
        // Turns the load from its own direction into the global one: winkel = 90 with px = 10 and
        // pz = 0 gives about 0 and -10.
        const double f[3] = {c * l.px + s * l.pz, c * l.pz - s * l.px, l.m};
        for (int k = 1; k <= 3; ++k)
            AddLoad(3 * node + k - 3, l.lastfall, f[k - 1]);
    }
}

// A prescribed displacement becomes the force that stretches the support spring by that amount.
// With a spring of 1e10 and equal angles, dz = 0.01 gives 1e8. The supports must already be
// converted by SUAUFL.
void SUAUVE() {
    const auto &sm = blk::SUSIMODELL;
    for (int i = 1; i <= sm.NAUV; ++i) {
        const NG7Zwangsverformung d = ReadModelRecord<NG7Zwangsverformung>(sm.MAUV + i);
        const SupportRad sup = ReadSupport(d.auflager);
        const double beta = std::atan(1.0) * d.winkel / 45.0 - sup.angle;
        double s = std::sin(beta), c = std::cos(beta);
        const DisplacementForces f{d.knoten, d.lastfall, (c * d.dx + s * d.dz) * sup.cx, (c * d.dz - s * d.dx) * sup.cz,
                                   sup.cphi * d.dphi};
        // The forces replace the input in the same record, in the support's own directions,
        // because SUEAUF has to take them off the spring forces. Running this step twice would
        // treat forces as displacements.
        WriteModelRecord(sm.MAUV + i, f);
        s = std::sin(sup.angle);
        c = std::cos(sup.angle);
        const double g[3] = {c * f.f1 + s * f.f2, c * f.f2 - s * f.f1, f.f3};
        const int node = sm.IKNOT(d.knoten);
        for (int k = 1; k <= 3; ++k)
            AddLoad(3 * node + k - 3, d.lastfall, g[k - 1]);
    }
}

void SUSTAB() {
    const auto &st = blk::STEUERUNG;
    const auto &sm = blk::SUSIMODELL;
    for (int m = 1; m <= st.NOM; ++m) {
        SUSISTAB rec;
        DNG1(st.IUNG1, m, "R", rec);
        const MemberData data = ReadMemberData(rec);
        Matrix6 B = MELEIN(rec, data);
        auto b = [&B](int r, int c) { return B[static_cast<size_t>(c - 1)][static_cast<size_t>(r - 1)]; };
        rec.K(1) = b(1, 7);
        rec.K(2) = b(2, 8);
        rec.K(3) = b(2, 9);
        rec.K(4) = b(3, 9);
        rec.K(5) = b(2, 10);
        rec.K(6) = b(3, 10);
        rec.K(7) = -b(6, 10);
        for (int n = 1; n <= rec.NL; ++n) {
            // Load columns follow column 10, so load 1 sits at index 10. The first three rows
            // change sign in place: ANF keeps them for SUESTA, and the same negated values enter
            // the right-hand side below.
            Column &col = B[static_cast<size_t>(9 + n)];
            for (int j = 1; j <= 3; ++j) {
                col[static_cast<size_t>(j - 1)] = -col[static_cast<size_t>(j - 1)];
                rec.ANF(j, n) = static_cast<float>(col[static_cast<size_t>(j - 1)]);
            }
        }
        // Written back before assembly goes on, since SUESTA recovers the forces at the member's
        // start from the stored K and ANF.
        DNG1(st.IUNG1, m, "W", rec);

        const double s = rec.SIN, c = rec.COS;
        const double K1 = rec.K(1), K2 = rec.K(2), K3 = rec.K(3), K4 = rec.K(4), K5 = rec.K(5), K6 = rec.K(6),
                     K7 = rec.K(7);
        // K1 acts along the member and K2 across it; here both are turned into the global
        // directions. With SIN = 0 and COS = 1, G1 is K1, G3 is K2 and G2 vanishes.
        const double G1 = s * s * K2 + c * c * K1, G2 = (K2 - K1) * c * s, G3 = c * c * K2 + s * s * K1;
        double p[3] = {K3 * s, K3 * c, K4};
        double q[3] = {-K5 * s, -K5 * c, K7};
        const double C = -K6;
        int pa = sm.IKNOT(rec.KNOTEN(1)), pe = sm.IKNOT(rec.KNOTEN(2));
        // The band stores the upper triangle, so the node with the smaller internal number must
        // come first. Exchanging p and q is enough, since G1, G2, G3 and C are the same seen from
        // either end.
        const bool turned = pe <= pa;
        if (turned) {
            std::swap(pa, pe);
            std::swap(p, q);
        }
        // Nodes 1 and 2 give e0 = 1 and e1 = 4. A member joining nodes 1 and 3 would get e1 = 7,
        // past the six terms of row 1, and Term would throw: members have to join neighbouring
        // internal numbers.
        const int e0 = 3 * pa - 2, e1 = e0 + 3 * (pe - pa);
        Term(e0, e0) += G1;
        Term(e0, e0 + 1) += G2;
        Term(e0, e0 + 2) += p[0];
        Term(e0, e1) -= G1;
        Term(e0, e1 + 1) -= G2;
        Term(e0, e1 + 2) -= q[0];
        Term(e0 + 1, e0 + 1) += G3;
        Term(e0 + 1, e0 + 2) += p[1];
        Term(e0 + 1, e1) -= G2;
        Term(e0 + 1, e1 + 1) -= G3;
        Term(e0 + 1, e1 + 2) -= q[1];
        Term(e0 + 2, e0 + 2) += p[2];
        Term(e0 + 2, e1) -= p[0];
        Term(e0 + 2, e1 + 1) -= p[1];
        Term(e0 + 2, e1 + 2) -= C;
        Term(e1, e1) += G1;
        Term(e1, e1 + 1) += G2;
        Term(e1, e1 + 2) += q[0];
        Term(e1 + 1, e1 + 1) += G3;
        Term(e1 + 1, e1 + 2) += q[1];
        Term(e1 + 2, e1 + 2) += q[2];

        for (int n = 1; n <= rec.NL; ++n) {
            const Column &r = B[static_cast<size_t>(9 + n)];
            double g[3] = {r[0], r[1], r[2]};
            double h[3] = {r[3], r[4], r[5]};
            if (turned)
                std::swap(g, h);
            const int lc = rec.LF(n);
            AddLoad(e0, lc, c * g[0] + s * g[1]);
            AddLoad(e0 + 1, lc, c * g[1] - s * g[0]);
            AddLoad(e0 + 2, lc, g[2]);
            AddLoad(e1, lc, c * h[0] + s * h[1]);
            AddLoad(e1 + 1, lc, c * h[1] - s * h[0]);
            AddLoad(e1 + 2, lc, h[2]);
        }
    }
}

namespace {

// Whether the supports hold the beam as a rigid body: the beam is one stiff chain (no hinges), so it moves without
// strain only as a whole, by u0, w0 and a rotation phi; a node at (x, z) then moves by u0 - phi z, w0 + phi x. Each
// restraint with any stiffness (a spring as much as a rigid support) takes one such motion: the beam is held when
// the restraints take all three. Their stiffness does not enter, so the answer does not depend on its scale.
bool RigidBodyHeld() {
    // One row per restrained direction, holding the factors of u0, w0 and phi in the displacement
    // along it. Testing for springs above zero is enough because SUAUFL has already replaced
    // negative input.
    std::vector<std::array<double, 3>> rows;
    double scale = 1.0;
    ForEachSupportedNode([&](const NG7Knoten &node, const SupportRad &sup, double s, double c, int) {
        const double x = node.x, z = node.z;
        scale = std::max({scale, std::fabs(x), std::fabs(z)});
        // The support's two directions as the assembly turns them: cx along (c, -s), cz along (s, c).
        if (sup.cx > 0.0)
            rows.push_back({c, -s, -c * z - s * x});
        if (sup.cz > 0.0)
            rows.push_back({s, c, -s * z + c * x});
        if (sup.cphi > 0.0)
            rows.push_back({0.0, 0.0, 1.0});
    });
    // Rank of the rows by elimination with the largest pivot of each column.
    for (size_t col = 0; col < 3; ++col) {
        // The third column holds lengths, so its tolerance grows with the largest coordinate.
        const double weight = col == 2 ? scale : 1.0;
        size_t best = col;
        for (size_t r = col; r < rows.size(); ++r)
            if (std::fabs(rows[r][col]) > std::fabs(rows[best][col]))
                best = r;
        // With too few rows, best lies past the end, so the size test must come first. Two
        // supports with cz alone at x = 0 and x = 5, angle 0, give (0, 1, 0) and (0, 1, 5): the
        // first column has no pivot, the beam can slide, and the answer is false.
        if (best >= rows.size() || !(std::fabs(rows[best][col]) > 1e-9 * weight))
            return false;
        std::swap(rows[col], rows[best]);
        for (size_t r = col + 1; r < rows.size(); ++r) {
            const double f = rows[r][col] / rows[col][col];
            for (size_t k = col; k < 3; ++k)
                rows[r][k] -= f * rows[col][k];
        }
    }
    return true;
}

} // namespace

void SUGLOE() {
    const int neq = Equations();
    const int nol = LoadCases();
    // A system whose supports leave it free to move as a whole is a mechanism: its displacements would be arbitrary
    // and are not passed on as results. Beyond that, a pivot that is not positive or not finite stops as well.
    if (!RigidBodyHeld())
        MELDSTOP1(18, kKinematic);
    // Written as "not greater than zero" so that NaN fails too; isfinite adds infinity.
    auto checkPivot = [](const BandRow &row) {
        if (!(row.K[0] > 0.0) || !std::isfinite(row.K[0]))
            MELDSTOP1(18, kKinematic);
    };
    checkPivot(BANDROW(1));
    for (int i = 2; i <= neq; ++i) {
        BandRow &ri = BANDROW(i);
        if (ri.IA != 0) {
            for (int p = i - ri.IA; p <= i - 1; ++p) {
                const BandRow &rp = BANDROW(p);
                const int tc = i - p + 1;
                // By symmetry the term left of the diagonal in row i is the one row p stores for
                // column i. Row p is already reduced but not yet divided by its pivot, hence the
                // division in the updates below.
                const double c = tc <= rp.J1 ? rp.K.at(static_cast<size_t>(tc - 1)) : 0.0;
                if (c == 0.0)
                    continue;
                const double pivot = rp.K[0];
                for (int j = i; j <= rp.JA; ++j) {
                    const double kpq = rp.K.at(static_cast<size_t>(j - p));
                    if (kpq != 0.0 && std::fabs(kpq) * std::fabs(c) >= 1.0e-30)
                        ri.K.at(static_cast<size_t>(j - i)) -= kpq * c / pivot;
                }
                for (int lc = 0; lc < nol; ++lc)
                    ri.R[static_cast<size_t>(lc)] -= rp.R[static_cast<size_t>(lc)] * c / pivot;
            }
        }
        checkPivot(ri);
    }
    // Solves from the last equation upwards, as a row needs the finished solutions of the rows
    // after it. R then holds displacements and the side terms are divided by their pivots, so
    // another solve needs the band rebuilt from SUBAND on.
    for (int i = neq; i >= 1; --i) {
        BandRow &ri = BANDROW(i);
        const double d = ri.K[0];
        for (int lc = 0; lc < nol; ++lc)
            ri.R[static_cast<size_t>(lc)] /= d;
        for (int t = 2; t <= ri.JA - i + 1; ++t) {
            double &k = ri.K.at(static_cast<size_t>(t - 1));
            k /= d;
            if (std::fabs(k) > 1.0e-30) {
                const BandRow &solved = BANDROW(i + t - 1);
                for (int lc = 0; lc < nol; ++lc)
                    ri.R[static_cast<size_t>(lc)] -= solved.R[static_cast<size_t>(lc)] * k;
            }
        }
    }
}

namespace {

// Point output of a member: forces (mode 1) or displacements (mode 2) per load case into the result arrays.
void SUAUSG(int mode, int m, const Matrix6 &D, int k) {
    const auto &st = blk::STEUERUNG;
    const int nol = static_cast<int>(D.size());
    // Sized for the full number of cases rather than nol, since SUNELA can write combined cases
    // past the solved ones and raises n to match.
    std::vector<std::array<float, 3>> V(kBandLoadCases);
    const size_t first = mode == 1 ? 3 : 0;
    for (int lc = 1; lc <= nol; ++lc)
        for (size_t r = 0; r < 3; ++r)
            V[static_cast<size_t>(lc - 1)][r] = static_cast<float>(D[static_cast<size_t>(lc - 1)][first + r]);
    int n = nol;
    if (blk::SUSIMODELL.NNEU > 0)
        SUNELA(V, n);
    if (st.SUOUT(mode, 1) == 0)
        return;
    for (int lc = 1; lc <= n; ++lc) {
        const auto &v = V[static_cast<size_t>(lc - 1)];
        if (mode == 1)
            ARRAY(m, lc, k, 1, v[0], v[1], v[2], 0.0f, 0.0f, 0.0f);
        else
            ARRAY(m, lc, k, 2, 0.0f, 0.0f, 0.0f, v[1], 0.0f, 0.0f);
    }
}

} // namespace

// Pass 1 puts out forces and pass 2 displacements, each starting afresh from the solved band. The
// end displacements are turned into the member's directions, the forces at its start follow from
// them, and MELAUS hands states along the member to SUAUSG.
void SUESTA() {
    const auto &st = blk::STEUERUNG;
    const auto &sm = blk::SUSIMODELL;
    const int nol = LoadCases();
    ClearDeflectionLines();
    for (int pass = 1; pass <= 2; ++pass) {
        if (st.SUOUT(pass, 1) == 0 && st.SUOUT(pass, 2) == 0)
            continue;
        for (int m = 1; m <= st.NOM; ++m) {
            SUSISTAB rec;
            DNG1(st.IUNG1, m, "R", rec);
            if (rec.NT == 0)
                continue;
            const MemberData data = ReadMemberData(rec);
            const int pa = sm.IKNOT(rec.KNOTEN(1)), pe = sm.IKNOT(rec.KNOTEN(2));
            Matrix6 D(static_cast<size_t>(nol), Column{});
            const double s = rec.SIN, c = rec.COS;
            for (int lc = 1; lc <= nol; ++lc) {
                Column &d = D[static_cast<size_t>(lc - 1)];
                for (int r = 0; r < 3; ++r) {
                    d[static_cast<size_t>(r)] = BANDROW(3 * pa - 2 + r).R[static_cast<size_t>(lc - 1)];
                    d[static_cast<size_t>(r + 3)] = BANDROW(3 * pe - 2 + r).R[static_cast<size_t>(lc - 1)];
                }
                const double ua = c * d[0] - s * d[1], wa = c * d[1] + s * d[0], fa = d[2];
                const double ue = c * d[3] - s * d[4], we = c * d[4] + s * d[3], fe = d[5];
                d[0] = ua;
                d[1] = wa;
                d[2] = fa;
                // Until here d[3] to d[5] held the second end's displacements, so ue, we and fe
                // must be taken out first. From now on the column describes the member's start
                // alone: three displacements, then three forces.
                d[3] = -(ua - ue) * rec.K(1);
                d[4] = -(wa - we) * rec.K(2) - fa * rec.K(3) - fe * rec.K(5);
                d[5] = -(wa - we) * rec.K(3) - fa * rec.K(4) - fe * rec.K(6);
            }
            for (int n = 1; n <= rec.NL; ++n) {
                const int lc = rec.LF(n);
                if (lc < 1 || lc > nol)
                    continue;
                // Adds the share of the member's own loads, which the end displacements do not
                // contain; several loads of one case add up.
                Column &d = D[static_cast<size_t>(lc - 1)];
                for (int j = 1; j <= 3; ++j)
                    d[static_cast<size_t>(j + 2)] += static_cast<double>(rec.ANF(j, n));
            }
            if (pass == 2 && st.SUOUT(2, 1) != 0)
                RecordDeflectionLine(rec, data, D);
            MELAUS(rec, data, D, [&](double, int k, const Matrix6 &state) { SUAUSG(pass, rec.STAB, state, k); });
        }
    }
}

void SUEAUF() {
    const auto &st = blk::STEUERUNG;
    const auto &sm = blk::SUSIMODELL;
    if (st.SUOUT(4, 1) == 0)
        return;
    const int nol = LoadCases();
    ForEachSupportedNode([&](const NG7Knoten &node, const SupportRad &sup, double s, double c, int e) {
        std::vector<std::array<double, 3>> R(static_cast<size_t>(nol));
        for (int lc = 1; lc <= nol; ++lc) {
            const double u = BANDROW(e).R[static_cast<size_t>(lc - 1)];
            const double w = BANDROW(e + 1).R[static_cast<size_t>(lc - 1)];
            const double phi = BANDROW(e + 2).R[static_cast<size_t>(lc - 1)];
            R[static_cast<size_t>(lc - 1)] = {sup.cx * (c * u - s * w), sup.cz * (c * w + s * u), sup.cphi * phi};
        }
        for (int i = 1; i <= sm.NAUV; ++i) {
            const DisplacementForces f = ReadModelRecord<DisplacementForces>(sm.MAUV + i);
            if (f.knoten != node.knoten || f.lastfall < 1 || f.lastfall > nol)
                continue;
            auto &r = R[static_cast<size_t>(f.lastfall - 1)];
            // The spring force includes the force that imposed the displacement. For a support
            // moved by 0.01 on a spring of 1e10 that share is 1e8; taking it off leaves what the
            // beam itself causes.
            r[0] -= f.f1;
            r[1] -= f.f2;
            r[2] -= f.f3;
        }
        std::vector<std::array<float, 3>> V(kBandLoadCases);
        for (int lc = 1; lc <= nol; ++lc)
            for (size_t r = 0; r < 3; ++r)
                V[static_cast<size_t>(lc - 1)][r] = static_cast<float>(R[static_cast<size_t>(lc - 1)][r]);
        int n = nol;
        if (sm.NNEU > 0)
            SUNELA(V, n);
        const bool straight = sup.angle * 57.29578 == 0.0;
        for (int lc = 1; lc <= n; ++lc) {
            const auto &v = V[static_cast<size_t>(lc - 1)];
            // Turns the reaction back from the support's directions into the global vertical;
            // without an inclination v[1] already is that value.
            const float vertical = straight ? v[1] : static_cast<float>(c * v[1] - s * v[0]);
            ARRAY(node.knoten, lc, 0, 3, 0.0f, 0.0f, 0.0f, 0.0f, vertical, v[2]);
        }
    });
}

// Forms combined load cases from the solved ones. With n = 3 and a record for case 5 holding the
// pairs (1, 1.35) and (2, 1.5), V[4] becomes 1.35 times case 1 plus 1.5 times case 2, and n rises
// to 5.
void SUNELA(std::span<std::array<float, 3>> V, int &n) {
    const auto &sm = blk::SUSIMODELL;
    // The copy lets a target overwrite a solved case while later pairs still read the solved
    // values. A pair naming a case above the original n throws.
    const std::vector<std::array<float, 3>> W(V.begin(), V.begin() + n);
    int target = n + 1;
    for (int i = 1; i <= sm.NNEU; ++i) {
        const NG7NeuerLastfall r = ReadModelRecord<NG7NeuerLastfall>(sm.MNEU + i);
        // A case number opens a new target and clears it. A record with 0 goes on adding to the
        // current target, so a combination can have more pairs than one record holds.
        if (r.lastfall != 0) {
            target = r.lastfall;
            n = std::max(n, target);
            V[static_cast<size_t>(target - 1)] = {};
        }
        for (const auto &pair : r.paare) {
            if (pair.lastfall == 0)
                break;
            for (size_t k = 0; k < 3; ++k)
                V[static_cast<size_t>(target - 1)][k] += W.at(static_cast<size_t>(pair.lastfall - 1))[k] * pair.faktor;
        }
    }
}

// Stores results by kind: 1 for forces at a member's two ends, 2 for the deflection at point k, 3
// for a support reaction. Forces at points in between are not kept.
void ARRAY(int m, int lc, int k, int kind, float /*N*/, float V, float M, float w, float R, float MS) {
    const auto &st = blk::STEUERUNG;
    auto &sw = blk::SCHNITTWERTE;
    // The free end of a cantilever carries no moment: its rounding-off is cleared there. At a node without vertical
    // support inside the beam the moment passes through.
    const auto freiesEnde = [&st](int node) { return st.IAUFART(node) == 0 && (node == 1 || node == st.NFELD + 1); };
    if (kind == 1) {
        // The end of the member is point 2 when IQGLEICH is 1, otherwise its last point by NPKT.
        const int last = st.IQGLEICH == 1 ? 2 : sw.NPKT(m);
        if (k == 1) {
            const float moment = freiesEnde(m) ? 0.0f : M;
            if (lc <= 42) {
                sw.MLFA(m, lc) = moment;
                sw.QLFA(m, lc) = V;
            } else {
                // Cases above 42 go to a second table that counts from 1 again, so case 43 lands
                // in column 1. It takes moments; shear forces are stored up to case 42.
                sw.MLFA2(m, lc - 42) = moment;
            }
        } else if (k == last) {
            const float moment = freiesEnde(m + 1) ? 0.0f : M;
            if (lc <= 42) {
                sw.MLFE(m, lc) = moment;
                sw.QLFE(m, lc) = V;
            } else {
                sw.MLFE2(m, lc - 42) = moment;
            }
        }
    } else if (kind == 2) {
        if (lc <= 42)
            blk::EXTREMWERTE.WLF(m, k, lc) = w;
    } else if (kind == 3) {
        if (lc <= 42) {
            sw.ALF(m, lc) = R;
            sw.AMLF(m, lc) = MS;
        }
    }
}

// The order is binding: SUBAND clears the band the next steps add to, SUAUVE needs the supports
// converted by SUAUFL, SUGLOE needs all stiffnesses and loads, and the last two steps read its
// solution.
int DEDIZI() {
    SUBAND();
    SUAUFL();
    SUKNLA();
    SUAUVE();
    SUSTAB();
    SUGLOE();
    SUESTA();
    SUEAUF();
    return 0;
}

// Lists the records as they stand. After DEDIZI the support and prescribed-displacement records no
// longer hold the input but radians, substituted springs and forces, so a listing of the input has
// to be taken before.
int SUSITEST() {
    auto &st = blk::STEUERUNG;
    const auto &sm = blk::SUSIMODELL;
    st.IULIST = 10;
    // A listing only: outside developer mode it goes nowhere.
    if (!UnitKeepsLines(st.IULIST))
        return 0;
    WriteListing("");
    WriteListing("");
    WriteListing(Printf("NOJ = %4d NOM = %4d NOL = %4d", st.NOJ, st.NOM, st.NOL));
    WriteListing(Printf("NMAT= %4d NAUF= %4d NQUE= %4d NGEL= %4d", sm.NMAT, sm.NAUF, sm.NQUE, sm.NGEL));
    WriteListing(Printf("NSTL= %4d NKNL= %4d NAUV= %4d NNEU= %4dNEXT= %4d", sm.NSTL, sm.NKNL, sm.NAUV, sm.NNEU, sm.NEXT));
    WriteListing("");
    WriteListing(Printf("MMAT= %4d MAUF= %4d MQUE= %4d", sm.MMAT, sm.MAUF, sm.MQUE));
    WriteListing(Printf("MGEL= %4d MKNL= %4d MAUV= %4d MNEU= %4d", sm.MGEL, sm.MKNL, sm.MAUV, sm.MNEU));
    // The model records up to the first one that cannot be read.
    for (int r = 1;; ++r) {
        try {
            if (r <= sm.MMAT) {
                const auto k = ReadModelRecord<NG7Knoten>(r);
                WriteListing(Printf(" Koordinaten   %4d%6d%10.3f%10.3f%6d", r, k.knoten, k.x, k.z, k.auflager));
            } else if (r <= sm.MAUF) {
                const auto m = ReadModelRecord<NG7Material>(r);
                WriteListing(Printf(" Material      %4d%14.4e%14.4e ", r, m.e, m.alphaT) +
                        std::string(m.name.data(), m.name.size()));
            } else if (r <= sm.MQUE) {
                const auto a = ReadModelRecord<NG7Auflager>(r);
                WriteListing(Printf(" Auflager      %4d%14.4e%14.4e%14.4e%10.3f", r, a.cx, a.cz, a.cphi, a.alpha));
            } else if (r < sm.MGEL) {
                const auto q = ReadModelRecord<NG7Querschnitt>(r);
                WriteListing(Printf(" Querschnitte  %4d%14.4f%14.4f%10.3f", r, q.i * 1.0e8, q.a * 1.0e4, q.h * 100.0));
            } else if (r <= sm.MKNL) {
                const auto g = ReadModelRecord<NG7Gelenk>(r);
                WriteListing(Printf(" Gelenke       %4d%14.4e%14.4e%14.4e", r, g.cn, g.cq, g.cm));
            } else if (r <= sm.MAUV) {
                const auto l = ReadModelRecord<NG7Knotenlast>(r);
                WriteListing(Printf(" Knotenlasten  %4d%6d%6d%10.3f%10.3f%10.3f%8.2f", r, l.knoten, l.lastfall, l.px, l.pz,
                               l.m, l.winkel));
            } else if (r <= sm.MNEU) {
                const auto d = ReadModelRecord<NG7Zwangsverformung>(r);
                WriteListing(Printf(" Zwangsverf.   %4d%6d%6d%10.5f%10.5f%10.5f%8.2f%6d", r, d.knoten, d.lastfall, d.dx,
                               d.dz, d.dphi, d.winkel, d.auflager));
            } else {
                const auto n = ReadModelRecord<NG7NeuerLastfall>(r);
                std::string line = Printf(" Neue Lastf.   %4d%6d", r, n.lastfall);
                for (size_t p = 0; p < 5; ++p)
                    line += Printf("%6d%8.3f", n.paare[p].lastfall, n.paare[p].faktor);
                WriteListing(line);
            }
        } catch (const std::runtime_error &) {
            break;
        }
    }
    for (int m = 1; m <= st.NOM; ++m) {
        SUSISTAB rec;
        DNG1(st.IUNG1, m, "R", rec);
        WriteListing("");
        WriteListing("REC    STAB  KNOTEN  GELE   MATE NT  NE  NL  SIN  COS  Länge");
        WriteListing(std::string(100, '-'));
        std::string line = Printf("%4d%4d%4d%4d%4d%4d%4d%4d%4d%4d", m, rec.STAB, rec.KNOTEN(1), rec.KNOTEN(2),
                                  rec.GELE(1), rec.GELE(2), rec.MATE, rec.NT, rec.NE, rec.NL);
        line += Printf("%10.2f%10.2f%10.2f", rec.SIN, rec.COS, rec.L);
        for (int k = 1; k <= 7; ++k)
            line += Printf("%12.2f", rec.K(k));
        WriteListing(line);
        // Three pairs go on a line: NE = 4 gives one line for sub-elements 1 to 3 and another for
        // 4.
        for (int i = 1; i <= rec.NE; i += 3) {
            std::string pairs;
            for (int j = i; j <= std::min(i + 2, static_cast<int>(rec.NE)); ++j)
                pairs += Printf("%6d%10.4f", rec.IQUER(j), rec.QL(j));
            WriteListing(pairs);
        }
        for (int n = 1; n <= rec.NL; ++n) {
            std::string load = Printf("%6d%4d", rec.LF(n), rec.LART(n));
            for (int p = 1; p <= 6; ++p)
                load += Printf("%12.5f", rec.P(p, n));
            WriteListing(load);
        }
    }
    return 0;
}

} // namespace quarn
