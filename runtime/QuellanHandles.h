#pragma once

/* The handles of libquellan's flat interface, for C and C++ alike. In C they are opaque,
   and a handle of a derived class is its base's handle: the readers (XMIParserDOM,
   XMIParserSAX) are XMIParser handles, a model library's context is a ZEL_Context. */

#include "runtime/QuellanApi.h"
#include "typecodes/DalloweHandles.h"

#ifdef __cplusplus
XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

class CORBA_Any;
struct CORBA_TypeCode;
class RefTablePtr;
class SimpleCollMemberBase;
class XMIHeader;
class XMIOutputStream;
class XMIParser;
class XMIParserDOM;
class XMIParserSAX;
class ZEL_BaseObj;
class ZEL_Context;
class ZEL_ObjectColl;
class ZEL_ReferenceColl;
class ZEL_SimpleColl;
class ZEL_String;
class ZEL_ToolBase;
class ZEL_ToolObject;
class ZEL_WString;
/* An element of a document the DOM reader holds. */
typedef xercesc::DOMElement ZEL_DOMElement;
#else
#include <stdbool.h>

typedef struct CORBA_Any CORBA_Any;
typedef struct CORBA_TypeCode CORBA_TypeCode;
typedef struct RefTablePtr RefTablePtr;
typedef struct SimpleCollMemberBase SimpleCollMemberBase;
typedef struct XMIHeader XMIHeader;
typedef struct XMIOutputStream XMIOutputStream;
typedef struct XMIParser XMIParser;
typedef struct XMIParser XMIParserDOM;
typedef struct XMIParser XMIParserSAX;
typedef struct ZEL_BaseObj ZEL_BaseObj;
typedef struct ZEL_Context ZEL_Context;
typedef struct ZEL_ObjectColl ZEL_ObjectColl;
typedef struct ZEL_ReferenceColl ZEL_ReferenceColl;
typedef struct ZEL_SimpleColl ZEL_SimpleColl;
typedef struct ZEL_String ZEL_String;
typedef struct ZEL_ToolBase ZEL_ToolBase;
typedef struct ZEL_ToolObject ZEL_ToolObject;
typedef struct ZEL_WString ZEL_WString;
typedef struct ZEL_DOMElement ZEL_DOMElement;
#endif
