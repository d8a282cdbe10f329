#pragma once
// "资产编码设置" of the opening entry: the asset codes its units are numbered
// under, each shown with the number scheme in use.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include <functional>

class QLineEdit;

namespace orvia {
class TSigleNaviTreeView;
class TvqLookUpComboBox2;
}

namespace orvia::modules::assets {

class TTAC043Form;

class TTAC041Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC041Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    QLineEdit *QBankrollNo = nullptr, *QBankrollName = nullptr, *QBankrollCode = nullptr;
    TvqLookUpComboBox2* QBankrollTypeNo = nullptr;
    // "全部" and every asset type in use, beside the list: the list shows the chosen type's codes.
    TSigleNaviTreeView* TypeTree = nullptr;
    TSqlCondition GetQueryCondition() const override;
    // 设置资产编号: the number schemes of the current code, modally; false without a code.
    bool ActSetSnExecute();
    // Runs the scheme form (tests use it); empty: shown modally.
    std::function<void(TTAC043Form&)> runSchemeForm;
    // A code the opening entry's rows name is neither deleted nor stopped.
    void SetStopUse() override;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("BankrollNo"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAC041")}; }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void FormShow() override;
    bool FormDeleteBefore() override;

private:
    // Says so and answers true when the current code is named by an opening entry row.
    bool IsReferenced(const QString& refusal);
};

} // namespace orvia::modules::assets
