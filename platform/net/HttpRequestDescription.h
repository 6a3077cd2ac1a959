#pragma once
// What one HTTP request asks for: method, address and form fields, with its diagnostic text form.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lullen::platform {

/// The two request methods the game uses.
enum class HttpMethod { Get, Post };

/// Form fields of a POST, in the order they are sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;

/// One request as the caller described it.
struct HttpRequestDescription {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    FormFields form;
};

/// Percent-encodes every byte except the unreserved characters of RFC 3986 and those in `alsoKeep` (for form
/// and query values).
std::string percentEncode(std::string_view text, std::string_view alsoKeep = {});

/// Encodes form fields as application/x-www-form-urlencoded text ("a=1&b=two%20words").
std::string encodeForm(const FormFields& form);

/// The text form of a request for diagnostics: "GET <url>" or "POST <url> <encoded form>".
std::string requestText(const HttpRequestDescription& request);

}  // namespace lullen::platform
