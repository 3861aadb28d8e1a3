#include "examples/ModelCensus.h"

#include <string_view>
#include <vector>

#include "examples/DocumentObjects.h"
#include "runtime/ModelFrame.h"
#include "uml/UmlFeatures.h"

namespace sample {

namespace {

// What the feature walk of one object hands over that the census must take in the walk's order:
// the values held by value, the compositions that hold parts and, when they are looked up,
// the references.
struct Step {
    enum Kind { kValue, kParts, kSingle, kMulti } kind;
    const char* label;
    void* item;        // the held value, the composition or the reference collection
    const char* text;  // the single reference
};

// The feature walk's visitor for one object: references that are only counted are counted
// now, the rest is left in steps for the census to take after.
struct StepRecorder {
    std::vector<Step>& steps;
    Census& census;
    bool resolve;

    void value(const char* label, ZEL_BaseObj& held) { steps.push_back({Step::kValue, label, &held, nullptr}); }
    void parts(const char* label, ZEL_ObjectColl& parts) {
        if (parts.Count() > 0) steps.push_back({Step::kParts, label, &parts, nullptr});
    }
    void single(const char* label, const char* reference) {
        if (!reference || !*reference) return;
        if (resolve) steps.push_back({Step::kSingle, label, nullptr, reference});
        else ++census.references;
    }
    void multi(const char* label, ZEL_ReferenceColl& references) {
        if (references.Count() == 0) return;
        if (resolve) steps.push_back({Step::kMulti, label, &references, nullptr});
        else census.references += references.Count();
    }
    void string(const char*, const char*) {}
    void boolean(const char*, bool) {}
    void integer(const char*, int32_t) {}
    void enumeration(const char*, int32_t) {}
};

// Visits each object once, parents before their parts, each object's features in the feature
// walk's order, and each reference it holds, without recursion: a chain of parts thousands
// deep costs a frame of a few words per level, not a call of the walk.
class Walker {
public:
    Walker(bool resolve, const Resolver& byText, const ObjectMet& met)
        : resolve_(resolve), byText_(byText), met_(met) {}

    void walk(ZEL_BaseObj& top) {
        enter(top, 0);  // outside every group
        while (!frames_.empty()) {
            Frame& frame = frames_.back();
            if (frame.next == frame.end) {
                steps_.resize(frame.begin);
                frames_.pop_back();
                continue;
            }
            Step& step = steps_[frame.next];
            switch (step.kind) {
            case Step::kValue:
                ++frame.next;
                enter(*static_cast<ZEL_BaseObj*>(step.item), frame.group);
                break;
            case Step::kParts:
                nextPart(frame, step);
                break;
            case Step::kSingle:
                ++frame.next;
                single(*frame.object, step.text);
                break;
            case Step::kMulti:
                ++frame.next;
                multi(*static_cast<ZEL_ReferenceColl*>(step.item));
                break;
            }
        }
    }

    // Entry 0, without a name, takes the objects outside every group, such as the top-level ones.
    Census census{{}, {{"", 0}}, 0, 0, 0};

private:
    // An object on the way down: its steps (steps_[begin, end)), the next one, and within a
    // composition the position of the next part.
    struct Frame {
        ZEL_BaseObj* object;
        size_t group;
        size_t begin;
        size_t end;
        size_t next;
        int32_t position;
    };

    void enter(ZEL_BaseObj& object, size_t group) {
        ++census.objects;
        ++census.byClass[object.getClassType()];
        ++census.byPackage[group].second;
        if (met_) met_(object);
        const size_t begin = steps_.size();
        StepRecorder recorder{steps_, census, resolve_};
        uml::features::visitObject(object, recorder);
        frames_.push_back({&object, group, begin, steps_.size(), begin, 1});
    }

    // The part at the frame's position (a placeholder resolved, through Item) is entered, or
    // the composition is done. The elements a top-level namespace owns each make a group of
    // their own.
    void nextPart(Frame& frame, const Step& step) {
        auto& parts = *static_cast<ZEL_ObjectColl*>(step.item);
        const bool groups = frames_.size() == 1 && std::string_view(step.label) == "Namespace.ownedElement";
        while (frame.position <= parts.Count()) {
            ZEL_BaseObj* part = parts.Item(frame.position++);
            if (!part) continue;
            size_t group = frame.group;
            if (groups) {
                auto* element = dynamic_cast<uml::ModelElement*>(part);
                group = census.byPackage.size();
                census.byPackage.emplace_back(element && element->getName() ? element->getName() : "", 0);
            }
            enter(*part, group);  // frame is no longer valid
            return;
        }
        ++frame.next;
        frame.position = 1;
    }

    void single(ZEL_BaseObj& holder, const char* reference) {
        ++census.references;
        if (byText_ ? byText_(reference) : ModelFrame::resolve(holder, reference) != nullptr) ++census.resolved;
    }

    void multi(ZEL_ReferenceColl& references) {
        census.references += references.Count();
        for (int32_t i = 1; i <= references.Count(); ++i)
            if (byText_ ? byText_(references.ItemRef(i)) : references.ReferencedItem(i) != nullptr) ++census.resolved;
    }

    bool resolve_;
    const Resolver& byText_;
    const ObjectMet& met_;
    std::vector<Frame> frames_;
    std::vector<Step> steps_;
};

}  // namespace

Census takeCensus(const DocumentObjects& objects, bool resolve, const Resolver& byText, const ObjectMet& met) {
    Walker walker(resolve, byText, met);
    for (ZEL_BaseObj* object : objects.items())
        if (object) walker.walk(*object);
    return walker.census;
}

}  // namespace sample
