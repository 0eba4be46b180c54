#pragma once
// Colours as the forms give them: TColor values, laid out $00BBGGRR.

#include <QColor>
#include <cstdint>

using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clNavy = 0x800000;
// The system's button-face colour; the one value that is not $00BBGGRR.
inline constexpr TColor clBtnFace = 0x8000000F;
// Link state of the top bars: dark blue while the PC link is up, red while down.
inline constexpr TColor TopBarUp = 0xA00000;
inline constexpr TColor TopBarDown = 255;

// The one conversion from a TColor to a Qt colour.
QColor ToQColor(TColor color);
