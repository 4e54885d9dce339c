#pragma once
// What a sanitizer build changes for code that asks the C library's allocator.

// Built with AddressSanitizer: its allocator stands in for the C library's.
#if defined(__SANITIZE_ADDRESS__)
#define CURIOLA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CURIOLA_ADDRESS_SANITIZER 1
#endif
#endif
