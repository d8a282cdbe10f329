/*
 * Runs a grid dialog whose ticks live in the dataset itself, in its "Mark" field, and not in the
 * widgets. SetupDetailImport must come first, as it hands over the rows and the key field that
 * Post builds its filter from. The header check box and clicks in the grid both end in setMark,
 * which writes one row at a time, and Post reads the ticks back by walking the rows.
 */
#include "framework/forms/import/TVQDetailImportDialog.h"

#include "framework/forms/import/ImportRows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

namespace {
const QString MarkField = QStringLiteral("Mark");
}

TVQDetailImportDialog::TVQDetailImportDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("VQDetailImportDialog"));
    resize(560, 360);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    GridSel = new TDBGrid(ClientArea());
    GridSel->setObjectName(QStringLiteral("GridSel"));
    GridSel->SetReadOnly(true);
    GridSel->SetRowSelect(true);
    GridSel->SetFrozenCols(1);
    layout->addWidget(GridSel);
    CheckBoxAll = new QCheckBox(GridSel);
    CheckBoxAll->setObjectName(QStringLiteral("CheckBoxAll"));
    connect(CheckBoxAll, &QCheckBox::clicked, this, [this](bool on) { ChooseAll(on); });
    connect(GridSel->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeCheckBox(); });
    GridSel->OnCellClick = [this](TColumn& column) {
        if (column.FieldName().compare(MarkField, Qt::CaseInsensitive) == 0) ToggleCurrentRow();
    };
    // The button only triggers the action, so both take the same path through Post.
    ActPost = new QAction(QStringLiteral("确定"), this);
    ActPost->setObjectName(QStringLiteral("ActPost"));
    addAction(ActPost);
    connect(ActPost, &QAction::triggered, this, &TVQDetailImportDialog::Post);
    BitBtnAuditOK = AddButton(QStringLiteral("BitBtnAuditOK"), QStringLiteral("确定"));
    connect(BitBtnAuditOK, &QPushButton::clicked, ActPost, &QAction::trigger);
}

void TVQDetailImportDialog::SetupDetailImport(const QString& caption, const QString& keyField, TDataSet* dataSet)
{
    setWindowTitle(caption);
    m_keyField = keyField;
    m_rows = dataSet;
    GridSel->SetDataSet(dataSet);
    if (!dataSet) return;
    // Post leaves the filter switched on; without this a dataset used a second time would offer
    // only the rows ticked before.
    dataSet->SetFiltered(false);
    // A single candidate is ticked in advance, so the user only has to confirm.
    if (dataSet->Active() && dataSet->RecordCount() == 1 && dataSet->FindField(MarkField)) {
        dataSet->First();
        setMark(true);
    }
    placeCheckBox();
}

int TVQDetailImportDialog::ChosenCount() const
{
    if (!m_rows || !m_rows->Active() || !m_rows->FindField(MarkField)) return 0;
    int n = 0;
    import::forEachRow(*m_rows, [&] {
        if (m_rows->FieldByName(MarkField).AsBoolean()) ++n;
    });
    return n;
}

// A null mark equals neither state, so clearing it writes an explicit false; a row that already
// has the wanted state is spared Edit and Post.
void TVQDetailImportDialog::setMark(bool chosen)
{
    TField& mark = m_rows->FieldByName(MarkField);
    if (!mark.IsNull() && mark.AsBoolean() == chosen) return;
    m_rows->Edit();
    import::assignLiftingReadOnly(mark, chosen);
    m_rows->Post();
}

void TVQDetailImportDialog::ChooseAll(bool chosen)
{
    if (!m_rows || !m_rows->Active() || !m_rows->FindField(MarkField)) return;
    import::forEachRow(*m_rows, [&] { setMark(chosen); });
    // setChecked does not emit clicked, so ChooseAll is not entered again from here.
    CheckBoxAll->setChecked(chosen);
}

void TVQDetailImportDialog::ToggleCurrentRow()
{
    if (!m_rows || !m_rows->Active() || m_rows->IsEmpty() || !m_rows->FindField(MarkField)) return;
    setMark(!m_rows->FieldByName(MarkField).AsBoolean());
}

void TVQDetailImportDialog::Post()
{
    // The count is also 0 without an open dataset or a "Mark" field, so the lines below need not
    // test m_rows again.
    if (ChosenCount() == 0) {
        MessageBox(this, QStringLiteral("请选择明细记录！"), QStringLiteral("提示"), MB_OK);
        return;
    }
    const QString filter = import::tickedKeyFilter(*m_rows, MarkField, m_keyField);
    m_rows->SetFilter(filter);
    m_rows->SetFiltered(true);
    m_rows->First();
    setModalResult(mrOk);
}

void TVQDetailImportDialog::placeCheckBox()
{
    const int first = GridSel->columnWidth(0);
    // Centres the box in the first column: width 100 and a box 20 wide give 50 - 10 + 1 = 41.
    CheckBoxAll->move(first / 2 - CheckBoxAll->sizeHint().width() / 2 + 1, 8);
    CheckBoxAll->raise();
}

} // namespace orvia
