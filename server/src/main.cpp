/*
 * Starts the server process. It parses options, prepares the data directory, database, schema,
 * file store and region table, and builds the shared AppContext with the session store and login
 * throttle. It then listens on a plain or TLS server until SIGINT or SIGTERM arrives. Option
 * errors return 2 and startup failures print to stderr and return 1. On a normal run the bound
 * port is the only thing written to stdout, so with port 0 that line is how the chosen port
 * becomes known.
 */
#include "AppContext.h"
#include "Database.h"
#include "FileStore.h"
#include "Http.h"
#include "LoginThrottle.h"
#include "RegionTable.h"
#include "Routes.h"
#include "Schema.h"
#include "Seed.h"
#include "ServerOptions.h"
#include "SessionStore.h"

#include <openssl/ssl.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>

using namespace overview::server;

namespace {

void installHandlers(httplib::Server &server, AppContext &ctx)
{
    registerAuthRoutes(server, ctx);
    registerOrgRoutes(server, ctx);
    registerEffectImageRoutes(server, ctx);
    registerCommonDataRoutes(server, ctx);
    registerUserInfoRoutes(server, ctx);
    registerFileRoutes(server, ctx);

    // Failures the handlers did not describe themselves (no route, body too large).
    server.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request &, httplib::Response &res) {
            // A non-empty body means a handler already wrote its own error reply, which is left as
            // it is.
            if (!res.body.empty())
                return httplib::Server::HandlerResponse::Unhandled;
            std::string msg = "请求无法处理";
            if (res.status == 404)
                msg = "没有这个接口";
            else if (res.status == 413)
                msg = "请求体过大";
            else if (res.status == 400)
                msg = "请求格式错误";
            replyHttpError(res, res.status, msg);
            return httplib::Server::HandlerResponse::Handled;
        }));
    // Any exception escaping a handler is logged with the request's method and path. The client
    // gets a generic 500 reply without the exception text.
    server.set_exception_handler([](const httplib::Request &req, httplib::Response &res, std::exception_ptr ep) {
        std::string what = "unknown";
        try {
            std::rethrow_exception(ep);
        } catch (const std::exception &e) {
            what = e.what();
        } catch (...) {
        }
        std::cerr << "overview-server: " << req.method << ' ' << req.path << " failed: " << what << std::endl;
        replyHttpError(res, 500, "服务器内部错误");
    });
}

} // namespace

int main(int argc, char **argv)
{
    std::string error;
    const auto options = parseOptions(argc, argv, error);
    if (!options) {
        std::cerr << "overview-server: " << error << "\n" << usageText();
        return 2;
    }
    if (options->help) {
        std::cout << usageText();
        return 0;
    }

    // Signals are taken by one waiting thread; every other thread inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // This must run before the pool threads and signalWaiter start. A thread created earlier would
    // keep an unblocked mask and could take the signal itself.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // SIGPIPE is ignored so that writing to a client that closed its connection returns an error
    // instead of ending the process.
    signal(SIGPIPE, SIG_IGN);

    try {
        const std::filesystem::path dataDir = options->dataDir;
        std::filesystem::create_directories(dataDir);
        Database db((dataDir / "overview.db").string());
        createSchema(db);
        FileStore files(dataDir / "files");

        {
            auto lock = db.lock();
            // A missing region file is fatal only when --seed asks for demo data; otherwise the
            // server starts without regions and prints a notice.
            if (regionsEmpty(db)) {
                if (std::filesystem::exists(options->regionsFile))
                    importRegions(db, options->regionsFile);
                else if (options->seed)
                    throw std::runtime_error("region file not found: " + options->regionsFile);
                else
                    std::cerr << "overview-server: no region table (" << options->regionsFile << " missing)\n";
            }
        }
        // seedDemoData returns false when the database already holds data; that case is only
        // reported.
        if (options->seed && !seedDemoData(db, files, dataDir))
            std::cerr << "overview-server: database not empty, --seed skipped\n";

        SessionStore sessions{std::chrono::seconds(options->sessionTtlSeconds)};
        LoginThrottle loginThrottle{options->loginMaxFailures, std::chrono::seconds(options->loginWindowSeconds)};
        const bool tls = !options->tlsCertFile.empty();
        // regionAnswer starts empty and is filled just below under the database lock. The upload
        // limit is converted to bytes, for example 20 becomes 20 × 1048576 = 20971520.
        AppContext ctx{db, sessions, files, loginThrottle, options->maxUploadMb * 1024u * 1024u, {}, tls};
        {
            auto lock = db.lock();
            ctx.regionAnswer = buildRegionAnswer(db);
        }

        std::unique_ptr<httplib::Server> tlsServer;
        if (tls) {
            // The server is held through its base class so that the plain and TLS paths share one
            // reference below. ssl_context needs the cast back to SSLServer.
            tlsServer = std::make_unique<httplib::SSLServer>(options->tlsCertFile.c_str(), options->tlsKeyFile.c_str());
            // is_valid fails when the files cannot be loaded. SSL_CTX_check_private_key also
            // rejects a key that does not belong to the certificate.
            if (!tlsServer->is_valid() ||
                SSL_CTX_check_private_key(static_cast<httplib::SSLServer &>(*tlsServer).ssl_context()) != 1) {
                std::cerr << "overview-server: cannot use the certificate " << options->tlsCertFile << " with the key "
                          << options->tlsKeyFile << " (unreadable, not PEM, or not a pair)\n";
                return 1;
            }
            // Refuses TLS versions older than 1.2.
            SSL_CTX_set_min_proto_version(static_cast<httplib::SSLServer &>(*tlsServer).ssl_context(), TLS1_2_VERSION);
        }
        httplib::Server plainServer;
        httplib::Server &server = tls ? *tlsServer : plainServer;
        // new_task_queue is a factory the server calls itself. Here it gives the server a pool of
        // 16 worker threads.
        server.new_task_queue = [] { return new httplib::ThreadPool(16); };
        server.set_tcp_nodelay(true);
        // Room for the multipart framing around the largest accepted file.
        server.set_payload_max_length(ctx.maxUploadBytes + 1024u * 1024u);
        installHandlers(server, ctx);
        if (options->logRequests) {
            // Written as the request arrives, before any answer leaves: whoever has an answer
            // finds its request in the log. The path only: a query may carry what a client
            // should not have put there, and headers carry the session.
            server.set_pre_routing_handler([](const httplib::Request &req, httplib::Response &) {
                std::string line = "overview-server: request " + req.remote_addr + ' ' + req.method + ' ';
                // At most 512 characters of the path are logged, and control characters become
                // '?', so one request always yields exactly one log line.
                for (const char c : req.path.substr(0, 512))
                    line += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
                line += '\n';
                std::cerr << line << std::flush;
                // Returning Unhandled lets normal routing go on after the line is logged.
                return httplib::Server::HandlerResponse::Unhandled;
            });
        }

        // Port 0 binds any free port and returns it. A failed bind yields a non-positive value,
        // which the check below treats as failure.
        int port = options->port;
        if (port == 0)
            port = server.bind_to_any_port(options->bind);
        else if (!server.bind_to_port(options->bind, port))
            port = -1;
        if (port <= 0) {
            std::cerr << "overview-server: cannot listen on " << options->bind << ':' << options->port << "\n";
            return 1;
        }
        std::cout << port << std::endl;
        std::cerr << "overview-server: listening on " << (tls ? "https://" : "http://") << options->bind << ':' << port << "/rs\n";

        std::atomic<bool> stopping{false};
        // The waiter blocks in sigwait until a stop signal arrives, then stops the server, which
        // makes listen_after_bind return.
        std::thread signalWaiter([&] {
            int sig = 0;
            sigwait(&stopSignals, &sig);
            stopping = true;
            server.stop();
        });
        server.listen_after_bind();
        // If listening ended for another reason, the waiter is still blocked in sigwait. Sending
        // it SIGTERM wakes it so that join can return.
        if (!stopping)
            pthread_kill(signalWaiter.native_handle(), SIGTERM);
        signalWaiter.join();
        std::cerr << "overview-server: stopped\n";
    } catch (const std::exception &e) {
        std::cerr << "overview-server: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
