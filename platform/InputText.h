#pragma once
// Helpers for the input readers of both modules: whether a text is a number as a whole, and where an element lies
// in the document, for the messages that name a faulty input value.
#include <string>
#include <string_view>

namespace plat {

// True when the text is one finite number and nothing else; blanks around it and a leading '+' are allowed. The
// document library reads "5.4x" as 5.4 and "abc" as 0, so a number field holding such a text is an input error.
bool IsNumberText(std::string_view text);

// The element's name; empty for no element.
std::string ElementName(int element);

// The place of a document element below "input": its chapter and, further down, each element's name with its
// number among its namesakes when it has any ("Kapitel lasten, last 3"). Outside "input": "Element <name>".
std::string ElementPlace(int element);

// The fault of a number attribute of the element, or empty when there is none: a text that is no number
// ("Kapitel lasten, last 1: q1 = "zehn" ist keine Zahl") or a value that is not finite. An absent attribute is
// no fault.
std::string NumberFault(int element, const char *attr);

} // namespace plat
