#pragma once

#include "AppContext.h"

#include <httplib.h>

#include <functional>
#include <string>

namespace overview::server {

using UserHandler = std::function<void(const httplib::Request &, httplib::Response &, const std::string &user)>;

// Wraps a handler that needs a logged-in user: without a live JSESSIONID the answer is
// the HTML login page with status 200, as a servlet container's form login gives.
httplib::Server::Handler guarded(AppContext &ctx, UserHandler handler);

void sendLoginPage(httplib::Response &res);

void registerAuthRoutes(httplib::Server &server, AppContext &ctx);
void registerOrgRoutes(httplib::Server &server, AppContext &ctx);
void registerEffectImageRoutes(httplib::Server &server, AppContext &ctx);
void registerCommonDataRoutes(httplib::Server &server, AppContext &ctx);
void registerUserInfoRoutes(httplib::Server &server, AppContext &ctx);
void registerFileRoutes(httplib::Server &server, AppContext &ctx);

} // namespace overview::server
