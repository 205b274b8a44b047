#include "common/hand_indication.h"
#include "eng/actions.h"
#include "eng/log.h"
#include "eng/rng.h"
#include "eng/sprite.h"
#include "popups/dino_9_popup.h"
#include "popups/dino_9_popup_tables.h"
#include "treatment/step_actions.h"

using namespace d9;

// The number chart asks twice: first for 1 or 2, then for 3.
void Dino_9_Popup::Enter_Tool_Number() {
    number_answer = static_cast<int>(eng::rng::shared().uniformInt(1, 2));
    numbers_.enter(number_answer, number_answer, hints());
}

void Dino_9_Popup::numberTap(int k) {
    numbers_.tap(k, background_, hints());
    if (k != number_answer) {
        play("L2_No_Sound.mp3");
        return;
    }
    ++done_count;
    hints()->Particle({175.02f, 358.4f}, 0.4f, false);
    // Until the next question is up, and for good after the last, a tap on a thumb counts for
    // nothing.
    numbers_.close();
    if (done_count > 1) {
        scheduleOnce(&Dino_9_Popup::Exit_Tool_Number, 1.0f);
        done_count = 0;
    } else {
        scheduleOnce(&Dino_9_Popup::change_number, 1.0f);
    }
}

void Dino_9_Popup::change_number() {
    number_answer = 3;
    numbers_.changeFace(number_answer);
    numbers_.reopen();
}

void Dino_9_Popup::Exit_Tool_Number() {
    numbers_.exit();
    gateToTool(10, 3.0f);
}

// The lens chart: lens 4 is the one that fits, once for each eye; a wrong lens shows on the eye
// and the chart but counts for nothing.
void Dino_9_Popup::Enter_Tool_Lence() {
    done_count = 1;
    lenses_.enter(1, 1, hints());
}

void Dino_9_Popup::lensTap(int k) {
    eng::Sprite* eyeLens = eyeLenses_[at(done_count)];
    eyeLens->setTexture(eng::format("DT_9_Use_Lence_%d.png", k));
    eyeLens->setVisible(true);
    lenses_.showFace(k);
    lenses_.tap(k, background_, hints());
    if (k == kRightLens) {
        hints()->Particle(kLensSpots[at(done_count)], 0.4f, false);
        ++done_count;
    } else {
        play("L2_No_Sound.mp3");
    }
    if (done_count < 3) return;
    done_count = 0;
    lenses_.close();
    scheduleOnce(&Dino_9_Popup::Exit_Tool_Lence, 2.0f);
}

void Dino_9_Popup::Exit_Tool_Lence() {
    lenses_.exit();
    for (int e = 1; e <= 2; ++e) eyeLenses_[at(e)]->setVisible(false);
    uses_[10]->setVisible(false);
    scheduleOnce(&Dino_9_Popup::make_small_eye, 3.0f);
}
