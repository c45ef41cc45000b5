// SPDX-License-Identifier: MIT
#pragma once
// The layouts the automatic and the manual run share, and the places of the second hint's bars
// and markers. What follows from the walk's numbers (the steps, the pixels a step, the meeting
// marker's place) comes from the walk shown (walkmodel.h, Form1::shownWalk()).

#include <cstdint>

#include "lesson/walkmodel.h"

namespace walk {

constexpr std::int16_t kStartMarkerBelow = 50;

// The plain layout puts both figures on the road; the hint layout on separate tracks.
constexpr std::int16_t kPlainTop = 181;
constexpr std::int16_t kHintTopA = 246;
constexpr std::int16_t kHintTopB = 330;

constexpr float kBarStartX = kCampsiteX;
constexpr float kBarAY = 298;
constexpr float kBarBY = 382;
constexpr float kMarkerTop = 250;
constexpr float kMarkerBottom = 400;
constexpr float kReadoutDown = 19;
constexpr float kReadoutLeft = 80;

// The textbook walk's steps, which the third hint's board shows.
// FIXME: the board follows the textbook's numbers, not the walk shown.
constexpr std::int16_t kStartStepB = kTextbookScene.startStepB;
constexpr std::int16_t kPlainLastStep = kTextbookScene.plainLastStep;
constexpr std::int16_t kHintLastStep = kTextbookScene.hintLastStep;

}  // namespace walk
