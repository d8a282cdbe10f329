#pragma once
// "票据种类设置": the types of receipt a claim's receipt lines name. Codes are
// unique; the one default type, which every new expense subject is linked
// to, is neither edited, deleted nor stopped, and a type saved as the
// default takes the mark from every other.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

class QLineEdit;

namespace orvia::modules::expenses::settings {

class TTAC004Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC004Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // The query conditions "票据类型名称:" and "票据类型助记码:".
    QLineEdit* QueryBillTypeName = nullptr;
    QLineEdit* QueryBillTypeCode = nullptr;

    void SetStopUse() override;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("BillTypeNo"); }
    QString GetViewName() override { return QStringLiteral("VAC004"); }
    TSqlCondition GetQueryCondition() const override;
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;
    void InitNewRecord() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    // Refuses with the phrase when the current row is the default type.
    bool refusedForDefault(int phrase);
};

} // namespace orvia::modules::expenses::settings
