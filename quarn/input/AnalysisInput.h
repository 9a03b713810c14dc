#pragma once
// The beam model of the analysis: support, hinge, material and node records of the model file, one member record
// per span, the load-case marks and output switches, and the member loads from the load scratch file.
namespace quarn {

int TRAVUP(int opt1, int opt2);

} // namespace quarn
