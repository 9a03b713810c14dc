/*
 * Passes the program's document calls on to the ZIREV library, turning string views into
 * NUL-terminated strings and negative buffer lengths into 0. Documents, elements and attributes
 * are integer handles: a document handle leads to the root element, from there to children, and
 * from an element to its attributes, by name or by attribute handle. Many wrappers return a fixed
 * 0 whatever the library did, so their result is no sign of success; the others hand back the
 * library's own value. The SD_ and DD_ functions return the attribute's value itself instead of
 * filling a caller's buffer.
 */
#include "quarn/base/DocumentWrappers.h"

#include "platform/Cp1252.h"
#include "platform/Files.h"
#include "platform/zirev/zirev.h"
#include "quarn/base/Utilities.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

namespace quarn {

std::string DocName(std::string_view text) {
    // Names may arrive as blank-padded fields without a NUL; the trimmed copy supplies both.
    // Leading blanks stay. In the calls below the temporary string lives until the library call
    // has returned, so its c_str must not be kept longer.
    return TrimRight(text);
}

namespace {

int Capacity(int length) {
    // A negative length would otherwise reach the library as a buffer size; it becomes 0, meaning
    // no room.
    return length > 0 ? length : 0;
}

} // namespace

int ID_MAKEVALIDELEMENTNAME(std::string_view name, char *validName, int length) {
    return ZIREV_MakeValidElementNamePN(DocName(name).c_str(), validName, Capacity(length));
}

int ID_MAKEVALIDELEMENTNAMELENGTH(std::string_view name) {
    return ZIREV_MakeValidElementNameLength(DocName(name).c_str());
}

int ID_GETLASTERROR() {
    return ZIREV_GetLastError();
}

int ID_GETLASTERRORSTRING(char *text, int length) {
    return ZIREV_GetLastErrorStringPN(text, Capacity(length));
}

int ID_GETLASTERRORSTRINGLENGTH() {
    return ZIREV_GetLastErrorStringLength();
}

int ID_ONERRORSHOWMESSAGE() {
    return ZIREV_OnErrorShowMessage();
}

int ID_CREATEDOC(std::string_view fileName) {
    return ZIREV_CreateDoc(DocName(fileName).c_str());
}

int ID_OPENDOC(std::string_view fileName) {
    return ZIREV_OpenDoc(DocName(fileName).c_str());
}

int ID_SAVEDOC(int doc) {
    return ZIREV_SaveDoc(doc);
}

int ID_SAVEDOCAS(int doc, std::string_view fileName) {
    ZIREV_SaveDocAs(doc, DocName(fileName).c_str());
    return 0;
}

int ID_CLONEELEMENTTREE(int element1, int element2) {
    ZIREV_CloneElementTree(element1, element2);
    return 0;
}

int ID_DUMPELEMENTTOXML(int element, std::string_view fileName) {
    return ZIREV_DumpElementToXml(element, DocName(fileName).c_str());
}

int ID_CLOSEDOC(int doc) {
    return ZIREV_CloseDoc(doc);
}

int ID_GETFINGERPRINT(int doc, char *fingerprint, int length) {
    ZIREV_GetFingerPrintN(doc, fingerprint, Capacity(length));
    return 0;
}

int ID_GETELEMENTNAME(int element, char *name, int length) {
    return ZIREV_GetElementNamePN(element, name, Capacity(length));
}

int ID_GETELEMENTNAMELENGTH(int element) {
    return ZIREV_GetElementNameLength(element);
}

int ID_SETELEMENTNAME(int element, std::string_view name) {
    ZIREV_SetElementName(element, DocName(name).c_str());
    return 0;
}

int ID_GETFIRSTATTRHANDLE(int element) {
    return ZIREV_GetFirstAttrHandle(element);
}

int ID_GETNEXTATTRHANDLE(int attr) {
    return ZIREV_GetNextAttrHandle(attr);
}

int ID_GETATTRNAMEBYHANDLE(int attr, char *name, int length) {
    // Without a field to fill, the library is not called and the result is 0.
    if (!name || length <= 0)
        return 0;
    // One character more than the field, so a name that fills the field completely still has room
    // for the NUL, which is not copied to the caller.
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    const int result = ZIREV_GetAttrNameByHandlePN(attr, buffer.data(), length + 1);
    const size_t n = std::min(std::strlen(buffer.data()), static_cast<size_t>(length));
    std::memcpy(name, buffer.data(), n);
    // The field is blank-padded and carries no NUL: with length 8, a name of 6 letters is followed
    // by 2 blanks. Callers must go by the length, not search for an end mark.
    std::fill(name + n, name + length, ' ');
    return result;
}

int ID_GETATTRNAMEBYHANDLELENGTH(int attr) {
    return ZIREV_GetAttrNameByHandleLength(attr);
}

int ID_GETATTRTYPEBYHANDLE(int attr) {
    return ZIREV_GetAttrTypeByHandle(attr);
}

int ID_GETDOUBLEBYHANDLE(int attr, double &value) {
    ZIREV_GetDoubleByHandleP(attr, &value);
    return 0;
}

int ID_GETINTBYHANDLE(int attr) {
    return ZIREV_GetIntByHandle(attr);
}

int ID_GETSTRINGBYHANDLE(int attr, char *text, int length) {
    return ZIREV_GetStringByHandlePN(attr, text, Capacity(length));
}

int ID_GETSTRINGBYHANDLELENGTH(int attr) {
    return ZIREV_GetStringByHandleLength(attr);
}

int ID_GETBINDATALENGTHBYHANDLE(int attr) {
    return ZIREV_GetBinDataLengthByHandle(attr);
}

int ID_GETBINDATABYHANDLE(int attr, int n, void *buffer) {
    ZIREV_GetBinDataByHandleN(attr, buffer, Capacity(n));
    return 0;
}

int ID_GETBINREALDATABYHANDLE(int attr, int n, float *values) {
    // Here n counts floats while the library wants bytes: 20 values give a capacity of 80 bytes.
    // The byte-wise sibling above passes n directly.
    ZIREV_GetBinDataByHandleN(attr, values, Capacity(n) * static_cast<int>(sizeof(float)));
    return 0;
}

int ID_SETATTRNAMEBYHANDLE(int attr, std::string_view name) {
    ZIREV_SetAttrNameByHandle(attr, DocName(name).c_str());
    return 0;
}

int ID_SETDOUBLEBYHANDLE(int attr, double value) {
    ZIREV_SetDoubleByHandle(attr, value);
    return 0;
}

int ID_SETINTBYHANDLE(int attr, int value) {
    ZIREV_SetIntByHandle(attr, value);
    return 0;
}

int ID_SETSTRINGBYHANDLE(int attr, std::string_view text) {
    // Trailing blanks are trimmed from the stored text as well as from names, so a padded field is
    // saved without its padding.
    ZIREV_SetStringByHandle(attr, DocName(text).c_str());
    return 0;
}

int ID_SETBINDATABYHANDLE(int attr, int n, const void *buffer, int flag) {
    ZIREV_SetBinDataByHandle(attr, n, buffer, flag);
    return 0;
}

int ID_GETTYPE(int element, std::string_view name) {
    return ZIREV_GetType(element, DocName(name).c_str());
}

int ID_GETDOUBLE(int element, std::string_view name, double &value) {
    ZIREV_GetDoubleP(element, DocName(name).c_str(), &value);
    return 0;
}

double DD_GETDOUBLE(int element, std::string_view name) {
    // Cleared before every call: an absent attribute reads 0.0, never the value of the call before.
    double holder = 0.0;
    // The return value is a constant 0 and is ignored; the number comes back through holder.
    ID_GETDOUBLE(element, name, holder);
    return holder;
}

int ID_GETSTRINGLENGTH(int element, std::string_view name) {
    return ZIREV_GetStringLength(element, DocName(name).c_str());
}

int ID_GETBINDATA(int element, std::string_view name, int n, void *buffer) {
    // The number of bytes read is not returned; ID_GETBINDATALENGTH gives the size and should be
    // asked before the buffer is laid out.
    ZIREV_GetBinDataN(element, DocName(name).c_str(), buffer, Capacity(n));
    return 0;
}

int ID_DELETEATTR(int element, std::string_view name) {
    ZIREV_DeleteAttr(element, DocName(name).c_str());
    return 0;
}

int ID_SETDOUBLE(int element, std::string_view name, double value) {
    ZIREV_SetDouble(element, DocName(name).c_str(), value);
    return 0;
}

int ID_SETINT(int element, std::string_view name, int value) {
    ZIREV_SetInt(element, DocName(name).c_str(), value);
    return 0;
}

int ID_SETSTRING(int element, std::string_view name, std::string_view text) {
    ZIREV_SetString(element, DocName(name).c_str(), DocName(text).c_str());
    return 0;
}

int ID_SETBINDATA(int element, std::string_view name, int n, const void *buffer, int flag) {
    ZIREV_SetBinData(element, DocName(name).c_str(), n, buffer, flag);
    return 0;
}

int ID_STOREFILEINATTR(int element, std::string_view name, std::string_view fileName, int option) {
    ZIREV_StoreFileInAttr(element, DocName(name).c_str(), DocName(fileName).c_str(), option);
    return 0;
}

int ID_GETROOTELEMENT(int doc) {
    return ZIREV_GetRootElement(doc);
}

int ID_GETCOMPLETEFILENAME(int doc, char *fileName, int length) {
    return ZIREV_GetCompleteFileNamePN(doc, fileName, Capacity(length));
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
    // The search goes on from the element found last, and the name has to be given again on each
    // step.
    return ZIREV_FindNextChild(element, DocName(name).c_str());
}

int ID_ADDCHILDELEMENT(int parent, std::string_view name) {
    return ZIREV_AddChildElement(parent, DocName(name).c_str());
}

int ID_GETINT(int element, std::string_view name) {
    return ZIREV_GetInt(element, DocName(name).c_str());
}

int ID_GETSTRING(int element, std::string_view name, char *text, int length) {
    return ZIREV_GetStringPN(element, DocName(name).c_str(), text, Capacity(length));
}

std::string SD_GETSTRING(int element, std::string_view name, int length) {
    // The holder takes 255 characters and the NUL; characters behind the count are never used.
    static char holder[256];
    const int count = ID_GETSTRING(element, name, holder, static_cast<int>(sizeof holder));
    const std::string_view value(holder, count > 0 ? static_cast<size_t>(count) : 0);
    // A count of 0 or less leaves the view empty, so the result is then all blanks. With length
    // 10, a value of 6 characters gets 4 blanks behind it. SD_GETTEXT is the variant for longer
    // texts.
    return Padded(TrimRight(value), length);
}

std::string SD_GETTEXT(int element, std::string_view name) {
    // The length is asked first so that the buffer fits the text: 300 characters get a buffer of
    // 301, the last one for the NUL.
    const int length = ID_GETSTRINGLENGTH(element, name);
    if (length <= 0)
        return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const int count = ID_GETSTRING(element, name, text.data(), static_cast<int>(text.size()));
    // Cuts off the NUL and any unused rest; the clamp keeps a negative or too large count from
    // resizing the text beyond what was asked for.
    text.resize(static_cast<size_t>(std::clamp(count, 0, length)));
    return TrimRight(text);
}

int ID_GETBINDATALENGTH(int element, std::string_view name) {
    return ZIREV_GetBinDataLength(element, DocName(name).c_str());
}

int ID_LOADFILEFROMATTR(int element, std::string_view name, char *fileName, int length) {
    if (!fileName || length <= 0)
        return 0;
    // The field is both input and output, so the wanted name is copied out before the field is
    // blanked.
    const std::string wanted = TrimRight(std::string_view(fileName, static_cast<size_t>(length)));
    std::error_code ec;
    // Strings here are Cp1252 while the path is built from UTF-8, hence the conversion in and
    // back. The normal form drops dot steps, so /a/b/../c becomes /a/c. The file need not exist
    // yet.
    const auto absolute = std::filesystem::absolute(plat::Cp1252ToUtf8(wanted), ec).lexically_normal();
    const std::string full = ec ? std::string() : plat::Utf8ToCp1252Lossy(absolute.string());
    std::fill(fileName, fileName + length, ' ');
    // Checked before the library is called: when the full path cannot be reported in the field,
    // nothing is extracted and the field stays blank. A path of exactly length characters still
    // fits, as no NUL is written.
    if (wanted.empty() || full.empty() || full.size() > static_cast<size_t>(length))
        return 0;
    // The library gets the name as the caller gave it, without trailing blanks; the full path
    // serves only as the answer in the field.
    ZIREV_LoadFileFromAttr(element, DocName(name).c_str(), wanted.c_str());
    std::memcpy(fileName, full.data(), full.size());
    return 0;
}

} // namespace quarn
