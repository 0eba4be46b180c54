#pragma once
// The master download screen: the user ticks the masters to receive and
// presses "수신"; one request per ticked master goes to the PC, and the
// dispatcher's progress, log and marks show here while the screen is open.

#include "core/screen.h"

#include <QStringList>

class TFrmGetDb : public TScreen
{
    Q_OBJECT

public:
    explicit TFrmGetDb(QWidget *parent = nullptr);
    ~TFrmGetDb() override;

protected:
    void FormShow() override;
    // Enter closes the screen (the ticks are not saved); Esc does nothing.
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void b_okClick();
    void b_closeClick();

    // The requests of the ticked masters the mode allows, in sending order.
    QStringList wantedRequests() const;
    // The five ticks to their keys; with stamp also db_get_dt := now.
    void saveTicks(bool stamp);
    void showMarks(bool shown);
    // The dispatcher drives the progress bar, log, marks and "수신".
    void followDispatcher();
    void stopFollowing();

    QList<QMetaObject::Connection> following;
    bool ownsGetDbOpen = false; // from creation to close
};

extern QPointer<TFrmGetDb> FrmGetDb;
