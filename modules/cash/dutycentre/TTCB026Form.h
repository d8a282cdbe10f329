#pragma once
// "责任中心" (TCB026, TCB026_2): the responsibility centres; below the list
// the companies and the departments (by period) of the current centre, set
// through "设置关联公司", "关联部门", "变更" and "删除关联", each written by the
// server in one transaction.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "framework/data/ado/TCustomADODataSet.h"

#include <functional>

namespace orvia {
class TRevyDataFrame;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::cash {

class TTCB026Rule;
class TTCB026_ReleDeptDlg;

class TTCB026Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB026Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    TADODataSet datasetRele, datasetReleCom;
    TRevyDataFrame *gridRelevancy = nullptr, *gridRelevancyCom = nullptr;
    TvqLookUpComboBox2* ComNm = nullptr;
    // The dialogs (tests answer them); the defaults show them modally.
    std::function<int(TTCB026_ReleDeptDlg&)> runDeptDialog;
    std::function<bool(TvqLookUpComboBox2&)> runComChooser;

    void AddReleDept();
    void ChangeReleDept();
    void DelReleDept();
    void SetReleCom();
    void RefreshLinks();
    QString CurrentCentre() const;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("DutyCenterNo"); }
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;

private:
    TTCB026Rule* rule() const;
    // Runs a link writer; false (the error shown) when the server refused it.
    bool write(const std::function<void()>& work);
    bool m_listed = false;
};

} // namespace orvia::modules::cash
