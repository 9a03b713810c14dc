#pragma once
// A named element: ordered attributes with unique names and ordered children whose names may repeat.
#include "platform/zirev/Attribute.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zirev {

class Element {
public:
    explicit Element(std::string name) : name(std::move(name)) {}

    Attribute *FindAttribute(std::string_view attrName) const;
    // The attribute of that name, appended when missing.
    Attribute &AttributeFor(std::string_view attrName);
    size_t AttributeIndex(const Attribute &attr) const;

    // Position among the parent's children.
    size_t IndexInParent() const;
    // 0 for the root.
    int Depth() const;
    // 1 for an element without children.
    int Height() const;

    // Copy of the element and its subtree, without handles.
    std::unique_ptr<Element> Clone() const;

    std::string name;
    int32_t handle = 0;
    Element *parent = nullptr;
    std::vector<std::unique_ptr<Attribute>> attributes;
    std::vector<std::unique_ptr<Element>> children;

private:
    mutable size_t m_indexHint = 0; // last known position in the parent, checked before use
};

} // namespace zirev
