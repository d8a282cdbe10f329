#pragma once
// "内部核算结算种类编码设置": the internal settlement kinds profit transfers are
// booked under. A kind's name and mnemonic code are its own; a kind a profit
// transfer names stays.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

class QLineEdit;

namespace orvia::modules::sales {

class TTAF305Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF305Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // The query panel: the name and the mnemonic code contain the typed texts.
    QLineEdit *QSKName = nullptr, *QSKCode = nullptr;
    TSqlCondition GetQueryCondition() const override;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("SquareKindNo"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAF305")}; }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void FormShow() override;
    bool FormDeleteBefore() override;
};

} // namespace orvia::modules::sales
