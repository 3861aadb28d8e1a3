// A library linked without -Bsymbolic-functions whose exported function calls another: the
// check of own calls must find the call bound by the loader.
extern "C" __attribute__((visibility("default"), noinline)) int twice(int x) { return 2 * x; }

extern "C" __attribute__((visibility("default"))) int quadruple(int x) { return twice(twice(x)); }
