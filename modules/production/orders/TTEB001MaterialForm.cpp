/*
 * Shows, for the ticked lines of one production order, how much of each material is needed,
 * already issued, still to issue and in stock. The caller sets OrderBlNo and then calls Prepare,
 * which lists the order's lines with all of them ticked and fills the grid through
 * RefreshMaterials. From then on a changed tick, another depot or a finished maintenance runs
 * RefreshMaterials again, which rebuilds the in-memory rows from three queries joined by material
 * number. With exactly one line ticked, that line's material list can be opened for maintenance.
 */
#include "modules/production/orders/TTEB001MaterialForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "modules/production/common/ListParameters.h"
#include "modules/production/common/TProductionRule.h"
#include "modules/production/orders/TTEB001_KForm.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace orvia::modules::production {

namespace {

// For ASCII names only; the Chinese column labels go through fromUtf8 instead.
QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

// Builds the controls and the empty row set but reads nothing of an order, since OrderBlNo is not
// set until later.
TTEB001MaterialForm::TTEB001MaterialForm(TvqDM& dataModule, QWidget* parent) : TvqDialog(parent), Actions(this, QStringLiteral("ActionList1"))
{
    setDataModule(&dataModule);
    setObjectName(QStringLiteral("TEB001MaterialForm"));
    setWindowTitle(QStringLiteral("查询材料清单"));
    LabelCaption()->setText(windowTitle());
    // One table drives both the field definitions and the labels, so a column added here also
    // needs a value in the row loop of RefreshMaterials. The labels are set in a second pass
    // because the fields exist only after CreateDataSet.
    const struct { const char* name; TFieldType type; int size; const char* label; } columns[] = {
        {"RowNo", ftInteger, 0, "行号"},        {"PrdNm", ftWideString, 500, "材料名称"}, {"PrdCode", ftWideString, 50, "材料简称"},
        {"Num", ftBCD, 0, "总量"},              {"LeadNum", ftBCD, 0, "已领数量"},        {"UnLeadNum", ftBCD, 0, "未领数量"},
        {"SepDepotStNum", ftBCD, 0, "存货量"},  {"AssistMaterialMarkNm", ftWideString, 10, "辅料标识"},
        {"Memo", ftWideString, 500, "备注"},    {"PrdWithinNo", ftWideString, 20, "材料"}};
    for (const auto& c : columns) DataSetMaterial.FieldDefs().Add(field(c.name), c.type, c.size);
    DataSetMaterial.CreateDataSet();
    for (const auto& c : columns) DataSetMaterial.FieldByName(field(c.name)).SetDisplayLabel(QString::fromUtf8(c.label));
    // The material number stays in each row but is not shown in the grid.
    DataSetMaterial.FieldByName(field("PrdWithinNo")).SetVisible(false);
    m_source.setDataSet(&DataSetMaterial);

    auto* box = new QVBoxLayout(ClientArea());
    auto* head = new QFormLayout;
    FQDepotNo = new TvqLookUpComboBox2(ClientArea());
    FQDepotNo->setObjectName(QStringLiteral("FQDepotNo"));
    FQDepotNo->setDispatchCode(field("TAF062"));
    head->addRow(QStringLiteral("仓库:"), FQDepotNo);
    box->addLayout(head);
    ChooseAll = new QCheckBox(QStringLiteral("全不选"), ClientArea());
    box->addWidget(new QLabel(QStringLiteral(" 生产订单明细"), ClientArea()));
    box->addWidget(ChooseAll);
    Lines = new QListWidget(ClientArea());
    Lines->setObjectName(QStringLiteral("gridOrder"));
    box->addWidget(Lines);
    box->addWidget(new QLabel(QStringLiteral(" 材料清单"), ClientArea()));
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("gridMaterial"));
    m_grid->SetDataSource(&m_source);
    m_grid->SetReadOnly(true);
    box->addWidget(m_grid);
    RecordCount = new QLabel(ClientArea());
    box->addWidget(RecordCount);
    // itemChanged fires for each item touched by code as well as by the user. Without the
    // m_filling test, ticking 20 lines at once would run the three queries 20 times.
    connect(Lines, &QListWidget::itemChanged, this, [this] {
        if (!m_filling) RefreshMaterials();
    });
    connect(FQDepotNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { RefreshMaterials(); });
    // The box works as a button: all lines or none.
    connect(ChooseAll, &QCheckBox::clicked, this, [this] {
        // The caption holds the state: it names what the next click will do. It starts as "全不选",
        // so the first click clears all lines and turns it into "全选". Ticking single lines leaves
        // the caption as it is.
        const bool all = ChooseAll->text() == u"全选";
        m_filling = true;
        for (int i = 0; i < Lines->count(); ++i) Lines->item(i)->setCheckState(all ? Qt::Checked : Qt::Unchecked);
        m_filling = false;
        ChooseAll->setText(all ? QStringLiteral("全不选") : QStringLiteral("全选"));
        // Takes away the tick the click has just set; setChecked does not emit clicked, so this
        // handler is not entered again.
        ChooseAll->setChecked(false);
        RefreshMaterials();
    });
    TAction* maintenance = Actions.addAction(field("ActMaintenance"), QStringLiteral("维护"));
    maintenance->OnExecute = [this](TAction*) { maintain(); };
    connect(AddButton(QStringLiteral("btnMaintenance"), QStringLiteral("维护")), &QPushButton::clicked, maintenance, [maintenance] {
        maintenance->Execute();
    });
    // RefreshMaterials enables or disables only the action; the button follows it here.
    connect(maintenance, &QAction::changed, this, [this, maintenance] {
        if (auto* b = findChild<QPushButton*>(QStringLiteral("btnMaintenance"))) b->setEnabled(maintenance->isEnabled());
    });
}

void TTEB001MaterialForm::Prepare()
{
    // Setting the data, flags and tick of an item each raises itemChanged, so the refresh is held
    // back until the list is complete and then runs once.
    m_filling = true;
    Lines->clear();
    auto lines = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT RowNo, RowMark, PrdNm, PrdCode, Num FROM VEB002 WHERE BlNo = :BlNo ORDER BY RowNo"),
                                 {{field("BlNo"), OrderBlNo}});
    for (lines->First(); !lines->Eof(); lines->Next()) {
        auto* item = new QListWidgetItem(QStringLiteral("%1  %2  %3  %4")
                                             .arg(lines->Fields(0).AsInteger())
                                             .arg(lines->Fields(2).AsString(), lines->Fields(3).AsString(), QuantityOf(lines->Fields(4)).toString()),
                                         Lines);
        // The queries find a line by its RowMark, not by the RowNo shown in the text, so the mark
        // travels with the item.
        item->setData(Qt::UserRole, lines->Fields(1).AsInteger());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    ChooseAll->setText(QStringLiteral("全不选"));
    m_filling = false;
    RefreshMaterials();
}

// Returns the RowMarks of the ticked lines in list order; empty when none is ticked.
QList<int> TTEB001MaterialForm::chosenLines() const
{
    QList<int> out;
    for (int i = 0; i < Lines->count(); ++i)
        if (Lines->item(i)->checkState() == Qt::Checked) out << Lines->item(i)->data(Qt::UserRole).toInt();
    return out;
}

void TTEB001MaterialForm::RefreshMaterials()
{
    // Rows are deleted one by one so that the data set stays open and its fields keep their labels
    // and visibility.
    while (!DataSetMaterial.IsEmpty()) {
        DataSetMaterial.First();
        DataSetMaterial.Delete();
    }
    const QList<int> chosen = chosenLines();
    Action("ActMaintenance")->setEnabled(chosen.size() == 1);
    // A row that adds up several lines has no single remark, so the column is hidden then and its
    // value is left null below.
    DataSetMaterial.FieldByName(field("Memo")).SetVisible(chosen.size() <= 1);
    // Set before the early return, so an empty choice shows a count of 0.
    RecordCount->setText(QStringLiteral("材料记录数：0"));
    if (chosen.isEmpty()) return;
    TADOConnection& conn = DataModule()->DBConn;
    QStringList marks;
    for (int m : chosen) marks << QString::number(m);
    bills::SqlArgs args{{field("BlNo"), Variant(OrderBlNo)}};
    const QString in = ListParameters(marks, "L", args);
    // One row per material over the ticked lines: needs of 30 and 20 of the same material give 50.
    // The left join keeps a material that has no product record, and the order is that of its
    // first appearance in the lines.
    auto needs = bills::openRows(conn,
                                 QStringLiteral("SELECT M.PrdWithinNo, MAX(P.PrdNm) AS PrdNm, MAX(P.PrdCode) AS PrdCode, SUM(M.Num) AS Num, "
                                                "MAX(P.AssistMaterialMark) AS AssistMaterialMark, MAX(M.Memo) AS Memo "
                                                "FROM TEB007 M LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = M.PrdWithinNo WHERE M.BlNo = :BlNo AND "
                                                "M.OrderRowMark IN (%1) GROUP BY M.PrdWithinNo ORDER BY MIN(M.OrderRowMark), MIN(M.RowNo)")
                                     .arg(in),
                                 args);
    bills::SqlArgs issueArgs{{field("BlNo"), Variant(OrderBlNo)}};
    const QString issueIn = ListParameters(marks, "I", issueArgs);
    // Issues are tied to the order's lines through TEB003, whose ProduceOrderRowMark is matched
    // with the ticked marks. A material issued but absent from the needs gets no row, since the
    // loop below runs over the needs.
    auto issues = bills::openRows(conn,
                                  QStringLiteral("SELECT L.PrdWithinNo, SUM(L.Num) AS LeadNum FROM TEC002 L INNER JOIN TEC001 H ON H.BlKindNo = L.BlKindNo AND H.BlNo = "
                                                 "L.BlNo INNER JOIN TEB003 S ON S.BlNo = H.ShiftToBlNo WHERE H.BlKindNo = 'TEC001' AND H.ShiftToBlKindNo = "
                                                 "'TEB003' AND S.ArrangeProType = 0 AND S.ShiftToBlNo = :BlNo AND S.ProduceOrderRowMark IN (%1) "
                                                 "GROUP BY L.PrdWithinNo")
                                      .arg(issueIn),
                                  issueArgs);
    QHash<QString, Currency> issued;
    for (issues->First(); !issues->Eof(); issues->Next()) issued.insert(issues->Fields(0).AsString().trimmed(), QuantityOf(issues->Fields(1)));
    // The order's company's stock only: other companies' depots count nothing.
    bills::SqlArgs stockArgs{{field("BlNo"), Variant(OrderBlNo)}};
    QString depots;
    // The picker gives depot numbers separated by commas; with none picked there is no depot
    // condition. The text begins with a space because it is appended directly to :BlNo.
    if (const QString picked = TQueryConditionBuilder::ControlValue(*FQDepotNo); !picked.isEmpty())
        depots = QStringLiteral(" AND K.DepotNo IN (%1)").arg(ListParameters(picked.split(u',', Qt::SkipEmptyParts), "D", stockArgs));
    auto stock = bills::openRows(conn,
                                 QStringLiteral("SELECT K.PrdWithinNo, SUM(K.SepDepotStNum) AS Stock FROM TBC017 K INNER JOIN TEB001 O ON O.ComNo = K.ComNo "
                                                "WHERE O.BlNo = :BlNo%1 GROUP BY K.PrdWithinNo")
                                     .arg(depots),
                                 stockArgs);
    QHash<QString, Currency> held;
    for (stock->First(); !stock->Eof(); stock->Next()) held.insert(stock->Fields(0).AsString().trimmed(), QuantityOf(stock->Fields(1)));
    int row = 0;
    // Materials missing from either hash get a default Currency. The open quantity is not limited
    // at zero: a total of 50 with 20 issued leaves 30, with 60 issued it gives -10.
    for (needs->First(); !needs->Eof(); needs->Next()) {
        const QString material = needs->Fields(0).AsString().trimmed();
        const Currency total = QuantityOf(needs->Fields(3));
        DataSetMaterial.Append();
        const std::pair<const char*, Variant> values[] = {
            {"RowNo", Variant(++row)}, {"PrdWithinNo", Variant(material)}, {"PrdNm", needs->Fields(1).Value()}, {"PrdCode", needs->Fields(2).Value()},
            {"Num", Variant(total)}, {"LeadNum", Variant(issued.value(material))}, {"UnLeadNum", Variant(total - issued.value(material))},
            {"SepDepotStNum", Variant(held.value(material))},
            {"AssistMaterialMarkNm", Variant(needs->Fields(4).AsInteger() == 1 ? QStringLiteral("辅料") : QStringLiteral("非辅料"))},
            {"Memo", chosen.size() == 1 ? needs->Fields(5).Value() : Variant::null()}};
        for (const auto& [name, value] : values) DataSetMaterial.FieldByName(field(name)).SetValue(value);
        DataSetMaterial.Post();
    }
    // Appending leaves the cursor on the last row; this brings the grid back to the top.
    DataSetMaterial.First();
    RecordCount->setText(QStringLiteral("材料记录数：%1").arg(row));
}

void TTEB001MaterialForm::maintain()
{
    const QList<int> chosen = chosenLines();
    // The line is taken with chosen.first() below, which needs a non-empty list, so the count is
    // tested here as well as through the action's enabled state.
    if (chosen.size() != 1) return;
    auto line = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT PrdWithinNo, CPRKNum FROM VEB002 WHERE BlNo = :BlNo AND RowMark = :Mark"),
                                {{field("BlNo"), OrderBlNo}, {field("Mark"), Variant(chosen.first())}});
    if (line->Eof()) return;
    // CPRKNum is read again at this moment rather than when the list was filled, so a receipt
    // booked meanwhile also blocks the change. Any value other than zero does.
    if (QuantityOf(line->Fields(1)) != Currency()) {
        messageBox(this, QStringLiteral("当前产(半)成品已办理成品入库，不允许修改材料清单！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The dialog is created once and reused, so its order, product and mode are set anew before
    // each Prepare.
    if (!m_maintenance) m_maintenance = new TTEB001_KForm(*DataModule(), this);
    m_maintenance->OrderBlNo = OrderBlNo;
    m_maintenance->OrderBlKindNo = QStringLiteral("TEB001");
    m_maintenance->OrderPrdWithinNo = line->Fields(0).AsString().trimmed();
    m_maintenance->OpenedForProduct = true;
    m_maintenance->Prepare();
    if (runMaintenance) runMaintenance(*m_maintenance);
    else m_maintenance->ShowModal();
    // Runs whatever the dialog returned, as its result is not looked at.
    RefreshMaterials();
}

} // namespace orvia::modules::production
