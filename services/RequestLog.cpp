#include "services/RequestLog.h"

#include <nlohmann/json.hpp>

namespace lullen::services {

bool RecordedRequest::contains(const std::string& text) const {
    if (address.find(text) != std::string::npos) return true;
    if (form.find(text) != std::string::npos) return true;
    std::string decoded;
    for (const auto& [name, value] : formFields) {
        if (!decoded.empty()) decoded += '&';
        decoded += name + "=" + value;
    }
    return decoded.find(text) != std::string::npos;
}

RequestLog::RequestLog(const std::filesystem::path& file) {
    if (!file.empty()) {
        if (file.has_parent_path()) {
            std::error_code ec;
            std::filesystem::create_directories(file.parent_path(), ec);
        }
        file_.open(file, std::ios::out | std::ios::trunc);
    }
}

std::string RequestLog::jsonLine(const RecordedRequest& r) {
    nlohmann::json form = nlohmann::json::array();
    for (const auto& [name, value] : r.formFields) form.push_back({name, value});
    nlohmann::json line = {{"seq", r.seq},     {"method", r.method}, {"address", r.address}, {"path", r.path},
                           {"query", r.query}, {"form", form},       {"route", r.route},     {"fault", r.fault}};
    // Replace rather than throw on bytes that are not UTF-8: the log must never stop the server.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void RequestLog::add(RecordedRequest request) {
    std::lock_guard lock(mutex_);
    request.seq = requests_.size() + 1;
    if (file_.is_open()) {
        file_ << jsonLine(request) << '\n';
        file_.flush();
    }
    requests_.push_back(std::move(request));
}

std::vector<RecordedRequest> RequestLog::all() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<RecordedRequest> RequestLog::containing(const std::string& text) const {
    std::lock_guard lock(mutex_);
    std::vector<RecordedRequest> out;
    for (const auto& r : requests_) {
        if (r.contains(text)) out.push_back(r);
    }
    return out;
}

std::size_t RequestLog::countContaining(const std::string& text) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& r : requests_) n += r.contains(text) ? 1 : 0;
    return n;
}

}  // namespace lullen::services
