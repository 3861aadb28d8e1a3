#include "examples/FlatView.h"

#include <dlfcn.h>

#include <vector>

#include "runtime/CollectionFunctions.h"
#include "uml/UmlFlat.h"
#include "uml/management/UmlEntry.h"

namespace sample {

namespace {

// A library opened by name; the two libraries export functions of the same names, so each
// is looked up on its own handle.
class Library {
public:
    explicit Library(const char* name) : name_(name), handle_(dlopen(name, RTLD_NOW | RTLD_LOCAL)) {}
    ~Library() {
        if (handle_) dlclose(handle_);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    template <class Function>
    Function* find(const char* symbol, std::string& error) const {
        void* address = handle_ ? dlsym(handle_, symbol) : nullptr;
        if (!address && error.empty()) error = std::string(name_) + ": " + (handle_ ? symbol : "cannot be opened");
        return reinterpret_cast<Function*>(address);
    }

private:
    const char* name_;
    void* handle_;
};

}  // namespace

// The function of that name in the library, typed as its header declares it: a call through
// a pointer of another type is undefined.
#define FIND(library, name) auto* name = library.find<decltype(::name)>(#name, view.error)

FlatView viewThroughFlatFunctions(ZEL_BaseObj* model) {
    FlatView view;
    Library uml(TAVREL_SONAME);
    Library runtime(QUELLAN_SONAME);
    FIND(uml, getOwnedElement);
    FIND(uml, VBgetName);
    FIND(uml, getExtendedElement);
    FIND(uml, UMLgetContext);
    FIND(runtime, Count_Object);
    FIND(runtime, Item_Object_inx);
    FIND(runtime, Count_Reference);
    FIND(runtime, ReferencedItem);
    FIND(runtime, ZELfindAllByType);
    FIND(runtime, ZELdeleteReferenceColl);
    if (!view.error.empty()) return view;

    // The namespaces below the model, each walked for the stereotypes it owns.
    std::vector<ZEL_BaseObj*> spaces{model};
    while (!spaces.empty()) {
        ZEL_ObjectColl* owned = getOwnedElement(spaces.back());  // null for other elements
        spaces.pop_back();
        for (int32_t i = 1; i <= Count_Object(owned); ++i) {
            ZEL_BaseObj* element = Item_Object_inx(owned, i);
            spaces.push_back(element);
            ZEL_ReferenceColl* extended = getExtendedElement(element);  // null for other elements
            if (!extended) continue;
            FlatView::Stereotype seen;
            char name[64] = {};
            int32_t length = VBgetName(element, name, sizeof name - 1);  // copies without a terminator when full
            seen.name.assign(name, length < int32_t{sizeof name} - 1 ? length : int32_t{sizeof name} - 1);
            seen.extended = Count_Reference(extended);
            for (int32_t k = 1; k <= seen.extended; ++k)
                if (ReferencedItem(extended, k)) ++seen.resolved;
            view.stereotypes.push_back(seen);
        }
    }
    ZEL_ReferenceColl* classes = ZELfindAllByType("Class", 0, UMLgetContext());
    view.classes = Count_Reference(classes);
    ZELdeleteReferenceColl(classes);
    return view;
}

#undef FIND

}  // namespace sample
