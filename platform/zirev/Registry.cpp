/*
 * Owns the open documents and maps handles to the nodes inside them. The document map holds the
 * ownership, while the element and attribute maps hold plain pointers into the trees, so a node
 * must be unregistered before it is destroyed. Documents, elements and attributes draw from one
 * counter, hence a number in use names one object of one kind. Callers hold the lock; nothing here
 * takes it.
 */
#include "platform/zirev/Registry.h"

#include <limits>

namespace zirev {

Registry &Registry::Instance() {
    static Registry registry;
    return registry;
}

int32_t Registry::NextHandle() {
    // After two billion handles the counter starts again and skips those still in use.
    for (;;) {
        // The maximum itself is not issued, which keeps the increment below from overflowing.
        // Restarting at 1 leaves 0 free to mean "no handle".
        if (m_next == std::numeric_limits<int32_t>::max())
            m_next = 1;
        const int32_t h = m_next++;
        if (!InUse(h))
            return h;
    }
}

bool Registry::InUse(int32_t handle) const {
    return m_documents.count(handle) || m_elements.count(handle) || m_attributes.count(handle);
}

Document &Registry::Add(std::unique_ptr<Document> doc) {
    doc->handle = NextHandle();
    // Handles run in tree order: in a fresh registry the document gets 1, its root 2, the root's
    // two attributes 3 and 4, and its first child 5.
    if (doc->root)
        RegisterTree(*doc->root);
    // Taken before the move, which leaves doc null.
    Document &ref = *doc;
    m_documents.emplace(doc->handle, std::move(doc));
    return ref;
}

void Registry::Close(int32_t docHandle) {
    const auto it = m_documents.find(docHandle);
    // An unknown or already closed handle is ignored.
    if (it == m_documents.end())
        return;
    // Must come before the erase, which destroys the tree and would leave dangling pointers in the
    // other two maps.
    if (it->second->root)
        UnregisterTree(*it->second->root);
    m_documents.erase(it);
}

Document *Registry::FindDocument(int32_t handle) const {
    const auto it = m_documents.find(handle);
    return it == m_documents.end() ? nullptr : it->second.get();
}

Element *Registry::FindElement(int32_t handle) const {
    const auto it = m_elements.find(handle);
    return it == m_elements.end() ? nullptr : it->second;
}

Attribute *Registry::FindAttribute(int32_t handle) const {
    const auto it = m_attributes.find(handle);
    return it == m_attributes.end() ? nullptr : it->second;
}

Document *Registry::DocumentOfRoot(const Element &root) const {
    // Compares addresses, so an element below the root gives null.
    for (const auto &[handle, doc] : m_documents)
        if (doc->root.get() == &root)
            return doc.get();
    return nullptr;
}

// Also sets the owner and parent links again. The subtree must not be registered yet: its old
// handles would stay in the maps.
void Registry::RegisterTree(Element &element) {
    element.handle = NextHandle();
    m_elements.emplace(element.handle, &element);
    for (auto &a : element.attributes) {
        a->owner = &element;
        RegisterAttribute(*a);
    }
    for (auto &c : element.children) {
        c->parent = &element;
        RegisterTree(*c);
    }
}

void Registry::UnregisterTree(Element &element) {
    // Erase first, as the handle is the key. For a node with handle 0 this finds nothing, since 0
    // is not issued.
    m_elements.erase(element.handle);
    element.handle = 0;
    for (auto &a : element.attributes)
        UnregisterAttribute(*a);
    for (auto &c : element.children)
        UnregisterTree(*c);
}

void Registry::RegisterAttribute(Attribute &attr) {
    attr.handle = NextHandle();
    m_attributes.emplace(attr.handle, &attr);
}

void Registry::UnregisterAttribute(Attribute &attr) {
    m_attributes.erase(attr.handle);
    attr.handle = 0;
}

} // namespace zirev
