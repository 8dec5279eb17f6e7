#pragma once

// One export macro for libhostframe. The library builds with hidden visibility; everything
// marked here (functions, base classes and the interfaces whose type information must be the
// same object in the host and in every plug-in for dynamic_cast) stays visible.
#if defined(_WIN32)
#  if defined(HOSTFRAME_BUILDING)
#    define HOSTFRAME_EXPORT __declspec(dllexport)
#  else
#    define HOSTFRAME_EXPORT __declspec(dllimport)
#  endif
#else
#  define HOSTFRAME_EXPORT __attribute__((visibility("default")))
#endif
