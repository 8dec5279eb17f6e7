#pragma once

#include <cstddef>
#include <string>

namespace overview::server {

class Database;
class FileStore;
class LoginThrottle;
class SessionStore;

// What the request handlers share; owned by main() for the life of the server.
struct AppContext {
    Database &db;
    SessionStore &sessions;
    FileStore &files;
    LoginThrottle &loginThrottle;
    std::size_t maxUploadBytes = 0;
    // The region answer never changes while the server runs, so it is built once.
    std::string regionAnswer;
    // Served over TLS: the session cookie is marked Secure, so a browser never sends it in clear.
    bool secureCookies = false;
};

} // namespace overview::server
