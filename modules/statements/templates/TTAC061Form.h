#pragma once
// "报表模板设置": the templates of one report object in the order they
// follow one another, each with its name, start month and validity, opened
// from the item settings of that object (its operations are that object's).

#include "framework/forms/TvqBaseCustomizeTableForm.h"

class QComboBox;

namespace orvia::modules::statements {

class TTAC061Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    TTAC061Form(int reportObjectNo, const QString& ownerKind, QWidget* parent = nullptr);
    static TBillFormDescriptor Describe(const QString& ownerKind);
    int ReportObjectNo() const { return m_reportObjectNo; }
    // "复制模板:": the template whose items a new template receives (none: empty).
    QComboBox* CopyTemplateBox() const { return m_copyFrom; }

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("TemplateNo"); }
    TSqlCondition GetQueryCondition() const override;
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAC061"), QStringLiteral("TAC061_1")}; }
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    void BeforePost() override;

private:
    int m_reportObjectNo;
    QComboBox* m_copyFrom = nullptr;
};

} // namespace orvia::modules::statements
