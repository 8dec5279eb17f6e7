/*
 * Serves the prebuilt region answer from AppContext as JSON to signed-in users; guarded sends
 * everyone else the login page.
 */
#include "Routes.h"

namespace overview::server {

void registerCommonDataRoutes(httplib::Server &server, AppContext &ctx)
{
    server.Get("/rs/commondata/region/provice-city-county",
               guarded(ctx, [&ctx](const httplib::Request &, httplib::Response &res, const std::string &) {
                   res.status = 200;
                   res.set_content(ctx.regionAnswer, "application/json;charset=UTF-8");
               }));
}

} // namespace overview::server
