#pragma once
// "收付种类编码设置" (TAS025): the four receipt and payment kinds. Only the
// current-account mark is edited, and only by a super handler; beside the list
// the bill kinds linked to the current kind, linked and unlinked through the
// list's menu ("关联单据种类").

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "framework/data/ado/TCustomADODataSet.h"

#include <functional>

namespace orvia {
class TRevyDataFrame;
class TDBCheckBox;
} // namespace orvia

namespace orvia::modules::cash {

class TTAC008BlKindNoRelevancyForm;

class TTAS025Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAS025Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    TDBCheckBox* wwCheckBox1 = nullptr;
    TRevyDataFrame* TAC018RevyFrm = nullptr;
    TADODataSet TAC018ADODataSet;
    QAction* N2 = nullptr;
    // Runs the link dialog (tests answer it); the default shows it modally.
    std::function<int(TTAC008BlKindNoRelevancyForm&)> runLinkDialog;

    // The bill kinds linked to the current kind shown again.
    void LoadLinkedBillKinds();
    void N2Click();

protected:
    QString GetViewName() override { return QStringLiteral("TAS025"); }
    QString GetKeyFieldName() const override { return QStringLiteral("GathPayKindNo"); }
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;

private:
    bool m_listed = false;
};

} // namespace orvia::modules::cash
