#pragma once

// The example client's sections; each shows one library and answers 0 when all went well.

// A small UML model of what the UML library offers, written in both naming forms.
int showUmlModel();
