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

int PLOTAUSG1(int) {
    NotYetAvailable("PLOTAUSG1");
}

int PLOTAUFLAGER() {
    NotYetAvailable("PLOTAUFLAGER");
}

int PLOTXSTELLEN() {
    NotYetAvailable("PLOTXSTELLEN");
}

} // namespace quarn
