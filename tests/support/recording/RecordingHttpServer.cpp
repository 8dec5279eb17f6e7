#include "RecordingHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>

namespace testsupport {

namespace {

// Caps the bytes buffered for one request, headers and body together, at 64 MiB. readMore will not
// grow the buffer past it, and a larger declared Content-Length is dropped before any body is
// read.
constexpr std::size_t kMaxRequestBytes = 64u * 1024u * 1024u;

std::string lower(std::string text)
{
    // The cast through unsigned char keeps std::tolower defined for bytes above 127; only ASCII
    // letters change.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string trim(const std::string& text)
{
    // Strips spaces and tabs at both ends, so "  gzip \t" becomes "gzip"; an empty or all-blank
    // string gives an empty result.
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return std::string();
    const auto end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

bool hasHeaderIn(const HeaderList& headers, const std::string& name)
{
    const std::string wanted = lower(name);
    // Shared by request lookup and the response builder, so a scripted "content-length" in any
    // case still suppresses the automatic one.
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return lower(h.first) == wanted; });
}

void sendAll(int fd, const std::string& data)
{
    std::size_t sent = 0;
    while (sent < data.size()) {
        // send may write only part of the buffer, so this loops on the remainder and stops
        // silently on an error or zero return. MSG_NOSIGNAL turns a write to a closed peer into an
        // error return instead of a SIGPIPE that would kill the test process.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += std::size_t(n);
    }
}

} // namespace

bool RecordedRequest::hasHeader(const std::string& name) const
{
    return hasHeaderIn(headers, name);
}

std::string RecordedRequest::header(const std::string& name) const
{
    // Returns the value of the first matching header in arrival order. A missing header and an
    // empty value both yield an empty string; hasHeader tells them apart.
    const std::string wanted = lower(name);
    for (const auto& h : headers)
        if (lower(h.first) == wanted)
            return h.second;
    return std::string();
}

ScriptedResponse ScriptedResponse::json(const std::string& body, int status, const std::string& reason)
{
    ScriptedResponse response;
    response.status = status;
    response.reason = reason;
    // Sets only Content-Type; serve adds Content-Length and Connection when it writes the
    // response.
    response.headers = {{"Content-Type", "application/json"}};
    response.body = body;
    return response;
}

RecordingHttpServer::RecordingHttpServer()
{
    // This is the answer whenever the script is empty: 404 with no headers and an empty body,
    // until setDefaultResponse replaces it.
    m_default.status = 404;
    m_default.reason = "Not Found";

    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0)
        throw std::runtime_error("RecordingHttpServer: socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, and getsockname below reads the chosen one back
    // into address.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    // Each failure closes the listener before throwing, because the destructor never runs for a
    // constructor that throws.
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
        || ::listen(m_listener, 16) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(m_listener);
        throw std::runtime_error("RecordingHttpServer: cannot listen on 127.0.0.1");
    }
    m_port = ntohs(address.sin_port);

    int pipeFds[2];
    // Both run() and serve()'s reads poll the read end of this pipe, so a single byte from the
    // destructor makes both return.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        ::close(m_listener);
        throw std::runtime_error("RecordingHttpServer: pipe failed");
    }
    m_wakeRead = pipeFds[0];
    m_wakeWrite = pipeFds[1];
    // The thread starts last, once every descriptor that run() uses is valid.
    m_thread = std::thread([this] { run(); });
}

RecordingHttpServer::~RecordingHttpServer()
{
    const char stop = 's';
    (void)!::write(m_wakeWrite, &stop, 1);
    // The thread is joined before the descriptors are closed, so it never polls a closed one.
    m_thread.join();
    ::close(m_listener);
    ::close(m_wakeRead);
    ::close(m_wakeWrite);
}

uint16_t RecordingHttpServer::port() const
{
    return m_port;
}

std::string RecordingHttpServer::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(m_port);
}

void RecordingHttpServer::enqueue(ScriptedResponse response)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Responses are consumed first in, first out, one per recorded request.
    m_script.push_back(std::move(response));
}

void RecordingHttpServer::setDefaultResponse(ScriptedResponse response)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_default = std::move(response);
}

std::vector<RecordedRequest> RecordingHttpServer::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy taken under the lock, so the caller can iterate while the server thread keeps
    // appending.
    return m_requests;
}

std::size_t RecordingHttpServer::requestCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests.size();
}

RecordedRequest RecordingHttpServer::lastRequest() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Gives a default-constructed request with every field empty when nothing has arrived yet.
    return m_requests.empty() ? RecordedRequest() : m_requests.back();
}

ScriptedResponse RecordingHttpServer::nextResponse()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Copies the default rather than moving it, so the same default answers every unscripted
    // request.
    if (m_script.empty())
        return m_default;
    ScriptedResponse response = std::move(m_script.front());
    m_script.pop_front();
    return response;
}

void RecordingHttpServer::run()
{
    for (;;) {
        pollfd fds[2] = {{m_listener, POLLIN, 0}, {m_wakeRead, POLLIN, 0}};
        // A failed poll, for example one interrupted by a signal, simply retries.
        if (::poll(fds, 2, -1) < 0)
            continue;
        // The wake pipe is checked before the listener, so a pending connection is not served once
        // shutdown has been requested.
        if (fds[1].revents)
            return;
        if (fds[0].revents & POLLIN) {
            // Connections are served one after another on this thread; a second client waits in
            // the listen backlog until the current connection is closed.
            const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0) {
                // A malformed request ends only its own connection.
                try {
                    serve(connection);
                } catch (const std::exception&) {
                }
                ::close(connection);
            }
        }
    }
}

void RecordingHttpServer::serve(int connection)
{
    std::string data;
    RecordedRequest request;
    std::size_t headerEnd = std::string::npos;
    std::size_t contentLength = 0;
    bool chunked = false;

    // Reads more bytes; false when the peer closed or the server is stopping.
    auto readMore = [&]() -> bool {
        // poll has no timeout, so the wake pipe is what lets the destructor interrupt a client
        // that stops sending. The limit check counts the whole buffer, headers included, and
        // exceeding it ends the connection without recording anything.
        pollfd fds[2] = {{connection, POLLIN, 0}, {m_wakeRead, POLLIN, 0}};
        if (::poll(fds, 2, -1) <= 0 || fds[1].revents)
            return false;
        char buffer[16384];
        const ssize_t n = ::recv(connection, buffer, sizeof(buffer), 0);
        if (n <= 0 || data.size() + std::size_t(n) > kMaxRequestBytes)
            return false;
        data.append(buffer, std::size_t(n));
        return true;
    };

    // headerEnd is the offset of the blank line; bytes after it may already hold part of the body.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos)
        if (!readMore())
            return;

    // lineEnd cannot be npos here, because the header terminator itself contains "\r\n".
    std::size_t lineEnd = data.find("\r\n");
    const std::string requestLine = data.substr(0, lineEnd);
    const auto firstSpace = requestLine.find(' ');
    const auto secondSpace = requestLine.find(' ', firstSpace + 1);
    // A request line without two spaces, such as "GET /x", drops the connection without recording
    // or answering it.
    if (firstSpace == std::string::npos || secondSpace == std::string::npos)
        return;
    request.method = requestLine.substr(0, firstSpace);
    request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    // For the target "/a/b?x=1&y", path is "/a/b" and query is "x=1&y". Without a '?', substr(0,
    // npos) keeps the whole target.
    const auto question = request.target.find('?');
    request.path = request.target.substr(0, question);
    request.query = question == std::string::npos ? std::string() : request.target.substr(question + 1);

    std::size_t at = lineEnd + 2;
    // Each find stops at or before headerEnd, because a "\r\n" starts there. When there are no
    // headers, at begins past headerEnd and the loop is skipped. Lines without a colon are
    // ignored; names keep their case and only values are trimmed.
    while (at < headerEnd) {
        const std::size_t end = data.find("\r\n", at);
        const std::string line = data.substr(at, end - at);
        const auto colon = line.find(':');
        if (colon != std::string::npos)
            request.headers.emplace_back(line.substr(0, colon), trim(line.substr(colon + 1)));
        at = end + 2;
    }
    if (request.hasHeader("Content-Length"))
        contentLength = std::size_t(std::stoull(request.header("Content-Length")));
    // A Transfer-Encoding that contains "chunked" in any case selects de-chunking, and
    // Content-Length is then ignored.
    chunked = lower(request.header("Transfer-Encoding")).find("chunked") != std::string::npos;

    const std::size_t bodyStart = headerEnd + 4;
    if (chunked) {
        // Each chunk is a hex size line, the data, then a CRLF. For example,
        // "5\r\nhello\r\n0\r\n\r\n" yields the body "hello". std::stoul stops at the first non-hex
        // character, so "5;x" still reads 5.
        std::size_t cursor = bodyStart;
        for (;;) {
            std::size_t sizeEnd;
            while ((sizeEnd = data.find("\r\n", cursor)) == std::string::npos)
                if (!readMore())
                    return;
            const std::size_t chunkSize = std::stoul(data.substr(cursor, sizeEnd - cursor), nullptr, 16);
            // Waits for the chunk data plus its trailing CRLF; for the zero chunk, this is the
            // blank line that ends the message.
            while (data.size() < sizeEnd + 2 + chunkSize + 2)
                if (!readMore())
                    return;
            request.body.append(data, sizeEnd + 2, chunkSize);
            cursor = sizeEnd + 2 + chunkSize + 2;
            if (chunkSize == 0)
                break;
        }
    } else {
        // An oversized declaration is dropped at once, instead of buffering up to the limit first.
        if (contentLength > kMaxRequestBytes)
            return;
        while (data.size() < bodyStart + contentLength)
            if (!readMore())
                return;
        // Any bytes past Content-Length are discarded, since each connection serves only one
        // request.
        request.body = data.substr(bodyStart, contentLength);
    }

    {
        // The request is recorded before any fault is applied, so tests see it even when
        // CloseBeforeResponse closes without an answer.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(request);
    }

    const ScriptedResponse response = nextResponse();
    if (response.fault == ScriptedResponse::Fault::CloseBeforeResponse)
        return;

    std::string body = response.body;
    // CloseMidBody keeps the full declared length but sends half the body: a 10-byte body goes out
    // as 5 bytes under Content-Length: 10. TruncatedBody sends every byte but declares 16 more.
    std::size_t declaredLength = body.size();
    if (response.fault == ScriptedResponse::Fault::CloseMidBody)
        body.resize(body.size() / 2);
    else if (response.fault == ScriptedResponse::Fault::TruncatedBody)
        declaredLength = body.size() + 16;

    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + response.reason + "\r\n";
    for (const auto& header : response.headers)
        head += header.first + ": " + header.second + "\r\n";
    // A scripted Content-Length or Connection header is sent as given, and the automatic one is
    // omitted.
    if (!hasHeaderIn(response.headers, "Content-Length"))
        head += "Content-Length: " + std::to_string(declaredLength) + "\r\n";
    if (!hasHeaderIn(response.headers, "Connection"))
        head += "Connection: close\r\n";
    head += "\r\n";
    // The head and body go out as one buffer.
    sendAll(connection, head + body);
    // Let the client see the end of our answer before the socket goes away.
    ::shutdown(connection, SHUT_WR);
}

} // namespace testsupport
