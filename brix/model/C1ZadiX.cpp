/*
 * Keeps its own copy of nodes and members beside the solver database and strings members into
 * runs, on which a place is a single distance from the run's start. The setters build on each
 * other: nodes first, then members, which copy the node coordinates, then runs, which add up the
 * member lengths, then the sections of a run, which are finally cut into member parts and written
 * to the solver. The queries work on these copies and translate between a run position, a member
 * with a local distance, and a node. Support queries also read the joint type record back from the
 * solver database. Sequences and answers derived from the runs and sections are kept for repeated
 * questions, so a setter that changes their basis has to outdate them.
 */
#include "brix/model/C1ZadiX.h"

#include "brix/base/C1KEST.h"
#include "statics/C1Exception.h"
#include "statics/NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

C1ZadiX::C1ZadiX() {
    // -1 marks a member without an assigned field; GetFeldVonStab then answers with the member
    // number itself.
    m_FeldVonStab.fill(-1);
    // The log stays empty; developers get the file, everyone else the null device.
    m_LogFile = std::fopen(is_developer_mode() ? "x.xyz1" : "/dev/null", "w");
}

C1ZadiX::~C1ZadiX() {
    // The pointer is null when the file could not be opened, and fclose must not be given null.
    if (m_LogFile)
        std::fclose(m_LogFile);
}

// The text names the calling method, so the exception tells which call had the bad run number.
void C1ZadiX::PruefeStabzug(int iStabzug, const char *text) {
    if (iStabzug < 0 || iStabzug >= MAXSTABZUG)
        throw C1Exception(text);
}

// ---------------------------------------------------------------------------------------------------------------
// Hooks

void C1ZadiX::DreheYZ(int, double &, double &) {}

#define KORR_BEMESS(n)                                                                                                 \
    double C1ZadiX::KorrBemessWert##n(double value, int, const std::string &, int) {                                   \
        return value;                                                                                                  \
    }
// Each default hands the value back as it came, so results stay uncorrected unless a hook is
// replaced.
KORR_BEMESS(1)
KORR_BEMESS(2)
KORR_BEMESS(3)
KORR_BEMESS(4)
KORR_BEMESS(5)
KORR_BEMESS(6)
KORR_BEMESS(7)
KORR_BEMESS(8)
KORR_BEMESS(9)
#undef KORR_BEMESS

#define KORR_ERG(n)                                                                                                    \
    double C1ZadiX::KorrErgWert##n(double value, int, double, int, int) {                                              \
        return value;                                                                                                  \
    }
KORR_ERG(1)
KORR_ERG(2)
KORR_ERG(3)
KORR_ERG(4)
KORR_ERG(5)
KORR_ERG(6)
KORR_ERG(7)
KORR_ERG(8)
KORR_ERG(9)
KORR_ERG(10)
KORR_ERG(11)
KORR_ERG(12)
KORR_ERG(13)
KORR_ERG(14)
KORR_ERG(15)
KORR_ERG(16)
KORR_ERG(17)
KORR_ERG(18)
#undef KORR_ERG

unsigned char C1ZadiX::GetBemessFlag(int, const std::string &) {
    return m_bBemessFlag;
}

// With this default GetAuflagerTyp answers 1 for every held direction; its answer 2 depends on a
// hook that returns true.
bool C1ZadiX::IsInnenAuflager(int, int) {
    return false;
}

double C1ZadiX::GetXAnschnitt(int, int, bool, int) {
    return 0.0;
}

double C1ZadiX::GetLastfallTeiler(int, int) {
    return 1.0;
}

// ---------------------------------------------------------------------------------------------------------------
// Setters

int C1ZadiX::SetKnot(int iNr, double x, double y, double z, int iLager, int iKosy) {
    // The number is checked before anything is stored, as it indexes the node array directly.
    // Setting a node again does not reach members already made from it: their coordinates and
    // length stay as copied until SetStab is called for them again.
    if (iNr < 0)
        throw C1Exception("C1ZadiX::SetKnot,  Parameter iNr<0");
    if (iNr >= MAXKNOT)
        throw C1Exception("C1ZadiX::SetKnot,  Parameter iNr>=MAXKNOT");
    m_nEG = 0;
    Knot &k = m_Knot[static_cast<size_t>(iNr)];
    k.use = 1;
    k.x = x;
    k.y = y;
    k.z = z;
    k.iLager = iLager;
    m_iKnotMax = std::max(m_iKnotMax, iNr);
    return C1Zadi::SetKnot(iNr, x, y, z, iLager, iKosy);
}

// Both end nodes must have been set before, because coordinates and length are taken from them
// here and not looked up later. The local copy is filled first, then the member goes to the solver
// with one section; SetQuerschnitte2Zadi can replace that by several parts.
int C1ZadiX::SetStab(int iNr, int ika, int ike, int iGelenkA, int iGelenkE, int iQuerNr) {
    const char *ort = "C1ZadiX::SetStab";
    C1Exception::ThrowIf(iNr < 0, "Parameter iNr<0", ort);
    C1Exception::ThrowIf(iNr > 1000, "Parameter iNr>=MAXFELD", ort);
    const auto inUse = [this](int k) { return k >= 0 && k < MAXKNOT && m_Knot[static_cast<size_t>(k)].use != 0; };
    C1Exception::ThrowIf(!inUse(ika), "Knot[ika].use=false", ort);
    C1Exception::ThrowIf(!inUse(ike), "Knot[ike].use=false", ort);
    const Knot &a = m_Knot[static_cast<size_t>(ika)];
    const Knot &e = m_Knot[static_cast<size_t>(ike)];
    Stab &s = m_Stab[static_cast<size_t>(iNr)];
    s.use = 1;
    s.iGelenkA = iGelenkA;
    s.iGelenkE = iGelenkE;
    s.ika = ika;
    s.ike = ike;
    s.xa = a.x;
    s.ya = a.y;
    s.za = a.z;
    s.xe = e.x;
    s.ye = e.y;
    s.ze = e.z;
    // The differences are stored without sign, which is enough for the length: (0, 0, 0) to (3, 0,
    // 4) gives 3, 0, 4 and L = 5. A direction cannot be read from them, so GetStabzugWinkelXZ
    // takes the signed differences from the nodes.
    s.dx = std::fabs(s.xe - s.xa);
    s.dy = std::fabs(s.ye - s.ya);
    s.dz = std::fabs(s.ze - s.za);
    s.L = std::sqrt(s.dx * s.dx + s.dy * s.dy + s.dz * s.dz);
    m_iStabMax = std::max(m_iStabMax, iNr);
    return C1Zadi::SetStab(iNr, ika, ike, iGelenkA, iGelenkE, iQuerNr);
}

// Walks the member numbers from iVonFeld to iBisFeld, up or down, and lays the members end to end.
// With member 3 of 4 m and member 4 of 6 m, the run 3 to 4 gives them 0 … 4 and 4 … 10; the run 4
// to 3 gives member 4 the stretch 0 … 6 and member 3 the stretch 6 … 10. Every number in between
// must be a member in use, otherwise the call throws.
int C1ZadiX::SetStabzug(int iStabzug, int iVonFeld, int iBisFeld, int iArt, const std::string &name) {
    PruefeStabzug(iStabzug, "C1ZadiX::SetStabzug, unzul. Parameter iStabzug");
    if (iVonFeld < 0 || iVonFeld > 1000)
        throw C1Exception("C1ZadiX::SetStabzug, unzul. Parameter iVonFeld");
    if (iBisFeld < 0 || iBisFeld > 1000)
        throw C1Exception("C1ZadiX::SetStabzug, unzul. Parameter iBisFeld");
    Stabzug &z = m_Stabzug[static_cast<size_t>(iStabzug)];
    // Counted before the first change as well as at the end: if the loop throws halfway, the count
    // has still moved past any sequence built from the earlier state.
    ++m_StabzugStand;
    z.richtung = iBisFeld < iVonFeld ? -1 : 1;
    z.iArt = iArt;
    z.use = 1;
    z.name = name;
    double s = 0.0;
    int anz = 0;
    for (int i = iVonFeld;; i += z.richtung) {
        const Stab &stab = m_Stab[static_cast<size_t>(i)];
        if (!stab.use)
            throw C1Exception("C1ZadiX::SetStabzug, Stab[i].use");
        z.imStab[static_cast<size_t>(i)] = 1;
        z.xa[static_cast<size_t>(i)] = s;
        s += stab.L;
        z.xe[static_cast<size_t>(i)] = s;
        z.TL = s;
        // Length and count are brought up to date with each member, so after the last one they
        // hold for the whole run.
        z.anzStab = ++anz;
        if (i == iBisFeld)
            break;
    }
    m_iStabzugMax = std::max(m_iStabzugMax, iStabzug);
    ++m_StabzugStand;
    return 1;
}

// Stores section Nr of a run. A section whose iQuer is below 1 is not stored and gives 0, leaving
// an earlier one under that number in place.
int C1ZadiX::SetQuerStabzug(int iStabzug, int Nr, const C1Quer &quer) {
    PruefeStabzug(iStabzug, "C1ZadiX::SetQuerStabzug, unzul. Parameter iStabzug");
    if (Nr < 0 || Nr >= MAXQUER)
        throw C1Exception("C1ZadiX::SetQuerStabzug, unzul. Parameter Nr");
    if (quer.iQuer < 1)
        return 0;
    m_Quer[static_cast<size_t>(iStabzug)][static_cast<size_t>(Nr)] = quer;
    // Both hold values derived from the sections and would go on answering with the old ones.
    m_TiefeStabzug.clear();
    m_QuerGemerkt.gueltig = false;
    // This is the highest number in use, not a count; SetQuerschnitte2Zadi looks at the numbers 1
    // up to it.
    m_nQuer[static_cast<size_t>(iStabzug)] = std::max(m_nQuer[static_cast<size_t>(iStabzug)], Nr);
    return 1;
}

// For each member of the run: collects cut positions, drops those too close together, looks up the
// section at the start of each part, writes it as a section record and then writes the member
// again with its parts. Run, sections and the material records must be in place before.
int C1ZadiX::SetQuerschnitte2Zadi(int iStabzug, int) {
    const char *ort = "C1ZadiX::SetQuerschnitte2Zadi";
    C1Exception::ThrowIf(iStabzug < 0 || iStabzug >= MAXSTABZUG, "unzul. Parameter iStabzug", "C1ZadiX::SetStabzug");
    const Stabzug &zug = m_Stabzug[static_cast<size_t>(iStabzug)];
    const int nQuer = m_nQuer[static_cast<size_t>(iStabzug)];
    for (int i = 0; i <= m_iStabMax; ++i) {
        if (!zug.imStab[static_cast<size_t>(i)])
            continue;
        const Stab &stab = m_Stab[static_cast<size_t>(i)];
        const double xa = zug.xa[static_cast<size_t>(i)];

        // Positions: the section starts on the member, then an equal division that has room for them.
        std::vector<double> pos;
        for (int k = 1; k <= nQuer; ++k) {
            double xl = 0.0;
            const int r =
                EinzelAufStabzug(iStabzug, i, m_Quer[static_cast<size_t>(iStabzug)][static_cast<size_t>(k)].xa, xl);
            if (r == 1 || r == -1)
                pos.push_back(xa + xl);
        }
        // Starts and division together make 40 positions, hence at most 39 parts. With n = 3
        // starts, j runs from 0 to 36 and adds 37 points at a spacing of L/36, both member ends
        // included. The limit 38 keeps the divisor 39 - n at 1 or more.
        const int n = static_cast<int>(pos.size());
        if (n <= 38) {
            for (int j = 0; j <= 39 - n; ++j)
                pos.push_back(xa + j * stab.L / (39 - n));
        } else {
            // No room for a division: the starts and both member ends.
            pos.push_back(xa);
            pos.push_back(xa + stab.L);
        }
        // The starts were added before the division points, and the filter below compares each
        // position only with the last border kept, so it needs them in rising order.
        std::sort(pos.begin(), pos.end());
        // Parts shorter than 1 mm join their neighbour, so the parts cover the member whatever its length.
        const double ende = xa + stab.L;
        // For a member from 0 to 4 m, positions 2.0 and 2.0005 leave only the border 2.0, and
        // 3.9995 is dropped for being too near the end. Start and end are set outside the filter,
        // so even a member shorter than 1 mm gets one part.
        std::vector<double> grenzen{xa};
        for (double p : pos)
            if (p - grenzen.back() > 0.001 && ende - p > 0.001)
                grenzen.push_back(p);
        grenzen.push_back(ende);

        std::vector<int> qq;
        std::vector<double> ll;
        for (size_t j = 0; j + 1 < grenzen.size(); ++j) {
            const double p = grenzen[j];
            const double q = grenzen[j + 1];
            C1Quer q1;
            C1Quer q2;
            C1Quer q3;
            int i1 = 0;
            int i2 = 0;
            int i3 = 0;
            // The section found at the start of the part stands for the whole part; q2 and q3 are
            // not used here. A place without a section ends the call with an exception.
            const int anz = GetQuerStabzug(iStabzug, p, q1, q2, q3, i1, i2, i3);
            C1Exception::ThrowIf(anz == 0, "iQuerAnz=0", ort);
            C1Exception::ThrowIf(i1 == 0, "iq1=0", ort);
            MateRec mate{};
            RecMate(&mate, q1.iMate, 2);
            // The factor 0.0001 turns cm² into m²: 300 cm² at 25 kN/m³ gives 0.75 kN per metre of
            // member.
            q1.gEigen = q1.AEigen * mate.unit_weight * 0.0001;
            C1Exception::ThrowIf(qq.size() >= static_cast<size_t>(ZADI_MABS), "iQQ[]>ZADI_MABS", ort);
            // The number runs on over all parts, members and calls, so each part gets a record of
            // its own, even where neighbouring parts have the same section.
            ++m_nQuerZadi;
            SetQuer(m_nQuerZadi, q1);
            qq.push_back(m_nQuerZadi);
            ll.push_back(q - p);
        }
        // Nodes and joints are repeated from SetStab because the member record is written anew.
        // Entry j of qq belongs to entry j of ll, and the lengths add up to the member length.
        SetStabQuerschnitte(i, stab.ika, stab.ike, stab.iGelenkA, stab.iGelenkE, static_cast<int>(qq.size()), qq.data(),
                            ll.data());
    }
    return 1;
}

void C1ZadiX::SetFeldVonStab(int iStab, int iFeld) {
    // at() throws std::out_of_range for a number outside the array; a negative one becomes a huge
    // index and is caught the same way.
    m_FeldVonStab.at(static_cast<size_t>(iStab)) = iFeld;
}

// Falls back to the member number when the number is out of range or no field was assigned, so it
// does not throw.
int C1ZadiX::GetFeldVonStab(int iStab) const {
    if (iStab < 0 || iStab >= MAXFELD)
        return iStab;
    const int f = m_FeldVonStab[static_cast<size_t>(iStab)];
    return f < 0 ? iStab : f;
}

// Places a run position relative to one member. Inside it the answer is 1 with xl measured from
// the member start, at an end it is the negative node number with xl = 0, and off the member it is
// 0. For a member from 4 to 10 m, x = 7 gives 1 and xl = 3, while x = 4 gives -ika.
int C1ZadiX::EinzelAufStabzug(int iStabzug, int iFeld, double x, double &xl) {
    PruefeStabzug(iStabzug, "C1ZadiX::EinzelAufStabzug, unzul. Parameter iStabzug");
    if (iFeld < 0 || iFeld > 1000)
        throw C1Exception("C1ZadiX::EinzelAufStabzug, unzul. Parameter iFeld");
    xl = 0.0;
    const Stabzug &zug = m_Stabzug[static_cast<size_t>(iStabzug)];
    const Stab &stab = m_Stab[static_cast<size_t>(iFeld)];
    if (!zug.use || !stab.use || !zug.imStab[static_cast<size_t>(iFeld)])
        return 0;
    const double xa = zug.xa[static_cast<size_t>(iFeld)];
    const double xe = zug.xe[static_cast<size_t>(iFeld)];
    // The ends are tested before the range, so a position that misses an end only by rounding
    // still counts as the node and not as outside the member.
    if (is_equal_rel(x, xa))
        return -stab.ika;
    if (is_equal_rel(x, xe))
        return -stab.ike;
    if (x > xe || x < xa)
        return 0;
    xl = x - xa;
    return 1;
}

// ---------------------------------------------------------------------------------------------------------------
// Queries

int C1ZadiX::Stabzug2Stab(int iStabzug, double x, int &iStab, double &xl) {
    PruefeStabzug(iStabzug, "C1ZadiX::Stabzug2Stab, unzul. Parameter iStabzug");
    // Both outputs are reset first, so on a return of 0 they hold 0 and not an earlier answer;
    // member 0 is a possible number, so only the return value tells whether one was found.
    iStab = 0;
    xl = 0.0;
    const Stabzug &zug = m_Stabzug[static_cast<size_t>(iStabzug)];
    if (x < 0.0 || x > zug.TL)
        return 0;
    // In an ordered run the binary search finds the same member as the scan below. A joint belongs
    // to the member that ends there: with borders 0, 4 and 10, x = 4 gives the first member with
    // xl = 4.
    if (const StabzugFolge &f = FolgeVonStabzug(iStabzug); f.geordnet) {
        // The members ending at or after x follow the others, the members starting at or before x come first:
        // the first of the former holds x, or none does.
        const size_t k = static_cast<size_t>(std::lower_bound(f.xe.begin(), f.xe.end(), x) - f.xe.begin());
        if (k == f.xe.size() || !(f.xa[k] <= x))
            return 0;
        iStab = f.stab[k];
        xl = x - f.xa[k];
        return 1;
    }
    // Runs whose positions do not rise with the member number are scanned, and the lowest number
    // holding x wins. If member 4 covers 0 … 6 and member 3 covers 6 … 10, x = 6 gives member 3
    // with xl = 0.
    for (int i = 0; i <= m_iStabMax; ++i) {
        if (!zug.imStab[static_cast<size_t>(i)])
            continue;
        if (zug.xa[static_cast<size_t>(i)] <= x && x <= zug.xe[static_cast<size_t>(i)]) {
            iStab = i;
            xl = x - zug.xa[static_cast<size_t>(i)];
            return 1;
        }
    }
    return 0;
}

// Lists the run's members by rising number with their start and end positions. The entry of the
// run is refilled in place, so a reference returned earlier shows the new content.
const C1ZadiX::StabzugFolge &C1ZadiX::NeueFolgeVonStabzug(int iStabzug) {
    StabzugFolge &f = m_StabzugFolge[static_cast<size_t>(iStabzug)];
    const Stabzug &zug = m_Stabzug[static_cast<size_t>(iStabzug)];
    f.stab.clear();
    f.xa.clear();
    f.xe.clear();
    f.geordnet = m_iStabMax < MAXFELD;
    for (int i = 0; i <= std::min(m_iStabMax, MAXFELD - 1); ++i) {
        const size_t s = static_cast<size_t>(i);
        if (!zug.imStab[s])
            continue;
        // The binary search needs both starts and ends that do not fall. A run set from a higher
        // to a lower number has falling positions and clears the flag, which sends Stabzug2Stab to
        // its scan.
        if (!f.stab.empty() && !(f.xa.back() <= zug.xa[s] && f.xe.back() <= zug.xe[s]))
            f.geordnet = false;
        f.stab.push_back(i);
        f.xa.push_back(zug.xa[s]);
        f.xe.push_back(zug.xe[s]);
    }
    // The count of run changes and the highest member number record the state this sequence was
    // built from; a difference in either means it is out of date.
    f.stand = m_StabzugStand;
    f.iStabMax = m_iStabMax;
    return f;
}

// Unlike Stabzug2Stab, a hit on a member end does not finish the search: only a position between
// the ends, and not equal to one within the tolerance, returns 1 with xl from the member start.
// Members are taken from number 1, and iStab keeps the caller's value when none matches.
int C1ZadiX::Stabzug2StabKnoten(int iStabzug, double x, int &iStab, double &xl) {
    for (int i = 1; i <= m_iStabMax; ++i) {
        PruefeStabzug(iStabzug, "C1ZadiX::EinzelAufStabzug, unzul. Parameter iStabzug");
        if (i > 1000)
            throw C1Exception("C1ZadiX::EinzelAufStabzug, unzul. Parameter iFeld");
        xl = 0.0;
        const Stabzug &zug = m_Stabzug[static_cast<size_t>(iStabzug)];
        if (!zug.imStab[static_cast<size_t>(i)])
            continue;
        const Stab &stab = m_Stab[static_cast<size_t>(i)];
        const double xa = zug.xa[static_cast<size_t>(i)];
        const double xe = zug.xe[static_cast<size_t>(i)];
        int k = -1;
        if (is_equal_rel(x, xa))
            k = stab.ika;
        else if (is_equal_rel(x, xe))
            k = stab.ike;
        if (k >= 0) {
            if (k > 0) {
                iStab = i;
                xl = m_Knot[static_cast<size_t>(std::min(k, MAXKNOT - 1))].x;
            }
            continue;
        }
        if (xa <= x && x <= xe) {
            iStab = i;
            xl = x - xa;
            return 1;
        }
    }
    return 0;
}

double C1ZadiX::GetTL(int iStabzug) {
    PruefeStabzug(iStabzug, "C1ZadiX::GetTL, unzul. Parameter iStabzug");
    return m_Stabzug[static_cast<size_t>(iStabzug)].TL;
}

// The direction of the lowest-numbered member stands for the whole run, so the angles describe a
// run only as far as it is straight. Angles are in radians and a0 is always 0.
void C1ZadiX::GetStabzugWinkelXZ(int iStabzug, double &a0, double &alpha, double &beta) {
    const char *ort = "C1ZadiX::GetStabzugWinkelXZ";
    C1Exception::ThrowIf(iStabzug < 0 || iStabzug >= MAXSTABZUG, "Parameter iStabzug", ort);
    const Stabzug &zug = m_Stabzug[static_cast<size_t>(iStabzug)];
    C1Exception::ThrowIf(!zug.use, "stabzug.use=false", ort);
    int erster = -1;
    for (int i = 0; i < MAXFELD && erster < 0; ++i)
        if (zug.imStab[static_cast<size_t>(i)])
            erster = i;
    C1Exception::ThrowIf(erster < 0, "kein Feld vorhanden", ort);
    const Stab &s = m_Stab[static_cast<size_t>(erster)];
    const Knot &a = m_Knot[static_cast<size_t>(s.ika)];
    const Knot &b = m_Knot[static_cast<size_t>(s.ike)];
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double dz = b.z - a.z;
    a0 = 0.0;
    if (m_iSystemTyp == 1) {
        // In the plane frame only x and z count. With dx = 4 and dz = -3, atan2 gives -0.6435 and
        // alpha becomes 0.6435. A member without extent in both gets 0.
        alpha = dx == 0.0 && dz == 0.0 ? 0.0 : -std::atan2(dz, dx);
        beta = 0.0;
    } else {
        // The clamp keeps the quotient within the domain of asin, which rounding could leave for a
        // member along z and which would give NaN.
        alpha = s.L > 0.0 ? -std::asin(std::clamp(dz / s.L, -1.0, 1.0)) : 0.0;
        beta = dx == 0.0 && dy == 0.0 ? 0.0 : std::atan2(dy, dx);
    }
}

// Compares x with the member ends by rising number and takes the first hit, not the nearest, so
// tol should stay well below the member lengths. The comparison is strict, hence tol = 0 finds
// nothing; 0 means no node.
int C1ZadiX::GetiKnotVonX(int iStabzug, double x, double tol) {
    PruefeStabzug(iStabzug, "C1ZadiX::GetiKnotVonX, unzul. Parameter iStabzug");
    const Stabzug &zug = m_Stabzug[static_cast<size_t>(iStabzug)];
    if (!zug.use)
        return 0;
    for (int i = 1; i <= 1000; ++i) {
        if (!zug.imStab[static_cast<size_t>(i)])
            continue;
        if (std::fabs(x - zug.xa[static_cast<size_t>(i)]) < tol)
            return m_Stab[static_cast<size_t>(i)].ika;
        if (std::fabs(x - zug.xe[static_cast<size_t>(i)]) < tol)
            return m_Stab[static_cast<size_t>(i)].ike;
    }
    return 0;
}

// Gives -1 for a member not in use or in no run. If several runs hold it, the lowest run number
// wins.
int C1ZadiX::GetiStabzugFromStab(int iStab) {
    if (iStab < 0 || iStab > 1000)
        throw C1Exception("C1ZadiXX::GetiStabzugFromStab; Parameter iStab");
    if (!m_Stab[static_cast<size_t>(iStab)].use)
        return -1;
    for (int z = 0; z <= m_iStabzugMax && z < MAXSTABZUG; ++z)
        if (m_Stabzug[static_cast<size_t>(z)].imStab[static_cast<size_t>(iStab)])
            return z;
    return -1;
}

// With richtung 1 the answer is the following node, with 2 the preceding one, otherwise -1. For
// the sequence 1, 2, 3 node 2 gives 3 or 1, and node 1 has no predecessor and gives -1. The
// sequence follows rising member numbers, also in a run that was set downwards.
int C1ZadiX::NextKnotInStabzug(int iStabzug, int iKnot, int richtung) {
    PruefeStabzug(iStabzug, "C1ZadiX::NextKnotInStabzug, unzul. Parameter iStabzug");
    const Stabzug &zug = m_Stabzug[static_cast<size_t>(iStabzug)];
    // The chain's node sequence: the first member's start node, then every member's end node. The answer is the
    // neighbour of the first place iKnot takes in it, read on the way.
    int vorher = -1;
    bool gefunden = false;
    int ergebnis = -1;
    // Returns true once the answer is settled. The predecessor is known when iKnot is met; the
    // successor needs one more visit, and if none comes the method ends with -1.
    const auto besuche = [&](int k) {
        if (gefunden) {
            ergebnis = richtung == 1 ? k : -1;
            return true;
        }
        if (k == iKnot) {
            gefunden = true;
            if (richtung != 1) {
                ergebnis = richtung == 2 ? vorher : -1;
                return true;
            }
        }
        vorher = k;
        return false;
    };
    bool erster = true;
    for (int i = 1; i <= m_iStabMax; ++i) {
        if (!zug.imStab[static_cast<size_t>(i)])
            continue;
        const Stab &s = m_Stab[static_cast<size_t>(i)];
        // Only the first member adds its start node; the others are taken to start where the one
        // before ended, and adding that node again would make it its own neighbour.
        if (erster && besuche(s.ika))
            return ergebnis;
        erster = false;
        if (besuche(s.ike))
            return ergebnis;
    }
    return -1;
}

// A member whose two ends are at the same node counts once.
int C1ZadiX::GetAnzStabAnKnoten(int iKnot) {
    int n = 0;
    for (int i = 1; i <= m_iStabMax; ++i)
        if (m_Stab[static_cast<size_t>(i)].ika == iKnot || m_Stab[static_cast<size_t>(i)].ike == iKnot)
            ++n;
    return n;
}

// Reads the spring from the joint type record of the node. A node not in use or a record that
// cannot be read gives 0, the same as a free direction, while numbers out of range throw.
double C1ZadiX::GetAuflFeder(int iKnot, int iRichtung) {
    if (iRichtung < 0 || iRichtung > 5)
        throw C1Exception("C1ZadiX::GetAuflFeder, unzul. Parameter iAuflRichtg");
    if (iKnot < 0 || iKnot >= MAXKNOT)
        throw C1Exception("C1ZadiX::GetAuflFeder, unzul. Parameter iKnot");
    // In the plane frame only directions 0, 2 and 4 can hold a node; the others give 0 whatever
    // the record contains.
    if (m_iSystemTyp == 1 && (iRichtung == 1 || iRichtung == 3 || iRichtung == 5))
        return 0.0;
    const Knot &k = m_Knot[static_cast<size_t>(iKnot)];
    if (!k.use)
        return 0.0;
    GeleRec gele{};
    if (RecGele(&gele, k.iLager, 2) == 0)
        return 0.0;
    return gele.spring[iRichtung];
}

int C1ZadiX::GetAuflagerTyp(int iKnot, int iRichtung) {
    if (iKnot < 0 || iKnot >= MAXKNOT || !m_Knot[static_cast<size_t>(iKnot)].use)
        return 0;
    // The magnitude decides, so a negative spring value counts as a support too: -1 holds the
    // direction, 0.5 does not.
    if (std::fabs(GetAuflFeder(iKnot, iRichtung)) < 0.9)
        return 0;
    return IsInnenAuflager(iKnot, iRichtung) ? 2 : 1;
}

bool C1ZadiX::IsAuflager(int iKnot) {
    if (iKnot < 0 || iKnot >= MAXKNOT || !m_Knot[static_cast<size_t>(iKnot)].use)
        return false;
    // Only directions 0 to 2 are looked at; a node held in directions 3 to 5 alone is no support
    // here.
    for (int r = 0; r < 3; ++r)
        if (std::fabs(GetAuflFeder(iKnot, r)) >= 0.9)
            return true;
    return false;
}

bool C1ZadiX::IsXImAuflagerbereich(int iStabzug, double x, double &xl, double &xr, int richtung) {
    // The shear design of a location asks this for every state: while kept, the answer for the last place is given
    // again. The members and governing sections stay once the model is filled.
    const int dir = richtung == 2 ? 2 : 1;
    // Each direction has its own place, so asking both in turn does not push out the other's
    // answer.
    AuflagerbereichGemerkt::Bereich &b = m_AuflagerbereichGemerkt.bereich[static_cast<size_t>(dir - 1)];
    const bool merken = m_AuflagerbereichGemerkt.an;
    // The position is compared bit by bit, so only exactly the same x is answered from memory;
    // even a difference from rounding is worked out anew.
    if (merken && b.gueltig && b.iStabzug == iStabzug && std::memcmp(&b.x, &x, sizeof x) == 0) {
        // Off the members xl and xr stay as the caller had them, just as when the answer is worked
        // out below.
        if (!b.aufStab)
            return false;
        xl = b.xl;
        xr = b.xr;
        return b.drin;
    }
    int iStab = 0;
    double xs = 0.0;
    const bool aufStab = Stabzug2Stab(iStabzug, x, iStab, xs);
    if (aufStab) {
        xl = GetXAnschnitt(iStabzug, iStab, true, dir);
        xr = GetXAnschnitt(iStabzug, iStab, false, dir);
    }
    // The limits belong to the support region: with xl = 0.2 and xr = 3.8, x = 0.2 gives true and
    // x = 2 gives false. They are compared with x and so must be run positions, not distances on
    // the member.
    const bool drin = aufStab && !(xl < x && x < xr);
    if (merken)
        b = {true, iStabzug, x, aufStab, drin, aufStab ? xl : 0.0, aufStab ? xr : 0.0};
    return drin;
}

int C1ZadiX::GetQuerStabzugX(int iStabzug, double x, C1Quer &q1, C1Quer &q2, int &i1, int &i2) {
    C1Quer q3;
    int i3 = 0;
    return GetQuerStabzug(iStabzug, x, q1, q2, q3, i1, i2, i3);
}

// Number 1 to 3 picks one of the partial sections at x; number 0 passes the check and gives a
// default section. The result is written to out, and the returned reference is out itself.
C1Quer &C1ZadiX::GetQuer(C1Quer &out, int iStabzug, double x, int iQuerNr) {
    PruefeStabzug(iStabzug, "C1ZadiX::GetQuer, unzul. Parameter iStabzug");
    if (iQuerNr < 0 || iQuerNr > 3)
        throw C1Exception("C1ZadiX::GetQuer, unzul. Parameter iQuerNr");
    // The section kept for x is the first partial section, and the only one.
    int nr = 0;
    uint64_t stand = 0;
    if (const C1Quer *gemerkt = GemerkterQuer(iStabzug, x, nr, stand)) {
        if (iQuerNr == 1)
            out = *gemerkt;
        else
            out = C1Quer();
        return out;
    }
    C1Quer q[3];
    int i[3] = {0, 0, 0};
    GetQuerStabzug(iStabzug, x, q[0], q[1], q[2], i[0], i[1], i[2]);
    out = iQuerNr == 0 ? C1Quer() : q[iQuerNr - 1];
    return out;
}
