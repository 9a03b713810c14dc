#pragma once
// Everything a calculation takes from the host document. Filled once per call by the chapter readers in the
// driver's order, then only read by the calculation, the beam model and the report. Tables are indexed from 1;
// entry 0 is never used.
#include "brix/base/AusgSchalter.h"
#include "brix/base/BetonMate.h"
#include "statics/C1Quer.h"
#include "brix/base/Expositionsklassen.h"
#include "brix/base/Sicherheitsbeiwerte.h"
#include "brix/base/StahlMate.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>

class C1KEST;
class C1LUData;

class C1StabInput {
public:
    static constexpr int kMaxAuflager = 40;
    static constexpr int kMaxGelenke = 40;
    static constexpr int kMaxLasten = 299;
    static constexpr int kMaxEinwirkungen = 24;
    static constexpr int kMaxBewehrung = 40;
    static constexpr int kMaxQuer = 19;

    // One load. art: 1 line load, 2 point force, 3 point moment, 5 node load, 0 no placement.
    struct Last {
        int feld = 0;     // span number; for a node load the support number
        int richtung = 0; // 1 z, 2 y, 3 torsion about x
        int einwirkung = 0;
        int art = 0;
        double a = 0.0; // start within the span, m
        double l = 0.0; // length, m
        double q1 = 0.0;
        double q2 = 0.0;
        std::array<double, 3> teil{}; // part lengths; no chapter fills them
        int bFaktor = 0;              // set by the model fill
        std::string text;
    };

    // One action. typ: 1 permanent, 2 variable, 3 variable not split over spans, 4 accidental.
    struct Einwirkung {
        int einw = 0;
        int typ = 0;
        int indexKategorie = 0;
        int alternativgruppe = 0;
        int indexKLED = 0;
        int einwNichtAufteilen = 0;
        bool bGeneriert = false;
        std::string desc;
    };

    // One reinforcement region [xa, xe] along the beam.
    struct Bewehrung {
        double xa = 0.0;
        double xe = 0.0;
        int form = 1;
        std::string sform;
        double d1 = 0.0, d2 = 0.0, dl = 0.0, dr = 0.0, asmin = 0.0;
        double theta = 0.0; // theta code
    };

    struct Brand {
        bool bBrand = false;
        double dauer = 60.0; // fire duration, min
        double beta = 0.8;
        int brandSeiten = 1;
        std::string brandseitenDesc;
    };

    explicit C1StabInput(C1KEST &kest);
    ~C1StabInput();
    C1StabInput(const C1StabInput &) = delete;
    C1StabInput &operator=(const C1StabInput &) = delete;

    int Init();

    // Chapter readers, in the driver's order.
    int LiesRoot();
    // Checks the whole input against what the module accepts (brix/base/InputCheck.h) and stops on the first
    // fault with a message that names chapter, element, attribute, value and valid range. The driver calls it
    // right after LiesRoot, before any other reader.
    void PruefeEingabe();
    int LiesInfo();
    int LiesAusg();
    int LiesNormTrag();
    int LiesSystem();
    int LiesGelenke();
    int LiesLasten();
    int LiesMate();
    int LiesQuer();
    int LiesBewehrungsangaben();
    int LiesEinwirkungen();
    int LiesSicherheitsbeiwerte();
    int LiesBrand();
    bool LiesExpositionsklassen(int hInput);
    // Writes the exposure-class block of the report; 0 and nothing written when no class is set.
    int AusgabeExpositionsklassen(C1KEST *kest);

    // Appends a load in span 1 (so a is measured from the beam's start); 0 when both values are below 0.001.
    int AddLast(int unbenutzt, int art, int einwirkung, int richtung, double a, double l, double q1, double q2,
                const std::string &text);

    // The region that contains x; none without regions.
    const Bewehrung *GetBewehrung(double x) const;

    bool IstBelastetY() const;
    bool IstBelastetZ() const;
    bool IstTorsion() const;
    bool HatBiegungY() const { return IstBelastetY(); }
    bool HatBiegungZ() const { return IstBelastetZ(); }

    // Writes the input into f, or into the environment's dump file when f is null.
    int Dump(std::FILE *f) const;

    C1KEST &GetKEST() const { return m_KEST; }
    C1LUData *GetLUData() const { return m_pLUData.get(); }

    Expositionsklassen m_Expositionsklassen;

    int m_hRoot = 0;
    int m_hInput = 0;
    double version = 0.0;
    std::string freeText;
    int nPage = 1;
    bool dickeLinie = false;

    int Bemetyp = 0;
    int m_iNormSatz = 2;
    int laendercode = 0;
    int nachweis = 1;

    AusgSchalter m_Ausg;

    double zulF_Feld = 300.0;
    double zulF_Kragarm = 150.0;
    double zulF_Feld0 = 200.0;
    double zulF_Kragarm0 = 100.0;
    double zulF_Feld1 = 200.0;
    double zulF_Kragarm1 = 100.0;
    double zulF_Feld2 = 300.0;
    double zulF_Kragarm2 = 150.0;
    int negativF_relevant = 1;
    bool einzelLast = true;
    bool uEingeschraenkt = true;
    bool umlagerungY = true;
    bool umlagerungZ = true;
    bool mindestM = true;
    bool nur1achsig = false;
    int uFaktor = 15;
    int indexDubi = 2;
    int m_iBemessSchalter1 = 1;
    int m_iBemessSchalter2 = 1;

    int m_nAuflager = 0;
    std::array<double, kMaxAuflager + 1> m_xAuflager{};
    std::array<double, kMaxAuflager + 1> cx{}, cy{}, cz{}, cmx{}, cmy{}, cmz{};
    std::array<double, kMaxAuflager + 1> breite{}; // cm
    double m_Gesamtlaenge = 0.0;

    int m_nGelenke = 0;
    std::array<double, kMaxGelenke + 1> m_xGelenk{};
    std::array<std::string, kMaxGelenke + 1> m_GelenkText;

    int m_nLasten = 0;
    int m_nLastenDokument = 0;
    std::array<Last, kMaxLasten + 1> m_Lasten;
    bool m_bRichtung1 = false, m_bRichtung2 = false, m_bRichtung3 = false;
    int m_bLastfallEG = 0;

    int m_nEinwirkungen = 0;
    std::array<Einwirkung, kMaxEinwirkungen + 1> m_Einwirkungen;

    Sicherheitsbeiwerte m_Sicherheitsbeiwerte;

    BetonMate m_Beton;
    StahlMate m_StahlBiege;
    StahlMate m_StahlSchub;

    int m_nQuer = 0;
    std::array<C1Quer, kMaxQuer + 1> m_Quer;

    int m_nBewehrung = 0;
    std::array<Bewehrung, kMaxBewehrung + 1> m_Bewehrung;

    Brand m_Brand;

    // Name that replaces the section's generated description in the report; empty here.
    std::string m_ErsatzQuerName;

private:
    void SetzeRichtung(int richtung);
    int SpeichereLast(const Last &last);

    C1KEST &m_KEST;
    std::unique_ptr<C1LUData> m_pLUData;
};
