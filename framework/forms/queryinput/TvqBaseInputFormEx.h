#pragma once
// The base of the voucher, posting and period-closing windows: instead of one
// bill with its input controls, the list of bills (masters) on top and the
// detail rows of the bill under the cursor below. With a check field named,
// the upper rows can be ticked so that actions such as "复核" work on several
// bills at once. Editing happens in heirs; the base hides "确定" and "取消".

#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/TvqBaseInputForm.h"

#include <memory>

class QLabel;
class QPushButton;

namespace orvia {

class TGridSelect;

class TvqBaseInputFormEx : public TvqBaseInputForm {
    Q_OBJECT
public:
    explicit TvqBaseInputFormEx(const TBillFormDescriptor& descriptor, QWidget* parent = nullptr);
    ~TvqBaseInputFormEx() override;

    TADODataSet dataSetResultDetail;
    TDBGrid* gridResultDetail() const { return m_gridDetail; }
    QFrame* Panel1() const { return m_panel1; }
    QPushButton* SpeedButton1() const { return m_selectAll; }
    QPushButton* SpeedButton2() const { return m_selectNone; }
    // The row choice, or none without a check field.
    TGridSelect* RowChoice() const { return m_choice.get(); }

    void QueryExecute();
    void SetPope() override;

protected:
    // The condition of the heir's condition controls; its values are parameters.
    virtual TSqlCondition GetStartCondition() const { return TSqlCondition().sql(QStringLiteral("1=1")); }
    // The calculated check field of the row choice; empty: no row choice.
    virtual QString GetMasterExtra() const { return {}; }
    // The field that marks the rows chosen at first.
    virtual QString GetDetailExtra() const { return {}; }
    void FormCreate() override;

private:
    TDataSource* m_srcDetail;
    TDBGrid* m_gridDetail;
    QFrame* m_panel1;
    QPushButton *m_selectAll, *m_selectNone;
    std::unique_ptr<TGridSelect> m_choice;
};

} // namespace orvia
