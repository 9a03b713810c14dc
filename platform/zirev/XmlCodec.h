#pragma once
// The document on disk: UTF-8 XML, one XML element per element.
//
// - The tag is the element's name. A name that is no XML name, or that starts with "zirev.", is written as
//   <zirev.element name="...">.
// - Attributes are XML attributes whose type follows from their spelling: a canonical int ("12") is an int, a
//   canonical double ("12.0", "0.1", "1.0e+20") a double, anything else a text. A suffix makes the type explicit:
//   name.s (text), name.i (int), name.d (double, also "inf" and "nan"), and for raw data name.b64 (base64),
//   name.f32 (blank-separated float32 values), name.txt (the bytes of the text) and name.file (the bytes of a file
//   beside the document; only a plain file name is accepted).
// - An attribute that cannot be written so (a text with line breaks, a name that is no XML name or holds a '.')
//   becomes a child <zirev.attr name="..." type="s|i|d|b64|f32|txt|file">value</zirev.attr>. To keep the order of
//   attributes, every attribute after the first such one is written the same way. A value with a carriage return,
//   which element content cannot keep, goes into <zirev.attr name="..." type="..." value="..."/> instead.
// - Texts are Windows-1252 in memory and UTF-8 on disk; a character that Windows-1252 cannot hold is an error.
#include "platform/zirev/Element.h"

#include <memory>
#include <string>
#include <string_view>

namespace zirev {

// Reads a document. displayName (Windows-1252) starts every error text; folder (UTF-8) is where name.file
// attributes are looked for. Throws DocError with a text that names line and column.
std::unique_ptr<Element> ParseDocument(std::string_view bytes, const std::string &displayName,
                                       const std::string &folder);

// The file form of the tree below root, root included.
std::string SerializeDocument(const Element &root);

} // namespace zirev
