/*
 * Converts a TColor to a QColor by unpacking its $00BBGGRR bytes.
 */
#include "core/colors.h"

QColor ToQColor(TColor color)
{
    if (color == clBtnFace)
        return QColor(0xD4, 0xD0, 0xC8);
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}
