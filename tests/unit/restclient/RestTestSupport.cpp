/*
 * Helpers for the REST client tests: a client aimed at a recording server, an expected
 * ApiException turned into plain values, a stream read whole, and a Python script run from a
 * temporary file that runPython deletes after reading the process's standard output.
 */
#include "RestTestSupport.h"

#include "api/ApiException.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace resttest {

using io::swagger::client::api::ApiClient;
using io::swagger::client::api::ApiConfiguration;
using io::swagger::client::api::ApiException;

std::shared_ptr<ApiClient> makeClient(const testsupport::RecordingHttpServer& server)
{
    auto configuration = std::make_shared<ApiConfiguration>();
    configuration->setBaseUrl(server.baseUrl() + "/rs");
    configuration->getDefaultHeaders()["Cookie"] = "JSESSIONID=session-1";
    return std::make_shared<ApiClient>(configuration);
}

// Only ApiException is caught; any other exception reaches the caller, and an operation that
// returns normally yields thrown false, code 0 and empty strings.
ApiFailure captureApiException(const std::function<void()>& operation)
{
    ApiFailure failure;
    try {
        operation();
    } catch (const ApiException& e) {
        failure.thrown = true;
        failure.code = e.error_code().value();
        failure.message = e.what();
        // hasContent separates an empty body from no body at all.
        if (auto content = e.getContent()) {
            failure.hasContent = true;
            failure.content = readAll(*content);
        }
    }
    return failure;
}

std::string readAll(std::istream& stream)
{
    std::ostringstream out;
    out << stream.rdbuf();
    return out.str();
}

std::string writeTempFile(const std::string& bytes)
{
    char name[] = "/tmp/restclient-test-XXXXXX";
    // mkstemp fills in the X's and creates the file; the descriptor is closed so an ofstream can
    // reopen it by name.
    const int fd = ::mkstemp(name);
    if (fd < 0)
        throw std::runtime_error("mkstemp failed");
    ::close(fd);
    std::ofstream(name, std::ios::binary) << bytes;
    return name;
}

std::string runPython(const std::string& script, const std::string& argument)
{
    const std::string scriptFile = writeTempFile(script);
    const std::string command = std::string(PYTHON3_EXECUTABLE) + " " + scriptFile + " " + argument;
    std::string output;
    // If popen fails the result is empty; the exit status from pclose is not checked.
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
            output.append(buffer, n);
        ::pclose(pipe);
    }
    std::remove(scriptFile.c_str());
    return output;
}

} // namespace resttest
