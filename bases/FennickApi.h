#pragma once

// Marks what libfennick exports; everything else stays hidden.
#define FENNICK_API __attribute__((visibility("default")))
