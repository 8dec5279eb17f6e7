#pragma once

#include "RecordingHttpServer.h"
#include "api/ApiClient.h"

#include <cpprest/json.h>

#include <functional>
#include <memory>
#include <string>

namespace resttest {

// A client configured like the module's: base URL with "/rs" and a session cookie as default header.
std::shared_ptr<io::swagger::client::api::ApiClient> makeClient(const testsupport::RecordingHttpServer& server);

// The outcome of an operation that is expected to throw ApiException.
struct ApiFailure
{
    bool thrown = false;
    int code = 0;
    std::string message;
    bool hasContent = false;
    std::string content;
};
ApiFailure captureApiException(const std::function<void()>& operation);

std::string readAll(std::istream& stream);

// Runs python3 with the script and the given argument; returns its standard output.
std::string runPython(const std::string& script, const std::string& argument);
std::string writeTempFile(const std::string& bytes);

} // namespace resttest
