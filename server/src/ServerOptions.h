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
    // Both set: HTTPS with this certificate (chain, PEM) and key; both empty: plain HTTP.
    std::string tlsCertFile;
    std::string tlsKeyFile;
    int loginMaxFailures = 5;
    long loginWindowSeconds = 60;
    bool logRequests = false;
    bool help = false;
};

// Parses the command line ("--name value" or "--name=value"); on failure returns
// nothing and sets `error`.
std::optional<ServerOptions> parseOptions(int argc, char **argv, std::string &error);

const char *usageText();

} // namespace overview::server
