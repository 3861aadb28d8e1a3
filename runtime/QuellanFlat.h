#pragma once

/* Every flat function of libquellan, for C and C++ clients alike. */

#include "runtime/CollectionFunctions.h"
#include "runtime/CorbaValueFunctions.h"
#include "runtime/ExportInterface.h"
#include "runtime/ImportInterface.h"
#include "runtime/LinkResolution.h"
#include "runtime/ObjectFunctions.h"
#include "runtime/RefTableFunctions.h"
#include "runtime/StringFunctions.h"
#include "runtime/XMIFrame.h"
#include "runtime/XMIHeader.h"
#include "runtime/XMIOutputStream.h"
#include "runtime/XMIParserDOM.h"
#include "runtime/XMIParserSAX.h"
