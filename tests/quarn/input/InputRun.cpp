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

namespace quarntest {

InputRun::InputRun(const std::string &xml) : m_doc(xml, "pos.xml") {
    using namespace quarn;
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

InputRun::~InputRun() {
    quarn::ILU_CLOSE();
    quarn::CloseAllUnits();
    quarn::EndRunTempFolder(false);
}

int InputRun::Read() {
    try {
        return quarn::LIESXML();
    } catch (const quarn::QuarnStop &) {
        return -1;
    } catch (const std::exception &e) {
        ADD_FAILURE() << "the reader failed without a message: " << e.what();
        return -2;
    }
}

int InputRun::System() {
    if (Read() != 1)
        return -1;
    try {
        return quarn::TRAVSYST(0, 0, 0, 1);
    } catch (const quarn::QuarnStop &) {
        return -1;
    }
}

std::vector<std::string> InputRun::Boxes() const {
    std::vector<std::string> texts;
    for (const auto &b : Workspace::Boxes())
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
    blk::RTFSTATUS.IOPEN = IR_OPEN("", 0, 0, 1, std::string("\0", 1));
    write(doc.Handle());
    RTF_CLOSE(0);
    CloseAllUnits();
    EndRunTempFolder(false);
    return ReadFile(ws.Folder() / "pos.rtf");
}

std::string InputOf(const std::string &fields, const std::string &sections, const std::string &rest) {
    return "<mate/>\n<system>\n" + fields + "</system>\n<querschnitte>\n" + sections + "</querschnitte>\n" + rest;
}

std::string DocOf(const std::string &input, const std::string &rootAttributes) {
    return Position(input, rootAttributes);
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

std::string Rectangle(double b, double h, double x, double l) {
    std::ostringstream s;
    s << "<quer type=\"0\" x=\"" << x << "\" l=\"" << l << "\" value0=\"" << b << "\" value1=\"" << h << "\"/>\n";
    return s.str();
}

} // namespace quarntest
