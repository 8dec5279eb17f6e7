#pragma once

namespace overview::server {

class Database;

// Creates the tables on first start; harmless on every later start.
void createSchema(Database &db);

} // namespace overview::server
