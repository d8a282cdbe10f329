#pragma once
// "安装调试单_导入窗": the confirmed stock-out bills with lines of classed
// products, ticked for one customer at a time. The ticked lines go to the
// installation bill, which takes the bill's customer, contact and submitter
// and makes one equipment row per unit with the line's serial numbers.

#include "framework/forms/import/TvqImportMoreDialog.h"
#include "modules/purchasing/picking/TPickQueryPanel.h"

#include <functional>
#include <utility>
#include <vector>

class QLineEdit;

namespace orvia::modules::projects {

class TTDF005ImportForm : public TvqImportMoreDialog {
    Q_OBJECT
public:
    explicit TTDF005ImportForm(QWidget* parent = nullptr);

    void SetTarget(TDataSet& master, TDataSet& rows, TRule& rule);
    // Takes the ticked lines (bill, line mark) into the bill; false when it refused them (and said why).
    std::function<bool(const std::vector<std::pair<QString, int>>&)> OnImport;

    purchasing::TPickQueryPanel Conditions;
    TvqLookUpComboBox2* Customer = nullptr;
    QLineEdit *ContractNo = nullptr, *SerialNo = nullptr;

    TSqlCondition GetWhereParams() override;

protected:
    void FormCreate() override;
    void RegisterQueryControls() override;
    QString GetDefaultSourceBlKindNo() override { return QStringLiteral("TBC015"); }
    bool IsRowImported() override { return false; }
    void DoImportMaster() override;
    void SetImportDisplayLabels(TDataSet& dataSet, const QString& table) override;
};

} // namespace orvia::modules::projects
