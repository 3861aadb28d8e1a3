// A library that exports a unique global symbol, as g++ makes one of a static inside an
// inline function: the export check must refuse it.
__attribute__((visibility("default"))) inline int& uniqueCount() {
    static int count = 0;
    return count;
}

__attribute__((visibility("default"))) int countOnce() { return ++uniqueCount(); }
