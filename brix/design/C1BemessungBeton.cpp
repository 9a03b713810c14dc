#include "brix/design/C1BemessungBeton.h"

#include "brix/design/PetroxgApi.h"
#include "brix/base/C1KEST.h"
#include "platform/Format.h"
#include "platform/InputQuantities.h"
#include "statics/C1Exception.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// A library message without the blanks that fill its field, so that values can follow it.
std::string TrimmedMessage(const std::string &text) {
    const size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// The kept result for key, else the one berechne writes into result, then kept. Returns the status. The call
// site `stelle` tries the key it had last first.
template <class Merker, class Result, class Berechne>
int Gemerkt(Merker &merker, size_t stelle, const typename Merker::Schluessel &key, Result &result, Berechne berechne) {
    if (const Result *gemerkt = merker.FindeWieZuletzt(stelle, key)) {
        result = *gemerkt;
        return result.status;
    }
    const uint64_t hash = Merker::Hash(key);
    if (const Result *gemerkt = merker.Finde(stelle, key, hash)) {
        result = *gemerkt;
        return result.status;
    }
    const int status = berechne();
    merker.Lege(stelle, key, hash, result);
    return status;
}

// A dimension of the description texts as it was entered: a whole number without decimals ("30"), else with the
// decimals it has up to the second ("36.5"); a value outside int (or NaN) prints as 0.
std::string Abmessung(double v) {
    if (!(std::fabs(v) < 2.0e9))
        return "0";
    std::string text = plat::Format("%.2f", {v});
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text == "-0" ? "0" : text;
}

// Torsion constant factor of a rectangle by the ratio of its longer to its shorter side.
double TorsionsBeiwert(double verhaeltnis) {
    if (verhaeltnis < 1.25)
        return 0.171;
    if (verhaeltnis < 1.5)
        return 0.196;
    if (verhaeltnis < 2.0)
        return 0.229;
    if (verhaeltnis < 3.0)
        return 0.263;
    if (verhaeltnis < 4.0)
        return 0.281;
    if (verhaeltnis < 6.0)
        return 0.299;
    return 0.313;
}

float F(double v) {
    return static_cast<float>(v);
}

// Truncation toward zero for the cache key, kept inside int; NaN has a value of its own.
int32_t Abgeschnitten(double t) {
    if (std::isnan(t))
        return INT32_MIN;
    if (t >= 2147483647.0)
        return INT32_MAX;
    if (t <= -2147483647.0)
        return -INT32_MAX;
    return static_cast<int32_t>(t);
}

int32_t Tausendstel(float v) {
    return Abgeschnitten(static_cast<double>(v) * 1000.0);
}

bool IstRechteck(int iQuer) {
    return iQuer == 1 || iQuer == 11;
}

// Q1 … Q9 of a section into a record; a rectangle designed about the second axis exchanges width and depth.
void Abmessungen(const C1Quer &q, bool zweiteAchse, float *ziel) {
    for (size_t i = 1; i <= 9; ++i)
        ziel[i - 1] = i < q.Quer.size() ? F(q.Quer[i]) : 0.0f;
    if (zweiteAchse && IstRechteck(q.iQuer))
        std::swap(ziel[0], ziel[1]);
}

} // namespace

C1BemessungBeton::C1BemessungBeton(int bemetyp, int norm, int laenderCode, const BetonMate &beton,
                                   const StahlMate &biege, const StahlMate &schub)
    : m_Beton(beton), m_Biege(biege), m_Schub(schub), iNorm(norm), m_iLaenderCode(laenderCode) {
    Bemetyp = bemetyp;
    m_nPar = C1Quer::kStandardParameter;
}

void C1BemessungBeton::PruefeNormUndMaterial(const char *ort) const {
    if (iNorm == 1)
        throw C1Exception("Funktion für DIN 1045 (iNorm = 1) nicht zugelassen", ort);
    if (m_bMauerwerk)
        throw C1Exception("Funktion für Mauerwerksnachweis nicht zugelassen", ort);
}

int C1BemessungBeton::GetBiege_Dukt() const {
    PruefeNormUndMaterial("C1BemessungBeton::GetBiege_Dukt");
    return m_Biege.Dukt;
}

double C1BemessungBeton::GetFcd(bool aussergewoehnlich) const {
    double gamma = aussergewoehnlich ? m_Beton.gamma_ca : m_Beton.gamma_cg;
    // SIA 262, 2.3.2.3 and 4.2.1.2: fcd = ηfc·fck/γc with ηfc = (30/fck)^⅓ ≤ 1.
    if (iNorm == 5)
        return (m_Beton.fck > 0.0 ? std::min(1.0, std::cbrt(30.0 / m_Beton.fck)) : 1.0) * m_Beton.fck / gamma;
    // αcc 0.85 (DIN 1045-1, 9.1.6 (2); EN 1992-1-1 with the German and the UK annex, 3.1.6 (1)); 1.0 with the
    // recommended value and the French annex (EN 1992-1-1, 3.1.6 (1)).
    const bool alphaEins = iNorm == 6 && (m_iLaenderCode == 0 || m_iLaenderCode == 2);
    double alpha = aussergewoehnlich || alphaEins ? 1.0 : 0.85;
    if (m_Beton.Art == 'L' || m_Beton.Art == 'l')
        alpha = 0.75;
    // DIN 1045-1, 9.1.6 (2): high-strength concrete takes a larger partial factor, on the 1.5 base also in the
    // accidental situation (the conservative reading). The German annex is designed alike, so that both modules
    // give a high-strength section the same fcd.
    if ((iNorm == 3 || (iNorm == 6 && m_iLaenderCode == 1)) && m_Beton.fck > 54.9)
        gamma = std::max(1.5, 1.5 / (1.1 - 0.002 * m_Beton.fck));
    return alpha * m_Beton.fck / gamma;
}

int C1BemessungBeton::GetMaterial(BetonMate &beton, StahlMate &biege, StahlMate &schub) const {
    beton = m_Beton;
    biege = m_Biege;
    schub = m_Schub;
    return 1;
}

int C1BemessungBeton::SetOptionen(int i1, int i2, int i3, double d4, double d5) {
    m_iOption1 = i1;
    m_iOption2 = i2;
    m_iOption3 = i3;
    m_dOption4 = d4;
    m_dOption5 = d5;
    return 1;
}

int C1BemessungBeton::SetQuer(C1Quer &q) {
    // The values depend on the section alone (and the translation of the shape names): the design asks the same
    // section for every state of a location, so the last one is answered again without computing it.
    LetzterQuer &letzter = m_LetzterQuer;
    if (letzter.gueltig && letzter.kest == m_pKEST && letzter.ein == q) {
        q = letzter.aus;
        return letzter.ergebnis;
    }
    letzter.gueltig = false;
    letzter.ein = q;
    const C1Quer eigener = m_Quer;
    m_Quer = q;
    const int ergebnis = CalcQuerschnittswerte();
    q = m_Quer;
    m_Quer = eigener;
    letzter.aus = q;
    letzter.ergebnis = ergebnis;
    letzter.kest = m_pKEST;
    letzter.gueltig = true;
    return ergebnis;
}

int C1BemessungBeton::UpdateQuer(const C1Quer &q, uint64_t stand) {
    if (stand != 0 && stand == m_QuerStand)
        return 1;
    UpdateQuer(q);
    // Equal after the update (no NaN anywhere): the same section again would change nothing.
    if (stand != 0 && m_Quer == q)
        m_QuerStand = stand;
    return 1;
}

int C1BemessungBeton::UpdateQuer(const C1Quer &q) {
    m_QuerStand = 0;
    bool geaendert = q.iQuer != m_Quer.iQuer;
    for (int i = 0; i < m_nPar && !geaendert; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (k >= q.Quer.size() || k >= m_Quer.Quer.size()) {
            geaendert = q.Quer.size() != m_Quer.Quer.size();
            break;
        }
        geaendert = !(q.Quer[k] == m_Quer.Quer[k]); // NaN is never equal
    }
    if (m_MasqueMerker.an && !(q == m_Quer)) {
        m_MasqueMerker.werte.clear();
        m_MasqueMerker.schub.clear();
    }
    m_Quer = q;
    if (geaendert)
        CalcQuerschnittswerte();
    return 1;
}

int C1BemessungBeton::CalcQuerschnittswerte() {
    m_QuerStand = 0;
    C1Quer &q = m_Quer;
    const bool zweiteAchse = q.ProfAchse == 2;
    const double d1 = zweiteAchse ? q.dl : q.d1;
    const double d2 = zweiteAchse ? q.dr : q.d2;

    const std::array<double, 9> r = BibliothekQuerschnittswerte(q.iQuer, q.Quer);
    q.A = r[4];
    q.Iy = r[3];

    auto formName = [this](const char *name) {
        return m_pKEST != nullptr ? m_pKEST->LOC_TranslateFile("common", name, false) : std::string(name);
    };
    auto Q = [&q](int i) { return static_cast<size_t>(i) < q.Quer.size() ? q.Quer[static_cast<size_t>(i)] : 0.0; };

    switch (q.iQuer) {
    case 1: {
        const double b = Q(1), d = Q(2);
        q.Iz = d * b * b * b / 12.0;
        q.Wy = b * d * d / 6.0;
        q.Wz = b * b * d / 6.0;
        const double lang = std::max(b, d), kurz = std::min(b, d);
        q.Ix = TorsionsBeiwert(lang / kurz) * lang * kurz * kurz * kurz;
        const std::string winkel = std::fabs(q.al) > 0.01 ? plat::Format("  alpha =%5.2lf", {q.al}) : "";
        q.Name = formName("Rechteck") + " " + Abmessung(b) + "/" + Abmessung(d) + winkel +
                 ",  d1/d2 =" + plat::Format("%3.1f", {d1}) + "/" + plat::Format("%3.1f", {d2});
        break;
    }
    case 2: {
        const double bo = Q(1), dO = Q(2), bu = Q(3), du = Q(4);
        q.Wy = r[7];
        q.Name = plat::Format(
            "%s bo/do/bu/du=%s/%s/%s/%s  d1/d2=%3.1lf/%3.1lf",
            {formName("Plattenbalken"), Abmessung(bo), Abmessung(dO), Abmessung(bu), Abmessung(du), d1, d2});
        if (bo > bu)
            q.Ix = 0.3333 * (du * bu * bu * bu + bo * dO * dO * dO);
        else
            q.Ix = 0.3333 * (dO * bo * bo * bo + bu * du * du * du);
        break;
    }
    case 6: {
        const double s = Q(1) * 2.0 * 0.866;
        q.A = s * 0.866 * s;
        q.Iy = q.Iz = 0.06 * s * s * s * s;
        q.Wy = 0.12 * s * s * s;
        q.Wz = 0.104 * s * s * s;
        q.Name = formName("6-Eck") + " d=" + Abmessung(Q(1)) + ",  d1=" + plat::Format("%3.1f", {d1});
        break;
    }
    case 7: {
        const double rad = Q(1) * 0.5;
        q.A = rad * 3.14159 * rad;
        q.Iy = q.Iz = 0.7853975 * rad * rad * rad * rad;
        q.Wy = q.Wz = rad > 0.0 ? q.Iy / rad : 0.0;
        q.Ix = 1.570795 * rad * rad * rad * rad;
        q.Name = formName("Kreis") + " d=" + Abmessung(Q(1)) + ",  d1=" + plat::Format("%3.1f", {d1});
        break;
    }
    default:
        break;
    }

    // Degenerate values (zero, negative, not a number) are lifted so that no later division meets them.
    if (!(q.A > 0.1))
        q.A = 100.0;
    for (double *I : {&q.Iy, &q.Iz, &q.Ix})
        if (!(*I > 0.1))
            *I = 1000.0;

    q.Av = q.A;
    q.AEigen = q.A;
    q.gEigen = q.A * 0.0001 * 25.0;
    return 0;
}

double C1BemessungBeton::GetFyd(bool aussergewoehnlich) const {
    return m_Biege.fyk / (aussergewoehnlich ? m_Biege.gamma_sa : m_Biege.gamma_sg);
}

std::string C1BemessungBeton::Uebersetzt(const std::string &text) const {
    return m_pKEST != nullptr ? m_pKEST->LOC_TranslateX(text) : text;
}

int C1BemessungBeton::CalcBiege(const BendingAction &action, BendingResult &result, bool /*flag*/) {
    const bool aussergewoehnlich = action.situation == 2;
    const bool zweiteAchse = action.axis == 2;
    const C1Quer &q = m_Quer;
    PXG_BiegeIn in{};
    in.iNorm = iNorm;
    in.iLand = m_iLaenderCode;
    in.Med = F(action.M);
    in.Ned = F(action.N);
    in.art = 'N';
    in.fcd = F(GetFcd(aussergewoehnlich));
    // The library takes the design yield strength here, as the free polygon does.
    in.fyd = F(GetFyd(aussergewoehnlich));
    in.Es = F(m_Biege.E);
    in.eps_yd = F(m_Biege.eyd);
    in.eps_su = F(m_Biege.epss_zul);
    in.eps_cu = iNorm == 5 ? 3.5f : F(m_Beton.epsc_zul);
    // The law of the class: the start of the plateau and the exponent of the parabola; SIA 262's is one for all.
    in.eps_c2 = iNorm == 5 ? -2.0f : F(m_Beton.epsc_1);
    in.n_parabola = iNorm == 5 ? 2.0f : F(m_Beton.n);
    in.typ = q.iQuer;
    Abmessungen(q, zweiteAchse, in.quer);
    in.nParam = m_iOption3;
    in.d1 = F(zweiteAchse ? q.dl : q.d1);
    in.d2 = F(zweiteAchse ? q.dr : q.d2);
    in.xd_max = F(DruckzonenGrenze(action.axis));

    const auto biegeCalc = GetPetroxgApi().BiegeCalc;
    if (biegeCalc == nullptr)
        throw C1Exception("Biegebemessung der Betonbibliothek nicht verfügbar", "C1BemessungBeton::CalcBiege");
    // The result depends on the record (the code included) alone.
    auto berechne = [&] {
        PXG_BiegeOut out{};
        biegeCalc(&in, &out);
        return Biegeergebnis(out, result);
    };
    MasqueMerker &merker = m_MasqueMerker;
    if (!merker.an)
        return berechne();
    decltype(merker.biege)::Schluessel key{};
    static_assert(sizeof in <= sizeof key);
    std::memcpy(key.data(), &in, sizeof in);
    const size_t stelle = (zweiteAchse ? 2 : 0) + (aussergewoehnlich ? 1 : 0);
    // The record is all the library reads: its results stay valid from one location and section to the next, up
    // to a bound on the memory.
    return Gemerkt(merker.biege, stelle, key, result, [&] {
        if (merker.biege.size() >= kBiegeBehalten)
            merker.biege.clear();
        return berechne();
    });
}

double C1BemessungBeton::DruckzonenGrenze(int achse) const {
    if (!m_bDurchlaufOhneUmlagerung[achse == 2 ? 1 : 0])
        return 0.0;
    // Continuous beams without redistribution: x/d <= 0.45 up to C50/60, 0.35 above (DIN 1045-1, 8.2 (3);
    // DIN EN 1992-1-1 NA(DE), 5.4 (NA.5)).
    if (iNorm == 3 || (iNorm == 6 && m_iLaenderCode == 1))
        return m_Beton.fck <= 50.0 ? 0.45 : 0.35;
    return 0.0;
}

int C1BemessungBeton::Biegeergebnis(const PXG_BiegeOut &out, BendingResult &result) const {
    result = BendingResult{};
    result.r0 = out.d;
    result.As1 = out.As_u;
    result.As2 = out.As_o;
    result.As = result.As1 + result.As2;
    result.b5 = out.eps_c_u;
    result.b6 = out.eps_c_o;
    result.b8 = out.eps_s_u;
    result.b9 = out.eps_s_o;
    result.b10 = out.xi;
    result.b11 = out.zeta;
    if (iNorm == 3)
        result.b12 = out.mu_eds;
    result.status = out.status;
    result.message = GetMeldung(iNorm == 6 ? "EC2Biege" : "DIN1045_1Biege", result.status);
    if (result.status == 3) // the library's steel above the maximum
        result.message =
            TrimmedMessage(result.message) + HoechstbewehrungsWerte(result.As, HoechstbewehrungsGrad(), m_Quer.A);
    return result.status;
}

double C1BemessungBeton::HoechstbewehrungsGrad() const {
    return iNorm == 6 && m_iLaenderCode != 1 ? 0.04 : 0.08;
}

std::string C1BemessungBeton::HoechstbewehrungsWerte(double as, double grad, double ac) {
    return plat::Format(": As = %.2lf cm² > As,max = %.2lf·Ac = %.2lf cm²", {as, grad, grad * ac});
}

void C1BemessungBeton::MerkeMasque(bool an) {
    m_MasqueMerker.an = an;
    m_MasqueMerker.werte.clear();
    m_MasqueMerker.schub.clear();
}

int C1BemessungBeton::CalcMasque(const PolygonAction &action, PolygonResult &result, bool mindestbewehrung) {
    MasqueMerker &merker = m_MasqueMerker;
    if (!merker.an)
        return BerechneMasque(action, result, mindestbewehrung);
    std::array<uint64_t, 9> key{};
    const double werte[7] = {action.N, action.My, action.Mz, action.w1, action.w2, action.limit, action.epsvBeton};
    for (size_t i = 0; i < 7; ++i)
        std::memcpy(&key[i], &werte[i], sizeof(double));
    std::memcpy(&key[7], &action.epsvStahl, sizeof(double));
    key[8] = static_cast<uint64_t>(static_cast<uint32_t>(action.situation)) << 1 | (mindestbewehrung ? 1u : 0u);
    const size_t stelle = action.situation == 2 ? 1 : 0;
    return Gemerkt(merker.werte, stelle, key, result, [&] { return BerechneMasque(action, result, mindestbewehrung); });
}

int C1BemessungBeton::BerechneMasque(const PolygonAction &action, PolygonResult &result, bool mindestbewehrung) {
    const bool aussergewoehnlich = action.situation == 2;
    const C1Quer &q = m_Quer;
    const bool din = iNorm == 3, ec2 = iNorm == 6, sia = iNorm == 4 || iNorm == 5;
    const float fcd = F(GetFcd(aussergewoehnlich));
    const float fyd = F(GetFyd(aussergewoehnlich));

    PXG_MasqueIn in{};
    in.iNorm = iNorm;
    in.iLand = ec2 ? m_iLaenderCode : 0;
    in.iBiegeModus = iBiegeModus;
    in.fcd = fcd;
    // The law of the class (SIA 262's is one for all, 4.2.1.2).
    in.eps_c2 = sia ? -2.0f : F(m_Beton.epsc_1);
    in.eps_cu2 = F(m_Beton.epsc_zul);
    if (din)
        in.eps_creep_c = F(action.epsvBeton);
    else if (ec2)
        in.eps_creep_c = F(m_Beton.epsv);
    in.n_parabola = sia ? 2.0f : F(m_Beton.n);
    in.fyd = fyd;
    in.neg_eps_yd = F(-m_Biege.eyd);
    in.eps_su = F(m_Biege.epss_zul);
    in.eps_yd = F(m_Biege.eyd);
    in.eps_creep_s = F(din ? action.epsvStahl : m_Biege.epsv);
    in.steel_n = F(m_Biege.n);
    for (size_t g = 0; g < 4; ++g)
        in.steel_groups[g * 6 + 5] = 1.0f;
    in.N = F(action.N);
    in.My = F(action.My);
    in.Mz = F(action.Mz);
    in.typ = q.iQuer;
    in.p1 = q.p1;
    in.p2 = q.p2;
    in.p3 = q.p3;
    in.p4 = F(q.p4);
    in.p5 = F(q.p5);
    Abmessungen(q, false, in.quer);
    in.d_top = F(q.d2);
    in.d_bottom = F(q.d1);
    in.d_left = F(q.dl);
    in.d_right = F(q.dr);
    in.rho0 = 0.01f;
    in.rho_max = sia ? 20.0f : F(action.limit);
    in.caller_brix = 1;
    const bool wiederholen = iBiegeModus == 1;
    in.retry = wiederholen ? 1.0001f : 0.0f;

    // The key: ten integers, then the rest of the record word by word with the fields the integers stand for
    // cleared, so that only the truncated forces and strengths may differ between two calls sharing an entry.
    MasqueCacheKey key;
    key.ganzzahlen = {iBiegeModus,      Tausendstel(in.N),         Tausendstel(in.My),        Tausendstel(in.Mz),
                      q.iQuer,          Abgeschnitten(in.quer[0]), Abgeschnitten(in.quer[1]), 0,
                      Tausendstel(fcd), Tausendstel(fyd)};
    {
        PXG_MasqueIn rest = in;
        rest.N = rest.My = rest.Mz = rest.fcd = rest.fyd = 0.0f;
        static_assert(sizeof rest == sizeof key.eingabe);
        std::memcpy(key.eingabe.data(), &rest, sizeof rest);
    }
    static_assert(sizeof key == sizeof(uint64_t) * kMasqueWorte);
    decltype(m_Cache)::Schluessel worte;
    std::memcpy(worte.data(), &key, sizeof key);
    const uint64_t hash = decltype(m_Cache)::Hash(worte);

    MasqueCacheWert wert;
    if (const MasqueCacheWert *treffer = m_Cache.Finde(worte, hash)) {
        wert = *treffer;
    } else {
        if (std::fabs(in.N) + std::fabs(in.My) + std::fabs(in.Mz) <= 0.0001f) {
            wert.m2 = 99.0;
        } else {
            const auto masque = GetPetroxgApi().CalcBEMEMASQUE;
            if (masque == nullptr)
                throw C1Exception("Bemessung freier Querschnitte der Betonbibliothek nicht verfügbar",
                                  "C1BemessungBeton::CalcMasque");
            const int modus = is_developer_mode() ? 10 : 0;
            const int flag = iNorm == 4 || iNorm == 5 ? 1 : 0;
            PXG_MasqueOut out{};
            // Status 4 asks for another try with a larger start of the search, up to the bound at offset 264.
            for (;;) {
                masque(modus, flag, &in, &out);
                if (!wiederholen || out.status != 4)
                    break;
                in.rho0 += 0.1f;
                if (!(in.rho0 < in.rho_max))
                    break;
            }
            wert = {out.As, out.rho, out.m2, out.m3, out.m4, out.m5, out.m6, out.m7, out.status, out.m8};
        }
        m_Cache.Lege(worte, hash, wert);
    }

    double As = wert.As;
    int status = wert.status;
    double Amax = 0.0;     // the largest steel of the minimum rules, 0 where they do not apply
    bool ueberMax = false; // status 3 of that limit, not the library's own
    if (iBiegeModus == 1) {
        const double A = q.A;
        const double n = std::fabs(in.N);
        const double bw = q.GetBw(), h = q.GetD();
        const double fydKN = 0.1 * fyd, fcdKN = 0.1 * fcd; // MN/m² → kN/cm²
        if (!q.p6) {
            // Beam: DIN 1045-1, 13.1.1 and 13.2.1; EN 1992-1-1, 9.2.1.1 (1) and (3).
            double Amin1 = 0.0, Amin2 = 0.0;
            Amax = HoechstbewehrungsGrad() * A;
            if (din) {
                Amin1 = 0.6 * bw / m_Biege.fyk;
                Amin2 = 0.0015 * bw * h;
            } else {
                Amin1 = 0.26 * bw * h * m_Beton.fctm / m_Biege.fyk;
                Amin2 = 0.0013 * bw * h;
            }
            if (!mindestbewehrung)
                Amin1 = Amin2 = 0.0;
            As = std::max({As, Amin1, Amin2});
            if (status == 0 && As > Amax) {
                status = 3;
                ueberMax = true;
            }
        } else {
            // Compression member: DIN 1045-1, 13.5.2; EN 1992-1-1, 9.5.2 (2) and (3).
            if (din) {
                double Amin = 0.15 * n / fydKN;
                Amax = 0.09 * A;
                if (IstRechteck(q.iQuer) && q.Quer.size() > 3 && q.Quer[3] == 1.0) {
                    Amin = n > 0.3 * A * fcdKN ? 0.003 * A : 0.0015 * A;
                    Amax = 0.04 * A;
                }
                if (!mindestbewehrung)
                    Amin = 0.0;
                if (status == 0 && Amin > As)
                    status = 52;
                As = std::max(As, Amin);
            } else {
                double Amin1 = 0.15 * n / fydKN, Amin2 = 0.002 * A;
                Amax = 0.09 * A;
                if (!mindestbewehrung)
                    Amin1 = Amin2 = 0.0;
                As = std::max({As, Amin1, Amin2});
            }
            if (status == 0 && As > 0.99 * Amax) {
                status = 3;
                ueberMax = true;
            }
        }
    }

    result = PolygonResult{};
    result.As = As;
    result.ratio = q.A > 0.0 ? F(As) * 100.0f / F(q.A) : 0.0f;
    result.f2 = wert.m2;
    result.f3 = wert.m4;
    result.f4 = wert.m3;
    result.f5 = wert.m5;
    result.f6 = wert.m6;
    result.f7 = wert.m7;
    result.f8 = wert.m8;
    result.status = status;
    result.message = GetMeldung(ec2 ? "EC2Masque" : "DIN1045_1Masque", status);
    if (ueberMax)
        result.message = TrimmedMessage(result.message) + HoechstbewehrungsWerte(As, Amax / q.A, q.A);
    return status;
}

void C1BemessungBeton::GetSchubInputFromBiegung(const BendingResult &biege, const PolygonResult &masque,
                                                ShearAction &schub) const {
    PruefeNormUndMaterial("C1BemessungBeton::GetSchubInputFromBiegung");
    if (iBiegeModus == 1) {
        schub.As1 = schub.As2 = 0.5 * masque.As;
        schub.s7 = 0.0;
    } else {
        schub.As1 = biege.As1;
        schub.As2 = biege.As2;
        schub.s7 = biege.b11;
    }
}

double C1BemessungBeton::NaheLastBeiwert(double av, double d) const {
    if (!(d > 0.0))
        return 1.0;
    const double a = std::max(0.0, av);
    if (iNorm == 3)
        return std::min(1.0, a / (2.5 * d));
    if (iNorm == 6)
        return std::clamp(a / (2.0 * d), 0.25, 1.0);
    return 1.0;
}

int C1BemessungBeton::CalcSchub(const ShearAction &action, ShearResult &result, const PolygonAction *masque) {
    if (!m_MasqueMerker.an || masque != nullptr)
        return BerechneSchub(action, result, masque);
    result = SchubErgebnis(action);
    return result.status;
}

const ShearResult &C1BemessungBeton::NeuesSchubErgebnis(const ShearAction &action, SchubStelle &s) {
    MasqueMerker &merker = m_MasqueMerker;
    s.gueltig = false;
    if (!merker.an) {
        BerechneSchub(action, s.eigenes, nullptr);
        return s.eigenes;
    }
    std::array<uint64_t, 20> key{};
    const double werte[17] = {action.s0,  action.s1,  action.s2,  action.s3,  action.s4,  action.s5,
                              action.s6,  action.s7,  action.s8,  action.As1, action.As2, action.s12,
                              action.s13, action.s14, action.s15, action.s17, action.tef};
    for (size_t i = 0; i < 17; ++i)
        key[i] = std::bit_cast<uint64_t>(werte[i]);
    key[17] = static_cast<uint64_t>(static_cast<uint32_t>(action.situation));
    key[18] = static_cast<uint64_t>(static_cast<uint32_t>(action.plate));
    key[19] = static_cast<uint64_t>(static_cast<uint32_t>(action.axis));
    const uint64_t hash = KettenHash(key);
    if (const ShearResult *const *gemerkt = merker.schub.eintraege.Finde(key, hash)) {
        s.ergebnis = *gemerkt;
    } else {
        // The design writes the whole result, into the room of an earlier round where there is one.
        SchubMerker &schub = merker.schub;
        if (schub.belegt == schub.ergebnisse.size())
            schub.ergebnisse.emplace_back();
        ShearResult &neu = schub.ergebnisse[schub.belegt];
        BerechneSchub(action, neu, nullptr);
        ++schub.belegt;
        schub.eintraege.Lege(key, hash, &neu);
        s.ergebnis = &neu;
    }
    s.aktion = action;
    s.gueltig = true;
    return *s.ergebnis;
}

double C1BemessungBeton::Hebelarmverhaeltnis(const ShearAction &action, const C1Quer &q, const float *abmessungen,
                                             double d1, double d2) const {
    // z = 0.9·d or the bending design's own ratio (EN 1992-1-1, 6.2.3 (1)), at most the larger of d − cv,l − 3 cm
    // and d − 2·cv,l, cv,l the axis distance of the compression-side bars (DIN 1045-1, 10.3.4 (2); DIN EN 1992-1-1
    // NA(DE), 6.2.3 (1)). SIA 262 takes the same bound: its truss has no lever arm beyond the compression bars.
    const double zeta = action.s7 > 0.0 ? std::min(action.s7, 1.0) : 0.9;
    const bool begrenzt = iNorm == 3 || iNorm == 4 || iNorm == 5 || (iNorm == 6 && m_iLaenderCode == 1);
    const double h = IstRechteck(q.iQuer) ? abmessungen[1] : (q.ProfAchse == 2 ? q.GetB() : q.GetD());
    const bool durchbiegung = action.s6 >= 0.0;
    const double d = h - (durchbiegung ? d1 : d2), cvl = durchbiegung ? d2 : d1;
    if (!begrenzt || !(d > 0.0) || !(cvl > 0.0))
        return action.s7;
    const double grenze = std::max(d - cvl - 3.0, d - 2.0 * cvl) / d;
    return grenze < zeta ? std::max(grenze, 0.01) : action.s7;
}

int C1BemessungBeton::BerechneSchub(const ShearAction &action, ShearResult &result, const PolygonAction *masque) {
    if (!(iNorm == 1 || iNorm == 3 || iNorm == 4 || iNorm == 5 || iNorm == 6) || m_bMauerwerk)
        throw C1Exception("Funktion für gewählte Norm nicht zugelassen", "C1BemessungBeton::CalcSchub");
    const bool aussergewoehnlich = action.situation == 2;
    const bool zweiteAchse = action.axis == 2;
    const bool din = iNorm == 3, ec2 = iNorm == 6;

    // The section designed: the own one, or for a circle or a hexagon the rectangle of the compression zone (a
    // copy only then: the design runs for every state of a location).
    const C1Quer &eigener = m_Quer;
    std::unique_ptr<C1Quer> ersatz;
    const C1Quer *quer = &eigener;
    double d1 = zweiteAchse ? eigener.dl : eigener.d1;
    double d2 = zweiteAchse ? eigener.dr : eigener.d2;
    int platte = action.plate;
    if ((din || ec2) && IstRechteck(eigener.iQuer) && eigener.Quer.size() > 3 && eigener.Quer[3] == 1.0)
        platte = 1;

    if (eigener.iQuer == 6 || eigener.iQuer == 7) {
        const double Q1 = eigener.Quer.size() > 1 ? eigener.Quer[1] : 0.0;
        const double R = eigener.iQuer == 7 ? 0.5 * Q1 : 0.5 * 1.73 * Q1;
        double h1 = R - d1;
        PolygonResult pr;
        if (masque != nullptr) {
            CalcMasque(*masque, pr, false);
        } else {
            PolygonAction pa;
            pa.N = action.s5;
            pa.My = action.s6;
            pa.situation = action.situation;
            pa.limit = 9.0;
            CalcMasque(pa, pr, true);
        }
        double t = 0.0;
        if (pr.f5 * pr.f7 < 0.0) {
            t = R - ((2.0 * R - d1) - pr.f8);
            if (!(t > 0.0))
                t = 0.0;
        }
        h1 = std::max(h1, t);
        const double b = h1 < R ? 2.0 * R * std::sqrt(1.0 - (h1 / R) * (h1 / R)) : 0.0;
        const double d = 2.0 * h1;
        // A compression zone as deep as the radius, or a degenerate one, leaves no rectangle to design.
        if (!(h1 < R) || !std::isfinite(b) || !std::isfinite(d) || std::min(b, d) < 1.0) {
            result = ShearResult{};
            result.status = 99;
            result.message = Uebersetzt("unzulässiger Ersatzquerschnitt");
            return 99;
        }
        ersatz = std::make_unique<C1Quer>(eigener);
        C1Quer &rechteck = *ersatz;
        rechteck.iQuer = 1;
        std::fill(rechteck.Quer.begin(), rechteck.Quer.end(), 0.0);
        if (rechteck.Quer.size() < 3)
            rechteck.Quer.resize(3, 0.0);
        rechteck.Quer[1] = b;
        rechteck.Quer[2] = d;
        quer = &rechteck;
        d1 = d2 = 0.0;
    }

    const C1Quer &q = *quer;
    PXG_SchubIn in{};
    in.iNorm = iNorm;
    in.iLand = m_iLaenderCode;
    in.Ved = F(action.s0);
    in.Vnah = F(action.s2);
    in.Ved2 = F(action.s1);
    in.aNah = F(action.s4);
    in.Ned = F(action.s5);
    in.Med = F(action.s6);
    in.Ted = F(action.s3);
    in.art = m_Beton.Art;
    // SIA 262 designs with its own τcd = 0.3·√fck/γc (4.2.1.3) of the situation's γc, whatever the material names.
    const double gammaC = aussergewoehnlich ? m_Beton.gamma_ca : m_Beton.gamma_cg;
    in.tau_cd = F(iNorm == 4 || iNorm == 5 ? plat::quantity::SiaShearStress(m_Beton.fck, gammaC) : m_Beton.Trd);
    in.rhow_min = q.p6 ? 0.0001f : F(action.s8);
    in.fck = F(m_Beton.fck);
    in.fctm = F(m_Beton.fctm);
    in.fywk = F(m_Schub.fyk);
    in.gamma_c = F(gammaC);
    in.gamma_s = F(aussergewoehnlich ? m_Schub.gamma_sa : m_Schub.gamma_sg);
    in.iStaffel = m_iSchubOption1;
    in.iBalken = platte;
    in.typ = q.iQuer;
    Abmessungen(q, zweiteAchse, in.quer);
    in.d1 = F(d1);
    in.d2 = F(d2);
    in.zeta = F(Hebelarmverhaeltnis(action, q, in.quer, d1, d2));
    in.Asl_u = F(action.As1);
    in.Asl_o = F(action.As2);
    in.AslSteg_u = F(action.s12);
    in.AslSteg_o = F(action.s13);
    in.GurtNeig_u = F(action.s14);
    in.GurtNeig_o = F(action.s15);
    in.opt216 = m_iSchubOption2;
    if (ec2) {
        in.opt220 = m_iSchubOption4;
        in.rho_light = F(m_Beton.weitere[0]);
    }
    in.alpha = F(m_dSchubOption3);
    in.theta = F(action.s17);
    in.tef = F(action.tef);

    const auto schubCalc = GetPetroxgApi().SchubCalc;
    if (schubCalc == nullptr)
        throw C1Exception("Schubbemessung der Betonbibliothek nicht verfügbar", "C1BemessungBeton::CalcSchub");
    PXG_SchubOut out{};
    schubCalc(&in, &out);

    result = ShearResult{};
    result.t0 = out.VRdc;
    result.t1 = out.VRdmax;
    result.t2 = out.VRds;
    result.t3 = out.asw;
    result.t4 = out.asw_min;
    result.t5 = out.Asl_torsion;
    result.t7 = out.s_max;
    result.t8 = out.s_torsion;
    result.t9 = out.al;
    result.t12 = out.asw_torsion;
    result.t13 = out.TRdmax;
    result.t14 = ec2 ? out.theta : action.s17;
    result.theta = out.theta;
    result.tef = out.tef;
    result.z = out.z;
    // The strut utilisation under shear and torsion, for every code: the report shows it beside TRd,max.
    result.t15 = out.utilisation;
    result.libStatus = out.status;
    result.t18 = out.further;

    // 1 is the success code the design step relies on; failed struts keep their codes; an invalid section
    // stays 99 so that it never passes as a slab without stirrups.
    if (out.status == 0)
        result.status = 1;
    else if (out.status == 2 || out.status == 4 || out.status == 5 || out.status == 6 || out.status == 99)
        result.status = out.status;
    else
        result.status = out.sec_status;

    // Compression member (DIN 1045-1, 13.5.3; EN 1992-1-1, 9.5.3): stirrups at least 56.52 / s cm²/m at the
    // spacing s = min(b, h, 30 cm); a failed strut keeps its status and message.
    const double Q1 = q.Quer.size() > 1 ? q.Quer[1] : 0.0, Q2 = q.Quer.size() > 2 ? q.Quer[2] : 0.0;
    const double s = std::min({Q1, Q2, 30.0});
    if (q.p6 && q.p1 >= 1 && platte == 0 && s > 0.0) {
        result.t7 = s;
        result.t3 = std::max(static_cast<double>(out.asw), 56.52 / s);
        if (din)
            result.t3 = std::max(result.t3, 0.0);
        result.t4 = 0.0;
    }

    if (result.status == 99)
        result.message = Uebersetzt("unzulässiger Querschnitt");
    else
        result.message = GetMeldung(ec2 ? "EC2Schub" : "DIN1045_1Schub", result.status);
    return result.status;
}
