#pragma once
// The bill form whose result list sits on a page above the bill and whose
// query conditions lie on a panel of the form itself: on "查询" the panel moves
// into a pop-up query window ("<caption> 查询窗"), where "确定" runs the query
// and "取消" returns to the state the form had before.

#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/TvqInputForm.h"

class QTabWidget;

namespace orvia {

class TvqBaseCustDialog;

class TvqUniformForm : public TvqInputForm {
    Q_OBJECT
public:
    explicit TvqUniformForm(const TBillFormDescriptor& descriptor, QWidget* parent = nullptr);

    QFrame* panQuery() const { return m_panQuery; }
    QTabWidget* PageControlMaster() const { return m_pageMaster; }
    TvqBaseCustDialog* QueryWindow() const { return m_window; }
    // Shows the query window (tests answer it); empty: shown modally.
    std::function<int(TvqBaseCustDialog&)> runQueryWindow;

    void QueryExecute();
    void SetFormState(uint8_t state) override;

protected:
    // The condition of the query run by "确定"; its values are parameters.
    virtual TSqlCondition GetStartCondition() const { return TSqlCondition().sql(QStringLiteral("1=1")); }
    // Told 1 in the browse states 3 and 7, 0 in the others.
    virtual void SetQueryPanelState(bool browsing) {}

private:
    void queryTimer();
    void createQueryWindow();
    void onPost();
    void onCancel();
    void closeWindow();

    QFrame* m_panQuery;
    QTabWidget* m_pageMaster;
    QTimer* m_queryTimer;
    TvqBaseCustDialog* m_window = nullptr; // a child of the form
    uint8_t m_savedState = 0;
};

} // namespace orvia
