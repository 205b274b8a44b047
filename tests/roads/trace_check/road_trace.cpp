/*
 * Parses a trace into JSON events and compares them with a RoadExpectation, gathering the
 * departures as lines of text. checkRoad hands the same event list to one check after another;
 * each walks it with its own state, so none depends on another having run. The checks follow the
 * order of the events in the list; the time t serves the messages and, in checkQuiet, tells when a
 * scene's first frame is over. An event of an unknown kind matches none of the checks and passes
 * without a report.
 */
#include "road_trace.h"

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>

namespace road {

namespace {

using nlohmann::json;

// Gives an empty string when the key is absent or its value is not a string, so a comparison with
// a name fails instead of throwing.
std::string str(const json& e, const char* key) {
    const auto it = e.find(key);
    return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool is(const json& e, const char* ev) {
    return str(e, "ev") == ev;
}

// value() of nlohmann::json throws on anything but an object; readTrace lets only objects through.
std::string at(const json& e) {
    std::ostringstream out;
    out << " at t=" << e.value("t", 0.0);
    return out.str();
}

struct Seen {
    std::string name;
    double t = 0;
};

// The first place where the names seen depart from the names expected, with the one before it.
void compareInTurn(const char* what, const std::vector<Seen>& seen, const std::vector<std::string>& expected,
                   std::vector<std::string>& problems) {
    // Runs to the longer of the two lists, so both a missing and a surplus name are found. It
    // stops at the first departure, since one name too many would shift the rest and bring a
    // report for each.
    for (size_t i = 0; i < std::max(seen.size(), expected.size()); ++i) {
        const bool haveSeen = i < seen.size(), haveExpected = i < expected.size();
        if (haveSeen && haveExpected && seen[i].name == expected[i]) continue;
        std::ostringstream out;
        out << what << " " << i + 1 << " ";
        if (haveSeen)
            out << "is " << seen[i].name << " at t=" << seen[i].t;
        else
            out << "never came";
        out << ", expected " << (haveExpected ? expected[i] : "none");
        // The names before i all matched, so i is at most expected.size(), and expected[i - 1] is
        // also the last name seen before the fault.
        if (i > 0) out << " (after " << expected[i - 1] << ")";
        out << "; " << seen.size() << " seen, " << expected.size() << " expected";
        problems.push_back(out.str());
        return;
    }
}

void checkScenes(const std::vector<json>& events, const RoadExpectation& x,
                 std::vector<std::string>& problems) {
    std::vector<Seen> scenes;
    for (const json& e : events) {
        const std::string op = str(e, "op");
        // push and pop are left to checkPopups: a popup over the play adds no entry here.
        if (is(e, "scene") && (op == "run" || op == "replace" || op == "replace_all"))
            scenes.push_back({str(e, "name"), e.value("t", 0.0)});
    }
    compareInTurn("scene", scenes, x.scenes, problems);
}

void checkPopups(const std::vector<json>& events, const RoadExpectation& x,
                 std::vector<std::string>& problems) {
    std::vector<Seen> pushed;
    std::string open;  // the popup over the play, none when empty
    for (const json& e : events) {
        if (!is(e, "scene")) continue;
        const std::string op = str(e, "op"), name = str(e, "name");
        if (op == "push") {
            // After the report the new popup takes the old one's place, so the next pop is matched
            // with it.
            if (!open.empty()) problems.push_back(name + " pushed over the open popup " + open + at(e));
            pushed.push_back({name, e.value("t", 0.0)});
            open = name;
        } else if (op == "pop") {
            if (open.empty()) problems.push_back("a pop with no popup open" + at(e));
            const int depth = e.value("depth", 0);
            // depth is the count after the pop: 1 means only the scene under the popup is left. A
            // pop without a depth reads as 0 and is reported.
            if (depth != 1) problems.push_back("a pop left " + std::to_string(depth) + " scenes" + at(e));
            open.clear();
        } else if (!open.empty()) {
            // Clearing open here keeps the same popup from being reported again at the next scene
            // or at the end.
            problems.push_back(op + " to " + name + " while " + open + " was open" + at(e));
            open.clear();
        }
    }
    if (!open.empty()) problems.push_back(open + " never popped");
    compareInTurn("popup", pushed, x.popups, problems);
}

// The scene each event happens in: the running scene, or the one under the open popup.
class SceneTracker {
  public:
    void see(const json& e) {
        if (!is(e, "scene")) return;
        const std::string op = str(e, "op");
        // A push leaves the scene as it is, while a pop takes the name in its event and counts as
        // a change, even when that is the scene from before the popup.
        if (op == "push") return;
        scene_ = str(e, "name");
        ++changes_;
    }
    const std::string& scene() const { return scene_; }
    // How a message names the scene: the start-up comes before the first.
    static std::string named(const std::string& scene) { return scene.empty() ? "the start-up" : scene; }
    int changes() const { return changes_; }

  private:
    std::string scene_;
    int changes_ = 0;
};

// Matches the writes of unlockKey with x.unlocks one to one, in order. next moves on after a wrong
// write too, so one wrong value gives one message and does not put the later writes out of step.
void checkUnlocks(const std::vector<json>& events, const RoadExpectation& x,
                  std::vector<std::string>& problems) {
    if (x.unlockKey.empty()) return;
    const std::string key = "\"" + x.unlockKey + "\"";
    SceneTracker tracker;
    size_t next = 0;
    int unflushedSince = -1;  // the scene change count of a write not yet flushed
    std::string unflushedAt;
    for (const json& e : events) {
        tracker.see(e);
        // Comes before the event itself is handled, so a flush after the scene change is too late.
        // After a run, a replace and a pop the count is 3 at the write; the next replace makes it
        // 4, and a missing flush is reported.
        if (unflushedSince >= 0 && tracker.changes() != unflushedSince) {
            problems.push_back(key + " not flushed after its write in " + unflushedAt);
            unflushedSince = -1;
        }
        if (!is(e, "store")) continue;
        const std::string op = str(e, "op");
        // One flush covers all the writes before it.
        if (op == "flush") unflushedSince = -1;
        if (op != "set_int" || str(e, "key") != x.unlockKey) continue;
        // A missing or non-integer value is compared as 0.
        const int value = e.contains("value") && e["value"].is_number_integer() ? e["value"].get<int>() : 0;
        const std::string wrote =
            key + " = " + std::to_string(value) + " in " + SceneTracker::named(tracker.scene()) + at(e);
        if (next >= x.unlocks.size()) {
            problems.push_back(wrote + ", expected no more writes");
        } else if (value != x.unlocks[next].value || tracker.scene() != x.unlocks[next].scene) {
            problems.push_back(wrote + ", expected " + std::to_string(x.unlocks[next].value) + " in " +
                               SceneTracker::named(x.unlocks[next].scene));
        }
        ++next;
        unflushedSince = tracker.changes();
        unflushedAt = SceneTracker::named(tracker.scene());
    }
    // The trace can end with no further scene change, so a write still waiting for its flush is
    // reported here.
    if (unflushedSince >= 0) problems.push_back(key + " not flushed after its write in " + unflushedAt);
    for (; next < x.unlocks.size(); ++next)
        problems.push_back(key + " never stored as " + std::to_string(x.unlocks[next].value) + " in " +
                           SceneTracker::named(x.unlocks[next].scene));
}

void checkCounters(const std::vector<json>& events, const RoadExpectation& x,
                   std::vector<std::string>& problems) {
    // Holds the last integer written to each key, compared after the walk, so a counter may pass
    // through other values on its way: 1 and then 2 is right where 2 is expected.
    std::map<std::string, int> last;
    for (const json& e : events) {
        if (!is(e, "store") || str(e, "op") != "set_int") continue;
        const std::string key = str(e, "key");
        if (e.contains("value") && e["value"].is_number_integer()) last[key] = e["value"].get<int>();
        bool counted = false;
        for (const std::string& prefix : x.counterPrefixes) counted |= key.starts_with(prefix);
        // Keys without one of the prefixes are left alone here.
        if (counted && !x.counters.count(key))
            problems.push_back("\"" + key + "\" stored" + at(e) + ", a counter this road does not play");
    }
    for (const auto& [key, value] : x.counters) {
        const auto it = last.find(key);
        if (it == last.end())
            problems.push_back("\"" + key + "\" never stored, expected " + std::to_string(value));
        else if (it->second != value)
            problems.push_back("\"" + key + "\" stored as " + std::to_string(it->second) + ", expected " +
                               std::to_string(value));
    }
}

// Looping effects still playing once a quiet scene has had its first frame, or when it ends.
void checkQuiet(const std::vector<json>& events, const RoadExpectation& x,
                std::vector<std::string>& problems) {
    std::map<int, std::string> loops;  // effect id -> file
    std::string quiet;                 // the quiet scene running, none when empty
    double since = 0;
    bool startChecked = false;
    auto report = [&](const char* when, const json& e) {
        for (const auto& [id, file] : loops)
            problems.push_back(file + " still looping " + when + " " + quiet + at(e));
    };
    for (const json& e : events) {
        const double t = e.value("t", 0.0);
        // Events with the same t as the scene change still belong to its first frame, so a stop
        // there is in time. The check runs before the event is applied: with a quiet scene from
        // t=5 and a stop at t=6, the loop is reported at t=6.
        if (!quiet.empty() && !startChecked && t > since) {
            report("after the start of", e);
            startChecked = true;
        }
        // A popup neither ends a quiet scene nor starts one.
        if (is(e, "scene") && str(e, "op") != "push" && str(e, "op") != "pop") {
            if (!quiet.empty()) report("at the end of", e);
            quiet.clear();
            const std::string name = str(e, "name");
            for (const std::string& q : x.quietScenes)
                if (q == name) quiet = name;
            since = t;
            startChecked = false;
        }
        if (!is(e, "sound")) continue;
        const std::string op = str(e, "op");
        const int id = e.value("id", -1);
        // value 1 marks a looping play; a one-shot does not enter the map.
        if (op == "play" && e.value("value", 0) == 1) loops[id] = str(e, "file");
        if (op == "stop") loops.erase(id);
        if (op == "stop_all") loops.clear();
    }
    if (!quiet.empty() && !events.empty()) report("at the end of the road in", events.back());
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
    // One event with found true anywhere in the trace is enough; a call with found false does not
    // count.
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
        // With exceptions turned off, broken text such as a line cut short gives a discarded
        // value; the line is reported and the reading goes on.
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
    checkUnlocks(events, expected, problems);
    checkCounters(events, expected, problems);
    checkQuiet(events, expected, problems);
    checkLog(events, problems);
    if (expected.adsShown) checkAds(events, problems);
    return problems;
}

}  // namespace road
