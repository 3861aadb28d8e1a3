/*
 * Builds a text picture of a model's objects and reports where two such pictures differ.
 * takeCensus runs a Walker over the top-level objects; uml::features::visitObject calls it back
 * with the features, and the callbacks either descend into parts and held values or add one text
 * line under the current key. That key and the current object are shared state, saved and restored
 * around each descent. Keys have to be complete before lines are written, since a reference may
 * name an object reached later. censusDifference then merges two finished pictures in key order.
 */
#include "tests/uml/Census.h"

#include <unordered_map>

#include "runtime/ModelFrame.h"
#include "uml/UmlFeatures.h"

namespace umltest {

namespace {

// Two walks: the first gives every object its key, the second writes the entries, with each
// reference as the key of what it names.
class Walker {
public:
    Walker(Census& census, bool withIds) : census_(census), withIds_(withIds) {}

    void walk(const std::vector<ZEL_BaseObj*>& topLevel) {
        for (bool entries : {false, true}) {
            entriesPass_ = entries;
            // Positions count from 1, so topLevel[0] becomes "#1". No entry may be null, as
            // object() dereferences it.
            for (size_t i = 0; i < topLevel.size(); ++i) object(topLevel[i], "#" + std::to_string(i + 1), false);
        }
    }

    // The feature walk's visitor.
    void string(const char* label, const char* text) { line(label, "=", text ? text : ""); }
    void boolean(const char* label, bool value) { line(label, "=", value ? "true" : "false"); }
    void integer(const char* label, int32_t value) { line(label, "=", std::to_string(value)); }
    void enumeration(const char* label, int32_t value) { integer(label, value); }
    void value(const char* label, ZEL_BaseObj& held) { object(&held, key_ + "/" + label, true); }
    void single(const char* label, const char* reference) {
        // An unset reference and an empty one both leave no line, so they compare equal. The
        // parameter hides the method of the same name, hence "this->".
        if (reference && *reference) this->reference(label, reference, ModelFrame::resolve(*current_, reference));
    }
    void multi(const char* label, ZEL_ReferenceColl& references) {
        // In order, without positions: a reference that names nothing can drop out.
        for (int32_t i = 1; i <= references.Count(); ++i)
            reference(label, references.ItemRef(i), references.ReferencedItem(i));
    }
    void parts(const char* label, ZEL_ObjectColl& parts) {
        for (int32_t i = 1; i <= parts.Count(); ++i) {
            const std::string at = positioned(label, i);
            // An empty slot becomes a "(none)" line of the owner, so the parts after it keep their
            // positions and keys.
            if (ZEL_BaseObj* part = parts.Item(i)) object(part, key_ + "/" + at, false);
            else line(at, "=", "(none)");
        }
    }

private:
    static std::string positioned(const char* label, int32_t position) {
        return std::string(label) + "[" + std::to_string(position) + "]";
    }

    // Recursive through the visitor: without restoring the outer key and object at the end,
    // features of the owner visited after a part would be filed under that part.
    void object(ZEL_BaseObj* object, const std::string& key, bool held) {
        const std::string outerKey = key_;
        ZEL_BaseObj* outer = current_;
        key_ = key;
        current_ = object;
        if (!entriesPass_) {
            keys_[object] = key;
        } else {
            ++(held ? census_.values : census_.objects)[object->getClassType()];
            line("class", "=", object->getClassType());
            if (withIds_) {
                // Null means absent and gives no line, while an empty text still gives "name=".
                for (auto [name, text] : {std::pair{"xmi.id", object->storedXid()}, {"xmi.uuid", object->getUuid()},
                                          {"extension", object->getExtensionID()}})
                    if (text) line(name, "=", text);
            }
        }
        uml::features::visitObject(*object, *this);
        key_ = outerKey;
        current_ = outer;
    }

    void reference(const std::string& label, const char* text, ZEL_BaseObj* target) {
        if (!entriesPass_) return;
        const std::string reference = text ? text : "";
        if (!target) {
            census_.dangling.push_back(key_ + " " + label + "->" + reference);
            return line(label, "->?", reference);
        }
        // A target outside the walked trees has no key, so its reference text is compared instead.
        auto known = keys_.find(target);
        line(label, "->", known == keys_.end() ? "(elsewhere) " + reference : known->second);
    }

    void line(const std::string& label, const char* between, const std::string& value) {
        if (entriesPass_) census_.entries[key_].push_back(label + between + value);
    }

    Census& census_;
    bool withIds_;
    bool entriesPass_ = false;
    std::unordered_map<ZEL_BaseObj*, std::string> keys_;
    std::string key_;
    ZEL_BaseObj* current_ = nullptr;
};

std::string counts(const std::map<std::string, int64_t>& byClass) {
    std::string out;
    for (const auto& [name, count] : byClass) out += (out.empty() ? "" : ", ") + name + " " + std::to_string(count);
    return out;
}

std::string lines(const std::vector<std::string>& entry) {
    std::string out;
    for (const std::string& line : entry) out += "\n    " + line;
    return out;
}

}  // namespace

Census takeCensus(const std::vector<ZEL_BaseObj*>& topLevel, bool withIds) {
    Census census;
    Walker(census, withIds).walk(topLevel);
    return census;
}

std::string censusDifference(const Census& expected, const Census& found, size_t shown) {
    std::string out;
    size_t left = shown;
    // Counts differences, not lines: a note of many lines uses up one of those shown.
    auto note = [&](const std::string& text) {
        if (left == 0) return;
        out += text + "\n";
        if (--left == 0) out += "...\n";
    };
    if (found.objects != expected.objects)
        note("objects: " + counts(found.objects) + "\n  instead of " + counts(expected.objects));
    if (found.values != expected.values)
        note("held values: " + counts(found.values) + "\n  instead of " + counts(expected.values));
    auto e = expected.entries.begin();
    auto f = found.entries.begin();
    while (e != expected.entries.end() || f != found.entries.end()) {
        // Ends are tested before keys are read. With expected keys #1, #3 and found #1, #2, the
        // steps are: compare #1, extra #2, missing #3.
        if (f == found.entries.end() || (e != expected.entries.end() && e->first < f->first)) {
            note("missing " + e->first + lines(e->second));
            ++e;
        } else if (e == expected.entries.end() || f->first < e->first) {
            note("extra " + f->first + lines(f->second));
            ++f;
        } else {
            if (e->second != f->second) note(e->first + ":" + lines(f->second) + "\n  instead of:" + lines(e->second));
            ++e;
            ++f;
        }
    }
    return out;
}

}  // namespace umltest
