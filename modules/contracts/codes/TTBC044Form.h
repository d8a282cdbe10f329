#pragma once
// "合同类别": the contract classes of one major kind. A class sits on a leaf
// category of the kind, names party A and carries the switches of what its
// contracts offer; switches that do not apply to the kind are neither listed
// nor edited.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

class QLineEdit;

namespace orvia::modules::contracts {

class TTBC044Rule;
class TTBF004Form;

class TTBC044Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC044Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // Limits the list and the category choice to the major kind and hides the switches it does not use.
    void SetMajorKind(const QString& kind);
    const QString& MajorKind() const { return m_majorKind; }
    // The switches the kind uses, in the order of the edit panel.
    static QStringList SwitchesOfMajorKind(const QString& kind);

    QLineEdit *QContractClsCode = nullptr, *QContractClsName = nullptr;
    // The category tree beside the list: a category chosen there lists its classes and those below it.
    TTBF004Form* CategoryForm() const { return m_categories; }

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QString GetOrderFieldName() const override { return QStringLiteral("ListSn"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TBC044")}; }
    TSqlCondition GetQueryCondition() const override;
    void InitNewRecord() override;
    void FormShow() override;
    bool FormDeleteBefore() override;
    void DataSetOpened(TDataSet& dataset) override;
    void FormCreate() override;

private:
    void applySwitchVisibility();
    QString currentKey() const;
    QString categoryPath() const;
    QString m_majorKind;
    TTBF004Form* m_categories = nullptr; // owned by the form's client area
};

} // namespace orvia::modules::contracts
