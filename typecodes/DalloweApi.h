#pragma once

/* Marks what libdallowe exports; everything else stays hidden. Also read by C clients. */
#define DALLOWE_API __attribute__((visibility("default")))

/* The flat functions never throw. */
#ifdef __cplusplus
#define DALLOWE_NOEXCEPT noexcept
#else
#define DALLOWE_NOEXCEPT
#endif
