#pragma once
// The list of scans kept under their date: the rows (date, code) of one table,
// filtered by one whole code, deleted by their (date, code) pair or all at
// once, and uploaded as the table's batch. The meat purchase list and the
// meat-product stock list are this list with their own table, texts and
// batch.

#include "link/frmlist.h"

// Where a list's scans are kept; its ListDef gives the grid (the date and
// the code column), the keys (the date column and "prod_no"), the texts and
// the batch.
struct ScanListDef
{
    const char *table;       // "ds_buy_tmp"
    const char *dateColumn;  // "buy_dt"; the code column is prod_no
    const char *codeCaption; // the filter field's caption ("검수바코드")
};

class TScanList : public TListScreen
{
    Q_OBJECT

public:
    TScanList(const char *formName, const ScanListDef &scans, const ListDef &def, QWidget *parent = nullptr);

protected:
    SqlStatement ListSelect() const override;
    SqlStatement CountSelect() const override;
    QString CountText(const QSqlRecord &row) const override;
    QString DeleteQuestion(int row) const override;
    SqlStatement DeleteOne(const QVariantList &key) const override;
    SqlStatement DeleteAll() const override;

private:
    const ScanListDef &scans;
};
