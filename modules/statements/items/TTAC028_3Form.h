#pragma once
// "现金流量表项目设置" ("TAC028_3", object 2022): the cash-flow statement's
// items template by template, split into the main table (主表) and the
// supplementary table (副表) or shown together (全部, a view: nothing is
// added, edited, deleted, sorted or moved there). A top item is marked in
// the tree as "(主表)" or "(副表)"; a new item belongs to the table shown.
// After a save a top item takes the order 2 and any other item and its
// siblings are numbered 1, 2, 3 ... in tree order. "现金项目归集" opens the
// collection of cash-flow items on voucher rows.

#include "modules/statements/items/TFinaceReportSetForm.h"

#include <functional>

namespace orvia {
class TRadioGroup;
}

namespace orvia::modules::ledger {
class TTCC002Form_Set;
}

namespace orvia::modules::statements {

class TTAC028_3Form : public TFinaceReportSetForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC028_3Form(QWidget* parent = nullptr);

    enum Table { MainTable = 0, SupplementaryTable = 1, AllTables = 2 };
    TRadioGroup* AuxiliaryType = nullptr;
    Table ShownTable() const;
    void SetShownTable(Table table);

    // "现金项目归集": the collection window, modal unless a test works it.
    void ShowCollection();
    std::function<void(ledger::TTCC002Form_Set& collection)> runCollection;

    bool CanDropOn(const QString& targetKey) const override;
    void SetFormState(uint8_t state) override;

protected:
    QString GetTreeSQL() const override;
    TSqlCondition GetQueryCondition() const override;
    void InitNewRecord() override;
    void FormShow() override;
    void DoPost() override;

private:
    void auxiliaryTypeChange();
    void renumberAfterSave(const QString& key);
    QString tableCondition(const QString& alias) const;
};

} // namespace orvia::modules::statements
