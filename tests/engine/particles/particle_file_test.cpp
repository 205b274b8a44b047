/*
 * Follows a particle file through its three stages: plist text to dictionary, dictionary to
 * ParticleConfig, and file name to a running ParticleSystem. Each stage has its own answer to bad
 * input. The parser returns an error and no dictionary, the config reader replaces single values
 * and names them in a list of fixes, and the system falls back to a default burst with one log
 * line.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "eng/plist.h"
#include "particle_fixture.h"

using eng::ParticleConfig;
using eng::ParticleSystem;
using particles_test::ParticleTest;
using ::testing::HasSubstr;

TEST(Plist, ReadsEveryValueKindAndKeepsGoingPastOddValues) {
    const auto r = eng::parsePlistDict(R"(<?xml version="1.0"?>
        <!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
        <plist version="1.0"><dict>
          <key>a</key><real> 1.5 </real>
          <key>b</key><integer>-3</integer>
          <key>c</key><string>7.25</string>
          <key>d</key><true/>
          <key>e</key><data>AAEC</data>
          <key>f</key><dict><key>x</key><real>2</real></dict>
          <key>g</key><array><integer>1</integer><string>s</string></array>
          <key>h</key><real>twelve</real>
          <key>i</key><date>2020-01-01</date>
          <real>99</real>
          <key>a</key><real>2.5</real>
        </dict></plist>)");
    ASSERT_TRUE(r.dict) << r.error;
    // A reference into r, which therefore has to stay alive for the checks below.
    const eng::PlistDict& d = *r.dict;
    EXPECT_EQ(d.at("a").asNumber(), 2.5);  // a repeated key: the last one counts
    EXPECT_EQ(d.at("b").asNumber(), -3);
    // asNumber() also converts text that holds a number, and true counts as 1.
    EXPECT_EQ(d.at("c").asNumber(), 7.25);
    EXPECT_EQ(d.at("d").asNumber(), 1);
    // Data stays as the text in the file and is not decoded.
    EXPECT_EQ(d.at("e").text, "AAEC");
    EXPECT_EQ(d.at("f").dict->at("x").asNumber(), 2);
    EXPECT_EQ(d.at("g").array->size(), 2u);
    // Text that is no number, like a date, is kept as an entry and just has no numeric value. It
    // does not fail the parse.
    EXPECT_EQ(d.at("h").asNumber(), std::nullopt);
    EXPECT_EQ(d.at("i").asNumber(), std::nullopt);
    // Nine keys, a to i: the number without a key is dropped, and the second a replaces the first
    // instead of adding one.
    EXPECT_EQ(d.size(), 9u);
}

TEST(Plist, RejectsWhatIsNotADictionary) {
    const char* cases[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key><real>1</real>",  // cut short
        "<plist><array><real>1</real></array></plist>",
        "<plist></plist>",
    };
    for (const char* xml : cases) {
        const auto r = eng::parsePlistDict(xml);
        EXPECT_FALSE(r.dict) << xml;
        // A refusal always has to come with a reason, since callers get nothing else to report.
        EXPECT_FALSE(r.error.empty()) << xml;
    }
    // Nesting far deeper than any file: refused, not a stack overflow.
    std::string deep = "<plist><dict>";
    // The tags are balanced, so depth is the only ground for refusing this text.
    for (int i = 0; i < 5000; ++i) deep += "<key>k</key><dict>";
    for (int i = 0; i < 5000; ++i) deep += "</dict>";
    deep += "</dict></plist>";
    EXPECT_FALSE(eng::parsePlistDict(deep).dict);
}

// Gives nearly every key a value of its own, so one that lands in the wrong field is noticed. Keys
// for both emitter types are present and must be read whichever type is chosen.
TEST(ParticleConfigRead, EveryKeyLandsWhereItBelongs) {
    const auto r = eng::parsePlistDict(particles_test::plist({
        {"maxParticles", "<integer>250</integer>"},
        {"duration", "-1"},
        {"particleLifespan", "1.5"},
        {"particleLifespanVariance", "0.25"},
        {"angle", "90"},
        {"angleVariance", "10"},
        {"speed", "120"},
        {"speedVariance", "30"},
        {"gravityx", "5"},
        {"gravityy", "-200"},
        {"radialAcceleration", "3"},
        {"tangentialAcceleration", "4"},
        {"emitterType", "<integer>1</integer>"},
        {"maxRadius", "80"},
        {"minRadius", "10"},
        {"rotatePerSecond", "45"},
        {"sourcePositionVariancex", "12"},
        {"sourcePositionVariancey", "6"},
        {"startParticleSize", "32"},
        {"finishParticleSize", "-1"},
        {"rotationStart", "15"},
        {"rotationEnd", "270"},
        {"startColorRed", "0.2"},
        {"startColorVarianceAlpha", "0.1"},
        {"finishColorAlpha", "0"},
        {"blendFuncSource", "<integer>770</integer>"},
        {"blendFuncDestination", "<integer>1</integer>"},
        {"textureFileName", "<string>some/folder/particle_dot.png</string>"},
        {"positionType", "<integer>2</integer>"},
        {"rotationIsDir", "<true/>"},
        {"yCoordFlipped", "<integer>-1</integer>"},
        {"someKeyNobodyKnows", "<string>ignored</string>"},
    }));
    ASSERT_TRUE(r.dict);
    const eng::ParticleConfigRead read = eng::readParticleConfig(*r.dict);
    // An unknown key is not a fix: it is ignored without a word. The -1 values are not fixes
    // either, as they are legal markers here.
    EXPECT_TRUE(read.fixes.empty());
    const ParticleConfig& c = read.config;
    EXPECT_EQ(c.maxParticles, 250);
    // -1 is a marker for no time limit, not a negative length that gets raised to 0. The end size
    // below uses -1 in the same way, for "same as the start size".
    EXPECT_EQ(c.duration, ParticleConfig::kUntilStopped);
    EXPECT_FLOAT_EQ(c.life, 1.5f);
    EXPECT_FLOAT_EQ(c.lifeVar, 0.25f);
    EXPECT_FLOAT_EQ(c.angle, 90);
    EXPECT_FLOAT_EQ(c.speedVar, 30);
    EXPECT_EQ(c.gravity, eng::Vec2(5, -200));
    EXPECT_FLOAT_EQ(c.radialAccel, 3);
    EXPECT_FLOAT_EQ(c.tangentialAccel, 4);
    EXPECT_EQ(c.emitterType, eng::ParticleEmitterType::Radius);
    EXPECT_FLOAT_EQ(c.maxRadius, 80);
    EXPECT_FLOAT_EQ(c.minRadius, 10);
    EXPECT_FLOAT_EQ(c.rotatePerSecond, 45);
    EXPECT_EQ(c.sourcePositionVar, eng::Vec2(12, 6));
    EXPECT_FLOAT_EQ(c.startSize, 32);
    EXPECT_EQ(c.endSize, ParticleConfig::kEndSizeAsStart);
    EXPECT_FLOAT_EQ(c.startSpin, 15);
    EXPECT_FLOAT_EQ(c.endSpin, 270);
    EXPECT_FLOAT_EQ(c.startColor.r, 0.2f);
    EXPECT_FLOAT_EQ(c.startColorVar.a, 0.1f);
    EXPECT_FLOAT_EQ(c.endColor.a, 0);
    // Textures are premultiplied: a source factor of SRC_ALPHA would apply alpha twice.
    EXPECT_EQ(c.blend, (eng::BlendFunc{eng::blend::ONE, eng::blend::ONE}));
    // The folder part is kept as written; the reader does not shorten it to the file name.
    EXPECT_EQ(c.textureFileName, "some/folder/particle_dot.png");
    EXPECT_EQ(c.positionType, eng::ParticlePositionType::Grouped);
    EXPECT_TRUE(c.rotationIsDir);
    EXPECT_TRUE(c.textureFlippedY);
    // Particles divided by mean life: 250 / 1.5 is about 166.7 per second. The life variance of
    // 0.25 plays no part.
    EXPECT_DOUBLE_EQ(c.emissionRate(), 250 / 1.5);
}

TEST(ParticleConfigRead, UnusableValuesFallBackAndAreNamed) {
    struct Case {
        const char* key;
        const char* value;
        std::function<bool(const ParticleConfig&)> sane;
    };
    // Two kinds of repair are covered. Numbers out of range move to the nearest limit, so 1e9
    // particles become the maximum, -5 becomes 0 and a size of 1e30 becomes 4096. Values of the
    // wrong kind or outside the known choices fall back to a default, and one bad blend factor
    // resets the whole blend to normal.
    const Case cases[] = {
        {"maxParticles", "<string>lots</string>", [](auto& c) { return c.maxParticles == 0; }},
        {"maxParticles", "1e9", [](auto& c) { return c.maxParticles == ParticleConfig::kMaxParticlesLimit; }},
        {"maxParticles", "-5", [](auto& c) { return c.maxParticles == 0; }},
        {"particleLifespan", "-2", [](auto& c) { return c.life == 0; }},
        {"startParticleSize", "1e30", [](auto& c) { return c.startSize == 4096; }},
        {"speed", "<string>nan</string>", [](auto& c) { return c.speed == 0; }},
        {"emitterType", "<integer>7</integer>",
         [](auto& c) { return c.emitterType == eng::ParticleEmitterType::Gravity; }},
        {"positionType", "<integer>9</integer>",
         [](auto& c) { return c.positionType == eng::ParticlePositionType::Free; }},
        {"blendFuncSource", "<integer>12345</integer>",
         [](auto& c) { return c.blend == eng::BlendFunc::normal(); }},
        {"textureFileName", "<real>3</real>", [](auto& c) { return c.textureFileName.empty(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.key) + " = " + k.value);
        // Only one key is given, so exactly one fix also proves that absent keys take their
        // defaults without being reported.
        const auto r = eng::parsePlistDict(particles_test::plist({{k.key, k.value}}));
        ASSERT_TRUE(r.dict);
        const auto read = eng::readParticleConfig(*r.dict);
        ASSERT_EQ(read.fixes.size(), 1u);
        EXPECT_THAT(read.fixes[0], HasSubstr(k.key));
        EXPECT_TRUE(k.sane(read.config));
    }
}

// Covers a file that is not there and three that cannot be parsed as a dictionary. In each case
// create() must still return a system that emits, ages and dies out, so callers need no special
// path for a bad file.
TEST_F(ParticleTest, MissingOrBrokenFilesGiveAWorkingDefaultBurstWithOneLine) {
    struct Case {
        const char* name;
        std::string content;  // empty name = do not write the file
        const char* logged;
    };
    const Case cases[] = {
        {"absent.plist", "", "missing"},
        {"garbage.plist", "\x01\x02 not xml <<<", "malformed"},
        {"truncated.plist", particles_test::plist({{"maxParticles", "50"}}).substr(0, 60), "malformed"},
        {"array.plist", "<plist><array/></plist>", "malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.content.empty()) writeFile(c.name, c.content);
        eng::AssetLocator::instance().setAssetsDir(dir.string());
        // Drops what earlier rounds logged, so the count below belongs to the two create() calls
        // of this round.
        logLines.clear();
        ParticleSystem* ps = ParticleSystem::create(c.name);
        // The second create() of the same name must add no log line and must share the first one's
        // texture, so a bad file is reported once and not per emitter.
        ParticleSystem* again = ParticleSystem::create(c.name);
        ASSERT_NE(ps, nullptr);
        // ASSERT, as the next line reads the first entry. The message guards against an empty list
        // for the same reason.
        ASSERT_EQ(logLines.size(), 1u) << (logLines.empty() ? "" : logLines[0]);
        EXPECT_THAT(logLines[0], HasSubstr(c.logged));
        EXPECT_FLOAT_EQ(ps->duration(), 0.3f);
        EXPECT_EQ(ps->texture(), again->texture());

        layer->addChild(ps);
        // Steps just to the end of the 0.3 second burst: emission is over, but particles born
        // during it are still alive.
        step(frames(0.3));
        EXPECT_GT(ps->liveCount(), 0);
        EXPECT_FALSE(ps->isActive());
        // One more second outlasts the particles. With emission over, none replaces them and the
        // count falls to 0.
        step(frames(1.0));
        EXPECT_EQ(ps->liveCount(), 0);
        ps->removeFromParent();
    }
}
