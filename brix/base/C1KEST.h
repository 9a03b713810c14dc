#pragma once
// The environment of one calculation: binds the module to the host document, starts the report library, asks the
// host for names and paths, keeps the diagnostic files, reports status and progress, translates texts and turns
// error texts into thrown C1Exception after closing its files.
#include <cstdio>
#include <string>

class C1KEST {
public:
    // Names of the module and the document may not contain a double quote: they are quoted on the report
    // library's command line.
    C1KEST(const std::string &nameVersionsInfoDatei, const std::string &nameRTFResDatei, int hDoc, int option,
           int bHostKanal, int bDeleteResult);
    ~C1KEST();
    C1KEST(const C1KEST &) = delete;
    C1KEST &operator=(const C1KEST &) = delete;

    int SetStatusText(const std::string &text);
    int SetProgress(int prozent);

    std::FILE *OpenDumpDatei(const std::string &name);
    std::FILE *OpenTestDatei(const std::string &name);
    // Closes both diagnostic files that are open; safe to call more than once.
    void CloseDateien();

    int Dump(const std::string &titel);

    [[noreturn]] void ThrowError(const std::string &text);

    void DeleteResult();

    // 1 when the report library's version is at least the required one; else 0, or a stop when throwIfOlder.
    int CheckRtfVersion(double benoetigt, int throwIfOlder);

    std::string GetFileDpf() const { return m_FileDpf; }
    std::string GetFileF() const { return m_FileF; }
    std::string GetPosName() const { return m_NameVersionsInfoDatei; }

    std::string LOC_TranslateX(const std::string &key) const;
    std::string LOC_TranslateFile(const std::string &stem, const std::string &key, bool eingabe) const;

    // Environment answer of the report library, trailing blanks cut.
    static std::string GetInfo(const std::string &key);
    // Stem of the localisation files for a modular document; empty unless both names are plain
    // (letters, digits, "_" and "-").
    static std::string MakeLocFileName(const std::string &progName, const std::string &modulName);

    // The command line that starts the report library for a module and a document; empty when a name holds a
    // double quote.
    static std::string MakeKommandozeile(const std::string &dllName, const std::string &dokName, bool entwickler);

    // The platform services the environment calls, replaceable so that tests reach the failures a normal process
    // never meets (no module handle, no module name, a report library that does not start) and see the status
    // lines exactly as they are sent.
    struct Dienste {
        const void *(*modulHandle)(const void *address);
        std::string (*modulName)(const void *address);
        int (*kxInit)(const char *kommandozeile);
        int (*lauf)(int current, int total, const char *text);
    };
    // Null restores the real services.
    static void SetDienste(const Dienste *dienste);

    int GetDoc() const { return m_hDoc; }
    std::FILE *GetDumpDatei() const { return m_DumpDatei; }
    std::FILE *GetTestDatei() const { return m_TestDatei; }

    int m_hDoc = 0;
    const void *m_hDLL = nullptr; // the module that holds this code
    std::string m_DLLName;
    std::string m_Auftrag;
    std::string m_Prog;
    std::string m_PfadKEST;
    std::string m_ProgramDataDir;
    std::string m_File;
    std::string m_FileF;
    std::string m_FileDpf;
    std::string m_FileDpfe;
    std::string m_Pnam;
    std::string m_Titel;
    std::string m_Pver;
    std::string m_NameVersionsInfoDatei;
    std::string m_NameRTFResDatei;
    std::string m_Kommandozeile;
    int m_LanguageOutput = 0;
    bool m_bModularisieren = false;
    std::string m_ProgName;
    std::string m_ModulName;
    std::string m_LocFileName;
    int m_Option = 1;
    int m_bHostKanal = 1;
    int m_iProzent = 0;
    int m_bPlotGross = 0;

private:
    std::FILE *m_DumpDatei = nullptr;
    std::FILE *m_TestDatei = nullptr;
};

// The family's program name; with the module names "B1", "B2" and "B3" it gives the stem "Brix".
inline constexpr const char *kBrixProgName = "Brix";

// 1 when KESTUSER equals the developer user name in its upper- or lower-case form.
int is_developer_mode();
void sleep_ms(int ms);
