#pragma once
// The upload screen: sends each recorded data set to the PC as one upload
// batch, or all sets of the mode, and deletes them on request. Every step
// reports one line in its log memo.

#include "core/kit/screen.h"
#include "core/kit/widgets/controls.h"

struct UploadBatch;
struct UploadOptions;

class TFrmToPc : public TScreen
{
    Q_OBJECT

public:
    explicit TFrmToPc(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    // Enter closes the screen; Esc does nothing.
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override;

private:
    void b_saleClick();
    void b_buyClick();
    void b_stockClick();
    void b_BargarnClick();
    void b_BarPrintClick();
    void b_new_itemClick();
    void b_allClick();
    void b_DelSaleClick();
    void b_DelBuyClick();
    void b_DelStockClick();
    void b_DelBargarnClick();
    void b_DelBarPrintClick();
    void b_DelAllClick();
    void b_closeClick();

    // One set's batch; what names it in its lines ("매입"), and the line
    // when there is nothing to send ("" for none).
    void sendSet(const UploadBatch &batch, const QString &name, const QString &emptyLine,
                 const UploadOptions &options);
    // One set's delete: its question (unless delete-all runs), then its chain.
    void deleteSet(const QString &name, const QStringList &tables);
    void log(const QString &line);

    TMemo *const Memo1 = bind<TMemo>("Memo1");
    bool DeleteAllRunning = false;
};

extern QPointer<TFrmToPc> FrmToPc;
