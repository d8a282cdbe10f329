#pragma once
// "常用摘要设置": the stock texts users pick for the summary of a bill. A
// summary needs its text; its number is drawn when it is saved. The list
// numbers its rows as shown, whatever they are sorted or filtered by.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

class QLineEdit;

namespace orvia::modules::expenses::settings {

class TTAC024Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC024Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // The query conditions: the short name (hidden) and "摘要内容:".
    QLineEdit* QueryBriefCode = nullptr;
    QLineEdit* QueryBriefText = nullptr;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("BriefNo"); }
    QString GetOrderFieldName() const override { return QStringLiteral("BriefCode"); }
    QString GetViewName() override { return QStringLiteral("VAC024"); }
    TSqlCondition GetQueryCondition() const override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
};

} // namespace orvia::modules::expenses::settings
