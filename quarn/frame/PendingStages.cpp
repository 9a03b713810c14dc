// Stages that are not built yet: each stops the run in order, naming itself.
#include "quarn/frame/Messages.h"
#include "quarn/frame/Stages.h"

#include <string>

namespace quarn {

namespace {

[[noreturn]] void NotYetAvailable(std::string_view routine) {
    MELDSTOP("Noch nicht verfügbar: " + std::string(routine));
}

} // namespace

int AUSGANF() {
    NotYetAvailable("AUSGANF");
}

int PLOTAUSG1(int) {
    NotYetAvailable("PLOTAUSG1");
}

int AUSGFELD() {
    NotYetAvailable("AUSGFELD");
}

int AUSGEISP() {
    NotYetAvailable("AUSGEISP");
}

int AUSGEXPO_DIN() {
    NotYetAvailable("AUSGEXPO_DIN");
}

int AUSGQUER() {
    NotYetAvailable("AUSGQUER");
}

int AUSGMATE() {
    NotYetAvailable("AUSGMATE");
}

int AUSGLOCH() {
    NotYetAvailable("AUSGLOCH");
}

int AUSGLAST() {
    NotYetAvailable("AUSGLAST");
}

int AUSGLASTKOMB() {
    NotYetAvailable("AUSGLASTKOMB");
}

int MBAUSG() {
    NotYetAvailable("MBAUSG");
}

int MFAUSG() {
    NotYetAvailable("MFAUSG");
}

int AUFLAUSG() {
    NotYetAvailable("AUFLAUSG");
}

int AUFLAUSGTORSION() {
    NotYetAvailable("AUFLAUSGTORSION");
}

int PLOTAUFLAGER() {
    NotYetAvailable("PLOTAUFLAGER");
}

int PLOTXSTELLEN() {
    NotYetAvailable("PLOTXSTELLEN");
}

int HZ_WIN() {
    NotYetAvailable("HZ_WIN");
}

int KURZINFO() {
    NotYetAvailable("KURZINFO");
}

int LUDATRAV() {
    NotYetAvailable("LUDATRAV");
}

} // namespace quarn
