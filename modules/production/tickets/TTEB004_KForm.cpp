/*
 * Lets operators be edited against one current ticket and then handed to a stored procedure for
 * the checked tickets. Control runs down a chain: Prepare fills the product box, listTickets reads
 * the open tickets of the chosen product, and loadOperations copies the current ticket's
 * operations into the in-memory Operations dataset behind the grid. applyBatch and grid edits
 * change only that dataset, and save is what sends it on. The constructor leaves the product and
 * ticket lists empty, so Prepare has to run before there is anything to edit.
 */
#include "modules/production/tickets/TTEB004_KForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace orvia::modules::production {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TTEB004_KForm::TTEB004_KForm(TvqDM& dataModule, QWidget* parent) : TvqDialog(parent), Actions(this, QStringLiteral("ActionList1"))
{
    setDataModule(&dataModule);
    setObjectName(QStringLiteral("TEB004_KForm"));
    setWindowTitle(QStringLiteral("工艺生产人设置"));
    LabelCaption()->setText(windowTitle());
    const struct { const char* name; int size; const char* label; } columns[] = {
        {"WorkingProNo", 20, "工序"}, {"WorkingProName", 50, "工序名称"}, {"WorkingProCode", 50, "工序编码"}, {"ProduceManNo", 20, "生产人"}};
    // The field definitions must be complete before CreateDataSet, and the labels can follow only
    // after it, because FieldByName needs the created fields.
    for (const auto& c : columns) Operations.FieldDefs().Add(field(c.name), ftWideString, c.size);
    Operations.FieldDefs().Add(field("WorkingProSn"), ftInteger);
    Operations.CreateDataSet();
    for (const auto& c : columns) Operations.FieldByName(field(c.name)).SetDisplayLabel(QString::fromUtf8(c.label));
    Operations.FieldByName(field("WorkingProSn")).SetDisplayLabel(QStringLiteral("工序顺序"));
    // Hidden from the user but needed in each record: applyBatch remembers operations by this
    // number and save sends it as the key of the row.
    Operations.FieldByName(field("WorkingProNo")).SetVisible(false);
    m_source.setDataSet(&Operations);

    auto* box = new QVBoxLayout(ClientArea());
    auto* head = new QFormLayout;
    PrdNo = new QComboBox(ClientArea());
    PrdNo->setObjectName(QStringLiteral("PrdNo"));
    head->addRow(QStringLiteral("产品名称"), PrdNo);
    QProduceManNo = new TvqLookUpComboBox2(ClientArea());
    QProduceManNo->setObjectName(QStringLiteral("QProduceManNo"));
    QProduceManNo->setDispatchCode(field("TAF074"));
    checkPrdMan = new QCheckBox(QStringLiteral("批量设置人员"), ClientArea());
    auto* batch = new QHBoxLayout;
    batch->addWidget(QProduceManNo);
    batch->addWidget(checkPrdMan);
    head->addRow(QStringLiteral("生产人"), batch);
    box->addLayout(head);
    Tickets = new QListWidget(ClientArea());
    Tickets->setObjectName(QStringLiteral("TicketGrid"));
    box->addWidget(Tickets);
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("OperationGrid"));
    m_grid->SetDataSource(&m_source);
    box->addWidget(m_grid);
    connect(PrdNo, &QComboBox::currentIndexChanged, this, [this] { listTickets(); });
    connect(Tickets, &QListWidget::currentRowChanged, this, [this] { loadOperations(); });
    // Checking applies the person already chosen at once. Unchecking only disables the lookup;
    // operators that were filled in stay.
    connect(checkPrdMan, &QCheckBox::toggled, this, [this](bool on) {
        QProduceManNo->setEnabled(on);
        if (on) applyBatch();
    });
    connect(QProduceManNo, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        if (checkPrdMan->isChecked()) applyBatch();
    });
    TAction* ok = Actions.addAction(field("ActOK"), QStringLiteral("确定"));
    ok->OnExecute = [this](TAction*) { save(); };
    connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, ok, [ok] { ok->Execute(); });
}

void TTEB004_KForm::Prepare(const QString& product, const QString& ticket)
{
    // Clearing the box and adding the first item both change the current index. Signals stay
    // blocked so that the tickets are read once, by the explicit call below.
    PrdNo->blockSignals(true);
    PrdNo->clear();
    auto products = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT DISTINCT PrdWithinNo, PrdNm FROM VEB004_03 WHERE CompleteTime IS NULL "
                                                                         "ORDER BY PrdWithinNo"));
    for (products->First(); !products->Eof(); products->Next())
        PrdNo->addItem(products->Fields(1).AsString(), products->Fields(0).AsString().trimmed());
    // findData gives -1 for a product that is not listed, and max turns that into row 0. With no
    // products at all the index becomes -1. The item data is trimmed, so the product passed in
    // must be trimmed to match.
    PrdNo->setCurrentIndex(PrdNo->count() ? std::max(0, PrdNo->findData(product)) : -1);
    PrdNo->blockSignals(false);
    checkPrdMan->setChecked(false);
    // Set explicitly because toggled is not raised when the box was already unchecked, as on the
    // first showing.
    QProduceManNo->setEnabled(false);
    listTickets();
    // listTickets has already loaded row 0. A match further down raises currentRowChanged and
    // loads that ticket instead; without a match the first ticket stays current.
    for (int i = 0; i < Tickets->count(); ++i)
        if (Tickets->item(i)->text() == ticket) Tickets->setCurrentRow(i);
}

void TTEB004_KForm::listTickets()
{
    Tickets->blockSignals(true);
    Tickets->clear();
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT BlNo FROM VEB004_03 WHERE CompleteTime IS NULL AND PrdWithinNo = :Prd ORDER BY BlNo"),
                                {{field("Prd"), PrdNo->currentData().toString()}});
    for (rows->First(); !rows->Eof(); rows->Next()) {
        auto* item = new QListWidgetItem(rows->Fields(0).AsString().trimmed(), Tickets);
        // The check mark is separate from the current row: the current ticket supplies the
        // operations, while save sends only the checked tickets.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    Tickets->setCurrentRow(Tickets->count() ? 0 : -1);
    Tickets->blockSignals(false);
    // Called directly because signals were blocked above; with no tickets it still empties the
    // operations of the previous product.
    loadOperations();
}

void TTEB004_KForm::loadOperations()
{
    // The marks belong to the records about to be replaced. Kept, they would let the batch
    // overwrite a stored operator of the next ticket that has the same operation number.
    m_batched.clear();
    while (!Operations.IsEmpty()) {
        Operations.First();
        Operations.Delete();
    }
    QListWidgetItem* current = Tickets->currentItem();
    if (!current) return;
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT WorkingProNo, WorkingProName, WorkingProCode, ProduceManNo, WorkingProSn FROM VEB005 WHERE BlNo = :BlNo "
                                               "ORDER BY RowNo"),
                                {{field("BlNo"), current->text()}});
    for (rows->First(); !rows->Eof(); rows->Next()) {
        Operations.Append();
        for (const char* f : {"WorkingProNo", "WorkingProName", "WorkingProCode", "ProduceManNo", "WorkingProSn"})
            Operations.FieldByName(field(f)).SetValue(rows->FieldByName(field(f)).Value());
        Operations.Post();
    }
    Operations.First();
}

// The batch operator into every operation without one and those the batch filled before.
void TTEB004_KForm::applyBatch()
{
    const QString person = TQueryConditionBuilder::ControlValue(*QProduceManNo);
    // Clearing the lookup therefore does not take back operators already filled in.
    if (person.isEmpty()) return;
    for (Operations.First(); !Operations.Eof(); Operations.Next()) {
        const QString operation = Operations.FieldByName(field("WorkingProNo")).AsString();
        // Say operation 10 has operator A and 20 is empty. Choosing B fills 20 and marks it;
        // choosing C then changes 20 to C, while 10 keeps A because it is filled and not marked.
        if (!Operations.FieldByName(field("ProduceManNo")).AsString().trimmed().isEmpty() && !m_batched.contains(operation)) continue;
        Operations.Edit();
        Operations.FieldByName(field("ProduceManNo")).SetValue(person);
        Operations.Post();
        m_batched.insert(operation);
    }
    Operations.First();
}

void TTEB004_KForm::save()
{
    // An edit still open in the current record is posted first, so that the loop below reads
    // finished records.
    if (Operations.State() != dsBrowse) Operations.Post();
    QStringList tickets, rows;
    for (int i = 0; i < Tickets->count(); ++i)
        if (Tickets->item(i)->checkState() == Qt::Checked) tickets << Tickets->item(i)->text();
    if (tickets.isEmpty()) return;
    // One row per operation, number and operator parted by a tab, for example 20, tab, B.
    // Operations without an operator are sent too, with nothing after the tab.
    for (Operations.First(); !Operations.Eof(); Operations.Next())
        rows << Operations.FieldByName(field("WorkingProNo")).AsString().trimmed() + u'\t' + Operations.FieldByName(field("ProduceManNo")).AsString().trimmed();
    try {
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("TEB004Operators;1"),
                             {{QStringLiteral("@Tickets"), tickets.join(u',')}, {QStringLiteral("@Rows"), rows.join(u'\n')}});
    } catch (const std::exception& e) {
        // After a failure the dialog stays open with its checks and operators, so the user can
        // press the button again.
        messageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    setModalResult(mrOk);
    close();
}

} // namespace orvia::modules::production
