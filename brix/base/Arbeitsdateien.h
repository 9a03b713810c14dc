#pragma once
// The work files a calculation leaves behind.
#include <string>

// Deletes "<fileDpf>.sus" when that is a plain file, and "x.z", ".emf" and "querschnitt.emf" in the current
// folder. A file that does not exist is no error.
void LoescheArbeitsdateien(const std::string &fileDpf);
