#pragma once

#include <stdint.h>

#include "runtime/QuellanApi.h"
#include "runtime/QuellanHandles.h"

#ifdef __cplusplus
#include <forward_list>
#include <string>

// The header record of one document: named narrow texts, newest first. Setting an item never
// replaces one of the same name, so a name may occur several times.
class QUELLAN_API XMIHeader {
public:
    XMIHeader();
    ~XMIHeader();
    XMIHeader(const XMIHeader&) = delete;
    XMIHeader& operator=(const XMIHeader&) = delete;

    // Copies both texts (null is stored as empty text) in front of every other item.
    void setItem(const char* name, const char* value);
    // The newest value of that name, or null. Texts stay valid while the record lives.
    const char* getItem(const char* name) const;
    // The n-th value of that name counted from the newest (n from 1), or null.
    const char* getItemEx(const char* name, int32_t n) const;
    int32_t getItemCount(const char* name) const;

private:
    struct Item {
        std::string name;
        std::string value;
    };
    std::forward_list<Item> items_;
};
#endif

#ifdef __cplusplus
extern "C" {
#endif
// Every function does nothing, or answers null or 0, for a null record.
QUELLAN_API XMIHeader* Create_XMI_Header(void);
QUELLAN_API void Destroy_XMI_Header(XMIHeader* header);
QUELLAN_API void Set_XMI_HeaderItem(XMIHeader* header, const char* name, const char* value);
QUELLAN_API const char* Get_XMI_HeaderItem(XMIHeader* header, const char* name);
QUELLAN_API const char* Get_XMI_HeaderItemEx(XMIHeader* header, const char* name, int32_t n);
QUELLAN_API int32_t Get_XMI_HeaderItemCount(XMIHeader* header, const char* name);

// The same, under the names of the export interface.
QUELLAN_API XMIHeader* createExportHeader(void);
QUELLAN_API void destroyExportHeader(XMIHeader* header);
QUELLAN_API void setExportHeader(XMIHeader* header, const char* name, const char* value);
QUELLAN_API const char* getExportHeader(XMIHeader* header, const char* name);
QUELLAN_API const char* getImportHeaderItem(XMIHeader* header, const char* name);
#ifdef __cplusplus
}  // extern "C"
#endif
