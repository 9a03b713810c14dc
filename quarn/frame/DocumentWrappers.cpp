/*
 * Passes calls from the numeric code to the document library and turns blank-padded names into
 * NUL-terminated ones on the way. DocName makes that conversion for the routines that take an
 * element or attribute name; element numbers go through unchanged. SD_GETSTRING builds on
 * ID_GETSTRING and returns a fixed-width text instead of filling the caller's storage.
 */
#include "quarn/frame/DocumentWrappers.h"

#include "platform/Cp1252.h"
#include "platform/Files.h"
#include "platform/zirev/zirev.h"
#include "quarn/frame/Utilities.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace quarn {

std::string DocName(std::string_view text) {
    return TrimRight(text);
}

int ID_GETROOTELEMENT(int doc) {
    return ZIREV_GetRootElement(doc);
}

int ID_GETCOMPLETEFILENAME(int doc, char *fileName, int length) {
    return ZIREV_GetCompleteFileNamePN(doc, fileName, length);
}

int ID_DELETEELEMENT(int element) {
    ZIREV_DeleteElement(element);
    return 0;
}

int ID_GETFIRSTCHILD(int element) {
    return ZIREV_GetFirstChild(element);
}

int ID_GETNEXTCHILD(int element) {
    return ZIREV_GetNextChild(element);
}

int ID_FINDFIRSTCHILD(int parent, std::string_view name) {
    return ZIREV_FindFirstChild(parent, DocName(name).c_str());
}

int ID_FINDNEXTCHILD(int element, std::string_view name) {
    return ZIREV_FindNextChild(element, DocName(name).c_str());
}

int ID_ADDCHILDELEMENT(int parent, std::string_view name) {
    return ZIREV_AddChildElement(parent, DocName(name).c_str());
}

int ID_GETINT(int element, std::string_view name) {
    return ZIREV_GetInt(element, DocName(name).c_str());
}

int ID_GETSTRING(int element, std::string_view name, char *text, int length) {
    return ZIREV_GetStringPN(element, DocName(name).c_str(), text, length);
}

std::string SD_GETSTRING(int element, std::string_view name, int length) {
    // The holder takes 255 characters and the NUL; characters behind the count are never used.
    static char holder[256];
    // The static holder is shared by all calls, so its text must be copied out before the next
    // one; the returned string is that copy. A count of 0 or less gives blanks only.
    const int count = ID_GETSTRING(element, name, holder, static_cast<int>(sizeof holder));
    const std::string_view value(holder, count > 0 ? static_cast<size_t>(count) : 0);
    return Padded(TrimRight(value), length);
}

int ID_GETBINDATALENGTH(int element, std::string_view name) {
    return ZIREV_GetBinDataLength(element, DocName(name).c_str());
}

int ID_LOADFILEFROMATTR(int element, std::string_view name, char *fileName, int length) {
    if (!fileName || length <= 0)
        return 0;
    // fileName is input and output at once: the name must be taken from it before the blanks
    // overwrite it.
    const std::string wanted = TrimRight(std::string_view(fileName, static_cast<size_t>(length)));
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(plat::Cp1252ToUtf8(wanted), ec).lexically_normal();
    const std::string full = ec ? std::string() : plat::Utf8ToCp1252Lossy(absolute.string());
    std::fill(fileName, fileName + length, ' ');
    // With a length of 20, a full name of 24 characters returns here, leaving blanks and making no
    // library call.
    if (wanted.empty() || full.empty() || full.size() > static_cast<size_t>(length))
        return 0;
    ZIREV_LoadFileFromAttr(element, DocName(name).c_str(), wanted.c_str());
    // No NUL is added; the blanks already filled in pad the rest.
    std::memcpy(fileName, full.data(), full.size());
    return 0;
}

} // namespace quarn
