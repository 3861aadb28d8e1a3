// The library's enumeration converters, compiled into this test: the library keeps them
// hidden.
#include <gtest/gtest.h>

#include <string>

#include "uml/foundation/UmlEnumConverters.h"

// The converters turn literals into values and values back into literals, in narrow and in UTF-16
// text, and neither direction reports a failure.
TEST(EnumConverters, LiteralsAndValues) {
    EXPECT_EQ(uml::string2VisibilityKind("private"), uml::VisibilityKind_private);
    // Matching heeds case, and a text that is no literal gives 0, the same as the first literal,
    // so a caller cannot tell the two apart.
    for (const char* text : {"Public", "PUBLIC", ""}) EXPECT_EQ(uml::string2VisibilityKind(text), 0) << text;
    // Each enumeration numbers its own literals: "return" is 3 here and 1 on the next line.
    EXPECT_EQ(uml::string2ParameterDirectionKind("return"), 3);
    EXPECT_EQ(uml::string2MessageDirectionKind("return"), 1);
    EXPECT_EQ(uml::string2PseudostateKind("final"), 7);
    EXPECT_EQ(uml::wstring2OrderingKind(u"sorted"), uml::OrderingKind_sorted);
    // STREQ with "" also rules out a null pointer.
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
