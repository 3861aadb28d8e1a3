// The MOF operations that look at another object: an association end's other end, and the
// constraint pairs that keep both ends of a link in step. Each over a table of cases, with
// objects of the UML library among them: a UML object answers isA for the same names, and
// must change nothing and be found by nothing.
#include <string>
#include <vector>

#include "tests/mof/MofTestSupport.h"
#include "tests/uml/UmlTestSupport.h"

namespace {

using moftest::Mof;
using umltest::Uml;
using MofOwned = modeltest::Owned<Mof>;
using UmlOwned = modeltest::Owned<Uml>;

// An association read from its text into a document's table, with UML objects entered in
// the same table: "UA", a UML association, and "UE", a UML association end.
class OtherEnd : public ::testing::Test {
protected:
    void SetUp() override {
        umlAssociation_.reset(UMLCreate("Association"));
        umlEnd_.reset(UMLCreate("AssociationEnd"));
        document_.enter(*umlAssociation_, "UA");
        document_.enter(*umlEnd_, "UE");
    }
    void TearDown() override { association_.reset(); }

    // The association A holding the given contents, read by the DOM path.
    mof::Association& read(const std::string& contents) {
        association_ = moftest::readDom("<Model:Association xmi.id = 'A'><Model:Namespace.contents>" + contents +
                                            "</Model:Namespace.contents></Model:Association>",
                                        document_.table());
        EXPECT_NE(association_, nullptr);
        return dynamic_cast<mof::Association&>(*association_);
    }

    // The position's part as an end of this library, or null.
    static mof::AssociationEnd* end(mof::Association& association, int32_t position) {
        return dynamic_cast<mof::AssociationEnd*>(association.getContents().Item(position));
    }

    modeltest::Document<Mof> document_;
    UmlOwned umlAssociation_, umlEnd_;
    MofOwned association_;
};

TEST_F(OtherEnd, IsTheFirstOtherEndOfTheAssociationThatContainerNames) {
    struct Case {
        const char* what;
        const char* contents;
        int32_t asked;     // the position of the end asked
        int32_t expected;  // the position of its other end, 0: none
    };
    const Case cases[] = {
        {"two ends", "<Model:AssociationEnd xmi.id = 'e1' container = 'A'/><Model:AssociationEnd xmi.id = 'e2' container = 'A'/>", 1, 2},
        {"two ends, the second asked",
         "<Model:AssociationEnd xmi.id = 'e1' container = 'A'/><Model:AssociationEnd xmi.id = 'e2' container = 'A'/>", 2, 1},
        {"three ends, the last asked",
         "<Model:AssociationEnd xmi.id = 'e1'/><Model:AssociationEnd xmi.id = 'e2' container = 'A'/>"
         "<Model:AssociationEnd xmi.id = 'e3' container = 'A'/>", 3, 1},
        {"three ends, the second asked",
         "<Model:AssociationEnd xmi.id = 'e1'/><Model:AssociationEnd xmi.id = 'e2' container = 'A'/>"
         "<Model:AssociationEnd xmi.id = 'e3'/>", 2, 1},
        {"an end alone", "<Model:AssociationEnd xmi.id = 'e1' container = 'A'/>", 1, 0},
        {"two ends of one id",
         "<Model:AssociationEnd xmi.id = 'e1' container = 'A'/><Model:AssociationEnd xmi.id = 'e1' container = 'A'/>", 1, 0},
        {"no container", "<Model:AssociationEnd xmi.id = 'e1'/><Model:AssociationEnd xmi.id = 'e2'/>", 1, 0},
        {"a container that names a class",
         "<Model:Class xmi.id = 'K'/><Model:AssociationEnd xmi.id = 'e1' container = 'K'/>"
         "<Model:AssociationEnd xmi.id = 'e2'/>", 2, 0},
        {"a container that names nothing",
         "<Model:AssociationEnd xmi.id = 'e1' container = 'nowhere'/><Model:AssociationEnd xmi.id = 'e2'/>", 1, 0},
        {"a container that names a UML association",
         "<Model:AssociationEnd xmi.id = 'e1' container = 'UA'/><Model:AssociationEnd xmi.id = 'e2'/>", 1, 0},
        {"parts that are no ends before the other end",
         "<Model:Class xmi.id = 'K'/><Model:Reference xmi.id = 'r'/><Model:AssociationEnd xmi.id = 'e1' container = 'A'/>"
         "<Model:Tag xmi.id = 't'/><Model:AssociationEnd xmi.id = 'e2'/>", 3, 5},
        {"a part that links into a document that is not there",
         "<Model:AssociationEnd xml:link = 'simple' href = 'absent.xml|e0'/>"
         "<Model:AssociationEnd xmi.id = 'e1' container = 'A'/><Model:AssociationEnd xmi.id = 'e2'/>", 2, 3},
    };
    // Each reading is asked once: a part whose link failed to resolve is a plain part later.
    for (const Case& c : cases) {
        for (bool member : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (member ? ", the member" : ", the free function"));
            mof::Association& association = read(c.contents);
            mof::AssociationEnd* asked = dynamic_cast<mof::AssociationEnd*>(association.getContents().ItemTransparent(c.asked));
            ASSERT_NE(asked, nullptr);
            mof::AssociationEnd* found = member ? asked->otherEnd() : mof::otherEnd(asked);
            EXPECT_EQ(found, c.expected ? end(association, c.expected) : nullptr);
        }
    }
}

// A UML end among the parts, which answers isA("AssociationEnd"), is passed over.
TEST_F(OtherEnd, PassesOverAUmlEndAmongTheParts) {
    mof::Association& association = read("<Model:AssociationEnd xmi.id = 'e1' container = 'A'/>");
    EXPECT_EQ(end(association, 1)->otherEnd(), nullptr);
    association.getContents().Add(UMLCreate("AssociationEnd"));
    ASSERT_TRUE(association.getContents().Item(2)->isA("AssociationEnd"));
    EXPECT_EQ(end(association, 1)->otherEnd(), nullptr);
    auto* second = MOFCreate("AssociationEnd");
    association.getContents().Add(second);
    EXPECT_EQ(end(association, 1)->otherEnd(), dynamic_cast<mof::AssociationEnd*>(second));
}

// Asking gives the end, and each end looked at, an id.
TEST_F(OtherEnd, GivesIdsToTheEndsItLooksAt) {
    MofOwned association(MOFCreate("Association"));
    association->setXid("A2");
    document_.enter(*association, "A2");
    MofOwned lone(MOFCreate("AssociationEnd"));
    auto& asked = dynamic_cast<mof::AssociationEnd&>(*lone);
    asked.setRefTable(document_.table());
    asked.setContainer_ref("A2");
    EXPECT_EQ(asked.otherEnd(), nullptr);  // not among the contents, which are empty
    EXPECT_NE(lone->storedXid(), nullptr);
    auto& contents = dynamic_cast<mof::Association&>(*association).getContents();
    contents.Add(MOFCreate("AssociationEnd"));
    EXPECT_EQ(asked.otherEnd(), contents.Item(1));
    EXPECT_EQ(mof::otherEnd(nullptr), nullptr);
    EXPECT_EQ(mof::otherEnd(dynamic_cast<mof::ModelElement*>(association.get())), nullptr);
    association.reset();
}

// The constraint pair, asked from either end, with partners of every kind.
TEST(ConstraintPairs, LinkOnlyAModelElementAndAConstraintOfThisLibrary) {
    enum Side { ElementSide, ConstraintSide };
    struct Case {
        const char* what;
        Side side;           // whose pair operation is called
        const char* mine;    // the MOF class of the object called
        bool umlPartner;     // the partner is of the UML library
        const char* partner; // its class; null: no partner
        bool links;
    };
    const Case cases[] = {
        {"an element and a constraint", ElementSide, "Class", false, "Constraint", true},
        {"a constraint and an element", ConstraintSide, "Constraint", false, "Attribute", true},
        {"a constraint constraining a constraint", ConstraintSide, "Constraint", false, "Constraint", true},
        {"an element given an element", ElementSide, "Class", false, "Tag", false},
        {"an element given null", ElementSide, "Class", false, nullptr, false},
        {"a constraint given null", ConstraintSide, "Constraint", false, nullptr, false},
        {"an element given a UML constraint", ElementSide, "Class", true, "Constraint", false},
        {"a constraint given a UML element", ConstraintSide, "Constraint", true, "Class", false},
        {"a constraint given a UML constraint", ConstraintSide, "Constraint", true, "Constraint", false},
        {"an element given a plain object", ElementSide, "Class", false, "ZEL_BaseObj", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MofOwned mine(MOFCreate(c.mine));
        mine->setXid("mine");
        MofOwned mofPartner;
        UmlOwned umlPartner;
        ZEL_BaseObj* partner = nullptr;
        if (c.partner && c.umlPartner) {
            umlPartner.reset(UMLCreate(c.partner));
            partner = umlPartner.get();
        } else if (c.partner) {
            mofPartner.reset(MOFCreate(c.partner));
            partner = mofPartner.get();
        }
        if (partner) partner->setXid("partner");
        auto& element = dynamic_cast<mof::ModelElement&>(*mine);
        auto* constraint = dynamic_cast<mof::Constraint*>(mine.get());
        ZEL_ReferenceColl& here = c.side == ElementSide ? element.getConstraints() : constraint->getConstrainedElements();
        auto* far = dynamic_cast<mof::ModelElement*>(partner);
        auto farList = [&]() -> ZEL_ReferenceColl* {
            if (!far) return nullptr;
            if (c.side == ConstraintSide) return &far->getConstraints();
            auto* farConstraint = dynamic_cast<mof::Constraint*>(far);
            return farConstraint ? &farConstraint->getConstrainedElements() : nullptr;
        };
        auto set = [&]() {
            if (c.side == ElementSide) element.setConstraints_and_inverse(partner);
            else constraint->setConstrainedElements_and_inverse(partner);
        };
        auto clear = [&]() {
            if (c.side == ElementSide) element.clearConstraints_and_inverse(partner);
            else constraint->clearConstrainedElements_and_inverse(partner);
        };
        set();
        set();  // twice links twice
        ASSERT_EQ(here.Count(), c.links ? 2 : 0);
        if (c.links) {
            EXPECT_STREQ(here.ItemRef(1), "anid=partner");
            ASSERT_NE(farList(), nullptr);
            ASSERT_EQ(farList()->Count(), 2);
            EXPECT_STREQ(farList()->ItemRef(2), "anid=mine");
        } else if (farList()) {
            EXPECT_EQ(farList()->Count(), 0);
        }
        if (umlPartner) {
            EXPECT_EQ(dynamic_cast<uml::ModelElement&>(*umlPartner).getConstraint().Count(), 0);
            if (auto* umlConstraint = dynamic_cast<uml::Constraint*>(umlPartner.get())) {
                EXPECT_EQ(umlConstraint->getConstrainedElement().Count(), 0);
            }
        }
        clear();
        EXPECT_EQ(here.Count(), c.links ? 1 : 0);
        if (farList()) {
            EXPECT_EQ(farList()->Count(), c.links ? 1 : 0);
        }
        clear();
        EXPECT_EQ(here.Count(), 0);
    }
}

}  // namespace
