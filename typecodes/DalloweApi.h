#pragma once

// Marks what libdallowe exports; everything else stays hidden.
#define DALLOWE_API __attribute__((visibility("default")))
