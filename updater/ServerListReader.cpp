#include "updater/ServerListReader.h"

#include "core/xml/XmlDocument.h"

#include <climits>
#include <cstring>

namespace serverlist {

namespace {

constexpr std::size_t kListHostOffset = 170;
constexpr std::size_t kListHostWidth = sizeof(_server_info) - kListHostOffset;
constexpr std::size_t kKindOffset = 10;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The text of the named child of the current element; empty when it has none.
std::string ChildText(XmlDocumentA& doc, const char* name)
{
    doc.ResetMainPosition();
    return doc.FindElement(name) ? doc.GetElementData() : std::string();
}

} // namespace

void CopyField(char* field, std::size_t width, std::string_view value)
{
    std::memset(field, 0, width);
    if (width == 0)
        return;
    std::size_t n = 0;
    while (n < value.size()) {
        std::size_t len = static_cast<unsigned char>(value[n]) >= 0x81 && n + 1 < value.size() ? 2 : 1;
        if (n + len > width - 1)
            break;
        n += len;
    }
    std::memcpy(field, value.data(), n);
}

std::string FieldText(const char* field, std::size_t width)
{
    std::size_t n = 0;
    while (n < width && field[n])
        ++n;
    return std::string(field, n);
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::int32_t LeadingNumber(std::string_view text)
{
    long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        v = v * 10 + (c - '0');
        if (v > INT_MAX)
            return INT_MAX;
    }
    return static_cast<std::int32_t>(v);
}

std::vector<_server_info> ParseServers(std::string_view document)
{
    std::vector<_server_info> out;
    XmlDocumentA doc;
    doc.SetDocument(std::string(document));
    while (doc.FindElement("SERVER")) {
        _server_info r{};
        CopyField(r.id, sizeof r.id, Trim(doc.GetAttribute("id")));
        r.selected = doc.GetAttribute("SELECTED") == "TRUE" ? 1 : 0;
        doc.IntoElement();
        CopyField(r.type, sizeof r.type, Trim(ChildText(doc, "TYPE")));
        CopyField(r.name, sizeof r.name, Trim(ChildText(doc, "NAME")));
        CopyField(r.ip1, sizeof r.ip1, Trim(ChildText(doc, "IP1")));
        CopyField(r.ip2, sizeof r.ip2, Trim(ChildText(doc, "IP2")));
        r.port = LeadingNumber(Trim(ChildText(doc, "PORT")));
        CopyField(r.patch, sizeof r.patch, Trim(ChildText(doc, "PATCH")));
        CopyField(r.webauth, sizeof r.webauth, Trim(ChildText(doc, "WEBAUTH")));
        doc.OutOfElement();
        out.push_back(r);
    }
    return out;
}

std::vector<_server_info> ParseListHosts(std::string_view document)
{
    std::vector<_server_info> out;
    XmlDocumentA doc;
    doc.SetDocument(std::string(document));
    while (doc.FindElement("XMLURL")) {
        _server_info r{};
        char* bytes = reinterpret_cast<char*>(&r);
        CopyField(bytes, 10, Trim(doc.GetAttribute("id")));
        std::memcpy(bytes + kKindOffset, "XMLURL", 6);
        CopyField(bytes + kListHostOffset, kListHostWidth, Trim(doc.GetElementData()));
        out.push_back(r);
    }
    return out;
}

std::string ListHost(const _server_info& record)
{
    return FieldText(reinterpret_cast<const char*>(&record) + kListHostOffset, kListHostWidth);
}

HostPort SplitHostPort(std::string_view text)
{
    HostPort hp;
    hp.host = std::string(text);
    std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon + 1 >= text.size() || text.size() - colon - 1 > 5)
        return hp;
    int port = 0;
    for (char c : text.substr(colon + 1)) {
        if (c < '0' || c > '9')
            return hp;
        port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535)
        return hp;
    hp.host = std::string(text.substr(0, colon));
    hp.port = port;
    return hp;
}

ListSources ChooseListSources(const std::string& defaultHost, const std::vector<_server_info>* cachedHosts,
                              std::int64_t now)
{
    ListSources s;
    const std::string defaultUrl = defaultHost.empty() ? "" : "http://" + defaultHost + "/" + kDocumentName;
    s.primaryHost = s.secondaryHost = defaultHost;
    s.primaryUrl = s.secondaryUrl = defaultUrl;
    if (!cachedHosts || cachedHosts->empty() || cachedHosts->size() > 2)
        return s;
    const std::string suffix = "?t=" + std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(now)));
    auto take = [&](const _server_info& r, std::string& host, std::string& url) {
        std::string h = ListHost(r);
        if (h.empty())
            return;
        host = h;
        url = "http://" + h + "/" + kDocumentName + suffix;
    };
    take((*cachedHosts)[0], s.primaryHost, s.primaryUrl);
    if (cachedHosts->size() == 2)
        take((*cachedHosts)[1], s.secondaryHost, s.secondaryUrl);
    return s;
}

ServerChoice ChooseServer(const std::vector<_server_info>& records,
                          const std::function<bool(const std::string& host)>& answers, const std::string& builtInHost)
{
    int sel = -1, real = -1, alt = -1;
    for (int i = 0; i < static_cast<int>(records.size()); ++i) {
        const _server_info& r = records[i];
        if (r.selected)
            sel = i;
        if (FieldText(r.type, sizeof r.type) == "REAL") {
            if (real < 0)
                real = i;
            else
                alt = i;
        }
    }
    ServerChoice choice;
    choice.updateHost = builtInHost;
    if (sel < 0)
        return choice;
    const int alternative = real == sel ? alt : real;
    auto patch = [&](int i) { return FieldText(records[i].patch, sizeof records[i].patch); };
    if (answers(patch(sel))) {
        choice.index = sel;
        choice.updateHost = patch(sel);
    } else if (alternative >= 0 && answers(patch(alternative))) {
        choice.index = alternative;
        choice.updateHost = patch(alternative);
    } else {
        choice.index = sel;
    }
    return choice;
}

} // namespace serverlist
