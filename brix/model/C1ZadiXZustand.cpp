// State lines per combination: the values found at each design location for one combination and state text, as
// 19 lines over the chain abscissa, kept in m_ZustandsL.
#include "brix/model/C1ZadiX.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>

namespace {

constexpr size_t kTextLaenge = 99;

// Eight characters from p as one word, character k in byte k.
uint64_t wort(const char *p) {
    static_assert(std::endian::native == std::endian::little, "bytes in text order");
    uint64_t v = 0;
    std::memcpy(&v, p, sizeof v);
    return v;
}

constexpr uint64_t alle(char c) {
    return 0x0101010101010101ull * static_cast<unsigned char>(c);
}

// The first place of s that holds another character than c; s.size() when none. Eight characters at a time.
size_t ersterAusser(std::string_view s, char c) {
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8)
        if (const uint64_t v = wort(s.data() + i) ^ alle(c))
            return i + static_cast<size_t>(std::countr_zero(v)) / 8;
    while (i < s.size() && s[i] == c)
        ++i;
    return i;
}

// One past the last place of s that holds another character than c; 0 when none.
size_t endeAusser(std::string_view s, char c) {
    size_t n = s.size();
    for (; n >= 8; n -= 8)
        if (const uint64_t v = wort(s.data() + n - 8) ^ alle(c))
            return n - 8 + static_cast<size_t>(63 - std::countl_zero(v)) / 8 + 1;
    while (n > 0 && s[n - 1] == c)
        --n;
    return n;
}

// The part of a stored state text that tells it from others: the text without its '0' padding.
std::string_view kernText(std::string_view s) {
    const size_t e = endeAusser(s, '0');
    return e == 0 ? std::string_view{} : s.substr(0, e);
}

// The same part of a state text as asked for: blanks at both ends off, cut to the stored length, '0' at the end off.
std::string_view kernFrage(std::string_view s) {
    const size_t a = ersterAusser(s, ' ');
    if (a == s.size())
        return {};
    return kernText(s.substr(a, std::min(endeAusser(s, ' ') - a, kTextLaenge)));
}

// The text as bits (character i is bit i), false when it holds anything but '0' and '1'.
bool alsBits(std::string_view kern, uint64_t bits[2]) {
    bits[0] = bits[1] = 0;
    size_t i = 0;
    // Eight characters at a time: each byte '0' or '1', its low bit moved to bit k of the byte's place k.
    for (; i + 8 <= kern.size(); i += 8) {
        const uint64_t v = wort(kern.data() + i);
        if ((v & 0xFEFEFEFEFEFEFEFEull) != alle('0'))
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
inline bool ZustandsWerte(int art, const OrtErgebnis &e, double u, double wy, double wz, double werte[19],
                          bool mit[19]) {
    if (art < 1)
        return false;
    const OrtZustand &z = art == 1 || art == 6 ? e.ZustandT : (art == 2 ? e.ZustandA : e.ZustandG);
    werte[0] = z.N;
    werte[1] = z.My;
    werte[2] = z.Mz;
    werte[3] = z.Mx;
    werte[4] = z.Qz;
    werte[5] = z.Qy;
    werte[6] = u * 1000.0;
    werte[7] = wy * 1000.0;
    werte[8] = wz * 1000.0;
    werte[9] = e.Bewe.Asu;
    werte[10] = e.Bewe.Aso;
    werte[11] = e.Bewe.aswz;
    werte[12] = e.Bewe.aswy;
    werte[13] = e.Bewe.AsT;
    werte[14] = e.Span1.AusnGx;
    werte[15] = e.Span1.AusnTau;
    werte[16] = e.Span1.AusnGv;
    werte[17] = e.Span1.AusnStabi;
    werte[18] = e.Span1.AusnF;
    // Links and torsion steel (lines 11 to 13) come from the shear design: a record whose shear was not designed
    // holds zeros there that are no values, and a zero among the designed points draws a notch to the axis.
    std::fill(mit, mit + 19, true);
    mit[11] = e.bSchubZ != 0;
    mit[12] = e.bSchubY != 0;
    mit[13] = e.bSchubZ != 0 || e.bSchubY != 0;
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
        ZustandsLFolgeDazu(m_ZustandsLFolgeAdd, d);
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
// Bytes of texts kept for the walks.
constexpr size_t kTexteMax = size_t{1} << 24;
} // namespace

inline void C1ZadiX::Vorladen(const ZustandsLFolge &f, const ZustandsLFolge::Gang &g) const {
    // The entries the walk asks for next, on their way while this one is designed: the next one's points (the set
    // itself was asked for a step ago), the one after it's set.
    // The walk of AddZustandsL writes the shared lines, the other one the links' lines.
    const bool schub = &f != &m_ZustandsLFolgeAdd;
    __builtin_prefetch(g.eintraege.data() + std::min(g.pos + 4, g.eintraege.size() - 1));
    if (g.pos < g.eintraege.size() && g.eintraege[g.pos].daten)
        g.eintraege[g.pos].daten->VorladenPunkte(schub);
    if (g.pos + 1 < g.eintraege.size() && g.eintraege[g.pos + 1].daten)
        g.eintraege[g.pos + 1].daten->VorladenSatz(schub);
}

ZustandsLSatz *C1ZadiX::FindeZustandsL(ZustandsLFolge &f, int iStabzug, int iKomb, int k3, std::string_view kombStr) {
    // Mostly: the answer expected next in the walk that answered last, the walks going on as they are. The same steps
    // as the search below takes for it.
    ZustandsLFolge::Gang &g = f.vorige[f.zuletzt];
    const size_t stand = m_ZustandsL.size();
    if (g.pos < g.eintraege.size() && iKomb >= f.letzteKomb && iKomb < kKombIndex &&
        f.jetzt.eintraege.size() < kFolgeMax && m_nZustandsLIndex == stand) {
        const ZustandsLFolge::Eintrag &e = g.eintraege[g.pos];
        if (e.k1 == iKomb && e.k0 == iStabzug && e.k3 == k3 && e.laenge == kombStr.size() &&
            (e.daten || e.stand == stand) &&
            (kombStr.empty() || std::memcmp(f.texte.data() + e.text, kombStr.data(), kombStr.size()) == 0)) {
            ZustandsLSatz *d = e.daten;
            std::vector<ZustandsLFolge::Eintrag> &jetzt = f.jetzt.eintraege;
            if (jetzt.size() == jetzt.capacity()) [[unlikely]]
                jetzt.reserve(std::max<size_t>(256, 2 * jetzt.capacity()));
            jetzt.push_back(e);
            jetzt.back().stand = stand;
            ++g.pos;
            f.letzteKomb = iKomb;
            f.letzteOhne = d == nullptr;
            Vorladen(f, g);
            return d;
        }
    }
    return FindeZustandsLSuche(f, iStabzug, iKomb, k3, kombStr);
}

ZustandsLSatz *C1ZadiX::FindeZustandsLSuche(ZustandsLFolge &f, int iStabzug, int iKomb, int k3,
                                            std::string_view kombStr) {
    f.letzteOhne = false;
    if (iKomb < 0 || iKomb >= kKombIndex || kombStr.size() > UINT32_MAX) {
        const auto it = m_ZustandsL.find(ZustandsLFrage{iStabzug, iKomb, kombStr, k3});
        return it == m_ZustandsL.end() ? nullptr : it->second;
    }
    if (m_nZustandsLIndex != m_ZustandsL.size())
        ZustandsLIndexNeu();
    if (iKomb < f.letzteKomb || f.jetzt.eintraege.size() >= kFolgeMax) {
        // The walk before last gives its memory to the new one.
        std::swap(f.vorige[1], f.vorige[0]);
        std::swap(f.vorige[0], f.jetzt);
        f.jetzt.eintraege.clear();
        f.vorige[0].pos = f.vorige[1].pos = 0;
        // Texts that were not found where expected pile up: past a bound, the walks begin afresh.
        if (f.texte.size() > kTexteMax) {
            f.texte.clear();
            f.vorige[0].eintraege.clear();
            f.vorige[1].eintraege.clear();
        }
    }
    f.letzteKomb = iKomb;
    const size_t stand = m_ZustandsL.size();
    // An answer of nothing holds while the map has gained no entry since.
    const auto gilt = [stand](const ZustandsLFolge::Eintrag &e) { return e.daten || e.stand == stand; };
    const ZustandsLFolge::Eintrag *gefunden = nullptr;
    // The answer expected next, in the walk that answered last, then in the other: the same key asked by the same
    // text.
    for (size_t w = 0; w < 2 && !gefunden; ++w) {
        ZustandsLFolge::Gang &g = f.vorige[f.zuletzt ^ w];
        if (g.pos >= g.eintraege.size())
            continue;
        const ZustandsLFolge::Eintrag &e = g.eintraege[g.pos];
        if (e.k1 == iKomb && e.k0 == iStabzug && e.k3 == k3 && e.laenge == kombStr.size() && gilt(e) &&
            (kombStr.empty() || std::memcmp(f.texte.data() + e.text, kombStr.data(), kombStr.size()) == 0)) {
            gefunden = &e;
            ++g.pos;
            f.zuletzt ^= w;
        }
    }
    uint64_t bits[2];
    ZustandsLSatz *d = nullptr;
    // A text found where expected is kept once.
    size_t text = gefunden ? gefunden->text : f.texte.size();
    if (gefunden) {
        bits[0] = gefunden->bits[0];
        bits[1] = gefunden->bits[1];
        d = gefunden->daten;
    } else {
        if (!alsBits(kernFrage(kombStr), bits)) {
            const auto it = m_ZustandsL.find(ZustandsLFrage{iStabzug, iKomb, kombStr, k3});
            return it == m_ZustandsL.end() ? nullptr : it->second;
        }
        // States the last location had and this one has not: a few answers ahead, by the key itself.
        for (size_t w = 0; w < 2 && !gefunden; ++w) {
            ZustandsLFolge::Gang &g = f.vorige[f.zuletzt ^ w];
            for (size_t q = g.pos; q < g.eintraege.size() && q < g.pos + kVoraus; ++q) {
                const ZustandsLFolge::Eintrag &e = g.eintraege[q];
                if (e.bits[0] == bits[0] && e.bits[1] == bits[1] && e.k0 == iStabzug && e.k1 == iKomb && e.k3 == k3 &&
                    gilt(e)) {
                    gefunden = &e;
                    g.pos = q + 1;
                    f.zuletzt ^= w;
                    break;
                }
            }
        }
        if (gefunden)
            d = gefunden->daten;
        else if (static_cast<size_t>(iKomb) < m_ZustandsLIndex.size()) {
            const ZustandsLPlatz *p =
                ZustandsLIndexPlatz(m_ZustandsLIndex[static_cast<size_t>(iKomb)].plaetze, iStabzug, k3, bits);
            d = p ? p->daten : nullptr;
        }
    }
    if (gefunden)
        Vorladen(f, f.vorige[f.zuletzt]);
    if (text == f.texte.size())
        f.texte.append(kombStr);
    f.jetzt.eintraege.push_back(
        {{bits[0], bits[1]}, iStabzug, iKomb, k3, static_cast<uint32_t>(kombStr.size()), text, d, stand});
    f.letzteOhne = d == nullptr;
    return d;
}

void C1ZadiX::ZustandsLFolgeDazu(ZustandsLFolge &f, ZustandsLSatz *daten) {
    if (f.letzteOhne && !f.jetzt.eintraege.empty())
        f.jetzt.eintraege.back().daten = daten;
    f.letzteOhne = false;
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
