// The id and reference routines that each model library links privately, linked into this
// test too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/ZEL_ReferenceColl.h"
#include "runtime/modelrefs/ModelRefs.h"

// The counter lives as long as the process, so nothing else in this program may draw an anonymous
// id before this test; a second run in the same process would start at "X..4".
TEST(Routines, AnonymousIdsCountFromOne) {
    EXPECT_EQ(modelrefs::makeAnonymousXmiId(), "X..1");
    EXPECT_EQ(modelrefs::makeAnonymousXmiId(), "X..2");
    EXPECT_EQ(modelrefs::makeAnonymousXmiId(), "X..3");
}

// The caller keeps pos between calls: each call continues from it, skips blanks and hands back one
// id with the "anid=" prefix, until false ends the list.
TEST(Routines, IdListTokens) {
    std::vector<std::string> tokens;
    size_t pos = 0;
    std::string token;
    while (modelrefs::nextIdRefToken(u"  a  bb c ", pos, token)) tokens.push_back(token);
    EXPECT_EQ(tokens, (std::vector<std::string>{"anid=a", "anid=bb", "anid=c"}));
    pos = 0;
    EXPECT_FALSE(modelrefs::nextIdRefToken(u"", pos, token));
    EXPECT_FALSE(modelrefs::nextIdRefToken(u"   ", pos, token));
    EXPECT_FALSE(modelrefs::nextIdRefToken(nullptr, pos, token));
    // A position beyond the end of the one-letter list must end the walk instead of reading past
    // the text.
    pos = 99;
    EXPECT_FALSE(modelrefs::nextIdRefToken(u"a", pos, token));

    zel::OwnedText single;
    modelrefs::takeFirstIdRef(u"x y", single);
    EXPECT_STREQ(single.get(), "anid=x");
    // A blank list holds no id, so the earlier "anid=x" stays.
    modelrefs::takeFirstIdRef(u" ", single);
    EXPECT_STREQ(single.get(), "anid=x");
    ZEL_ReferenceColl multi;
    modelrefs::addIdRefs(u"x y", multi);
    EXPECT_EQ(multi.Count(), 2);

    // A long list, as one attribute holds the ids of a whole document, gives every id in order.
    std::u16string list;
    // Each 20th id has two blanks before it. The letter follows i % 26, so the last one, i =
    // 19999, leaves 5 and gives "if".
    for (int i = 0; i < 20000; ++i) list += (i % 20 ? u" i" : u"  i") + std::u16string(1, u'a' + i % 26);
    ZEL_ReferenceColl many;
    modelrefs::addIdRefs(list.c_str(), many);
    ASSERT_EQ(many.Count(), 20000);
    EXPECT_STREQ(many.ItemRef(1), "anid=ia");
    EXPECT_STREQ(many.ItemRef(20000), "anid=if");
}

// Ids narrowed on the stack and those too long or not ASCII give the same tokens.
TEST(Routines, IdListTokensOfEveryShape) {
    const std::u16string longId(300, u'q');
    struct Case {
        std::u16string list;
        std::vector<std::string> tokens;
    } cases[] = {
        {u"\tx\t y", {"anid=x", "anid=y"}},
        {u"caf\u00e9 b", {"anid=caf\xc3\xa9", "anid=b"}},
        {longId + u" z", {"anid=" + std::string(300, 'q'), "anid=z"}},
        {std::u16string(127, u'r'), {"anid=" + std::string(127, 'r')}},
        {std::u16string(128, u's'), {"anid=" + std::string(128, 's')}},
        {u"a\u001ab", {"anid=a'b"}},
    };
    // Each list goes through all three routines, which must agree: the walk gives every token,
    // takeFirstIdRef the first, and addIdRefs as many as the walk. The character U+001A inside an
    // id comes out as an apostrophe.
    for (const Case& c : cases) {
        std::vector<std::string> tokens;
        size_t pos = 0;
        std::string token;
        while (modelrefs::nextIdRefToken(c.list.c_str(), pos, token)) tokens.push_back(token);
        EXPECT_EQ(tokens, c.tokens);
        zel::OwnedText first;
        modelrefs::takeFirstIdRef(c.list.c_str(), first);
        EXPECT_EQ(first.get(), c.tokens.front());
        ZEL_ReferenceColl all;
        modelrefs::addIdRefs(c.list.c_str(), all);
        ASSERT_EQ(all.Count(), static_cast<int32_t>(c.tokens.size()));
        EXPECT_EQ(all.ItemRef(all.Count()), c.tokens.back());
    }
}

// A known prefix counts only in its exact case and with its equals sign: "href=doc.xml|a" is kept,
// while "href", "hrefx" and "Href=a" are taken as ids. Text starting with "http:" becomes a
// "pntr=" reference, but "http" alone is an id.
TEST(Routines, SingleReferenceKeepsOrGainsItsKindPrefix) {
    struct Case {
        const char* text;
        const char* stored;
    } cases[] = {
        {"abc", "anid=abc"},           {"", "anid="},
        {"href=doc.xml|a", "href=doc.xml|a"}, {"uuid=DCE:1", "uuid=DCE:1"},
        {"anid=a", "anid=a"},          {"pntr=p", "pntr=p"},
        {"http://h/x", "pntr=http://h/x"}, {"http:", "pntr=http:"},
        {"http", "anid=http"},         {"href", "anid=href"},
        {"hrefx", "anid=hrefx"},       {"Href=a", "anid=Href=a"},
    };
    for (const Case& c : cases) {
        zel::OwnedText member("old");
        modelrefs::assignReference(member, c.text);
        EXPECT_STREQ(member.get(), c.stored) << c.text;
    }
    zel::OwnedText member("x");
    // Null clears the member, unlike the empty text above, which is stored as "anid=".
    modelrefs::assignReference(member, nullptr);
    EXPECT_EQ(member.get(), nullptr);

    // The member's own text, prefixed or kept.
    member.set("own");
    // The argument points into the member's own buffer, so the new text must be built before the
    // old one is released. The second call finds the prefix already there and adds no other.
    modelrefs::assignReference(member, member.get());
    EXPECT_STREQ(member.get(), "anid=own");
    modelrefs::assignReference(member, member.get());
    EXPECT_STREQ(member.get(), "anid=own");
}
