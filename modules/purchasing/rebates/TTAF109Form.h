#pragma once
// "返款类型编码表": the rebate types, a flat list of names and short names.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

namespace orvia::modules::purchasing {

class TTAF109Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF109Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("RtnTypeNo"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAF109")}; }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
};

} // namespace orvia::modules::purchasing
