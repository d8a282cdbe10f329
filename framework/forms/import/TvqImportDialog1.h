#pragma once
// The import dialog with a second level of rows below the source bill (the
// rebate lines of a purchase receipt, "返款信息记录"): the rows of the bill
// under the cursor, all ticked, and on import the ticked ones appended to a
// second dataset of the bill, except those it already holds.

#include "framework/forms/import/TvqImportDialog.h"

namespace orvia {

class TvqImportDialog1 : public TvqImportDialog {
    Q_OBJECT
public:
    explicit TvqImportDialog1(QWidget* parent = nullptr);

    // --- what the opener sets --------------------------------------------------------
    QString Detail2SQL;
    QString Detail2ShowFields;
    QString Detail2SourceFields;
    QString Detail2TargetFields;
    // The field of the source bill whose value selects its rows (the same name in the rows).
    QString Detail2LinkField;
    TDataSet* Detail2Target = nullptr;

    TADODataSet ImportDetail2;
    TDataSet ImportDetail2Ex;
    QTabWidget* Return;
    QWidget* ReturnSheet;
    TDBGrid* DBGridEh3;
    QAction* ActionSelectAll2;
    QAction* ActionCannotSel2;

    // Toggles the tick of the current second-level row.
    void ToggleCurrentRow2();

protected:
    void PrepareReaders() override;
    void MasterScrolled() override;
    void ImportFurtherRows(import::TargetUndo& undo) override;
    // The table whose field dictionary labels the second-level columns.
    virtual QString GetDetail2LabelTable() { return {}; }

private:
    void loadSecondLevel();
    void rebuildSecondLevel();

    QStringList m_source2, m_target2;
    TDBReader m_reader2;
    QString m_structure2;
    std::vector<Event<TDataSet&>::Connection> m_links2;
};

} // namespace orvia
