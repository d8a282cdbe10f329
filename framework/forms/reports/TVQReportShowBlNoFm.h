#pragma once
// "报表关联单据": the bills behind a report row, one a line with its kind's
// name and its number; the user picks the one to open.
//
//     TVQReportShowBlNoFm dialog(form);
//     dialog.SetBills(QStringList{kind1, no1, column1, kind2, no2, column2});
//     if (dialog.Execute() == mrOk) open(dialog.SelectedBill);

#include "framework/forms/TvqDialog.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DataSource.h"

#include <QStringList>
#include <functional>

class QPushButton;

namespace orvia {

class TDBGrid;

class TVQReportShowBlNoFm : public TvqDialog {
    Q_OBJECT
public:
    explicit TVQReportShowBlNoFm(QWidget* parent = nullptr);
    ~TVQReportShowBlNoFm() override;

    // Triples of kind, number and the report column the number came from; an
    // incomplete last triple is left out.
    void SetBills(const QStringList& triples);
    // "确认" and a double click: the current row's triple, and OK.
    void TakeCurrentBill();
    int Execute();
    static void SetRunner(std::function<int(TVQReportShowBlNoFm&)> runner);

    QStringList SelectedBill;
    TDataSet ClientDataSet1;
    TDBGrid* BlNoList = nullptr;
    QPushButton* BitBtn1 = nullptr;

private:
    TDataSource m_source;
};

} // namespace orvia
