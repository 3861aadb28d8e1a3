// The library's own routines and enumeration converters, compiled into this test: the
// library keeps them hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/ZEL_ReferenceColl.h"
#include "uml/foundation/UmlEnumConverters.h"
#include "uml/foundation/UmlRoutines.h"

// The number carries on from call to call, so this test must be the first in its process to take
// an anonymous id.
TEST(Routines, AnonymousIdsCountFromOne) {
    EXPECT_EQ(uml::makeAnonymousXmiId(), "X..1");
    EXPECT_EQ(uml::makeAnonymousXmiId(), "X..2");
    EXPECT_EQ(uml::makeAnonymousXmiId(), "X..3");
}

TEST(Routines, IdListTokens) {
    std::vector<std::string> tokens;
    // The position belongs to the caller and is moved on by each call, so it has to be set back to
    // 0 before another text is read.
    size_t pos = 0;
    std::string token;
    while (uml::nextIdRefToken(u"  a  bb c ", pos, token)) tokens.push_back(token);
    EXPECT_EQ(tokens, (std::vector<std::string>{"anid=a", "anid=bb", "anid=c"}));
    pos = 0;
    EXPECT_FALSE(uml::nextIdRefToken(u"", pos, token));
    EXPECT_FALSE(uml::nextIdRefToken(u"   ", pos, token));
    EXPECT_FALSE(uml::nextIdRefToken(nullptr, pos, token));
    // A position beyond the end of the text counts as finished and gives false.
    pos = 99;
    EXPECT_FALSE(uml::nextIdRefToken(u"a", pos, token));

    zel::OwnedText single;
    uml::takeFirstIdRef(u"x y", single);
    EXPECT_STREQ(single.get(), "anid=x");
    // A text without any id leaves the earlier value in place, so the result is still x.
    uml::takeFirstIdRef(u" ", single);
    EXPECT_STREQ(single.get(), "anid=x");
    ZEL_ReferenceColl multi;
    uml::addIdRefs(u"x y", multi);
    EXPECT_EQ(multi.Count(), 2);

    // A long list, as one attribute holds the ids of a whole document, gives every id in order.
    std::u16string list;
    // Every 20th id has two blanks before it. The letter repeats after 26 ids, so duplicates must
    // be kept to reach the full count. The last index is 19999, which leaves 5 when divided by 26,
    // hence "if".
    for (int i = 0; i < 20000; ++i) list += (i % 20 ? u" i" : u"  i") + std::u16string(1, u'a' + i % 26);
    ZEL_ReferenceColl many;
    uml::addIdRefs(list.c_str(), many);
    ASSERT_EQ(many.Count(), 20000);
    EXPECT_STREQ(many.ItemRef(1), "anid=ia");
    EXPECT_STREQ(many.ItemRef(20000), "anid=if");
}

TEST(EnumConverters, LiteralsAndValues) {
    EXPECT_EQ(uml::string2VisibilityKind("private"), uml::VisibilityKind_private);
    // Literals are matched with their case, and an unknown or empty one gives 0 without any other
    // sign of failure.
    for (const char* text : {"Public", "PUBLIC", ""}) EXPECT_EQ(uml::string2VisibilityKind(text), 0) << text;
    EXPECT_EQ(uml::string2ParameterDirectionKind("return"), 3);
    // The same literal has a different number in each enumeration, here 1 and above 3.
    EXPECT_EQ(uml::string2MessageDirectionKind("return"), 1);
    EXPECT_EQ(uml::string2PseudostateKind("final"), 7);
    EXPECT_EQ(uml::wstring2OrderingKind(u"sorted"), uml::OrderingKind_sorted);
    // Numbers outside the enumeration, above or below, give an empty string and not null.
    EXPECT_STREQ(uml::VisibilityKind2string(static_cast<uml::_VisibilityKind>(3)), "");
    EXPECT_STREQ(uml::VisibilityKind2string(static_cast<uml::_VisibilityKind>(-1)), "");
    EXPECT_EQ(std::u16string(uml::ScopeKind2wstring(uml::ScopeKind_classifier)), u"classifier");
    for (const char* literal : {"none", "aggregate", "composite"})
        EXPECT_STREQ(uml::AggregationKind2string(uml::string2AggregationKind(literal)), literal);
    for (const char* literal : {"changeable", "frozen", "addOnly"})
        EXPECT_STREQ(uml::ChangeableKind2string(uml::string2ChangeableKind(literal)), literal);
    for (const char* literal : {"sequential", "guarded", "concurrent"})
        EXPECT_STREQ(uml::CallConcurrencyKind2string(uml::string2CallConcurrencyKind(literal)), literal);
}
