/*
 * Fills the global blocks under blk from the input document, one chapter after another, with
 * LIESXML as the driver. The document tree is checked as a whole first; the readers then fetch
 * attributes by element handle, where handle 0 stands for an absent chapter and leads to declared
 * values or to no rows. Later readers build on blocks filled by earlier ones: code variant and
 * precast flag steer the materials, support positions place the loads, and action classes sort
 * load values into permanent and variable. Loads come from the document, from other positions and
 * from the fire action, and share one growing list. Changing the order of the calls in LIESXML
 * therefore changes results.
 */
#include "quarn/input/InputReader.h"

#include "quarn/analysis/Helpers.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/DocumentWrappers.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/base/Localisation.h"
#include "quarn/base/Messages.h"
#include "quarn/base/Stages.h"
#include "quarn/base/Utilities.h"
#include "quarn/input/InputDeclaration.h"
#include "quarn/input/LoadTransfer.h"
#include "quarn/input/SystemSetup.h"
#include "quarn/analysis/SectionRecords.h"
#include "platform/InputRanges.h"
#include "platform/zirev/zirev.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <span>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace quarn {
namespace {

// Capacities tested before a row is written; one row too many stops the run instead of being
// dropped.
constexpr int kMaxPsiRows = 30;
constexpr int kMaxBewe = 20;
constexpr int kMaxLoecher = 50;
constexpr int kMaxFatigueActions = 20;

// Walks the children of that name: first child, then next sibling of the same name.
template <class F> void ForEachChild(int parent, std::string_view name, F &&visit) {
    // An absent chapter (0) counts as one without children, so callers can pass the result of
    // Child straight in and the visitor is not called.
    if (parent <= 0)
        return;
    // The next sibling is looked up from the current child after the visit, so a visitor has to
    // leave that child in the tree.
    for (int child = ID_FINDFIRSTCHILD(parent, name); child > 0; child = ID_FINDNEXTCHILD(child, name))
        visit(child);
}

// Returns 0 both for a missing parent and for a missing child, which lets calls be nested:
// Child(Child(mate, element), "Objekt") needs no test in between.
int Child(int parent, std::string_view name) {
    return parent > 0 ? ID_FINDFIRSTCHILD(parent, name) : 0;
}

// Every attribute read here has passed the input declaration (CHECKINPUT) before.
double Double(int element, std::string_view key) {
    return DD_GETDOUBLE(element, key);
}

// Narrowed to float because the blocks hold floats; where a value is scaled first, use Double and
// narrow the product, as ReadSupport does.
float Real(int element, std::string_view key) {
    return static_cast<float>(Double(element, key));
}

int Int(int element, std::string_view key) {
    return ID_GETINT(element, key);
}

// A value as a message shows it.
std::string Num(double value) {
    // "%g" prints six significant digits, so 12.3456789 appears as 12.3457, and its longest output
    // fits well within the 40 characters.
    char text[40];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// An input value the run cannot take: one line with the place and the value.
[[noreturn]] void InputStop(const std::string &text) {
    MELDSTOP("Fehler in Eingabedatei: " + text);
}

// The value + 1 for codes counted from 0; the largest int stays as it is instead of overflowing.
int PlusOne(int value) {
    return value < std::numeric_limits<int>::max() ? value + 1 : value;
}

// Positions along the beam compare with a tolerance of 1 mm.
constexpr float kPositionTolerance = 0.001f;
// For options, which arrive as double even when they are codes or switches; attributes known to be
// present are read with Int instead.
int Trunc(double value) {
    return plat::TruncatedInt(value);
}

// A chapter of the input: its path from the root and its element, 0 where the document leaves it out (it is then
// read as a chapter without attributes).
struct Chapter {
    // The path is kept beside the element because the declared value of an absent option is looked
    // up by path, which still works when element is 0.
    const char *path;
    int element;
};

// If the path matches several elements, the first one is taken.
Chapter ChapterAt(const char *path) {
    const auto found = plat::ElementsAt(blk::KESTMODUL.IHROOT, path);
    return {path, found.empty() ? 0 : found.front()};
}

// An option as the document gives it, or for an absent attribute (its chapter too) the value the input declaration
// declares (and its note says); none where no row applies (a value of a check that is off, which is not used).
std::optional<double> Option(const Chapter &c, std::string_view key) {
    // The test is for presence, not for a non-zero value: an attribute explicitly given as 0 stays
    // 0 and is not replaced by the declared value.
    if (c.element > 0 && ID_GETTYPE(c.element, key) != 0)
        return Double(c.element, key);
    return InputDeclaration().AbsentValueAt(blk::KESTMODUL.IHROOT, c.path, c.element, std::string(key));
}

// Option readers: where no row applies the field stays as it was.
template <class T> void KeepOrReal(const Chapter &c, std::string_view key, T &field) {
    // Since an absent option normally brings its declared value, the field is overwritten in that
    // case too; only the "no row applies" case leaves the earlier content.
    if (const std::optional<double> v = Option(c, key))
        field = static_cast<T>(*v);
}

template <class T> void KeepOrInt(const Chapter &c, std::string_view key, T &field) {
    // An attribute in the document is read as an integer directly; only a declared value, which
    // exists as double, goes through Trunc.
    if (const std::optional<double> v = Option(c, key))
        field = static_cast<T>(c.element > 0 && ID_GETTYPE(c.element, key) != 0 ? Int(c.element, key) : Trunc(*v));
}

// Guards action numbers that are used without having come from the action rows of the document:
// those of loads taken over and the one made up for fire. Valid are 1 to kMaxActions, so 21 stops
// the run.
void CheckActionNumber(int a) {
    if (a < 1 || a > kMaxActions)
        MELDSTOP1(25, "Einwirkungs-Nr. zu hoch");
}

// Step 2 and 3: root, header and code variant.
void ReadHeader(int root, int input) {
    auto &ls = blk::LASTSTEU;
    // Set before anything can return early, so that the variant is defined even without an "info"
    // element; the material defaults depend on it.
    ls.NORMVAR = 1;
    blk::EINGABE.VERSION = Real(root, "version");
    blk::SUSIMODELL.NPAGE = Int(input, "nPage");
    blk::STEUERUNG.FREETEXT = SD_GETTEXT(input, "freeText");

    // The input check has stopped a document without "info" or its code.
    const int info = Child(root, "info");
    if (info <= 0)
        return;
    const int norm = Int(info, "norm");
    // Has to stand before the switch, because norm 0 sets LAND back to 0.
    ls.LAND = PlusOne(Int(info, "laendercode"));
    // Maps the document's number to the internal variant: 0 gives 2, 12 gives 3, 29 gives 4, 30
    // gives 5, and every other number gives 1. ReadMaterials and the default values test the
    // internal variant, not the document's number.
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

// A property the document leaves out takes the value its class or the code fixes; the input check has said so,
// or stopped where nothing fixes the value.
struct DefaultField {
    // Pairs a property's short name with the block field it fills; the same table serves for
    // reading the document and for filling gaps.
    const char *key;
    float *field;
};

// Runs after the document's properties have been read. A field is written only when the run needs
// the property and a value can be derived for it; otherwise it keeps what the reading loop or an
// earlier state left there. Without an "Objekt" element nothing is changed.
void ApplyDefaults(int mate, int objekt, const char *material, std::span<const DefaultField> fields) {
    // Climbs from mate over input to the root, since MaterialNeeded judges the run from the whole
    // document. It relies on mate lying exactly two levels below the root.
    const int root = ZIREV_GetParentElement(ZIREV_GetParentElement(mate));
    const plat::quantity::CodeValues code = CodeValuesOf(blk::LASTSTEU.NORMVAR);
    for (const DefaultField &f : fields)
        if (objekt > 0 && MaterialNeeded(root, material, f.key))
            if (const auto v = plat::quantity::AbsentPropertyValue(objekt, material, f.key, code))
                *f.field = static_cast<float>(*v);
}

// Step 5: the concrete's properties by short name.
void ReadConcrete(int mate) {
    auto &qm = blk::QUERMATE;
    const int beton = Child(mate, "beton");
    if (beton > 0) {
        const std::string kat = SD_GETSTRING(beton, "unterkategorie", 256);
        // Only the first character is kept; substr on an empty string from position 0 is valid and
        // gives an empty category.
        qm.BETONKAT = kat.substr(0, 1);
    }
    // When beton is 0 this is 0 as well, so the property loop and the defaults below have nothing
    // to do.
    const int objekt = Child(beton, "Objekt");
    if (objekt > 0)
        qm.BETONNAME = SD_GETTEXT(objekt, "Name");
    // The precast factors are held back because properties may come in any order and they may
    // replace the normal ones only after those are complete. The flags tell a given 0 from a
    // missing property.
    float gammaCgf = 0.0f, gammaCaf = 0.0f;
    bool haveCgf = false, haveCaf = false;
    // tau_cm and tau_cd share the field TAU: if the document has both, the one that comes later in
    // it stays.
    const DefaultField table[] = {{"fck", &qm.FCK},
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
    // Properties are matched by short name, not by position; a name that neither the table nor the
    // two tests below know is passed over.
    ForEachChild(objekt, "Eigenschaft", [&](int e) {
        const std::string name = SD_GETSTRING(e, "Kurzname", 32);
        const float value = Real(e, "Wert01");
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
    // Gaps are filled before the plausibility check of fctm and Ecm, so that the check sees the
    // final candidates and not an unset field.
    ApplyDefaults(mate, objekt, "beton", table);
    // fctm and Ecm far from their class (of lightweight concrete: from its density) give way to the class's values.
    const plat::quantity::CodeValues code = CodeValuesOf(blk::LASTSTEU.NORMVAR);
    qm.FCTM = static_cast<float>(plat::quantity::CheckedConcreteValue(objekt, "fctm", qm.FCTM, code));
    qm.ECM = static_cast<float>(plat::quantity::CheckedConcreteValue(objekt, "Ecm", qm.ECM, code));
    // Copied before the precast factors go in, so that these two keep the normal values. With
    // gamma_cg = 1.5 and gamma_cgf = 1.35 in a precast part, GAMMA_CG ends as 1.35 and
    // GAMMA_CG_ORTBETON as 1.5.
    qm.GAMMA_CG_ORTBETON = qm.GAMMA_CG;
    qm.GAMMA_CA_ORTBETON = qm.GAMMA_CA;
    // Precast parts take their own factors; without them the normal ones stay.
    if (blk::LASTSTEU.FERTIGTEIL == 1) {
        // Each factor is replaced on its own: a document that gives only gamma_cgf keeps the
        // normal GAMMA_CA.
        if (haveCgf)
            qm.GAMMA_CG = gammaCgf;
        if (haveCaf)
            qm.GAMMA_CA = gammaCaf;
    }
}

// References into the material block, so that one reader serves both the bending and the shear
// steel. The struct is filled by position and most members are floats: two swapped entries at the
// call would compile and mix up properties.
struct SteelFields {
    WholeText &name;
    float &fyk, &ftk, &es, &epsYd, &epsZul;
    int16_t &duk;
    float &gammaSg, &gammaSa;
};

// Reads one steel: name first, then the properties by short name, then the defaults for what is
// missing. The element name selects the steel in the document and also tells the default lookup
// which material is meant.
void ReadSteel(int mate, std::string_view element, SteelFields f) {
    const int objekt = Child(Child(mate, element), "Objekt");
    if (objekt > 0)
        f.name = SD_GETTEXT(objekt, "Name");
    ForEachChild(objekt, "Eigenschaft", [&](int e) {
        const std::string name = SD_GETSTRING(e, "Kurzname", 32);
        // Handled apart from the table because DUK is a 16-bit integer and the table holds float
        // pointers.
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
    // The default lookup wants a terminated C string, which a string_view does not guarantee; the
    // copy provides one.
    const std::string material(element);
    // DefaultField can only point to a float, so duk takes a detour through this copy. A 16-bit
    // integer fits exactly into a float, so an unchanged value comes back the same.
    float duk = f.duk;
    const DefaultField fields[] = {{"duk", &duk},
                                   {"fyk", &f.fyk},
                                   {"ftk", &f.ftk},
                                   {"E", &f.es},
                                   {"epsilon_yd", &f.epsYd},
                                   {"epsilon_szul", &f.epsZul},
                                   {"gamma_sg", &f.gammaSg},
                                   {"gamma_sa", &f.gammaSa}};
    ApplyDefaults(mate, objekt, material.c_str(), fields);
    // Without this step a default found for duk would stay in the local copy and never reach the
    // block.
    f.duk = static_cast<int16_t>(duk);
}

void ReadMaterials(int mate) {
    auto &qm = blk::QUERMATE;
    ReadConcrete(mate);
    ReadSteel(mate, "stahl_biegebewehrung",
              {qm.STAHLNAME, qm.FYK, qm.FTK, qm.ES, qm.EPSILON_YD, qm.EPSILON_SZUL, qm.DUK, qm.GAMMA_SG, qm.GAMMA_SA});
    ReadSteel(mate, "stahl_schubbewehrung",
              {qm.STAHLNAME_S, qm.FYK_S, qm.FTK_S, qm.ES_S, qm.EPSILON_YD_S, qm.EPSILON_SZUL_S, qm.DUK_S, qm.GAMMA_SG_S,
               qm.GAMMA_SA_S});
    // Variant 4 fixes this factor for both steels whatever the document or the defaults say. It
    // has to follow both ReadSteel calls, which would otherwise overwrite it.
    if (blk::LASTSTEU.NORMVAR == 4) {
        qm.GAMMA_SA = 1.3f;
        qm.GAMMA_SA_S = 1.3f;
    }
}

// Column data of one side are kept only when modulus, second moment of area and height are all positive.
void CompleteColumn(float &emod, float &iy, float &h) {
    // Written as a negation so that a NaN clears the side too. Clearing all three matters because
    // ReadSupport takes a positive second moment of area alone as proof that a column exists.
    if (!(emod > 0.0f && iy > 0.0f && h > 0.0f))
        emod = iy = h = 0.0f;
}

// Turns the raw support values into the codes the analysis uses: ART for the type, CZART for the
// vertical and CMYART for the rotational restraint. The tests further down override earlier ones,
// so their order is part of the result.
void ReadSupport(int support, AUFLAGERSATZ &a) {
    // Support type codes 0 no vertical support, 1 masonry, 2 concrete direct, 3 concrete indirect.
    a.ART = Int(support, "art") + 1;
    a.BREITE = Real(support, "breite");
    a.CZ = Real(support, "cz");
    a.CMY = Real(support, "cmy");
    const int cmyType = Int(support, "cmy_type");
    const int sd = Child(support, "SDcmy");
    // Column data count only for rotational type 2; with another type the element is ignored even
    // if the document carries it.
    if (sd > 0 && cmyType == 2) {
        if (Int(sd, "bEnableOben") > 0) {
            a.OGRAD = static_cast<int16_t>(Trunc(Double(sd, "ograd")));
            // The product is formed in double and narrowed once: 0.0005 in the document becomes
            // 50000 in the block.
            a.OIY = static_cast<float>(Double(sd, "oIy") * 1e8);
            a.OH = Real(sd, "oh");
            a.OEMOD = Real(sd, "oemod");
        }
        if (Int(sd, "bEnableUnten") > 0) {
            a.UGRAD = static_cast<int16_t>(Trunc(Double(sd, "ugrad")));
            a.UIY = static_cast<float>(Double(sd, "uIy") * 1e8);
            a.UH = Real(sd, "uh");
            a.UEMOD = Real(sd, "uemod");
        }
        // Both sides are completed whether enabled or not, so a half-filled column cannot count as
        // one when the rotational restraint is settled below.
        CompleteColumn(a.OEMOD, a.OIY, a.OH);
        CompleteColumn(a.UEMOD, a.UIY, a.UH);
    }

    // Vertical restraint: a value that is neither about 0 nor about -1 nor at least 0.1 counts as free.
    a.CZART = 0;
    if (CIRCA(a.CZ, 0.0f))
        a.CZART = 0;
    if (CIRCA(a.CZ, -1.0f))
        a.CZART = 1;
    // Examples for the three codes: CZ = -1 gives 1, CZ = 5000 gives 2, and CZ = 0.05 or -0.5
    // falls through all tests and stays 0.
    if (a.CZ >= 0.1f)
        a.CZART = 2;
    // Together with the test that follows, this keeps one rule: ART is 0 exactly when CZART is 0.
    if (a.CZART == 0)
        a.ART = 0;
    // The type "no vertical support" frees the support whatever its spring says; a support that held the beam
    // but carried no support type would have its moments dropped and no reaction listed.
    if (a.ART == 0)
        a.CZART = 0;

    // First the value alone decides, as for CZ; after that an explicit cmyType of 1 or 2 takes
    // precedence over what the value suggested.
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
    // Columns without a spring of their own give theirs; no columns and no spring leave the support free.
    const bool columns = a.OIY > 0.0f || a.UIY > 0.0f;
    // With type 2 and a valid column a missing spring is accepted, and CMYART stays 4. In the
    // other cases with a type above 0, a value up to 0.001 resets the code to 0, negative values
    // included; the percent case below then sets its code again.
    if (cmyType > 0 && a.CMY <= 0.001f && !(cmyType == 2 && columns))
        a.CMYART = 0;
    // A degree of fixity in percent arrives negated; system set-up turns it into a spring.
    if (a.CMY < -1.01f && (cmyType == 0 || cmyType == 1)) {
        // Example: type 1 with CMY = -50 is set to 0 just above and becomes 3 here, with CMY = 50.
        // The limit of -1.01 keeps the value -1, which has a meaning of its own, out of this
        // branch. Moving this block further up would lose the percentage.
        a.CMYART = 3;
        a.CMY = std::fabs(a.CMY);
    }
}

// Step 6: spans and supports; the running length is the beam length.
float ReadSystem(int system) {
    auto &st = blk::STEUERUNG;
    auto &in = blk::EINGABE;
    // The counter starts at -1 because the first "field" element is no span and becomes number 0.
    // Three elements give NFELD = 2.
    st.NFELD = -1;
    in.NAUFL = 0;
    float running = 0.0f;
    ForEachChild(system, "field", [&](int field) {
        st.NFELD += 1;
        const int j = st.NFELD;
        // Number 0 has no length to read; it contributes only its support.
        if (j >= 1) {
            in.FELD(j).XA = running;
            in.FELD(j).L = Real(field, "length");
            running += in.FELD(j).L;
        }
        // An element without a support still counts as a span but adds none to NAUFL.
        const int support = Child(field, "support");
        if (support <= 0)
            return;
        in.NAUFL += 1;
        ReadSupport(support, in.AUFL(in.NAUFL));
    });
    if (in.NAUFL >= 1)
        st.XAUFL(1) = 0.0f;
    // Span j joins supports j and j + 1, so span and left support share a number as long as each
    // element brings a support. Lengths of 5 and 4 m give XAUFL = 0, 5 and 9, and the returned
    // beam length is 9.
    for (int j = 1; j <= in.NAUFL - 1; ++j) {
        st.IAUFL_L(j) = j;
        st.IAUFL_R(j) = j + 1;
        st.XAUFL(j + 1) = st.XAUFL(j) + in.FELD(j).L;
    }
    return running;
}

// Step 7: one record per section element, then the flange widths.
void ReadSections(int querschnitte, float beamLength) {
    auto &in = blk::EINGABE;
    // Counters restart here, so a repeated read replaces the earlier sections instead of adding to
    // them.
    in.NQUER = 0;
    blk::SUSIMODELL.IQUERA = 1;
    ForEachChild(querschnitte, "quer", [&](int quer) {
        in.NQUER += 1;
        // The twelve attributes value0 to value11 are passed on unsorted; QuerRecordFromInput
        // gives them their meaning according to the type.
        std::array<float, 12> p{};
        for (int k = 0; k < 12; ++k)
            p[static_cast<size_t>(k)] = Real(quer, "value" + std::to_string(k));
        const QUERSATZ record = QuerRecordFromInput(Int(quer, "type"), Real(quer, "x"), Real(quer, "l"), p);
        // With IQUERA = 1 the record index equals the running number: the first section goes to 1.
        WriteQuerRecord(blk::SUSIMODELL.IQUERA + in.NQUER - 1, record);
    });
    // Comes after the loop because it works on all records, and it needs the beam length that
    // ReadSystem returned.
    CHECK_PLATTENBALKEN(in.NQUER, beamLength);
    // One past the last section: three sections starting at 1 give 4.
    blk::SUSIMODELL.IQUERE = in.NQUER + blk::SUSIMODELL.IQUERA;
}

// Step 8; the highest action number read.
int ReadActions(int lastUeberlagerung) {
    // Rows are stored under the number the document gives in "einw", not in order of appearance,
    // so gaps between numbers are possible. The highest number is returned because AddFireAction
    // has to find a free one above it.
    auto &ew = blk::EINWIRKUNG;
    const int version = Int(lastUeberlagerung, "version");
    int highest = 0;
    ForEachChild(Child(lastUeberlagerung, "einwirkungen"), "einwirkung", [&](int e) {
        const int a = Int(e, "einw");
        highest = std::max(highest, a);
        // The category selects a row of combination factors; the new format counts it from 0.
        int kat = Int(e, "indexKategorie");
        const int grp = Int(e, "indexGruppeHHHH");
        const int ns = Int(e, "einwNichtAufteilen");
        ew.DESC(a) = SD_GETTEXT(e, "desc");
        ew.ALTGRUPPE(a) = Int(e, "alternativgruppe");
        // ActionClass also changes kat, so the category must not be stored before this call.
        const int c = ActionClass(version, grp, ns, kat);
        // Class 1 becomes "G", class 4 "A", and everything else "Q", including 0 for an index
        // without a rule. ReadLoads later tests for "G" to tell permanent loads from variable
        // ones.
        ew.ART(a) = c == 1 ? "G" : (c == 4 ? "A" : "Q");
        ew.NICHTAUFTEILEN(a) = (c == 3 || c == 4) ? 1 : 0;
        // The category serves as a row number counted from 1, so smaller values are raised to 1.
        ew.KATEGORIE(a) = std::max(kat, 1);
        // Actions from the document are never the fire action; only AddFireAction sets this mark.
        ew.BRAND(a) = 0;
    });
    return highest;
}

// Step 9: partial factors and the rows of combination factors.
void ReadFactors(int lastUeberlagerung) {
    // The version decides how the rows of combination factors are counted below.
    const int version = Int(lastUeberlagerung, "version");
    const Chapter sb = ChapterAt("input/lastUeberlagerung/sicherheitsbeiwerte");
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
    ForEachChild(sb.element, "kombinationsbeiwerte", [&](int e) {
        ++k;
        // From version 1 on, the k-th element fills row k. In version 0 the first element gets row
        // 0 and is skipped, the second fills row 1, and so on.
        const int row = version > 0 ? k : k - 1;
        if (row < 1)
            return;
        // Tested on the row, not on the number of elements, and before the write, so row 31 is
        // never touched.
        if (row > kMaxPsiRows)
            MELDSTOP("zuviele Kombinationsbeiwerte: höchstens " + std::to_string(kMaxPsiRows) + " möglich");
        st.PSI0(row) = Real(e, "psi0");
        st.PSI1(row) = Real(e, "psi1");
        st.PSI2(row) = Real(e, "psi2");
    });
}

// The way by which every load enters the list, whether from the document, another position or the
// fire action. The limit is tested before the count rises, so a stopped run leaves NLAST within
// bounds. The record is reset, and callers need to set only the fields that differ from the
// defaults.
LASTSATZ &NewLoadRecord() {
    auto &in = blk::EINGABE;
    if (in.NLAST + 1 > MaxInputLoads())
        MELDSTOP("zuviele Lasten: höchstens " + std::to_string(MaxInputLoads()) + " Lasten möglich");
    in.NLAST += 1;
    LASTSATZ &rec = in.LAST(in.NLAST);
    rec = LASTSATZ{};
    return rec;
}

// Translates the document's load code into the internal kind plus a torsion flag: one kind can
// stand for a vertical and a torsional load.
struct LoadKind {
    int art;
    int16_t kind;
    int16_t tors;
};
// Codes 9 and 10 both give kind 5, the first with torsion. Code 8 has no row and is skipped; code
// 11 is handled before the table is searched.
constexpr LoadKind kLoadKinds[] = {{0, 1, 0}, {1, 2, 0}, {2, 3, 0}, {3, 4, 0}, {4, 6, 0},
                                   {5, 7, 0}, {6, 1, 1}, {7, 2, 1}, {9, 5, 1}, {10, 5, 0}};

// Step 10: the loads of the document.
void ReadLoads(int lasten, float beamLength) {
    auto &in = blk::EINGABE;
    const auto &st = blk::STEUERUNG;
    // Empties the list, so this reader has to run before the ones that append loads.
    in.NLAST = 0;
    blk::SUSIMODELL.IEGEW = 0;
    blk::KOMBREGEL.ITORSION = 0;
    ForEachChild(lasten, "last", [&](int e) {
        const int art = Int(e, "art");
        // Code 11 is a switch and not a load: it sets IEGEW and takes up no record.
        if (art == 11) {
            blk::SUSIMODELL.IEGEW = 1;
            return;
        }
        const auto *kind =
            std::find_if(std::begin(kLoadKinds), std::end(kLoadKinds), [&](const LoadKind &k) { return k.art == art; });
        // Left before NewLoadRecord is called, so an unknown code leaves no empty record behind.
        if (kind == std::end(kLoadKinds))
            return;
        const int a = Int(e, "einwirkung");

        LASTSATZ &rec = NewLoadRecord();
        rec.ART = kind->kind;
        rec.TORS = kind->tors;
        // Set by the first torsion load and not taken back by later loads; one is enough to switch
        // torsion on.
        if (rec.TORS == 1)
            blk::KOMBREGEL.ITORSION = 1;
        rec.FELD = static_cast<int16_t>(Int(e, "feld"));
        rec.LA = Real(e, "la");
        rec.LL = Real(e, "ll");
        rec.A = Real(e, "a");
        rec.B = Real(e, "b");
        rec.C = Real(e, "c");
        rec.TEXT = SD_GETTEXT(e, "Text");

        // A settlement names its support: it keeps its number. Other loads with a negative start are placed from
        // the beam start, and a span number beyond the last span puts the load at the beam end.
        if (rec.ART != 7) {
            // With supports at 0, 5 and 9 m, a load in span 2 with LA = -1 starts from 5 and ends
            // as span 1, LA = 4. With span 3, which does not exist, it starts from 9 and ends at
            // 8.
            if (rec.LA < 0.0f) {
                float xs = 0.0f;
                if (rec.FELD < in.NAUFL) {
                    xs = st.XAUFL(st.IAUFL_L(rec.FELD));
                } else {
                    xs = in.NAUFL >= 1 ? st.XAUFL(in.NAUFL) : 0.0f;
                }
                rec.FELD = 1;
                rec.LA = xs + rec.LA;
            }
            // With the same three supports, span 3 and LA = 2 become span 1 and LA = 9: the given
            // distance is dropped. A negative start was already moved to span 1 above and so keeps
            // its computed position here.
            if (rec.FELD >= in.NAUFL) {
                rec.FELD = 1;
                rec.LA = beamLength;
            }
        }

        // Action 0 means none: the values form the variable part.
        const bool permanent = a != 0 && blk::EINWIRKUNG.ART(a).View() == "G";
        // Selects the row of Q: 1 for permanent, 2 for variable. Only the matching one of EINWG
        // and EINWQ is set; the other keeps the default from NewLoadRecord.
        const int p = permanent ? 1 : 2;
        if (permanent)
            rec.EINWG = static_cast<int16_t>(a);
        else
            rec.EINWQ = static_cast<int16_t>(a);
        const float q1 = Real(e, "q1");
        // A settlement has its value in row 1 whatever its action is, so p is not used here.
        if (rec.ART == 7) {
            rec.Q(1, 1) = q1;
            rec.Q(2, 1) = 0.0f;
        } else if (art == 10) {
            // For code 10 the second value belongs in column 2, the same place where SETNEWLAST
            // puts the second value of a load without torsion. The other loads carry their end
            // value in column 3.
            rec.Q(p, 1) = q1;
            rec.Q(p, 2) = Real(e, "q2");
        } else {
            rec.Q(p, 1) = q1;
            rec.Q(p, 3) = Real(e, "q2");
        }
    });
    // Taken before further loads are appended: records 1 to NLASTEIN come from the document's own
    // load list, those above from elsewhere.
    in.NLASTEIN = in.NLAST;
}

// Step 11: loads of other positions through the load-transfer layer.
void ReadTakenOverLoads() {
    const auto &in = blk::EINGABE;
    // The transfer layer is initialised and set up before the number of loads is asked for and the
    // first one is fetched.
    ILU_INIT(blk::KESTMODUL.IHDOC);
    ILU_SETPZFUNZT();
    ILU_SETMYFUNZT();
    ILU_SETPZLFUNZT();
    // Z7 is also the only module for which SETNEWLAST accepts torsion loads.
    const bool z7 = blk::KESTMODUL.DOCMODULENAME.Trimmed() == "Z7";
    if (z7) {
        ILU_SETMXFUNZT();
        ILU_SETMXLFUNZT();
    }
    const int n = ILU_GETANZLASTEN();
    // The layer counts from 0, the messages from 1.
    for (int i = 0; i < n; ++i) {
        int kind = 0, direction = 0, action = 0;
        float xa = 0, xl = 0, px = 0, py = 0, pz = 0, mx = 0, my = 0, mz = 0;
        ILU_GETLAST(i, kind, direction, action, xa, xl, px, py, pz, mx, my, mz);
        // Positions of loads taken over run from the beam's start.
        const float beamLength = in.NAUFL >= 1 ? blk::STEUERUNG.XAUFL(in.NAUFL) : 0.0f;
        const std::string place = "Lastübernahme, Last " + std::to_string(i + 1);
        // Written as a negation so that a NaN position stops the run as well. On a beam of 9 m,
        // 9.0005 passes within the tolerance and 9.01 stops.
        if (!(xa >= -kPositionTolerance && xa <= beamLength + kPositionTolerance))
            InputStop(place + ": xa = " + Num(xa) + " m liegt nicht auf dem Träger (0 bis " + Num(beamLength) + " m)");
        // Only kind 13 has an extent, so only there the end must lie on the beam and the length
        // must not be negative.
        if (kind == 13 && !(xl >= 0.0f && xa + xl <= beamLength + kPositionTolerance))
            InputStop(place + ": xa + xl = " + Num(xa + xl) + " m liegt nicht auf dem Träger (0 bis " +
                      Num(beamLength) + " m)");
        // Components of 0.001 or less in size count as not given and produce no load.
        const auto given = [](float v) { return std::fabs(v) > 0.001f; };
        // Each given component becomes a load of its own, so one transferred load can add several
        // records: kind 13 as internal kind 1, the others as kind 5. All are placed in span 1
        // because xa counts from the beam's start.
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
            // The moment goes in as the second value with the torsion flag off, so SETNEWLAST
            // stores it in column 2 and leaves column 1 at 0.
            if (given(my))
                SETNEWLAST(1, 5, action, 0, xa, xl, 0.0f, my);
        }
    }
}

// Step 12: web openings.
void ReadOpenings(int input) {
    int count = 0;
    ForEachChild(Child(input, "loecher"), "loch", [&](int e) {
        // Counted before the test: the 50th opening is still read, the 51st stops the run.
        if (++count > kMaxLoecher)
            MELDSTOP("zuviele Löcher sind eingegeben worden");
        LOCHSATZ &l = blk::NACHWEISE.LOCH(count);
        // Opening kinds 1 and 2; the support counts from 0.
        l.ART = Int(e, "art") + 1;
        l.AUFLAGER = static_cast<float>(Int(e, "auflager") + 1);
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
    // Set even when the chapter is missing; the count is then 0 and older rows of the block are
    // not used.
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
    });
    // The count decides which rows are valid; rows above it are not cleared and may hold earlier
    // content.
    blk::EXTREMWERTE.NBEWE = count;
}

// Steps 14 and 15: bending and shear options.
void ReadDesignOptions() {
    auto &st = blk::STEUERUNG;
    const Chapter bb = ChapterAt("input/biegebemessung");
    // Cleared first because the branches below set only some of them; with "umlagerung" 0 all
    // three redistribution fields stay 0.
    st.UMLDUKTIL = st.UMLNORMAL = st.UMLEINGABE = 0;
    st.BIEGEOPTA = st.BIEGEOPTB = st.BIEGEOPTC = 0;
    const int u = Trunc(Option(bb, "umlagerung").value_or(0.0));
    const int ua = Trunc(Option(bb, "umlagerungsArt").value_or(0.0));
    const int ue = Trunc(Option(bb, "umlagerungEingeben").value_or(0.0));
    const double f = Option(bb, "maxUmlagerungFaktor").value_or(0.0);
    if (u != 0) {
        // Two different tests on the same value: exactly 1 sets UMLEINGABE, while any odd value
        // lets the entered factor replace the plain 1.
        if (ue == 1)
            st.UMLEINGABE = 1;
        // At most one of UMLDUKTIL and UMLNORMAL differs from 0. With u = 1, ua = 0, ue = 1 and a
        // factor of 15 the result is UMLDUKTIL = 15 and UMLNORMAL = 0; with ue = 0 it is UMLDUKTIL
        // = 1.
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
    // Fixed here and not taken from the document, like the other BIEGEOPT and SCHUBOPT fields in
    // this function.
    st.BIEGEOPTD = 0;
    KeepOrInt(bb, "mindestStuetzmoment", st.MINDESTSTUETZMOMENT);
    KeepOrInt(bb, "druckzonenBegrenzung", st.DRUCKZONENBEGRENZUNG);

    const Chapter sb = ChapterAt("input/schubbemessung");
    st.SCHUBOPTA = 0;
    KeepOrInt(sb, "veraenderlicheHoehe", st.VERAENDERLICHEHOEHE);
    KeepOrInt(sb, "auflagernaheEinzellasten", st.AUFLAGERNAHEEINZELLASTEN);
    KeepOrInt(sb, "feldbewehrungStaffeln", st.FELDBEWEHRUNGSTAFFELN);
    KeepOrInt(sb, "iFugenRauhigkeit", st.IFUGENRAUHIGKEIT);
    KeepOrReal(sb, "FugenBreite", st.FUGENBREITE);
    KeepOrReal(sb, "FugenWinkel", st.FUGENWINKEL);
    KeepOrInt(sb, "FugenZug", st.FUGENZUG);
    st.SCHUBOPTC = 0;
    st.SCHUBOPTB = 1;
    // Also a fixed value: no attribute of the document changes the angle.
    st.SCHUBWINKEL = 90.0f;
    st.BIEGEOPTE = 0;
}

// Steps 16 to 18: deflections, crack control and stresses.
void ReadServiceabilityOptions() {
    auto &nw = blk::NACHWEISE;
    const Chapter vf = ChapterAt("input/verformungen");
    KeepOrInt(vf, "zustandI", nw.ZUSTANDI);
    KeepOrInt(vf, "zustandII", nw.ZUSTANDII);
    KeepOrReal(vf, "phi", nw.PHI);
    KeepOrReal(vf, "eps", nw.EPS);
    KeepOrInt(vf, "lastkomb", nw.LASTKOMB);

    const Chapter rn = ChapterAt("input/rissenachweis");
    KeepOrInt(rn, "last", nw.RISSLAST);
    KeepOrInt(rn, "zwang", nw.ZWANG);
    if (const std::optional<double> code = Option(rn, "rissWeite")) {
        // Codes 0 .. 2 give 0.2, 0.3, 0.4 mm; code 3 keeps the width.
        const int w = Trunc(*code);
        // The class is the code plus one and is stored for every code. Code 1 gives class 2 and a
        // width of 0.3.
        nw.RISSKLASSE = w + 1;
        // The range test also protects the array access: code 3 gives class 4 and leaves WK
        // unchanged.
        if (w >= 0 && w <= 2)
            nw.WK = std::array{0.2f, 0.3f, 0.4f}[static_cast<size_t>(w)];
    }
    KeepOrInt(rn, "stabdurchmesserGeschaetzt", nw.STABDURCHMESSERGESCHAETZT);
    KeepOrInt(rn, "stabbuendel", nw.STABBUENDEL);
    KeepOrReal(rn, "fcteff", nw.FCTEFF);
    // For selections counted from 0 in the document and from 1 in the block. Where no value
    // applies the field keeps its content, without the added 1.
    const auto selection = [&](std::string_view key, int32_t &field) {
        if (const std::optional<double> v = Option(rn, key))
            field = Trunc(*v) + 1;
    };
    selection("kcSteg", nw.KCSTEG);
    selection("kcObergurt", nw.KCOBERGURT);
    selection("kcUntergurt", nw.KCUNTERGURT);
    KeepOrInt(rn, "StegHydratation", nw.STEGHYDRATATION);
    KeepOrInt(rn, "ObergurtHydratation", nw.OBERGURTHYDRATATION);
    KeepOrInt(rn, "UntergurtHydratation", nw.UNTERGURTHYDRATATION);

    const Chapter sn = ChapterAt("input/spannungsNachweis");
    KeepOrInt(sn, "druckspannung", nw.DRUCKSPANNUNG);
    KeepOrInt(sn, "zugspannung", nw.ZUGSPANNUNG);
    // Counted from 0 in the document like the selections above, but read from another chapter, so
    // the helper bound to the crack chapter cannot be used.
    if (const std::optional<double> v = Option(sn, "kombinationsArt"))
        nw.KOMBINATIONSART = Trunc(*v) + 1;
    KeepOrReal(sn, "faktorDruckspannungenSelten", nw.FAKTORDRUCKSELTEN);
    KeepOrReal(sn, "faktorDruckspannungenQuasiStaendig", nw.FAKTORDRUCKQUASI);
    KeepOrReal(sn, "faktorZugspannungen", nw.FAKTORZUG);
}

// Ties an attribute name to its switch, so that a new switch needs only one more table row.
struct IntKey {
    const char *key;
    int32_t *field;
};

// Steps 19 and 20: report and plot switches.
void ReadSwitches() {
    auto &st = blk::STEUERUNG;
    st.PROTOPT0 = 0;
    const Chapter ausg = ChapterAt("input/ausg");
    // Absent switches take their declared value through KeepOrInt. The entry protBrandNachweis
    // does more than steer the report: LIESXML reads it to decide whether the fire action is
    // added.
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
    const Chapter plot = ChapterAt("input/plot");
    const IntKey plots[] = {{"plotSyst", &nw.PLOTSYST},   {"plotQuer", &nw.PLOTQUER},
                            {"plotMy", &nw.PLOTMY},       {"plotQz", &nw.PLOTQZ},
                            {"plotwz", &nw.PLOTWZ},       {"plotBiege", &nw.PLOTBIEGE},
                            {"plotSchub", &nw.PLOTSCHUB}, {"plotFlanschSchub", &nw.PLOTFLANSCHSCHUB},
                            {"plotMx", &nw.PLOTMX}};
    for (const auto &s : plots)
        KeepOrInt(plot, s.key, *s.field);
}

// Steps 21 to 23: fire, fatigue and exposure classes.
void ReadFireFatigueExposure() {
    auto &eb = blk::EXPOBRAND;
    const Chapter brand = ChapterAt("input/brand");
    if (const std::optional<double> v = Option(brand, "brandKlasse"))
        eb.BRANDKLASSE = Trunc(*v) + 1;
    // Translates the selection into the stored number: 0 becomes 3 and 1 becomes 4, while any
    // other value is kept. The two tests form one chain, so a value already translated is not
    // changed again.
    if (const std::optional<double> v = Option(brand, "brandSeiten")) {
        eb.BRANDSEITEN = Trunc(*v);
        if (eb.BRANDSEITEN == 0)
            eb.BRANDSEITEN = 3;
        else if (eb.BRANDSEITEN == 1)
            eb.BRANDSEITEN = 4;
    }
    KeepOrInt(brand, "indexPutz", eb.INDEXPUTZ);
    KeepOrReal(brand, "dPutz", eb.DPUTZ);
    // A text has no declared value to fall back on, so it is read only when the chapter exists.
    if (brand.element > 0)
        eb.PUTZNAME = SD_GETTEXT(brand.element, "putzname");

    const Chapter erm = ChapterAt("input/ermuedungsnachweis");
    int count = 0;
    ForEachChild(erm.element, "einw", [&](int e) {
        if (++count > kMaxFatigueActions)
            MELDSTOP("zuviele Einwirkungen im Ermüdungsnachweis: höchstens " + std::to_string(kMaxFatigueActions) +
                     " möglich");
        eb.EINWERM(count) = Int(e, "einw");
    });
    // Stays 0 when the chapter is missing or names no action.
    eb.NEINWERM = count;
    KeepOrInt(erm, "t0", eb.T0);
    KeepOrReal(erm, "dGs", eb.DGS);

    const Chapter exposure = ChapterAt("input/expositionsKlassen");
    const int ex = exposure.element;
    // Each row holds both the text and the code of one class, so the two cannot get out of step
    // when rows are added.
    struct Exposure {
        const char *textKey;
        WholeText *text;
        const char *key;
        int32_t *value;
    };
    const Exposure exposures[] = {{"X0_String", &eb.X0TEXT, "X0", &eb.X0}, {"XC_String", &eb.XCTEXT, "XC", &eb.XC},
                                  {"XD_String", &eb.XDTEXT, "XD", &eb.XD}, {"XS_String", &eb.XSTEXT, "XS", &eb.XS},
                                  {"XF_String", &eb.XFTEXT, "XF", &eb.XF}, {"XA_String", &eb.XATEXT, "XA", &eb.XA},
                                  {"XM_String", &eb.XMTEXT, "XM", &eb.XM}, {"W_String", &eb.WTEXT, "W", &eb.W}};
    // Collects pointers to the text fields in the block, so that the translation at the end
    // reaches all of them in one pass and in place.
    std::vector<WholeText *> texts;
    for (const auto &x : exposures) {
        *x.text = SD_GETTEXT(ex, x.textKey);
        *x.value = Trunc(Option(exposure, x.key).value_or(0.0));
        texts.push_back(x.text);
    }
    // The attribute names carry the number: klasse1 and klasse1_String up to klasse5. A code
    // without a value becomes 0.
    for (int k = 1; k <= 5; ++k) {
        const std::string n = std::to_string(k);
        eb.KLASSETEXT(k) = SD_GETTEXT(ex, "klasse" + n + "_String");
        eb.KLASSE(k) = Trunc(Option(exposure, "klasse" + n).value_or(0.0));
        texts.push_back(&eb.KLASSETEXT(k));
    }
    for (WholeText *text : texts)
        *text = SD_LOCTRANLATE("statik_o_brix", text->Trimmed(), -1);
}

// Step 24: the accidental fire action with its token load, numbered above the highest action used.
void AddFireAction(int highestAction) {
    // The loads are searched too, since loads taken over bring action numbers that need not appear
    // among the document's actions. This is why the function has to run after all other loads are
    // in.
    const auto &in = blk::EINGABE;
    for (int k = 1; k <= in.NLAST; ++k)
        highestAction =
            std::max({highestAction, static_cast<int>(in.LAST(k).EINWG), static_cast<int>(in.LAST(k).EINWQ)});
    // With 3 as the highest number in use the fire action becomes 4; with 20 it would be 21, and
    // the check stops the run before the tables are written.
    const int b = highestAction + 1;
    CheckActionNumber(b);
    auto &ew = blk::EINWIRKUNG;
    ew.ART(b) = "A";
    ew.KATEGORIE(b) = 1;
    // The mark that sets this action apart from other accidental ones, which have 0 here.
    ew.BRAND(b) = 1;
    ew.NICHTAUFTEILEN(b) = 1;
    char number[16];
    // Padded to two places, so action 4 is described as " 4: infolge Brandschutz", with a leading
    // blank.
    std::snprintf(number, sizeof number, "%2d", b);
    ew.DESC(b) = std::string(number) + ": infolge Brandschutz";
    // Built directly and not through SETNEWLAST: a load of kind 5 at the beam's start with the
    // tiny value 0.001 in the variable row, linked to the action through EINWQ.
    LASTSATZ &rec = NewLoadRecord();
    rec.FELD = 1;
    rec.ART = 5;
    rec.Q(2, 1) = 0.001f;
    rec.LA = 0.0f;
    rec.EINWG = 0;
    rec.EINWQ = static_cast<int16_t>(b);
}

} // namespace

// Every span lowers the limit by one: 3 spans leave 207 loads, the maximum of 20 leaves 190. NFELD
// is -1 before any span is read, and the clamp turns that into 0, so ReadSystem has to run first
// for the limit to be right.
int MaxInputLoads() {
    return 210 - std::clamp(blk::STEUERUNG.NFELD, 0, kMaxSpans);
}

// Returns 1 for equal and 0 for different, the reverse of strcmp. Blanks at the end do not count,
// so "fck  " matches "fck".
int ICOMPARE(std::string_view a, std::string_view b) {
    return TrimRight(a) == TrimRight(b) ? 1 : 0;
}

// Appends one load unless it is empty or not applicable. The result is 0 in either case, so a
// caller that needs to know whether a record was added has to compare NLAST before and after.
int SETNEWLAST(int feld, int kind, int action, int tors, float la, float ll, float first, float second) {
    // Action 0 drops the load here, unlike in ReadLoads, where it means a variable load without an
    // action.
    if (action <= 0 || kind <= 0)
        return 0;
    // Dropped only if both values are below the threshold; one that counts is enough to keep the
    // load.
    if (std::fabs(first) < 0.001f && std::fabs(second) < 0.001f)
        return 0;
    if (tors == 1 && blk::KESTMODUL.DOCMODULENAME.Trimmed() != "Z7")
        return 0;
    // Checked before the record is created, so an invalid number does not leave a half-filled load
    // in the list.
    CheckActionNumber(action);
    LASTSATZ &rec = NewLoadRecord();
    rec.FELD = static_cast<int16_t>(feld);
    rec.ART = static_cast<int16_t>(kind);
    rec.TORS = static_cast<int16_t>(tors);
    rec.LA = la;
    rec.LL = ll;
    // Here the number itself decides: action 1 is permanent and all others are variable. ReadLoads
    // looks at the class stored for the action instead.
    const int p = action == 1 ? 1 : 2;
    if (p == 1)
        rec.EINWG = 1;
    else
        rec.EINWQ = static_cast<int16_t>(action);
    // Callers pass the torsion value as the second argument and 0 as the first.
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

// Returns 1 when everything was read and 0 when material, system or sections are missing. In the
// second case the blocks hold what was read up to that point, so a caller must not go on with
// them.
int LIESXML() {
    const int root = blk::KESTMODUL.IHROOT;
    const int input = blk::KESTMODUL.IHINPUT;
    // A document with its three indispensable chapters is checked as a whole before anything is read; without one
    // of them the reader ends at its message below.
    if (Child(input, "mate") > 0 && Child(input, "system") > 0 && Child(input, "querschnitte") > 0)
        CHECKINPUT(root);
    ReadHeader(root, input);
    // Has to stand between the header and the materials: ReadConcrete chooses the partial factors
    // by this flag.
    KeepOrInt(ChapterAt("input/steu"), "fertigteil", blk::LASTSTEU.FERTIGTEIL);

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
    // The length is passed on to the sections and the loads, and the support positions stored here
    // are needed to place loads.
    const float beamLength = ReadSystem(system);

    const int querschnitte = Child(input, "querschnitte");
    if (querschnitte <= 0) {
        MKEST_MESSAGEBOX("Kapitel Querschnitte nicht vorhanden");
        return 0;
    }
    ReadSections(querschnitte, beamLength);

    const int lu = Child(input, "lastUeberlagerung");
    // Before ReadLoads, which asks the class of each load's action.
    const int highestAction = ReadActions(lu);
    ReadFactors(lu);
    ReadLoads(Child(input, "lasten"), beamLength);
    // After ReadLoads, which empties the list and records how many loads are the document's own.
    ReadTakenOverLoads();
    ReadOpenings(input);
    ReadGivenReinforcement(input);
    ReadDesignOptions();
    ReadServiceabilityOptions();
    ReadSwitches();
    ReadFireFatigueExposure();
    // The switch comes from ReadSwitches, and the search for a free action number needs the
    // complete load list, so this cannot move further up.
    if (blk::STEUERUNG.PROTBRANDNACHWEIS == 1)
        AddFireAction(highestAction);
    // The design points follow from several chapters together: counted once all of them are read.
    CHECKDESIGNPOINTS();
    return 1;
}

} // namespace quarn
