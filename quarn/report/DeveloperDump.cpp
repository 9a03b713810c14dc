#include "quarn/report/DeveloperDump.h"

#include "quarn/base/Blocks.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/base/TransferFile.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace quarn {

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE *)>;

// Fortran's Fw.d: right-aligned, d decimals; a value too wide for w widens the column.
void F(std::FILE *f, double v, int w, int d) {
    std::fprintf(f, "%*.*f", w, d, v);
}

void I3(std::FILE *f, int v) {
    std::fprintf(f, "%3d", v);
}

void PointLine(std::FILE *f, int record, const DesignPointRecord &r) {
    I3(f, record);
    I3(f, r.feld);
    I3(f, r.stelle);
    F(f, r.x, 8, 3);
    std::fprintf(f, " %.10s ", std::string(r.kenn, r.kenn + 10).c_str());
    for (const float v : {r.mEdMax, r.mEdMin, r.vMax, r.vMin, r.vEd, r.zetaUnten, r.zetaOben, r.asOben, r.asUnten,
                          r.aswMin, r.frei60, r.asw})
        F(f, v, 10, 2);
    I3(f, r.frei68);
    for (const float v : {r.d2, r.d1, r.hz})
        F(f, v, 10, 2);
    I3(f, r.querArt);
    for (const float v : r.querWerte)
        F(f, v, 10, 2);
    F(f, r.h, 10, 2);
    F(f, r.ac, 10, 2);
    std::fputc('\n', f);
}

} // namespace

int HZ_WIN() {
    if (!IsDeveloperMode())
        return 0;
    const auto &st = blk::STEUERUNG;
    const int n = std::clamp(st.NFELD, 0, 20);
    // Closed on every way out, so the listing is complete when the run ends.
    File f(std::fopen("Y.Y", "w"), &std::fclose);
    if (!f)
        return 0;
    std::fprintf(f.get(), " U E B E R G A B E D A T E I   Q U A R N D I N R   %-12.12s\n\n\n\n",
                 blk::QUERMATE.UEBERGABEDATEI.Trimmed().c_str());
    std::fprintf(f.get(), "Rec 1 :");
    I3(f.get(), n);
    for (int i = 1; i <= 20; ++i) {
        std::fprintf(f.get(), "  ");
        I3(f.get(), st.IPKT1(i));
        I3(f.get(), i <= n ? blk::SCHNITTWERTE.NPKT(i) : 0);
    }
    // Record 2: the abscissa of the first support and the span lengths.
    std::fprintf(f.get(), "\nRec 2 :");
    F(f.get(), st.XAUFL(1), 8, 2);
    for (int i = 1; i <= n; ++i)
        F(f.get(), st.XAUFL(i + 1) - st.XAUFL(i), 8, 2);
    // Shear ranges, openings and special supports: the transfer file of this module holds none.
    std::fprintf(f.get(), "\nRec 3 :   ");
    for (int i = 1; i <= n; ++i)
        std::fprintf(f.get(), "     0  0");
    std::fprintf(f.get(), "\nRec 4 :   ");
    for (int k = 1; k <= 30; ++k)
        I3(f.get(), 0);
    std::fputc('\n', f.get());
    for (int i = 1; i <= n; ++i) {
        std::fprintf(f.get(),
                     "\nRec  I  J     X     XMK           M.max     M.min     Q.max     Q.min     Q.BEM  "
                     "kz-M.max  kz-M.min      Aso       Asu   asb_mind  asb_voll  asb_erf  Sb       h o  "
                     "     h u       hz  Q-Typ Quer(1)  QUER(2)   QUER(3)   QUER(4)   QUER(5)   QUER(6)   "
                     "QUER(7)   QUER(8)   QUER(9)        dd        Ab\n%s\n",
                     std::string(295, '-').c_str());
        for (int p = 1; p <= std::clamp<int>(blk::SCHNITTWERTE.NPKT(i), 0, 50); ++p) {
            const int record = st.IPKT1(i) + p - 1;
            PointLine(f.get(), record, ReadTransferRecord(record));
        }
    }
    return 0;
}

} // namespace quarn
