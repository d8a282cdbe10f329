#pragma once
// "利润表数据来源关联" ("TAC029"): which leaf subject feeds which leaf item
// of the income statement's templates, by which get-data formula; the list
// of the object's links with the record dialog. TTAC029_2Form is the
// balance sheet's ("资产负债表数据来源关联", "TAC029_2").

#include "framework/forms/TvqBaseCustomizeTableForm.h"

namespace orvia::modules::statements {

class TTAC029Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC029Form(QWidget* parent = nullptr);
    TTAC029Form(int reportObjectNo, const QString& kind, const QString& itemsCode, const QString& caption, QWidget* parent);
    static TBillFormDescriptor Describe(const QString& kind, const QString& itemsCode);
    int ReportObjectNo() const { return m_reportObjectNo; }

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("DataOriginNo"); }
    QString GetViewName() override { return QStringLiteral("VAC029"); }
    TSqlCondition GetQueryCondition() const override;
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAC029")}; }
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;

private:
    int m_reportObjectNo;
};

class TTAC029_2Form : public TTAC029Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC029_2Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::statements
