#pragma once

namespace sample {

class ScratchFolder;

// Builds a small MOF metamodel, writes it in both naming forms, reads each document back
// with the DOM reader and the SAX reader, checks that the copy writes the same text, and
// prints the short form. Answers the number of failures.
int showMofModel(ScratchFolder& folder);

}  // namespace sample
