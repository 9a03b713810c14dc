#pragma once
// Free annotation texts of the input written into the report ahead of their chapters.
#include <string_view>

namespace quarn {

// The text of section ("var", "steu", "syst", "quer", "last", "resu") from the child "annotations" of the input
// element, at most 1024 characters, as a paragraph of kind 5 between `before` and `after` paragraph breaks; nothing
// when it has no printable character beyond its first.
int ANNOTATE_WRITE_2005(int element, std::string_view section, int before, int after);
// Annotation blocks by chapter tag: this module stores none, so nothing is ever written.
int ANNOTATE_WRITE(std::string_view tag, int before, int after);

} // namespace quarn
