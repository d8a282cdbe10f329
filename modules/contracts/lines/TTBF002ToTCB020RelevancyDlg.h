#pragma once
// "付款分期关联付款申请单": the payment applications made for chosen payment
// stages of one contract and not yet turned into payments; a double click
// opens an application in its own form, "删除" deletes the current one through
// that form (its checks, its question and the operator's right on it).

#include "framework/data/ado/TCustomADODataSet.h"

#include <QDialog>

#include <functional>

namespace orvia {
class TAction;
class TADOConnection;
class TDBGrid;
class TvqBaseInputForm;
}

namespace orvia::modules::contracts {

class TTBF002ToTCB020RelevancyDlg : public QDialog {
    Q_OBJECT
public:
    TTBF002ToTCB020RelevancyDlg(TADOConnection& connection, QWidget* parent = nullptr);
    // The applications of the contract's stages of those row marks; false (after "无关联单据") when there are none.
    bool LoadApplications(const QString& contractBlNo, const QList<int>& rowMarks);
    TADODataSet DataSetTCB019;
    TDBGrid* GridResult() const { return m_grid; }
    TAction *ActDelete = nullptr, *ActClose = nullptr;
    // The current application deleted through its form; the list is read again.
    void DeleteApplication();
    // Told after an application went (the stage tab reads its applied sums again).
    std::function<void()> OnDeleted;
    // Seam: the application's form before its delete runs.
    std::function<void(TvqBaseInputForm&)> prepareApplyForm;

private:
    bool reload();
    TADOConnection& m_connection;
    QString m_contract;
    QList<int> m_marks;
    TDBGrid* m_grid = nullptr;
};

} // namespace orvia::modules::contracts
