/*
 * Manages up to 32 to-dos that are read from the option string and opened one at a time as
 * separate report files. IQ_INIT fills the shared state, and the search and open routines read it,
 * so it must run first. Opening and closing a to-do switch KESTFLAGS.KEINERTF off and on, so that
 * report output passes only while a to-do's file is open.
 */
#include "quarn/base/QuickOutput.h"

#include "quarn/base/Blocks.h"
#include "quarn/base/OptionStrings.h"
#include "quarn/base/Utilities.h"
#include "quarn/base/ReportBinding.h"

namespace quarn {
namespace {

constexpr int kToDos = 32;
constexpr int kOptionLength = 2056;

struct QuickState {
    int count = 0;
    Array1<FixedText<256>, kToDos> file;  // F(i): the file name of to-do i, without extension
    Array1<FixedText<256>, kToDos> names; // O(i): its names
    FixedText<256> openedFile;
    FixedText<256> headerOptions;
};

QuickState &State() {
    static QuickState state;
    return state;
}

// The file of to-do i in the current folder: only the last path component of Fi counts, and a component that
// names no file opens nothing.
int OpenToDoFile(int i) {
    const std::string given = State().file(i).Trimmed();
    const size_t slash = given.find_last_of("/\\");
    const std::string base = slash == std::string::npos ? given : given.substr(slash + 1);
    if (base.empty() || base == "." || base == "..")
        return 0;
    State().openedFile = base + ".rtf";
    // The explicit length 14 counts both NULs; without it the text would end at the first one and
    // "nohead" would be lost.
    State().headerOptions = std::string("nologo\0nohead\0", 14);
    IR_OPEN(State().openedFile.Trimmed(), 0, 1, 0, State().headerOptions.View());
    blk::KESTFLAGS.KEINERTF = 0;
    return 1;
}

} // namespace

int QuickToDoCount() {
    return State().count;
}

int IQ_INIT() {
    QuickState &q = State();
    q.count = 0;
    blk::KESTFLAGS.KEINERTF = 0;
    q.file.Fill(FixedText<256>());
    q.names.Fill(FixedText<256>());
    int quick = 0;
    IKX_INFO("Option/Quick", 256, &quick);
    blk::KESTFLAGS.KEINEAUSGABE = quick;
    if (quick == 1)
        blk::KESTFLAGS.KEINERTF = 1;
    const std::string options = GROSS(IKX_INFO("Optionen", kOptionLength));
    for (int i = 1; i <= kToDos; ++i) {
        q.file(i) = CFINDOPTION(options, "F" + std::to_string(i), 256);
        q.names(i) = CFINDOPTION(options, "O" + std::to_string(i), 256);
        // Only to-dos with a file name count, and IQ_FINDINDEXOFTODO searches the indices 1 to
        // count. The numbering must therefore have no gaps: with F1 and F3 alone the count is 2
        // and to-do 3 is not searched.
        if (!q.file(i).IsBlank())
            ++q.count;
    }
    return quick;
}

int IQ_FINDINDEXOFTODO(std::string_view name) {
    for (int i = 1; i <= State().count; ++i)
        if (State().names(i).Trimmed().find(name) != std::string::npos)
            return i;
    return 0;
}

int IQ_ISTODOOFI_EQUAL(int i, std::string_view name) {
    // A blank name is refused because, once padded, it would equal the blank names of an unused
    // to-do.
    if (i < 1 || i > kToDos || TrimRight(name).empty())
        return 0;
    // Padding makes the comparison cover the whole name: "AB" does not match a stored "ABC", which
    // it would as a bare prefix.
    return IQ_STRINGSAREEQUAL(Padded(name, 256), GROSS(State().names(i).View()));
}

int IQ_OPENTEXT(std::string_view name) {
    const int i = IQ_FINDINDEXOFTODO(name);
    if (i == 0)
        return 0;
    return OpenToDoFile(i) == 1 ? i : 0;
}

int IQ_OPENTEXTINDEX(int i) {
    if (i <= 0 || i > kToDos)
        return 0;
    return OpenToDoFile(i);
}

int IQ_CLOSETEXT() {
    IR_CLOSE(0);
    blk::KESTFLAGS.KEINERTF = 1;
    return 1;
}

int IQ_STRINGSAREEQUAL(std::string_view a, std::string_view b) {
    // If either text is empty, no characters are compared and the result is 1.
    const size_t n = std::min(a.size(), b.size());
    return a.substr(0, n) == b.substr(0, n) ? 1 : 0;
}

} // namespace quarn
