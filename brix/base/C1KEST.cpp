/*
 * Ties one calculation to its KEST host. The constructor finds its own module, builds a command
 * line, starts the kx services with it and copies the host's answers into members, which the later
 * calls for translation and dump read. Module lookup, start and progress messages go through a
 * replaceable table, so SetDienste has to run before an object is built. The object owns its dump
 * and test files; g_DumpDatei and g_TestDatei are module-wide copies of those pointers and are
 * cleared whenever the files close.
 */
#include "brix/base/C1KEST.h"

#include "brix/base/Diagnose.h"
#include "brix/base/DokLesen.h"
#include "platform/DateTime.h"
#include "platform/Debug.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Module.h"
#include "platform/Sleep.h"
#include "platform/ruvavevu/ruvavevu.h"
#include "platform/wendal/wendal.h"
#include "platform/zirev/zirev.h"
#include "statics/C1Exception.h"

#include <cctype>
#include <cstdarg>
#include <cstdlib>

namespace {

// Cuts blanks only, not tabs or line ends. A text of nothing but blanks finds no last character
// and becomes empty.
std::string OhneEndBlanks(std::string text) {
    const size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

// The attribute lets the compiler check the arguments against the format, as it does for printf.
void Trace(const char *format, ...) __attribute__((format(printf, 1, 2)));
void Trace(const char *format, ...) {
    if (!plat::TraceEnabled())
        return;
    // Longer messages are cut to 2047 characters; vsnprintf always sets the terminator.
    char buffer[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    plat::OutputDebugString(buffer);
}

// The test for 0x80 comes first because isalnum depends on the locale and could accept letters
// beyond ASCII. An empty text passes.
bool ErlaubterStammText(const std::string &text) {
    for (char c : text) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b >= 0x80 || !(std::isalnum(b) || c == '_' || c == '-'))
            return false;
    }
    return true;
}

// Opens a diagnostic file: the named file in developer mode, the null device otherwise.
std::FILE *OeffneDiagnose(const std::string &name, const char *standardName) {
    // Outside developer mode callers still get a stream, so they can write without asking for the
    // mode.
    if (!is_developer_mode())
        return plat::OpenFile("NUL", "w");
    return plat::OpenFile(name.empty() ? standardName : name, "w");
}

// The entries are matched by position, so their order must follow the members of Dienste.
const C1KEST::Dienste kEchteDienste = {
    [](const void *address) { return plat::GetModuleHandle(address); },
    [](const void *address) { return plat::GetModuleBaseName(address); },
    [](const char *kommandozeile) { return RUV_41_InitEx(kommandozeile); },
    [](int current, int total, const char *text) { return RUV_25_Lauf(current, total, text); },
};
const C1KEST::Dienste *g_Dienste = &kEchteDienste;

} // namespace

// Null brings back the real services. The table is not copied: it must live as long as any object
// may still call through it, including in the destructor.
void C1KEST::SetDienste(const Dienste *dienste) {
    g_Dienste = dienste ? dienste : &kEchteDienste;
}

// KESTUSER must equal the developer user name written wholly in upper or wholly in lower case. For
// the name "Dev1" the values "DEV1" and "dev1" count, "Dev1" itself does not.
int is_developer_mode() {
    const auto user = plat::GetEnv("KESTUSER");
    if (!user)
        return 0;
    std::string upper = plat::DeveloperUserName();
    std::string lower = upper;
    for (char &c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char &c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return *user == upper || *user == lower ? 1 : 0;
}

void sleep_ms(int ms) {
    plat::Sleep(ms);
}

// The order matters: the command line needs module and document name, and the GetInfo calls come
// after the kx start that it feeds. If a step throws, no object exists and the destructor does not
// run, so the host gets no "e" message.
C1KEST::C1KEST(const std::string &nameVersionsInfoDatei, const std::string &nameRTFResDatei, int hDoc, int option,
               int bHostKanal, int bDeleteResult) {
    m_hDoc = hDoc;
    if (m_hDoc == 0)
        throw C1Exception("C1KEST::ctor()  hDoc =null", "debug");
    m_Option = option;
    m_bHostKanal = bHostKanal;
    m_bModularisieren = false;
    m_NameVersionsInfoDatei = nameVersionsInfoDatei;
    m_NameRTFResDatei = nameRTFResDatei;

    // The module that holds this code, and its file name without the folder.
    const void *eigeneAdresse = reinterpret_cast<const void *>(&is_developer_mode);
    m_hDLL = g_Dienste->modulHandle(eigeneAdresse);
    if (!m_hDLL)
        throw C1Exception("C1KEST::ctor()  m_hDLL =null", "debug");
    m_DLLName = g_Dienste->modulName(eigeneAdresse);
    const bool entwickler = is_developer_mode() != 0;
    const std::string posName = [&] {
        // The name may come back as null, which must not reach the std::string constructor; it
        // turns into an empty name and is rejected below.
        const char *name = ZIREV_GetCompleteFileName(m_hDoc);
        return name ? std::string(name) : std::string();
    }();
    // Both names stand in double quotes on the command line; one holding a quote would break it.
    if (m_DLLName.empty() || m_DLLName.find('"') != std::string::npos)
        throw C1Exception("C1KEST::ctor()  m_DLLName =null", "debug");
    if (posName.empty() || posName.find('"') != std::string::npos)
        throw C1Exception("C1KEST::ctor()  PosName ist leer");

    m_Kommandozeile = MakeKommandozeile(m_DLLName, posName, entwickler);
    if (g_Dienste->kxInit(m_Kommandozeile.c_str()) == 0)
        ThrowError("Fehler bei kx-init()");

    m_Auftrag = GetInfo("Projekt");
    m_Prog = GetInfo("Prog/dp");
    m_File = GetInfo("File/fe");
    m_FileF = GetInfo("File/f");
    m_FileDpf = GetInfo("File/dpf");
    m_FileDpfe = GetInfo("File/dpfe");
    // Drops the last character, whatever it is, together with blanks before it: "abc x" becomes
    // "abc". The check is needed because back() is undefined on an empty string.
    if (!m_FileDpfe.empty()) {
        m_FileDpfe.back() = ' ';
        m_FileDpfe = OhneEndBlanks(m_FileDpfe);
    }
    m_Pnam = GetInfo("KX-Name/");
    m_Titel = GetInfo("KX-Titel/");
    m_Pver = GetInfo("KX-Version/");
    m_PfadKEST = GetInfo("Common");
    m_ProgramDataDir = GetInfo("gets/ProgramDataDir");
    // An answer that does not start with a number gives 0.
    m_LanguageOutput = static_cast<int>(std::strtol(GetInfo("gets/LanguageOutput").c_str(), nullptr, 10));

    m_ProgName.clear();
    m_ModulName.clear();
    const int root = brix::RootElement(m_hDoc);
    m_bModularisieren = brix::LiesKopfschalter(brix::KindElement(root, "info"), "bModularisieren") != 0;
    // Without the switch both names stay empty, and so does the dictionary stem made from them.
    if (m_bModularisieren) {
        m_ProgName = brix::OhneRandLeerraum(brix::LiesText(root, "progname"));
        m_ModulName = brix::OhneRandLeerraum(brix::LiesText(root, "modulename"));
    }
    m_LocFileName = brix::OhneRandLeerraum(MakeLocFileName(m_ProgName, m_ModulName));

    m_bPlotGross = option == 0 ? 1 : 0;
    // Old results go last, so a constructor that throws further up leaves them in the document.
    if (bDeleteResult)
        DeleteResult();
}

// Tells the host about the end first, then closes the files and removes two text files from the
// current folder.
C1KEST::~C1KEST() {
    if (m_bHostKanal)
        g_Dienste->lauf(0, 0, "e");
    CloseDateien();
    plat::DeleteFile("PAVKO_GammaPsi.txt");
    plat::DeleteFile("PAVKO_KombRegeln.txt");
}

// Gives "a.dll" "p.xml" with the quotes included, plus /noform for a developer. A quote inside
// either name gives an empty line, as it would shift the borders between the arguments.
std::string C1KEST::MakeKommandozeile(const std::string &dllName, const std::string &dokName, bool entwickler) {
    if (dllName.find('"') != std::string::npos || dokName.find('"') != std::string::npos)
        return {};
    std::string zeile = "\"" + dllName + "\" \"" + dokName + "\"";
    if (entwickler)
        zeile += " /noform";
    return zeile;
}

// Answers are limited to 1023 characters; the last byte is set to zero so that the text ends even
// if the buffer was filled completely.
std::string C1KEST::GetInfo(const std::string &key) {
    char antwort[1024] = {};
    RUV_23_Info(key.c_str(), antwort, sizeof antwort);
    antwort[sizeof antwort - 1] = '\0';
    return OhneEndBlanks(antwort);
}

// The stem is normally both names joined; three modules of kBrixProgName share the one stem
// "Brix". A dot, slash or blank in the result gives an empty stem.
std::string C1KEST::MakeLocFileName(const std::string &progName, const std::string &modulName) {
    std::string stamm = progName + modulName;
    if (progName == kBrixProgName && (modulName == "B1" || modulName == "B2" || modulName == "B3"))
        stamm = "Brix";
    // The stem becomes part of a file name: nothing that could leave the dictionary folder.
    return ErlaubterStammText(stamm) ? stamm : std::string();
}

// Without a host channel nothing is sent, and the result is 1 all the same.
int C1KEST::SetStatusText(const std::string &text) {
    if (m_bHostKanal) {
        g_Dienste->lauf(0, 0, ("1 " + text).c_str());
        g_Dienste->lauf(0, 0, "2 ");
    }
    return 1;
}

// A value of 0 or less moves on by one step, a larger value than the present one is taken over,
// and a smaller one is ignored, so 30 after 40 leaves 40. Past 100 the display starts again at 1:
// a step from 100 gives 101 and then 1.
int C1KEST::SetProgress(int prozent) {
    if (prozent <= 0)
        ++m_iProzent;
    else if (prozent > m_iProzent)
        m_iProzent = prozent;
    if (m_iProzent > 100)
        m_iProzent = 1;
    if (m_bHostKanal)
        g_Dienste->lauf(m_iProzent, 100, "p");
    return 1;
}

std::FILE *C1KEST::OpenDumpDatei(const std::string &name) {
    if (m_DumpDatei) {
        // The module-wide copy may name the file closed here; nothing may write through it any more.
        if (g_DumpDatei == m_DumpDatei)
            g_DumpDatei = nullptr;
        std::fclose(m_DumpDatei);
        m_DumpDatei = nullptr;
    }
    // The result may be null if the file cannot be opened, so the heading is written only after a
    // check.
    m_DumpDatei = OeffneDiagnose(name, "X.X");
    if (m_DumpDatei) {
        const plat::LocalTime t = plat::GetLocalTime();
        char datum[16];
        char zeit[16];
        // The remainders keep each part to two digits, so the text fits the buffer: the year 2024
        // is written as 24. The order is month, day, year.
        std::snprintf(datum, sizeof datum, "%02d/%02d/%02d", t.month % 100, t.day % 100, t.year % 100);
        std::snprintf(zeit, sizeof zeit, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
        Schreibe(m_DumpDatei, "X.X-Datei    erstellt am %s um %s \n \n", datum, zeit);
    }
    return m_DumpDatei;
}

std::FILE *C1KEST::OpenTestDatei(const std::string &name) {
    if (m_TestDatei) {
        // The module-wide copy is cleared only if it names this very file; one that points
        // elsewhere stays as it is.
        if (g_TestDatei == m_TestDatei)
            g_TestDatei = nullptr;
        std::fclose(m_TestDatei);
        m_TestDatei = nullptr;
    }
    m_TestDatei = OeffneDiagnose(name, "x.y");
    return m_TestDatei;
}

// May be called repeatedly, as happens when ThrowError closes the files and the destructor
// follows: the pointers are null by then. Unlike the two Open methods it clears the module-wide
// copies without comparing them first.
void C1KEST::CloseDateien() {
    if (m_DumpDatei)
        std::fclose(m_DumpDatei);
    if (m_TestDatei)
        std::fclose(m_TestDatei);
    m_DumpDatei = nullptr;
    m_TestDatei = nullptr;
    // The module-wide copies name these files; nothing may write through them now.
    g_DumpDatei = nullptr;
    g_TestDatei = nullptr;
}

int C1KEST::Dump(const std::string &titel) {
    plat::OutputDebugString("Dump_Start");
    // Without an open dump file there is nothing to write, which counts as success.
    if (!m_DumpDatei)
        return 1;
    const std::string optionen = GetInfo("Optionen");
    std::FILE *f = m_DumpDatei;
    Schreibe(f, "\n");
    Schreibe(f, "--------------------------------------------------- \n");
    Schreibe(f, "C1KEST - Dump \n");
    Schreibe(f, "%s \n", titel.c_str());
    Schreibe(f, "Auftrag:               %s \n", m_Auftrag.c_str());
    Schreibe(f, "Prog:                  %s \n", m_Prog.c_str());
    Schreibe(f, "PfadKEST:               %s \n", m_PfadKEST.c_str());
    Schreibe(f, "File:                  %s \n", m_File.c_str());
    Schreibe(f, "Filedpf:               %s \n", m_FileDpf.c_str());
    Schreibe(f, "Filedpfe:              %s \n", m_FileDpfe.c_str());
    Schreibe(f, "Pver:                  %s \n", m_Pver.c_str());
    Schreibe(f, "Pnam:                  %s \n", m_Pnam.c_str());
    Schreibe(f, "NameRTFResDatei      : %s \n", m_NameRTFResDatei.c_str());
    Schreibe(f, "NameVersionsInfoDatei: %s \n", m_NameVersionsInfoDatei.c_str());
    Schreibe(f, "Parameter            : %s \n", optionen.c_str());
    Schreibe(f, "\n");
    Schreibe(f, "--------------------------------------------------- \n");
    return 1;
}

// Never returns. The files are closed before the throw, so what was dumped up to the error is on
// disk when the exception is handled.
void C1KEST::ThrowError(const std::string &text) {
    CloseDateien();
    throw C1Exception(text);
}

void C1KEST::DeleteResult() {
    const int result = brix::KindElement(brix::RootElement(m_hDoc), "result");
    // A document without a "result" element is left alone.
    if (result > 0)
        ZIREV_DeleteElement(result);
}

// "V2.1" is read as 2.1 and meets a required 2.0. The comparison is between decimal numbers:
// reading stops at a second dot, and "V2.10" counts as 2.1, which is less than 2.9. An empty
// answer counts as version 0, so with throwIfOlder set it throws for any positive requirement.
int C1KEST::CheckRtfVersion(double benoetigt, int throwIfOlder) {
    char antwort[256] = {};
    RUV_23_Info("KX-Version/ruvavevu", antwort, sizeof antwort);
    antwort[sizeof antwort - 1] = '\0';
    Trace("Inf=%s", antwort);
    // The number starts at the second character ("V2.1").
    const double version = antwort[0] != '\0' ? std::strtod(antwort + 1, nullptr) : 0.0;
    Trace("V=%lf", version);
    if (version >= benoetigt)
        return 1;
    if (throwIfOlder)
        ThrowError("ruvavevu.dll ist nicht korrekt");
    return 0;
}

// Looks the key up in the output dictionary of this object's module, such as "Statik_o_Brix" for
// the stem "Brix".
std::string C1KEST::LOC_TranslateX(const std::string &key) const {
    const std::string datei = "Statik_o_" + m_LocFileName;
    const std::string antwort = LOC_Translate("KEST Ausgabe", datei.c_str(), "rtf", key.c_str());
    Trace("C1KEST::LOC_TranslateX  string=%s, m_LocFileName=%s, resultstring=%s", key.c_str(), m_LocFileName.c_str(),
          antwort.c_str());
    return antwort;
}

// Section and file prefix are chosen by the same flag and must stay a pair: "Statik_i_" goes with
// the input section, "Statik_o_" with the output section.
std::string C1KEST::LOC_TranslateFile(const std::string &stem, const std::string &key, bool eingabe) const {
    const char *section = eingabe ? "KEST Eingabe" : "KEST Ausgabe";
    const std::string datei = (eingabe ? "Statik_i_" : "Statik_o_") + stem;
    return LOC_Translate(section, datei.c_str(), "rtf", key.c_str());
}
