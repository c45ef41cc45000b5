// SPDX-License-Identifier: MIT
#pragma once
// The walk's constants, shared by the automatic and the manual run: pixels per step at 0.45
// pixels per metre, the layouts, and the places of the second hint's bars and markers.

#include <cstdint>

namespace walk {

constexpr double kPixelsPerStepA = 2.7;   // 6 m per tenth of a minute
constexpr double kPixelsPerStepB = 3.15;  // 7 m per tenth of a minute
constexpr std::int16_t kStartStepB = 30;  // B sets off 3 minutes after A
constexpr std::int16_t kStartMarkerBelow = 50;

// The plain layout puts both figures on the road; the hint layout on separate tracks.
constexpr std::int16_t kPlainTop = 181;
constexpr std::int16_t kPlainLastStep = 290;  // 29 minutes
constexpr std::int16_t kHintTopA = 246;
constexpr std::int16_t kHintTopB = 330;
constexpr std::int16_t kHintLastStep = 210;  // 21 minutes: B catches A up

constexpr float kBarStartX = 99;
constexpr float kBarAY = 298;
constexpr float kBarBY = 382;
constexpr float kMarkerTop = 250;
constexpr float kMarkerBottom = 400;
constexpr float kMeetingXAuto = 664;
constexpr float kMeetingXManual = 666;
constexpr float kReadoutDown = 19;
constexpr float kReadoutLeft = 80;

}  // namespace walk
