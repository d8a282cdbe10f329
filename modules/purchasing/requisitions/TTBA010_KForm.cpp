/*
 * Collects formal products for temporary names and writes them through a stored procedure in one
 * transaction. Open fills DataSetPrd with the names and units, the user types products into the
 * grid, and Confirm asks, writes and closes with mrOk. Until then the input lives only in
 * DataSetPrd, so a cancel leaves the stored lines as they were. Open has to run before the dialog
 * is shown.
 */
#include "modules/purchasing/requisitions/TTBA010_KForm.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::purchasing {

TTBA010_KForm::TTBA010_KForm(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TBA010_KForm"));
    setWindowTitle(QStringLiteral("正式商品名称设置"));
    resize(480, 360);
    // Batch mode keeps the input local; the rows are a DISTINCT summary and do not stand for
    // single table rows.
    DataSetPrd.SetLockType(ltBatchOptimistic);
    m_source = new TDataSource(this);
    m_source->setDataSet(&DataSetPrd);
    auto* column = new QVBoxLayout(ClientArea());
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->SetDataSource(m_source);
    column->addWidget(m_grid, 1);
    btnCancel()->setText(QStringLiteral("取消"));
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    m_ok = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    connect(m_ok, &QPushButton::clicked, this, [this] { Confirm(); });
}

void TTBA010_KForm::Open()
{
    DataSetPrd.Close();
    DataSetPrd.SetConnection(&m_connection);
    // The empty PrdWithinNo column is there to be typed into, up to 20 characters. Three lines of
    // bolt in BOX and one with a null unit give two rows, with ReadUnitNo BOX and an empty text.
    DataSetPrd.SetCommandText(QStringLiteral(
        "SELECT DISTINCT PrdTempName, CAST('' AS VARCHAR(20)) AS PrdWithinNo, MainMeasUnitNo, COALESCE(MainMeasUnitNo, '') AS ReadUnitNo "
        "FROM TBA011 WHERE BlKindNo = 'TBA010' AND COALESCE(PrdWithinNo, '') = '' AND COALESCE(PrdTempName, '') <> '' "
        "ORDER BY PrdTempName, ReadUnitNo"));
    DataSetPrd.Open();
    DataSetPrd.FieldByName(QStringLiteral("PrdTempName")).SetDisplayLabel(QStringLiteral("临时商品名称"));
    // The name goes back to the procedure to find its lines, so it must stay as read.
    DataSetPrd.FieldByName(QStringLiteral("PrdTempName")).SetReadOnly(true);
    DataSetPrd.FieldByName(QStringLiteral("PrdWithinNo")).SetDisplayLabel(QStringLiteral("正式商品名称"));
    for (const char* hidden : {"MainMeasUnitNo", "ReadUnitNo"}) DataSetPrd.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
    m_ok->setEnabled(!DataSetPrd.IsEmpty());
    m_grid->SetReadOnly(DataSetPrd.IsEmpty());
}

void TTBA010_KForm::Confirm()
{
    if (MessageBox(this, QStringLiteral("是否要设置正式的商品名称？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
        IDYES)
        return;
    try {
        replaceTemporaryNames();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
        return;
    }
    setModalResult(mrOk);
}

void TTBA010_KForm::replaceTemporaryNames()
{
    if (!DataSetPrd.Active()) return;
    // Without this, a product typed into the row still being edited would be missed.
    if (DataSetPrd.State() == dsEdit || DataSetPrd.State() == dsInsert) DataSetPrd.Post();
    TDataSet rows;
    // The copy is walked instead of DataSetPrd, so the grid keeps its row.
    rows.Clone(DataSetPrd);
    // One transaction: every name is written or none.
    TADOTransaction transaction(m_connection);
    bool any = false;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString product = rows.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed();
        // A row left blank keeps its temporary name for a later run.
        if (product.isEmpty()) continue;
        any = true;
        bills::callProcedure(m_connection, QStringLiteral("SetFormalProductName;1"),
                             {{QStringLiteral("@PrdTempName"), rows.FieldByName(QStringLiteral("PrdTempName")).AsString()},
                              {QStringLiteral("@ReadUnitNo"), rows.FieldByName(QStringLiteral("ReadUnitNo")).AsString()},
                              {QStringLiteral("@PrdWithinNo"), product}});
    }
    // A refusal on the third row throws past this commit, so the first two are not kept either.
    if (any) transaction.commit();
}

} // namespace orvia::modules::purchasing
