#pragma once
// What the stock screens' suites share: reading a screen's fields, the
// frames the handheld sends, and the item the fake PC answers with.

#include "core/kit/widgets/controls.h"
#include "core/kit/widgets/speedbutton.h"
#include "core/kit/widgets/stringgrid.h"
#include "core/money.h"
#include "link/pcframe.h"
#include "tests/link/linkscreens.h"
#include "tests/support/screens/screentest.h"
#include "tests/support/upframes.h"

#include <QLabel>

inline QString Focused(QWidget *screen)
{
    QWidget *focus = screen->focusWidget();
    return focus ? focus->objectName() : QString();
}

// The PC's answer to an item request: the item's 19 fields, the first seven
// given (code, name, unit, volume, cost, sale price, book stock).
inline QByteArray ItemAnswer(const QStringList &first)
{
    QStringList fields = first;
    while (fields.size() < 19)
        fields << QString();
    return FakePc::Record(QStringLiteral("x35"), fields);
}

// A number as the count screens show it: right-aligned in 17 characters.
inline QString W17(const char *shown)
{
    return QString::fromUtf8(shown).rightJustified(17);
}
