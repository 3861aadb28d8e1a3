#include "examples/FlatView.h"

#include <dlfcn.h>

namespace sample {

namespace {

struct ZEL_ObjectColl;
struct ZEL_ReferenceColl;
struct ZEL_Context;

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

FlatView viewThroughFlatFunctions(ZEL_BaseObj* profile) {
    FlatView view;
    Library uml("libtavrel.so");
    Library runtime("libquellan.so");
    auto* getOwnedElement = uml.find<ZEL_ObjectColl*(ZEL_BaseObj*)>("getOwnedElement", view.error);
    auto* VBgetName = uml.find<int32_t(ZEL_BaseObj*, char*, int32_t)>("VBgetName", view.error);
    auto* getExtendedElement = uml.find<ZEL_ReferenceColl*(ZEL_BaseObj*)>("getExtendedElement", view.error);
    auto* UMLgetContext = uml.find<ZEL_Context*()>("UMLgetContext", view.error);
    auto* Count_Object = runtime.find<int32_t(ZEL_ObjectColl*)>("Count_Object", view.error);
    auto* Item_Object_inx = runtime.find<ZEL_BaseObj*(ZEL_ObjectColl*, int32_t)>("Item_Object_inx", view.error);
    auto* Count_Reference = runtime.find<int32_t(ZEL_ReferenceColl*)>("Count_Reference", view.error);
    auto* ReferencedItem = runtime.find<ZEL_BaseObj*(ZEL_ReferenceColl*, int32_t)>("ReferencedItem", view.error);
    auto* ZELfindAllByType =
        runtime.find<ZEL_ReferenceColl*(const char*, int16_t, ZEL_Context*)>("ZELfindAllByType", view.error);
    auto* ZELdeleteReferenceColl = runtime.find<void(ZEL_ReferenceColl*)>("ZELdeleteReferenceColl", view.error);
    if (!view.error.empty()) return view;

    ZEL_ObjectColl* owned = getOwnedElement(profile);
    for (int32_t i = 1; i <= Count_Object(owned); ++i) {
        ZEL_BaseObj* stereotype = Item_Object_inx(owned, i);
        ZEL_ReferenceColl* extended = getExtendedElement(stereotype);  // null for other elements
        if (!extended) continue;
        FlatView::Stereotype seen;
        char name[64] = {};
        int32_t length = VBgetName(stereotype, name, sizeof name - 1);  // copies without a terminator when full
        seen.name.assign(name, length < int32_t{sizeof name} - 1 ? length : int32_t{sizeof name} - 1);
        seen.extended = Count_Reference(extended);
        for (int32_t k = 1; k <= seen.extended; ++k)
            if (ReferencedItem(extended, k)) ++seen.resolved;
        view.stereotypes.push_back(seen);
    }
    ZEL_ReferenceColl* classes = ZELfindAllByType("Class", 0, UMLgetContext());
    view.classes = Count_Reference(classes);
    ZELdeleteReferenceColl(classes);
    return view;
}

}  // namespace sample
