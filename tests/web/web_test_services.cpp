// The loopback peers of the browser checks: the local services (the words after the page folder are their
// arguments, as the scenario command takes them) and a second server for the check's own page on another
// port, so every request of the page to the services crosses origins as the game's will. Prints one JSON
// line with the ports, then serves until its standard input closes, and prints the services' request
// records as JSON lines before it stops.
#include <httplib.h>

#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/LocalServices.h"
#include "services/OfflineAddress.h"
#include "services/ServicesOptions.h"

using namespace lullen;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: web_test_services PAGE_DIR SERVICES_DATA_DIR [services arguments...]\n";
        return 2;
    }
    httplib::Server page;
    page.set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
    page.set_file_extension_and_mimetype_mapping("mjs", "text/javascript");
    if (!page.set_mount_point("/", argv[1])) {
        std::cerr << "web_test_services: no folder " << argv[1] << "\n";
        return 2;
    }
    // An answer of BYTES bytes sent in pieces without announcing its length, for the client's running count.
    page.Get("/chunked", [](const httplib::Request& req, httplib::Response& res) {
        const std::size_t total = std::stoul(req.get_param_value("bytes"));
        res.set_chunked_content_provider("text/plain", [total](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= total) {
                sink.done();
                return true;
            }
            const std::string piece(std::min<std::size_t>(64 * 1024, total - offset), 'x');
            return sink.write(piece.data(), piece.size());
        });
    });
    const int pagePort = page.bind_to_any_port("127.0.0.1");
    std::thread pageThread([&] { page.listen_after_bind(); });

    std::vector<std::string> args(argv + 3, argv + argc);
    auto parsed = services::parseServicesArgs(args, ".", argv[2]);
    if (!parsed.ok()) {
        std::cerr << "web_test_services: " << parsed.error << "\n";
        page.stop();
        pageThread.join();
        return 2;
    }
    services::LocalServices local(parsed.options);
    std::string why;
    if (pagePort <= 0 || !local.start(&why)) {
        std::cerr << "web_test_services: " << (why.empty() ? "cannot listen" : why) << "\n";
        page.stop();
        pageThread.join();
        return 1;
    }
    std::cout << nlohmann::json{{"page", pagePort},
                                {"services", local.port()},
                                {"closed", services::closedLoopbackPort()}}
                     .dump()
              << std::endl;

    std::string line;
    while (std::getline(std::cin, line)) {}
    local.stop();
    page.stop();
    pageThread.join();
    for (const auto& r : local.requests()) {
        std::cout
            << nlohmann::json{{"method", r.method}, {"route", r.route}, {"form", r.form}, {"fault", r.fault}}.dump()
            << std::endl;
    }
    return 0;
}
