/*
 * Builds the targets of an eleven-tool operation and answers the hooks of PopupToolCycle as tools
 * enter, are picked up, act and are released. Targets are created up front and shown or faded in
 * when their step needs them. Their tags record how far each one has come, and done_count counts
 * progress within the current step, so it has to be back at 0 before the next one. The heart works
 * outside the tool cycle: onTouchesBegan passes touches to heartTap, which brings in tool 6 in its
 * first round and tool 10 after the pins.
 */
#include "popups/dino_6_popup.h"

#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "common/parking.h"
#include "common/placed_sprite.h"
#include "common/stopped_particle.h"
#include "common/target_lists.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/log.h"
#include "eng/particle_system.h"
#include "eng/progress_timer.h"
#include "eng/render_actions.h"
#include "eng/sprite.h"
#include "popups/dino_6_popup_tables.h"
#include "treatment/scene_factory.h"
#include "treatment/target_tags.h"
#include "treatment/tool_action_table.h"

Hand_Indication* Hand_Popup_D6 = nullptr;
coin_panal* D6_Popup_Coin = nullptr;

using namespace d6p;

namespace {

constexpr CycleSettings kCycle{
    .look = {&Hand_Popup_D6, &D6_Popup_Coin, "DT_Bg_6.png", "DT_Black.png", "DT_6_Popup.png", {512, 384}},
    .tools = kTools,
    .trayEntry = {879, 92},
    .trayExit = {1200, 72},
    .trayShownOnEntry = true,
    .gateOnEntry = true,
    .pickGuard = PickGuard::Background,
    .hitDotZ = -100,
    .progressBar = true,
    .firstTool = 1,
    .boltLimit = 467,
};

// Makes a bar that fills by height only. A midpoint of {0, 1} lets it grow downward from the top,
// {0, 0} upward from the bottom.
eng::ProgressTimer* addLine(eng::Node* parent, const char* file, eng::Vec2 at, float percent,
                            eng::Vec2 midpoint) {
    eng::ProgressTimer* line = eng::ProgressTimer::create(eng::Sprite::create(file));
    line->setType(eng::ProgressTimer::Type::Bar);
    line->setMidpoint(midpoint);
    line->setBarChangeRate({0, 1});
    line->setPercentage(percent);
    line->setPosition(at);
    parent->addChild(line, 1);
    return line;
}

// Hiding keeps the sprite's position and box, which matters for the pins: they are hit-tested
// while hidden and shown by setPin.
eng::Sprite* addHidden(eng::Node* parent, const char* file, eng::Vec2 at, int z) {
    eng::Sprite* s = addSprite(parent, file, at, z);
    s->setVisible(false);
    return s;
}

}  // namespace

Dino_6_Popup::Dino_6_Popup() : PopupToolCycle(kCycle) {}

eng::Scene* Dino_6_Popup::createScene() {
    return sceneWithLayer<Dino_6_Popup>();
}

void Dino_6_Popup::buildTargets() {
    for (const char* group : {"A--1", "A--2", "A--3", "A--4", "A--5", "A--6"}) eng::log("%s", group);
    // The spray is a child of tool 11's sprite, so it travels with the tool and its position is
    // relative to it.
    sprayParticle_ = addStoppedParticle(useSprite(11), "L3_spray.plist", {62.44f, 184.99f}, -1, true);
    eng::log("A--6_1");

    // Targets are numbered from 1, like the tools; slot 0 of these arrays stays null.
    for (int k = 1; k <= 2; ++k)
        injectionSpots_[static_cast<std::size_t>(k)] =
            addHidden(this, "DT_Popup_tool1_hint.png", kInjectionSpots[static_cast<std::size_t>(k)], 1);
    // The patch's opacity doubles as the progress of tool 2: the hint and the arrow take 255 to
    // mean that it is finished.
    dettolPatch_ = addSprite(this, "DT_8_mask.png", kPatchAt, 1);
    dettolPatch_->setOpacity(0);
    // Guide and drawn line share one picture and place. The guide is full but transparent until
    // tool 3 enters, while the drawn line is opaque but starts at 0 percent.
    guideLine_ = addLine(this, "DT_9_line.png", kLineAt, 100, {0, 0});
    guideLine_->setOpacity(0);
    drawnLine_ = addLine(this, "DT_9_line.png", kLineAt, 0, {0, 1});
    // The dots run downward from kFirstDot: k = 1 sits on it, k = 3 two spacings below.
    for (int k = 1; k <= kLineDots; ++k)
        lineDots_.add(this, {kFirstDot.x, kFirstDot.y - kDotSpacing * static_cast<float>(k - 1)}, 1);
    cutLine_ = addLine(this, "DT_Tool_4_cut.png", {548.85f, 362.5f}, 0, {0, 1});
    cottonParticle_ = addStoppedParticle(this, "DT_4_White_Cotton_Particle.plist", {23.23f, 20.98f}, 9);
    heart_ = addHidden(this, "DT_Popup_Use_Tool_6_5.png", kHeartSpot, 1);
    eng::log("A--7");

    // One loop fills three arrays of different length: three bones, six pins and nine stitches.
    // Pins and stitches get z 5 to lie over the bones at z 1.
    for (std::size_t k = 1; k <= 9; ++k) {
        if (k <= 3) {
            bones_[k] = addHidden(this, "DT_bone_normal.png", kBoneSpots[k], 1);
            bones_[k]->setScale(0.78f);
        }
        if (k <= 6) pins_[k] = addHidden(this, "DT_Popup_Use_Tool_6_9.png", kPinSpots[k], 5);
        stitches_[k] = addHidden(this, "DT_6_Stich.png", kStitchSpots[k], 5);
    }
    // Pins 1 and 2 keep their upright picture, so the turns start at 3.
    for (std::size_t k = 3; k <= 6; ++k) pins_[k]->setRotation(kPinTurns[k]);
    eng::log("A--8");

    scar_ = addSprite(this, "DT_9_cut.png", kScarSpot, 1);
    scar_->setOpacity(0);
    // The bowl is two sprites at one point, z 2 and z 11, so that a sibling with a z between them
    // appears inside it, before the base and behind the rim.
    bowlBase_ = addSprite(this, "DT_4_3_bowl_down.png", kBowlAt, 2);
    bowlBase_->setScale(0);
    bowlRim_ = addHidden(this, "DT_4_3_bowl_Up.png", kBowlAt, 11);
    for (const char* group : {"A--9", "A--10", "A--11", "A--12"}) eng::log("%s", group);
}

void Dino_6_Popup::onToolEntered(int tool) {
    if (tool == 1) {
        for (int k = 1; k <= 2; ++k) {
            injectionSpot(k)->setVisible(true);
            injectionSpot(k)->runAction(eng::RepeatForever::create(eng::RotateBy::create(2.0, 360)));
        }
    } else if (tool == 2) {
        Enter_bowl();
    } else if (tool == 3) {
        guideLine_->setOpacity(50);
    }
}

// The rim is not scaled along with the base, so it is shown only once the base has reached full
// size.
void Dino_6_Popup::Enter_bowl() {
    bowlBase_->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(0.3, 1.0f), eng::Call::create([this] { bowlRim_->setVisible(true); })}));
}

// Tool 2 has two movements to teach: from its home to the bowl while the cotton is dry, then from
// above the bowl to the patch. With the patch at 255 no hint is given.
void Dino_6_Popup::show_hand_hint(int tool) {
    if (tool != 2) {
        PopupToolCycle::show_hand_hint(tool);
    } else if (!cotton_dipped) {
        hints()->OneWayMove(home(2), kBowlHint, 0, 0.0f, 1.0f, -1);
    } else if (dettolPatch_->opacity() != 255) {
        hints()->OneWayMove(kAboveBowl, kPatchAt, 0, 0.0f, 1.0f, -1);
    }
}

// Finds where the arrow should point for a tool, reading the same tags that the tool actions set.
// An empty result means that the tool has no target left.
std::optional<eng::Vec2> Dino_6_Popup::arrowTarget(int tool) {
    switch (tool) {
        case 1:
            return firstTagged(numbered(injectionSpots_), Tag_Todo);
        case 2:
            if (!cotton_dipped) return kBowlArrow;
            if (dettolPatch_->opacity() == 255) return std::nullopt;
            return kPatchAt;
        case 3:
            return lineDots_.next(done_count, Tag_Todo);
        case 4:
            // The same dots as for tool 3, but now those tagged Tag_Done are the ones waiting.
            return lineDots_.next(done_count, Tag_Done);
        case 5:
            // This step's state is kept in the tag of the tool's sprite; the heart's own tag is
            // for the taps.
            if (useSprite(5)->tag() != Tag_Todo) return std::nullopt;
            return kHeartSpot;
        case 6:
            // A bone is plucked twice, so its tag chooses the end: 150 left of the pluck point for
            // the first pass, 320 left for the second.
            for (std::size_t k = 1; k <= 3; ++k) {
                if (bones_[k]->tag() == Tag_Todo)
                    return eng::Vec2{kPluckPoints[k].x - 150, kPluckPoints[k].y};
                if (bones_[k]->tag() == kReadyForLeft)
                    return eng::Vec2{kPluckPoints[k].x - 320, kPluckPoints[k].y};
            }
            return std::nullopt;
        case 7:
        case 8:
            // Each tool looks for the tag the step before left behind: pluck sets kBroken for tool
            // 7, takeBone sets kTakenAway for tool 8.
            for (std::size_t k = 1; k <= 3; ++k)
                if (bones_[k]->tag() == (tool == 7 ? kBroken : kTakenAway)) return kBoneSpots[k];
            return std::nullopt;
        case 9:
            for (std::size_t k = 1; k <= 6; ++k)
                if (pins_[k]->tag() == Tag_Todo) return kPinSpots[k];
            return std::nullopt;
        case 10:
            // One touch sets off all the stitches, so the arrow needs no other place.
            return kStitchSpots[1];
        case 11:
            return kScarSpot;
        default:
            return std::nullopt;
    }
}

void Dino_6_Popup::onToolPicked(int tool) {
    if (tool == 2) {
        // Lifts the cotton above the bowl's rim at z 11.
        useSprite(2)->setLocalZOrder(99);
        Enter_Progress_Bar();
    } else if (tool == 11) {
        // Stretches the hit point sideways to four times its width, so the spray reaches its
        // target over a broader strip.
        hitDot->setScaleX(4);
        Enter_Progress_Bar();
        sprayParticle_->setVisible(true);
        sprayParticle_->resetSystem();
        loop_sfx_id = eng::Audio::instance().playEffect("Spray.mp3", true);
    }
}

void Dino_6_Popup::onToolReleased(int tool) {
    if (tool == 2) {
        // Letting go loses the dip, so the cotton has to visit the bowl again before it can clean.
        cotton_dipped = false;
        eng::Sprite* cotton = useSprite(2);
        // The picture is changed after Hide, so the swap is not seen, and the thumb returns only
        // when the cotton is home.
        cotton->runAction(eng::Sequence::create({
            eng::MoveTo::create(0.2, home(2)),
            eng::Hide::create(),
            eng::Call::create([this, cotton] {
                thumb(2)->setVisible(true);
                cotton->setTexture("DT_Thumb_Use_4_3.png");
            }),
        }));
        thumb(2)->setTexture("DT_Thumb_Tool_4_3.png");
        thumb(2)->setPosition(kCottonThumbBack);
        cottonParticle_->stopSystem();
    } else if (tool == 11) {
        sprayParticle_->setVisible(false);
        sprayParticle_->stopSystem();
    }
}

void Dino_6_Popup::toolAction(int tool) {
    // Entries follow the tool numbers from 1, so their order matters. Tool 2 goes through
    // cottonStep, as it has to tell dipping from cleaning.
    static constexpr std::array<void (Dino_6_Popup::*)(), 11> kActions{
        &Dino_6_Popup::Tool1_Action,  &Dino_6_Popup::cottonStep,    &Dino_6_Popup::Tool3_Action,
        &Dino_6_Popup::Tool4_Action,  &Dino_6_Popup::Tool5_Action,  &Dino_6_Popup::Tool6_Action,
        &Dino_6_Popup::Tool7_Action,  &Dino_6_Popup::Tool8_Action,  &Dino_6_Popup::Tool9_Action,
        &Dino_6_Popup::Tool10_Action, &Dino_6_Popup::Tool11_Action,
    };
    runToolAction(this, kActions, tool);
}

// The heart is tried on every touch, whatever the base class made of it; heartTap's own checks
// decide whether it counts.
bool Dino_6_Popup::onTouchesBegan(eng::Touch* touch, eng::Event* event) {
    PopupToolCycle::onTouchesBegan(touch, event);
    heartTap();
    return true;
}

// Serves two rounds, told apart by the tag on tool 9. Before the pins, tap 1 changes the picture
// and points the arrow again, and tap 2 starts the beating and brings in tool 6. After the pins, a
// single tap brings in tool 10. Both rounds rely on done_count being 0 when the heart starts
// waiting.
void Dino_6_Popup::heartTap() {
    if (!heart_->boundingBox().containsPoint(touch_point) || heart_->tag() != kHeartWaiting) return;
    // The one-second delay put on backdrop_ below blocks further taps, so a quick double tap
    // counts once.
    if (backdrop_->numberOfRunningActions() != 0) return;
    hints()->HideArrow1();
    eng::Audio::instance().playEffect("tapbutton.mp3");
    ++done_count;
    backdrop_->runAction(eng::Delay::create(1.0));
    hints()->Particle(kHeartSpot, 0.2f, false);
    eng::Audio::instance().playEffect("DT_Heart_Click.mp3");
    if (done_count == 1 && useSprite(9)->tag() == kPinsDone) {
        done_count = 0;
        heart_->setTexture("DT_Popup_Use_Tool_6_5_6.png");
        Enter_Plate_With_Tool(10, 1.0f);
        heart_->setTag(kHeartTapped);
        heart_->runAction(eng::Sequence::create({eng::Delay::create(1.0), eng::Hide::create()}));
    } else if (done_count == 1) {
        heart_->setTexture("DT_Popup_Use_Tool_6_5_1.png");
        hints()->Arrow1Indi(kHeartSpot, 0.3f, 0.6f, -1);
    } else {
        heart_->setTag(kHeartTapped);
        heart_->setTexture("DT_Popup_Use_Tool_6_5_2.png");
        Heart_Animation();
        Enter_Plate_With_Tool(6, 1.0f);
        done_count = 0;
    }
}

// The beating repeats until allPinsSet stops it. The lines are made transparent, not removed,
// because allPinsSet brings cutLine_ back for the stitching.
void Dino_6_Popup::Heart_Animation() {
    heart_->runAction(eng::RepeatForever::create(
        eng::FrameAnimation::create({"DT_Popup_Use_Tool_6_5_2.png", "DT_Popup_Use_Tool_6_5_3.png"}, 1.0)));
    for (std::size_t k = 1; k <= 3; ++k) bones_[k]->setVisible(true);
    drawnLine_->setOpacity(0);
    cutLine_->setOpacity(0);
}

// Scheduled by Tool11_Action two seconds after the last spray move.
void Dino_6_Popup::Change_scene() {
    endPopup();
}
