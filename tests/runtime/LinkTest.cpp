/*
 * Feeds link texts to SimpleXLink and checks how each is split into document, locator name and
 * value, reference, state and file parts. The first test runs a table of forms, well formed and
 * broken, through a new link each time. The second takes one link through repeated sets, a failed
 * traversal and a clear, so its checks depend on their order.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/SimpleXLink.h"

namespace {

// Keeps a null result distinct from an empty one, and compares contents instead of pointers.
std::string text(const char* value) { return value ? value : "<null>"; }

TEST(SimpleXLink, LocatorFormsAndStates) {
    struct Case {
        const char* href;
        // The master path is this up to and including its last separator: "/m/Main.xml" gives
        // "/m/", while a bare name or null gives an empty text.
        const char* location;
        // The reference joins name and value with "=", writing xmi.id as anid and xmi.uuid as
        // uuid; xmi.label stays as it is.
        const char* master, *document, *name, *value, *reference;
        // Pending in the rows that yield a non-empty value, cleared in the others.
        SimpleXLink::linkState state;
        // For "a/b/O.x.xml" the item is "O.x", as only the last extension goes, and the offset is
        // "a/b", without the closing separator.
        const char* item, *offset;
    } cases[] = {
        {"Other.xml|id.1", "C:\\m\\Main.xml", "C:\\m\\", "Other.xml", "xmi.id", "id.1", "anid=id.1",
         SimpleXLink::linkPending, "Other", ""},
        {"sub\\Other.xml#.//[@xmi.uuid= u-7 ]", "/m/Main.xml", "/m/", "sub\\Other.xml", "xmi.uuid", "u-7",
         "uuid=u-7", SimpleXLink::linkPending, "Other", "sub"},
        // Quotes and blanks around the value are not part of it.
        {"a/b/O.x.xml|  .//[@ xmi.id ='id.1']", nullptr, "", "a/b/O.x.xml", "xmi.id", "id.1", "anid=id.1",
         SimpleXLink::linkPending, "O.x", "a/b"},
        // A document named by a bare file name lies in the current folder.
        {"O.xml|.//[@xmi.id=\"q\"]", "main.xml", "", "O.xml", "xmi.id", "q", "anid=q", SimpleXLink::linkPending, "O",
         ""},
        {"O.xml|.//[@xmi.id='unclosed", "", "", "O.xml", "xmi.id", "'unclosed", "anid='unclosed",
         SimpleXLink::linkPending, "O", ""},
        {"O.xml|.//[@xmi.label]", "", "", "O.xml", "xmi.label]", "", "xmi.label]=", SimpleXLink::linkCleared, "O",
         ""},
        {"O.xml|descendant(1,#element,xmi.label,Top)", "", "", "O.xml", "xmi.label", "Top", "xmi.label=Top",
         SimpleXLink::linkPending, "O", ""},
        {"O.xml|descendant( 1 , #element , xmi.uuid , 'u9' )", "", "", "O.xml", "xmi.uuid", "u9", "uuid=u9",
         SimpleXLink::linkPending, "O", ""},
        {"O.xml|descendant(2,#element,xmi.label,Top)", "", "", "O.xml", "", "", "=", SimpleXLink::linkCleared, "O",
         ""},
        {"O.xml|descendant(1,#element,xmi.label,Top", "", "", "O.xml", "xmi.label", "", "xmi.label=",
         SimpleXLink::linkCleared, "O", ""},
        {"O.xml|descendant", "", "", "O.xml", "", "", "=", SimpleXLink::linkCleared, "O", ""},
        {"Other.xml", "/m/Main.xml", "/m/", "Other.xml", nullptr, nullptr, "anid=Other.xml",
         SimpleXLink::linkCleared, "Other", ""},
        {"dir/Other|x|y", "", "", "dir/Other", "xmi.id", "x|y", "anid=x|y", SimpleXLink::linkPending, "Other",
         "dir"},
    };
    for (const Case& c : cases) {
        SimpleXLink link;
        EXPECT_EQ(link.getState(), SimpleXLink::linkNone);
        link.set(c.href, c.location);
        SCOPED_TRACE(c.href);
        EXPECT_EQ(text(link.getMasterPath()), text(c.master));
        EXPECT_EQ(text(link.getURL()), text(c.document));
        EXPECT_EQ(text(link.getLocatorName()), text(c.name));
        EXPECT_EQ(text(link.getLocatorValue()), text(c.value));
        EXPECT_EQ(text(link.getReference()), text(c.reference));
        EXPECT_EQ(link.getState(), c.state);
        EXPECT_EQ(text(link.getItemName()), text(c.item));
        EXPECT_EQ(text(link.getOffset()), text(c.offset));
    }
}

TEST(SimpleXLink, UuidClearAndTraversal) {
    SimpleXLink link;
    EXPECT_EQ(link.getItemName(), nullptr);
    link.set("O.xml|.//[@xmi.uuid=u1]", nullptr);
    EXPECT_STREQ(link.getReferenceUUID(), "u1");
    // The second set must not leave the earlier "u1" behind.
    link.set("O.xml|id1", nullptr);
    EXPECT_STREQ(link.getReferenceUUID(), "");
    EXPECT_STREQ(link.getItemName(), "O");
    EXPECT_STREQ(link.getHref(), "O.xml|id1");  // as set, to be written back

    // Starts as true so that the check below proves traverse wrote false.
    bool found = true;
    EXPECT_FALSE(link.traverse(found));  // O.xml is no document here
    EXPECT_FALSE(found);
    EXPECT_STREQ(link.getPath(), "O.xml");

    link.clear();
    EXPECT_EQ(link.getState(), SimpleXLink::linkCleared);
    EXPECT_EQ(link.getURL(), nullptr);
    EXPECT_EQ(link.getHref(), nullptr);
    EXPECT_EQ(link.getReference(), nullptr);
    // Unlike the other texts, this one is empty after a clear, not null.
    EXPECT_STREQ(link.getReferenceUUID(), "");
}

}  // namespace
