#pragma once

#include <filesystem>
#include <string>

namespace overview::server {

class Database;
class FileStore;

// Fills an empty database with the demo organisation, departments, unit summaries,
// renderings and users. Does nothing (and returns false) when any org node or user
// exists. The demo user's password comes from OVERVIEW_DEMO_PASSWORD or is made up
// and written to <data>/demo-password (mode 0600). The region table must be filled first.
bool seedDemoData(Database &db, const FileStore &files, const std::filesystem::path &dataDir);

} // namespace overview::server
