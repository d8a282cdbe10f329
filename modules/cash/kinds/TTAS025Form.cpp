/*
 * Shows the rows of TAS025 in a list, edits one at a time, and keeps a second grid beside the list
 * in step with its current row. The constructor builds the controls and hooks the list's scroll
 * event; the first show then gives the side dataset its connection and runs the query. From then
 * on a scroll of the list reloads the side grid. The menu action opens the link dialog for the
 * current row and, when it is accepted, goes through the same reload.
 */
#include "modules/cash/kinds/TTAS025Form.h"

#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TRevyDataFrame.h"
#include "modules/cash/kinds/TTAC008BlKindNoRelevancyForm.h"
#include "modules/cash/kinds/TTAS025Rule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/grid/DBGrid.h"

#include <QAction>
#include <QFormLayout>
#include <QSplitter>

namespace orvia::modules::cash {

TBillFormDescriptor TTAS025Form::Describe()
{
    TBillFormDescriptor d;
    d.Rule = RuleOf<TTAS025Rule>();
    d.KeyField = QStringLiteral("GathPayKindNo");
    d.BillNoField = QStringLiteral("GathPayKindNo");
    d.Master = {QStringLiteral("TAS025"), QStringLiteral("SELECT * FROM TAS025"), QStringLiteral("GathPayKindNo,GathPayKindName,GathPayKindCode,CAMark,ListSn"),
                QStringLiteral("GathPayKindNo")};
    // The list reads the same table as the master; rows with equal ListSn fall back to the order
    // of their number.
    d.Result = {QStringLiteral("TAS025RESULT"), QStringLiteral("SELECT * FROM TAS025"), {}, QStringLiteral("ListSn,GathPayKindNo")};
    return d;
}

TTAS025Form::TTAS025Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAS025Form"));
    setWindowTitle(QStringLiteral("收付种类编码设置"));
    // The kinds are the system's own: only their mark is edited.
    MasterEdit(QStringLiteral("GathPayKindNo"), QStringLiteral("收付种类编码:"))->setEnabled(false);
    MasterEdit(QStringLiteral("GathPayKindName"), QStringLiteral("收付种类名称:"))->setEnabled(false);
    MasterEdit(QStringLiteral("GathPayKindCode"), QStringLiteral("收付种类简称:"))->setEnabled(false);
    // Built by hand and bound to the master's CAMark. It gets a captioned row only when the panel
    // is laid out as a form; otherwise it stays a bare child of the panel.
    wwCheckBox1 = new TDBCheckBox(QString(), panSingleTable());
    wwCheckBox1->setObjectName(QStringLiteral("wwCheckBox1"));
    wwCheckBox1->setDataSource(DataSourceMaster());
    wwCheckBox1->setDataField(QStringLiteral("CAMark"));
    if (auto* form = qobject_cast<QFormLayout*>(panSingleTable()->layout())) form->addRow(QStringLiteral("往来标识:"), wwCheckBox1);

    // The linked bill kinds at the right of the list.
    TAC018RevyFrm = new TRevyDataFrame(this);
    TAC018RevyFrm->setObjectName(QStringLiteral("TAC018RevyFrm"));
    TDBGrid* grid = ResultGrid();
    // The order matters: indexOf finds the grid only while it still sits in the old splitter.
    // replaceWidget then leaves the grid without a parent until sides takes it in. The stretch
    // factors share extra width 3 to 2 in favour of the list. Without a splitter around the grid,
    // the frame remains a plain child of the form.
    if (auto* split = qobject_cast<QSplitter*>(grid->parentWidget())) {
        auto* sides = new QSplitter(Qt::Horizontal);
        sides->setObjectName(QStringLiteral("SplitterBillKinds"));
        split->replaceWidget(split->indexOf(grid), sides);
        sides->addWidget(grid);
        sides->addWidget(TAC018RevyFrm);
        sides->setStretchFactor(0, 3);
        sides->setStretchFactor(1, 2);
    }
    N2 = new QAction(QStringLiteral("关联单据种类"), grid);
    N2->setObjectName(QStringLiteral("N2"));
    grid->addAction(N2);
    // With this policy Qt builds the context menu from the grid's own actions, so adding N2 to the
    // grid is all the menu needs.
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(N2, &QAction::triggered, this, [this] { N2Click(); });
    // Bound once: a reload closes and reopens this same dataset object, so the frame needs no new
    // binding.
    TAC018RevyFrm->SetDataSet(&TAC018ADODataSet);
    datasetResult.AfterScroll.add([this](TDataSet&) { LoadLinkedBillKinds(); });
    for (const char* hidden : {"actViewCol", "actAppendButton", "actAppend", "actQuery", "actDelete", "actExamine"})
        if (TAction* a = Action(QString::fromLatin1(hidden))) a->setVisible(false);
}

void TTAS025Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // The list is loaded on the first show only. Without a data module the flag stays false, so a
    // later show tries again.
    if (m_listed || !DataModule()) return;
    m_listed = true;
    // Must come before the query below: moving through the list's rows fires LoadLinkedBillKinds,
    // which opens this dataset.
    TAC018ADODataSet.SetConnection(&DataModule()->DBConn);
    // Only a super handler changes the marks of the kinds.
    if (TAction* edit = Action(QStringLiteral("actEdit"))) edit->setVisible(IsSuperHandlerNo(GetLoginHandlerNo()));
    // The condition holds for every row, so the list comes unfiltered.
    Query(QStringLiteral("1=1"));
}

void TTAS025Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // A new row starts with a definite false instead of null.
    datasetMaster.FieldByName(QStringLiteral("CAMark")).SetValue(Variant(false));
}

void TTAS025Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetResult || &dataSet == &datasetMaster) {
        SetDisplayLabels(dataSet, QStringLiteral("TAS025"));
        if (TField* f = dataSet.FindField(QStringLiteral("ListSn"))) f->SetVisible(false);
        // Read-only in the list alone; the master's field must stay writable for the check box
        // bound to it.
        if (&dataSet == &datasetResult)
            if (TField* f = dataSet.FindField(QStringLiteral("CAMark"))) f->SetReadOnly(true);
    }
}

// Runs on each scroll of the list and after the link dialog. The kind's number is matched against
// the view's GathPayTypeNo, trimmed first, so "3 " is looked up as "3". With an empty list there
// is no current row to read, so an empty string is bound instead.
void TTAS025Form::LoadLinkedBillKinds()
{
    if (!DataModule() || !datasetResult.Active()) return;
    TAC018ADODataSet.Close();
    TAC018ADODataSet.SetCommandText(QStringLiteral("SELECT * FROM VAC018 WHERE GathPayTypeNo = :Kind ORDER BY BlKindNo"));
    TAC018ADODataSet.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(
        Variant(datasetResult.IsEmpty() ? QString() : datasetResult.FieldByName(QStringLiteral("GathPayKindNo")).AsString().trimmed()));
    TAC018ADODataSet.Open();
    // Labels and hidden columns are applied after the open, when the fields of the new result
    // exist, and again on each reload.
    SetDisplayLabels(TAC018ADODataSet, QStringLiteral("VAC018"));
    TAC018RevyFrm->HideFields({"ID", "GathPayTypeNo", "BlKindNo"});
    if (TField* f = TAC018ADODataSet.FindField(QStringLiteral("BlKindName"))) f->SetDisplayLabel(QStringLiteral("已关联单据种类"));
}

void TTAS025Form::N2Click()
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    TTAC008BlKindNoRelevancyForm dialog(DataModule()->DBConn, datasetResult.FieldByName(QStringLiteral("GathPayKindNo")).AsString(), this);
    dialog.LoadRelation();
    const int answer = runLinkDialog ? runLinkDialog(dialog) : dialog.exec();
    // Closing the dialog does not move the list's cursor, so no scroll event would refresh the
    // side grid; it is reloaded by hand.
    if (answer == QDialog::Accepted) LoadLinkedBillKinds();
}

} // namespace orvia::modules::cash
