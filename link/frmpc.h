#pragma once
// The send/receive menu: opens the upload and the master download screens,
// and empties all received master data or all recorded work data.

#include "core/kit/screen.h"

class TFrmPc : public TScreen
{
    Q_OBJECT

public:
    explicit TFrmPc(QWidget *parent = nullptr);

private:
    void b_SendDataClick();
    void b_GetDataClick();
    void b_DelSendClick();
    void b_DelGetClick();
    void b_selectClick();

    // Asks question; when confirmed empties the tables in order and says how
    // it went.
    void deleteAll(const QStringList &question, const QStringList &tables, const QString &done,
                   const QString &failed);
};

extern QPointer<TFrmPc> FrmPc;
