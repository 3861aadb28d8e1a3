// The library's own enumerations and their converters, compiled into this test: the library
// keeps the converters hidden.
#include <gtest/gtest.h>

#include <string>

#include "mof/model/MofEnumConverters.h"

TEST(MofEnumConverters, OwnLiteralsOnly) {
    EXPECT_EQ(mof::string2VisibilityKind("private_vis"), mof::VisibilityKind_private_vis);
    // Text that matches no literal, here by its case, gives 0 without any sign of an error, so a
    // caller cannot tell it from the literal whose value is 0.
    EXPECT_EQ(mof::string2VisibilityKind("Private_vis"), 0);
    EXPECT_EQ(mof::string2VisibilityKind("public"), 0);  // the UML literal is no MOF one
    EXPECT_EQ(mof::string2DirectionKind("return_dir"), 3);
    EXPECT_EQ(mof::wstring2AggregationKind(u"composite"), mof::AggregationKind_composite);
    EXPECT_EQ(mof::string2ScopeKind(""), mof::ScopeKind_instance_level);
    // return_dir has the value 3, so 4 is the first value past the end.
    EXPECT_STREQ(mof::DirectionKind2string(static_cast<mof::_DirectionKind>(4)), "");
    EXPECT_STREQ(mof::DirectionKind2string(static_cast<mof::_DirectionKind>(-1)), "");
    EXPECT_STREQ(mof::ScopeKind2string(mof::ScopeKind_classifier_level), "classifier_level");
    EXPECT_EQ(std::u16string(mof::VisibilityKind2wstring(mof::VisibilityKind_protected_vis)), u"protected_vis");
    // The way there and back tests both directions at once: a literal that the parsing side did
    // not know would become 0 and return as the text of that value.
    for (const char* literal : {"none", "shared", "composite"})
        EXPECT_STREQ(mof::AggregationKind2string(mof::string2AggregationKind(literal)), literal);
    for (const char* literal : {"in_dir", "out_dir", "inout_dir", "return_dir"})
        EXPECT_STREQ(mof::DirectionKind2string(mof::string2DirectionKind(literal)), literal);
}
