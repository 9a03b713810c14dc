// C API: elements, their names, children and copies.
#include "platform/zirev/ApiSupport.h"
#include "platform/zirev/ValueText.h"

using namespace zirev;

namespace {

// Returns a reference, so the empty name for an unknown element must be a static object; a local
// one would be gone before the caller reads it.
const std::string &NameOf(int32_t element) {
    static const std::string none;
    const Element *e = Registry::Instance().FindElement(element);
    return e ? e->name : none;
}

// The first child at or after index whose name matches; 0 when none.
int32_t FindChildFrom(const Element &parent, size_t index, const char *name) {
    // A null name matches every child. An index at or past the end skips the loop and gives 0.
    for (size_t i = index; i < parent.children.size(); ++i)
        if (!name || parent.children[i]->name == name)
            return parent.children[i]->handle;
    return 0;
}

int32_t NextSibling(int32_t element, const char *name) {
    const Element *e = Registry::Instance().FindElement(element);
    if (!e || !e->parent)
        return 0;
    // Starts one place behind the element itself. Of three children, the one at index 1 starts the
    // search at 2; the last starts it at 3 and gets 0. A root has no parent and so no siblings.
    return FindChildFrom(*e->parent, e->IndexInParent() + 1, name);
}

// A depth equal to ZIREV_MAX_DEPTH still passes; the first level beyond it throws.
void CheckDepth(int depth) {
    if (depth > ZIREV_MAX_DEPTH)
        throw DocError(ZIREV_ERR_ARGUMENT,
                       "elements may nest at most " + std::to_string(ZIREV_MAX_DEPTH) + " levels below the root");
}

} // namespace

extern "C" {

int32_t ZIREV_GetElementNameP(int32_t element, char *name) {
    return Guard<int32_t>(0, [&] { return CopyText(NameOf(element), name); });
}

int32_t ZIREV_GetElementNamePN(int32_t element, char *name, int32_t capacity) {
    return Guard<int32_t>(0, [&] { return CopyTextBounded(NameOf(element), name, capacity); });
}

int32_t ZIREV_GetElementNameLength(int32_t element) {
    return Guard<int32_t>(0, [&] { return LengthOf(NameOf(element)); });
}

int32_t ZIREV_SetElementName(int32_t element, const char *name) {
    return Guard<int32_t>(0, [&] {
        RequireElement(element).name = RequireText(name, "element name");
        return 1;
    });
}

int32_t ZIREV_GetFirstChild(int32_t element) {
    return Guard<int32_t>(0, [&] {
        const Element *e = Registry::Instance().FindElement(element);
        return e ? FindChildFrom(*e, 0, nullptr) : 0;
    });
}

int32_t ZIREV_GetNextChild(int32_t element) {
    return Guard<int32_t>(0, [&] { return NextSibling(element, nullptr); });
}

int32_t ZIREV_FindFirstChild(int32_t element, const char *name) {
    return Guard<int32_t>(0, [&] {
        const Element *e = Registry::Instance().FindElement(element);
        // A null name is caught here, because FindChildFrom would take it as a match for any
        // child.
        return (e && name) ? FindChildFrom(*e, 0, name) : 0;
    });
}

int32_t ZIREV_FindNextChild(int32_t element, const char *name) {
    return Guard<int32_t>(0, [&] { return name ? NextSibling(element, name) : 0; });
}

int32_t ZIREV_FindFirstChildWithAttr(int32_t element, const char *attrName, const char *text) {
    return Guard<int32_t>(0, [&] {
        const Element *e = Registry::Instance().FindElement(element);
        if (!e || !attrName || !text)
            return 0;
        // Looks at direct children, not deeper ones, and compares the text form of the value
        // exactly, with case. The first match in child order wins; a child whose attribute has no
        // text form is passed over.
        for (const auto &c : e->children) {
            const Attribute *a = c->FindAttribute(attrName);
            if (!a)
                continue;
            const auto value = a->AsText();
            if (value && *value == text)
                return c->handle;
        }
        return 0;
    });
}

int32_t ZIREV_GetParentElement(int32_t element) {
    return Guard<int32_t>(0, [&] {
        const Element *e = Registry::Instance().FindElement(element);
        // A root element and an unknown handle both give 0.
        return (e && e->parent) ? e->parent->handle : 0;
    });
}

int32_t ZIREV_AddChildElement(int32_t parent, const char *name) {
    return Guard<int32_t>(0, [&] {
        Element &p = RequireElement(parent);
        auto child = std::make_unique<Element>(RequireText(name, "element name"));
        // Checked before the child is attached. When it throws, the unique_ptr frees the child and
        // the parent is unchanged.
        CheckDepth(p.Depth() + 1);
        child->parent = &p;
        p.children.push_back(std::move(child));
        // Registered once it is in its place in the tree; the handle returned below is read after
        // this step.
        Registry::Instance().RegisterTree(*p.children.back());
        return p.children.back()->handle;
    });
}

int32_t ZIREV_DeleteElement(int32_t element) {
    return Guard<int32_t>(0, [&] {
        Element &e = RequireElement(element);
        Registry &registry = Registry::Instance();
        // The whole subtree leaves the registry while its elements still exist. The erase or reset
        // below destroys them, and e must not be used after that.
        registry.UnregisterTree(e);
        if (e.parent) {
            auto &siblings = e.parent->children;
            siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(e.IndexInParent()));
        } else if (Document *d = registry.DocumentOfRoot(e)) {
            // Deleting the root leaves the document open but empty: ZIREV_GetRootElement then
            // gives 0 and saving throws until it is closed.
            d->root.reset();
        }
        return 1;
    });
}

int32_t ZIREV_CloneElementTree(int32_t source, int32_t target) {
    return Guard<int32_t>(0, [&] {
        const Element &s = RequireElement(source);
        Element &t = RequireElement(target);
        // Tests the level the deepest copied element would reach: a target at depth 3 and a source
        // of height 2 are checked as 5. Source and target may belong to different documents, since
        // both are found by handle alone.
        CheckDepth(t.Depth() + s.Height());
        auto copy = s.Clone(); // made before it is attached, so copying into its own subtree ends
        copy->parent = &t;
        t.children.push_back(std::move(copy));
        Registry::Instance().RegisterTree(*t.children.back());
        return t.children.back()->handle;
    });
}

const char *ZIREV_MakeValidElementName(const char *text) {
    // The fallback is "_" and not null, so a caller still gets a usable name when the call fails.
    // A null text is treated as empty.
    return Guard<const char *>("_", [&] { return KeepText(MakeValidElementName(text ? text : "")); });
}

int32_t ZIREV_MakeValidElementNameP(const char *text, char *name) {
    return Guard<int32_t>(0, [&] { return CopyText(MakeValidElementName(text ? text : ""), name); });
}

int32_t ZIREV_MakeValidElementNamePN(const char *text, char *name, int32_t capacity) {
    return Guard<int32_t>(0, [&] { return CopyTextBounded(MakeValidElementName(text ? text : ""), name, capacity); });
}

// Runs the same conversion as the copying variants, so the length fits the name they deliver for
// the same text.
int32_t ZIREV_MakeValidElementNameLength(const char *text) {
    return Guard<int32_t>(0, [&] { return LengthOf(MakeValidElementName(text ? text : "")); });
}

} // extern "C"
