/*
 * Lets the user pick a function from a grid filled out of TAF224 and then set its parameters
 * before the choice counts. FormCreate loads the rows, the filter box hides those whose name does
 * not match, and TakeRow, reached by the OK button or a double-click, runs the parameter editor on
 * the row. The dialog closes with OK when the edited call yields a display text; otherwise it
 * stays open for another try. The two free functions at the end wrap the picker and the parameter
 * editor as calls that return nothing on cancel.
 */
#include "modules/reports/budget/formulas/TTAF224SelectFrm.h"

#include "modules/reports/budget/formulas/TvqExprEditForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "framework/data/formula/ReportLookups.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::budget {

TTAF224SelectFrm::TTAF224SelectFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAF224SelectFrm"));
    setWindowTitle(QStringLiteral("公式选择窗"));
    resize(520, 380);
    auto* area = new QVBoxLayout(ClientArea());
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(QStringLiteral("过滤："), ClientArea()));
    FilterEdit = new QLineEdit(ClientArea());
    FilterEdit->setObjectName(QStringLiteral("FilterEdit"));
    filterRow->addWidget(FilterEdit);
    area->addLayout(filterRow);
    // The columns stand in the order of the SELECT in FormCreate, which lets the headings and
    // cells there go by position.
    Grid = new QTableWidget(0, 3, ClientArea());
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("公式编号"), QStringLiteral("公式名称"), QStringLiteral("公式说明")});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->horizontalHeader()->setStretchLastSection(true);
    area->addWidget(Grid);
    connect(FilterEdit, &QLineEdit::textChanged, this, &TTAF224SelectFrm::applyFilter);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { TakeRow(row); });
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { TakeRow(Grid->currentRow()); });
    btnCancel()->setText(QStringLiteral("取消"));
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

// The rows are loaded here and not in the constructor, because the data module is set after
// construction.
void TTAF224SelectFrm::FormCreate()
{
    TvqDialog::FormCreate();
    if (!DataModule()) return;
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT GetDataProcNo, GetDataProcName, ExpressionsExp FROM TAF224 ORDER BY GetDataProcNo"));
    {
        // The captions of the field dictionary of TAF224, where it has them.
        TDatasetTranslation captions(rows.get(), 0, [dm = DataModule()](const QString& table) -> TDataSet* { return &dm->FieldSettingsOf(table); });
        captions.OnRefit = [](TDataSet&, const QString&) {};
        captions.TranslateFields(QStringLiteral("TAF224"));
        // A label equal to the field name means no translation was found, so the heading set in
        // the constructor stays.
        for (int c = 0; c < Grid->columnCount() && c < rows->FieldCount(); ++c)
            if (const TField& f = rows->Fields(c); f.DisplayLabel() != f.FieldName()) Grid->horizontalHeaderItem(c)->setText(f.DisplayLabel());
    }
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const int r = Grid->rowCount();
        Grid->insertRow(r);
        Grid->setItem(r, 0, new QTableWidgetItem(rows->Fields(0).AsString().trimmed()));
        // Cut to 50 characters in the cell itself. TakeRow reads Name back from the cell, so it
        // gets the shortened text too.
        Grid->setItem(r, 1, new QTableWidgetItem(rows->Fields(1).AsString().trimmed().left(50)));
        Grid->setItem(r, 2, new QTableWidgetItem(rows->Fields(2).AsString().trimmed().left(500)));
    }
    // With a first row current, the OK button works without a click in the grid.
    if (Grid->rowCount() > 0) Grid->setCurrentCell(0, 1);
    Grid->resizeColumnsToContents();
}

// Matches the name column alone, case-sensitively and anywhere in the text. Rows are hidden, not
// removed, so row numbers stay valid for TakeRow.
void TTAF224SelectFrm::applyFilter()
{
    const QString text = FilterEdit->text().trimmed();
    for (int r = 0; r < Grid->rowCount(); ++r) Grid->setRowHidden(r, !text.isEmpty() && !Grid->item(r, 1)->text().contains(text));
}

// The current row is -1 when there is none, hence the range check. Code and Name are set before
// the parameters are edited, so they count as a result only after the dialog ended with OK.
void TTAF224SelectFrm::TakeRow(int row)
{
    if (row < 0 || row >= Grid->rowCount()) return;
    Code = Grid->item(row, 0)->text();
    Name = Grid->item(row, 1)->text();
    TvqExprEditForm parameters(this);
    parameters.setDataModule(DataModule());
    // Both branches load the function first. The bare code, without "[", makes the editor start
    // with empty values and the period at its default.
    const int result = runParameters ? (parameters.LoadFunction(ReportNo, Code), runParameters(parameters)) : parameters.Execute(ReportNo, Code);
    if (result != mrOk) return;
    const QString call = parameters.GetFunctionText();
    Display = DataModule() ? QuotedCallDisplay(formula::DescribeFunctionCall(DataModule()->DBConn, call)) : QString();
    // A cancelled parameter editor, or a call without a text, leaves the picker open.
    if (!Display.isEmpty()) setModalResult(mrOk);
}

// The data module and report are set before the dialog is shown, as loading the rows and editing
// the parameters depend on them. Returns the bare code together with the display text of the call.
std::optional<FormulaChoices::Function> ChooseFunction(QWidget* parent, TvqDM* dm, const QString& report)
{
    TTAF224SelectFrm picker(parent);
    picker.setDataModule(dm);
    picker.ReportNo = report;
    if (picker.ShowModal() != mrOk) return std::nullopt;
    return FormulaChoices::Function{picker.Code, picker.Display};
}

// Takes a call such as "F1[K=A]" and returns it rebuilt from the edited rows; nothing means
// cancelled, so the caller can keep the old text.
std::optional<QString> EditFunctionParameters(QWidget* parent, TvqDM* dm, const QString& report, const QString& call)
{
    TvqExprEditForm editor(parent);
    editor.setDataModule(dm);
    if (editor.Execute(report, call) != mrOk) return std::nullopt;
    return editor.GetFunctionText();
}

} // namespace orvia::modules::budget
