/*
 * Searches, measures and copies the element tree. Parents own their children and attributes
 * through unique_ptr, while the parent and owner links are plain back pointers that must be set
 * whenever a node is attached. Handles are not issued here: new and cloned nodes carry 0 until the
 * registry registers them.
 */
#include "platform/zirev/Element.h"

#include <algorithm>

namespace zirev {

Attribute *Element::FindAttribute(std::string_view attrName) const {
    for (const auto &a : attributes)
        if (a->Name() == attrName)
            return a.get();
    return nullptr;
}

Attribute &Element::AttributeFor(std::string_view attrName) {
    if (Attribute *a = FindAttribute(attrName))
        return *a;
    attributes.push_back(std::make_unique<Attribute>(std::string(attrName)));
    attributes.back()->owner = this;
    return *attributes.back();
}

size_t Element::AttributeIndex(const Attribute &attr) const {
    for (size_t i = 0; i < attributes.size(); ++i)
        if (attributes[i].get() == &attr)
            return i;
    // The size stands for "not found"; check for it before using the result as an index.
    return attributes.size();
}

size_t Element::IndexInParent() const {
    if (!parent)
        return 0;
    const auto &siblings = parent->children;
    // The hint may be stale after siblings were inserted or removed, so its range is tested first
    // and then the identity of the element found there.
    if (m_indexHint < siblings.size() && siblings[m_indexHint].get() == this)
        return m_indexHint;
    for (size_t i = 0; i < siblings.size(); ++i) {
        // Refresh the hints of the siblings on the way, so a walk over all siblings stays linear.
        siblings[i]->m_indexHint = i;
        if (siblings[i].get() == this)
            return i;
    }
    return siblings.size();
}

int Element::Depth() const {
    int depth = 0;
    for (const Element *e = parent; e; e = e->parent)
        ++depth;
    return depth;
}

int Element::Height() const {
    int height = 0;
    for (const auto &c : children)
        height = std::max(height, c->Height());
    // A leaf skips the loop and gets 1; a parent with one leaf gets 2.
    return height + 1;
}

std::unique_ptr<Element> Element::Clone() const {
    auto copy = std::make_unique<Element>(name);
    for (const auto &a : attributes) {
        copy->attributes.push_back(std::make_unique<Attribute>(*a));
        // Copying the attribute also copied its handle and owner, which belong to the original.
        copy->attributes.back()->handle = 0;
        copy->attributes.back()->owner = copy.get();
    }
    for (const auto &c : children) {
        copy->children.push_back(c->Clone());
        copy->children.back()->parent = copy.get();
    }
    // The top of the copy has no parent; the caller attaches it.
    return copy;
}

} // namespace zirev
