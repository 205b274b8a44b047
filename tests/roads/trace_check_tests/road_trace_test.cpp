#include "road_trace.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using road::RoadExpectation;

// A short road: a menu, a play scene with one popup, a stored key flushed after its write.
const std::string kGoodRoad = R"({"t":0.0,"ev":"scene","op":"run","name":"Menu","depth":1}
{"t":1.0,"ev":"scene","op":"replace","name":"Play","depth":1}
{"t":1.0,"ev":"store","op":"set_int","key":"Plays","value":1}
{"t":2.0,"ev":"scene","op":"push","name":"Popup","depth":2}
{"t":3.0,"ev":"scene","op":"pop","name":"Play","depth":1}
{"t":4.0,"ev":"store","op":"set_int","key":"Opened","value":2}
{"t":4.0,"ev":"store","op":"flush"}
{"t":4.5,"ev":"host","class":"Ads","method":"showRectangleBanner","found":true}
{"t":4.6,"ev":"host","class":"Ads","method":"interstitialAd","found":true}
{"t":5.0,"ev":"scene","op":"replace","name":"Menu","depth":1}
)";

RoadExpectation shortRoad() {
    return {.scenes = {"Menu", "Play", "Menu"},
            .popups = {"Popup"},
            .storedInts = {{"Plays", 1}, {"Opened", 2}},
            .flushedKey = "Opened",
            .adsShown = true};
}

std::vector<std::string> check(const std::string& trace, const RoadExpectation& x = shortRoad()) {
    std::istringstream in(trace);
    std::vector<std::string> problems;
    const auto events = road::readTrace(in, problems);
    for (const std::string& p : road::checkRoad(events, x)) problems.push_back(p);
    return problems;
}

std::string without(std::string text, const std::string& line) {
    const auto at = text.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos) text.erase(at, line.size() + 1);
    return text;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(RoadTrace, AWholeRoadHoldsWithUnknownEventsAndSilentSounds) {
    EXPECT_TRUE(check(kGoodRoad).empty());
    const std::string unknown = R"({"t":6.0,"ev":"future","x":1})";
    const std::string sound = R"({"t":6.0,"ev":"log","tag":"asset","text":"missing sound \"a.mp3\""})";
    EXPECT_TRUE(check(kGoodRoad + unknown + "\n" + sound + "\n").empty());
}

// Each broken trace is the good one with one fault; the checker names it.
TEST(RoadTrace, EachFaultIsNamed) {
    const std::string good = kGoodRoad;
    const struct {
        std::string trace;
        std::string named;
    } cases[] = {
        {without(good, R"({"t":4.0,"ev":"store","op":"flush"})"), "\"Opened\" not flushed"},
        {replaced(good, R"("key":"Opened","value":2)", R"("key":"Opened","value":1)"),
         "\"Opened\" stored as 1"},
        {without(good, R"({"t":1.0,"ev":"store","op":"set_int","key":"Plays","value":1})"),
         "\"Plays\" never stored"},
        {without(good, R"({"t":3.0,"ev":"scene","op":"pop","name":"Play","depth":1})"), "Popup was open"},
        {replaced(good, R"("op":"pop","name":"Play","depth":1)", R"("op":"pop","name":"Popup","depth":2)"),
         "a pop left 2 scenes"},
        {replaced(good, R"("name":"Play","depth":1})", R"("name":"Other","depth":1})"),
         "scenes [Menu, Other, Menu]"},
        {good + R"({"t":6.0,"ev":"log","tag":"engine","text":"node released twice"})"
                "\n",
         "engine error"},
        {good + R"({"t":6.0,"ev":"log","tag":"asset","text":"missing x.png"})"
                "\n",
         "asset: missing x.png"},
        {replaced(good, R"("method":"interstitialAd","found":true)",
                  R"("method":"interstitialAd","found":false)"),
         "no interstitial"},
        {good + "{\"t\":6.0,\"ev\n", "trace line 11 is not a JSON object"},
    };
    for (const auto& c : cases) {
        const auto problems = check(c.trace);
        ASSERT_FALSE(problems.empty()) << c.named;
        bool found = false;
        for (const std::string& p : problems) found |= p.find(c.named) != std::string::npos;
        EXPECT_TRUE(found) << "expected \"" << c.named << "\" in: " << problems.front();
    }
}

TEST(RoadTrace, AdsAreOnlyRequiredWhenTheHostHasThem) {
    std::string noAds = without(
        kGoodRoad, R"({"t":4.5,"ev":"host","class":"Ads","method":"showRectangleBanner","found":true})");
    RoadExpectation x = shortRoad();
    EXPECT_FALSE(check(noAds, x).empty());
    x.adsShown = false;
    EXPECT_TRUE(check(noAds, x).empty());
}

}  // namespace
