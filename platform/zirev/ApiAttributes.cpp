// C API: typed attributes, by name and by handle, and files kept in attributes.
#include "platform/Cp1252.h"
#include "platform/zirev/ApiSupport.h"
#include "platform/zirev/FileIo.h"

#include <cstring>

using namespace zirev;

namespace {

// The attribute to set, created at the end of the element when it is new.
Attribute &AttributeToSet(int32_t element, const char *name) {
    Element &e = RequireElement(element);
    Attribute &a = e.AttributeFor(RequireText(name, "attribute name"));
    // Handle 0 marks an attribute that AttributeFor has just made. One that existed before keeps
    // its handle, so a caller may go on using a handle across sets by name.
    if (a.handle == 0)
        Registry::Instance().RegisterAttribute(a);
    return a;
}

// Copies the caller's bytes by count, so zero bytes inside the data are kept. A count of 0 gives
// empty data whatever the pointer is; a null pointer is refused just for a positive count.
std::string BytesFrom(int32_t count, const void *data) {
    if (count < 0)
        throw DocError(ZIREV_ERR_ARGUMENT, "the byte count " + std::to_string(count) + " is negative");
    if (count > 0 && !data)
        throw DocError(ZIREV_ERR_ARGUMENT, "the raw data is missing (null)");
    return count > 0 ? std::string(static_cast<const char *>(data), static_cast<size_t>(count)) : std::string();
}

// A missing attribute and a value without a text form both become the empty text. The callers that
// copy or measure text therefore cannot tell these cases from a stored empty text.
std::string TextOf(const Attribute *a) {
    if (!a)
        return {};
    auto text = a->AsText();
    return text ? *text : std::string();
}

// Answers 0 for a missing attribute, for one that holds no raw data and for raw data of no bytes;
// ZIREV_GetType helps to tell them apart.
int32_t BinaryLength(const Attribute *a) {
    return (a && a->Binary()) ? LengthOf(*a->Binary()) : 0;
}

// No capacity is passed, so the buffer must already have room for the number of bytes BinaryLength
// reports. No terminating zero is added. The answer is the number of bytes copied, 0 for a null
// buffer.
int32_t CopyBinary(const Attribute *a, void *buffer) {
    if (!a || !a->Binary() || !buffer)
        return 0;
    std::memcpy(buffer, a->Binary()->data(), a->Binary()->size());
    return LengthOf(*a->Binary());
}

// Hands the capacity and the buffer, null or not, on to CopyBytesBounded; only the attribute is
// checked here.
int32_t CopyBinaryBounded(const Attribute *a, void *buffer, int32_t capacity) {
    return (a && a->Binary()) ? CopyBytesBounded(*a->Binary(), buffer, capacity) : 0;
}

// May give null, which the getters by handle turn into 0, an empty text or ZIREV_TYPE_NONE. The
// setters use RequireAttribute instead.
const Attribute *ByHandle(int32_t attr) {
    return Registry::Instance().FindAttribute(attr);
}

} // namespace

extern "C" {

// ---- by name ----

void ZIREV_SetReadRecorder(ZIREV_ReadRecorder recorder, void *context) {
    Guard<int>(0, [&] {
        // One recorder is kept at a time, together with its context: a later call replaces both.
        // The 1 is there because Guard expects a result; this function returns nothing.
        Recorder() = {recorder, context};
        return 1;
    });
}

int32_t ZIREV_GetType(int32_t element, const char *name) {
    return Guard<int32_t>(ZIREV_TYPE_NONE, [&] {
        const Attribute *a = FindAttribute(element, name);
        return a ? static_cast<int32_t>(a->Type()) : ZIREV_TYPE_NONE;
    });
}

// A missing attribute reads as 0, just like a stored 0; ask ZIREV_GetType when the difference
// matters.
int32_t ZIREV_GetInt(int32_t element, const char *name) {
    return Guard<int32_t>(0, [&] {
        const Attribute *a = FindAttribute(element, name);
        return a ? a->AsInt() : 0;
    });
}

// Gives 0.0 for a missing attribute as well; ZIREV_GetDoubleP reports through its return value
// whether the attribute exists.
double ZIREV_GetDouble(int32_t element, const char *name) {
    return Guard<double>(0.0, [&] {
        const Attribute *a = FindAttribute(element, name);
        return a ? a->AsDouble() : 0.0;
    });
}

int32_t ZIREV_GetDoubleP(int32_t element, const char *name, double *value) {
    // Cleared before the lookup starts, so the caller reads 0.0 and no leftover value even when
    // the lookup throws. A null value pointer is allowed and turns the call into a test for
    // existence.
    if (value)
        *value = 0.0;
    return Guard<int32_t>(0, [&] {
        const Attribute *a = FindAttribute(element, name);
        if (value)
            *value = a ? a->AsDouble() : 0.0;
        return a ? 1 : 0;
    });
}

const char *ZIREV_GetString(int32_t element, const char *name) {
    return Guard<const char *>(nullptr, [&]() -> const char * {
        const Attribute *a = FindAttribute(element, name);
        // A missing attribute and a value without text both end as null here, whereas the variants
        // that fill a buffer go through TextOf and treat them as empty text.
        auto text = a ? a->AsText() : std::nullopt;
        return text ? KeepText(std::move(*text)) : nullptr;
    });
}

// CopyText is given no capacity, so the buffer must be large enough beforehand.
// ZIREV_GetStringLength measures the same TextOf result; ZIREV_GetStringPN takes a capacity
// instead.
int32_t ZIREV_GetStringP(int32_t element, const char *name, char *text) {
    return Guard<int32_t>(0, [&] { return CopyText(TextOf(FindAttribute(element, name)), text); });
}

int32_t ZIREV_GetStringPN(int32_t element, const char *name, char *text, int32_t capacity) {
    return Guard<int32_t>(0, [&] { return CopyTextBounded(TextOf(FindAttribute(element, name)), text, capacity); });
}

int32_t ZIREV_GetStringLength(int32_t element, const char *name) {
    return Guard<int32_t>(0, [&] { return LengthOf(TextOf(FindAttribute(element, name))); });
}

// Gives the size a buffer needs for ZIREV_GetBinData, as both look at the same raw data; an
// attribute changed in between has to be measured again.
int32_t ZIREV_GetBinDataLength(int32_t element, const char *name) {
    return Guard<int32_t>(0, [&] { return BinaryLength(FindAttribute(element, name)); });
}

int32_t ZIREV_GetBinData(int32_t element, const char *name, void *buffer) {
    return Guard<int32_t>(0, [&] { return CopyBinary(FindAttribute(element, name), buffer); });
}

int32_t ZIREV_GetBinDataN(int32_t element, const char *name, void *buffer, int32_t capacity) {
    return Guard<int32_t>(0, [&] { return CopyBinaryBounded(FindAttribute(element, name), buffer, capacity); });
}

// Setting by name creates the attribute when the element does not have it yet; the setters by
// handle further down need an existing one.
int32_t ZIREV_SetInt(int32_t element, const char *name, int32_t value) {
    return Guard<int32_t>(0, [&] {
        AttributeToSet(element, name).SetInt(value);
        return 1;
    });
}

int32_t ZIREV_SetDouble(int32_t element, const char *name, double value) {
    return Guard<int32_t>(0, [&] {
        AttributeToSet(element, name).SetDouble(value);
        return 1;
    });
}

int32_t ZIREV_SetString(int32_t element, const char *name, const char *value) {
    return Guard<int32_t>(0, [&] {
        // A null text is stored as the empty text, so the old value never survives a set.
        AttributeToSet(element, name).SetText(value ? value : "");
        return 1;
    });
}

int32_t ZIREV_SetBinData(int32_t element, const char *name, int32_t count, const void *data, int32_t /*flag*/) {
    return Guard<int32_t>(0, [&] {
        // The bytes are checked and copied before AttributeToSet runs. The other way round, a
        // negative count or a missing buffer would leave a new attribute without its data on the
        // element.
        std::string bytes = BytesFrom(count, data);
        AttributeToSet(element, name).SetBinary(std::move(bytes));
        return 1;
    });
}

int32_t ZIREV_DeleteAttr(int32_t element, const char *name) {
    return Guard<int32_t>(0, [&] {
        Element &e = RequireElement(element);
        Attribute *a = e.FindAttribute(RequireText(name, "attribute name"));
        // Deleting an attribute that does not exist counts as an error, unlike reading one.
        if (!a)
            throw DocError(ZIREV_ERR_MISSING, "the element has no attribute \"" + std::string(name) + "\"");
        // Unregistered first, while the reference is still good; after the erase the registry
        // would be left with an entry for a removed attribute. The attributes behind it move up
        // one place but keep their handles.
        Registry::Instance().UnregisterAttribute(*a);
        e.attributes.erase(e.attributes.begin() + static_cast<std::ptrdiff_t>(e.AttributeIndex(*a)));
        return 1;
    });
}

int32_t ZIREV_StoreFileInAttr(int32_t element, const char *name, const char *fileName, int32_t /*option*/) {
    return Guard<int32_t>(0, [&] {
        // Element and name are checked ahead of the file, so a wrong argument is reported without
        // reading a possibly large file.
        RequireElement(element);
        RequireText(name, "attribute name");
        const std::string file = AbsoluteFileName(RequireText(fileName, "file name"));
        // Read completely before the attribute is looked up or created, so a file that cannot be
        // read leaves the element as it was.
        std::string bytes = ReadWholeFile(plat::Cp1252ToUtf8(file), file);
        AttributeToSet(element, name).SetBinary(std::move(bytes));
        return 1;
    });
}

int32_t ZIREV_LoadFileFromAttr(int32_t element, const char *name, const char *fileName) {
    return Guard<int32_t>(0, [&] {
        RequireElement(element);
        const std::string attrName = RequireText(name, "attribute name");
        const std::string file = AbsoluteFileName(RequireText(fileName, "file name"));
        const Attribute *a = FindAttribute(element, name);
        // Text and number attributes are refused, not converted. The check stands before the
        // write, so an existing file of that name keeps its content when there is nothing to
        // store.
        if (!a || !a->Binary())
            throw DocError(ZIREV_ERR_MISSING,
                           "the attribute \"" + attrName + "\" holds no raw data; " + file + " was not written");
        WriteFileAtomically(plat::Cp1252ToUtf8(file), *a->Binary(), file);
        return 1;
    });
}

// ---- by handle ----

int32_t ZIREV_GetFirstAttrHandle(int32_t element) {
    // Starts a walk in the order of the element's list; 0 means an unknown element or one without
    // attributes.
    return Guard<int32_t>(0, [&] {
        const Element *e = Registry::Instance().FindElement(element);
        return (e && !e->attributes.empty()) ? e->attributes.front()->handle : 0;
    });
}

int32_t ZIREV_GetNextAttrHandle(int32_t attr) {
    return Guard<int32_t>(0, [&] {
        const Attribute *a = ByHandle(attr);
        if (!a || !a->owner)
            return 0;
        // The position is looked up anew on each call. With three attributes, the one at index 0
        // leads to index 1, and the one at index 2 gives next = 3, which ends the walk with 0. A
        // loop that deletes attributes must fetch the next handle before it deletes the current
        // one.
        const size_t next = a->owner->AttributeIndex(*a) + 1;
        return next < a->owner->attributes.size() ? a->owner->attributes[next]->handle : 0;
    });
}

int32_t ZIREV_GetAttrNameByHandleP(int32_t attr, char *name) {
    return Guard<int32_t>(0, [&] {
        const Attribute *a = ByHandle(attr);
        // An unknown handle goes to CopyText as an empty name and is not reported as an error.
        return CopyText(a ? a->Name() : std::string(), name);
    });
}

int32_t ZIREV_GetAttrNameByHandlePN(int32_t attr, char *name, int32_t capacity) {
    return Guard<int32_t>(0, [&] {
        const Attribute *a = ByHandle(attr);
        return CopyTextBounded(a ? a->Name() : std::string(), name, capacity);
    });
}

int32_t ZIREV_GetAttrNameByHandleLength(int32_t attr) {
    return Guard<int32_t>(0, [&] {
        const Attribute *a = ByHandle(attr);
        return a ? LengthOf(a->Name()) : 0;
    });
}

int32_t ZIREV_GetAttrTypeByHandle(int32_t attr) {
    return Guard<int32_t>(ZIREV_TYPE_NONE, [&] {
        const Attribute *a = ByHandle(attr);
        return a ? static_cast<int32_t>(a->Type()) : ZIREV_TYPE_NONE;
    });
}

int32_t ZIREV_GetIntByHandle(int32_t attr) {
    return Guard<int32_t>(0, [&] {
        const Attribute *a = ByHandle(attr);
        return a ? a->AsInt() : 0;
    });
}

int32_t ZIREV_GetDoubleByHandleP(int32_t attr, double *value) {
    // Cleared up front for the same reason as in ZIREV_GetDoubleP.
    if (value)
        *value = 0.0;
    return Guard<int32_t>(0, [&] {
        const Attribute *a = ByHandle(attr);
        if (value)
            *value = a ? a->AsDouble() : 0.0;
        return a ? 1 : 0;
    });
}

// Shares TextOf and CopyText with ZIREV_GetStringP, so both ways to an attribute give the same
// text and ask the same of the buffer.
int32_t ZIREV_GetStringByHandleP(int32_t attr, char *text) {
    return Guard<int32_t>(0, [&] { return CopyText(TextOf(ByHandle(attr)), text); });
}

int32_t ZIREV_GetStringByHandlePN(int32_t attr, char *text, int32_t capacity) {
    return Guard<int32_t>(0, [&] { return CopyTextBounded(TextOf(ByHandle(attr)), text, capacity); });
}

int32_t ZIREV_GetStringByHandleLength(int32_t attr) {
    return Guard<int32_t>(0, [&] { return LengthOf(TextOf(ByHandle(attr))); });
}

int32_t ZIREV_GetBinDataLengthByHandle(int32_t attr) {
    return Guard<int32_t>(0, [&] { return BinaryLength(ByHandle(attr)); });
}

int32_t ZIREV_GetBinDataByHandle(int32_t attr, void *buffer) {
    return Guard<int32_t>(0, [&] { return CopyBinary(ByHandle(attr), buffer); });
}

int32_t ZIREV_GetBinDataByHandleN(int32_t attr, void *buffer, int32_t capacity) {
    return Guard<int32_t>(0, [&] { return CopyBinaryBounded(ByHandle(attr), buffer, capacity); });
}

int32_t ZIREV_SetAttrNameByHandle(int32_t attr, const char *name) {
    return Guard<int32_t>(0, [&] {
        Attribute &a = RequireAttribute(attr);
        std::string newName = RequireText(name, "attribute name");
        // Keeps names unique within an element, which the lookups by name rely on. With attributes
        // "b" and "h", renaming "b" to "h" throws, while renaming "b" to "b" finds the attribute
        // itself and passes. An attribute without an owner has no siblings to compare with.
        const Attribute *other = a.owner ? a.owner->FindAttribute(newName) : nullptr;
        if (other && other != &a)
            throw DocError(ZIREV_ERR_ARGUMENT, "the element already has an attribute \"" + newName + "\"");
        a.Rename(std::move(newName));
        return 1;
    });
}

int32_t ZIREV_SetIntByHandle(int32_t attr, int32_t value) {
    return Guard<int32_t>(0, [&] {
        RequireAttribute(attr).SetInt(value);
        return 1;
    });
}

int32_t ZIREV_SetDoubleByHandle(int32_t attr, double value) {
    return Guard<int32_t>(0, [&] {
        RequireAttribute(attr).SetDouble(value);
        return 1;
    });
}

int32_t ZIREV_SetStringByHandle(int32_t attr, const char *value) {
    return Guard<int32_t>(0, [&] {
        // A null text is stored as the empty text, as in ZIREV_SetString.
        RequireAttribute(attr).SetText(value ? value : "");
        return 1;
    });
}

int32_t ZIREV_SetBinDataByHandle(int32_t attr, int32_t count, const void *data, int32_t /*flag*/) {
    return Guard<int32_t>(0, [&] {
        Attribute &a = RequireAttribute(attr);
        // BytesFrom throws before SetBinary is entered, so bad data leaves the old value in place.
        a.SetBinary(BytesFrom(count, data));
        return 1;
    });
}

} // extern "C"
