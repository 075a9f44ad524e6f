#pragma once

/// Marks what the library exports: a public class (its members defined in the library, its vtable and its type
/// information), a public free function or public data. Everything else stays inside the library.
#define KORVANE_API __attribute__((visibility("default")))

/// Keeps a member of an exported class inside the library.
#define KORVANE_INTERNAL __attribute__((visibility("hidden")))
