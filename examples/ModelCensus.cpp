/*
 * Counts objects and references by a recursive walk: takeCensus() gives each top-level object to a
 * Walker, the feature walk calls the Walker back for what the object holds, and contained objects
 * lead into object() again. References are counted and, on request, resolved, but not followed, so
 * the walk keeps to containment.
 */
#include "examples/ModelCensus.h"

#include "examples/DocumentObjects.h"
#include "runtime/ModelFrame.h"
#include <string_view>

#include "uml/UmlFeatures.h"

namespace sample {

namespace {

// The feature walk's visitor: visits each object once, and each reference it holds.
class Walker {
public:
    Walker(bool resolve, const Resolver& byText) : resolve_(resolve), byText_(byText) {}

    void object(ZEL_BaseObj& object) {
        // Saved and put back because single() resolves against current_, also for features that
        // come after a nested object.
        ZEL_BaseObj* outer = current_;
        current_ = &object;
        ++depth_;
        ++census.objects;
        ++census.byClass[object.getClassType()];
        ++census.byPackage[group_].second;
        uml::features::visitObject(object, *this);
        --depth_;
        current_ = outer;
    }

    void value(const char*, ZEL_BaseObj& held) { object(held); }
    void parts(const char* label, ZEL_ObjectColl& parts) {
        // The elements a top-level namespace owns each make a group of their own.
        const bool groups = depth_ == 1 && std::string_view(label) == "Namespace.ownedElement";
        for (int32_t i = 1; i <= parts.Count(); ++i) {
            ZEL_BaseObj* part = parts.Item(i);
            if (!part) continue;
            if (!groups) {
                object(*part);
                continue;
            }
            auto* element = dynamic_cast<uml::ModelElement*>(part);
            const size_t outer = group_;
            // The size before the append is the index of the new entry. Everything nested in the
            // part counts there, and parts of equal name keep separate entries.
            group_ = census.byPackage.size();
            census.byPackage.emplace_back(element && element->getName() ? element->getName() : "", 0);
            object(*part);
            group_ = outer;
        }
    }
    void single(const char*, const char* reference) {
        if (!reference || !*reference) return;
        ++census.references;
        // A given byText_ replaces the lookup through the model.
        if (resolve_ && (byText_ ? byText_(reference) : ModelFrame::resolve(*current_, reference) != nullptr))
            ++census.resolved;
    }
    void multi(const char*, ZEL_ReferenceColl& references) {
        census.references += references.Count();
        if (!resolve_) return;
        for (int32_t i = 1; i <= references.Count(); ++i)
            if (byText_ ? byText_(references.ItemRef(i)) : references.ReferencedItem(i) != nullptr) ++census.resolved;
    }
    void string(const char*, const char*) {}
    void boolean(const char*, bool) {}
    void integer(const char*, int32_t) {}
    void enumeration(const char*, int32_t) {}

    // Entry 0, without a name, takes the objects outside every group, such as the top-level ones.
    Census census{{}, {{"", 0}}, 0, 0, 0};

private:
    bool resolve_;
    // Not copied, so the resolver must outlive the walker.
    const Resolver& byText_;
    ZEL_BaseObj* current_ = nullptr;
    int32_t depth_ = 0;
    size_t group_ = 0;
};

}  // namespace

Census takeCensus(const DocumentObjects& objects, bool resolve, const Resolver& byText) {
    Walker walker(resolve, byText);
    for (ZEL_BaseObj* object : objects.items())
        if (object) walker.object(*object);
    return walker.census;
}

}  // namespace sample
