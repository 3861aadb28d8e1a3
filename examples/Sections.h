#pragma once

// The sections of the example client; each prints what it shows and answers non-zero
// when something did not work.

// Dallowe: a few type codes, as text and as XMI.
int showTypeCodes();

// Tavrel: a small UML model, written in both naming forms and read back.
int showUmlModel();
