/*
 * Shows the rows behind a report figure in a read-only grid, with sorting by title click and a
 * choice of columns. ShowRows() comes first: it attaches a dataset the window doesn't own, builds
 * the columns from its fields and then lays the operator's stored layout over them. Title clicks
 * change the marks in m_marks, which both draw the title images and make up the sort text given to
 * the dataset. The column layout is stored when the window is destroyed.
 */
#include "framework/forms/reports/TActiveReportReviewForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/forms/MessageRoutines.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridLayout.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvia {

TActiveReportReviewForm::TActiveReportReviewForm(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("ActiveReportReviewForm"));
    setWindowTitle(QStringLiteral("动态报表回溯窗"));
    resize(760, 460);
    auto* layout = new QVBoxLayout(this);
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar1"));
    ActionRelated = ToolBar->addAction(QStringLiteral("关联单据"));
    ActionRelated->setObjectName(QStringLiteral("ActionRelated"));
    ActionRelated->setVisible(false); // kept in its place, does nothing
    ActionField = ToolBar->addAction(QStringLiteral("显示列"));
    ActionField->setObjectName(QStringLiteral("ActionField"));
    ActionField->setIconText(QStringLiteral("字段"));
    ActionField->setToolTip(QStringLiteral("显示（隐藏）列"));
    connect(ActionField, &QAction::triggered, this, [this] { ActionFieldExecute(); });
    ActionExit = ToolBar->addAction(QStringLiteral("退出"));
    ActionExit->setObjectName(QStringLiteral("ActionExit"));
    ActionExit->setToolTip(QStringLiteral("退出单据"));
    ActionExit->setShortcut(Qt::Key_Escape);
    connect(ActionExit, &QAction::triggered, this, [this] { setModalResult(mrOk); });
    layout->addWidget(ToolBar);
    ReViewGrid = new TDBGrid(this);
    ReViewGrid->setObjectName(QStringLiteral("ReViewGrid"));
    ReViewGrid->SetReadOnly(true);
    ReViewGrid->SetDataSource(&m_source);
    ReViewGrid->AutoSortMarking = false;
    ReViewGrid->OnTitleClick = [this](TColumn& column) { ReViewGridTitleClick(column); };
    // Marks are kept under the upper-case field name, so every lookup has to convert the name as
    // well; a field without a mark yields 0.
    ReViewGrid->OnCalcTitleImage = [this](const TColumn& column, int) { return m_marks.value(column.FieldName().toUpper()); };
    connect(ReViewGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (OnRowDblClick && m_rows)
            OnRowDblClick(*m_rows);
    });
    layout->addWidget(ReViewGrid, 1);
    // The bottom close button stands on a panel the window keeps hidden.
    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("Panel1"));
    auto* close = new QPushButton(QStringLiteral("关  闭"), bottom);
    close->setObjectName(QStringLiteral("BtnClose"));
    connect(close, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    (new QHBoxLayout(bottom))->addWidget(close);
    bottom->hide();
    layout->addWidget(bottom);
}

TActiveReportReviewForm::~TActiveReportReviewForm()
{
    // Only a window that has shown rows saves its layout; otherwise the columns of a grid never
    // filled would replace the stored ones. An exception must not leave the destructor, as that
    // would end the program.
    if (LayoutStore && m_layoutLoaded) {
        try {
            saveGridLayout(*ReViewGrid, *LayoutStore, LayoutUser, objectName(), ReViewGrid->objectName());
        } catch (const std::exception&) {
            // The layout is a matter of looks.
        }
    }
    // The grid is a child widget and is destroyed after this class's members, so it must let go of
    // m_source first.
    ReViewGrid->SetDataSource(nullptr);
}

void TActiveReportReviewForm::showEvent(QShowEvent* event)
{
    ToolBar->move(ToolBar->x(), 40);
    TForm::showEvent(event);
}

void TActiveReportReviewForm::ShowRows(TDataSet& rows)
{
    // Only the address is kept, so the caller's dataset has to outlive its use here. Marks of
    // earlier rows are dropped because they belong to another sort.
    m_rows = &rows;
    m_marks.clear();
    m_source.setDataSet(&rows);
    ReViewGrid->Columns().RebuildFromFields(rows);
    // Fitting the widths comes before loading the layout, so that the operator's own widths win.
    TGridColumnAutoFit(ReViewGrid, nullptr, true).AutoFit();
    if (LayoutStore && !m_layoutLoaded) {
        try {
            loadGridLayout(*ReViewGrid, *LayoutStore, LayoutUser, objectName(), ReViewGrid->objectName());
        } catch (const std::exception&) {
            // Without the operator's layout the columns stay as the rows have them.
        }
        // Set after a failed load too, so loading is tried once per window.
        m_layoutLoaded = true;
    }
}

void TActiveReportReviewForm::SetSortMark(const QString& fieldName, int mark)
{
    if (mark == 0)
        m_marks.remove(fieldName.toUpper());
    else
        m_marks.insert(fieldName.toUpper(), mark > 0 ? 1 : -1);
}

// The sort priority follows the order of the columns, not that of the clicks. With the columns A
// and B, where B is marked 1 and A -1, the text is "A DESC,B ASC". A mark whose field has no
// column is left out.
QString TActiveReportReviewForm::SortText() const
{
    QStringList parts;
    for (int i = 0; i < ReViewGrid->Columns().Count(); ++i) {
        const QString& name = ReViewGrid->Columns()[i].FieldName();
        const int mark = m_marks.value(name.toUpper());
        if (mark != 0)
            parts << name + (mark > 0 ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    }
    return parts.join(QLatin1Char(','));
}

void TActiveReportReviewForm::ReViewGridTitleClick(TColumn& column)
{
    if (!m_rows || !m_rows->Active())
        return;
    const TField* field = column.Field();
    // Only stored fields take part in sorting. A click on any other column passes an empty sort
    // text and sets no mark.
    if (!field || field->FieldKind() != fkData) {
        m_rows->SetSort(QString());
        return;
    }
    // An unmarked column starts ascending, and further clicks switch between descending and
    // ascending. Marks of other columns stay, so clicking several titles builds a sort over
    // several fields.
    const int mark = m_marks.value(column.FieldName().toUpper());
    SetSortMark(column.FieldName(), mark > 0 ? -1 : 1);
    // Keeps the attached controls from following the dataset while it is being sorted.
    m_rows->DisableControls();
    m_rows->SetSort(SortText());
    m_rows->EnableControls();
    ReViewGrid->viewport()->update();
}

void TActiveReportReviewForm::ActionFieldExecute()
{
    if (!m_rows || !m_rows->Active())
        return;
    TDialogFilterColumn dialog(this);
    dialog.LoadFromGridEh(*ReViewGrid);
    // RunColumnDialog, when set, answers in place of the modal dialog. The grid changes only on
    // mrOk.
    if ((RunColumnDialog ? RunColumnDialog(dialog) : dialog.ShowModal()) == mrOk)
        dialog.ApplyToGridEh(*ReViewGrid);
}

// Takes billKind as the kind to look for and clears it when the voucher has no bill of that kind;
// the result is still true then, with billNos empty. False means there is no current voucher, and
// billKind and billNos keep the caller's values.
bool TActiveReportReviewForm::GetVoucherBills(TADOConnection& connection, QString& voucherNo, QString& voucherKind, QString& billKind, QString& billNos)
{
    voucherKind = QStringLiteral("TCC001");
    // A missing, closed or empty dataset, or one without a VoucherID field, is treated like an
    // empty voucher number.
    const TField* id = m_rows && m_rows->Active() && !m_rows->IsEmpty() ? m_rows->FindField(QStringLiteral("VoucherID")) : nullptr;
    voucherNo = id ? id->AsString().trimmed() : QString();
    if (voucherNo.isEmpty()) {
        ShowMsgBox(this, QStringLiteral("未选择单据"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION, 0);
        return false;
    }
    billNos.clear();
    auto links = bills::openRows(connection, QStringLiteral("SELECT VoucherID, BlKindNo, BlNo FROM TCC007 WHERE VoucherID = :Voucher AND BlKindNo = :Kind"),
                                 {{QStringLiteral("Voucher"), voucherNo}, {QStringLiteral("Kind"), billKind}});
    QStringList numbers;
    for (links->First(); !links->Eof(); links->Next())
        numbers << links->FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    if (numbers.isEmpty())
        billKind.clear();
    billNos = numbers.join(QLatin1Char(','));
    return true;
}

} // namespace orvia
