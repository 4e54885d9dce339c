#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace QvApp {
namespace Common {

// A parsed resource or page address: "scheme://host[/][?k=v&k=v...]" or a plain path.
//
// Query rules:
//  - pairs are split on "&", key and value on the first "=";
//  - a value that starts with "{" runs to its matching "}" ("&" and "=" inside do not split);
//    each inner pair (separated by "&" or ",") is also readable as "<outer>_<inner key>":
//    "q1={id=X}" gives q1 = "{id=X}" and q1_id = "X";
//  - "%XX" escapes are decoded when read; a broken escape is kept as written (one log line);
//  - getUri() writes every key and value so that it reads back unchanged: "%", "&", braces (and "="
//    in keys) and control bytes as %XX; a value that is one balanced brace group as it is.
// Keys keep their insertion order; setting an existing key keeps its position.
class Url {
public:
    Url();
    explicit Url(const char* uri);
    explicit Url(const std::string& uri);

    const std::string& getProtocol() const { return _protocol; }
    const std::string& getHostName() const { return _host; }
    // Everything between the host and the query ("" or "/"); for a plain path, the path itself.
    const std::string& getPath() const { return _path; }

    std::string getParam(const std::string& key) const;
    bool hasParam(const std::string& key) const;
    const std::vector<std::pair<std::string, std::string>>& getParams() const { return _params; }
    // Every readable key, the brace-derived "<outer>_<inner>" ones included.
    std::map<std::string, std::string> getParamMap() const;

    void addParam(const std::string& key, const std::string& value);
    void addParam(const std::string& key, const char* value);
    void addParam(const std::string& key, int value);
    void addParam(const std::string& key, float value);
    void removeParam(const std::string& key);

    std::string getUri() const;

    // The uri with key set to value (replaced in place, or appended).
    static std::string updateParam(const std::string& uri, const std::string& key, const std::string& value);

    // Test seam: counts how often one text is parsed (a link is read once on its way to its page).
    // watchParses starts counting the parses of `text` from 0 ("" stops counting); parsesWatched
    // reads the count.
    static void watchParses(const std::string& text);
    static int parsesWatched();

private:
    void parse(const std::string& uri);
    void parseQuery(const std::string& query);
    void rebuildDerived();

    std::string _protocol;
    std::string _host;
    bool _hasAuthority = false;  // written as "scheme://host", even when both are empty
    std::string _path;
    std::vector<std::pair<std::string, std::string>> _params;
    std::map<std::string, std::string> _derived;
};

}  // namespace Common
}  // namespace QvApp
