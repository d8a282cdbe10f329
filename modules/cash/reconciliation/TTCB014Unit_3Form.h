#pragma once
// "银行对账" (TCB014): the saved reconciliations of a company by account and
// month, with the bank's, the system's figures of the current month and their
// difference below; "银行对账" opens the reconciliation of the current month
// (or of the chosen account and year) and reads the list again after a save.
// The operator sees the companies and months his rights allow.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqStandardForm.h"
#include "platform/db/ClientDataSet.h"

#include <QList>
#include <functional>

class QSpinBox;
class QSplitter;
class QToolButton;
class QWidget;

namespace orvia {
class TAction;
class TActionList;
class TDataSource;
class TDBGrid;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::cash {

class TTCB014Form_2;

class TTCB014Unit_3Form : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB014Unit_3Form(QWidget* parent = nullptr);
    ~TTCB014Unit_3Form() override;

    TvqLookUpComboBox2 *TreeView = nullptr, *FAccount = nullptr;
    QSpinBox* FYear = nullptr;
    TDBGrid *gridResult = nullptr, *SumGrid = nullptr;
    TADODataSet datasetResult;
    // Three rows per listed reconciliation: "银行", "系统" and "差额".
    TClientDataSet DataSetSum;
    TAction* ActBalance = nullptr;
    // The list page "对账信息" above the sums page "金额信息", each collapsed and restored from its corner button.
    QWidget *PageList = nullptr, *PageSums = nullptr;
    TAction *actHideMastPan = nullptr, *ActHideDetailPan = nullptr;
    // Runs the reconciliation form (tests work in it); empty: modally.
    std::function<int(TTCB014Form_2&)> runReconciliation;

    void ReadList();
    void ShowCurrentSums();
    void Balance();

protected:
    void FormShow() override;
    void SetPope() override;

private:
    void build();
    void buildSums();
    // A page of the splitter: its caption and corner button above the grid.
    QWidget* page(const QString& caption, TAction* corner, QToolButton*& button);
    void hideListPage();
    void hideSumsPage();

    TActionList* m_actions = nullptr;
    TDataSource *m_listSource = nullptr, *m_sumSource = nullptr;
    bool m_shown = false;
    QSplitter* m_split = nullptr;
    QToolButton *m_listButton = nullptr, *m_sumsButton = nullptr;
    QList<int> m_sizes;
    bool m_sumsCollapsed = false;
};

} // namespace orvia::modules::cash
