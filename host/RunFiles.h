#pragma once
// The files a run writes or removes beside the saved document (the -o file, else the document), checked before
// anything is written: the report and the modules' work file of the position's name must never be the document or
// its output, and the output must be a place a document can be saved to.
#include "host/KestOptions.h"

#include <cstdio>
#include <string>

namespace kest {

// document and output (empty: save in place) are absolute. Throws KestError with kExitHostError naming the clash.
void CheckRunFiles(ModuleKind module, const std::string &document, const std::string &output);

// Removes what runs that ended half-way (killed, or the machine went down) left beside the files this run writes:
// their temporaries, as plat::RemoveStaleTemporaries finds them. Says so on err in one line when there were any.
void RemoveLeftTemporaries(const std::string &document, const std::string &output, std::FILE *err);

} // namespace kest
