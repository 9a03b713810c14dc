// State lines per combination: the values found at each design location for one combination and state text, as
// 19 lines over the chain abscissa, kept in m_ZustandsL.
#include "brix/model/C1ZadiX.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

namespace {

constexpr size_t kTextLaenge = 99;

// The part of a stored state text that tells it from others: the text without its '0' padding. The padding is
// most of a stored text: it is passed eight characters at a time.
std::string_view kernText(std::string_view s) {
    size_t e = s.size();
    for (uint64_t v = 0; e >= 8; e -= 8) {
        std::memcpy(&v, s.data() + e - 8, sizeof v);
        if (v != 0x3030303030303030ull)
            break;
    }
    while (e > 0 && s[e - 1] == '0')
        --e;
    return e == 0 ? std::string_view{} : s.substr(0, e);
}

// The same part of a state text as asked for: blanks at both ends off, cut to the stored length, '0' at the end off.
std::string_view kernFrage(std::string_view s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos)
        return {};
    return kernText(s.substr(a, std::min(s.find_last_not_of(' ') - a + 1, kTextLaenge)));
}

// The text as bits (character i is bit i), false when it holds anything but '0' and '1'.
bool alsBits(std::string_view kern, uint64_t bits[2]) {
    bits[0] = bits[1] = 0;
    size_t i = 0;
    static_assert(std::endian::native == std::endian::little, "bytes in text order");
    // Eight characters at a time: each byte '0' or '1', its low bit moved to bit k of the byte's place k.
    for (; i + 8 <= kern.size(); i += 8) {
        uint64_t v = 0;
        std::memcpy(&v, kern.data() + i, sizeof v);
        if ((v & 0xFEFEFEFEFEFEFEFEull) != 0x3030303030303030ull)
            return false;
        bits[i / 64] |= (((v & 0x0101010101010101ull) * 0x0102040810204080ull) >> 56) << (i % 64);
    }
    for (; i < kern.size(); ++i) {
        if (kern[i] == '1')
            bits[i / 64] |= uint64_t{1} << (i % 64);
        else if (kern[i] != '0')
            return false;
    }
    return true;
}

uint64_t vermenge(uint64_t h) {
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebull;
    h ^= h >> 31;
    return h;
}

size_t mische(int k0, int k1, int k3, std::string_view kern) {
    uint64_t h = std::hash<std::string_view>{}(kern);
    for (const int v : {k0, k1, k3})
        h ^= static_cast<uint32_t>(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    // Every input bit reaches every bit of the bucket index.
    return static_cast<size_t>(vermenge(h));
}

} // namespace

size_t C1ZadiX::ZustandsLKeyHash::operator()(const ZustandsLKey &k) const {
    return mische(k.k0, k.k1, k.k3, kernText(k.text));
}

size_t C1ZadiX::ZustandsLKeyHash::operator()(const ZustandsLFrage &k) const {
    return mische(k.k0, k.k1, k.k3, kernFrage(k.text));
}

bool C1ZadiX::ZustandsLKeyGleich::operator()(const ZustandsLKey &a, const ZustandsLFrage &b) const {
    return a.k0 == b.k0 && a.k1 == b.k1 && a.k3 == b.k3 && kernText(a.text) == kernFrage(b.text);
}

C1ZadiX::ZustandsLKey C1ZadiX::MakeZustandsLKey(int iStabzug, int iKomb, int k3, std::string_view kombStr) {
    ZustandsLKey key;
    key.k0 = iStabzug;
    key.k1 = iKomb;
    key.k3 = k3;
    const size_t a = kombStr.find_first_not_of(' ');
    if (a != std::string_view::npos)
        key.text = kombStr.substr(a, std::min(kombStr.find_last_not_of(' ') - a + 1, kTextLaenge));
    key.text.append(kTextLaenge - key.text.size(), '0');
    return key;
}

namespace {

// The values of one location for the 19 lines of a state of kind art, and which lines take a point.
bool ZustandsWerte(int art, const OrtErgebnis &e, double u, double wy, double wz, double werte[19], bool mit[19]) {
    if (art < 1)
        return false;
    const OrtZustand &z = art == 1 || art == 6 ? e.ZustandT : (art == 2 ? e.ZustandA : e.ZustandG);
    const double w[19] = {z.N,
                          z.My,
                          z.Mz,
                          z.Mx,
                          z.Qz,
                          z.Qy,
                          u * 1000.0,
                          wy * 1000.0,
                          wz * 1000.0,
                          e.Bewe.Asu,
                          e.Bewe.Aso,
                          e.Bewe.aswz,
                          e.Bewe.aswy,
                          e.Bewe.AsT,
                          e.Span1.AusnGx,
                          e.Span1.AusnTau,
                          e.Span1.AusnGv,
                          e.Span1.AusnStabi,
                          e.Span1.AusnF};
    // Links and torsion steel (lines 11 to 13) come from the shear design: a record whose shear was not designed
    // holds zeros there that are no values, and a zero among the designed points draws a notch to the axis.
    for (int i = 0; i < 19; ++i) {
        werte[i] = w[i];
        mit[i] = i == 11   ? e.bSchubZ != 0
                 : i == 12 ? e.bSchubY != 0
                 : i == 13 ? e.bSchubZ != 0 || e.bSchubY != 0
                           : true;
    }
    return true;
}

} // namespace

void C1ZadiX::SetZustandsLinien(int iKomb, std::string_view, const OrtErgebnis *pErg, ZustandsLData *pData, double u,
                                double wy, double wz) {
    if (!pErg || !pData || iKomb < 1 || iKomb > m_Komb.mKombAnz)
        return;
    double werte[19];
    bool mit[19];
    if (!ZustandsWerte(m_Komb.m_Kombination.at(static_cast<size_t>(iKomb)).Art, *pErg, u, wy, wz, werte, mit))
        return;
    for (int i = 0; i < 19; ++i)
        if (mit[i])
            pData->linie[static_cast<size_t>(i)].AddPunkt(pErg->x, werte[i], true, 0.001);
}

bool C1ZadiX::GetZustandsL(int iStabzug, int iKomb, int k3, std::string_view kombStr, ZustandsLData *pData) {
    const ZustandsLSatz *d = FindeZustandsL(iStabzug, iKomb, k3, kombStr);
    if (d && pData)
        *pData = d->Daten();
    return d != nullptr;
}

void C1ZadiX::AddZustandsL(int iStabzug, int iKomb, int k3, std::string_view kombStr, const OrtErgebnis *pErg, double u,
                           double wy, double wz, bool bSpeichern) {
    ZustandsLSatz *d = FindeZustandsL(m_ZustandsLFolgeAdd, iStabzug, iKomb, k3, kombStr);
    // Lines that are not kept need not be made.
    if (!d && bSpeichern) {
        d = NeuerZustandsLSatz();
        const auto it = m_ZustandsL.emplace(MakeZustandsLKey(iStabzug, iKomb, k3, kombStr), d).first;
        ZustandsLIndexDazu(it->first, d);
        ZustandsLFolgeDazu(m_ZustandsLFolgeAdd, iStabzug, iKomb, k3, kombStr, d);
    }
    // A combination that is none, or of no kind, keeps its entry without points.
    double werte[19];
    bool mit[19];
    if (d && pErg && iKomb >= 1 && iKomb <= m_Komb.mKombAnz &&
        ZustandsWerte(m_Komb.m_Kombination.at(static_cast<size_t>(iKomb)).Art, *pErg, u, wy, wz, werte, mit))
        d->AddOrt(pErg->x, werte, mit);
}

namespace {
// Combination numbers the index holds; the others are looked up in the map.
constexpr int kKombIndex = 1 << 16;
} // namespace

ZustandsLSatz *C1ZadiX::FindeZustandsL(int iStabzug, int iKomb, int k3, std::string_view kombStr) {
    return FindeZustandsL(m_ZustandsLFolgeFinde, iStabzug, iKomb, k3, kombStr);
}

namespace {
// How far a look-up searches ahead in the last walk: states the last location had and this one has not.
constexpr size_t kVoraus = 8;
// A walk whose combination number never falls starts again after this many look-ups.
constexpr size_t kFolgeMax = size_t{1} << 16;
} // namespace

ZustandsLSatz *C1ZadiX::FindeZustandsL(ZustandsLFolge &f, int iStabzug, int iKomb, int k3, std::string_view kombStr) {
    uint64_t bits[2];
    if (!(iKomb >= 0 && iKomb < kKombIndex && alsBits(kernFrage(kombStr), bits))) {
        const auto it = m_ZustandsL.find(ZustandsLFrage{iStabzug, iKomb, kombStr, k3});
        return it == m_ZustandsL.end() ? nullptr : it->second;
    }
    if (m_nZustandsLIndex != m_ZustandsL.size())
        ZustandsLIndexNeu();
    if (iKomb < f.letzteKomb || f.jetzt.size() >= kFolgeMax) {
        f.vorige.swap(f.jetzt);
        f.jetzt.clear();
        f.pos = 0;
    }
    f.letzteKomb = iKomb;
    ZustandsLSatz *d = nullptr;
    for (size_t q = f.pos; q < f.vorige.size() && q < f.pos + kVoraus; ++q) {
        const ZustandsLFolge::Eintrag &e = f.vorige[q];
        if (e.bits[0] == bits[0] && e.bits[1] == bits[1] && e.k0 == iStabzug && e.k1 == iKomb && e.k3 == k3) {
            d = e.daten;
            f.pos = q + 1;
            // The entries the walk asks for next, on their way while this one is designed: the next one's points
            // (the set itself was asked for a step ago), the one after it's set.
            if (f.pos < f.vorige.size())
                f.vorige[f.pos].daten->VorladenPunkte();
            if (f.pos + 1 < f.vorige.size())
                f.vorige[f.pos + 1].daten->VorladenSatz();
            break;
        }
    }
    if (!d && static_cast<size_t>(iKomb) < m_ZustandsLIndex.size()) {
        const ZustandsLPlatz *p =
            ZustandsLIndexPlatz(m_ZustandsLIndex[static_cast<size_t>(iKomb)].plaetze, iStabzug, k3, bits);
        d = p ? p->daten : nullptr;
    }
    if (d)
        f.jetzt.push_back({{bits[0], bits[1]}, iStabzug, iKomb, k3, d});
    return d;
}

void C1ZadiX::ZustandsLFolgeDazu(ZustandsLFolge &f, int iStabzug, int iKomb, int k3, std::string_view kombStr,
                                 ZustandsLSatz *daten) {
    uint64_t bits[2];
    if (iKomb >= 0 && iKomb < kKombIndex && iKomb == f.letzteKomb && alsBits(kernFrage(kombStr), bits))
        f.jetzt.push_back({{bits[0], bits[1]}, iStabzug, iKomb, k3, daten});
}

C1ZadiX::ZustandsLPlatz *C1ZadiX::ZustandsLIndexPlatz(std::vector<ZustandsLPlatz> &tabelle, int k0, int k3,
                                                      const uint64_t bits[2]) {
    // Open addressing with linear probing over a power-of-two table at most half full: the key's place or the
    // free place it would take; null for a table not yet made.
    if (tabelle.empty())
        return nullptr;
    const size_t maske = tabelle.size() - 1;
    size_t i = vermenge(bits[0] ^
                        vermenge(bits[1] ^ (uint64_t{static_cast<uint32_t>(k0)} << 32 | static_cast<uint32_t>(k3)))) &
               maske;
    for (;; i = (i + 1) & maske) {
        ZustandsLPlatz &p = tabelle[i];
        if (!p.daten || (p.bits[0] == bits[0] && p.bits[1] == bits[1] && p.k0 == k0 && p.k3 == k3))
            return &p;
    }
}

void C1ZadiX::ZustandsLIndexEin(const ZustandsLKey &key, ZustandsLSatz *daten) {
    uint64_t bits[2];
    if (key.k1 < 0 || key.k1 >= kKombIndex || !alsBits(kernText(key.text), bits))
        return;
    const auto k1 = static_cast<size_t>(key.k1);
    if (m_ZustandsLIndex.size() <= k1)
        m_ZustandsLIndex.resize(k1 + 1);
    ZustandsLTabelle &t = m_ZustandsLIndex[k1];
    ZustandsLPlatz *p = ZustandsLIndexPlatz(t.plaetze, key.k0, key.k3, bits);
    if (!p || (!p->daten && 2 * (t.belegt + 1) > t.plaetze.size())) {
        // Twice the size, or a first table of 16: the entries go in again.
        std::vector<ZustandsLPlatz> alt(std::max<size_t>(16, 2 * t.plaetze.size()));
        alt.swap(t.plaetze);
        for (const ZustandsLPlatz &e : alt)
            if (e.daten)
                *ZustandsLIndexPlatz(t.plaetze, e.k0, e.k3, e.bits) = e;
        p = ZustandsLIndexPlatz(t.plaetze, key.k0, key.k3, bits);
    }
    if (!p->daten)
        ++t.belegt;
    *p = ZustandsLPlatz{{bits[0], bits[1]}, key.k0, key.k3, daten};
}

void C1ZadiX::ZustandsLIndexDazu(const ZustandsLKey &key, ZustandsLSatz *daten) {
    // The entry just stored: taken in when the index stood for the map before it.
    if (m_nZustandsLIndex + 1 != m_ZustandsL.size()) {
        ZustandsLIndexNeu();
        return;
    }
    ZustandsLIndexEin(key, daten);
    ++m_nZustandsLIndex;
}

void C1ZadiX::ZustandsLIndexNeu() {
    m_ZustandsLIndex.clear();
    for (const auto &[key, daten] : m_ZustandsL)
        ZustandsLIndexEin(key, daten);
    m_nZustandsLIndex = m_ZustandsL.size();
}

ZustandsLSatz *C1ZadiX::NeuerZustandsLSatz() {
    // In blocks: the sets of one location's states lie side by side, and a set costs no allocation of its own.
    constexpr size_t kBlock = 256;
    if (m_nZustandsLSaetze % kBlock == 0)
        m_ZustandsLSaetze.push_back(std::make_unique<ZustandsLSatz[]>(kBlock));
    return &m_ZustandsLSaetze.back()[m_nZustandsLSaetze++ % kBlock];
}

void C1ZadiX::SetZustandsL(int iStabzug, int iKomb, int k3, std::string_view kombStr, const ZustandsLData *pData,
                           bool bNeu) {
    if (!pData)
        return;
    if (ZustandsLSatz *d = FindeZustandsL(iStabzug, iKomb, k3, kombStr))
        *d = ZustandsLSatz(*pData);
    else if (bNeu) {
        ZustandsLSatz *d = NeuerZustandsLSatz();
        *d = ZustandsLSatz(*pData);
        const auto it = m_ZustandsL.emplace(MakeZustandsLKey(iStabzug, iKomb, k3, kombStr), d).first;
        ZustandsLIndexDazu(it->first, d);
    }
}

std::vector<C1ZadiX::ZustandsLMap::value_type *> C1ZadiX::ZustandsLGeordnet() {
    std::vector<ZustandsLMap::value_type *> eintraege;
    eintraege.reserve(m_ZustandsL.size());
    for (auto &e : m_ZustandsL)
        eintraege.push_back(&e);
    std::sort(eintraege.begin(), eintraege.end(), [](const auto *a, const auto *b) {
        return std::tie(a->first.k1, a->first.text, a->first.k0, a->first.k3) <
               std::tie(b->first.k1, b->first.text, b->first.k0, b->first.k3);
    });
    return eintraege;
}
