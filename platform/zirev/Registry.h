#pragma once
// The open documents and the handles of their documents, elements and attributes. Handles come from one counter
// and are never reused while the counter lasts, so a stale handle finds nothing. One instance per process; every
// call of the C API holds its lock.
#include "platform/zirev/Document.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace zirev {

class Registry {
public:
    static Registry &Instance();
    std::mutex &Lock() { return m_lock; }

    // Takes the document and issues handles for it and everything in it.
    Document &Add(std::unique_ptr<Document> doc);
    void Close(int32_t docHandle);

    Document *FindDocument(int32_t handle) const;
    Element *FindElement(int32_t handle) const;
    Attribute *FindAttribute(int32_t handle) const;
    // The document whose root the element is, or null.
    Document *DocumentOfRoot(const Element &root) const;

    // Issue and withdraw handles of a subtree or of one attribute.
    void RegisterTree(Element &element);
    void UnregisterTree(Element &element);
    void RegisterAttribute(Attribute &attr);
    void UnregisterAttribute(Attribute &attr);

private:
    int32_t NextHandle();
    bool InUse(int32_t handle) const;

    std::mutex m_lock;
    int32_t m_next = 1;
    std::map<int32_t, std::unique_ptr<Document>> m_documents;
    std::unordered_map<int32_t, Element *> m_elements;
    std::unordered_map<int32_t, Attribute *> m_attributes;
};

} // namespace zirev
