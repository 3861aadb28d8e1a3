#pragma once

/* Marks what libbrontis exports; everything else stays hidden. Also read by C clients. */
#define BRONTIS_API __attribute__((visibility("default")))
