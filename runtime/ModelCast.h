#pragma once

// dynamic_cast of a model object, cheap in the usual case: a cast across the virtual bases of
// the generated classes walks their whole type graph, while an object whose own class is
// the one asked for needs only its address.

#include <typeinfo>

namespace zel {

template <class T, class From>
T* modelCast(From* object) {
    if (!object) return nullptr;
    if (typeid(*object) == typeid(T)) return static_cast<T*>(dynamic_cast<void*>(object));
    return dynamic_cast<T*>(object);
}

}  // namespace zel
