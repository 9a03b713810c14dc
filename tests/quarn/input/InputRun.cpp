/*
 * Sets up a run of the input stage on a document given as XML text, and builds such XML for the
 * tests. The constructor fills the shared blocks, Read and then System drive the input stage, and
 * results stay in those blocks for the test to inspect while message texts are collected by
 * Workspace. ReportOf does a shorter set-up and hands back the finished report. The text builders
 * nest: Field and Rectangle give elements, InputOf joins them with the materials, and DocOf wraps
 * the result into a whole document.
 */
#include "InputRun.h"

#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/base/Messages.h"
#include "quarn/base/RunFolder.h"
#include "quarn/base/Stages.h"
#include "quarn/base/WorkFiles.h"
#include "quarn/input/LoadTransfer.h"
#include "quarn/input/SystemSetup.h"
#include "quarn/base/ReportBinding.h"
#include "quarn/base/ReportWriter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace quarntest {

InputRun::InputRun(const std::string &xml) : m_doc(xml, "pos.xml") {
    using namespace quarn;
    // The blocks are global and outlive a run, so the reset has to come before the assignments
    // below, which it would otherwise undo.
    ResetAllBlocks();
    blk::KESTMODUL.MODULNAME = "QuarnDINr";
    blk::KESTMODUL.PROGID = "NOLVA";
    EXPECT_EQ(MKEST_INIT(m_doc.Handle(), 1, kModuleInstance), 1);
    blk::SUSIAUSTAUSCH.LSTABMEM = kTrue;
    blk::SYSTGEOM.IMELDBASIS = 560;
    blk::SYSTGEOM.ISCRBASIS = 530;
    INITRAV();
    INIT_WERTE();
}

// The body runs before the members are destroyed, so units and temporary folder are given up while
// m_doc and m_ws still exist.
InputRun::~InputRun() {
    quarn::ILU_CLOSE();
    quarn::CloseAllUnits();
    quarn::EndRunTempFolder(false);
}

int InputRun::Read() {
    try {
        return quarn::LIESXML();
    } catch (const quarn::QuarnStop &) {
        // Caught ahead of the general handler, so a deliberate stop gives -1 and does not fail the
        // test by itself; other standard exceptions do.
        return -1;
    } catch (const std::exception &e) {
        ADD_FAILURE() << "the reader failed without a message: " << e.what();
        return -2;
    }
}

int InputRun::System() {
    // A -2 from Read also becomes -1 here; the test failure has been recorded by then.
    if (Read() != 1)
        return -1;
    try {
        return quarn::TRAVSYST(0, 0, 0, 1);
    } catch (const quarn::QuarnStop &) {
        return -1;
    }
}

// The input check's notes on values left out or unusual.
constexpr const char *kNote = "Hinweis: Kapitel ";

std::vector<std::string> InputRun::Boxes() const {
    std::vector<std::string> texts;
    // rfind with position 0 can match only at the start of the text, so a box that merely contains
    // the prefix further on still counts as a box. Notes uses the opposite condition, so each text
    // lands in exactly one of the two lists.
    for (const auto &b : Workspace::Boxes())
        if (b.text.rfind(kNote, 0) != 0)
            texts.push_back(b.text);
    return texts;
}

std::vector<std::string> InputRun::Notes() const {
    std::vector<std::string> texts;
    for (const auto &b : Workspace::Boxes())
        if (b.text.rfind(kNote, 0) == 0)
            texts.push_back(b.text);
    return texts;
}

std::string ExampleXml() {
    return ReadFile(std::filesystem::path(QUARN_EXAMPLES) / "zweifeldtraeger.xml");
}

std::string ReportOf(const std::string &input, const std::function<void(int doc)> &write) {
    using namespace quarn;
    Workspace ws;
    Document doc(Position(input), "pos.xml");
    ResetAllBlocks();
    blk::KESTMODUL.MODULNAME = "QuarnDINr";
    EXPECT_EQ(MKEST_INIT(doc.Handle(), 1, kModuleInstance), 1);
    // The explicit length 1 keeps the NUL character; built from the literal alone, the string
    // would be empty.
    blk::RTFSTATUS.IOPEN = IR_OPEN("", 0, 0, 1, std::string("\0", 1));
    write(doc.Handle());
    RTF_CLOSE(0);
    CloseAllUnits();
    EndRunTempFolder(false);
    // The text is read before ws is destroyed on return, and after the report has been closed.
    return ReadFile(ws.Folder() / "pos.rtf");
}

std::string Materials() {
    std::string concrete;
    // The load preparation tests search for the concrete's gamma entry with value 0 by its exact
    // text to give it weight, so key, value and attribute spelling must stay in step with them.
    for (const auto &[key, value] : {std::pair<const char *, const char *>{"fck", "20"},
                                     {"fctm", "2.2"},
                                     {"tau_cm", "0.28"},
                                     {"epsilon_c1u", "3.5"},
                                     {"Ecm", "29000"},
                                     {"gamma_cg", "1.5"},
                                     {"gamma_ca", "1.3"},
                                     {"gamma", "0"}})
        concrete += std::string("<Eigenschaft Kurzname=\"") + key + "\" Wert01=\"" + value + "\"/>";
    std::string steel;
    for (const auto &[key, value] : {std::pair<const char *, const char *>{"duk", "1"},
                                     {"fyk", "500"},
                                     {"ftk", "550"},
                                     {"E", "200000"},
                                     {"epsilon_yd", "2.17"},
                                     {"epsilon_szul", "20"},
                                     {"gamma_sg", "1.15"},
                                     {"gamma_sa", "1.0"}})
        steel += std::string("<Eigenschaft Kurzname=\"") + key + "\" Wert01=\"" + value + "\"/>";
    return "<mate><beton><Objekt Name=\"C20/25\">" + concrete +
           "</Objekt></beton><stahl_biegebewehrung><Objekt Name=\"BSt 500 S\">" + steel +
           "</Objekt></stahl_biegebewehrung><stahl_schubbewehrung><Objekt Name=\"BSt 500 S\">" + steel +
           "</Objekt></stahl_schubbewehrung></mate>";
}

namespace {

// The chapters without defaults that a test does not give itself: no loads, and one region of covers 5 cm.
std::string WithChapters(const std::string &input) {
    // Plain text search, so a self-closed chapter counts as given. InputOf and DocOf both come
    // through here; the second pass finds both chapters and adds nothing.
    std::string chapters;
    if (input.find("<lasten") == std::string::npos)
        chapters += "<lasten/>\n";
    if (input.find("<bewehrungsangaben") == std::string::npos)
        chapters += "<bewehrungsangaben><bewe l=\"0.0\" d1=\"5.0\" d2=\"5.0\"/></bewehrungsangaben>\n";
    return input + chapters;
}

} // namespace

std::string InputOf(const std::string &fields, const std::string &sections, const std::string &rest) {
    return WithChapters(Materials() + "\n<system>\n" + fields + "</system>\n<querschnitte>\n" + sections +
                        "</querschnitte>\n" + rest);
}

std::string CategoryRows(int version) {
    // Version 0 gives seven rows, the first with factors 1/1/1; version 1 gives the six categories
    // only.
    std::string rows = version > 0 ? "" : R"(<kombinationsbeiwerte name="Kopf" psi0="1" psi1="1" psi2="1"/>)";
    for (const char *row :
         {R"(name="Wohnen" psi0="0.7" psi1="0.5" psi2="0.3")", R"(name="Versammlung" psi0="0.8" psi1="0.8" psi2="0.5")",
          R"(name="Verkauf" psi0="0.8" psi1="0.8" psi2="0.8")", R"(name="Wind" psi0="0.6" psi1="0.5" psi2="0.0")",
          R"(name="Schnee" psi0="0.7" psi1="0.2" psi2="0.0")", R"(name="Sonstige" psi0="0.8" psi1="0.7" psi2="0.5")"})
        rows += std::string("<kombinationsbeiwerte ") + row + "/>";
    return rows;
}

std::string DocOf(const std::string &input, const std::string &rootAttributes) {
    // DIN 1045-1 unless the test says otherwise.
    return Position(WithChapters(input), rootAttributes, "<info norm=\"1\"/>\n");
}

std::string Field(double length, const std::string &supportAttributes) {
    std::ostringstream s;
    s << "<field length=\"" << length << "\">";
    if (!supportAttributes.empty())
        s << "<support " << supportAttributes << "/>";
    s << "</field>\n";
    return s.str();
}

std::string Fields(std::initializer_list<double> lengths) {
    // The zero-length field carries the first support, so lengths {5, 5} give three fields and
    // three supports.
    std::string text = Field(0.0);
    for (const double l : lengths)
        text += Field(l);
    return text;
}

std::string Quer(int type, double x, double l, std::vector<double> values) {
    std::ostringstream s;
    s << "<quer type=\"" << type << "\" x=\"" << x << "\" l=\"" << l << "\"";
    for (size_t k = 0; k < values.size(); ++k)
        s << " value" << k << "=\"" << values[k] << "\"";
    s << "/>\n";
    return s.str();
}

// Writes the same text as Quer(0, x, l, {b, h}); note that the size comes first in the arguments
// here.
std::string Rectangle(double b, double h, double x, double l) {
    std::ostringstream s;
    s << "<quer type=\"0\" x=\"" << x << "\" l=\"" << l << "\" value0=\"" << b << "\" value1=\"" << h << "\"/>\n";
    return s.str();
}

} // namespace quarntest
