#pragma once

// Prints a few CORBA type codes as text and as XMI; answers the number of failures.
int showTypeCodes();
