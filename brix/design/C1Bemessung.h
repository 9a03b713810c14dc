#pragma once
// Design object, base kind: the design type, the section the library calls work on, the environment that
// translates texts, and the result cache of the free-polygon design. The driver keeps a plain one for design
// types without a design of their own; the concrete codes derive from C1BemessungBeton.
#include "brix/design/WorteMerker.h"
#include "statics/C1Quer.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

class C1KEST;

// Free-polygon results as the library gave them, before any minimum or maximum rule.
struct MasqueCacheWert {
    double As = 0.0;
    double wert16 = 0.0; // output offset 16
    double m2 = 0.0, m3 = 0.0, m4 = 0.0, m5 = 0.0, m6 = 0.0, m7 = 0.0;
    int status = 0;
    double m8 = 0.0;
};

class C1Bemessung {
public:
    C1Bemessung() = default;
    virtual ~C1Bemessung() = default;
    C1Bemessung(const C1Bemessung &) = default;
    C1Bemessung &operator=(const C1Bemessung &) = default;

    virtual void Dump(std::FILE * /*datei*/, const std::string & /*titel*/) const {}

    // Modulus of elasticity of the member material, MN/m²; 0 without a material.
    virtual double GetE() const { return 0.0; }
    // Unit weight, kN/m³: 25 for concrete (and for a section without design type), else 0.
    double GetWichte() const;

    // Computes the section values of q with this object's material and code and writes them and the generated
    // name into q; the own section stays as it was. Returns 0. A plain design object changes nothing.
    virtual int SetQuer(C1Quer &q);
    // Computes the section values of the own section; 0.
    virtual int CalcQuer() { return 0; }

    // Library status text: the string-table entry at the procedure's base id plus the status; empty for status 0,
    // an unknown procedure or an id without entry. The procedure name is compared without letter case.
    static std::string GetMeldung(const std::string &prozedur, int status);

    void SetKEST(C1KEST *kest) { m_pKEST = kest; }
    C1KEST *GetKEST() const { return m_pKEST; }

    // Design types 1, 4, 7, 11, 21.
    static bool IstBeton(int bemetyp);

    int Bemetyp = 0;
    int m_nPar = C1Quer::kStandardParameter;
    C1Quer m_Quer;

    // Free-polygon cache: ten integers (bending mode, forces and strengths × 1000, shape, width, depth) plus
    // every other field of the library input, compared exactly, so that two sections share an entry only when
    // the library would see the same record.
    struct MasqueCacheKey {
        std::array<int32_t, 10> ganzzahlen{};
        std::array<uint32_t, 74> eingabe{}; // the filled input record word by word, forces and strengths cleared
    };
    // Held word by word in a flat hashed table.
    static constexpr size_t kMasqueWorte = sizeof(MasqueCacheKey) / sizeof(uint64_t);
    WorteMerker<kMasqueWorte, MasqueCacheWert> m_Cache;

protected:
    C1KEST *m_pKEST = nullptr; // borrowed
};
