#pragma once
// "报表模板设置": the templates of one report object in the order they
// follow one another, each with its name, start month and validity, opened
// from the item settings of that object (its operations are that object's).

#include "framework/forms/TvqBaseCustomizeTableForm.h"

namespace orvia::modules::statements {

class TTAC061Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    TTAC061Form(int reportObjectNo, const QString& ownerKind, QWidget* parent = nullptr);
    static TBillFormDescriptor Describe(const QString& ownerKind);
    int ReportObjectNo() const { return m_reportObjectNo; }

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("TemplateNo"); }
    TSqlCondition GetQueryCondition() const override;
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAC061"), QStringLiteral("TAC061_1")}; }
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;

private:
    int m_reportObjectNo;
};

} // namespace orvia::modules::statements
