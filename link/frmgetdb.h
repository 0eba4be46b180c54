#pragma once
// The master download screen: the user ticks the masters to receive and
// presses "수신"; one request per ticked master goes to the PC, and the
// dispatcher's progress, log and marks show here while the screen is open.

#include "core/kit/screen.h"
#include "core/kit/widgets/controls.h"
#include "core/settingkeys.h"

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

    // Each master's tick, its mark and where its tick is kept.
    struct Choice
    {
        TCheckBox *box;
        TLabel *mark;
        const SettingKey *key;
        bool *copy;
    };
    QList<Choice> choices() const;

    TSpeedButton *const b_get_dt = bind<TSpeedButton>("b_get_dt");
    TSpeedButton *const b_ok = bind<TSpeedButton>("b_ok");
    TCheckBox *const e_mm_item = bind<TCheckBox>("e_mm_item");
    TCheckBox *const e_id_mst = bind<TCheckBox>("e_id_mst");
    TCheckBox *const e_part_cd = bind<TCheckBox>("e_part_cd");
    TCheckBox *const e_mm_com = bind<TCheckBox>("e_mm_com");
    TCheckBox *const e_mm_cust = bind<TCheckBox>("e_mm_cust");
    TLabel *const o_mm_item = bind<TLabel>("o_mm_item");
    TLabel *const o_id_mst = bind<TLabel>("o_id_mst");
    TLabel *const o_part_cd = bind<TLabel>("o_part_cd");
    TLabel *const o_mm_com = bind<TLabel>("o_mm_com");
    TLabel *const o_mm_cust = bind<TLabel>("o_mm_cust");
    TProgressBar *const ProgressBar1 = bind<TProgressBar>("ProgressBar1");
    TMemo *const Memo1 = bind<TMemo>("Memo1");

    QList<QMetaObject::Connection> following;
    bool ownsGetDbOpen = false; // from creation to close
};

extern QPointer<TFrmGetDb> FrmGetDb;
