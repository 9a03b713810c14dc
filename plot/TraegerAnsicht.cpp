#include "plot/TraegerAnsicht.h"

#include "platform/Format.h"
#include "plot/C1Plot.h"
#include "plot/PlotFormat.h"

TraegerAnsicht::TraegerAnsicht() = default;

int TraegerAnsicht::SetAufl(int nr, const std::string &name, double x, int vertikal, int rotation, int horizontal,
                            double w1, double w2, double w3, double w4, double w5, int s1, int s2, double cZ,
                            double cM) {
    if (nr < 1 || nr > MAX_AUFL)
        return 0;
    if (w2 >= m_MaxWert2)
        m_MaxWert2 = w2;
    if (w3 >= m_MaxWert3)
        m_MaxWert3 = w3;
    m_aufl.at(static_cast<size_t>(nr)) =
        AuflSlot{name, vertikal, rotation, horizontal, x, w1, w2, w3, w4, w5, s1, s2, cZ, cM};
    return 1;
}

int TraegerAnsicht::AddGelenk(double x) {
    // The list holds hinges 1 ... 99; a hundredth is refused instead of writing past it.
    if (x < 0.0 || x > m_Laenge || m_nGelenk >= MAX_GELENK)
        return 0;
    ++m_nGelenk;
    m_gelenke.at(static_cast<size_t>(m_nGelenk)) = x;
    return 1;
}

int TraegerAnsicht::SetText(int slot, int benutzt, int zweiter, char buchstabe, const std::string &text) {
    if (slot < 0 || slot > 99)
        return 0;
    m_texte.at(static_cast<size_t>(slot)) = Beschriftung{benutzt, zweiter, buchstabe, text};
    return 1;
}

int TraegerAnsicht::SetQuer(int slot, const C1Quer &q) {
    if (slot < 1 || slot > MAX_QUER || q.iQuer < 1)
        return 0;
    C1Quer &t = m_quer.at(static_cast<size_t>(slot));
    t.Name = plot_trim(q.Name);
    t.Gruppe = q.Gruppe;
    t.xa = q.xa;
    t.xe = q.xe;
    t.iQuer = q.iQuer;
    t.hz = q.hz;
    t.d1 = q.d1;
    t.d2 = q.d2;
    t.dl = q.dl;
    t.dr = q.dr;
    t.A = q.A;
    t.Iy = q.Iy;
    t.Iz = q.Iz;
    t.Wy = q.Wy;
    t.Wz = q.Wz;
    t.iProf = q.iProf;
    t.Nachweis = q.Nachweis;
    t.ProfAchse = q.ProfAchse;
    t.ProfNr = q.ProfNr;
    t.Bemetyp = q.Bemetyp;
    t.Quer = q.Quer;
    if (slot > m_nQuer)
        m_nQuer = slot;
    return 1;
}

int TraegerAnsicht::SetBettung(double x, double l, double c) {
    if (x < 0.0 || x + l > m_Laenge || m_nBettung >= MAX_BETTUNG)
        return 0;
    ++m_nBettung;
    m_bettung.at(static_cast<size_t>(m_nBettung)) = Bettung{x, l, c};
    return 1;
}

int TraegerAnsicht::SetLoch(int nr, int art, double a, double b, double c, double d) {
    if (nr < 1 || nr > MAX_LOCH || (art != 1 && art != 2))
        return 0;
    if (nr > m_nLoch)
        m_nLoch = nr;
    m_loecher.at(static_cast<size_t>(nr)) = Oeffnung{art, a, b, c, d};
    return 1;
}

const AuflSlot &TraegerAnsicht::Aufl(int i) const {
    static const AuflSlot empty = [] {
        AuflSlot s;
        s.vertikal = 0;
        s.wert1 = 0.0;
        return s;
    }();
    if (i < 1 || i > MAX_AUFL)
        return empty;
    return m_aufl.at(static_cast<size_t>(i));
}

int TraegerAnsicht::PlotNummer(int number, int x1, int y1, int x2, int y2, int z, int o, int along) {
    if (!m_pPlot)
        return 1;
    const double theta = plot_winkel(x1, y1, x2, y2);
    const double L = plot_abstand(x1, y1, x2, y2);
    PlotPunkt M, A, B;
    plot_punkt_entlang(M, x1, y1, x2, y2, along >= 0 ? along : plot_trunc(1.08 * L), o);
    m_pPlot->Kreis(M.x, M.y, plot_trunc(1.2 * z), 1, 0, 0);
    plot_punkt_winkel(A, M.x, M.y, theta, plot_trunc(-0.5 * z), plot_trunc(0.5 * z));
    plot_punkt_winkel(B, M.x, M.y, theta, plot_trunc(0.5 * z), plot_trunc(0.5 * z));
    m_pPlot->TextAnLinie(A.x, A.y, B.x, B.y, plat::Format("%d", {number}), z, 0, 0, 0, 0, 0);
    return 1;
}
