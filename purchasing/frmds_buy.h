#pragma once
// The purchase screen of meat-processing mode: the animal number of a carcass
// is scanned once, then the supplier's purchase barcode of each piece; every
// purchase barcode is stored for the shown date with the current supplier and
// the last animal number. Scans are handled one at a time, in the order they
// arrive.

#include "core/kit/screen.h"
#include "core/kit/widgets/controls.h"


class TFrmDs_Buy : public TScreen
{
    Q_OBJECT

public:
    explicit TFrmDs_Buy(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    void b_queryClick();
    void b_cancelClick();
    void b_com_nmClick();
    void b_buy_dtClick();
    // Shows date on b_buy_dt and works by it from now on.
    void showDate(const QString &date);
    void b_find_dataClick();
    void b_DataSendClick();
    void b_closeClick();

    void handleScan(const QString &scan);
    void storePurchase(const QString &barcode);
    void ShowScanCount();
    // After a date or supplier was chosen: the scan field emptied and in focus.
    void readyForScan();

    TLabel *const L_SaleCnt = bind<TLabel>("L_SaleCnt");
    TLabel *const Label1 = bind<TLabel>("Label1");
    TLabel *const L_msg = bind<TLabel>("L_msg");
    TSpeedButton *const b_buy_dt = bind<TSpeedButton>("b_buy_dt");
    QString shownBuyDt; // the date b_buy_dt shows: what a scan is stored under
    TSpeedButton *const b_com_nm = bind<TSpeedButton>("b_com_nm");
    TEdit *const e_id_no = bind<TEdit>("e_id_no");
    TEdit *const e_find_cd = bind<TEdit>("e_find_cd");

    // The last stored scan, which "직전취소" removes: its barcode and date.
    QString LastProdNo;
    QString LastBuyDt;

};

extern QPointer<TFrmDs_Buy> FrmDs_Buy;
