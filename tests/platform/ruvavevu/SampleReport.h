#pragma once
// A report written through the C API with every operation the modules use, for the report tests.
#include <string>

namespace sample {

// A fresh folder under the temporary folder.
std::string MakeTempDir();

struct Report {
    std::string folder;
    std::string document; // the position document named on the command line (not written)
    std::string rtf;      // the report file
};

// Starts a session for a document with blanks and quotes in its name, opens the report on page 3, writes all
// paragraph styles, a table with header row, footnote and short and overlong rows, an EMF drawn through
// libkestgdi, the same picture from its file, an included RTF file, closes, continues (mode 1) and closes again.
Report WriteSampleReport();

} // namespace sample
