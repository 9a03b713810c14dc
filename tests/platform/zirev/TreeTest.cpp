// Elements and handles: order, shared names, deletion with the subtree, stale handles, copies.
#include "tests/platform/zirev/ZirevFixture.h"

#include <string>
#include <vector>

namespace {

// Exercises the ZIREV document store through its handle interface, where documents, elements and
// attributes are all plain int32_t values and 0 means nothing was found. The tests build small
// trees under the root that a new document already has, change them, and read them back through
// handles taken earlier. Documents from Create are closed by the fixture's destructor, so a test
// may leave them open. The last error belongs to the call that has just failed, so it is read
// directly after that call.
class Tree : public ZirevFixture {};

// The buffer size goes along with the call; 64 bytes are ample for the short names used here.
std::string NameOf(int32_t element) {
    char name[64];
    ZIREV_GetElementNamePN(element, name, sizeof name);
    return name;
}

// Names of the children of an element in document order.
std::vector<std::string> ChildNames(int32_t parent) {
    // An element without children gives an empty vector, since the first handle is then already 0.
    std::vector<std::string> names;
    for (int32_t c = ZIREV_GetFirstChild(parent); c > 0; c = ZIREV_GetNextChild(c))
        names.push_back(NameOf(c));
    return names;
}

TEST_F(Tree, SiblingsKeepOrderAndMayShareNames) {
    const int32_t root = ZIREV_GetRootElement(Create());
    // ASSERT_GT ends the test at the first child that cannot be added, because the order check
    // below needs all four.
    for (const char *name : {"field", "support", "field", "field"})
        ASSERT_GT(ZIREV_AddChildElement(root, name), 0);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"field", "support", "field", "field"}));

    // First and next of one name skip the others and end with 0.
    int count = 0;
    // Of field, support, field, field the walk visits the first, third and fourth, hence the count
    // of 3. The name is passed again at each step.
    for (int32_t f = ZIREV_FindFirstChild(root, "field"); f > 0; f = ZIREV_FindNextChild(f, "field")) {
        EXPECT_EQ(NameOf(f), "field");
        ++count;
    }
    EXPECT_EQ(count, 3);
    EXPECT_EQ(ZIREV_FindFirstChild(root, "Field"), 0); // names compare exactly
}

TEST_F(Tree, HandlesArePositiveAndDistinctAcrossKinds) {
    const int32_t doc = Create();
    const int32_t root = ZIREV_GetRootElement(doc);
    const int32_t child = ZIREV_AddChildElement(root, "input");
    ZIREV_SetInt(child, "a", 1);
    // The child has one attribute, so the first handle must be that of "a".
    const int32_t attr = ZIREV_GetFirstAttrHandle(child);
    EXPECT_GT(doc, 0);
    EXPECT_GT(root, 0);
    EXPECT_GT(attr, 0);
    EXPECT_NE(doc, root);
    EXPECT_NE(child, attr);
    // A document handle is no element and an attribute handle no element.
    EXPECT_EQ(ZIREV_GetFirstChild(doc), 0);
    // The attribute behind this handle holds 1, so a result of 0 shows that the handle was not
    // resolved to its owner or its value.
    EXPECT_EQ(ZIREV_GetInt(attr, "a"), 0);
    EXPECT_EQ(ZIREV_GetRootElement(root), 0);
}

TEST_F(Tree, DeletingAnElementRemovesItsSubtreeAndItsHandlesGoStale) {
    const int32_t root = ZIREV_GetRootElement(Create());
    const int32_t keep = ZIREV_AddChildElement(root, "keep");
    const int32_t gone = ZIREV_AddChildElement(root, "result");
    const int32_t inner = ZIREV_AddChildElement(gone, "curve");
    ZIREV_SetDouble(inner, "x", 2.5);
    // Handles into the subtree are collected before the deletion, as there is no way to reach them
    // by name afterwards.
    const int32_t attr = ZIREV_GetFirstAttrHandle(inner);

    ASSERT_EQ(ZIREV_DeleteElement(gone), 1);
    EXPECT_EQ(ChildNames(root), std::vector<std::string>{"keep"});
    // The deleted element was the next sibling of "keep", which must now be the last child.
    EXPECT_EQ(ZIREV_GetNextChild(keep), 0);
    // Every handle of the subtree finds nothing now, and a new element never takes an old handle.
    EXPECT_EQ(ZIREV_GetDouble(inner, "x"), 0.0);
    EXPECT_EQ(ZIREV_GetAttrTypeByHandle(attr), ZIREV_TYPE_NONE);
    EXPECT_EQ(ZIREV_GetElementNameLength(gone), 0);
    // Adding below a stale parent must fail with the handle error, which the next line reads
    // before another call is made.
    EXPECT_EQ(ZIREV_AddChildElement(inner, "x"), 0);
    EXPECT_EQ(ZIREV_GetLastError(), ZIREV_ERR_HANDLE);
    EXPECT_EQ(ZIREV_DeleteElement(gone), 0);
    // Same parent and same name as the deleted element: the likeliest case for an old handle value
    // to turn up again.
    const int32_t fresh = ZIREV_AddChildElement(root, "result");
    EXPECT_NE(fresh, gone);
    EXPECT_NE(fresh, inner);
}

TEST_F(Tree, ClosedDocumentsLeaveOnlyStaleHandles) {
    // Created directly instead of through Create, so the handle does not enter the fixture's list
    // and the test itself does the closing.
    const int32_t doc = ZIREV_CreateDoc(PathOf("closed.xml").c_str());
    const int32_t root = ZIREV_GetRootElement(doc);
    ZIREV_SetString(root, "t", "x");
    ASSERT_EQ(ZIREV_CloseDoc(doc), 1);
    EXPECT_EQ(ZIREV_GetRootElement(doc), 0);
    // A missing string is a null pointer, not an empty text, so callers must test it before use.
    EXPECT_EQ(ZIREV_GetString(root, "t"), nullptr);
    EXPECT_EQ(ZIREV_GetCompleteFileName(doc), nullptr);
    EXPECT_EQ(ZIREV_SaveDoc(doc), 0);
    EXPECT_EQ(ZIREV_CloseDoc(doc), 0);
}

TEST_F(Tree, DeletingTheRootLeavesADocumentThatCannotBeSaved) {
    const int32_t doc = Create();
    // Deleting the root succeeds and the document stays open; only its root lookup and saving fail
    // from here on.
    ASSERT_EQ(ZIREV_DeleteElement(ZIREV_GetRootElement(doc)), 1);
    EXPECT_EQ(ZIREV_GetRootElement(doc), 0);
    EXPECT_EQ(ZIREV_SaveDoc(doc), 0);
    // Only this part of the message is compared, so the words around it may change.
    EXPECT_NE(std::string(ZIREV_GetLastErrorString()).find("no root element"), std::string::npos);
}

TEST_F(Tree, FindFirstChildWithAttrComparesTheTextOfAnyChild) {
    const int32_t root = ZIREV_GetRootElement(Create());
    const int32_t a = ZIREV_AddChildElement(root, "folder");
    const int32_t b = ZIREV_AddChildElement(root, "value");
    const int32_t c = ZIREV_AddChildElement(root, "value");
    ZIREV_SetString(a, "desc", "Auflager A");
    ZIREV_SetString(b, "desc", "Auflager B");
    // An integer attribute takes part in the search through its text, so 12 is found below as
    // "12".
    ZIREV_SetInt(c, "desc", 12);
    EXPECT_EQ(ZIREV_FindFirstChildWithAttr(root, "desc", "Auflager B"), b);
    // The match is a "folder" while the other two children are "value": the element name plays no
    // part in the search.
    EXPECT_EQ(ZIREV_FindFirstChildWithAttr(root, "desc", "Auflager A"), a);
    EXPECT_EQ(ZIREV_FindFirstChildWithAttr(root, "desc", "12"), c);
    // The whole text must match. "Auflager" is only the beginning of two stored values and finds
    // neither.
    EXPECT_EQ(ZIREV_FindFirstChildWithAttr(root, "desc", "Auflager"), 0);
    EXPECT_EQ(ZIREV_FindFirstChildWithAttr(root, "desc", nullptr), 0);
}

TEST_F(Tree, CloneCopiesTheSubtreeWithNewHandles) {
    const int32_t root = ZIREV_GetRootElement(Create());
    const int32_t src = ZIREV_AddChildElement(root, "quer");
    ZIREV_SetDouble(src, "b", 30.0);
    ZIREV_AddChildElement(src, "inner");
    // Copying an element into itself ends: the copy is taken before it is attached.
    const int32_t copy = ZIREV_CloneElementTree(src, src);
    ASSERT_GT(copy, 0);
    EXPECT_EQ(ChildNames(src), (std::vector<std::string>{"inner", "quer"}));
    EXPECT_EQ(ChildNames(copy), std::vector<std::string>{"inner"});
    EXPECT_EQ(ZIREV_GetDouble(copy, "b"), 30.0);
    // Changing the copy and then reading the source shows that the two share no attribute values.
    ZIREV_SetDouble(copy, "b", 1.0);
    EXPECT_EQ(ZIREV_GetDouble(src, "b"), 30.0);
}

TEST_F(Tree, RenamingElementsAndAttributes) {
    const int32_t root = ZIREV_GetRootElement(Create());
    const int32_t e = ZIREV_AddChildElement(root, "old");
    ASSERT_EQ(ZIREV_SetElementName(e, "neu"), 1);
    // Renaming keeps the handle: the search by the new name returns the same element.
    EXPECT_EQ(ZIREV_FindFirstChild(root, "neu"), e);
    ZIREV_SetInt(e, "a", 1);
    ZIREV_SetInt(e, "b", 2);
    const int32_t a = ZIREV_GetFirstAttrHandle(e);
    EXPECT_EQ(ZIREV_SetAttrNameByHandle(a, "b"), 0); // would give two attributes of one name
    EXPECT_EQ(ZIREV_GetLastError(), ZIREV_ERR_ARGUMENT);
    ASSERT_EQ(ZIREV_SetAttrNameByHandle(a, "c"), 1);
    // The value 1 moved along with the attribute to its new name, and the old name finds nothing.
    EXPECT_EQ(ZIREV_GetInt(e, "c"), 1);
    EXPECT_EQ(ZIREV_GetType(e, "a"), ZIREV_TYPE_NONE);
}

TEST_F(Tree, AttributeHandlesWalkInOrderAndZeroFindsNothing) {
    const int32_t e = ZIREV_AddChildElement(ZIREV_GetRootElement(Create()), "rfData");
    ZIREV_SetInt(e, "n1", 1);
    ZIREV_SetString(e, "n2", "x");
    ZIREV_SetDouble(e, "n3", 0.5);
    // Appending instead of replacing would give the order n2, n3, n1 in the walk below.
    ZIREV_SetInt(e, "n1", 7); // replaced in place, keeps its position
    std::vector<std::string> names;
    for (int32_t a = ZIREV_GetFirstAttrHandle(e); a > 0; a = ZIREV_GetNextAttrHandle(a)) {
        // The call takes no buffer size, so the array must be large enough for the longest name
        // plus its terminator.
        char name[32];
        ZIREV_GetAttrNameByHandleP(a, name);
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"n1", "n2", "n3"}));
    EXPECT_EQ(ZIREV_GetIntByHandle(ZIREV_GetFirstAttrHandle(e)), 7);

    // Readers walk a fixed number of positions past the end: handle 0 must be harmless and clear the name.
    char name[32] = "stale";
    EXPECT_EQ(ZIREV_GetNextAttrHandle(0), 0);
    EXPECT_EQ(ZIREV_GetAttrNameByHandleP(0, name), 0);
    EXPECT_STREQ(name, "");
    unsigned char buf[4] = {1, 2, 3, 4};
    EXPECT_EQ(ZIREV_GetBinDataByHandle(0, buf), 0);
    // Unlike the name, which is cleared, the binary buffer keeps its first byte when the handle
    // finds nothing.
    EXPECT_EQ(buf[0], 1);
}

TEST_F(Tree, DeleteAttrRemovesOnlyThatAttribute) {
    const int32_t e = ZIREV_AddChildElement(ZIREV_GetRootElement(Create()), "x");
    ZIREV_SetInt(e, "a", 1);
    ZIREV_SetInt(e, "b", 2);
    const int32_t a = ZIREV_GetFirstAttrHandle(e);
    ASSERT_EQ(ZIREV_DeleteAttr(e, "a"), 1);
    EXPECT_EQ(ZIREV_GetType(e, "a"), ZIREV_TYPE_NONE);
    // The attribute held 1, so 0 shows that its handle went stale with the deletion.
    EXPECT_EQ(ZIREV_GetIntByHandle(a), 0);
    EXPECT_EQ(ZIREV_GetInt(e, "b"), 2);
    EXPECT_EQ(ZIREV_DeleteAttr(e, "a"), 0);
    // The element is still valid, so the second deletion reports a missing attribute and not a bad
    // handle.
    EXPECT_EQ(ZIREV_GetLastError(), ZIREV_ERR_MISSING);
}

TEST_F(Tree, NestingIsLimited) {
    int32_t e = ZIREV_GetRootElement(Create());
    // The root counts as depth 0, so ZIREV_MAX_DEPTH elements fit below it and the next one is
    // refused. Assigning e inside the assertion makes each pass go one level deeper.
    for (int depth = 1; depth <= ZIREV_MAX_DEPTH; ++depth)
        ASSERT_GT(e = ZIREV_AddChildElement(e, "n"), 0) << depth;
    EXPECT_EQ(ZIREV_AddChildElement(e, "n"), 0);
    EXPECT_EQ(ZIREV_GetLastError(), ZIREV_ERR_ARGUMENT);
}

TEST_F(Tree, MakeValidElementName) {
    // Each character that is not allowed becomes one underscore: in "My [kNm]" the space and the
    // opening bracket give two, the closing bracket one. A leading digit or hyphen and the prefix
    // "zirev." are kept behind an added underscore, an empty text becomes a single one, and
    // umlauts stay.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"My [kNm]", "My__kNm_"},
        {"Kombination 1: G+Q", "Kombination_1__G_Q"},
        {"1. Feld", "_1._Feld"},
        {"", "_"},
        {"Größe", "Größe"},
        {"zirev.attr", "_zirev.attr"},
        {"-x", "_-x"},
        {"a:b", "a_b"},
    };
    for (const auto &[text, expected] : cases) {
        EXPECT_EQ(ZIREV_MakeValidElementName(text.c_str()), expected) << text;
        // The length is in bytes without the terminator, so a letter such as ö counts with all
        // bytes of its encoding.
        EXPECT_EQ(ZIREV_MakeValidElementNameLength(text.c_str()), static_cast<int32_t>(expected.size()));
    }
    char small[4];
    // Four bytes hold three characters and the terminator; the result counts the characters
    // written, not the six of the full name.
    EXPECT_EQ(ZIREV_MakeValidElementNamePN("abcdef", small, sizeof small), 3);
    EXPECT_STREQ(small, "abc");
}

} // namespace

namespace {

TEST_F(Tree, ParentOfAChildIsItsHolderAndTheRootHasNone) {
    const int32_t doc = Create();
    const int32_t root = ZIREV_GetRootElement(doc);
    const int32_t input = ZIREV_AddChildElement(root, "input");
    const int32_t rf = ZIREV_AddChildElement(input, "rfData");
    ZIREV_SetInt(rf, "a", 1);
    EXPECT_EQ(ZIREV_GetParentElement(rf), input);
    EXPECT_EQ(ZIREV_GetParentElement(input), root);
    // The root's parent is 0 and not the document handle, so a walk upwards ends here.
    EXPECT_EQ(ZIREV_GetParentElement(root), 0);
    // A document, an attribute, a deleted element and no handle at all are no elements.
    EXPECT_EQ(ZIREV_GetParentElement(doc), 0);
    EXPECT_EQ(ZIREV_GetParentElement(ZIREV_GetFirstAttrHandle(rf)), 0);
    EXPECT_EQ(ZIREV_GetParentElement(0), 0);
    EXPECT_EQ(ZIREV_GetParentElement(-7), 0);
    ZIREV_DeleteElement(input);
    // Only "input" was deleted by name of its handle, but rf lay below it and went with it.
    EXPECT_EQ(ZIREV_GetParentElement(rf), 0);
}

} // namespace
