// C API: opening, creating, saving and closing documents.
#include "platform/Cp1252.h"
#include "platform/zirev/ApiSupport.h"
#include "platform/zirev/FileIo.h"
#include "platform/zirev/XmlCodec.h"

#include <cstdio>
#include <filesystem>

using namespace zirev;

namespace {

constexpr char kNewRootName[] = "position";

// Shared by both save calls and the element dump. The root can be null, because
// ZIREV_DeleteElement may remove it from an open document. The text is built completely before
// WriteFileAtomically starts, so a failure while serializing leaves the file on disk alone.
void WriteDocument(const Element *root, const std::string &fileName) {
    if (!root)
        throw DocError(ZIREV_ERR_ARGUMENT, fileName + ": the document has no root element");
    WriteFileAtomically(plat::Cp1252ToUtf8(fileName), SerializeDocument(*root), fileName);
}

// Without a root the loop does not run and the start value itself is the answer:
// "cbf29ce484222325".
std::string FingerPrint(const Document &doc) {
    // 64-bit FNV-1a over the saved form: cheap, stable across runs and platforms.
    const std::string bytes = doc.root ? SerializeDocument(*doc.root) : std::string();
    uint64_t h = 0xcbf29ce484222325ULL;
    for (char c : bytes) {
        // The cast matters where char is signed: a byte such as 0xE4 would otherwise be widened as
        // a negative number and flip the upper bits of the hash too.
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    char text[ZIREV_FINGERPRINT_LENGTH + 1];
    // Padded with zeros to 16 digits, so small hashes have the same length;
    // ZIREV_FINGERPRINT_LENGTH must be at least 16 or snprintf cuts the text.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

} // namespace

extern "C" {

int32_t ZIREV_CreateDoc(const char *fileName) {
    return Guard<int32_t>(0, [&] {
        const std::string name = AbsoluteFileName(RequireText(fileName, "file name"));
        // The document starts with just a root element in memory; the file is written by a later
        // save.
        auto doc = std::make_unique<Document>(name, std::make_unique<Element>(kNewRootName));
        return Registry::Instance().Add(std::move(doc)).handle;
    });
}

int32_t ZIREV_OpenDoc(const char *fileName) {
    return Guard<int32_t>(0, [&] {
        const std::string name = AbsoluteFileName(RequireText(fileName, "file name"));
        const std::string path = plat::Cp1252ToUtf8(name);
        const std::string bytes = ReadWholeFile(path, name);
        // Registered only after reading and parsing have succeeded, so a failed open leaves no
        // document behind.
        auto root = ParseDocument(bytes, name, std::filesystem::path(path).parent_path().string());
        return Registry::Instance().Add(std::make_unique<Document>(name, std::move(root))).handle;
    });
}

int32_t ZIREV_SaveDoc(int32_t doc) {
    return Guard<int32_t>(0, [&] {
        Document &d = RequireDocument(doc);
        WriteDocument(d.root.get(), d.FileName());
        return 1;
    });
}

int32_t ZIREV_SaveDocAs(int32_t doc, const char *fileName) {
    return Guard<int32_t>(0, [&] {
        Document &d = RequireDocument(doc);
        const std::string name = AbsoluteFileName(RequireText(fileName, "file name"));
        WriteDocument(d.root.get(), name);
        // The name changes after the write has succeeded. If the write throws, the document stays
        // tied to its old file, and ZIREV_SaveDoc goes on writing there.
        d.SetFileName(name);
        return 1;
    });
}

int32_t ZIREV_CloseDoc(int32_t doc) {
    return Guard<int32_t>(0, [&] {
        // Makes an unknown handle an error before Close is reached.
        RequireDocument(doc);
        Registry::Instance().Close(doc);
        return 1;
    });
}

int32_t ZIREV_GetRootElement(int32_t doc) {
    return Guard<int32_t>(0, [&] {
        const Document *d = Registry::Instance().FindDocument(doc);
        // Also 0 for an open document whose root was deleted.
        return (d && d->root) ? d->root->handle : 0;
    });
}

const char *ZIREV_GetCompleteFileName(int32_t doc) {
    return Guard<const char *>(nullptr, [&]() -> const char * {
        const Document *d = Registry::Instance().FindDocument(doc);
        return d ? KeepText(d->FileName()) : nullptr;
    });
}

int32_t ZIREV_GetCompleteFileNameP(int32_t doc, char *fileName) {
    return Guard<int32_t>(0, [&] {
        const Document *d = Registry::Instance().FindDocument(doc);
        return CopyText(d ? d->FileName() : std::string(), fileName);
    });
}

int32_t ZIREV_GetCompleteFileNamePN(int32_t doc, char *fileName, int32_t capacity) {
    return Guard<int32_t>(0, [&] {
        const Document *d = Registry::Instance().FindDocument(doc);
        return CopyTextBounded(d ? d->FileName() : std::string(), fileName, capacity);
    });
}

// Serializes the document as it stands in memory, so unsaved changes count and each call costs
// about as much as building a save.
int32_t ZIREV_GetFingerPrint(int32_t doc, char *fingerprint) {
    return Guard<int32_t>(0, [&] {
        const Document *d = Registry::Instance().FindDocument(doc);
        return CopyText(d ? FingerPrint(*d) : std::string(), fingerprint);
    });
}

int32_t ZIREV_GetFingerPrintN(int32_t doc, char *fingerprint, int32_t capacity) {
    return Guard<int32_t>(0, [&] {
        const Document *d = Registry::Instance().FindDocument(doc);
        return CopyTextBounded(d ? FingerPrint(*d) : std::string(), fingerprint, capacity);
    });
}

int32_t ZIREV_DumpElementToXml(int32_t element, const char *fileName) {
    return Guard<int32_t>(0, [&] {
        const Element &e = RequireElement(element);
        // The element becomes the root of the written file; its own document keeps its file name.
        WriteDocument(&e, AbsoluteFileName(RequireText(fileName, "file name")));
        return 1;
    });
}

} // extern "C"
