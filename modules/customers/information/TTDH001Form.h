#pragma once
// "外部信息字段设置": the information fields external units carry besides
// their columns — name (unique, the heading of its import column), kind,
// order and control height. Deleting a field takes its values with it in
// the same save; the question names a unit that holds a value.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

class QLineEdit;

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::customers {

class TTDH001Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTDH001Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // The condition panel: a name and any number of kinds.
    QLineEdit* QFieldName = nullptr;
    TvqLookUpComboBox2* QFieldType = nullptr;
    TSqlCondition GetQueryCondition() const override;
    QString GetDeleteConfirmText() const override;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("MessageFieldNo"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TDH001")}; }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    bool CheckBeforePost() override;

private:
    // Only a text field may be taller than one line.
    void kindChanged();
    TField* m_kindField = nullptr;
};

} // namespace orvia::modules::customers
