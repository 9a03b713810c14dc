// The operations of the cross-section record that need the concrete-design library or a design object.
#include "brix/design/C1Bemessung.h"
#include "brix/design/PetroxgApi.h"
#include "statics/C1Quer.h"

double C1Quer::GetEz() const {
    return BibliothekQuerschnittswerte(iQuer, Quer)[1];
}

double C1Quer::CalcGesamtQuerschnitt(C1Quer *teil2, C1Quer *teil3, C1Bemessung *bem1, C1Bemessung *bem2,
                                     C1Bemessung *bem3, double &I1, double &I2, double &I3, bool use1, bool use2,
                                     bool use3) {
    // Modulus ratios of parts 2 and 3 to part 1; without a modulus of part 1 no ratio can be formed.
    const double E1 = bem1 != nullptr ? bem1->GetE() : 0.0;
    const double k2 = bem2 != nullptr && E1 > 0.0 ? bem2->GetE() / E1 : 0.0;
    const double k3 = bem3 != nullptr && E1 > 0.0 ? bem3->GetE() / E1 : 0.0;
    if (bem1 != nullptr)
        bem1->CalcQuer();

    // Centroid heights z are measured from the top edge; hz places a part below the top of part 1.
    double A1 = A, Ib1 = Iy;
    const double z1 = GetD() - GetEz();
    double A2 = 0.0, Ib2 = 0.0, z2 = 0.0;
    if (bem2 != nullptr && teil2 != nullptr) {
        bem2->SetQuer(*teil2);
        A2 = teil2->A;
        Ib2 = teil2->Iy;
        z2 = teil2->GetD() - teil2->GetEz() + teil2->hz;
    }
    double A3 = 0.0, Ib3 = 0.0, z3 = 0.0;
    if (bem3 != nullptr && teil3 != nullptr) {
        bem3->SetQuer(*teil3);
        A3 = teil3->A;
        Ib3 = teil3->Iy;
        z3 = teil3->GetD() - teil3->GetEz() + teil3->hz;
    }
    if (!use1)
        A1 = Ib1 = 0.0;
    if (!use2)
        A2 = Ib2 = 0.0;
    if (!use3)
        A3 = Ib3 = 0.0;

    // The elastic centroid: each part's area counts with its modulus ratio, as the second moment below does.
    const double flaeche = A1 + A2 * k2 + A3 * k3;
    if (!(flaeche > 0.0)) {
        zsGesamt = 0.0;
        I1 = I2 = I3 = 0.0;
        return 0.0;
    }
    const double zs = (A1 * z1 + A2 * z2 * k2 + A3 * z3 * k3) / flaeche;
    zsGesamt = zs;
    I1 = (zs - z1) * (zs - z1) * A1 + Ib1;
    I2 = ((zs - z2) * (zs - z2) * A2 + Ib2) * k2;
    I3 = ((zs - z3) * (zs - z3) * A3 + Ib3) * k3;
    return I1 + I2 + I3;
}
