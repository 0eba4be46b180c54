#pragma once
// What the stock screens' suites share: reading a screen's fields, the
// frames the handheld sends, and the item the fake PC answers with.

#include "core/money.h"
#include "core/widgets/controls.h"
#include "core/widgets/speedbutton.h"
#include "core/widgets/stringgrid.h"
#include "link/pcframe.h"
#include "tests/link/linkscreens.h"

#include <QLabel>

// The text of an edit, label or button of screen.
inline QString Field(QWidget *screen, const char *name)
{
    if (auto *edit = Control<QLineEdit>(screen, name))
        return edit->text();
    if (auto *label = Control<QLabel>(screen, name))
        return label->text();
    if (auto *button = Control<QAbstractButton>(screen, name))
        return button->text();
    QTest::qFail(qPrintable(QStringLiteral("no field %1").arg(QLatin1String(name))), __FILE__, __LINE__);
    return {};
}

inline QString Focused(QWidget *screen)
{
    QWidget *focus = screen->focusWidget();
    return focus ? focus->objectName() : QString();
}

// A frame as the handheld sends it (UTF-8).
inline QByteArray UpFrame(const char *code, const QByteArray &payload)
{
    return STX + QByteArray(code) + SOH + payload + ETX;
}

inline QByteArray UpRecord(const char *code, const QStringList &fields)
{
    QByteArray payload;
    for (const QString &field : fields)
        payload += field.toUtf8() + EOT;
    return UpFrame(code, payload);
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
