/*
 * Gives the tests a disposable working folder, XML documents opened through the ZIREV library, and
 * a recorder for status lines. An Arbeitsordner has to exist before a Dokument or Lauf is built
 * from XML text, because the text is written under a relative name into the current folder. Lauf
 * then chains document handle, environment and input reader, and its read methods fill the input
 * in a fixed order. Recorded lines sit in one process-wide list.
 */
#include "Testumgebung.h"

#include "platform/ruvavevu/ruvavevu.h"
#include "platform/zirev/zirev.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace brixtest {

Arbeitsordner::Arbeitsordner() {
    // mkdtemp replaces the six trailing X in place, so the template must be a writable string
    // ending in them.
    std::string vorlage = (std::filesystem::temp_directory_path() / "brixframe-XXXXXX").string();
    if (!::mkdtemp(vorlage.data()))
        throw std::runtime_error("no temporary folder");
    m_pfad = vorlage;
    m_vorher = std::filesystem::current_path();
    std::filesystem::current_path(m_pfad);
}

Arbeitsordner::~Arbeitsordner() {
    std::error_code ec;
    // Leave the folder before deleting it; the error_code overloads keep the destructor from
    // throwing.
    std::filesystem::current_path(m_vorher, ec);
    std::filesystem::remove_all(m_pfad, ec);
}

Dokument::Dokument(const std::string &xml, const std::string &name) {
    {
        // The inner scope closes the stream, so the whole text is on disk before the library opens
        // the file.
        std::ofstream out(name, std::ios::binary);
        out << xml;
    }
    m_handle = ZIREV_OpenDoc(name.c_str());
    // ADD_FAILURE does not stop the test: the object lives on with a handle of 0 or less, which
    // the destructor does not close.
    if (m_handle <= 0)
        ADD_FAILURE() << "document does not load: " << ZIREV_GetLastErrorString();
}

Dokument Dokument::Oeffnen(const std::filesystem::path &datei) {
    Dokument d;
    d.m_handle = ZIREV_OpenDoc(datei.string().c_str());
    if (d.m_handle <= 0)
        ADD_FAILURE() << "document does not load: " << ZIREV_GetLastErrorString();
    return d;
}

Dokument::Dokument(Dokument &&other) noexcept : m_handle(other.m_handle) {
    // Zero marks the source as empty, so the handle is closed only once.
    other.m_handle = 0;
}

Dokument::~Dokument() {
    if (m_handle > 0)
        ZIREV_CloseDoc(m_handle);
}

std::string Position(const std::string &inputKapitel, const std::string &rootAttribute, const std::string &rootKinder) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<position version=\"2.0\"" +
           (rootAttribute.empty() ? std::string() : " " + rootAttribute) + ">\n" + rootKinder + "<input>\n" +
           inputKapitel + "</input>\n</position>\n";
}

std::string Grundkapitel() {
    return R"(<steu norm="EC2" nachweis="1"/>
<ausg protSyst="1"/>
<system>
  <field length="0.0"><support cz="-1.0" cy="-1.0" breite="20.0"/></field>
  <field length="5.0"><support cz="-1.0" cy="-1.0" breite="20.0"/></field>
</system>
<quer art="1" b="30.0" d="50.0"/>
<mate>
  <beton><Objekt Name="C25/30"/></beton>
  <stahl_biegebewehrung><Objekt Name="B500A"/></stahl_biegebewehrung>
  <stahl_schubbewehrung><Objekt Name="B500B"/></stahl_schubbewehrung>
</mate>
)";
}

namespace {

int Aufzeichnen(int current, int total, const char *text) {
    std::string t = text ? text : "";
    // Only a bare "p" gets its numbers: 37 of 100 becomes "p 37/100"; other texts drop them, and
    // null becomes an empty line.
    if (t == "p")
        t = "p " + std::to_string(current) + "/" + std::to_string(total);
    LaufRecorder::Zeilen().push_back(t);
    return 1;
}

const C1KEST::Dienste kDienste = {
    [](const void *) -> const void * { return "modul"; },
    [](const void *) { return std::string("libBrix.so"); },
    [](const char *zeile) { return RUV_41_InitEx(zeile); },
    Aufzeichnen,
};

} // namespace

LaufRecorder::LaufRecorder() {
    // Lines of an earlier recorder stay readable until the next one starts here.
    Zeilen().clear();
    C1KEST::SetDienste(&kDienste);
}

LaufRecorder::~LaufRecorder() {
    C1KEST::SetDienste(nullptr);
}

std::vector<std::string> &LaufRecorder::Zeilen() {
    static std::vector<std::string> zeilen;
    return zeilen;
}

Lauf::Lauf(const std::string &xml, const std::string &name) : dokument(xml, name) {
    // The environment uses the handle of the document, which is declared first and so is destroyed
    // last.
    kest = std::make_unique<C1KEST>("", "", dokument.Handle(), 1, 1, 1);
    input = std::make_unique<C1StabInput>(*kest);
}

void Lauf::LiesKopf() {
    input->LiesRoot();
    input->LiesInfo();
}

void Lauf::LiesAlles() {
    LiesKopf();
    input->LiesAusg();
    input->LiesNormTrag();
    input->LiesSystem();
    input->LiesGelenke();
    input->LiesLasten();
    input->LiesMate();
    input->LiesQuer();
    input->LiesBewehrungsangaben();
    input->LiesEinwirkungen();
    input->LiesSicherheitsbeiwerte();
    input->LiesBrand();
}

std::string LiesDatei(const std::filesystem::path &datei) {
    // A file that cannot be opened yields an empty string, not an error.
    std::ifstream in(datei, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace brixtest
