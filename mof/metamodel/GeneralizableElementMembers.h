// Members of mof::GeneralizableElement written by hand, included in the public section of
// its class.

    // Every direct and indirect supertype, depth first in the order of each element's
    // supertypes, each reference text once at its first occurrence; a reference that names
    // no GeneralizableElement of this library is listed and not followed. The answer is the
    // library's one result collection: every call empties and refills it, and it holds the
    // reference table of the last element it entered.
    ZEL_ReferenceColl* allSupertypes();
