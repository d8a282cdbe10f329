#pragma once
// "返款编码设置": the rebate kinds as a tree. A kind says whether it arises
// from purchases, from sales or both; a kind rebates or promises name stays.
// Sales picks its kinds from the same table (the "TAF108_01" lists).

#include "framework/forms/TvqBaseCustomizeTreeForm.h"

class QLineEdit;

namespace orvia {
class TvqDBLookUpComboBox2;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::purchasing {

class TTAF108Form : public TvqBaseCustomizeTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF108Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    QLineEdit* QueryNo() const { return m_qNo; }
    QLineEdit* QueryCode() const { return m_qCode; }
    QLineEdit* QueryName() const { return m_qName; }
    TvqLookUpComboBox2* QueryInPMark() const { return m_qIn; }
    TvqLookUpComboBox2* QuerySellPMark() const { return m_qSell; }
    TSqlCondition GetQueryCondition() const override;

    // The kind with its whole subtree under the new parent (none: the top), in one transaction.
    void MoveRebateKind(const QString& kind, const QString& newParent);

protected:
    QString GetViewName() override { return QStringLiteral("VAF108"); }
    QString GetKeyFieldName() const override { return QStringLiteral("RtnKindNo"); }
    QString GetParentFieldName() const override { return QStringLiteral("ParentNo"); }
    QString GetNoPathFieldName() const override { return QStringLiteral("NoPath"); }
    QString GetNameFieldName() const override { return QStringLiteral("RtnKindName"); }
    QString GetNamePathFieldName() const override { return QStringLiteral("NamePath"); }
    QString GetTopCaption() const override { return QStringLiteral("全部"); }
    QStringList GetRefreshCodes() const override;
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;

private:
    TvqDBLookUpComboBox2* m_parent = nullptr;
    QLineEdit *m_qNo = nullptr, *m_qCode = nullptr, *m_qName = nullptr;
    TvqLookUpComboBox2 *m_qIn = nullptr, *m_qSell = nullptr;
};

} // namespace orvia::modules::purchasing
