/*
 * Writes a plain-text snapshot of the EC2 design object to a stream the caller has opened:
 * concrete, bending steel, own section, then the bending mode and annex code. Nothing is computed
 * or changed on the way, so the figures are those the last section update left. The shear steel is
 * not part of the output.
 */
#include "brix/design/C1BemessungEC2.h"

#include <string>

void C1BemessungEC2::Dump(std::FILE *datei, const std::string &titel) const {
    // Without a stream the call does nothing; an open one is neither flushed nor closed here.
    if (datei == nullptr)
        return;
    std::fprintf(datei, "%s\n%s\n", std::string(55, '-').c_str(), titel.c_str());
    const BetonMate &b = m_Beton;
    std::fprintf(datei, "Beton: Art     = %c   \n", b.Art);
    std::fprintf(datei, "Beton: EModul  = %10.2lf\n", b.EModul);
    // Strains and the like need six decimals: 0.00001 prints as 0.000010, while two decimals would
    // show 0.00.
    std::fprintf(datei, "Beton: alphaT  = %10.6lf\n", b.alphaT);
    std::fprintf(datei, "Beton: epsc_1  = %10.6lf\n", b.epsc_1);
    std::fprintf(datei, "Beton: epsc_zul= %10.6lf\n", b.epsc_zul);
    std::fprintf(datei, "Beton: epsv    = %10.6lf\n", b.epsv);
    std::fprintf(datei, "Beton: fck     = %10.2lf\n", b.fck);
    std::fprintf(datei, "Beton: fctm    = %10.2lf\n", b.fctm);
    std::fprintf(datei, "Beton: G       = %10.2lf\n", b.G);
    std::fprintf(datei, "Beton: gamma_ca= %10.2lf\n", b.gamma_ca);
    std::fprintf(datei, "Beton: gamma_cg= %10.2lf\n", b.gamma_cg);
    std::fprintf(datei, "Beton: n       = %10.5lf\n", b.n);
    std::fprintf(datei, "Beton: Trd     = %10.2lf\n", b.Trd);
    std::fprintf(datei, "Beton: Name    = %s     \n", b.Name.c_str());
    const StahlMate &s = m_Biege;
    std::fprintf(datei, "Biege: Dukt    = %d     \n", s.Dukt);
    std::fprintf(datei, "Biege: E       = %10.2lf\n", s.E);
    std::fprintf(datei, "Biege: epss_zul= %10.6lf\n", s.epss_zul);
    std::fprintf(datei, "Biege: epsv    = %10.6lf\n", s.epsv);
    std::fprintf(datei, "Biege: eyd     = %10.6lf\n", s.eyd);
    std::fprintf(datei, "Biege: ftk     = %10.2lf\n", s.ftk);
    std::fprintf(datei, "Biege: fyk     = %10.2lf\n", s.fyk);
    std::fprintf(datei, "Biege: gamma_sa= %10.2lf\n", s.gamma_sa);
    std::fprintf(datei, "Biege: gamma_sg= %10.2lf\n", s.gamma_sg);
    std::fprintf(datei, "Biege: n       = %10.2lf\n", s.n);
    std::fprintf(datei, "Biege: Name    = %s     \n", s.Name.c_str());
    const C1Quer &q = m_Quer;
    // A slot beyond the stored dimensions reads as 0, so with two entries slot(1) is real and
    // slots 2 and 3 print 0.00, just like a stored zero.
    auto slot = [&q](size_t i) { return i < q.Quer.size() ? q.Quer[i] : 0.0; };
    std::fprintf(datei, "Quer:  Name    = %s     \n", q.Name.c_str());
    std::fprintf(datei, "Quer:  A       = %10.2lf\n", q.A);
    std::fprintf(datei, "Quer:  Iy      = %10.2lf\n", q.Iy);
    std::fprintf(datei, "Quer:  Iz      = %10.2lf\n", q.Iz);
    std::fprintf(datei, "Quer:  Quer(1) = %10.2lf\n", slot(1));
    std::fprintf(datei, "Quer:  Quer(2) = %10.2lf\n", slot(2));
    std::fprintf(datei, "Quer:  Quer(3) = %10.2lf\n", slot(3));
    // DesignStep takes CalcBiege per axis for 0 and CalcMasque for 1.
    std::fprintf(datei, "iBiegeModus    = %d     \n", iBiegeModus);
    std::fprintf(datei, "m_iLaenderCode = %d     \n", m_iLaenderCode);
}
