#include "road_trace.h"

#include <map>
#include <optional>
#include <sstream>

namespace road {

namespace {

using nlohmann::json;

std::string str(const json& e, const char* key) {
    const auto it = e.find(key);
    return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool is(const json& e, const char* ev) {
    return str(e, "ev") == ev;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return "[" + out + "]";
}

std::string at(const json& e) {
    std::ostringstream out;
    out << " at t=" << e.value("t", 0.0);
    return out.str();
}

void checkScenes(const std::vector<json>& events, const RoadExpectation& x,
                 std::vector<std::string>& problems) {
    std::vector<std::string> scenes;
    for (const json& e : events) {
        const std::string op = str(e, "op");
        if (is(e, "scene") && (op == "run" || op == "replace" || op == "replace_all"))
            scenes.push_back(str(e, "name"));
    }
    if (scenes != x.scenes) problems.push_back("scenes " + joined(scenes) + ", expected " + joined(x.scenes));
}

void checkPopups(const std::vector<json>& events, const RoadExpectation& x,
                 std::vector<std::string>& problems) {
    std::vector<std::string> pushed;
    std::string open;  // the popup over the play, none when empty
    for (const json& e : events) {
        if (!is(e, "scene")) continue;
        const std::string op = str(e, "op"), name = str(e, "name");
        if (op == "push") {
            if (!open.empty()) problems.push_back(name + " pushed over the open popup " + open + at(e));
            pushed.push_back(name);
            open = name;
        } else if (op == "pop") {
            if (open.empty()) problems.push_back("a pop with no popup open" + at(e));
            const int depth = e.value("depth", 0);
            if (depth != 1) problems.push_back("a pop left " + std::to_string(depth) + " scenes" + at(e));
            open.clear();
        } else if (!open.empty()) {
            problems.push_back(op + " to " + name + " while " + open + " was open" + at(e));
            open.clear();
        }
    }
    if (!open.empty()) problems.push_back(open + " never popped");
    if (pushed != x.popups) problems.push_back("pushed " + joined(pushed) + ", expected " + joined(x.popups));
}

void checkStore(const std::vector<json>& events, const RoadExpectation& x,
                std::vector<std::string>& problems) {
    std::map<std::string, int> last;
    bool flushedAfterWrite = false;
    for (const json& e : events) {
        if (!is(e, "store")) continue;
        const std::string op = str(e, "op");
        if (op == "flush") {
            flushedAfterWrite = true;
        } else if (op == "set_int" && e.contains("value") && e["value"].is_number_integer()) {
            last[str(e, "key")] = e["value"].get<int>();
            if (str(e, "key") == x.flushedKey) flushedAfterWrite = false;
        }
    }
    for (const auto& [key, value] : x.storedInts) {
        const auto it = last.find(key);
        if (it == last.end())
            problems.push_back("\"" + key + "\" never stored, expected " + std::to_string(value));
        else if (it->second != value)
            problems.push_back("\"" + key + "\" stored as " + std::to_string(it->second) + ", expected " +
                               std::to_string(value));
    }
    if (!x.flushedKey.empty() && last.count(x.flushedKey) && !flushedAfterWrite)
        problems.push_back("\"" + x.flushedKey + "\" not flushed after its last write");
}

void checkLog(const std::vector<json>& events, std::vector<std::string>& problems) {
    for (const json& e : events) {
        if (!is(e, "log")) continue;
        const std::string tag = str(e, "tag"), text = str(e, "text");
        if (tag == "engine") problems.push_back("engine error: " + text + at(e));
        // Sounds are allowed to be missing (they are silent); a missing picture is not.
        const bool silent = text.starts_with("missing sound") || text.starts_with("missing music");
        if (tag == "asset" && text.find("missing") != std::string::npos && !silent)
            problems.push_back("asset: " + text + at(e));
    }
}

void checkAds(const std::vector<json>& events, std::vector<std::string>& problems) {
    auto shown = [&](const char* method) {
        for (const json& e : events)
            if (is(e, "host") && str(e, "method") == method && e.value("found", false)) return true;
        return false;
    };
    if (!shown("showRectangleBanner")) problems.push_back("no native-ad popup was shown");
    if (!shown("interstitialAd")) problems.push_back("no interstitial was shown");
}

}  // namespace

std::vector<json> readTrace(std::istream& in, std::vector<std::string>& problems) {
    std::vector<json> events;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.empty()) continue;
        json e = json::parse(line, nullptr, false);
        if (e.is_discarded() || !e.is_object()) {
            problems.push_back("trace line " + std::to_string(n) + " is not a JSON object");
            continue;
        }
        events.push_back(std::move(e));
    }
    return events;
}

std::vector<std::string> checkRoad(const std::vector<json>& events, const RoadExpectation& expected) {
    std::vector<std::string> problems;
    checkScenes(events, expected, problems);
    checkPopups(events, expected, problems);
    checkStore(events, expected, problems);
    checkLog(events, problems);
    if (expected.adsShown) checkAds(events, problems);
    return problems;
}

}  // namespace road
