#include "services/ServiceFault.h"

#include <charconv>

namespace lullen::services {

namespace {

std::optional<std::int64_t> number(const std::string& text) {
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

}  // namespace

std::optional<Fault> parseFault(const std::string& text, std::string& error) {
    if (text == "drop") return Fault{FaultKind::Drop, 0};
    if (text == "garbage") return Fault{FaultKind::Garbage, 0};
    if (text == "oversize") return Fault{FaultKind::Oversize, 0};
    auto colon = text.find(':');
    std::string head = text.substr(0, colon);
    std::string arg = colon == std::string::npos ? std::string() : text.substr(colon + 1);
    if (head == "delay") {
        auto ms = number(arg);
        if (!ms || *ms < 0) {
            error = "fault 'delay' needs a whole number of milliseconds, as in delay:500 (got '" + text + "')";
            return std::nullopt;
        }
        return Fault{FaultKind::Delay, *ms};
    }
    if (head == "status") {
        auto code = number(arg);
        if (!code || *code < 100 || *code > 599) {
            error = "fault 'status' needs an HTTP status from 100 to 599, as in status:500 (got '" + text + "')";
            return std::nullopt;
        }
        return Fault{FaultKind::Status, *code};
    }
    if (head == "redirect") {
        auto code = number(arg);
        if (!code || (*code != 301 && *code != 302 && *code != 303 && *code != 307 && *code != 308)) {
            error = "fault 'redirect' needs a redirect status (301, 302, 303, 307 or 308), as in redirect:302 (got '" +
                    text + "')";
            return std::nullopt;
        }
        return Fault{FaultKind::Redirect, *code};
    }
    // Hostile answers: sizes up to what a test needs (the client cuts every answer at 4 MB).
    struct Sized {
        const char* head;
        FaultKind kind;
        std::int64_t max;
        const char* unit;
    };
    const Sized sized[] = {{"huge", FaultKind::Huge, 65535, "pixels of side, as in huge:5792"},
                           {"long", FaultKind::Long, 64 << 20, "bytes, as in long:1048576"},
                           {"nested", FaultKind::Nested, 64 << 20, "bytes, as in nested:2097152"}};
    for (const auto& k : sized) {
        if (head != k.head) continue;
        auto v = number(arg);
        if (!v || *v < 1 || *v > k.max) {
            error = std::string("fault '") + k.head + "' needs a whole number from 1 to " + std::to_string(k.max) +
                    " of " + k.unit + " (got '" + text + "')";
            return std::nullopt;
        }
        return Fault{k.kind, *v};
    }
    error = "unknown fault kind '" + text +
            "' (use delay:MS, status:CODE, redirect:CODE, drop, garbage, oversize, huge:SIDE, long:BYTES or "
            "nested:BYTES)";
    return std::nullopt;
}

std::string faultText(const Fault& fault) {
    switch (fault.kind) {
        case FaultKind::Delay:
            return "delay:" + std::to_string(fault.value);
        case FaultKind::Status:
            return "status:" + std::to_string(fault.value);
        case FaultKind::Drop:
            return "drop";
        case FaultKind::Garbage:
            return "garbage";
        case FaultKind::Oversize:
            return "oversize";
        case FaultKind::Redirect:
            return "redirect:" + std::to_string(fault.value);
        case FaultKind::Huge:
            return "huge:" + std::to_string(fault.value);
        case FaultKind::Long:
            return "long:" + std::to_string(fault.value);
        case FaultKind::Nested:
            return "nested:" + std::to_string(fault.value);
    }
    return "?";
}

}  // namespace lullen::services
