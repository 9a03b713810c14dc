/*
 * Controls the report from the reset of its state through opening and paragraphs to closing and
 * error stops. The shared state is blk::RTFSTATUS, which holds the open result, the dictionary
 * name and the pending table text, together with the switch KESTFLAGS.KEINERTF. RTF_INIT2 belongs
 * before RTF_OPEN_2005, because it rebuilds RTFSTATUS and would discard the result of an opening.
 * When the switch is on, the paragraph, table end and close routines return without calling the
 * library. Errors found here end the run through MELDSTOP, either directly or by way of STOP1.
 */
#include "quarn/base/ReportWriter.h"

#include "platform/Files.h"
#include "platform/Sleep.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/DocumentWrappers.h"
#include "quarn/base/Localisation.h"
#include "quarn/base/Messages.h"
#include "quarn/base/Utilities.h"
#include "quarn/base/FormatEdits.h"
#include "quarn/base/ReportBinding.h"
#include "quarn/base/RtfPrimitives.h"
#include "quarn/base/TableLayout.h"
#include "quarn/base/UserText.h"

#include <memory>

namespace quarn {

namespace blk {
::quarn::RTFSTATUS RTFSTATUS;
} // namespace blk

namespace {

constexpr int kHeaderLength = 1024;
constexpr int kFreeTextLength = 72;
constexpr int kMaxName = 31;
constexpr int kMaxVersion = 31;
constexpr int kMaxTitle = 63;
constexpr int kPendingLength = 1024;
constexpr int kStopLength = 100;

// Deletes the stored report header that the run extracted from the document when the opening ends, whichever
// way it ends: the file holds document data. Any other name, and a blank one, is left alone.
class HeaderFileRemoval {
public:
    explicit HeaderFileRemoval(std::string_view includeFile) : m_name(TrimRight(includeFile)) {}
    ~HeaderFileRemoval() {
        // The empty test matters because a blank include name would otherwise equal a blank
        // VARDEFDATEI.
        if (m_name.empty() || m_name != blk::KESTMODUL.VARDEFDATEI.Trimmed())
            return;
        plat::Sleep(10);
        plat::DeleteFile(m_name);
    }
    HeaderFileRemoval(const HeaderFileRemoval &) = delete;
    HeaderFileRemoval &operator=(const HeaderFileRemoval &) = delete;

private:
    std::string m_name;
};

// A root text attribute, trimmed into 256 characters.
std::string HeaderText(int element, std::string_view name) {
    return SD_GETSTRING(element, name, 256);
}

std::string Measured(const std::string &text) {
    return text.substr(0, static_cast<size_t>(ICHAR_LEN(text)));
}

std::string ReportHeader(const std::string &name, const std::string &version, const std::string &title,
                         std::string_view freeText) {
    std::string header;
    // Each NUL is appended as a character of its own and ends one field; inside the literals it
    // would cut the text short.
    header += "Name=KX-" + name + '\0';
    header += "Version=V " + version + '\0';
    header += "Titel=" + title + '\0';
    // The position's text whole, blank-padded to 72: the block grows beyond its usual length for a long one.
    header += "@T=" + Padded(freeText, std::max<int>(kFreeTextLength, static_cast<int>(freeText.size()))) + '\0';
    // Blanks fill the block to 1024 characters. A longer header keeps its full size, which IR_OPEN
    // passes on.
    return Padded(header, std::max<int>(kHeaderLength, static_cast<int>(header.size())));
}

} // namespace

bool ReportOff() {
    return blk::KESTFLAGS.KEINERTF == 1;
}

bool ReportIsOpen() {
    // IOPEN holds what IR_OPEN returned, so after a failed opening the stop routines leave the
    // report out and show only the box.
    return blk::RTFSTATUS.IOPEN > 0;
}

int RTF_INIT2(int unused, int reader, int source, int separator, std::string_view progId, int hInstance) {
    // The dictionary name is formed once per loaded module, so it is saved across the reset. All
    // other fields return to their initial values, in the same storage.
    const FixedText<64> locFile = blk::RTFSTATUS.LOCFILE;
    std::destroy_at(&blk::RTFSTATUS);
    std::construct_at(&blk::RTFSTATUS);
    blk::RTFSTATUS.LOCFILE = locFile;
    ResetTableLayout();
    ClearWholeTexts();
    blk::RTFSTATUS.HINSTANCE = hInstance;
    RTF_INIT(unused, reader, source, separator, progId);
    return 0;
}

int RTF_INIT(int, int reader, int, int separator, std::string_view) {
    // Only the reader and separator switches are kept; the other arguments have no effect, which
    // is why RTF_INIT2 stores the instance handle itself.
    blk::RTFSTATUS.LESESCHALTER = reader;
    blk::RTFSTATUS.TRENNSCHALTER = separator;
    return 0;
}

int RTF_OPEN_2005(int hDoc, int firstPage, std::string_view freeText, int openValue, std::string_view, std::string_view,
                  std::string_view includeFile, int reportOff) {
    // Declared first, so that its destructor covers every way out: the early return with the
    // report off, a stop thrown by a length check, and the normal end, when the include has
    // already been made.
    const HeaderFileRemoval removal(includeFile);
    blk::KESTFLAGS.KEINERTF = reportOff;

    const int root = ID_GETROOTELEMENT(hDoc);
    const std::string name = Measured(HeaderText(root, "progname"));
    const std::string version = Measured(HeaderText(root, "version"));
    std::string title = Measured(HeaderText(ID_FINDFIRSTCHILD(root, "info"), "progDesc"));
    // Stands before the return for a switched-off report, so the dictionary name is formed in that
    // case too.
    CALCRTF_NAMELOCFILE(hDoc);
    if (ReportOff())
        return 0;

    std::string translation;
    ID_LOCTRANSLATEX("KEST Ausgabe", blk::RTFSTATUS.LOCFILE.Trimmed(), "rtf", title, translation);
    title = Measured(translation);

    const std::string header = ReportHeader(name, version, title, freeText);
    // The limits are checked before IR_OPEN, so a text that is too long stops the run before this
    // call opens a report. The title is measured after translation: a short original can still
    // fail with a translation of 64 characters.
    if (static_cast<int>(name.size()) > kMaxName)
        MELDSTOP("rtf_open_2005: Name zu lang (max=31)");
    if (static_cast<int>(version.size()) > kMaxVersion)
        MELDSTOP("rtf_open_2005: Version zu lang (max=31)");
    if (static_cast<int>(title.size()) > kMaxTitle)
        MELDSTOP("rtf_open_2005: Titel zu lang (max=63)");

    blk::RTFSTATUS.IOPEN = IR_OPEN("", 0, openValue, firstPage, header);
    const std::string include = TrimRight(includeFile);
    if (!include.empty())
        IR_RTFINCEX(include, "", 10, 0);
    return 0;
}

int F_RTFNEWPARAGRAPH() {
    // Writes one paragraph holding a single blank. KEINERTF is not tested here; RTF_NEWPARAGRAPH
    // does that for its calls.
    IR_ABSC(0, " ");
    return 0;
}

int RTF_NEWPARAGRAPH(int count) {
    if (ReportOff())
        return 0;
    for (int i = 0; i < count; ++i)
        F_RTFNEWPARAGRAPH();
    return 0;
}

int RTF_ENDTABLE() {
    if (!ReportOff())
        F_RTFENDTABLE();
    return 0;
}

int RTF_CLOSE(int level) {
    if (ReportOff())
        return 0;
    int result = 0;
    // Only the integer flag is used, not the answer text. With the flag at 1 the caller's level is
    // replaced: a call with level 2 closes with level 0.
    IKX_INFO("Option/alt", 256, &result);
    IR_CLOSE(result == 1 ? 0 : level);
    return 0;
}

int RTFWRITETABTEXT(std::string_view text, int count) {
    if (count <= 0)
        return 0;
    auto &st = blk::RTFSTATUS;
    // The buffer holds 1024 characters: with 1000 pending, 24 more still fit and 25 end the run.
    if (st.NTABTEXT + count > kPendingLength)
        F_RTFSTOP("Fehler bei RTFWriteTabText");
    // The piece always takes up count characters, with blanks behind a shorter text, so whatever
    // follows keeps its column.
    const std::string piece = Padded(text, count);
    std::copy(piece.begin(), piece.end(), st.TABTEXT.chars.begin() + st.NTABTEXT);
    st.NTABTEXT += count;
    return 0;
}

std::string_view PendingText() {
    // A negative count is raised to 0, since the conversion to size_t would turn it into a huge
    // length. The result is a view into TABTEXT, so it must be used before the buffer changes.
    return blk::RTFSTATUS.TABTEXT.View().substr(0, static_cast<size_t>(std::max(blk::RTFSTATUS.NTABTEXT, 0)));
}

void STOP1(std::string_view text) {
    // IC_ERR passes the text through IKX_MESG to MELDSTOP, so this call does not return.
    IC_ERR("F " + std::string(text));
}

void F_RTFSTOP(std::string_view text) {
    STOP1(text);
}

void F_RTFSTOP1(std::string_view text, int line, int firstId) {
    std::string message(text);
    // Only a positive line number adds the place, and the message is then brought to 100
    // characters. Otherwise the text goes on as the caller gave it.
    if (line > 0)
        message = Padded(message + FormatEdits(std::vector<FormatItem>{Literal(" / in Zeile "), EditI(2),
                                                                       Literal("   Anf = "), EditI(4)},
                                               {line, firstId}),
                         kStopLength);
    RTF_CLOSE(0);
    STOP1(message);
}

} // namespace quarn
