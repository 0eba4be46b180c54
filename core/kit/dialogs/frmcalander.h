#pragma once
// The date picker: takes its title from ScreenTitle, starts on WorkDate and,
// when confirmed, leaves the date in WorkDate and PickDate.

#include "core/kit/screen.h"

#include <optional>

class QCalendarWidget;

class TFrmCalander : public TScreen
{
    Q_OBJECT

public:
    explicit TFrmCalander(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override;

private:
    void b_todayClick();
    void b_okClick();
    void b_closeClick();
    QCalendarWidget *calendar;
};

extern QPointer<TFrmCalander> FrmCalander;

// The device's short date format.
inline constexpr const char *ShortDateFormat = "yyyy-MM-dd";

// Opens the date picker titled title; the date chosen (WorkDate and PickDate
// hold it too), nothing when the picker was cancelled.
std::optional<QString> PickDateDialog(const QString &title);
