// Linked into the test programs that validate documents against an external DTD.
//
// Debian's Xerces-C 3.2 leaks the entity record of a document's external DTD subset on every
// validated parse (about 130 bytes, allocated while the DOCTYPE is scanned): its fix of a
// use-after-free there gave up freeing the record. The library cannot free it, so the leak
// checker is told about exactly that place.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:xercesc_3_2::IGXMLScanner::scanDocTypeDecl\n"
           "leak:xercesc_3_2::XMLScanner::scanProlog\n";
}
