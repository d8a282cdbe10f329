#pragma once
// "从销货单导入": the approved, active sales deliveries with lines of service
// equipment that no registration holds yet, marked by one end customer at a
// time (the order's direct customer, else the delivery's). A line of a product
// the registration has already adds its quantity there; every other becomes a
// line of its own, the delivery day as its stock-out day. The delivery lines
// taken (number, line mark and product) come back in Links for the save.

#include "framework/forms/import/TvqImportMoreDialog.h"
#include "modules/purchasing/picking/TPickQueryPanel.h"

class QLineEdit;

namespace orvia::modules::projects {

class TTBD007_XHImportForm : public TvqImportMoreDialog {
    Q_OBJECT
public:
    explicit TTBD007_XHImportForm(QWidget* parent = nullptr);

    void SetTarget(TDataSet& registration, TDataSet& lines, TRule& rule);
    // "bill,mark,product,bill,mark,product…" of the rows the last import took.
    const QString& Links() const { return m_links; }

    purchasing::TPickQueryPanel Conditions;
    QLineEdit *OrderNo, *ContractNo, *ProjectNo, *SerialNo;
    TvqLookUpComboBox2* EndCustomer;

    TSqlCondition GetWhereParams() override;

protected:
    void FormCreate() override;
    void RegisterQueryControls() override;
    int ShowConditionDialog() override;
    QString GetDefaultSourceBlKindNo() override { return QStringLiteral("TBC003"); }
    bool CanImportRow(TDataSet& sourceRow, TDataSet& target) override;
    bool IsRowImported() override { return false; }
    void DoImportMaster() override;
    void SetImportDisplayLabels(TDataSet& dataSet, const QString& table) override;

private:
    // Some number typed, which finds its deliveries without a company.
    bool numberTyped() const;
    QString m_links;
};

} // namespace orvia::modules::projects
