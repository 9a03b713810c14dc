/*
 * Builds the load combinations of a calculation from its actions, their load cases and the partial
 * and combination factors. After Init, SetEinwirkung registers the actions, LastfallZuordnen and
 * SetzungsLastfall give them load cases, and Calc writes numbered combinations into m_Kombination,
 * which the query and text methods read. A combination entry is a load case with ksi, ga_o and
 * ga_u; the character of a state text at the load case number decides whether ga_o ('1') or ga_u
 * applies. Generation appends entries, so Init has to come before a further Calc.
 */
#include "brix/model/C1Komb.h"

#include "brix/base/C1KEST.h"
#include "platform/Format.h"
#include "statics/C1Exception.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace {

// Highest valid indices: actions, load cases and combinations count from 1, so each table is one
// larger and its slot 0 holds no real entry.
constexpr int kMaxEinw = C1Komb::kEinwirkungen - 1;  // 49
constexpr int kMaxLf = C1Komb::kLastfaelle - 1;      // 79
constexpr int kMaxKomb = C1Komb::kKombinationen - 1; // 1499
constexpr int kGruppen = C1Komb::kEinwirkungen;      // rows 0..49 of the group table

bool IstVariabel(char c) {
    return c == 'Q' || c == 'S';
}

char Gross(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

} // namespace

void Einwirkung::Init() {
    cArt = ' ';
    Ausschlussgruppe = 0;
    Art = 0;
    AnzLf = 0;
    Lf.fill(0);
    use = 0;
    KLED = 1;
    desc.clear();
    Brandlast = false;
    Tempeaturlast = false;
    NichtBemessen = false;
}

void Kombination::Init() {
    Art = 0;
    KLED = 1;
    Anz = 0;
    Lf.fill(0);
    ga_o.fill(0.0);
    ga_u.fill(0.0);
    ksi.fill(0.0);
}

// The tables (megabytes of combinations) start with their entries' initial values; they are written once.
C1Komb::C1Komb() : m_Einwirkung(kEinwirkungen), m_Kombination(kKombinationen), m_Lastfall(kLastfaelle) {
    mKLEDModus = "kurz";
    mArtAktiv = {true, true, false, false, true, false};
}

// Brings tables and counters back to the start but leaves m_Sicherheitsbeiwerte as it is. The
// lists mGEinw, mQEinw and mAEinw are read from 1 up to their counters, so both are reset
// together.
void C1Komb::Init() {
    ArtKomb1 = 0;
    mKombAnz = 0;
    mEinwAnz = mGEinwAnz = mQEinwAnz = mAEinwAnz = mLfAnz = 0;
    VorhandeneAusschlussEinwirkungen = 0;
    MaxAusschlussGruppe = 0;
    mKLEDModus = "kurz";
    mArtAktiv = {true, true, false, false, true, false};
    for (auto &k : m_Kombination)
        k.Init();
    for (auto &e : m_Einwirkung)
        e.Init();
    mGEinw.fill(0);
    mQEinw.fill(0);
    mAEinw.fill(0);
    std::fill(m_Lastfall.begin(), m_Lastfall.end(), Lastfall{});
    for (auto &row : mGruppe)
        row.fill(0);
    for (auto &row : mKLEDTabelle)
        row.fill(0);
}

// ---------------------------------------------------------------------------------------------------------------
// Actions, load cases and combination entries

bool C1Komb::SetEinwirkung(int iEinw, char cArt, int Art, int KLED, const std::string &desc, int Ausschlussgruppe,
                           bool Brandlast, bool NichtBemessen, bool Tempeaturlast) {
    if (iEinw < 1 || iEinw > kMaxEinw)
        return false;
    const char typ = Gross(cArt);
    if (typ != 'G' && !IstVariabel(typ) && typ != 'A')
        return false;
    Einwirkung &e = m_Einwirkung[iEinw];
    // An action enters its type list on first use only; a repeated call overwrites the attributes
    // without listing it twice. 'S' shares the list of 'Q'.
    if (e.use == 0) {
        mEinwAnz = std::max(mEinwAnz, iEinw);
        if (typ == 'G')
            mGEinw[++mGEinwAnz] = iEinw;
        else if (typ == 'A')
            mAEinw[++mAEinwAnz] = iEinw;
        else
            mQEinw[++mQEinwAnz] = iEinw;
    }
    e.cArt = typ;
    e.Ausschlussgruppe = Ausschlussgruppe;
    // A negative Art becomes 1 for actions that are not permanent; GetKsiGamma later reads
    // category 0 as 1.
    e.Art = typ == 'G' ? 0 : (Art < 0 ? 1 : Art);
    e.KLED = std::max(KLED, 1);
    e.desc = desc;
    e.Brandlast = Brandlast;
    e.NichtBemessen = NichtBemessen;
    e.Tempeaturlast = Tempeaturlast;
    e.use = 1;
    return true;
}

// Finds or creates the load case of an action and returns its number, or 0 for an unknown action.
// 'Q' gets one load case per span, the other types one per action: a 'Q' action in spans 1 and 2
// takes load cases 2 and 3 if these are free, an 'A' action just one for both.
int C1Komb::LastfallZuordnen(int iEinw, int iFeld) {
    if (iEinw < 1 || iEinw > kMaxEinw || m_Einwirkung[iEinw].use == 0)
        return 0;
    Einwirkung &e = m_Einwirkung[iEinw];
    const char typ = Gross(e.cArt);

    // The load cases of imposed displacements carry no loads.
    auto suche = [&](auto passt) {
        for (int lf = 1; lf <= kMaxLf; ++lf)
            if (m_Lastfall[lf].Auflager == 0 && passt(m_Lastfall[lf]))
                return lf;
        return 0;
    };

    int lf = 0;
    if (typ == 'G') {
        // A single permanent action takes load case 1 without a search; with several, each looks
        // for its own and otherwise takes the first free number.
        if (mGEinwAnz < 2)
            lf = 1;
        else if ((lf = suche([&](const Lastfall &l) { return l.Einw == iEinw; })) == 0)
            lf = FreierLastfall(1);
    } else {
        if (typ == 'Q')
            lf = suche([&](const Lastfall &l) { return l.Einw == iEinw && l.Feld == iFeld; });
        else
            lf = suche([&](const Lastfall &l) { return l.Einw == iEinw; });
        // Load case 1 belongs to the permanent loads.
        if (lf == 0)
            lf = FreierLastfall(2);
    }
    return Belegen(lf, iEinw, iFeld, 0);
}

int C1Komb::SetzungsLastfall(int iEinw, int iAuflager) {
    if (iEinw < 1 || iEinw > kMaxEinw || m_Einwirkung[iEinw].use == 0 || iAuflager < 1)
        return 0;
    // A displacement imposed on a support is an action effect of its own: one load case per action and support,
    // apart from the action's loads and its spans, so that each combination takes it unfavourable or favourable
    // by itself (EN 1990, 6.4.3.2 (3); EN 1992-1-1, 5.1.3). Load case 1 stays with the permanent loads.
    int lf = 0;
    for (int i = 1; i <= kMaxLf && lf == 0; ++i)
        if (m_Lastfall[i].bBelegt && m_Lastfall[i].Einw == iEinw && m_Lastfall[i].Auflager == iAuflager)
            lf = i;
    if (lf == 0)
        lf = FreierLastfall(2);
    return Belegen(lf, iEinw, 0, iAuflager);
}

int C1Komb::FreierLastfall(int ab) const {
    for (int lf = ab; lf <= kMaxLf; ++lf)
        if (m_Lastfall[lf].bBelegt == 0)
            return lf;
    throw C1Exception("C1Komb::LastfallZuordnen, zu viele Lastfälle");
}

// Copies KLED and type from the action, so a later SetEinwirkung reaches the load case only
// through a new assignment. A repeated assignment does not extend e.Lf, where a second entry would
// put the load case into a combination twice.
int C1Komb::Belegen(int lf, int iEinw, int iFeld, int iAuflager) {
    Einwirkung &e = m_Einwirkung[iEinw];
    Lastfall &l = m_Lastfall[lf];
    l.bBelegt = 1;
    l.Einw = iEinw;
    l.Feld = iFeld;
    l.KLED = e.KLED;
    l.cArt = e.cArt;
    l.Auflager = iAuflager;
    if (std::find(e.Lf.begin() + 1, e.Lf.begin() + 1 + e.AnzLf, lf) == e.Lf.begin() + 1 + e.AnzLf)
        e.Lf[++e.AnzLf] = lf;
    mLfAnz = std::max(mLfAnz, lf);
    return lf;
}

// Appends the action's load cases to the combination, all with the same factors. Numbers above the
// limits throw, while numbers below 1 or an unused action return false; an action without load
// cases adds nothing and still returns true.
bool C1Komb::SetLastKomb(int iKomb, int iEinw, double ksi, double ga_o, double ga_u) {
    if (iKomb > kMaxKomb)
        throw C1Exception("C1Komb::SetLastKomb, zu viele Lastkombinationen");
    if (iEinw > kMaxEinw)
        throw C1Exception("C1Komb::SetLastKomb, zu viele Einwirkungen");
    if (iKomb < 1 || iEinw < 1)
        return false;
    const Einwirkung &e = m_Einwirkung[iEinw];
    if (e.use == 0)
        return false;
    if (e.AnzLf > kMaxLf)
        throw C1Exception("C1Komb::SetLastKomb, zu viele Lastfälle");
    Kombination &k = m_Kombination[iKomb];
    for (int j = 1; j <= e.AnzLf; ++j) {
        if (e.Lf[j] <= 0)
            continue;
        if (k.Anz >= kMaxLf)
            throw C1Exception("C1Komb::SetLastKomb, zu viele Lastfälle");
        ++k.Anz;
        k.Lf[k.Anz] = e.Lf[j];
        k.ga_o[k.Anz] = ga_o;
        k.ga_u[k.Anz] = ga_u;
        k.ksi[k.Anz] = ksi;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

const Einwirkung *C1Komb::Aktion(int iEinw) const {
    return iEinw >= 1 && iEinw <= kMaxEinw ? &m_Einwirkung[iEinw] : nullptr;
}

// Index 0 is allowed, unlike in Aktion: callers pass 0 for "no leading action" and read the slot
// that SetEinwirkung cannot fill.
int C1Komb::Gruppe(int iEinw) const {
    return iEinw >= 0 && iEinw <= kMaxEinw ? m_Einwirkung[iEinw].Ausschlussgruppe : 0;
}

bool C1Komb::GetEinwirkung(int a, Einwirkung &out) const {
    const Einwirkung *e = Aktion(a);
    if (!e)
        return false;
    out = *e;
    return true;
}

Einwirkung *C1Komb::GetEinwirkungPtr(int a) {
    return a >= 1 && a <= kMaxEinw ? &m_Einwirkung[a] : nullptr;
}

bool C1Komb::GetKombination(int i, Kombination &out) const {
    if (i < 1 || i > mKombAnz)
        return false;
    const Kombination &k = m_Kombination[i];
    out.Art = k.Art;
    out.Anz = k.Anz;
    out.Lf = k.Lf;
    out.ga_o = k.ga_o;
    out.ga_u = k.ga_u;
    out.ksi = k.ksi;
    return true;
}

// Null above mKombAnz. A duplicate emptied by DuplikateLoeschen is still handed out, with Art 0
// and no entries.
Kombination *C1Komb::GetKombinationPtr(int i) {
    return i >= 1 && i <= mKombAnz ? &m_Kombination[i] : nullptr;
}

char C1Komb::GetLfArt(int lf) const {
    return lf >= 0 && lf <= kMaxLf ? m_Lastfall[lf].cArt : ' ';
}
int C1Komb::GetLfEinwirkung(int lf) const {
    return lf >= 0 && lf <= kMaxLf ? m_Lastfall[lf].Einw : 0;
}
int C1Komb::GetLfFeld(int lf) const {
    return lf >= 0 && lf <= kMaxLf ? m_Lastfall[lf].Feld : 0;
}
int C1Komb::GetLfAuflager(int lf) const {
    return lf >= 0 && lf <= kMaxLf ? m_Lastfall[lf].Auflager : 0;
}

int C1Komb::GetLfKLED(int lf) const {
    return lf >= 0 && lf <= kMaxLf ? m_Lastfall[lf].KLED : 0;
}

bool C1Komb::FindEinwirkung(int g, int &index) const {
    for (int a = 0; a <= kMaxEinw; ++a)
        if (m_Einwirkung[a].Ausschlussgruppe == g) {
            index = a;
            return true;
        }
    return false;
}

// Before Calc this tells which kinds are to be generated; afterwards, for kinds 1 to 5, which ones
// have a combination left.
bool C1Komb::IsArtAktiv(int k) const {
    return k >= 1 && k <= 6 && mArtAktiv[k - 1];
}

bool C1Komb::IsKLEDVorhanden(int k) const {
    for (int a = 1; a <= mEinwAnz; ++a)
        if (m_Einwirkung[a].KLED == k)
            return true;
    return false;
}

template <class Test> bool C1Komb::KombHatAktion(int i, Test test, bool vorab) const {
    if (i < 1 || i > std::min(mKombAnz, kMaxKomb))
        return false;
    const Kombination &k = m_Kombination[i];
    // Mostly no action passes: asked first where that costs less than the entries.
    constexpr int kLang = 16;
    if (vorab && k.Anz > kLang && std::none_of(m_Einwirkung.begin(), m_Einwirkung.end(), test))
        return false;
    for (int j = 1; j <= k.Anz; ++j) {
        const int a = GetLfEinwirkung(k.Lf[j]);
        if (a >= 1 && a <= kMaxEinw && test(m_Einwirkung[a]))
            return true;
    }
    return false;
}

bool C1Komb::IsBrandKomb(int i) const {
    return KombHatAktion(i, [](const Einwirkung &e) { return e.Brandlast; });
}

bool C1Komb::IsNichtBemessenKomb(int i) const {
    return KombHatAktion(
        i, [](const Einwirkung &e) { return e.NichtBemessen; }, true);
}

bool C1Komb::IsAussergewoehnlich(int i) const {
    return KombHatAktion(i, [](const Einwirkung &e) { return Gross(e.cArt) == 'A'; });
}

bool C1Komb::IsAVorhanden() const {
    return std::any_of(m_Einwirkung.begin(), m_Einwirkung.end(),
                       [](const Einwirkung &e) { return Gross(e.cArt) == 'A'; });
}

bool C1Komb::IsWindLastfall(int lf) const {
    const int a = GetLfEinwirkung(lf);
    if (a <= 0 || a > kMaxEinw)
        return false;
    return m_Sicherheitsbeiwerte.GetName(m_Einwirkung[a].Art).find("Wind") != std::string::npos;
}

// Finds the decisive KLED value for one state: the highest of the acting load cases in "kurz"
// mode, starting from 1, otherwise the lowest, starting from 5. Acting load cases with 1 and 4
// give 4 in "kurz" mode and 1 otherwise. An empty state returns the value stored with the
// combination.
int C1Komb::GetKLED(int i, const std::string &state) const {
    if (i < 0 || i > mKombAnz)
        return 0;
    const Kombination &k = m_Kombination[i];
    if (state.empty())
        return k.KLED;
    const bool kurz = mKLEDModus == "kurz";
    int kled = kurz ? 1 : 5;
    for (int j = 1; j <= k.Anz; ++j) {
        const int lf = k.Lf[j];
        // A load case counts only above 0.1: with ksi 0.7, ga_o 1.5 and ga_u 0 it counts at '1'
        // (1.05) and otherwise drops out. The state needs a character for each load case number
        // used, as at() throws past the end.
        const double faktor = k.ksi[j] * (state.at(static_cast<size_t>(lf)) == '1' ? k.ga_o[j] : k.ga_u[j]);
        if (faktor > 0.1)
            kled = kurz ? std::max(kled, GetLfKLED(lf)) : std::min(kled, GetLfKLED(lf));
    }
    return kled;
}

bool C1Komb::IsWindKurz(int i, const std::string &state) const {
    // GetKLED answers 0 for a number outside the table, so this return also guards the index
    // below.
    if (GetKLED(i, state) != 4)
        return false;
    const Kombination &k = m_Kombination[i];
    for (int j = 1; j <= k.Anz; ++j) {
        const int lf = k.Lf[j];
        if (lf >= 0 && static_cast<size_t>(lf) < state.size() && state[lf] == '1' && IsWindLastfall(lf))
            return true;
    }
    return false;
}

bool C1Komb::IsLfInKLED(int lf, int k) const {
    if (lf < 1 || lf > kMaxLf || k < 1 || k > 5)
        return false;
    return mKLEDTabelle[k][lf] != 0;
}

// ---------------------------------------------------------------------------------------------------------------
// Dump and report texts

int C1Komb::Dump(FILE *f) const {
    if (!f)
        return 0;
    auto out = [f](const std::string &s) { std::fputs(s.c_str(), f); };
    out("\n------------   \n");
    out("Einwirkungen   \n");
    out("------------   \n");
    for (int a = 1; a <= kMaxEinw; ++a) {
        const Einwirkung &e = m_Einwirkung[a];
        if (e.use <= 0)
            continue;
        out(plat::Format("%3d   cArt =%c   Art =%3d   AnzLf =%3d  use =%3d  Brandlast=%3d  NichtBemessen=%3d  "
                         "Tempeaturlast=%3d  desc=%s ",
                         {a, static_cast<int>(static_cast<unsigned char>(e.cArt)), e.Art, e.AnzLf, e.use,
                          int(e.Brandlast), int(e.NichtBemessen), int(e.Tempeaturlast), e.desc}));
        for (int j = 1; j <= std::min(e.AnzLf, kMaxLf); ++j)
            out(plat::Format(" Lf=%3d", {e.Lf[j]}));
        out(" \n");
    }
    out(plat::Format("mEinwAnz  %d\n", {mEinwAnz}));
    out(plat::Format("mGEinwAnz %d\n", {mGEinwAnz}));
    out(plat::Format("mQEinwAnz %d\n", {mQEinwAnz}));
    out(plat::Format("mAEinwAnz %d\n", {mAEinwAnz}));
    out(plat::Format("mLfAnz    %d\n", {mLfAnz}));
    out(plat::Format("VorhandeneAusschlussEinwirkungen %d\n", {VorhandeneAusschlussEinwirkungen}));
    out(plat::Format("MaxAusschlussGruppe %d\n", {MaxAusschlussGruppe}));
    out("\n------------------   \n");
    out("Kombinationsregeln   \n");
    out("------------------   \n");
    for (int i = 1; i <= std::min(mKombAnz, kMaxKomb); ++i) {
        const Kombination &k = m_Kombination[i];
        out(plat::Format("%3d    Art =%3d    Anz =%3d   KLED =%3d  \n", {i, k.Art, k.Anz, k.KLED}));
        for (int j = 1; j <= std::min(k.Anz, kMaxLf); ++j)
            out(plat::Format("    Einw=%3d |  Lf =%3d |  ga_o =%7.2f |  ga_u = %7.2f |  ksi = %7.2f \n",
                             {GetLfEinwirkung(k.Lf[j]), k.Lf[j], k.ga_o[j], k.ga_u[j], k.ksi[j]}));
    }
    out("\n");
    return 1;
}

// Writes the kind in brackets, then the load cases in ascending order, whatever their order in the
// combination. Kind 3 with load cases 1 and 2 and the state "010" gives, untranslated, "(selten)
// LF 1 ungünstig LF 2 günstig "; character 0 of the state is not used.
std::string C1Komb::GetKombText(int i, const std::string &state, const C1KEST *kest, const std::string &stamm,
                                bool bAusgabe) const {
    if (i < 1 || i > std::min(mKombAnz, kMaxKomb))
        return {};
    auto wort = [&](const char *w) {
        return kest && !stamm.empty() ? kest->LOC_TranslateFile(stamm, w, bAusgabe) : std::string(w);
    };
    static const char *const kArtWort[] = {"Tragfähigkeit", "Außergewöhnliche Situation", "selten", "häufig",
                                           "quasi-ständig"};
    const Kombination &k = m_Kombination[i];
    std::string text = "(";
    if (k.Art >= 1 && k.Art <= 5)
        text += wort(kArtWort[k.Art - 1]);
    text += ") ";
    const std::string lfWort = wort("LF");
    const std::string unguenstig = wort("ungünstig");
    const std::string guenstig = wort("günstig");
    for (int n = 1; n <= std::min(mLfAnz, kMaxLf); ++n) {
        if (std::find(k.Lf.begin() + 1, k.Lf.begin() + 1 + k.Anz, n) == k.Lf.begin() + 1 + k.Anz)
            continue;
        // A state text too short for n reads as favourable.
        const bool ungue = static_cast<size_t>(n) < state.size() && state[n] == '1';
        text += plat::Format("%s %d %s ", {lfWort, n, ungue ? unguenstig : guenstig});
    }
    return text;
}

std::string C1Komb::GetAlternativgruppeText(const C1KEST *kest, int g) {
    if (g <= 0)
        return {};
    const std::string wort = kest ? kest->LOC_TranslateFile("common", "Alternativgruppe", false) : "Alternativgruppe";
    return plat::Format("%s %d", {wort, g});
}

std::string C1Komb::GetGruppeText(const C1KEST *kest, const std::string &t) {
    const size_t pos = t.find(':');
    // Without a prefix there is nothing to split: the text stays as it is.
    if (pos == std::string::npos)
        return t;
    // Skips the colon and the character after it, so "A: Wind" gives "Wind". The length test is
    // needed because substr throws past the end, as it would for "A:".
    const std::string name = pos + 2 <= t.size() ? t.substr(pos + 2) : std::string();
    const std::string uebersetzt = kest ? kest->LOC_TranslateFile("common", name, false) : name;
    return t.substr(0, pos) + ": " + uebersetzt;
}

// ---------------------------------------------------------------------------------------------------------------
// Combination generation

int C1Komb::Calc(int art) {
    // Generates the kinds in the order 1, 6, 2, 3, 4, 5 and passes the last number on through n.
    // With one permanent, two ungrouped variable and one 'A' action, all with load cases, and the
    // kinds set by Init, kind 1 gets numbers 1 and 2, kind 2 gets 3 and 4, kind 5 gets 5 and 6.
    if (art != 2)
        throw C1Exception("C1Komb::Calc, unzul. Parameter ArtKomb1");
    ArtKomb1 = art;
    // Actions without a load case are taken out first, so that they do not count as alternatives
    // below.
    for (auto &e : m_Einwirkung)
        if (e.AnzLf < 1)
            e.use = 0;
    for (const auto &e : m_Einwirkung)
        if (e.use != 0 && e.Ausschlussgruppe != 0) {
            ++VorhandeneAusschlussEinwirkungen;
            MaxAusschlussGruppe = std::max(MaxAusschlussGruppe, e.Ausschlussgruppe);
        }

    int n = 0;
    if (mArtAktiv[0])
        CalcArt(1, 0, 1, &n);
    if (mArtAktiv[5])
        CalcArt(6, 0, n + 1, &n);
    if (mArtAktiv[1])
        for (int j = 1; j <= mAEinwAnz; ++j) {
            const int a = mAEinw[j];
            // Each 'A' action gets its own block of kind 2 combinations, starting at s, and is
            // appended to all of them once the block is written.
            const int s = n + 1;
            CalcArt(2, a, s, &n);
            double ksi = 0, ga_o = 0, ga_u = 0;
            GetKsiGamma(2, a, false, &ksi, &ga_o, &ga_u);
            for (int i = s; i <= n; ++i)
                SetLastKomb(i, a, ksi, ga_o, ga_u);
        }
    for (int k = 3; k <= 5; ++k)
        if (mArtAktiv[k - 1])
            CalcArt(k, 0, n + 1, &n);
    // The next two steps loop up to mKombAnz, so it is set first. Kompaktieren has to precede
    // DuplikateLoeschen: combinations that differ only in entries without effect get equal
    // signatures that way.
    mKombAnz = n;

    Kompaktieren();
    DuplikateLoeschen();

    // Removed duplicates have Art 0 and do not count here; the flag of kind 6 stays as it was.
    for (int k = 1; k <= 5; ++k)
        mArtAktiv[k - 1] = std::any_of(m_Kombination.begin() + 1, m_Kombination.begin() + 1 + mKombAnz,
                                       [k](const Kombination &c) { return c.Art == k; });
    const bool kurz = mKLEDModus == "kurz";
    // A load case with KLED 4 is marked in rows 4 and 5 in "kurz" mode, and in rows 1 to 4
    // otherwise.
    for (int k = 1; k <= 5; ++k)
        for (int lf = 1; lf <= kMaxLf; ++lf)
            mKLEDTabelle[k][lf] = kurz ? m_Lastfall[lf].KLED <= k : m_Lastfall[lf].KLED >= k;
    return 1;
}

// Supplies the factors of an action for one kind; its effect is ksi times ga_o or ga_u. Invalid
// kinds and unused actions give zeros, and each output pointer may be null. In kind 1 a leading
// variable action has ksi 1 and an accompanying one psi0: with psi0 = 0.7 and a factor of 1.5 that
// makes 1.05.
void C1Komb::GetKsiGamma(int kind, int iEinw, int leading, double *ksi, double *ga_o, double *ga_u) const {
    double k = 0, o = 0, u = 0;
    const Einwirkung *e = Aktion(iEinw);
    if (kind >= 1 && kind <= 6 && e && e->use != 0) {
        const Sicherheitsbeiwerte &sb = m_Sicherheitsbeiwerte;
        const int cat = e->Art == 0 ? 1 : e->Art;
        const double psi0 = sb.GetPsi(cat, 1), psi1 = sb.GetPsi(cat, 2), psi2 = sb.GetPsi(cat, 3);
        const char typ = Gross(e->cArt);
        // A gammaQP value of 0.01 or less counts as not given and is replaced by the default.
        auto qp = [](double v, double sonst) { return v > 0.01 ? v : sonst; };
        if (typ == 'G') {
            k = 1;
            if (kind == 1) {
                o = sb.gamma_g_unguenstig;
                u = sb.gamma_g_guenstig;
            } else if (kind == 5) {
                o = qp(sb.gammaQP_G_o, 1.0);
                u = qp(sb.gammaQP_G_u, 1.0);
            } else if (kind == 6) {
                o = sb.gamma_g_sup6;
                u = sb.gamma_g_inf6;
            } else {
                o = u = 1;
            }
        } else if (typ == 'A') {
            if (kind == 2)
                k = o = u = 1;
        } else {
            switch (kind) {
            case 1:
            case 6:
                k = leading ? 1.0 : psi0;
                o = sb.gamma_q_unguenstig;
                u = sb.gamma_q_guenstig;
                break;
            // ga_u stays 0 in kinds 2, 3 and 4, so a variable action contributes nothing where it
            // is favourable.
            case 2:
            case 4:
                k = leading ? psi1 : psi2;
                o = 1;
                break;
            case 3:
                k = leading ? 1.0 : psi0;
                o = 1;
                break;
            default: // 5, quasi-permanent
                k = psi2;
                o = qp(sb.gammaQP_Q_o, 1.0);
                u = qp(sb.gammaQP_Q_u, 0.0);
                break;
            }
        }
        // Wheel loads of cranes carry their own partial factor.
        const std::string name = sb.GetName(cat);
        if (name.find("Radlast") != std::string::npos)
            o = 1.35;
        if (name.find("Radpr") != std::string::npos)
            o = 1.1;
    }
    if (ksi)
        *ksi = k;
    if (ga_o)
        *ga_o = o;
    if (ga_u)
        *ga_u = u;
}

void C1Komb::Hinzu(int kind, int komb, int iEinw, bool leading) {
    double ksi = 0, ga_o = 0, ga_u = 0;
    GetKsiGamma(kind, iEinw, leading, &ksi, &ga_o, &ga_u);
    SetLastKomb(komb, iEinw, ksi, ga_o, ga_u);
}

void C1Komb::AlleG(int kind, int komb) {
    for (int j = 1; j <= mGEinwAnz; ++j)
        Hinzu(kind, komb, mGEinw[j], false);
}

// Opens a combination with its kind and all permanent actions, so callers add just the variable
// ones. The limit is tested here because Art is written before SetLastKomb can check the number.
int C1Komb::NeueKombination(int nr, int kind) {
    if (nr > kMaxKomb)
        throw C1Exception("C1Komb::SetLastKomb, zu viele Lastkombinationen");
    m_Kombination[nr].Art = kind;
    AlleG(kind, nr);
    return nr;
}

// Writes the combinations of one kind from number start on and reports the last number used. With
// fewer than two grouped actions each variable action simply leads one combination; otherwise each
// leading action is repeated for every selection from the exclusion groups. iA is the 'A' action
// whose group is barred, or 0.
bool C1Komb::CalcArt(int kind, int iA, int start, int *last) {
    if (kind < 1 || kind > 6)
        return false;
    int ende = start;
    if (VorhandeneAusschlussEinwirkungen < 2) {
        // Kind 5 has no leading action: one combination takes all variable actions, a second just
        // the permanent ones. Without variable actions both are equal, and DuplikateLoeschen
        // empties the second.
        if (kind == 5) {
            NeueKombination(start, kind);
            for (int j = 1; j <= mQEinwAnz; ++j)
                Hinzu(kind, start, mQEinw[j], false);
            NeueKombination(start + 1, kind);
            ende = start + 1;
        } else if (mQEinwAnz == 0) {
            NeueKombination(start, kind);
        } else {
            for (int j = 1; j <= mQEinwAnz; ++j) {
                const int L = mQEinw[j];
                const int c = NeueKombination(start + j - 1, kind);
                Hinzu(kind, c, L, true);
                const int gL = Gruppe(L);
                for (int i = 1; i <= mQEinwAnz; ++i) {
                    const int q = mQEinw[i];
                    if (q != L && !(gL >= 1 && Gruppe(q) == gL))
                        Hinzu(kind, c, q, false);
                }
            }
            ende = start + mQEinwAnz - 1;
        }
    } else if (kind == 5) {
        ende = CalcAlternativen(start, kind);
    } else if (mQEinwAnz == 0) {
        NeueKombination(start, kind);
    } else {
        const int gA = iA < 1 ? 0 : Gruppe(iA);
        int c = start - 1;
        for (int j = 1; j <= mQEinwAnz; ++j) {
            const int L = mQEinw[j];
            if (m_Einwirkung[L].use == 0)
                continue;
            const int N = SetAlternativen(L, iA);
            // t numbers the selections, while c runs on over all leading actions, so skipping an
            // unused one leaves no gap in the numbers.
            for (int t = 0; t < N; ++t) {
                NeueKombination(++c, kind);
                const int gL = Gruppe(L);
                // A leading action from the group of the 'A' action is left out, since Calc adds
                // the 'A' action to these combinations afterwards.
                if (!(gL >= 1 && gL == gA))
                    Hinzu(kind, c, L, true);
                for (int i = 1; i <= mQEinwAnz; ++i) {
                    const int q = mQEinw[i];
                    if (q != L && IsAusgewaehlt(t, L, q))
                        Hinzu(kind, c, q, false);
                }
            }
        }
        ende = c;
    }
    if (last)
        *last = ende;
    return true;
}

// With lead 0 and no 'A' action no group is narrowed or barred. N is at least 1, as the product
// starts there.
int C1Komb::CalcAlternativen(int start, int kind) {
    const int N = SetAlternativen(0, 0);
    for (int t = 0; t < N; ++t) {
        const int c = NeueKombination(start + t, kind);
        for (int i = 1; i <= mQEinwAnz; ++i)
            if (IsAusgewaehlt(t, 0, mQEinw[i]))
                Hinzu(kind, c, mQEinw[i], false);
    }
    return start + N - 1;
}

// Lists the variable actions by exclusion group, with the count in column 0 and the actions from
// column 1, and returns the number of selections. Groups {2, 3} and {4, 5, 6} with lead 0 give 2 *
// 3 = 6; if action 2 leads, its group shrinks to {2} and 3 remain.
int C1Komb::SetAlternativen(int lead, int iA) {
    for (auto &row : mGruppe)
        row.fill(0);
    const int gA = iA < 1 ? 0 : Gruppe(iA);
    for (int j = 1; j <= mQEinwAnz; ++j) {
        const int q = mQEinw[j];
        const int g = Gruppe(q);
        if (g > 0 && g < kGruppen && g != gA && mGruppe[g][0] < kGruppen - 1)
            mGruppe[g][++mGruppe[g][0]] = q;
    }
    const int gL = Gruppe(lead);
    if (gL > 0 && gL < kGruppen) {
        mGruppe[gL].fill(0);
        mGruppe[gL][0] = 1;
        mGruppe[gL][1] = lead;
    }
    int produkt = 1;
    for (int g = 1; g < kGruppen; ++g)
        if (mGruppe[g][0] > 0)
            produkt *= mGruppe[g][0];
    return produkt;
}

// Tells whether q accompanies the leading action in selection t. Ungrouped actions always do; a
// grouped one must be the pick of its group, and the leading action's own group yields no
// companion. mGruppe must still be as SetAlternativen left it for the same lead.
bool C1Komb::IsAusgewaehlt(int t, int lead, int q) const {
    const int gq = Gruppe(q);
    if (gq == 0)
        return true;
    std::array<int, kGruppen> chosen{};
    const int rows = std::min(MaxAusschlussGruppe, kGruppen - 1);
    if (!ZerlegeIndex(t, rows, kGruppen, mGruppe, chosen.data()))
        return false;
    return SucheInt(chosen.data() + 1, rows, q) >= 0 && gq != Gruppe(lead);
}

// Drops entries without effect, such as a variable action with psi2 = 0 in kind 5. The rest moves
// up in place; n never exceeds j, so nothing is overwritten before it is read. Slots beyond the
// new Anz keep old values.
void C1Komb::Kompaktieren() {
    for (int i = 1; i <= mKombAnz; ++i) {
        Kombination &k = m_Kombination[i];
        int n = 0;
        for (int j = 1; j <= k.Anz; ++j) {
            if (k.ksi[j] <= 0.001 || (k.ga_o[j] <= 0.001 && k.ga_u[j] <= 0.001))
                continue;
            ++n;
            k.Lf[n] = k.Lf[j];
            k.ga_o[n] = k.ga_o[j];
            k.ga_u[n] = k.ga_u[j];
            k.ksi[n] = k.ksi[j];
        }
        k.Anz = n;
    }
}

// Keeps the first of several equal combinations and empties the later ones in place, so the others
// keep their numbers. Factors are compared with two decimals, so 1.351 and 1.354 count as equal,
// and the order of the entries matters.
void C1Komb::DuplikateLoeschen() {
    std::set<std::string> bekannt;
    for (int i = 1; i <= mKombAnz; ++i) {
        Kombination &k = m_Kombination[i];
        std::string signatur = plat::Format("%d%d%d", {k.Art, k.Anz, k.KLED});
        for (int j = 1; j <= k.Anz; ++j)
            signatur += plat::Format("%d%5.2lf%5.2lf%5.2lf", {k.Lf[j], k.ga_o[j], k.ga_u[j], k.ksi[j]});
        if (!bekannt.insert(signatur).second) {
            k.Art = 0;
            k.KLED = 0;
            k.Anz = 0;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Selection helpers

bool ZerlegeIndex(int t, int rows, int cols, const GruppenTabelle &table, int *chosen) {
    // Reads t as a number with one digit per non-empty group, the lowest group changing fastest.
    // With groups {2, 3} and {4, 5, 6}, t = 4 gives 4 % 2 = 0 and (4 / 2) % 3 = 2, which picks
    // actions 2 and 6. Empty rows leave chosen untouched, so the caller zeroes it first.
    rows = std::min(rows, static_cast<int>(table.size()) - 1);
    long long produkt = 1;
    for (int g = 1; g <= rows; ++g)
        if (table[g][0] > 0)
            produkt *= table[g][0];
    if (t < 0 || t >= produkt)
        return false;
    long long stelle = 1;
    for (int g = 1; g <= rows; ++g) {
        const int size = std::min(table[g][0], cols - 1);
        if (size <= 0)
            continue;
        const int digit = static_cast<int>((t / stelle) % size);
        chosen[g] = table[g][1 + digit];
        stelle *= size;
    }
    return true;
}

int SucheInt(const int *values, int count, int key) {
    for (int i = 0; i < count; ++i)
        if (values[i] == key)
            return i;
    return -1;
}

// Writes pattern a of the 2^n on/off patterns into values[1] to values[n], from all ones at a = 1
// to all zeros at a = 2^n. For n = 2, a = 1 to 4 gives 11, 10, 01, 00. An a outside the range
// leaves zeros.
int BinaerMuster(int n, int a, std::span<int> values) {
    n = std::max(n, 0);
    if (values.size() < static_cast<size_t>(n) + 1)
        throw C1Exception("BinaerMuster, zu wenige Einträge");
    std::fill(values.begin(), values.begin() + n + 1, 0);
    // From n = 31 on every positive int is in range; testing n first also avoids a shift too wide
    // for long long.
    const bool imBereich = a >= 1 && (n >= 31 || a <= (1LL << n));
    if (!imBereich)
        return 1;
    for (int i = 1; i <= n; ++i) {
        const int shift = n - i;
        // ceil(a / 2^(n - i)); a fits below 2^31, so any larger divisor gives 1.
        const long long q = shift >= 31 ? 1 : (a + (1LL << shift) - 1) >> shift;
        values[i] = static_cast<int>(q & 1);
    }
    return 1;
}
