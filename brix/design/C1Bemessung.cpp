/*
 * Classifies design types and turns the status of a library procedure into a text. GetMeldung
 * looks up the procedure's base id, adds the status and loads the string with that id. Status 0,
 * an unknown procedure and an id out of range all give an empty text.
 */
#include "brix/design/C1Bemessung.h"

#include "platform/StringTable.h"
#include "resources/StringTables.h"

#include <strings.h>

namespace {

struct MeldungsBasis {
    const char *prozedur;
    int basis;
};

// Base ids of the status texts per library procedure in the module's string table.
constexpr MeldungsBasis kMeldungsBasen[] = {
    {"EC2Biege", 60000},      {"EC2Schub", 60100},       {"EC2Masque", 60200},      {"EC3SpannE", 61000},
    {"EC3SpannP", 61100},     {"EC3Spannbt", 61200},     {"EC3Knick", 61300},       {"EC3BDK", 61400},
    {"EC3Beul", 61500},       {"EC5Spann", 62000},       {"DIN1045Biege", 63000},   {"DIN1045Schub", 63100},
    {"DIN1045Masque", 60200}, {"DIN1045_1Biege", 64000}, {"DIN1045_1Schub", 64100}, {"DIN1045_1Masque", 60200},
};

} // namespace

bool C1Bemessung::IstBeton(int bemetyp) {
    return bemetyp == 1 || bemetyp == 4 || bemetyp == 7 || bemetyp == 11 || bemetyp == 21;
}

double C1Bemessung::GetWichte() const {
    // The condition is the whole || expression, so type 0 also gets 25.0 although IstBeton(0) is
    // false.
    return IstBeton(Bemetyp) || Bemetyp == 0 ? 25.0 : 0.0;
}

int C1Bemessung::SetQuer(C1Quer & /*q*/) {
    return 0;
}

std::string C1Bemessung::GetMeldung(const std::string &prozedur, int status) {
    if (status == 0)
        return {};
    for (const MeldungsBasis &b : kMeldungsBasen) {
        if (strcasecmp(prozedur.c_str(), b.prozedur) != 0)
            continue;
        // "EC2Schub" with status 3 gives 60100 + 3 = 60103; only ids from 1 to 65535 are looked
        // up.
        const long id = static_cast<long>(b.basis) + status;
        if (id <= 0 || id > 0xFFFF)
            return {};
        return plat::LoadString(res::BrixStringTable(), static_cast<unsigned>(id));
    }
    return {};
}
