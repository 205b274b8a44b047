#pragma once

#include <string>
#include <vector>

#include "eng/image.h"

namespace eng {

// The placeholder figure: a small four-legged creature with a long neck and a three-part tail
// (bones root at the feet, hip, body, neck, head, jaw, tail1-3, four legs), about 430 x 340 units,
// drawn from one 256 x 256 atlas page. It stands in for skeleton files that are missing or broken
// and is what the asset generator writes for the placeholder skeleton files.
enum class FigureMotion {
    Nod,          // the head nods
    Breathe,      // the body swells and settles, the tail sways
    RedEyeBlink,  // breathing with the eye shown red, blinking
    Jump,         // a hop with a wagging tail
};

struct FigureAnimation {
    std::string name;
    FigureMotion motion = FigureMotion::Breathe;
    float duration = 2;  // seconds; keys are placed at fixed fractions of it
};

struct FigureFiles {
    std::string json;   // the JSON skeleton
    std::string atlas;  // the text atlas, one page named as asked
    Image page;         // the painted page
};

// The figure numbered `number` (its hue and the number on its body; 0 gives a grey figure without
// a number), carrying `animations`. Deterministic: the same arguments give the same bytes.
FigureFiles makePlaceholderFigure(int number, const std::vector<FigureAnimation>& animations,
                                  const std::string& pageName);

// The animations the built-in figure carries when a skeleton file cannot be used (by default one
// breathing animation named "idle"). Applications set the names their own files use.
void setFallbackFigureAnimations(std::vector<FigureAnimation> animations);
const std::vector<FigureAnimation>& fallbackFigureAnimations();

}  // namespace eng
