#pragma once

/* The handles of libdallowe's flat interface, for C and C++ alike. In C they are opaque. */

#ifdef __cplusplus
#include <iosfwd>

struct CorbaTcBase;
class Dallowe_ObjectColl;
class DalloweToolBase;
typedef std::ostream DalloweOstream;
#else
typedef struct CorbaTcBase CorbaTcBase;
typedef struct Dallowe_ObjectColl Dallowe_ObjectColl;
typedef struct DalloweToolBase DalloweToolBase;
/* An std::ostream: from C, the runtime's export stream (XMIOutputStream). */
typedef void DalloweOstream;
#endif
