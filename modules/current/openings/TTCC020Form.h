#pragma once
// "往来期初录入": the receivables or payables of one company and type that
// exist when the system is taken into use, a row per party with its date,
// direction and amount. "审定" makes each row an opening entry, once; "取消审定"
// takes them back while none of them is verified, paid or adjusted. A
// confirmed bill is neither changed nor deleted.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/core/Currency.h"

#include <functional>
#include <memory>
#include <vector>

namespace orvia {
class TDatasetX;
}

namespace orvia::modules::current {

class TTCC020Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC020Form(QWidget* parent = nullptr);
    ~TTCC020Form() override;
    static TBillFormDescriptor Describe();

    // "审定" / "取消审定" of the current bill; false (told) when refused.
    bool Confirm(bool confirming);
    // The rows' credit and debit.
    Currency CreditSum(), DebitSum();

    // "导入": opening bills from a workbook the user chooses; false when nothing was written.
    bool ImportWorkbook();
    // Chooses the workbook to import (tests give one); empty: the file dialog.
    std::function<QString()> chooseImportFile;

    TAction *actNotarize = nullptr, *actCancelNotarize = nullptr, *ActExcelInput = nullptr;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("BlNo"); }
    QString GetViewName() override { return QStringLiteral("TCC020"); }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool CheckBeforePost() override;
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;

private:
    bool confirmed();
    Currency sumOf(int orientation);
    std::vector<std::unique_ptr<TDatasetX>> m_rowHelpers;
    int m_lastOrientation = -1;
};

} // namespace orvia::modules::current
