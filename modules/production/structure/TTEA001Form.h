#pragma once
// "标准工序设置": the standard operations routings are made of and components
// are drawn at; each with its number, name and mnemonic code. An operation a
// routing, a bill of materials or an order's material list names stays.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

class QLineEdit;

namespace orvia::modules::production {

class TTEA001Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEA001Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // The query panel: the name and the mnemonic code contain the typed texts.
    QLineEdit *QName = nullptr, *QCode = nullptr;
    TSqlCondition GetQueryCondition() const override;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("WorkingProNo"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TEA001")}; }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void FormShow() override;
};

} // namespace orvia::modules::production
