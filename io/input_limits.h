// The bounds every input of rotekar-calc is read within, so that no input, however large or
// deep, can make the program hold more than a few megabytes.
#pragma once

#include <cstddef>

namespace rotekar::cli {

// The longest line either mode reads, without its terminator. A sheet line or a request is
// a few hundred bytes; a longer line is refused without being held whole.
inline constexpr std::size_t LineLimit = 1024 * 1024;

// How deep a request line may nest: the request object, "runs", a run, its "readings", a
// reading's pair (a job of any size; the three-plane job needs three). Two levels more than a
// valid request needs, so that a pair holding an array or object is still named in the
// answer; anything deeper is refused before it is built.
inline constexpr std::size_t RequestDepthLimit = 7;

// The longest key or value quoted back in a message, in bytes (cut at a character).
inline constexpr std::size_t ExcerptLimit = 64;

} // namespace rotekar::cli
