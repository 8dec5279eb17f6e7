/*
 * Wraps the SQLite C API so callers work with exceptions instead of return codes: every failing
 * call becomes a DatabaseError carrying SQLite's message. Database owns the one connection,
 * prepare() hands out Statement objects that bind parameters, step through rows and read columns,
 * and Transaction brackets a unit of work. A Transaction's destructor rolls back anything not
 * committed, so an early return or exception between construction and commit() undoes the writes.
 */
#include "Database.h"

#include <sqlite3.h>

namespace overview::server {

namespace {

// With a null handle there is no connection to ask, so only "no connection" is reported.
[[noreturn]] void fail(sqlite3 *db, const std::string &what)
{
    throw DatabaseError(what + ": " + (db ? sqlite3_errmsg(db) : "no connection"));
}

} // namespace

Statement::Statement(sqlite3 *db, const char *sql)
    : m_db(db)
{
    if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
        fail(db, "prepare");
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement &&other) noexcept
    : m_db(other.m_db)
    , m_stmt(other.m_stmt)
{
    // The source's handle is nulled so its destructor finalises nothing, since sqlite3_finalize
    // accepts a null statement.
    other.m_stmt = nullptr;
}

Statement &Statement::bind(int index, const std::string &value)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may be a temporary; the explicit
    // length keeps embedded NUL bytes.
    if (sqlite3_bind_text(m_stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        fail(m_db, "bind");
    return *this;
}

Statement &Statement::bind(int index, std::int64_t value)
{
    if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK)
        fail(m_db, "bind");
    return *this;
}

Statement &Statement::bind(int index, double value)
{
    if (sqlite3_bind_double(m_stmt, index, value) != SQLITE_OK)
        fail(m_db, "bind");
    return *this;
}

Statement &Statement::bindNull(int index)
{
    if (sqlite3_bind_null(m_stmt, index) != SQLITE_OK)
        fail(m_db, "bind");
    return *this;
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(m_db, "step");
}

void Statement::run()
{
    while (step()) {
    }
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    // Clearing the bindings means each reuse must bind every parameter again; any parameter left
    // unbound runs as NULL.
    sqlite3_clear_bindings(m_stmt);
}

std::string Statement::text(int column) const
{
    // The text is fetched before its byte count and copied by that count; a NULL column gives an
    // empty string.
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(m_stmt, column))) : std::string();
}

std::int64_t Statement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

Database::Database(const std::string &path)
{
    // FULLMUTEX serialises calls inside SQLite as well; a failed open can still leave a handle,
    // which is closed before throwing.
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string msg = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DatabaseError("open " + path + ": " + msg);
    }
    sqlite3_busy_timeout(m_db, 5000);
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
    exec("PRAGMA foreign_keys=ON");
}

Database::~Database()
{
    sqlite3_close(m_db);
}

Statement Database::prepare(const char *sql)
{
    return Statement(m_db, sql);
}

void Database::exec(const char *sql)
{
    char *err = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string msg = err ? err : "unknown error";
        sqlite3_free(err);
        throw DatabaseError(msg);
    }
}

std::int64_t Database::changes() const
{
    return sqlite3_changes64(m_db);
}

Transaction::Transaction(Database &db)
    : m_db(db)
{
    // IMMEDIATE takes the write lock at once, so a busy database fails here rather than at the
    // first write.
    m_db.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            m_db.exec("ROLLBACK");
        } catch (const DatabaseError &) {
            // Nothing left to undo when SQLite already ended the transaction itself.
        }
    }
}

void Transaction::commit()
{
    m_db.exec("COMMIT");
    // Set only after COMMIT succeeds; if COMMIT throws, the destructor still tries a ROLLBACK.
    m_done = true;
}

} // namespace overview::server
