#pragma once

#include <cpprest/json.h>

#include <cstdint>
#include <string>

namespace VERIZIRERUV {

// The last good answer of each read the page shows, kept under the host's data root so that the
// page stays readable while the server cannot be reached. One folder per server address (0700),
// one file per record (0600), each written whole or not at all. A file that cannot be read back
// is treated as absent and replaced by the next good answer.
class OfflineStore
{
public:
    // root: the host's data root; server: the address the answers came from.
    OfflineStore(std::wstring root, const std::string& server);

    // Keeps data as the answer of kind/id, stamped with the current time. False when it could
    // not be written (the page goes on without it).
    bool put(const std::string& kind, const std::wstring& id, const web::json::value& data) const;
    // The same with the answer's body text as it came from the server, written verbatim into
    // the record (no parse, no re-serialisation), so that get() reads back what the body
    // decodes to. Only for a body that decoded as JSON; one that is empty or plainly not a JSON
    // object or array is refused and the earlier record kept. Safe on any thread: it touches no
    // shared state, and writers of one record race only to the last rename.
    bool putBody(const std::string& kind, const std::wstring& id, const std::string& body) const;
    // putBody() done by the store's own writer thread, so that the caller does not wait for the
    // disk. The record reads back at once (get() sees what is still queued); a later answer for
    // the same record replaces a queued one. False only for a body putBody() refuses.
    bool putBodyLater(const std::string& kind, const std::wstring& id, std::string body) const;
    // Waits until every queued record is on disk (or has failed to get there).
    static void waitForWrites();
    // The stored answer and when it was stored (seconds since the epoch).
    bool get(const std::string& kind, const std::wstring& id, web::json::value& data, std::int64_t& storedAt) const;

    // The folder of this server's records.
    std::wstring folder() const;

private:
    std::wstring filePath(const std::string& kind, const std::wstring& id) const;
    // Writes the record's whole text in place of the old one, after any queued write of it.
    bool write(const std::string& kind, const std::wstring& id, const std::string& text) const;

    std::wstring m_root;
    std::string m_serverKey;
};

}  // namespace VERIZIRERUV
