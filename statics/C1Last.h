#pragma once
// Load set of one span: six lists of load records, addressed by a 1-based index within each list.
#include "statics/LoadRecords.h"

#include <cstdio>
#include <string>
#include <vector>

class C1Last {
public:
    // The adders append one record and return 1.
    int AddNormalKraft(int Lf, double a, double b, double N1, double N2, const std::string &text = std::string());
    int AddTrapezLast(int Lf, double a, double b, double q1, double q2, const std::string &text = std::string(),
                      int iArt = 1);
    int AddEinzelLast(int Lf, double c, double P, const std::string &text = std::string(), int iArt = 1);
    int AddMomentLast(int Lf, double d, double M, const std::string &text = std::string());
    int AddTempLast(int Lf, double a, double b, double Ke, const std::string &text = std::string());
    // end: 1 the span's start settles, 2 its end.
    int AddStsLast(int Lf, int end, double s, const std::string &text = std::string());

    // The getters clear their outputs (iArt 1) and return 0 for an index outside 1..count; otherwise they fill
    // the outputs and return 1, or 0 when the record carries no load.
    int GetNormalKraft(int i, int &Lf, double &a, double &b, double &N1, double &N2, std::string &text) const;
    int GetTrapezLast(int i, int &Lf, double &a, double &b, double &q1, double &q2, std::string &text, int &iArt) const;
    int GetEinzelLast(int i, int &Lf, double &c, double &P, std::string &text, int &iArt) const;
    int GetMomentLast(int i, int &Lf, double &d, double &M, std::string &text) const;
    int GetTempLast(int i, int &Lf, double &a, double &b, double &Ke, std::string &text) const;
    int GetStsLast(int i, int &Lf, int &end, double &s, std::string &text) const;

    // The largest count of the six lists: a walk i = 0..GetMaxAnz over every getter visits each record once.
    int GetMaxAnz() const;
    void Clear();
    void Dump(std::FILE *file, const std::string &title) const;

    int CountNormalKraft() const { return static_cast<int>(m_NormalKraft.size()); }
    int CountTrapezLast() const { return static_cast<int>(m_TrapezLast.size()); }
    int CountEinzelLast() const { return static_cast<int>(m_EinzelLast.size()); }
    int CountMomentLast() const { return static_cast<int>(m_MomentLast.size()); }
    int CountTempLast() const { return static_cast<int>(m_TempLast.size()); }
    int CountStsLast() const { return static_cast<int>(m_StsLast.size()); }

    // The lists themselves, for walks that read every record without copying its text.
    const std::vector<C1TrapezLast> &TrapezLasten() const { return m_TrapezLast; }
    const std::vector<C1EinzelLast> &EinzelLasten() const { return m_EinzelLast; }
    const std::vector<C1MomentLast> &MomentLasten() const { return m_MomentLast; }
    const std::vector<C1TempLast> &TempLasten() const { return m_TempLast; }
    const std::vector<C1StsLast> &StsLasten() const { return m_StsLast; }

protected:
    std::vector<C1NormalKraft> m_NormalKraft;
    std::vector<C1TrapezLast> m_TrapezLast;
    std::vector<C1EinzelLast> m_EinzelLast;
    std::vector<C1MomentLast> m_MomentLast;
    std::vector<C1TempLast> m_TempLast;
    std::vector<C1StsLast> m_StsLast;

    // The record at 1-based index i, or null outside 1..count.
    template <typename R> static const R *At(const std::vector<R> &list, int i) {
        if (i < 1 || static_cast<size_t>(i) > list.size())
            return nullptr;
        return &list[static_cast<size_t>(i) - 1];
    }
};
