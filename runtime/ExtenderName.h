#pragma once

#include <cstddef>

class XMIParser;

// The extender name of the imports: one process-wide text of at most 63 characters, empty at
// load. Internal to the library; every start of an import (DOM or SAX) goes through both.

constexpr size_t kMaxExtenderName = 63;

// The name passed by an import that begins: false, and nothing changes, for a name of 64
// characters or more; null keeps the name of the previous import.
bool takeExtenderName(const char* name);

// Gives the reader its own copy of the name in force, so that a later import does not change
// what this one matches.
void stampExtenderName(XMIParser* reader);
