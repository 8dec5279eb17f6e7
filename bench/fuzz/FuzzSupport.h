#pragma once

#include <cpprest/json.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzzsupport {

// A broken property: say which, show the value, and stop so that libFuzzer keeps the input.
[[noreturn]] inline void fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "PROPERTY BROKEN: %s\n%.2000s\n", what, detail.c_str());
    std::abort();
}

// The input as the REST client sees a body: text, parsed by the JSON library. False when the
// library refuses it (its documented way of failing).
inline bool parse(const uint8_t* data, size_t size, web::json::value& out)
{
    try {
        out = web::json::value::parse(std::string(reinterpret_cast<const char*>(data), size));
        return true;
    } catch (const web::json::json_exception&) {
        return false;
    }
}

} // namespace fuzzsupport
