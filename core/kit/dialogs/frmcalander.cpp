#include "core/kit/dialogs/frmcalander.h"

#include "core/globals.h"
#include "core/kit/screenframe.h"
#include "core/kit/widgets/shape.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

QPointer<TFrmCalander> FrmCalander;

namespace {

const ControlDef Layout[] = {
    Ctl::Shape("p_top", 1, 0, 238, 24).color(TopBarDown),
    Ctl::Label("L_title", 4, 4, 232, 16).fontColor(clWhite),
    Ctl::Panel("Panel1", 0, 26, 240, 262).color(clWhite),
    Ctl::Calendar("Calendar1", 0, 0, 240, 262).on("Panel1"),
    Ctl::Shape("s_today", 3, 295, 74, 44),
    Ctl::Shape("s_ok", 80, 295, 80, 44),
    Ctl::Shape("s_close", 163, 295, 74, 44),
    Ctl::Button("b_today", 4, 296, 72, 42, "오늘").action(),
    Ctl::Button("b_ok", 81, 296, 78, 42, "확인").color(clYellow).action(),
    Ctl::Button("b_close", 164, 296, 72, 42, "취소").action(),
};

// The month calendar of the device: headed by its month and year, in Korean,
// with no buttons that change the month (the date is tapped within the month
// shown, or set by "오늘").
void showMonthHeading(QCalendarWidget *calendar)
{
    calendar->setLocale(QLocale(QLocale::Korean, QLocale::SouthKorea));
    calendar->setNavigationBarVisible(true);
    for (const char *button : {"qt_calendar_prevmonth", "qt_calendar_nextmonth"})
        if (auto *change = calendar->findChild<QWidget *>(QLatin1String(button)))
            change->hide();
    // The month and the year are a heading to read, not menus to open: no
    // drop-down arrow beside the month.
    for (const char *heading : {"qt_calendar_monthbutton", "qt_calendar_yearbutton"})
        if (auto *shown = calendar->findChild<QToolButton *>(QLatin1String(heading))) {
            shown->setAttribute(Qt::WA_TransparentForMouseEvents);
            shown->setMenu(nullptr);
        }
}

} // namespace

TFrmCalander::TFrmCalander(QWidget *parent)
    : TScreen("FrmCalander", Layout, parent),
      calendar(bind<QCalendarWidget>("Calendar1"))
{
    DlgOk = false;
    setTakesScreenTitle(true);
    showMonthHeading(calendar);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // A working date that does not read as a date starts the picker on today.
    const QDate work = QDate::fromString(WorkDate, QLatin1String(ShortDateFormat));
    calendar->setSelectedDate(work.isValid() ? work : QDate::currentDate());
    onClicks<TFrmCalander>({{"b_today", &TFrmCalander::b_todayClick},
                            {"b_ok", &TFrmCalander::b_okClick},
                            {"b_close", &TFrmCalander::b_closeClick}});
}

void TFrmCalander::FormShow()
{
    // Keys typed while the picker is up are a scan of the screen behind.
    passTypedKeysToScreenInFront();
}

namespace {

// The calendar's own keys, which move its day and its month (the handheld's
// arrow keys among them): the month has no buttons to change it.
bool MovesTheCalendar(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

} // namespace

void TFrmCalander::FormKeyDown(int &key, Qt::KeyboardModifiers modifiers)
{
    // A date is tapped, moved by the calendar's keys or set by "오늘": no
    // other typed key sets one (a scan's go to the screen behind).
    if (MovesTheCalendar(key)) {
        // The days' table moves the day; wherever the focus was, it has it now.
        auto *days = calendar->findChild<QAbstractItemView *>();
        if (!days || focusWidget() == days)
            return;
        days->setFocus();
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(days, &press);
        key = 0;
        return;
    }
    if (key != VK_ESCAPE) {
        key = 0;
        return;
    }
    DlgOk = false;
    TScreen::FormKeyDown(key, modifiers);
}

void TFrmCalander::b_todayClick()
{
    calendar->setSelectedDate(QDate::currentDate());
}

void TFrmCalander::b_okClick()
{
    DlgOk = true;
    WorkDate = calendar->selectedDate().toString(QLatin1String(ShortDateFormat));
    PickDate = WorkDate;
    close();
}

void TFrmCalander::b_closeClick()
{
    DlgOk = false;
    close();
}

std::optional<QString> PickDateDialog(const QString &title)
{
    ScreenTitle = title;
    DlgOk = false;
    OpenScreen(FrmCalander, "FrmCalander");
    if (!DlgOk)
        return std::nullopt;
    return PickDate;
}
