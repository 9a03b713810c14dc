#pragma once
// A run of quarnDINr up to its input stage on a document written from XML text: blocks fresh, environment bound,
// work files open and defaults set, as the main routine does before it reads the input.
#include "../base/QuarnTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace quarntest {

class InputRun {
public:
    explicit InputRun(const std::string &xml);
    ~InputRun();
    InputRun(const InputRun &) = delete;
    InputRun &operator=(const InputRun &) = delete;

    // LIESXML's result; a stop of the run leaves its message in StopText() and gives -1.
    int Read();
    // Read, then the system set-up: 0 when both ran, -1 when the run stopped.
    int System();
    // The texts of the message boxes shown since the run started, the input check's notes apart.
    std::vector<std::string> Boxes() const;
    // The input check's notes ("Hinweis: Kapitel ...").
    std::vector<std::string> Notes() const;
    int DocHandle() const { return m_doc.Handle(); }

private:
    Workspace m_ws;
    Document m_doc;
};

// The text of examples/quarn/zweifeldtraeger.xml.
std::string ExampleXml();
// The report of a run on a document with that input, opened, written by write (given the document) and closed.
std::string ReportOf(const std::string &input, const std::function<void(int doc)> &write);

// The materials the tests compute with: concrete C20/25 and steel BSt 500 S with every value the design takes
// stated (the concrete without weight, so the loads are the tests' own).
std::string Materials();
// An input element's content: materials, the system of the given fields, the sections, then the rest; no loads and
// one region of covers 5 cm where the rest gives none.
std::string InputOf(const std::string &fields, const std::string &sections, const std::string &rest = "");
// The rows of combination factors of six categories (dwellings, assembly, shops, wind, snow, others: 0.7/0.5/0.3,
// 0.8/0.8/0.5, 0.8/0.8/0.8, 0.6/0.5/0, 0.7/0.2/0, 0.8/0.7/0.5), below version 1 after a header row.
std::string CategoryRows(int version = 1);
// A position document with that input under module "Z7" (or the root attributes given), to DIN 1045-1.
std::string DocOf(const std::string &input, const std::string &rootAttributes = "modulename=\"Z7\"");
// A field element of that length with a support of the given attributes ("" adds no support).
std::string Field(double length, const std::string &supportAttributes = "art=\"1\" breite=\"30\" cz=\"-1\"");
// Fields 0, l1, l2, ... each with a rigid masonry support 30 cm wide.
std::string Fields(std::initializer_list<double> lengths);
// A section element of that type from x over l with the values value0, value1, ...
std::string Quer(int type, double x, double l, std::vector<double> values);
// A rectangle b/h from x over l.
std::string Rectangle(double b, double h, double x = 0.0, double l = -2000.0);

} // namespace quarntest
