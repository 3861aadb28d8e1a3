// The id and reference routines that each model library links privately, linked into this
// test too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/ZEL_ReferenceColl.h"
#include "runtime/modelrefs/ModelRefs.h"

TEST(Routines, AnonymousIdsCountFromOne) {
    EXPECT_EQ(modelrefs::makeAnonymousXmiId(), "X..1");
    EXPECT_EQ(modelrefs::makeAnonymousXmiId(), "X..2");
    EXPECT_EQ(modelrefs::makeAnonymousXmiId(), "X..3");
}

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
    pos = 99;
    EXPECT_FALSE(modelrefs::nextIdRefToken(u"a", pos, token));

    zel::OwnedText single;
    modelrefs::takeFirstIdRef(u"x y", single);
    EXPECT_STREQ(single.get(), "anid=x");
    modelrefs::takeFirstIdRef(u" ", single);
    EXPECT_STREQ(single.get(), "anid=x");
    ZEL_ReferenceColl multi;
    modelrefs::addIdRefs(u"x y", multi);
    EXPECT_EQ(multi.Count(), 2);

    // A long list, as one attribute holds the ids of a whole document, gives every id in order.
    std::u16string list;
    for (int i = 0; i < 20000; ++i) list += (i % 20 ? u" i" : u"  i") + std::u16string(1, u'a' + i % 26);
    ZEL_ReferenceColl many;
    modelrefs::addIdRefs(list.c_str(), many);
    ASSERT_EQ(many.Count(), 20000);
    EXPECT_STREQ(many.ItemRef(1), "anid=ia");
    EXPECT_STREQ(many.ItemRef(20000), "anid=if");
}

// The readers narrow short ASCII ids on the stack and the others through a string: every list
// gives the tokens nextIdRefToken gives, whichever way an id is narrowed.
TEST(Routines, IdListsGiveTheSameTokensHoweverNarrowed) {
    const std::u16string longest(127, u'k'), tooLong(128, u'l'), veryLong(600, u'v');
    const std::vector<std::u16string> lists = {
        u"a",         u"a b",       u"\ta\n b\t",        u"a\tb c",           u"x\u00e9 y",
        u"\u4e2d z",  u"q\u001ar",  longest + u" " + longest, tooLong + u" s", veryLong,
        u"e\u00e9" + longest,       u"  ",                u"",
    };
    for (const std::u16string& list : lists) {
        std::vector<std::string> expected;
        size_t pos = 0;
        std::string token;
        while (modelrefs::nextIdRefToken(list.c_str(), pos, token)) expected.push_back(token);

        ZEL_ReferenceColl references;
        modelrefs::addIdRefs(list.c_str(), references);
        std::vector<std::string> got;
        for (int32_t i = 1; i <= references.Count(); ++i) got.push_back(references.ItemRef(i));
        EXPECT_EQ(got, expected) << got.size();

        zel::OwnedText single;
        modelrefs::takeFirstIdRef(list.c_str(), single);
        EXPECT_STREQ(single.get(), expected.empty() ? nullptr : expected.front().c_str()) << expected.size();
    }
}
