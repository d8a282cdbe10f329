#include "framework/forms/import/TvqImportDialog1.h"

#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QAction>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia {

TvqImportDialog1::TvqImportDialog1(QWidget* parent) : TvqImportDialog(parent)
{
    setObjectName(QStringLiteral("vqImportDialog1"));
    ImportDetail2.SetName(QStringLiteral("ImportDetail2"));
    ImportDetail2Ex.SetName(QStringLiteral("ImportDetail2Ex"));
    ImportDetail2.SetLockType(ltBatchOptimistic);
    Return = new QTabWidget(Splitter1);
    Return->setObjectName(QStringLiteral("Return"));
    ReturnSheet = new QWidget(Return);
    ReturnSheet->setObjectName(QStringLiteral("ReturnSheet"));
    auto* l = new QVBoxLayout(ReturnSheet);
    l->setContentsMargins(0, 0, 0, 0);
    DBGridEh3 = new TDBGrid(ReturnSheet);
    DBGridEh3->setObjectName(QStringLiteral("DBGridEh3"));
    DBGridEh3->SetReadOnly(true);
    DBGridEh3->SetRowSelect(true);
    DBGridEh3->SetDataSet(&ImportDetail2Ex);
    l->addWidget(DBGridEh3);
    Return->addTab(ReturnSheet, QStringLiteral("返款信息记录"));
    Splitter1->addWidget(Return);
    Splitter1->setSizes({200, 130, 110});
    DBGridEh3->OnCellClick = [this](TColumn& column) {
        if (column.FieldName().compare(u"check", Qt::CaseInsensitive) == 0) ToggleCurrentRow2();
    };

    ActionSelectAll2 = new QAction(QStringLiteral("全选"), this);
    ActionSelectAll2->setObjectName(QStringLiteral("ActionSelectAll2"));
    ActionCannotSel2 = new QAction(QStringLiteral("取消全选"), this);
    ActionCannotSel2->setObjectName(QStringLiteral("ActionCannotSel2"));
    connect(ActionSelectAll2, &QAction::triggered, this, [this] { SetAllChecks(ImportDetail2Ex, true); });
    connect(ActionCannotSel2, &QAction::triggered, this, [this] { SetAllChecks(ImportDetail2Ex, false); });
    DBGridEh3->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGridEh3->addAction(ActionSelectAll2);
    DBGridEh3->addAction(ActionCannotSel2);
    m_links2.push_back(ImportDetail2.AfterOpen.connect([this](TDataSet&) { rebuildSecondLevel(); }));
}

void TvqImportDialog1::PrepareReaders()
{
    m_source2 = import::splitList(Detail2SourceFields);
    m_target2 = import::splitList(Detail2TargetFields);
    m_reader2.SetSQL(Detail2SQL);
    if (!ImportDetail2.Connection()) ImportDetail2.SetConnection(DataConnection());
    ReadList(ImportDetail2, m_reader2, import::noRows());
    TvqImportDialog::PrepareReaders();
}

void TvqImportDialog1::MasterScrolled()
{
    TvqImportDialog::MasterScrolled();
    Reported([this] { loadSecondLevel(); });
}

void TvqImportDialog1::loadSecondLevel()
{
    if (!ImportMaster.Active() || !ImportDetail2.Connection()) return;
    const TSqlCondition link = ImportMaster.IsEmpty() || Detail2LinkField.isEmpty()
                                   ? import::noRows()
                                   : LinkCondition(ImportMaster, {Detail2LinkField});
    ReadList(ImportDetail2, m_reader2, link);
    SetAllChecks(ImportDetail2Ex, true);
}

void TvqImportDialog1::rebuildSecondLevel()
{
    import::buildCheckedCopy(ImportDetail2, ImportDetail2Ex, m_structure2);
    SetImportDisplayLabels(ImportDetail2, GetDetail2LabelTable());
    import::takeLabels(ImportDetail2, ImportDetail2Ex);
    ShowOnlyFields(ImportDetail2Ex, Detail2ShowFields);
    FormatAmounts(ImportDetail2Ex);
    DBGridEh3->SetFrozenCols(1);
}

void TvqImportDialog1::ToggleCurrentRow2()
{
    if (!ImportDetail2Ex.Active() || ImportDetail2Ex.IsEmpty()) return;
    TField& check = ImportDetail2Ex.FieldByName(QStringLiteral("check"));
    if (check.IsNull()) return;
    ImportDetail2Ex.Edit();
    check.SetValue(!check.AsBoolean());
    ImportDetail2Ex.Post();
}

void TvqImportDialog1::ImportFurtherRows(import::TargetUndo& undo)
{
    if (!Detail2Target || !ImportDetail2Ex.Active()) return;
    import::ControlsDisabled targetOff(*Detail2Target);
    Detail2Target->CheckBrowseMode();
    const bool marked = Detail2Target->FindField(QStringLiteral("ShiftToBlRowMark")) != nullptr;
    import::forEachRow(ImportDetail2Ex, [&] {
        if (!ImportDetail2Ex.FieldByName(QStringLiteral("check")).AsBoolean()) return;
        const TField* mark = ImportDetail2Ex.FindField(QStringLiteral("RowMark"));
        if (marked && mark && !mark->IsNull() && Detail2Target->Locate(QStringLiteral("ShiftToBlRowMark"), mark->Value()))
            return;
        Detail2Target->Append();
        CopyFields(ImportDetail2Ex, m_source2, *Detail2Target, m_target2);
        Detail2Target->Post();
        undo.appended(*Detail2Target);
    });
}

} // namespace orvia
