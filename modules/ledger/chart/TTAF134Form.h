#pragma once
// "会计科目": the chart of accounts as a tree of subjects with the list of the
// chosen branch beside it. A subject is added under the chosen one, edited
// in the record dialog and moved by drag and drop; its code, name, type,
// side, currency and marks are typed there. "设置标识" gives a mark to a
// subject and everything below it at once.

#include "framework/forms/TvqBaseCustomizeTreeForm.h"

namespace orvia::modules::ledger {

class TTAF134Rule;

class TTAF134Form : public TvqBaseCustomizeTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF134Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    TTAF134Rule* SubjectRule() const;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QString GetViewName() override { return QStringLiteral("VAF134"); }
    QString GetTopCaption() const override { return QStringLiteral("全部科目"); }
    QString GetTreeSQL() const override;
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAF134"), QStringLiteral("TAF134_2")}; }
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
};

} // namespace orvia::modules::ledger
