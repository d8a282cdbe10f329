#pragma once
// "设置信誉金信息窗": a row per customer handed in, each with its own credit
// line values typed into the grid; "下填" copies the current cell down to the
// rows below, "下填所有记录" the first row's values to every row. Saved
// together or not at all once every row holds its kind, amount, valid-until
// date and period; the dialog ends with OK after the save attempt and on
// 取消, with Cancel only when its window is closed.

#include "platform/db/ClientDataSet.h"
#include "platform/ui/DataSource.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QPushButton;

namespace orvia {
class TDBGrid;
class TLeastDialog;
class TvqRootForm;
}

namespace orvia::modules::customers {

class TTAF217_3Form : public QDialog {
    Q_OBJECT
public:
    explicit TTAF217_3Form(TvqRootForm& host);

    QStringList CustNoList;
    TClientDataSet Rows;
    TDBGrid* Grid = nullptr;
    QPushButton *btnSave = nullptr, *btnDownFill = nullptr, *btnCancel = nullptr;

    // A row per customer of CustNoList (quotes taken off), numbered from 1.
    void LoadRows();
    // "下填": the current column's value into the current row and every row below it.
    void actAppendALLExecute();
    bool actAppendALLEnabled();
    // "下填所有记录": the first row's values into every row.
    void ActDownFillExecute();
    // The department chooser for the current row; RunChooser shows it (tests answer it), empty: modal.
    void DeptListCustomDlg();
    std::function<int(TLeastDialog&)> RunChooser;
    // Enter: the row's next cell that takes input, past its last one the next row's first.
    void MoveToNextCell();
    // The companies the company cell offers (empty: any), read when the rows are made.
    QString CompanyLimit;
    // Checks and saves; answers the message shown (empty: saved).
    QString btnSaveClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TvqRootForm& m_host;
    TDataSource m_source;
    QString m_deptNos;
};

} // namespace orvia::modules::customers
