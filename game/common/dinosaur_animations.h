#pragma once

#include <vector>

#include "eng/placeholder_figure.h"

// The animations the game plays on a dinosaur's skeleton: after the jigsaw, during a treatment (also
// with the red eye), and the happy loop at a treatment's end. The placeholder skeleton files carry
// them, and so does the engine's stand-in figure when a skeleton file cannot be read.
inline const std::vector<eng::FigureAnimation>& dinosaurAnimations() {
    static const std::vector<eng::FigureAnimation> list{
        {"1_normal_after_puzzle_view", eng::FigureMotion::Nod, 1.6f},
        {"2_trtment_view_normal", eng::FigureMotion::Breathe, 2.0f},
        {"2_trtment_view_redeye", eng::FigureMotion::RedEyeBlink, 2.0f},
        {"3_trtment_view_happy2", eng::FigureMotion::Jump, 1.0f},
    };
    return list;
}
