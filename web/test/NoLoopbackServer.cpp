// The HTTP server the local services run on, for the scenario runner built for the target: there a
// program can neither listen on a port nor start threads, so the server never binds, and the local
// services report that they cannot listen (`services offline` needs no server and works). Debian's
// cpp-httplib ships its implementation as a shared library for the host only; this is the part of its
// interface the services link against, answering as a server that could not bind.
#include <httplib.h>

namespace httplib {

Server::Server() = default;
Server::~Server() = default;
bool Server::is_valid() const { return false; }
bool Server::process_and_close_socket(socket_t) { return false; }
Server& Server::Get(const std::string&, Handler) { return *this; }
Server& Server::Post(const std::string&, Handler) { return *this; }
Server& Server::Options(const std::string&, Handler) { return *this; }
Server& Server::set_keep_alive_max_count(size_t) { return *this; }
Server& Server::set_payload_max_length(size_t) { return *this; }
int Server::bind_to_any_port(const std::string&, int) { return -1; }
bool Server::listen_after_bind() { return false; }
bool Server::is_running() const { return false; }
void Server::stop() {}

// What a handler reads and writes; never called, as no request ever arrives.
std::string Request::get_header_value(const std::string&, size_t) const { return {}; }
bool Request::has_param(const std::string&) const { return false; }
std::string Request::get_param_value(const std::string&, size_t) const { return {}; }
void Response::set_header(const std::string&, const std::string&) {}
void Response::set_content(const std::string&, const std::string&) {}

}  // namespace httplib
