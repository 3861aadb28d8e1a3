#pragma once

/* Marks what the generator's test library exports. */
#define PROBE_API __attribute__((visibility("default")))
