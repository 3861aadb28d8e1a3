#include "runtime/ZEL_SimpleColl.h"

ZEL_SimpleColl::~ZEL_SimpleColl() = default;
