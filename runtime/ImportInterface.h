#pragma once

#include <stdint.h>

#include "runtime/QuellanApi.h"
#include "runtime/QuellanHandles.h"
#include "runtime/XMIHeader.h"
#include "runtime/XMIParserDOM.h"

// The import interface: start a parse, ask its outcome, header and first error, count and
// fetch the items, end it. A reader handle of the wrong kind (a SAX reader given to the item
// functions) and null handles, tables, buffers and size pointers are answered with null, 0
// or nothing. Texts handed out stay owned by the reader until finalizeImport.
#ifdef __cplusplus
extern "C" {
#endif
// An extender name of 64 characters or more: null, nothing parsed. Null keeps the name of
// the previous import. The reader is returned whether or not the parse succeeded.
QUELLAN_API XMIParser* initializeImport(const char* path, const char* extender, int16_t validate);
QUELLAN_API XMIParser* initializeImportMemA(const char* text, const char* extender, int16_t validate);
// Reads the whole file with the event-driven reader (XMIParserSAX.h): every content element
// becomes an object made through the context and given its current reference table; the
// first top-level object goes to firstOwner's storeContainedObject under firstRole, every
// later one to secondOwner under secondRole when both are given (else to firstOwner too);
// an object its owner refuses is destroyed. Such an object, and a top-level element that the
// context makes no object for (an "XMI." block aside), leave the reader in error (code 1,
// the element's name and where its start tag ends; the first problem is kept), and the read
// goes on; a refused document (too deep, too large) ends it, and the record then names the
// refusal. The extender rule of initializeImport holds. A null path answers null; a missing
// context, first owner or first role reads nothing and answers a reader in error. Use
// importParseOK, getImportHeader, getExporter, getImportErrorInfo and finalizeImport on the
// reader; it has no items.
QUELLAN_API XMIParser* initializeImportSax(const char* path, const char* extender, int16_t validate,
                                           ZEL_Context* context, ZEL_BaseObj* firstOwner, const char* firstRole,
                                           ZEL_BaseObj* secondOwner, const char* secondRole);
// -1 when the reader parsed without error, 0 when it is in error or null.
QUELLAN_API int32_t importParseOK(XMIParser* reader);
QUELLAN_API XMIHeader* getImportHeader(XMIParser* reader);
// Copies the smaller of the text's length and *size characters (no terminator added) and sets
// *size to the number copied; without a buffer *size becomes 0.
QUELLAN_API void getExporter(XMIParser* reader, char* buffer, int32_t* size);
QUELLAN_API void getImportErrorInfo(XMIParser* reader, char* srcBuffer, int32_t* srcSize, char* reasonBuffer,
                                    int32_t* reasonSize, int32_t* errorCode, int32_t* line, int32_t* linepos);
QUELLAN_API int32_t countImportableContents(XMIParser* reader);
// A new object for the item (positions from 1), made through the table's context by the
// item's tag, given the table (which is named after the document's file name without
// folder and extension), and read from the item; it belongs to the caller. Null when there
// is no such item, no object for its tag, or the object could not read it (that object is
// destroyed).
QUELLAN_API ZEL_BaseObj* importContentItem(XMIParser* reader, int32_t position, RefTablePtr* table);
QUELLAN_API int32_t countImportableExtensions(XMIParser* reader);
// As importContentItem for an extension item (positions from 0); the table keeps its name.
QUELLAN_API ZEL_BaseObj* importExtensionItem(XMIParser* reader, int32_t position, RefTablePtr* table);
QUELLAN_API void finalizeImport(XMIParser* reader);

// How deep both readers let objects nest: the top-level object of a document is the first
// level, each part or value object one level below its owner, whatever feature elements stand
// between them. A deeper document is refused with the reason "nested too deeply" (code 2, the
// line and column of the first object too deep) and leaves no object of the refused item
// behind. 4096 at load. Every level costs stack while a tree of objects is read or written.
QUELLAN_API int32_t getImportNestingLimit(void);
// Sets the limit and answers the previous one; a limit below 1 changes nothing.
QUELLAN_API int32_t setImportNestingLimit(int32_t limit);

// Lets go every document that links were followed into: the next link into one reads it
// again. A long-lived client calls it when it has destroyed the objects links brought in, or
// is done following links for a while; the documents are let go at exit anyway.
QUELLAN_API void releaseLinkedDocuments(void);

// ---- Reader functions, for the import interface and the link resolution -------------------
// A reader in error gives its record's texts (null where it has none) and numbers; any other
// reader, or none, gives two empty texts and three zeros. Null out pointers are skipped.
QUELLAN_API void GetParseError(XMIParser* reader, const char** srcText, const char** reason, int32_t* errorCode,
                               int32_t* line, int32_t* linepos);
// The "exporter" header item; "" when the reader is null, in error, or has none.
QUELLAN_API const char* GetImportExporter(XMIParser* reader);
QUELLAN_API int32_t CountImportContents(XMIParser* reader);
// Content positions from 1, extension positions from 0 (see XMIParserDOM).
QUELLAN_API const ZEL_DOMElement* GetContentItem(XMIParser* reader, int32_t position);
QUELLAN_API int32_t CountImportExtensions(XMIParser* reader);
QUELLAN_API const ZEL_DOMElement* GetExtensionItem(XMIParser* reader, int32_t position);
// The element itself, or else its first descendant in document order, whose attribute of
// that name (empty when absent) equals the value exactly; null when none. found (may be
// null) tells whether one was found.
QUELLAN_API const ZEL_DOMElement* SearchItems(const ZEL_DOMElement* element, const char* name,
                                                   const char* value, bool* found);
// As SearchItems; a null name or value finds nothing, an empty name finds the element itself.
QUELLAN_API const ZEL_DOMElement* GetLocatedItem(const ZEL_DOMElement* element, const char* name,
                                                      const char* value, bool* found);
#ifdef __cplusplus
}  // extern "C"
#endif
