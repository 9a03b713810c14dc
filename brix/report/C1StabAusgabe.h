#pragma once
// The context of the report chapters: the environment, the report writer, the calculation and the input. Each
// chapter operation writes one chapter from the report templates.
class C1KEST;
class C1RTFX;
class C1Stab;
class C1StabInput;

struct C1StabAusgabe {
    int iStabzug = 1;
    C1KEST *pKEST = nullptr;
    C1RTFX *pRTF = nullptr;
    C1Stab *pStab = nullptr;
    C1StabInput *pInput = nullptr;

    int RtfOpen();
    int ProtSyst();
};
