// Members of mof::AssociationEnd written by hand, included in the public section of its class.

    // The first other end of the association that container names: the first item of its
    // contents that is an AssociationEnd of this library and whose id differs from this
    // end's. Null when container names no Association, and for an end alone in its
    // association or beside ends of its own id only. Gives this end, and each end it looks
    // at, an id when it has none.
    AssociationEnd* otherEnd();
