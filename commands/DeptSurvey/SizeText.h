#pragma once

#include <cstdint>
#include <string>

namespace VERIZIRERUV {

// Human-readable size of an effect image: "0 B", "1.5 KB", "150 KB", "1.0 MB", "1.0 GB".
// The point is always ".", whatever the process locale is. The server sends 64-bit sizes; they
// are taken whole, so a size beyond 2 GB does not wrap into a negative byte count.
std::wstring SizeText(std::int64_t bytes);

}  // namespace VERIZIRERUV
