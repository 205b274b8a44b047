/*
 * Keeps the differences between the scenes as data: one row of pictures, positions, timings and
 * global pointers for each game, looked up by the enum's value. ExcavationScene reads its row by
 * reference throughout its life. The rows hold only the addresses of the hint and overlay globals,
 * which is why the table can be constexpr although those globals are set at run time.
 */
#include "excavation/excavation_scene_values.h"

#include "excavation/excavation_globals.h"

namespace {

// Builds six slots that share one x, with slot 1 taking ys[0]. The jigsaw row lists its points in
// full because its x differs from slot to slot.
constexpr std::array<eng::Vec2, 6> slotColumn(float x, std::array<float, 6> ys) {
    return {{{x, ys[0]}, {x, ys[1]}, {x, ys[2]}, {x, ys[3]}, {x, ys[4]}, {x, ys[5]}}};
}

// Goes with the panels that come to rest at y 307.2; the slots are fixed points of the layer, not
// children of the panel, so moving a panel's entry point means moving these too.
constexpr std::array<float, 6> kLeftPanelYs{535, 442, 347, 255, 158, 68};
// Goes with the panels that come to rest at y 346. The L3 row, which uses it, also has a panel
// lead: its entry timer fires at 1 s, the lead adds 0.5 s and the move 0.5 s, so the panel is in
// place about 2 s after set-up.
constexpr std::array<float, 6> kHighPanelYs{575.49f, 486.4f, 389.12f, 294.91f, 198.66f, 107.52f};

// In the order of ExcavationGame.
constexpr ExcavationSceneValues kValues[] = {
    {.background = "L1_bg.png",
     .backgroundZ = 1,
     .panelZ = 3,
     .panelStart = {-500, 382.8f},
     .panelEntry = {109.97f, 307.2f},
     .panelLead = 0,
     .slots = slotColumn(100.06f, kLeftPanelYs),
     .panelEntryAfter = 1.5f,
     .flightDelay = 0,
     .flightDuration = 0.3f,
     .completionParticleDelay = 0.1f,
     .endAfter = 2,
     .cheerDelay = 0,
     .nextAfter = 0,
     .hintGlobal = &Hand_L1_Dig,
     .overlayGlobal = &L1_Coin},
    {.background = "L2_bg.png",
     .backgroundZ = 0,
     .panelZ = 2,
     .panelStart = {-500, 382.8f},
     .panelEntry = {109.97f, 307.2f},
     .panelLead = 0,
     .slots = slotColumn(100.06f, kLeftPanelYs),
     .panelEntryAfter = 3,
     .flightDelay = 0,
     .flightDuration = 0.5f,
     .completionParticleDelay = 0,
     .endAfter = 3,
     .cheerDelay = 0,
     .nextAfter = 0,
     .hintGlobal = &Hand_L2,
     .overlayGlobal = &L2_Coin},
    {.background = "L3_bg.png",
     .backgroundZ = 0,
     .panelZ = 0,
     .panelStart = {-200, 346},
     .panelEntry = {118.169f, 346},
     .panelLead = 0.5f,
     .slots = slotColumn(105.51f, kHighPanelYs),
     .panelEntryAfter = 1,
     .flightDelay = 0.5f,
     .flightDuration = 0.5f,
     .completionParticleDelay = 0.1f,
     .endAfter = 2,
     .cheerDelay = 0,
     .nextAfter = 0,
     .hintGlobal = &Hand_L3,
     .overlayGlobal = &L3_Coin},
    {.background = "L4_bg.png",
     .backgroundZ = 0,
     .panelZ = 0,
     .panelStart = {-500, 346},
     .panelEntry = {109.97f, 346},
     .panelLead = 0,
     .slots = slotColumn(100, kHighPanelYs),
     .panelEntryAfter = 1,
     .flightDelay = 0,
     .flightDuration = 0.3f,
     .completionParticleDelay = 2,
     .endAfter = 4,
     .cheerDelay = 0,
     .nextAfter = 0,
     .hintGlobal = &Hand_L4,
     .overlayGlobal = &L4_Coin},
    {.background = "JP_bg.png",
     .backgroundZ = 1,
     .panelZ = 1,
     .panelStart = {1500, 382.8f},
     .panelEntry = {930.25f, 382.8f},
     .panelLead = 0,
     .slots =
         {{{920.34f, 612}, {914.03f, 518}, {917.63f, 425}, {918.54f, 332}, {914.93f, 234}, {921.24f, 144}}},
     .panelEntryAfter = 1.5f,
     .flightDelay = 0,
     .flightDuration = 0,
     .completionParticleDelay = 2,
     .endAfter = 1,
     .cheerDelay = 3,
     .nextAfter = 4.5f,
     .hintGlobal = &Hand_Jigsaw,
     .overlayGlobal = &Jigsaw_Coin},
};

}  // namespace

// The enum value is the index and is not range-checked, so a new game needs its row at the
// matching place. The reference points into static storage and stays valid for any scene.
const ExcavationSceneValues& excavationSceneValues(ExcavationGame game) {
    return kValues[static_cast<int>(game)];
}
