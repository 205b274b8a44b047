/*
 * Keeps the holes of one bone and plays the screwing of a bolt into them. A hole is open while its
 * hidden bolt carries Tag_Todo; screwMet finds one under the tip, marks it done, shows it and
 * sends the driver home, then calls back. Bolts are numbered from 1, whereas the spots and drive
 * points are indexed from 0.
 */
#include "popups/bolt_screw.h"

#include <algorithm>

#include "common/hand_indication.h"
#include "common/placed_sprite.h"
#include "eng/actions.h"
#include "eng/audio.h"
#include "eng/log.h"
#include "eng/sprite.h"
#include "treatment/target_tags.h"

void BoltScrew::build(eng::Node* layer, std::span<const eng::Vec2> spots,
                      std::span<const eng::Vec2> drivePoints) {
    // The shorter list decides, so that each bolt has both points: 6 spots with 5 drive points
    // make 5 bolts.
    std::size_t n = std::min(spots.size(), drivePoints.size());
    if (n > kMaxBolts) {
        eng::log("a bone takes at most %d bolts", kMaxBolts);
        n = kMaxBolts;
    }
    // Only views are kept, so the caller's arrays must outlive this object.
    spots_ = spots.first(n);
    drivePoints_ = drivePoints.first(n);
    for (std::size_t i = 0; i < n; ++i) {
        bolts_[i + 1] = addSprite(layer, "DT_10_Bolt_Use.png", spots_[i], 5);
        bolts_[i + 1]->setVisible(false);
    }
}

int BoltScrew::met(const eng::Sprite* tip) const {
    // When the tip touches several open bolts, the lowest number wins. Hidden bolts still have a
    // box to test against.
    for (int k = 1; k <= count(); ++k)
        if (bolt(k)->tag() == Tag_Todo && tip->boundingBox().intersectsRect(bolt(k)->boundingBox())) return k;
    return 0;
}

int BoltScrew::screwMet(const eng::Sprite* tip, eng::Sprite* driver, eng::Vec2 home, Hand_Indication* hints,
                        int& doneCount, std::function<void(bool last)> returned) {
    const int k = met(tip);
    if (k == 0) return 0;
    ++doneCount;
    eng::log("a1 %d", doneCount);
    // The bolt that fills the last hole says so to its own return, whatever other screws still run.
    const bool last = doneCount >= count();
    const auto i = static_cast<std::size_t>(k - 1);
    // Marked before the driver's animation starts, so the same hole cannot be met and counted
    // twice.
    bolt(k)->setTag(Tag_Done);
    bolt(k)->setVisible(true);
    hints->Particle(spots_[i], 1.0f, false);
    eng::Audio::instance().playEffect("DT_Screw.mp3");
    hints->HideArrow1();
    driver->setPosition(drivePoints_[i]);
    driver->runAction(eng::Sequence::create({
        eng::Delay::create(1.0),
        eng::MoveTo::create(0.2, home),
        eng::Hide::create(),
        eng::Call::create([returned = std::move(returned), last] { returned(last); }),
    }));
    return k;
}

std::optional<eng::Vec2> BoltScrew::firstOpen() const {
    for (int k = 1; k <= count(); ++k)
        if (bolt(k)->tag() == Tag_Todo) return bolt(k)->position();
    return std::nullopt;
}
