#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace serverload {

// A load of concurrent clients on the reference server, each writing through the module's REST
// client (and the file store for pictures) and reading back what all of them wrote.
//
// Every client owns some text fields of one project department and some summary entries of one
// unit project; each of its writes sets all it owns to one token "c<client>-r<round>". A read
// that shows a client's fields with different tokens is torn; one that shows an older token
// than an earlier read of the same reader went back in time; a final value other than the
// client's last token is a lost update. Pictures: each client uploads one file per round,
// records it under its own name and makes it the cover; every recorded picture must be listed
// once with its own key, MD5 and size, and a node never has two covers.
struct Options
{
    std::string host = "127.0.0.1";
    int port = 0;
    std::string session; // JSESSIONID value of a logged-in user
    int clients = 4;     // at most 17 (one department text field each at least)
    int rounds = 10;     // per client; one round is eight requests
    std::string deptId = "P001";
    std::string unitId = "U001";
    std::string pictureOrgId = "P002"; // project department whose pictures are written
    int pictureOrgType = 3;
    std::size_t pictureBytes = 4096;
    // Every client writes every field and entry instead of its own share: then a read must show
    // one whole write of one client, and the final value the last round of one of them.
    bool everyoneWritesEverything = false;
};

struct Latency
{
    std::string request;
    std::size_t count = 0;
    double medianMs = 0;
    double p95Ms = 0;
    double maxMs = 0;
};

struct Result
{
    std::int64_t answers = 0;       // requests answered (successfully or not)
    std::int64_t failed = 0;        // answers that were errors, and requests that got none
    std::int64_t tornReads = 0;     // reads mixing two writes of one client
    std::int64_t backInTime = 0;    // reads older than an earlier read of the same client
    std::int64_t lostUpdates = 0;   // values or pictures missing or wrong after the load
    std::int64_t doubleCovers = 0;  // listings with more than one cover
    std::int64_t picturesSaved = 0;
    double seconds = 0;             // wall time of the load, without setup and final check
    std::vector<Latency> latencies; // per kind of request
    std::vector<std::string> problems; // the first few, in words

    double answersPerSecond() const { return seconds > 0 ? double(answers) / seconds : 0; }
    bool clean() const
    {
        return failed == 0 && tornReads == 0 && backInTime == 0 && lostUpdates == 0 && doubleCovers == 0;
    }
};

// Runs the load; throws std::runtime_error when the setup cannot read the department or the
// unit's summary entries.
Result run(const Options& options);

} // namespace serverload
