#pragma once
// The context of the report chapters: the environment, the report writer, the calculation and the input. Each
// chapter operation writes one chapter from the report templates.
class C1KEST;
class C1RTFX;
class C1Stab;
class C1StabInput;
class C1ZadiX;
class ErgebnisQuelle;

struct C1StabAusgabe {
    int iStabzug = 1;
    C1KEST *pKEST = nullptr;
    C1RTFX *pRTF = nullptr;
    C1Stab *pStab = nullptr;
    C1StabInput *pInput = nullptr;
    // The beam model of the calculation (sections, self-weight stretches, actions and combination rules).
    C1ZadiX *pZadi = nullptr;
    // What the result chapters read of the finished calculation.
    const ErgebnisQuelle *pErgebnis = nullptr;

    int RtfOpen();
    int ProtSyst();
    int ProtQuer();
    int ProtKomb();
    int ProtLast();
    int ProtSchnittgr();
    int ProtAufl();
    int ProtBemess();
    int ProtBrand();
    int ProtMNullPkt();
    int KurzInfo();
};
