#include "platform/InputQuantities.h"
#include "platform/StrutAngle.h"

#include "platform/zirev/zirev.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace plat::quantity {

// A bar of 10 mm with 5 mm to the face: its centre lies 1 cm inside; closer, no bar is held.
InputValues Cover() {
    return Between(1.0, 100.0);
}
InputValues ConcreteStrength() {
    return Between(12.0, 100.0);
}
InputValues ConcreteTensileStrength() {
    return Between(1.0, 6.0);
}
InputValues ConcreteModulus() {
    // Elcm = Ecm (rho / 2200)² of LC12/13 at 800 kg/m³ (EN 1992-1-1, 11.3.2 (1)) lies near 3 600 MN/m².
    return Between(3000.0, 60000.0);
}
InputValues ThermalExpansion() {
    return Between(5e-6, 2e-5);
}
InputValues SteelYieldStrength() {
    return Between(400.0, 700.0);
}
InputValues SteelTensileStrength() {
    return Between(400.0, 1000.0);
}
InputValues SteelModulus() {
    return Between(150000.0, 250000.0);
}
InputValues SteelYieldStrain() {
    return Between(1.0, 5.0);
}
InputValues SteelLimitStrain() {
    return Between(5.0, 100.0);
}
InputValues MaterialFactor() {
    return Between(1.0, 2.0);
}
InputValues UnfavourableFactor() {
    return Between(1.0, 2.0);
}
InputValues FavourableFactor() {
    return Between(0.0, 1.0);
}
// EN 1990, Table A1.2(A) and (B): 0.9 and 1.0; SIA 260, Table 3: 0.8. Below, the permanent load would all but
// vanish from the spans where it acts favourably.
InputValues FavourablePermanentFactor() {
    return Between(0.8, 1.0);
}
InputValues AccidentalFactor() {
    return Between(1.0, 2.0);
}
InputValues CombinationFactor() {
    return Between(0.0, 1.0);
}
// An angle of a truss at all; the code's own range is checked by StrutAngleOfCode.
InputValues StrutAngle() {
    return Above(0.0, 90.0);
}
InputValues LoadValue() {
    return Between(-1.0e5, 1.0e5);
}
// The analyses divide by the span: at least 1 mm.
InputValues SpanLength() {
    return Between(0.001, 200.0);
}
InputValues BeamLength() {
    return Between(0.0, 40 * 200.0);
}
// A beam narrower or shallower than 5 cm holds no bar with its cover.
InputValues SectionDimension() {
    return Between(5.0, 1000.0);
}
InputValues ReportName() {
    return TextUpTo(31);
}
InputValues ReportTitle() {
    return TextUpTo(63);
}

CodeValues Ec2Code(std::string name, bool germanAnnex) {
    CodeValues c;
    c.name = std::move(name);
    // EN 1992-1-1, Table 2.1N; the German annex limits the steel strain to 25 ‰ (NDP 3.2.7 (2)).
    c.steelLimitStrain = germanAnnex ? 25.0 : 0.0;
    return c;
}

CodeValues Din1045Code(std::string name) {
    CodeValues c;
    c.name = std::move(name);
    c.family = CodeValues::Family::Din1045;
    // DIN 1045-1, Table 2 and 9.2.4 (2): εsu = 25 ‰.
    c.gammaCA = 1.3;
    c.steelLimitStrain = 25.0;
    return c;
}

CodeValues Sia262Code(std::string name) {
    CodeValues c;
    c.name = std::move(name);
    c.family = CodeValues::Family::Sia262;
    // SIA 262, 3.2.2.5: Es = 205 kN/mm²; the accidental factors and the steel's limit strain are the user's.
    c.gammaCA = 0.0;
    c.gammaSA = 0.0;
    c.steelModulus = 205000.0;
    return c;
}

namespace {

double Value(int element) {
    return ZIREV_GetDouble(element, "Wert01");
}

// A property element that holds its value.
bool Given(int element) {
    return element > 0 && ZIREV_GetType(element, "Wert01") != ZIREV_TYPE_NONE;
}

std::string Text(int element, const char *attr) {
    const char *t = element > 0 ? ZIREV_GetString(element, attr) : nullptr;
    return t ? t : "";
}

InputFault Note(const InputTable &table, int root, int element, std::string word, double value, const char *unit,
                std::string reason, std::string range) {
    std::string shown = NumberText(value);
    if (*unit)
        shown += std::string(" ") + unit;
    return table.FaultAt(root, element, std::move(word), shown, std::move(reason), std::move(range));
}

} // namespace

concrete::Code ConcreteCodeOf(const CodeValues &code) {
    switch (code.family) {
    case CodeValues::Family::Din1045:
        return concrete::Code::Din1045;
    case CodeValues::Family::Sia262:
        return concrete::Code::Sia262;
    default:
        return concrete::Code::Ec2;
    }
}

namespace {

// The strength fck a class name such as "C30/37" (or "LC30/33" of lightweight concrete) gives; 0 for another name.
double ClassStrength(const std::string &name) {
    const size_t skip = name.size() > 1 && (name[0] == 'L' || name[0] == 'l') ? 1 : 0;
    if (name.size() < 4 + skip || (name[skip] != 'C' && name[skip] != 'c'))
        return 0.0;
    char *end = nullptr;
    const double fck = std::strtod(name.c_str() + 1 + skip, &end);
    return end && *end == '/' && fck > 0.0 ? fck : 0.0;
}

// Mean values of a strength class (EN 1992-1-1, Table 3.1): fcm = fck + 8; fctm = 0.30 fck^(2/3) up to C50/60,
// 2.12 ln(1 + fcm/10) above; Ecm = 22 (fcm/10)^0.3 GPa.
double MeanTensileStrength(double fck) {
    return fck <= 50.0 ? 0.30 * std::pow(fck, 2.0 / 3.0) : 2.12 * std::log(1.0 + (fck + 8.0) / 10.0);
}
double MeanModulus(double fck) {
    return 22000.0 * std::pow((fck + 8.0) / 10.0, 0.3);
}
// DIN 1045-1, 9.1.3 (2), Table 9: Ecm = alpha_i Ec0m, Ec0m = 9500 fcm^(1/3), alpha_i = 0.8 + 0.2 fcm/88 <= 1.
double DinMeanModulus(double fck) {
    const double fcm = fck + 8.0;
    return std::min(0.8 + 0.2 * fcm / 88.0, 1.0) * 9500.0 * std::cbrt(fcm);
}

double Round(double v, double step) {
    return std::round(v / step) * step;
}

std::string Rounded(double v, double step) {
    return NumberText(Round(v, step));
}

// A steel name as the codes write it: "B500B", "B 500 A", "BSt 500 S(A)", "BSt 500 M(B)". The yield strength
// and the ductility class (A, B, C; 0 when the name gives none).
struct SteelGrade {
    double fyk = 0.0;
    char ductility = 0;
};

SteelGrade GradeOf(const std::string &name) {
    SteelGrade g;
    if (name.empty() || (name[0] != 'B' && name[0] != 'b'))
        return g;
    size_t i = 1;
    while (i < name.size() && !(name[i] >= '0' && name[i] <= '9'))
        ++i;
    if (i >= name.size() || i > 4)
        return g;
    char *end = nullptr;
    const double fyk = std::strtod(name.c_str() + i, &end);
    if (fyk < 400.0 || fyk > 700.0)
        return g;
    g.fyk = fyk;
    std::string rest(end);
    std::string letters;
    for (char c : rest)
        if (c != ' ' && c != '(' && c != ')')
            letters += c;
    // "S(A)" and "M(A)": bars and mesh of class A; "A" alone likewise.
    if (letters.size() == 2 && (letters[0] == 'S' || letters[0] == 'M'))
        letters.erase(0, 1);
    if (letters.size() == 1 && letters[0] >= 'A' && letters[0] <= 'C')
        g.ductility = letters[0];
    return g;
}

// The value of a property as the document gives it, or as DefaultMaterialValue gives it; 0 when neither does.
double ValueOrDefault(int object, const std::string &material, const std::string &shortName, const CodeValues &code) {
    const int e = ObjectProperty(object, shortName);
    if (Given(e))
        return Value(e);
    const auto d = DefaultMaterialValue(object, material, shortName, code);
    return d ? d->value : 0.0;
}

std::optional<MaterialDefault> Fixed(double value, std::string source) {
    return MaterialDefault{value, std::move(source)};
}

// The mean fctm or Ecm ("fctm", "Ecm") of the concrete object's class as the checks take it, with the band around
// it a document's value may take: fctm from 0.7 to 1.3 times (the 5 % and 95 % fractiles, EN 1992-1-1, Table 3.1),
// Ecm from 0.7 to 1.2 times (the aggregate, EN 1992-1-1, 3.1.3 (2)). Lightweight concrete (its "unterkategorie"
// "L..." with a density "rho" below 2200 kg/m³) takes the values of its density: flctm = eta1 fctm, Elcm = etaE Ecm
// (EN 1992-1-1, 11.3.1 and 11.3.2; DIN 1045-1, 9.1.6). "of" names the class as the notes do.
struct ClassMean {
    double value = 0.0;
    double low = 0.0, high = 0.0;
    std::string of;
    bool lightweight = false;
};

std::optional<ClassMean> ClassMeanOf(int object, const std::string &shortName, const CodeValues &code) {
    const std::string name = Text(object, "Name");
    const double named = ClassStrength(name);
    const int fckElement = ObjectProperty(object, "fck");
    const double fck = Given(fckElement) ? Value(fckElement) : named;
    if (!(fck > 0.0) || (shortName != "fctm" && shortName != "Ecm"))
        return std::nullopt;
    const int rhoElement = ObjectProperty(object, "rho");
    const double rho = Given(rhoElement) ? Value(rhoElement) : 0.0;
    const std::string kind = rho > 0.0 ? Text(ZIREV_GetParentElement(object), "unterkategorie") : "";
    ClassMean m;
    m.lightweight = (kind.starts_with('L') || kind.starts_with('l')) && rho < 2200.0;
    const std::string cls = named > 0.0 && fck == named ? name : "fck = " + NumberText(fck) + " MN/m²";
    m.of = m.lightweight ? cls + ", rho = " + NumberText(rho) + " kg/m³" : cls;
    if (shortName == "fctm") {
        m.value = Round(m.lightweight ? concrete::Lightweight(ConcreteCodeOf(code), fck, rho).fctm
                                      : MeanTensileStrength(fck),
                        0.1);
        m.low = 0.7;
        m.high = 1.3;
        return m;
    }
    double normal = 0.0, step = 100.0;
    switch (code.family) {
    case CodeValues::Family::Din1045:
        normal = DinMeanModulus(fck);
        break;
    case CodeValues::Family::Sia262: // SIA 262, (7): Ecm = 10 000 fcm^(1/3)
        normal = concrete::Of(concrete::Code::Sia262, fck).Ecm;
        break;
    default: // EN 1992-1-1, Table 3.1, rounded as the table prints it
        normal = MeanModulus(fck);
        step = m.lightweight ? 100.0 : 1000.0;
        break;
    }
    m.value = Round(m.lightweight ? normal * concrete::EtaE(rho) : normal, step);
    m.low = 0.7;
    m.high = 1.2;
    return m;
}

bool WithinBand(const ClassMean &m, double value) {
    return value >= m.low * m.value && value <= m.high * m.value;
}

std::optional<MaterialDefault> ConcreteDefault(int object, const std::string &shortName, const CodeValues &code) {
    const std::string name = Text(object, "Name");
    const double named = ClassStrength(name);
    const std::string cls = "Festigkeitsklasse " + name;
    if (shortName == "fck")
        return named > 0.0 ? Fixed(named, cls) : std::nullopt;
    // Code values that hold for every class.
    if (shortName == "gamma_cg")
        return Fixed(code.gammaC, code.name);
    if (shortName == "gamma_ca")
        return code.gammaCA > 0.0 ? Fixed(code.gammaCA, code.name) : std::nullopt;
    // EN 1992-1-1, 3.1.3 (5); DIN 1045-1, 9.1.7; SIA 262, 3.1.2.5.
    if (shortName == "alpha_t")
        return Fixed(1.0e-5, code.name);
    // Normal-weight reinforced concrete, EN 1991-1-1, Table A.1.
    if (shortName == "gamma")
        return Fixed(25.0, "Normalbeton");
    // Plain concrete, DIN 1045-1, Table 2.
    if (shortName == "gamma_cgu" || shortName == "gamma_cau") {
        if (code.family != CodeValues::Family::Din1045)
            return std::nullopt;
        return Fixed(shortName == "gamma_cgu" ? 1.8 : 1.55, code.name);
    }
    // Precast factors that are not given: those of cast-in-place concrete.
    if (shortName == "gamma_cgf" || shortName == "gamma_caf") {
        const char *cast = shortName == "gamma_cgf" ? "gamma_cg" : "gamma_ca";
        const int e = ObjectProperty(object, cast);
        if (Given(e))
            return Fixed(Value(e), std::string("wie ") + cast);
        const auto d = ConcreteDefault(object, cast, code);
        return d ? Fixed(d->value, std::string("wie ") + cast + ", " + d->source) : std::nullopt;
    }
    // The rest follows from the strength.
    const int fckElement = ObjectProperty(object, "fck");
    const double fck = Given(fckElement) ? Value(fckElement) : named;
    if (!(fck > 0.0))
        return std::nullopt;
    const std::string from =
        Given(fckElement) ? "aus fck = " + NumberText(fck) + " MN/m², " + code.name : cls + ", " + code.name;
    // fctm: EN 1992-1-1, Table 3.1; DIN 1045-1, Table 9; SIA 262, (98). Ecm: EN 1992-1-1, Table 3.1; DIN 1045-1,
    // Table 9; SIA 262 asks for its own. Lightweight concrete those of its density.
    if (shortName == "fctm" || (shortName == "Ecm" && code.family != CodeValues::Family::Sia262)) {
        const auto m = ClassMeanOf(object, shortName, code);
        if (!m)
            return std::nullopt;
        return Fixed(m->value, m->lightweight ? from + ", rho = " + NumberText(Value(ObjectProperty(object, "rho"))) +
                                                    " kg/m³"
                                              : from);
    }
    if (shortName == "epsilon_c1u") {
        // EN 1992-1-1, Table 3.1: εcu2; DIN 1045-1, Table 9: εc2u. SIA 262's design takes its own.
        if (code.family == CodeValues::Family::Sia262)
            return std::nullopt;
        return Fixed(concrete::Of(ConcreteCodeOf(code), fck).epsCu2, from);
    }
    if (shortName == "tau_cm") // tau_Rd = 0.25 fctk;0,05 / gamma_c, fctk;0,05 = 0.7 fctm
        return Fixed(Round(0.25 * 0.7 * MeanTensileStrength(fck) / 1.5, 0.01), from);
    if (shortName == "tau_cd") // SIA 262, (3): tau_cd = 0.3 sqrt(fck) / gamma_c
        return Fixed(Round(0.3 * std::sqrt(fck) / 1.5, 0.01), from);
    return std::nullopt;
}

std::optional<MaterialDefault> SteelDefault(int object, const std::string &material, const std::string &shortName,
                                            const CodeValues &code) {
    const std::string name = Text(object, "Name");
    const SteelGrade grade = GradeOf(name);
    const std::string sorte = "Stahlsorte " + name;
    if (shortName == "fyk")
        return grade.fyk > 0.0 ? Fixed(grade.fyk, sorte) : std::nullopt;
    if (shortName == "gamma_sg")
        return Fixed(code.gammaS, code.name);
    if (shortName == "gamma_sa")
        return code.gammaSA > 0.0 ? Fixed(code.gammaSA, code.name) : std::nullopt;
    if (shortName == "E")
        return Fixed(code.steelModulus, code.name);
    if (shortName == "epsilon_yd") {
        // εyd = fyk / (gamma_s Es)
        const double fyk = ValueOrDefault(object, material, "fyk", code);
        const double gs = ValueOrDefault(object, material, "gamma_sg", code);
        const double es = ValueOrDefault(object, material, "E", code);
        if (!(fyk > 0.0 && gs > 0.0 && es > 0.0))
            return std::nullopt;
        return Fixed(Round(1000.0 * fyk / gs / es, 0.01), "fyk / (gamma_s Es)");
    }
    if (shortName == "epsilon_szul" && code.steelLimitStrain > 0.0)
        return Fixed(code.steelLimitStrain, code.name);
    if (grade.ductility == 0)
        return std::nullopt;
    const std::string klasse = sorte + ", " + code.name;
    // EN 1992-1-1, Annex C, Table C.1 (DIN 1045-1, Table 11 alike): k = ftk/fyk >= 1.05 (A), 1.08 (B), 1.15 (C);
    // εuk >= 2.5 %, 5 %, 7.5 %.
    const int cls = grade.ductility - 'A';
    if (shortName == "ftk") {
        const double fyk = ValueOrDefault(object, material, "fyk", code);
        return fyk > 0.0
                   ? Fixed(Round(fyk * std::array<double, 3>{1.05, 1.08, 1.15}[static_cast<size_t>(cls)], 1.0), klasse)
                   : std::nullopt;
    }
    // 0 normal ductility (class A), 1 high ductility.
    if (shortName == "duk")
        return Fixed(cls == 0 ? 0.0 : 1.0, klasse);
    // EN 1992-1-1, 3.2.7 (2): εud = 0.9 εuk.
    if (shortName == "epsilon_szul" && code.family == CodeValues::Family::Ec2)
        return Fixed(0.9 * std::array<double, 3>{25.0, 50.0, 75.0}[static_cast<size_t>(cls)], klasse);
    return std::nullopt;
}

// The material a property row belongs to: "beton" of "mate/beton/Objekt/Eigenschaft"; empty for other rows.
std::string MaterialOfRow(const InputRow &row, const std::string &matePath) {
    const std::string head = matePath + "/";
    const std::string tail = "/Objekt/Eigenschaft";
    if (row.key != "Kurzname" || row.path.size() <= head.size() + tail.size() || row.path.rfind(head, 0) != 0 ||
        row.path.compare(row.path.size() - tail.size(), tail.size(), tail) != 0)
        return {};
    return row.path.substr(head.size(), row.path.size() - head.size() - tail.size());
}

// Each declared property that the run needs and the document leaves out, once, in table order.
void ForEachAbsent(const InputTable &table, int root, const std::string &matePath, const MaterialNeed &needed,
                   const std::function<void(const InputRow &, int object, const std::string &material)> &visit) {
    std::vector<std::pair<std::string, std::string>> seen;
    for (const InputRow &row : table.Rows()) {
        const std::string material = MaterialOfRow(row, matePath);
        if (material.empty())
            continue;
        const std::pair<std::string, std::string> id{material, row.keyText};
        if (std::find(seen.begin(), seen.end(), id) != seen.end())
            continue;
        seen.push_back(id);
        const std::vector<int> objects = ElementsAt(root, matePath + "/" + material + "/Objekt");
        if (objects.empty() || (needed && !needed(material, row.keyText)))
            continue;
        if (!Given(ObjectProperty(objects.front(), row.keyText)))
            visit(row, objects.front(), material);
    }
}

// A strain row in negative ‰ takes the magnitude negated.
double Signed(const InputRow &row, double value) {
    return row.values.high <= 0.0 ? -value : value;
}

} // namespace

int ObjectProperty(int object, const std::string &shortName) {
    int found = 0;
    if (object <= 0)
        return 0;
    for (int e = ZIREV_FindFirstChild(object, "Eigenschaft"); e > 0; e = ZIREV_FindNextChild(e, "Eigenschaft")) {
        std::string name = Text(e, "Kurzname");
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        if (name.size() == shortName.size() &&
            std::equal(name.begin(), name.end(), shortName.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            found = e;
    }
    return found;
}

std::optional<MaterialDefault> DefaultMaterialValue(int object, const std::string &material,
                                                    const std::string &shortName, const CodeValues &code) {
    if (object <= 0)
        return std::nullopt;
    return material == "beton" ? ConcreteDefault(object, shortName, code)
                               : SteelDefault(object, material, shortName, code);
}

std::optional<double> AbsentPropertyValue(int object, const std::string &material, const std::string &shortName,
                                          const CodeValues &code) {
    if (Given(ObjectProperty(object, shortName)))
        return std::nullopt;
    const auto d = DefaultMaterialValue(object, material, shortName, code);
    return d ? std::optional<double>(d->value) : std::nullopt;
}

double CheckedConcreteValue(int object, const std::string &shortName, double value, const CodeValues &code) {
    const auto m = ClassMeanOf(object, shortName, code);
    return m && !WithinBand(*m, value) ? m->value : value;
}

std::optional<InputFault> AbsentMaterialValues(const InputTable &table, int root, const std::string &matePath,
                                               const CodeValues &code, const MaterialNeed &needed) {
    std::optional<InputFault> fault;
    ForEachAbsent(table, root, matePath, needed, [&](const InputRow &row, int object, const std::string &material) {
        if (fault || DefaultMaterialValue(object, material, row.keyText, code))
            return;
        fault = table.FaultAt(root, object, row.word, "", "fehlt",
                              "\"" + Text(object, "Name") + "\" legt den Wert nicht fest; " +
                                  RangeText(row.values, row.kind, row.unit));
    });
    return fault;
}

void AbsentMaterialNotes(const InputTable &table, int root, const std::string &matePath, const CodeValues &code,
                         const MaterialNeed &needed, std::vector<InputFault> &notes) {
    ForEachAbsent(table, root, matePath, needed, [&](const InputRow &row, int object, const std::string &material) {
        const auto d = DefaultMaterialValue(object, material, row.keyText, code);
        if (!d)
            return;
        std::string shown = NumberText(Signed(row, d->value));
        if (!row.unit.empty())
            shown += " " + row.unit;
        notes.push_back(table.FaultAt(root, object, row.word, "", "fehlt; es gilt " + shown, d->source));
    });
}

int MaterialProperty(int root, const std::string &matePath, const char *material, const char *shortName) {
    int found = 0;
    for (int e : ElementsAt(root, matePath + "/" + material + "/Objekt/Eigenschaft")) {
        std::string name = Text(e, "Kurzname");
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        if (name == shortName)
            found = e;
    }
    return found;
}

std::optional<InputFault> CombinationFactorOrder(const InputTable &table, int root, const std::string &path,
                                                 const std::function<bool(int)> &applies) {
    for (int e : ElementsAt(root, path)) {
        if (applies && !applies(e))
            continue;
        const auto has = [e](const char *attr) { return ZIREV_GetType(e, attr) != ZIREV_TYPE_NONE; };
        // An absent value keeps the reader's default or reads as 0; only the values given are compared.
        const double psi0 = ZIREV_GetDouble(e, "psi0");
        const double psi1 = ZIREV_GetDouble(e, "psi1");
        const double psi2 = ZIREV_GetDouble(e, "psi2");
        if (has("psi0") && has("psi1") && psi1 > psi0)
            return table.FaultAt(root, e, "psi1", NumberText(psi1), "ist größer als psi0",
                                 "psi0 >= psi1 >= psi2; psi0 = " + NumberText(psi0));
        if (has("psi1") && has("psi2") && psi2 > psi1)
            return table.FaultAt(root, e, "psi2", NumberText(psi2), "ist größer als psi1",
                                 "psi0 >= psi1 >= psi2; psi1 = " + NumberText(psi1));
    }
    return std::nullopt;
}

int CategoryRowsHeld(int rowsGiven) {
    return std::max(rowsGiven, kDefaultCategoryCount);
}

void DefaultCategoryNote(const InputTable &table, int root, const std::string &factorsPath, const std::string &word,
                         int rowsGiven, const std::vector<CategoryUse> &used, std::vector<InputFault> &notes) {
    std::vector<CategoryUse> taken;
    for (const CategoryUse &u : used)
        if (u.row > rowsGiven && u.row >= 1 && u.row <= kDefaultCategoryCount &&
            std::none_of(taken.begin(), taken.end(), [&](const CategoryUse &t) { return t.row == u.row; }))
            taken.push_back(u);
    if (taken.empty())
        return;
    std::sort(taken.begin(), taken.end(), [](const CategoryUse &a, const CategoryUse &b) { return a.row < b.row; });
    std::string indices, values;
    for (const CategoryUse &u : taken) {
        const CategoryRow &r = kDefaultCategoryRows[u.row - 1];
        indices += (indices.empty() ? "" : ", ") + std::to_string(u.index);
        values +=
            (values.empty() ? "" : ", ") + NumberText(r.psi0) + "/" + NumberText(r.psi1) + "/" + NumberText(r.psi2);
    }
    notes.push_back(table.FaultAtPath(root, factorsPath, "Kombinationsbeiwerte der " + word, indices,
                                      "fehlen; es gelten psi0/psi1/psi2 = " + values, ""));
}

std::optional<InputFault> SteelStrengthOrder(const InputTable &table, int root, const std::string &matePath) {
    for (const char *steel : {"stahl_biegebewehrung", "stahl_schubbewehrung"}) {
        const int fyk = MaterialProperty(root, matePath, steel, "fyk");
        const int ftk = MaterialProperty(root, matePath, steel, "ftk");
        if (Given(fyk) && Given(ftk) && Value(ftk) < Value(fyk))
            return table.FaultAt(root, ftk, "Zugfestigkeit ftk", NumberText(Value(ftk)) + " MN/m²",
                                 "ist kleiner als die Streckgrenze",
                                 "mindestens fyk = " + NumberText(Value(fyk)) + " MN/m²");
    }
    return std::nullopt;
}

std::optional<InputFault> SteelDuctility(const InputTable &table, int root, const std::string &matePath,
                                         int defaultClass, const std::string &codeName) {
    struct Ductility {
        const char *name;
        double low, high; // (ft/fy)k: low <= k, and k < high
    };
    static constexpr Ductility kClasses[] = {{"normal (A)", 1.05, 0.0}, {"hoch (B)", 1.08, 0.0}, {"C", 1.15, 1.35}};
    for (const char *steel : {"stahl_biegebewehrung", "stahl_schubbewehrung"}) {
        const int fyk = MaterialProperty(root, matePath, steel, "fyk");
        const int ftk = MaterialProperty(root, matePath, steel, "ftk");
        if (!Given(fyk) || !Given(ftk) || Value(fyk) <= 0.0)
            continue;
        const int duk = MaterialProperty(root, matePath, steel, "duk");
        // A class outside the table is the rows' to report; it is compared before it becomes a whole number.
        const double given = Given(duk) ? Value(duk) : defaultClass;
        if (!(given >= 0.0 && given < 3.0))
            continue;
        const Ductility &d = kClasses[static_cast<int>(given)];
        const double k = Value(ftk) / Value(fyk);
        const double slack = 1e-9; // 540/500 is 1.08

        if (k >= d.low - slack && (d.high == 0.0 || k < d.high))
            continue;
        std::string range = codeName + ", Duktilität " + d.name + ": ftk/fyk ";
        range += d.high == 0.0 ? "mindestens " + NumberText(d.low) + ", ftk >= " + NumberText(d.low * Value(fyk))
                               : NumberText(d.low) + " bis unter " + NumberText(d.high) + ", ftk " +
                                     NumberText(d.low * Value(fyk)) + " bis unter " + NumberText(d.high * Value(fyk));
        return table.FaultAt(root, ftk, "Zugfestigkeit ftk", NumberText(Value(ftk)) + " MN/m²",
                             "passt nicht zur Duktilität (ftk/fyk = " + NumberText(std::round(k * 1000.0) / 1000.0) +
                                 ")",
                             range + " MN/m²");
    }
    return std::nullopt;
}

std::optional<InputFault> ConcreteStrainOfCode(const InputTable &table, int root, const std::string &matePath,
                                               double sign, const std::string &codeName) {
    const int e = MaterialProperty(root, matePath, "beton", "epsilon_c1u");
    if (!Given(e) || sign * Value(e) <= 3.5 + 1e-9)
        return std::nullopt;
    const std::string limit = NumberText(sign * 3.5);
    return table.FaultAt(root, e, "Bruchstauchung epsilon_c1u", NumberText(Value(e)) + " ‰",
                         "ist nach " + codeName + " nicht vorgesehen",
                         codeName + ": " + (sign > 0.0 ? "höchstens " : "mindestens ") + limit + " ‰");
}

double SiaShearStress(double fck, double gammaC) {
    return fck > 0.0 && gammaC > 0.0 ? 0.3 * std::sqrt(fck) / gammaC : 0.0;
}

void SiaShearStressNotes(const InputTable &table, int root, const std::string &matePath,
                         std::vector<InputFault> &notes) {
    const int fck = MaterialProperty(root, matePath, "beton", "fck");
    if (!Given(fck))
        return;
    const int gc = MaterialProperty(root, matePath, "beton", "gamma_cg");
    const double gammaC = Given(gc) ? Value(gc) : 1.5;
    const double tau = SiaShearStress(Value(fck), gammaC);
    for (const char *name : {"tau_cm", "tau_cd"}) {
        const int e = MaterialProperty(root, matePath, "beton", name);
        if (Given(e) && tau > 0.0 && std::fabs(Value(e) - tau) > 0.05 * tau)
            notes.push_back(Note(table, root, e, std::string("Schubspannung ") + name, Value(e), "MN/m²",
                                 "weicht von tau_cd der Festigkeitsklasse ab",
                                 "SIA 262: tau_cd = 0.3·Wurzel(fck)/gamma_c = " + Rounded(tau, 0.01) +
                                     " MN/m², mit dem die Schubbemessung rechnet"));
    }
}

StrutAngleLimits StrutAngleLimitsOf(ShearRules rules, bool lightweight) {
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    switch (rules) {
    case ShearRules::Din1045:
        return {0.58, lightweight ? 2.0 : 3.0, false};
    case ShearRules::Ec2Germany:
        return {1.0, lightweight ? 2.0 : 3.0, false};
    case ShearRules::Sia262:
        return {1.0, 1.0 / std::tan(25.0 * kDegree), true};
    default:
        return {1.0, 2.5, false};
    }
}

std::optional<InputFault> StrutAngleOfCode(const InputTable &table, int root, int element, const char *attr,
                                           const std::string &word, ShearRules rules, bool lightweight,
                                           const std::string &codeName) {
    if (element <= 0 || ZIREV_GetType(element, attr) == ZIREV_TYPE_NONE)
        return std::nullopt;
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    // The design library's tolerance on cot θ of a given angle: an angle accepted here is designed as given.
    constexpr double kTolerance = 1e-6;
    const StrutAngleLimits limits = StrutAngleLimitsOf(rules, lightweight);
    const double theta = ZIREV_GetDouble(element, attr);
    const double cot =
        theta > 0.0 && theta < 90.0
            ? plat::StrutCotOfWrittenAngle(theta, 1.0 / std::tan(theta * kDegree), limits.cotLow, limits.cotHigh)
            : -1.0;
    if (cot >= limits.cotLow * (1.0 - kTolerance) && cot <= limits.cotHigh * (1.0 + kTolerance))
        return std::nullopt;
    // The angles shown rounded inwards to 0.01°, or the limit's angle as written to one decimal where that lies
    // further out: every angle shown is one the design takes.
    const double low = std::min(std::ceil(std::atan(1.0 / limits.cotHigh) / kDegree * 100.0 - 1e-6) / 100.0,
                                plat::StrutAngleWritten(limits.cotHigh));
    const double high = std::max(std::floor(std::atan(1.0 / limits.cotLow) / kDegree * 100.0 + 1e-6) / 100.0,
                                 plat::StrutAngleWritten(limits.cotLow));
    std::string range = codeName + ": " + NumberText(low) + " bis " + NumberText(high) + " °";
    if (!limits.inDegrees)
        range += ", cot theta " + NumberText(limits.cotHigh) + " bis " + NumberText(limits.cotLow);
    return table.FaultAt(root, element, word, NumberText(theta) + " °", "ist nach " + codeName + " nicht vorgesehen",
                         range);
}

void MaterialNotes(const InputTable &table, int root, const std::string &matePath, const std::string &factorsPath,
                   const CodeValues &code, std::vector<InputFault> &notes) {
    const std::vector<int> objects = ElementsAt(root, matePath + "/beton/Objekt");
    const std::string name = objects.empty() ? "" : Text(objects.front(), "Name");
    const double named = ClassStrength(name);
    const int fckElement = MaterialProperty(root, matePath, "beton", "fck");
    const double fck = Given(fckElement) ? Value(fckElement) : named;
    if (Given(fckElement) && named > 0.0 && fck != named)
        notes.push_back(Note(table, root, fckElement, "Druckfestigkeit fck", fck, "MN/m²",
                             "passt nicht zur Festigkeitsklasse", name + ": " + NumberText(named) + " MN/m²"));
    const std::string cls = named > 0.0 && fck == named ? name : "fck = " + NumberText(fck) + " MN/m²";
    // Lightweight concrete compares with the values of its density (EN 1992-1-1, Table 11.3.1; DIN 1045-1, Table 10).
    // The kind is looked at only where a density is given: a document without one has no lightweight concrete.
    const int rhoElement = MaterialProperty(root, matePath, "beton", "rho");
    const double rho = Given(rhoElement) ? Value(rhoElement) : 0.0;
    const std::vector<int> kinds = rho > 0.0 ? ElementsAt(root, matePath + "/beton") : std::vector<int>{};
    const std::string kind = kinds.empty() ? "" : Text(kinds.front(), "unterkategorie");
    const bool lightweight = (kind.starts_with('L') || kind.starts_with('l')) && rho < 2200.0;
    const std::string of = lightweight ? cls + ", rho = " + NumberText(rho) + " kg/m³" : cls;
    if (fck > 0.0) {
        const concrete::ClassValues values = lightweight ? concrete::Lightweight(ConcreteCodeOf(code), fck, rho)
                                                         : concrete::Of(ConcreteCodeOf(code), fck);
        // fctm and Ecm outside the band of their class: the checks take the class's value (CheckedConcreteValue).
        for (const auto &[shortName, word] : {std::pair{"fctm", "Zugfestigkeit fctm"},
                                              std::pair{"Ecm", "Elastizitätsmodul Ecm"}}) {
            const int e = MaterialProperty(root, matePath, "beton", shortName);
            const auto m = Given(e) && !objects.empty() ? ClassMeanOf(objects.front(), shortName, code) : std::nullopt;
            if (m && !WithinBand(*m, Value(e)))
                notes.push_back(Note(table, root, e, word, Value(e), "MN/m²",
                                     "weicht von der Festigkeitsklasse ab; die Nachweise rechnen mit dem Wert der "
                                     "Festigkeitsklasse",
                                     m->of + ": " + NumberText(m->value) + " MN/m²"));
        }
        // A larger ultimate strain than the class's would overrate the compression zone: the design takes the
        // class's (EN 1992-1-1, Tables 3.1 and 11.3.1; DIN 1045-1, Tables 9 and 10). SIA 262 takes its own 3 ‰.
        if (const int e = MaterialProperty(root, matePath, "beton", "epsilon_c1u");
            Given(e) && code.family != CodeValues::Family::Sia262 && std::fabs(Value(e)) > values.epsCu2 + 0.005)
            notes.push_back(Note(table, root, e, "Bruchstauchung epsilon_c1u", Value(e), "‰",
                                 "ist größer als die der Festigkeitsklasse; die Bemessung rechnet mit " +
                                     Rounded(values.epsCu2, 0.01) + " ‰",
                                 of + ", " + code.name + ": " + Rounded(values.epsCu2, 0.01) + " ‰"));
    }
    // The bending steel's limit strain beyond what its grade and the code give, or far below what any code gives
    // (0.9 εuk of class A, 22.5 ‰, EN 1992-1-1, 3.2.7 (2); 25 ‰ in DIN 1045-1 and the German annex): the design's
    // strain plane stops there. A smaller value that a national annex takes (25 ‰ for B500B) is no note.
    if (const int e = MaterialProperty(root, matePath, "stahl_biegebewehrung", "epsilon_szul"); Given(e)) {
        const std::string path = matePath + "/stahl_biegebewehrung/Objekt/Eigenschaft";
        const auto row = std::find_if(table.Rows().begin(), table.Rows().end(),
                                      [&](const InputRow &r) { return r.path == path && r.keyText == "epsilon_szul"; });
        const auto d = DefaultMaterialValue(ZIREV_GetParentElement(e), "stahl_biegebewehrung", "epsilon_szul", code);
        const double given = std::fabs(Value(e));
        if (row != table.Rows().end() && d && (given > 1.05 * d->value || given < 0.9 * std::min(d->value, 22.5)))
            notes.push_back(Note(table, root, e, row->word, Value(e), "‰", "weicht von der Stahlsorte ab",
                                 d->source + ": " + NumberText(Signed(*row, d->value)) + " ‰"));
    }
    // A partial factor given at element e in attribute attr that is not the code's.
    const auto factor = [&](int e, const char *attr, const char *word, double expected) {
        if (e <= 0 || ZIREV_GetType(e, attr) == ZIREV_TYPE_NONE)
            return;
        const double v = ZIREV_GetDouble(e, attr);
        if (std::fabs(v - expected) > 1e-9)
            notes.push_back(Note(table, root, e, word, v, "", "weicht vom Wert der Norm ab",
                                 code.name + ": " + NumberText(expected)));
    };
    factor(MaterialProperty(root, matePath, "beton", "gamma_cg"), "Wert01", "Teilsicherheitsbeiwert gamma_c",
           code.gammaC);
    for (const char *steel : {"stahl_biegebewehrung", "stahl_schubbewehrung"})
        factor(MaterialProperty(root, matePath, steel, "gamma_sg"), "Wert01", "Teilsicherheitsbeiwert gamma_s",
               code.gammaS);
    if (factorsPath.empty())
        return;
    // EN 1990, Table A1.2(B); DIN 1055-100 and SIA 260 give the same.
    for (int e : ElementsAt(root, factorsPath)) {
        factor(e, "gamma_g_unguenstig", "Teilsicherheitsbeiwert ständig ungünstig", code.gammaG);
        factor(e, "gamma_q_unguenstig", "Teilsicherheitsbeiwert veränderlich ungünstig", code.gammaQ);
        factor(e, "gamma_g_guenstig", "Teilsicherheitsbeiwert ständig günstig", code.gammaGInf);
        factor(e, "gamma_q_guenstig", "Teilsicherheitsbeiwert veränderlich günstig", code.gammaQInf);
    }
}

} // namespace plat::quantity
