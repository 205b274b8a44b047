/*
 * Feeds short traces to readTrace and checkRoad and looks at the messages that come back. One good
 * trace and its matching expectation serve as the base; without() and replaced() alter its text,
 * and check() reads and checks the result. The checks go by the order of the lines, so a line
 * moved behind a scene change counts in the new scene even if its t is older. Quiet scenes and ads
 * also have tests with a trace or an expectation of their own.
 */
#include "road_trace.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using road::RoadExpectation;

// A short road: a menu, a play scene with one popup and a looping sound, an unlock written and
// flushed in the play, a counter, and the menu again.
const std::string kGoodRoad = R"({"t":0.0,"ev":"scene","op":"run","name":"Menu","depth":1}
{"t":1.0,"ev":"scene","op":"replace","name":"Play","depth":1}
{"t":1.0,"ev":"store","op":"set_int","key":"Plays1","value":1}
{"t":1.5,"ev":"sound","op":"play","file":"hum.mp3","id":7,"value":1}
{"t":2.0,"ev":"scene","op":"push","name":"Popup","depth":2}
{"t":3.0,"ev":"scene","op":"pop","name":"Play","depth":1}
{"t":3.5,"ev":"sound","op":"stop","id":7}
{"t":4.0,"ev":"store","op":"set_int","key":"Opened","value":2}
{"t":4.0,"ev":"store","op":"flush"}
{"t":4.5,"ev":"host","class":"Ads","method":"showRectangleBanner","found":true}
{"t":4.6,"ev":"host","class":"Ads","method":"interstitialAd","found":true}
{"t":5.0,"ev":"scene","op":"replace","name":"Menu","depth":1}
{"t":6.0,"ev":"touch","phase":"began","x":1,"y":1}
)";

// The values fit kGoodRoad, Menu being the only quiet scene; a change in one needs the same change
// in the other, or the tests built on them fail.
RoadExpectation shortRoad() {
    return {.scenes = {"Menu", "Play", "Menu"},
            .popups = {"Popup"},
            .unlockKey = "Opened",
            .unlocks = {{"Play", 2}},
            .counters = {{"Plays1", 1}},
            .counterPrefixes = {"Plays"},
            .quietScenes = {"Menu"},
            .adsShown = true};
}

// Joins the reading problems and the road problems in one list, the reading ones first, so broken
// JSON and a broken rule can be looked for in the same way.
std::vector<std::string> check(const std::string& trace, const RoadExpectation& x = shortRoad()) {
    std::istringstream in(trace);
    std::vector<std::string> problems;
    const auto events = road::readTrace(in, problems);
    for (const std::string& p : road::checkRoad(events, x)) problems.push_back(p);
    return problems;
}

// Takes out the first match with the newline behind it, so no blank line is left. A line that is
// not found fails the test; otherwise a case could go on with an unchanged road.
std::string without(std::string text, const std::string& line) {
    const auto at = text.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos) text.erase(at, line.size() + 1);
    return text;
}

// Changes the first match only. The text "name":"Play","depth":1} stands both in the replace at
// t=1 and in the pop at t=3, and the case that renames Play to Other relies on the replace coming
// first.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Comparing this text with "" instead of counting messages prints them when a test fails.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

TEST(RoadTrace, AWholeRoadHoldsWithUnknownEventsAndSilentSounds) {
    EXPECT_EQ(joined(check(kGoodRoad)), "");
    // No check asks for this "ev", so the event must pass unnoticed.
    const std::string unknown = R"({"t":6.0,"ev":"future","x":1})";
    const std::string sound = R"({"t":6.0,"ev":"log","tag":"asset","text":"missing sound \"a.mp3\""})";
    EXPECT_EQ(joined(check(kGoodRoad + unknown + "\n" + sound + "\n")), "");
}

// Each broken trace is the good one with one fault; the checker names it.
TEST(RoadTrace, EachFaultIsNamed) {
    const std::string good = kGoodRoad;
    const std::string flush = R"({"t":4.0,"ev":"store","op":"flush"})";
    // Keeps its t=4.0 when moved behind the change to Menu, so those messages give Menu and t=4
    // together.
    const std::string unlock = R"({"t":4.0,"ev":"store","op":"set_int","key":"Opened","value":2})";
    // Without this stop, id 7 is still held as a loop when Menu starts at t=5, and the touch at
    // t=6, the first later event, brings the report.
    const std::string stop = R"({"t":3.5,"ev":"sound","op":"stop","id":7})";
    const std::string last = R"({"t":5.0,"ev":"scene","op":"replace","name":"Menu","depth":1})";
    const struct {
        std::string trace;
        // Part of a message that must appear; empty when the road must still hold, as when
        // stop_all takes the place of the single stop.
        std::string named;
    } cases[] = {
        {without(good, flush), "\"Opened\" not flushed after its write in Play"},
        {replaced(good, R"("key":"Opened","value":2)", R"("key":"Opened","value":1)"),
         "\"Opened\" = 1 in Play at t=4, expected 2 in Play"},
        {without(good, unlock), "\"Opened\" never stored as 2 in Play"},
        {replaced(good, last + "\n", last + "\n" + unlock + "\n" + flush + "\n"),
         "\"Opened\" = 2 in Menu at t=4, expected no more writes"},
        {replaced(without(without(good, unlock), flush), last + "\n",
                  last + "\n" + unlock + "\n" + flush + "\n"),
         "\"Opened\" = 2 in Menu at t=4, expected 2 in Play"},
        {without(good, R"({"t":1.0,"ev":"store","op":"set_int","key":"Plays1","value":1})"),
         "\"Plays1\" never stored"},
        {replaced(good, R"("key":"Plays1","value":1)", R"("key":"Plays1","value":3)"),
         "\"Plays1\" stored as 3, expected 1"},
        {replaced(good, R"("key":"Plays1")", R"("key":"Plays2")"), "\"Plays2\" stored at t=1"},
        {without(good, stop), "hum.mp3 still looping after the start of Menu at t=6"},
        {replaced(good, stop, R"({"t":3.5,"ev":"sound","op":"stop_all"})"), ""},
        {without(good, R"({"t":3.0,"ev":"scene","op":"pop","name":"Play","depth":1})"), "Popup was open"},
        {replaced(good, R"("op":"pop","name":"Play","depth":1)", R"("op":"pop","name":"Popup","depth":2)"),
         "a pop left 2 scenes"},
        {replaced(good, R"("name":"Play","depth":1})", R"("name":"Other","depth":1})"),
         "scene 2 is Other at t=1, expected Play (after Menu); 3 seen, 3 expected"},
        {without(good, last), "scene 3 never came, expected Menu (after Play); 2 seen, 3 expected"},
        {good + R"({"t":6.0,"ev":"log","tag":"engine","text":"node released twice"})"
                "\n",
         "engine error"},
        {good + R"({"t":6.0,"ev":"log","tag":"asset","text":"missing x.png"})"
                "\n",
         "asset: missing x.png"},
        {replaced(good, R"("method":"interstitialAd","found":true)",
                  R"("method":"interstitialAd","found":false)"),
         "no interstitial"},
        {good + "{\"t\":6.0,\"ev\n", "trace line 14 is not a JSON object"},
    };
    for (const auto& c : cases) {
        const auto problems = check(c.trace);
        if (c.named.empty()) {
            EXPECT_EQ(joined(problems), "");
            continue;
        }
        // One change can bring several messages, so only the named one is looked for: storing
        // Plays2 in place of Plays1 is a counter not played and also leaves Plays1 never stored.
        EXPECT_NE(joined(problems).find(c.named), std::string::npos) << "expected \"" << c.named << "\" in:\n"
                                                                     << joined(problems);
    }
}

TEST(RoadTrace, ALoopStillPlayingWhenAQuietSceneEndsIsNamedToo) {
    // The menu is left in the frame it started in: the loop is caught at its end.
    const std::string trace = R"({"t":0.0,"ev":"scene","op":"run","name":"Play","depth":1}
{"t":0.5,"ev":"sound","op":"play","file":"hum.mp3","id":1,"value":1}
{"t":0.5,"ev":"sound","op":"play","file":"once.mp3","id":2,"value":0}
{"t":1.0,"ev":"scene","op":"replace","name":"Menu","depth":1}
{"t":1.0,"ev":"scene","op":"replace","name":"Play","depth":1}
)";
    // The other fields stay at their defaults: an empty unlockKey skips the unlock check and
    // adsShown false skips the ads, which leaves the scenes and the sounds to judge.
    RoadExpectation x;
    x.scenes = {"Play", "Menu", "Play"};
    x.quietScenes = {"Menu"};
    const std::string problems = joined(check(trace, x));
    // Menu starts and ends at t=1, so no event in it has a later t and the check after its start
    // does not fire; the replace that ends it brings this report.
    EXPECT_NE(problems.find("hum.mp3 still looping at the end of Menu at t=1"), std::string::npos)
        << problems;
    // Played with value 0, so it is not a loop and may run on into Menu.
    EXPECT_EQ(problems.find("once.mp3"), std::string::npos) << problems;
}

TEST(RoadTrace, AdsAreOnlyRequiredWhenTheHostHasThem) {
    std::string noAds = without(
        kGoodRoad, R"({"t":4.5,"ev":"host","class":"Ads","method":"showRectangleBanner","found":true})");
    // The same trace is judged twice, and only adsShown differs: the missing banner is a problem
    // first and then none.
    RoadExpectation x = shortRoad();
    EXPECT_FALSE(check(noAds, x).empty());
    x.adsShown = false;
    EXPECT_TRUE(check(noAds, x).empty());
}

}  // namespace
