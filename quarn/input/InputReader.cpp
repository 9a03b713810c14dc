#include "quarn/input/InputReader.h"

#include "platform/InputText.h"
#include "quarn/analysis/Helpers.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/DocumentWrappers.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/base/Localisation.h"
#include "quarn/base/Messages.h"
#include "quarn/base/Stages.h"
#include "quarn/base/Utilities.h"
#include "quarn/input/LoadTransfer.h"
#include "quarn/analysis/SectionRecords.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace quarn {
namespace {

constexpr int kMaxSpans = 20;
constexpr int kMaxSupports = 21;
constexpr int kMaxActions = 20;
constexpr int kMaxActionElements = 17;
constexpr int kMaxPsiRows = 30;
constexpr int kMaxBewe = 20;
constexpr int kMaxLoecher = 50;
constexpr int kMaxFatigueActions = 20;

// Walks the children of that name: first child, then next sibling of the same name.
template <class F> void ForEachChild(int parent, std::string_view name, F &&visit) {
    if (parent <= 0)
        return;
    for (int child = ID_FINDFIRSTCHILD(parent, name); child > 0; child = ID_FINDNEXTCHILD(child, name))
        visit(child);
}

int Child(int parent, std::string_view name) {
    return parent > 0 ? ID_FINDFIRSTCHILD(parent, name) : 0;
}

// A number field that holds a text which is no number stops the run; the document layer would read it as 0 or as
// its leading digits.
void CheckNumber(int element, std::string_view key) {
    const std::string fault = plat::NumberFault(element, std::string(key).c_str());
    if (!fault.empty())
        MELDSTOP2(fault);
}

double Double(int element, std::string_view key) {
    CheckNumber(element, key);
    return DD_GETDOUBLE(element, key);
}

float Real(int element, std::string_view key) {
    return static_cast<float>(Double(element, key));
}

int Int(int element, std::string_view key) {
    CheckNumber(element, key);
    return ID_GETINT(element, key);
}

// A value as a message shows it.
std::string Num(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// An input value the run cannot take: one line with the place and the value.
[[noreturn]] void InputStop(const std::string &text) {
    MELDSTOP("Fehler in Eingabedatei: " + text);
}

// A code read from the document must be one of the codes the run knows; the value + 1 is formed only then.
int Code(int element, std::string_view key, int lowest, int highest, const std::string &place) {
    const int value = Int(element, key);
    if (value < lowest || value > highest)
        InputStop(place + ": " + std::string(key) + " = " + std::to_string(value) + " (zulässig " +
                  std::to_string(lowest) + " bis " + std::to_string(highest) + ")");
    return value;
}

// The value + 1 for codes counted from 0; the largest int stays as it is instead of overflowing.
int PlusOne(int value) {
    return value < std::numeric_limits<int>::max() ? value + 1 : value;
}

// Positions along the beam compare with a tolerance of 1 mm.
constexpr float kTolerance = 0.001f;
// Section dimensions beyond 10 m [cm] and load values beyond 1e7 [kN, kN/m, kNm] are no beam's.
constexpr float kMaxDimension = 1000.0f;
constexpr float kMaxLoadValue = 1.0e7f;

int Trunc(double value) {
    return static_cast<int>(std::trunc(value));
}

// Option readers: an absent attribute keeps the default of the field.
template <class T> void KeepOrReal(int element, std::string_view key, T &field) {
    if (ID_GETTYPE(element, key) != 0)
        field = static_cast<T>(Double(element, key));
}

template <class T> void KeepOrInt(int element, std::string_view key, T &field) {
    if (ID_GETTYPE(element, key) != 0)
        field = static_cast<T>(Int(element, key));
}

void CheckActionNumber(int a) {
    if (a < 1 || a > kMaxActions)
        MELDSTOP1(25, "Einwirkungs-Nr. zu hoch");
}

// The same check for a number of the document, whose place and key the message names.
void CheckActionNumber(int a, const std::string &place, const char *key) {
    if (a < 1 || a > kMaxActions)
        MELDSTOP(MessageText(25, "Einwirkungs-Nr. zu hoch") + ": " + place + ": " + key + " = " + std::to_string(a) +
                 " (1 bis " + std::to_string(kMaxActions) + ")");
}

// Step 2 and 3: root, header and code variant.
void ReadHeader(int root, int input) {
    auto &ls = blk::LASTSTEU;
    ls.NORMVAR = 1;
    blk::EINGABE.VERSION = Real(root, "version");
    blk::SUSIMODELL.NPAGE = Int(input, "nPage");
    blk::STEUERUNG.FREETEXT = SD_GETSTRING(input, "freeText", 72);

    const int info = Child(root, "info");
    if (info <= 0)
        return;
    const int norm = Int(info, "norm");
    ls.LAND = PlusOne(Int(info, "laendercode"));
    switch (norm) {
    case 0:
        ls.NORMVAR = 2;
        ls.LAND = 0;
        break;
    case 12:
        ls.NORMVAR = 3;
        break;
    case 29:
        ls.NORMVAR = 4;
        break;
    case 30:
        ls.NORMVAR = 5;
        break;
    default:
        ls.NORMVAR = 1;
        break;
    }
}

// Step 5: the concrete's properties by short name.
void ReadConcrete(int mate) {
    auto &qm = blk::QUERMATE;
    const int beton = Child(mate, "beton");
    if (beton > 0) {
        const std::string kat = SD_GETSTRING(beton, "unterkategorie", 256);
        qm.BETONKAT = kat.substr(0, 1);
    }
    const int objekt = Child(beton, "Objekt");
    if (objekt > 0)
        qm.BETONNAME = SD_GETSTRING(objekt, "Name", 24);
    float gammaCgf = 0.0f, gammaCaf = 0.0f;
    bool haveCgf = false, haveCaf = false;
    ForEachChild(objekt, "Eigenschaft", [&](int e) {
        const std::string name = SD_GETSTRING(e, "Kurzname", 32);
        const float value = Real(e, "Wert01");
        const struct {
            const char *key;
            float *field;
        } table[] = {{"fck", &qm.FCK},
                     {"fctm", &qm.FCTM},
                     {"tau_cm", &qm.TAU},
                     {"tau_cd", &qm.TAU},
                     {"epsilon_c1u", &qm.EPSILON_C1U},
                     {"Ecm", &qm.ECM},
                     {"gamma_cg", &qm.GAMMA_CG},
                     {"gamma_ca", &qm.GAMMA_CA},
                     {"gamma_cgu", &qm.GAMMA_CGU},
                     {"gamma_cau", &qm.GAMMA_CAU},
                     {"alpha_t", &qm.ALPHA_T},
                     {"gamma", &qm.GAMMA},
                     {"rho", &qm.RHO}};
        for (const auto &entry : table)
            if (ICOMPARE(name, entry.key) == 1)
                *entry.field = value;
        if (ICOMPARE(name, "gamma_cgf") == 1) {
            gammaCgf = value;
            haveCgf = true;
        }
        if (ICOMPARE(name, "gamma_caf") == 1) {
            gammaCaf = value;
            haveCaf = true;
        }
    });
    qm.GAMMA_CG_ORTBETON = qm.GAMMA_CG;
    qm.GAMMA_CA_ORTBETON = qm.GAMMA_CA;
    // Precast parts take their own factors; without them the normal ones stay.
    if (blk::LASTSTEU.FERTIGTEIL == 1) {
        if (haveCgf)
            qm.GAMMA_CG = gammaCgf;
        if (haveCaf)
            qm.GAMMA_CA = gammaCaf;
    }
}

struct SteelFields {
    FixedText<24> &name;
    float &fyk, &ftk, &es, &epsYd, &epsZul;
    int16_t &duk;
    float &gammaSg, &gammaSa;
};

void ReadSteel(int mate, std::string_view element, SteelFields f) {
    const int objekt = Child(Child(mate, element), "Objekt");
    if (objekt > 0)
        f.name = SD_GETSTRING(objekt, "Name", 24);
    ForEachChild(objekt, "Eigenschaft", [&](int e) {
        const std::string name = SD_GETSTRING(e, "Kurzname", 32);
        if (ICOMPARE(name, "duk") == 1)
            f.duk = static_cast<int16_t>(Int(e, "Wert01"));
        const struct {
            const char *key;
            float *field;
        } table[] = {{"fyk", &f.fyk},
                     {"ftk", &f.ftk},
                     {"E", &f.es},
                     {"epsilon_yd", &f.epsYd},
                     {"epsilon_szul", &f.epsZul},
                     {"gamma_sg", &f.gammaSg},
                     {"gamma_sa", &f.gammaSa}};
        for (const auto &entry : table)
            if (ICOMPARE(name, entry.key) == 1)
                *entry.field = Real(e, "Wert01");
    });
}

// Strengths the design codes tabulate [MN/m²]: concrete C12/15 .. C100/115 (DIN 1045-1, Table 9; SIA 262,
// Table 3) or .. C90/105 (EN 1992-1-1, Table 3.1); reinforcing steel BSt 500 (DIN 1045-1, Table 11), 400 .. 600
// (EN 1992-1-1, 3.2.2 (3)), 400 .. 700 for the other variants.
void CheckStrengths() {
    const auto &qm = blk::QUERMATE;
    const int variant = blk::LASTSTEU.NORMVAR;
    const float fckMax = variant == 2 ? 90.0f : 100.0f;
    const float fykMin = variant == 1 ? 500.0f : 400.0f;
    const float fykMax = variant == 1 ? 500.0f : (variant == 2 ? 600.0f : 700.0f);
    const auto range = [](float lo, float hi) {
        return lo == hi ? Num(lo) + " MN/m²" : Num(lo) + " bis " + Num(hi) + " MN/m²";
    };
    if (!(qm.FCK >= 12.0f - 1e-4f && qm.FCK <= fckMax + 1e-4f))
        InputStop("Kapitel mate, Beton " + qm.BETONNAME.Trimmed() + ": fck = " + Num(qm.FCK) + " MN/m² (" +
                  range(12.0f, fckMax) + ")");
    const struct {
        const char *title;
        std::string name;
        float fyk;
    } steels[] = {{"Biegebewehrung", qm.STAHLNAME.Trimmed(), qm.FYK},
                  {"Schubbewehrung", qm.STAHLNAME_S.Trimmed(), qm.FYK_S}};
    for (const auto &st : steels)
        if (!(st.fyk >= fykMin - 1e-4f && st.fyk <= fykMax + 1e-4f))
            InputStop(std::string("Kapitel mate, ") + st.title + " " + st.name + ": fyk = " + Num(st.fyk) + " MN/m² (" +
                      range(fykMin, fykMax) + ")");
}

void ReadMaterials(int mate) {
    auto &qm = blk::QUERMATE;
    ReadConcrete(mate);
    ReadSteel(mate, "stahl_biegebewehrung",
              {qm.STAHLNAME, qm.FYK, qm.FTK, qm.ES, qm.EPSILON_YD, qm.EPSILON_SZUL, qm.DUK, qm.GAMMA_SG, qm.GAMMA_SA});
    ReadSteel(mate, "stahl_schubbewehrung",
              {qm.STAHLNAME_S, qm.FYK_S, qm.FTK_S, qm.ES_S, qm.EPSILON_YD_S, qm.EPSILON_SZUL_S, qm.DUK_S, qm.GAMMA_SG_S,
               qm.GAMMA_SA_S});
    if (blk::LASTSTEU.NORMVAR == 4) {
        qm.GAMMA_SA = 1.3f;
        qm.GAMMA_SA_S = 1.3f;
    }
    CheckStrengths();
}

// Column data of one side are kept only when modulus, second moment of area and height are all positive.
void CompleteColumn(float &emod, float &iy, float &h) {
    if (!(emod > 0.0f && iy > 0.0f && h > 0.0f))
        emod = iy = h = 0.0f;
}

// The end condition of a column is a share in percent.
double ColumnCondition(int sd, std::string_view key, const std::string &place) {
    const double value = Double(sd, key);
    if (!(value >= 0.0 && value <= 100.0))
        InputStop(place + ": " + std::string(key) + " = " + Num(value) + " (0 bis 100)");
    return value;
}

void ReadSupport(int support, AUFLAGERSATZ &a, const std::string &place) {
    // Support type codes 0 no vertical support, 1 masonry, 2 concrete direct, 3 concrete indirect.
    a.ART = Code(support, "art", -1, 2, place) + 1;
    a.BREITE = Real(support, "breite");
    a.CZ = Real(support, "cz");
    a.CMY = Real(support, "cmy");
    const int cmyType = Code(support, "cmy_type", 0, 2, place);
    const int sd = Child(support, "SDcmy");
    if (sd > 0 && cmyType == 2) {
        if (Int(sd, "bEnableOben") > 0) {
            a.OGRAD = static_cast<int16_t>(Trunc(ColumnCondition(sd, "ograd", place)));
            a.OIY = static_cast<float>(Double(sd, "oIy") * 1e8);
            a.OH = Real(sd, "oh");
            a.OEMOD = Real(sd, "oemod");
        }
        if (Int(sd, "bEnableUnten") > 0) {
            a.UGRAD = static_cast<int16_t>(Trunc(ColumnCondition(sd, "ugrad", place)));
            a.UIY = static_cast<float>(Double(sd, "uIy") * 1e8);
            a.UH = Real(sd, "uh");
            a.UEMOD = Real(sd, "uemod");
        }
        CompleteColumn(a.OEMOD, a.OIY, a.OH);
        CompleteColumn(a.UEMOD, a.UIY, a.UH);
    }

    // Vertical restraint: a value that is neither about 0 nor about -1 nor at least 0.1 counts as free.
    a.CZART = 0;
    if (CIRCA(a.CZ, 0.0f))
        a.CZART = 0;
    if (CIRCA(a.CZ, -1.0f))
        a.CZART = 1;
    if (a.CZ >= 0.1f)
        a.CZART = 2;
    if (a.CZART == 0)
        a.ART = 0;

    a.CMYART = 0;
    if (CIRCA(a.CMY, 0.0f))
        a.CMYART = 0;
    if (CIRCA(a.CMY, -1.0f))
        a.CMYART = 1;
    if (a.CMY >= 0.1f)
        a.CMYART = 2;
    if (cmyType == 1)
        a.CMYART = 3;
    if (cmyType == 2)
        a.CMYART = 4;
    if (cmyType > 0 && a.CMY <= 0.001f)
        a.CMYART = 0;
    // A degree of fixity in percent arrives negated; system set-up turns it into a spring.
    if (a.CMY < -1.01f && (cmyType == 0 || cmyType == 1)) {
        a.CMYART = 3;
        a.CMY = std::fabs(a.CMY);
    }
}

// Step 6: spans and supports; the running length is the beam length.
float ReadSystem(int system) {
    auto &st = blk::STEUERUNG;
    auto &in = blk::EINGABE;
    st.NFELD = -1;
    in.NAUFL = 0;
    float running = 0.0f;
    ForEachChild(system, "field", [&](int field) {
        st.NFELD += 1;
        const int j = st.NFELD;
        if (j > kMaxSpans)
            MELDSTOP1(5, "zuviele Felder");
        if (j >= 1) {
            in.FELD(j).XA = running;
            in.FELD(j).L = Real(field, "length");
            running += in.FELD(j).L;
            // System set-up divides by the length.
            if (!(in.FELD(j).L >= 0.001f))
                MELDSTOP(MessageText(18, "unzulässiges System") + ": Kapitel system, Feld " + std::to_string(j) +
                         ": Länge = " + Num(in.FELD(j).L) + " m (mindestens 0.001 m)");
        }
        const int support = Child(field, "support");
        if (support <= 0)
            return;
        if (in.NAUFL + 1 > kMaxSupports)
            MELDSTOP1(6, "zuviele Knoten");
        in.NAUFL += 1;
        ReadSupport(support, in.AUFL(in.NAUFL), "Kapitel system, Auflager " + std::to_string(in.NAUFL));
    });
    if (in.NAUFL >= 1)
        st.XAUFL(1) = 0.0f;
    for (int j = 1; j <= in.NAUFL - 1; ++j) {
        st.IAUFL_L(j) = j;
        st.IAUFL_R(j) = j + 1;
        st.XAUFL(j + 1) = st.XAUFL(j) + in.FELD(j).L;
    }
    // A support is narrower than each span beside it.
    for (int k = 1; k <= in.NAUFL; ++k) {
        const float width = in.AUFL(k).BREITE;
        const std::string place =
            ": Kapitel system, Auflager " + std::to_string(k) + ", breite = " + Num(width) + " cm";
        if (width < 0.0f)
            InputStop("Auflagerbreite" + place + " (darf nicht negativ sein)");
        for (int j : {k - 1, k}) {
            if (j < 1 || j > in.NAUFL - 1)
                continue;
            if (width / 100.0f >= in.FELD(j).L)
                MELDSTOP("Auflagerbreite zu groß" + place + " (Stützweite von Feld " + std::to_string(j) + ": " +
                         Num(in.FELD(j).L) + " m)");
        }
    }
    return running;
}

// Depth of a section [cm] by its type, for the check of the given reinforcement's distances.
float SectionDepth(int type, const std::array<float, 12> &p) {
    switch (type) {
    case 3:
        return p[1] + p[4] + p[6];
    case 4:
        return p[4];
    default:
        return p[1];
    }
}

// Greatest depth of the sections read; the given reinforcement lies inside it.
float g_greatestDepth = 0.0f;

// The dimensions a section type needs are positive, the others not negative, and none beyond 10 m.
void CheckSection(int type, const std::array<float, 12> &p, const std::string &place) {
    if (type < 0 || type > 4)
        MELDSTOP("Querschnittstyp " + std::to_string(type) + " wird nicht unterstützt (Kapitel querschnitte, " + place +
                 ")");
    const std::string fault = place + " ist unzulässig: ";
    // Values that are dimensions by type, and those of them that must be positive.
    struct Need {
        int count;
        std::vector<int> positive;
    };
    const Need needs[] = {{2, {0, 1}}, {5, {0, 1, 3}}, {6, {0, 1}}, {8, {3}}, {5, {4}}};
    const Need &need = needs[type];
    for (int k = 0; k < need.count; ++k) {
        const float v = p[static_cast<size_t>(k)];
        const bool mustBePositive = std::find(need.positive.begin(), need.positive.end(), k) != need.positive.end();
        // A flange width of 0 or less asks for the effective width to be computed.
        const bool flangeWidth = type == 1 && k == 2;
        const bool wrong = mustBePositive ? !(v > 0.0f) : (!flangeWidth && v < 0.0f);
        if (wrong || v > kMaxDimension)
            MELDSTOP(fault + "value" + std::to_string(k) + " = " + Num(v) + " cm (" +
                     (mustBePositive ? "größer als 0" : "nicht negativ") + " und höchstens " + Num(kMaxDimension) +
                     " cm)");
    }
    const float depth = SectionDepth(type, p);
    if (!(depth > 0.0f))
        MELDSTOP(fault + "Querschnittshöhe = " + Num(depth) + " cm (muss größer als 0 sein)");
    if (type == 1 && p[3] + p[4] >= p[1])
        MELDSTOP(fault + "Plattendicke + Voutenhöhe = " + Num(p[3] + p[4]) + " cm ist nicht kleiner als die Höhe " +
                 Num(p[1]) + " cm");
    g_greatestDepth = std::max(g_greatestDepth, depth);
}

// Step 7: one record per section element, then the flange widths.
void ReadSections(int querschnitte, float beamLength) {
    auto &in = blk::EINGABE;
    in.NQUER = 0;
    blk::SUSIMODELL.IQUERA = 1;
    g_greatestDepth = 0.0f;
    ForEachChild(querschnitte, "quer", [&](int quer) {
        in.NQUER += 1;
        std::array<float, 12> p{};
        for (int k = 0; k < 12; ++k)
            p[static_cast<size_t>(k)] = Real(quer, "value" + std::to_string(k));
        CheckSection(Int(quer, "type"), p, "Querschnitt " + std::to_string(in.NQUER));
        const QUERSATZ record = QuerRecordFromInput(Int(quer, "type"), Real(quer, "x"), Real(quer, "l"), p);
        WriteQuerRecord(blk::SUSIMODELL.IQUERA + in.NQUER - 1, record);
    });
    CHECK_PLATTENBALKEN(in.NQUER, beamLength);
    blk::SUSIMODELL.IQUERE = in.NQUER + blk::SUSIMODELL.IQUERA;
}

// Class of an action from its group index: 1 permanent, 2 variable divided by span, 3 variable as one, 4
// accidental. An index no rule covers counts as variable, divided (the conservative reading).
int ActionClass(int version, int grp, int ns, int &kat) {
    int c = 2;
    if (version > 0) {
        kat += 1;
        if (grp == 0)
            c = 1;
        if (grp == 1)
            c = 2;
        if (ns % 2 != 0)
            c = 3;
        if (grp == 3)
            c = 4;
        if (grp == 5)
            c = 1;
        if (c == 1 || c == 4)
            kat = 0;
    } else {
        if (grp == 0)
            c = 1;
        if (grp > 0 && grp <= 5)
            c = 2;
        if (grp >= 13)
            c = 4;
        if (ns % 2 != 0)
            c = 3;
    }
    return c;
}

// Step 8; the highest action number read.
int ReadActions(int lastUeberlagerung) {
    auto &ew = blk::EINWIRKUNG;
    const int version = Int(lastUeberlagerung, "version");
    int count = 0;
    int highest = 0;
    ForEachChild(Child(lastUeberlagerung, "einwirkungen"), "einwirkung", [&](int e) {
        if (++count > kMaxActionElements)
            MELDSTOP("zuviele Einwirkungen");
        const int a = Int(e, "einw");
        CheckActionNumber(a, "Kapitel lastUeberlagerung, Einwirkung " + std::to_string(count), "einw");
        highest = std::max(highest, a);
        // The category selects a row of combination factors; the new format counts it from 0.
        int kat = Code(e, "indexKategorie", 0, version > 0 ? kMaxPsiRows - 1 : kMaxPsiRows,
                       "Kapitel lastUeberlagerung, Einwirkung " + std::to_string(count));
        const int grp = Int(e, "indexGruppeHHHH");
        const int ns = Int(e, "einwNichtAufteilen");
        ew.DESC(a) = SD_GETSTRING(e, "desc", 128);
        ew.ALTGRUPPE(a) = Int(e, "alternativgruppe");
        if (ew.ALTGRUPPE(a) > 2)
            MELDSTOP("zuviele Alternativgruppen werden vorgegeben");
        const int c = ActionClass(version, grp, ns, kat);
        ew.ART(a) = c == 1 ? "G" : (c == 4 ? "A" : "Q");
        ew.NICHTAUFTEILEN(a) = (c == 3 || c == 4) ? 1 : 0;
        ew.KATEGORIE(a) = std::max(kat, 1);
        ew.BRAND(a) = 0;
    });
    return highest;
}

// Step 9: partial factors and the rows of combination factors.
void ReadFactors(int lastUeberlagerung) {
    const int version = Int(lastUeberlagerung, "version");
    const int sb = Child(lastUeberlagerung, "sicherheitsbeiwerte");
    auto &nw = blk::NACHWEISE;
    KeepOrReal(sb, "gamma_g_unguenstig", nw.GAMMA_G_UNGUENSTIG);
    KeepOrReal(sb, "gamma_g_guenstig", nw.GAMMA_G_GUENSTIG);
    KeepOrReal(sb, "gamma_q_unguenstig", nw.GAMMA_Q_UNGUENSTIG);
    KeepOrReal(sb, "gamma_q_guenstig", nw.GAMMA_Q_GUENSTIG);
    KeepOrReal(sb, "gamma_a", nw.GAMMA_A);
    KeepOrReal(sb, "gamma_g_sup", nw.GAMMA_G_SUP);
    KeepOrReal(sb, "gamma_g_inf", nw.GAMMA_G_INF);
    auto &st = blk::STEUERUNG;
    int k = 0;
    ForEachChild(sb, "kombinationsbeiwerte", [&](int e) {
        ++k;
        const int row = version > 0 ? k : k - 1;
        if (row < 1)
            return;
        if (row > kMaxPsiRows)
            MELDSTOP("zuviele Kombinationsbeiwerte: höchstens " + std::to_string(kMaxPsiRows) + " möglich");
        st.PSI0(row) = Real(e, "psi0");
        st.PSI1(row) = Real(e, "psi1");
        st.PSI2(row) = Real(e, "psi2");
    });
}

LASTSATZ &NewLoadRecord() {
    auto &in = blk::EINGABE;
    if (in.NLAST + 1 > MaxInputLoads())
        MELDSTOP("zuviele Lasten: höchstens " + std::to_string(MaxInputLoads()) + " Lasten möglich");
    in.NLAST += 1;
    LASTSATZ &rec = in.LAST(in.NLAST);
    rec = LASTSATZ{};
    return rec;
}

struct LoadKind {
    int art;
    int16_t kind;
    int16_t tors;
};
constexpr LoadKind kLoadKinds[] = {{0, 1, 0}, {1, 2, 0}, {2, 3, 0}, {3, 4, 0}, {4, 6, 0},
                                   {5, 7, 0}, {6, 1, 1}, {7, 2, 1}, {9, 5, 1}, {10, 5, 0}};

// A load's span or support exists, and the load lies on the beam: its start within its span (or, given from
// the span's start as a negative value, on the beam), its length not negative and its end on the beam; a line
// load may run on into the next spans. A span number one above the last span is the beam's end.
void CheckLoadPlace(const LASTSATZ &rec, const std::string &place, float beamLength) {
    const auto &in = blk::EINGABE;
    const auto &st = blk::STEUERUNG;
    const int spans = in.NAUFL - 1;
    const std::string field = place + ": feld = " + std::to_string(rec.FELD);
    if (rec.ART == 7) {
        if (rec.FELD < 1 || rec.FELD > in.NAUFL)
            InputStop(field + " (eine Stützensenkung nennt ihr Auflager 1 bis " + std::to_string(in.NAUFL) + ")");
        return;
    }
    if (rec.FELD < 1 || rec.FELD > spans + 1)
        InputStop(field + " (das System hat " + std::to_string(spans) + (spans == 1 ? " Feld)" : " Felder)"));
    if (rec.FELD == spans + 1)
        return;
    const float spanStart = st.XAUFL(st.IAUFL_L(rec.FELD));
    const float spanLength = in.FELD(rec.FELD).L;
    const float start = spanStart + rec.LA;
    if (rec.LA < 0.0f ? start < -kTolerance : rec.LA > spanLength + kTolerance)
        InputStop(place + ": la = " + Num(rec.LA) + " m (Feld " + std::to_string(rec.FELD) + " ist " + Num(spanLength) +
                  " m lang)");
    if (rec.ART == 5)
        return;
    // Length markers: -1000 or -1 to the end of the span, -2000 or 0 to the last support.
    const auto marker = [](float v, bool shortForms) {
        return CIRCA(v, -2000.0f) || CIRCA(v, -1000.0f) || (shortForms && CIRCA(v, -1.0f));
    };
    if (rec.ART == 3 || rec.ART == 4) {
        const std::pair<const char *, float> parts[] = {{"a", rec.A}, {"b", rec.B}, {"c", rec.C}};
        for (const auto &[key, v] : parts)
            if (v < 0.0f && !marker(v, false))
                InputStop(place + ": " + key + " = " + Num(v) + " m (darf nicht negativ sein)");
        return;
    }
    if (marker(rec.LL, true))
        return;
    if (rec.LL < 0.0f)
        InputStop(place + ": ll = " + Num(rec.LL) + " m (darf nicht negativ sein)");
    if (start + rec.LL > beamLength + kTolerance)
        InputStop(place + ": la + ll reicht bis x = " + Num(start + rec.LL) + " m über das Trägerende bei " +
                  Num(beamLength) + " m hinaus");
}

// Step 10: the loads of the document.
void ReadLoads(int lasten, float beamLength) {
    auto &in = blk::EINGABE;
    const auto &st = blk::STEUERUNG;
    in.NLAST = 0;
    blk::SUSIMODELL.IEGEW = 0;
    blk::KOMBREGEL.ITORSION = 0;
    int number = 0;
    ForEachChild(lasten, "last", [&](int e) {
        const std::string place = "Kapitel lasten, Last " + std::to_string(++number);
        const int art = Int(e, "art");
        if (art == 11) {
            blk::SUSIMODELL.IEGEW = 1;
            return;
        }
        const auto *kind =
            std::find_if(std::begin(kLoadKinds), std::end(kLoadKinds), [&](const LoadKind &k) { return k.art == art; });
        if (kind == std::end(kLoadKinds))
            MELDSTOP("Lastart " + std::to_string(art) + " wird nicht unterstützt (" + place + ")");
        const int a = Int(e, "einwirkung");
        if (a != 0)
            CheckActionNumber(a, place, "einwirkung");

        LASTSATZ &rec = NewLoadRecord();
        rec.ART = kind->kind;
        rec.TORS = kind->tors;
        if (rec.TORS == 1)
            blk::KOMBREGEL.ITORSION = 1;
        rec.FELD = static_cast<int16_t>(Int(e, "feld"));
        rec.LA = Real(e, "la");
        rec.LL = Real(e, "ll");
        rec.A = Real(e, "a");
        rec.B = Real(e, "b");
        rec.C = Real(e, "c");
        rec.TEXT = SD_GETSTRING(e, "Text", 64);
        CheckLoadPlace(rec, place, beamLength);

        // A settlement names its support: it keeps its number. Other loads with a negative start are placed from
        // the beam start, and a span number beyond the last span puts the load at the beam end.
        if (rec.ART != 7) {
            if (rec.LA < 0.0f) {
                float xs = 0.0f;
                if (rec.FELD < in.NAUFL) {
                    if (rec.FELD < 1)
                        MELDSTOP("Last " + std::to_string(in.NLAST) + ": Feld " + std::to_string(rec.FELD) +
                                 " ist unzulässig");
                    xs = st.XAUFL(st.IAUFL_L(rec.FELD));
                } else {
                    xs = in.NAUFL >= 1 ? st.XAUFL(in.NAUFL) : 0.0f;
                }
                rec.FELD = 1;
                rec.LA = xs + rec.LA;
            }
            if (rec.FELD >= in.NAUFL) {
                rec.FELD = 1;
                rec.LA = beamLength;
            }
        }

        // Action 0 means none: the values form the variable part.
        const bool permanent = a != 0 && blk::EINWIRKUNG.ART(a).View() == "G";
        const int p = permanent ? 1 : 2;
        if (permanent)
            rec.EINWG = static_cast<int16_t>(a);
        else
            rec.EINWQ = static_cast<int16_t>(a);
        const float q1 = Real(e, "q1");
        for (const char *key : {"q1", "q2"})
            if (!(std::fabs(Real(e, key)) <= kMaxLoadValue))
                InputStop(place + ": " + key + " = " + Num(Real(e, key)) + " (höchstens " + Num(kMaxLoadValue) + ")");
        if (rec.ART == 7) {
            rec.Q(1, 1) = q1;
            rec.Q(2, 1) = 0.0f;
        } else if (art == 10) {
            rec.Q(p, 1) = q1;
            rec.Q(p, 2) = Real(e, "q2");
        } else {
            rec.Q(p, 1) = q1;
            rec.Q(p, 3) = Real(e, "q2");
        }
    });
    in.NLASTEIN = in.NLAST;
}

// Step 11: loads of other positions through the load-transfer layer.
void ReadTakenOverLoads() {
    const auto &in = blk::EINGABE;
    ILU_INIT(blk::KESTMODUL.IHDOC);
    ILU_SETPZFUNZT();
    ILU_SETMYFUNZT();
    ILU_SETPZLFUNZT();
    const bool z7 = blk::KESTMODUL.DOCMODULENAME.Trimmed() == "Z7";
    if (z7) {
        ILU_SETMXFUNZT();
        ILU_SETMXLFUNZT();
    }
    const int n = ILU_GETANZLASTEN();
    for (int i = 0; i < n; ++i) {
        int kind = 0, direction = 0, action = 0;
        float xa = 0, xl = 0, px = 0, py = 0, pz = 0, mx = 0, my = 0, mz = 0;
        ILU_GETLAST(i, kind, direction, action, xa, xl, px, py, pz, mx, my, mz);
        // Positions of loads taken over run from the beam's start.
        const float beamLength = in.NAUFL >= 1 ? blk::STEUERUNG.XAUFL(in.NAUFL) : 0.0f;
        const std::string place = "Lastübernahme, Last " + std::to_string(i + 1);
        if (!(xa >= -kTolerance && xa <= beamLength + kTolerance))
            InputStop(place + ": xa = " + Num(xa) + " m liegt nicht auf dem Träger (0 bis " + Num(beamLength) + " m)");
        if (kind == 13 && !(xl >= 0.0f && xa + xl <= beamLength + kTolerance))
            InputStop(place + ": xa + xl = " + Num(xa + xl) + " m liegt nicht auf dem Träger (0 bis " +
                      Num(beamLength) + " m)");
        const auto given = [](float v) { return std::fabs(v) > 0.001f; };
        if (kind == 13) {
            if (given(pz))
                SETNEWLAST(1, 1, action, 0, xa, xl, pz, 0.0f);
            if (given(mx))
                SETNEWLAST(1, 1, action, 1, xa, xl, 0.0f, mx);
        } else {
            if (given(pz))
                SETNEWLAST(1, 5, action, 0, xa, xl, pz, 0.0f);
            if (given(mx))
                SETNEWLAST(1, 5, action, 1, xa, xl, 0.0f, mx);
            if (given(my))
                SETNEWLAST(1, 5, action, 0, xa, xl, 0.0f, my);
        }
    }
}

// Step 12: web openings.
void ReadOpenings(int input) {
    int count = 0;
    ForEachChild(Child(input, "loecher"), "loch", [&](int e) {
        if (++count > kMaxLoecher)
            MELDSTOP("zuviele Löcher sind eingegeben worden");
        LOCHSATZ &l = blk::NACHWEISE.LOCH(count);
        const std::string place = "Kapitel loecher, Loch " + std::to_string(count);
        // Opening kinds 1 and 2; the support counts from 0.
        l.ART = Code(e, "art", 0, 1, place) + 1;
        l.AUFLAGER = static_cast<float>(Code(e, "auflager", 0, std::max(blk::EINGABE.NAUFL - 1, 0), place) + 1);
        l.XA = Real(e, "xa");
        l.Z = Real(e, "z");
        l.B = Real(e, "b");
        l.H = Real(e, "h");
        l.D1O = Real(e, "d1o");
        l.D2U = Real(e, "d2u");
        l.AS1UMIN = Real(e, "As1uMin");
        l.AS2UMIN = Real(e, "As2uMin");
        l.AS1OMIN = Real(e, "As1oMin");
        l.AS2OMIN = Real(e, "As2oMin");
        l.IMODUS = Int(e, "iModus");
    });
    blk::EXTREMWERTE.NLOCH = count;
}

// Step 13: given reinforcement.
void ReadGivenReinforcement(int input) {
    int count = 0;
    ForEachChild(Child(input, "bewehrungsangaben"), "bewe", [&](int e) {
        if (++count > kMaxBewe)
            MELDSTOP("zuviele Bewehrungsangaben: höchstens " + std::to_string(kMaxBewe) + " möglich");
        BEWESATZ &b = blk::NACHWEISE.BEWE(count);
        b.L = Real(e, "l");
        b.D1 = Real(e, "d1");
        b.D2 = Real(e, "d2");
        b.AS1 = Real(e, "as1");
        b.AS2 = Real(e, "as2");
        b.THETA = Real(e, "theta");
        b.INDEXTHETA = Int(e, "indexTheta");
        b.BEREICHE = Int(e, "bereiche");
        // The reinforcement lies inside the section.
        const std::string place = "Kapitel bewehrungsangaben, Bereich " + std::to_string(count);
        for (const auto &[key, value] : {std::pair{"d1", b.D1}, std::pair{"d2", b.D2}, std::pair{"l", b.L}})
            if (value < 0.0f)
                InputStop(place + ": " + key + " = " + Num(value) + " (darf nicht negativ sein)");
        if (g_greatestDepth > 0.0f && b.D1 + b.D2 >= g_greatestDepth)
            InputStop(place + ": d1 + d2 = " + Num(b.D1 + b.D2) + " cm ist nicht kleiner als die Querschnittshöhe " +
                      Num(g_greatestDepth) + " cm");
    });
    blk::EXTREMWERTE.NBEWE = count;
}

// Steps 14 and 15: bending and shear options.
void ReadDesignOptions(int input) {
    auto &st = blk::STEUERUNG;
    const int bb = Child(input, "biegebemessung");
    st.UMLDUKTIL = st.UMLNORMAL = st.UMLEINGABE = 0;
    st.BIEGEOPTA = st.BIEGEOPTB = st.BIEGEOPTC = 0;
    const int u = Int(bb, "umlagerung");
    const int ua = Int(bb, "umlagerungsArt");
    const int ue = Int(bb, "umlagerungEingeben");
    const double f = Double(bb, "maxUmlagerungFaktor");
    if (u != 0 && ue % 2 != 0) {
        // Largest redistribution in percent: high ductility delta >= 0.7 (DIN 1045-1, 8.3 (3); EN 1992-1-1, 5.5 (4));
        // normal ductility delta >= 0.85 (DIN 1045-1, 8.3 (3)) or 0.8 (EN 1992-1-1, 5.5 (4)).
        const int limit = ua == 0 ? 30 : (blk::LASTSTEU.NORMVAR == 2 ? 20 : 15);
        if (!(f >= 0.0 && f <= limit))
            InputStop("Kapitel biegebemessung: maxUmlagerungFaktor = " + Num(f) + " % (Momentenumlagerung 0 bis " +
                      std::to_string(limit) + " %)");
    }
    if (u != 0) {
        if (ue == 1)
            st.UMLEINGABE = 1;
        if (ua == 0) {
            st.UMLDUKTIL = 1;
            st.UMLNORMAL = 0;
            if (ue % 2 != 0)
                st.UMLDUKTIL = Trunc(f);
        } else {
            st.UMLDUKTIL = 0;
            st.UMLNORMAL = 1;
            if (ue % 2 != 0)
                st.UMLNORMAL = Trunc(f);
        }
    }
    st.BIEGEOPTD = 0;
    KeepOrInt(bb, "mindestStuetzmoment", st.MINDESTSTUETZMOMENT);
    KeepOrInt(bb, "druckzonenBegrenzung", st.DRUCKZONENBEGRENZUNG);

    const int sb = Child(input, "schubbemessung");
    st.SCHUBOPTA = 0;
    KeepOrInt(sb, "veraenderlicheHoehe", st.VERAENDERLICHEHOEHE);
    KeepOrInt(sb, "auflagernaheEinzellasten", st.AUFLAGERNAHEEINZELLASTEN);
    KeepOrInt(sb, "feldbewehrungStaffeln", st.FELDBEWEHRUNGSTAFFELN);
    KeepOrInt(sb, "iFugenRauhigkeit", st.IFUGENRAUHIGKEIT);
    KeepOrReal(sb, "FugenBreite", st.FUGENBREITE);
    KeepOrReal(sb, "FugenWinkel", st.FUGENWINKEL);
    if (!(std::fabs(st.FUGENWINKEL) <= 90.0f))
        InputStop("Kapitel schubbemessung: FugenWinkel = " + Num(st.FUGENWINKEL) + "° (-90° bis 90°)");
    KeepOrInt(sb, "FugenZug", st.FUGENZUG);
    st.SCHUBOPTC = 0;
    st.SCHUBOPTB = 1;
    st.SCHUBWINKEL = 90.0f;
    st.BIEGEOPTE = 0;
}

// Steps 16 to 18: deflections, crack control and stresses.
void ReadServiceabilityOptions(int input) {
    auto &nw = blk::NACHWEISE;
    const int vf = Child(input, "verformungen");
    KeepOrInt(vf, "zustandI", nw.ZUSTANDI);
    KeepOrInt(vf, "zustandII", nw.ZUSTANDII);
    KeepOrReal(vf, "phi", nw.PHI);
    KeepOrReal(vf, "eps", nw.EPS);
    KeepOrInt(vf, "lastkomb", nw.LASTKOMB);

    const int rn = Child(input, "rissenachweis");
    KeepOrInt(rn, "last", nw.RISSLAST);
    KeepOrInt(rn, "zwang", nw.ZWANG);
    if (ID_GETTYPE(rn, "rissWeite") != 0) {
        // Codes 0 .. 2 give 0.2, 0.3, 0.4 mm; code 3 keeps the width.
        const double code = Double(rn, "rissWeite");
        if (!(code > -1.0 && code < 4.0))
            InputStop("Kapitel rissenachweis: rissWeite = " + Num(code) + " (zulässig 0 bis 3)");
        const int w = Trunc(code);
        nw.RISSKLASSE = w + 1;
        if (w >= 0 && w <= 2)
            nw.WK = std::array{0.2f, 0.3f, 0.4f}[static_cast<size_t>(w)];
    }
    KeepOrInt(rn, "stabdurchmesserGeschaetzt", nw.STABDURCHMESSERGESCHAETZT);
    KeepOrInt(rn, "stabbuendel", nw.STABBUENDEL);
    KeepOrReal(rn, "fcteff", nw.FCTEFF);
    const auto selection = [&](std::string_view key, int32_t &field) {
        if (ID_GETTYPE(rn, key) != 0)
            field = Code(rn, key, 0, 1, "Kapitel rissenachweis") + 1;
    };
    selection("kcSteg", nw.KCSTEG);
    selection("kcObergurt", nw.KCOBERGURT);
    selection("kcUntergurt", nw.KCUNTERGURT);
    KeepOrInt(rn, "StegHydratation", nw.STEGHYDRATATION);
    KeepOrInt(rn, "ObergurtHydratation", nw.OBERGURTHYDRATATION);
    KeepOrInt(rn, "UntergurtHydratation", nw.UNTERGURTHYDRATATION);

    const int sn = Child(input, "spannungsNachweis");
    KeepOrInt(sn, "druckspannung", nw.DRUCKSPANNUNG);
    KeepOrInt(sn, "zugspannung", nw.ZUGSPANNUNG);
    if (ID_GETTYPE(sn, "kombinationsArt") != 0)
        nw.KOMBINATIONSART = Code(sn, "kombinationsArt", -1, 2, "Kapitel spannungsNachweis") + 1;
    KeepOrReal(sn, "faktorDruckspannungenSelten", nw.FAKTORDRUCKSELTEN);
    KeepOrReal(sn, "faktorDruckspannungenQuasiStaendig", nw.FAKTORDRUCKQUASI);
    KeepOrReal(sn, "faktorZugspannungen", nw.FAKTORZUG);
}

struct IntKey {
    const char *key;
    int32_t *field;
};

// Steps 19 and 20: report and plot switches.
void ReadSwitches(int input) {
    auto &st = blk::STEUERUNG;
    st.PROTOPT0 = 0;
    const int ausg = Child(input, "ausg");
    const IntKey report[] = {{"protSyst", &st.PROTSYST},
                             {"protLast", &st.PROTLAST},
                             {"protKomb", &st.PROTKOMB},
                             {"protQuer", &st.PROTQUER},
                             {"protMate", &st.PROTMATE},
                             {"protSchnittgr", &st.PROTSCHNITTGR},
                             {"protStuetzMomente", &st.PROTSTUETZMOMENTE},
                             {"protMomentenNullPunkte", &st.PROTMOMENTENNULLPUNKTE},
                             {"protAuflExtr", &st.PROTAUFLEXTR},
                             {"protAuflEinw", &st.PROTAUFLEINW},
                             {"protAuflDesign", &st.PROTAUFLDESIGN},
                             {"protBiege", &st.PROTBIEGE},
                             {"protErfAs", &st.PROTERFAS},
                             {"protSchub", &st.PROTSCHUB},
                             {"protFlanschSchub", &st.PROTFLANSCHSCHUB},
                             {"protFugenSchub", &st.PROTFUGENSCHUB},
                             {"protVerformung", &st.PROTVERFORMUNG},
                             {"protRisseNachweis", &st.PROTRISSENACHWEIS},
                             {"protSpannungsNachweis", &st.PROTSPANNUNGSNACHWEIS},
                             {"protBrandNachweis", &st.PROTBRANDNACHWEIS},
                             {"CalcBewehrung", &st.CALCBEWEHRUNG},
                             {"protErmuedung", &st.PROTERMUEDUNG}};
    for (const auto &s : report)
        KeepOrInt(ausg, s.key, *s.field);

    auto &nw = blk::NACHWEISE;
    const int plot = Child(input, "plot");
    const IntKey plots[] = {{"plotSyst", &nw.PLOTSYST},   {"plotQuer", &nw.PLOTQUER},
                            {"plotMy", &nw.PLOTMY},       {"plotQz", &nw.PLOTQZ},
                            {"plotwz", &nw.PLOTWZ},       {"plotBiege", &nw.PLOTBIEGE},
                            {"plotSchub", &nw.PLOTSCHUB}, {"plotFlanschSchub", &nw.PLOTFLANSCHSCHUB},
                            {"plotMx", &nw.PLOTMX}};
    for (const auto &s : plots)
        KeepOrInt(plot, s.key, *s.field);
}

// Steps 21 to 23: fire, fatigue and exposure classes.
void ReadFireFatigueExposure(int input) {
    auto &eb = blk::EXPOBRAND;
    const int brand = Child(input, "brand");
    if (ID_GETTYPE(brand, "brandKlasse") != 0)
        eb.BRANDKLASSE = Code(brand, "brandKlasse", 0, 4, "Kapitel brand") + 1;
    if (ID_GETTYPE(brand, "brandSeiten") != 0) {
        eb.BRANDSEITEN = Int(brand, "brandSeiten");
        if (eb.BRANDSEITEN == 0)
            eb.BRANDSEITEN = 3;
        else if (eb.BRANDSEITEN == 1)
            eb.BRANDSEITEN = 4;
    }
    KeepOrInt(brand, "indexPutz", eb.INDEXPUTZ);
    KeepOrReal(brand, "dPutz", eb.DPUTZ);
    if (brand > 0)
        eb.PUTZNAME = SD_GETSTRING(brand, "putzname", 64);

    const int erm = Child(input, "ermuedungsnachweis");
    int count = 0;
    ForEachChild(erm, "einw", [&](int e) {
        if (++count > kMaxFatigueActions)
            MELDSTOP("zuviele Einwirkungen im Ermüdungsnachweis: höchstens " + std::to_string(kMaxFatigueActions) +
                     " möglich");
        eb.EINWERM(count) = Int(e, "einw");
    });
    eb.NEINWERM = count;
    KeepOrInt(erm, "t0", eb.T0);
    KeepOrReal(erm, "dGs", eb.DGS);

    const int ex = Child(input, "expositionsKlassen");
    struct Exposure {
        const char *textKey;
        FixedText<256> *text;
        const char *key;
        int32_t *value;
    };
    const Exposure exposures[] = {{"X0_String", &eb.X0TEXT, "X0", &eb.X0}, {"XC_String", &eb.XCTEXT, "XC", &eb.XC},
                                  {"XD_String", &eb.XDTEXT, "XD", &eb.XD}, {"XS_String", &eb.XSTEXT, "XS", &eb.XS},
                                  {"XF_String", &eb.XFTEXT, "XF", &eb.XF}, {"XA_String", &eb.XATEXT, "XA", &eb.XA},
                                  {"XM_String", &eb.XMTEXT, "XM", &eb.XM}, {"W_String", &eb.WTEXT, "W", &eb.W}};
    std::vector<FixedText<256> *> texts;
    for (const auto &x : exposures) {
        *x.text = SD_GETSTRING(ex, x.textKey, 256);
        *x.value = Int(ex, x.key);
        texts.push_back(x.text);
    }
    for (int k = 1; k <= 5; ++k) {
        const std::string n = std::to_string(k);
        eb.KLASSETEXT(k) = SD_GETSTRING(ex, "klasse" + n + "_String", 256);
        eb.KLASSE(k) = Int(ex, "klasse" + n);
        texts.push_back(&eb.KLASSETEXT(k));
    }
    for (FixedText<256> *text : texts)
        *text = TrimRight(SD_LOCTRANLATE("statik_o_brix", text->Trimmed(), 64));
}

// Step 24: the accidental fire action with its token load, numbered above the highest action used.
void AddFireAction(int highestAction) {
    const auto &in = blk::EINGABE;
    for (int k = 1; k <= in.NLAST; ++k)
        highestAction =
            std::max({highestAction, static_cast<int>(in.LAST(k).EINWG), static_cast<int>(in.LAST(k).EINWQ)});
    const int b = highestAction + 1;
    CheckActionNumber(b);
    auto &ew = blk::EINWIRKUNG;
    ew.ART(b) = "A";
    ew.KATEGORIE(b) = 1;
    ew.BRAND(b) = 1;
    ew.NICHTAUFTEILEN(b) = 1;
    char number[16];
    std::snprintf(number, sizeof number, "%2d", b);
    ew.DESC(b) = std::string(number) + ": infolge Brandschutz";
    LASTSATZ &rec = NewLoadRecord();
    rec.FELD = 1;
    rec.ART = 5;
    rec.Q(2, 1) = 0.001f;
    rec.LA = 0.01f;
    rec.EINWG = 0;
    rec.EINWQ = static_cast<int16_t>(b);
}

} // namespace

int MaxInputLoads() {
    return 210 - std::clamp(blk::STEUERUNG.NFELD, 0, kMaxSpans);
}

int ICOMPARE(std::string_view a, std::string_view b) {
    return TrimRight(a) == TrimRight(b) ? 1 : 0;
}

int SETNEWLAST(int feld, int kind, int action, int tors, float la, float ll, float first, float second) {
    if (action <= 0 || kind <= 0)
        return 0;
    if (std::fabs(first) < 0.001f && std::fabs(second) < 0.001f)
        return 0;
    if (tors == 1 && blk::KESTMODUL.DOCMODULENAME.Trimmed() != "Z7")
        return 0;
    CheckActionNumber(action);
    LASTSATZ &rec = NewLoadRecord();
    rec.FELD = static_cast<int16_t>(feld);
    rec.ART = static_cast<int16_t>(kind);
    rec.TORS = static_cast<int16_t>(tors);
    rec.LA = la;
    rec.LL = ll;
    const int p = action == 1 ? 1 : 2;
    if (p == 1)
        rec.EINWG = 1;
    else
        rec.EINWQ = static_cast<int16_t>(action);
    if (tors == 1) {
        // The torsion set-up reads a torsion load's first value, and a line load's end value as well.
        rec.Q(p, 1) = second;
        if (kind == 1)
            rec.Q(p, 3) = second;
    } else {
        rec.Q(p, 1) = first;
        rec.Q(p, 2) = second;
    }
    if (tors == 1)
        blk::KOMBREGEL.ITORSION = 1;
    return 0;
}

int LIESXML() {
    const int root = blk::KESTMODUL.IHROOT;
    const int input = blk::KESTMODUL.IHINPUT;
    ReadHeader(root, input);
    KeepOrInt(Child(input, "steu"), "fertigteil", blk::LASTSTEU.FERTIGTEIL);

    const int mate = Child(input, "mate");
    if (mate <= 0) {
        MKEST_MESSAGEBOX("Kapitel Material nicht vorhanden");
        return 0;
    }
    ReadMaterials(mate);

    const int system = Child(input, "system");
    if (system <= 0) {
        MKEST_MESSAGEBOX("Kapitel System nicht vorhanden");
        return 0;
    }
    const float beamLength = ReadSystem(system);

    const int querschnitte = Child(input, "querschnitte");
    if (querschnitte <= 0) {
        MKEST_MESSAGEBOX("Kapitel Querschnitte nicht vorhanden");
        return 0;
    }
    ReadSections(querschnitte, beamLength);

    const int lu = Child(input, "lastUeberlagerung");
    const int highestAction = ReadActions(lu);
    ReadFactors(lu);
    ReadLoads(Child(input, "lasten"), beamLength);
    ReadTakenOverLoads();
    ReadOpenings(input);
    ReadGivenReinforcement(input);
    ReadDesignOptions(input);
    ReadServiceabilityOptions(input);
    ReadSwitches(input);
    ReadFireFatigueExposure(input);
    if (blk::STEUERUNG.PROTBRANDNACHWEIS == 1)
        AddFireAction(highestAction);
    return 1;
}

} // namespace quarn
