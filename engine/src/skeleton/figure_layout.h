#pragma once

#include "eng/image.h"

namespace eng::figure {

constexpr int kPageSize = 256;

enum class Shape { Body, Head, Neck, Jaw, Leg, Tail, Eye, RedEye, ClosedEye };

// Where each picture of the figure sits on its page. The tail is stored turned (counter-clockwise),
// as packers do to save room.
struct Region {
    const char* name;
    Shape shape;
    int x, y, width, height;
    int degrees;
};

constexpr Region kRegions[] = {
    {"body", Shape::Body, 2, 2, 150, 96, 0},
    {"head", Shape::Head, 156, 2, 90, 68, 0},
    {"neck", Shape::Neck, 2, 102, 64, 40, 0},
    {"jaw", Shape::Jaw, 70, 102, 50, 20, 0},
    {"leg", Shape::Leg, 124, 102, 30, 80, 0},
    {"tail", Shape::Tail, 158, 102, 60, 30, 90},
    {"eye", Shape::Eye, 192, 102, 20, 20, 0},
    {"eye_red", Shape::RedEye, 214, 102, 20, 20, 0},
    {"eye_closed", Shape::ClosedEye, 192, 124, 20, 8, 0},
};

// The page of figure `number`: its hue, and the number painted on the body (none for 0).
Image paintPage(int number);

}  // namespace eng::figure
