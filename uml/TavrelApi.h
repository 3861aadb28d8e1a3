#pragma once

/* Marks what libtavrel exports; everything else stays hidden. Also read by C clients. */
#define TAVREL_API __attribute__((visibility("default")))
