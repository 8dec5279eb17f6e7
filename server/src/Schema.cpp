/*
 * Creates every table the server uses inside one transaction. IF NOT EXISTS leaves existing tables
 * and their rows alone on a rerun, and an existing table is never altered, so a changed column
 * list here does not reach an older database.
 */
#include "Schema.h"

#include "Database.h"

namespace overview::server {

void createSchema(Database &db)
{
    Transaction tx(db);
    // org_nodes.parent_id is NULL for a root. summary_items is unique per (node_id, uuid_key), and
    // group rows use parent_key ''. effect_images allows one file_name per org_id, and regions is
    // keyed by (level, id) with integer ids. Times are INTEGER columns.
    db.exec(R"SQL(
CREATE TABLE IF NOT EXISTS users (
    user_name     TEXT PRIMARY KEY,
    real_name     TEXT NOT NULL,
    password_hash TEXT,
    portrait_uuid TEXT,
    push_platform INTEGER
);
CREATE TABLE IF NOT EXISTS user_roles (
    user_name TEXT NOT NULL REFERENCES users(user_name),
    dept_id   TEXT NOT NULL,
    role      TEXT NOT NULL,
    PRIMARY KEY (user_name, dept_id, role)
);
CREATE TABLE IF NOT EXISTS org_nodes (
    id         TEXT PRIMARY KEY,
    name       TEXT NOT NULL,
    type       INTEGER NOT NULL,
    parent_id  TEXT REFERENCES org_nodes(id),
    sort_order INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS dept_details (
    dept_id TEXT PRIMARY KEY REFERENCES org_nodes(id),
    data    TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS summary_items (
    node_id    TEXT NOT NULL REFERENCES org_nodes(id),
    uuid_key   TEXT NOT NULL,
    parent_key TEXT NOT NULL DEFAULT '',
    type       INTEGER NOT NULL DEFAULT 0,
    name       TEXT NOT NULL,
    value      TEXT NOT NULL DEFAULT '',
    sort_order INTEGER NOT NULL,
    PRIMARY KEY (node_id, uuid_key)
);
CREATE TABLE IF NOT EXISTS files (
    file_key     TEXT PRIMARY KEY,
    file_name    TEXT NOT NULL,
    content_type TEXT NOT NULL,
    size         INTEGER NOT NULL,
    md5          TEXT NOT NULL,
    create_user  TEXT NOT NULL,
    create_time  INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS effect_images (
    id          TEXT PRIMARY KEY,
    org_id      TEXT NOT NULL REFERENCES org_nodes(id),
    org_type    INTEGER NOT NULL,
    dept_id     TEXT NOT NULL,
    file_name   TEXT NOT NULL,
    file_uuid   TEXT NOT NULL REFERENCES files(file_key),
    file_md5    TEXT NOT NULL,
    file_size   INTEGER NOT NULL,
    cover       INTEGER NOT NULL DEFAULT 0,
    create_user TEXT NOT NULL,
    create_time INTEGER NOT NULL,
    update_user TEXT NOT NULL,
    update_time INTEGER NOT NULL,
    UNIQUE (org_id, file_name)
);
CREATE TABLE IF NOT EXISTS regions (
    level      INTEGER NOT NULL,
    id         INTEGER NOT NULL,
    parent_id  INTEGER NOT NULL,
    name       TEXT NOT NULL,
    sort_order INTEGER NOT NULL,
    PRIMARY KEY (level, id)
);
)SQL");
    // Reached only after exec returned, so all tables are committed together.
    tx.commit();
}

} // namespace overview::server
