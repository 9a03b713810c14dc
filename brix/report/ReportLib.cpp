/*
 * Hands out the report library's function table through a global pointer; SetReportLib stores only
 * the address, so a replacement table must outlive every use.
 */
#include "brix/report/ReportLib.h"

#include "platform/ruvavevu/ruvavevu.h"

namespace {

int Tend() { return RUV_14_TEnd(); }

const ReportLib kEchteBibliothek = {RUV_1_Open, RUV_2_Close, RUV_6_Emf, RUV_7_Absc, RUV_11_TDef, RUV_12_TFrm,
                                    Tend,       RUV_18_TT,   RUV_19_TP, RUV_23_Info, RUV_35_RtfIncEx};

const ReportLib *g_Report = &kEchteBibliothek;

} // namespace

const ReportLib &Report() { return *g_Report; }

void SetReportLib(const ReportLib *lib) { g_Report = lib ? lib : &kEchteBibliothek; }
