#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace overview::server {

struct ServerOptions {
    int port = 0;
    std::string dataDir = "overview-data";
    bool seed = false;
    long sessionTtlSeconds = 1800;
    std::string bind = "127.0.0.1";
    std::string regionsFile;
    std::size_t maxUploadMb = 64;
    bool help = false;
};

// Parses the command line ("--name value" or "--name=value"); on failure returns
// nothing and sets `error`.
std::optional<ServerOptions> parseOptions(int argc, char **argv, std::string &error);

const char *usageText();

} // namespace overview::server
