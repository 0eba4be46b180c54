#pragma once
// What the tests of the promotion and label request entries share: the PC's
// answers for an item and its promotion, and reading a screen's fields.

#include "link/commandtable.h"
#include "tests/link/linkscreens.h"

#include <QLabel>

// The PC's "x35" answer for an item (the 19 fields of mm_items).
inline QByteArray ItemAnswer(const QString &code, const QString &name, const QString &cost, const QString &sale,
                             const QString &stock = QStringLiteral("35"))
{
    QStringList fields{code, name, QStringLiteral("EA"), QStringLiteral("120"), cost, sale, stock};
    while (fields.size() < 19)
        fields << QString();
    return FakePc::Record(QStringLiteral("x35"), fields);
}

// The PC's "x57" answer: sale before cost, as the PC sends them.
inline QByteArray PromotionAnswer(const QString &code, const QString &from, const QString &to, const QString &sale,
                                  const QString &cost)
{
    return FakePc::Record(QStringLiteral("x57"), {code, from, QStringLiteral("01:00"), to, QStringLiteral("23:59"),
                                                  sale, cost});
}

inline QString Text(QWidget *screen, const char *name)
{
    if (auto *edit = Control<TEdit>(screen, name))
        return edit->text();
    return Control<QLabel>(screen, name)->text();
}

inline TEdit *Edit(QWidget *screen, const char *name)
{
    return Control<TEdit>(screen, name);
}

