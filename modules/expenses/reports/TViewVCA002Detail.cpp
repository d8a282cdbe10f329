/*
 * Shows a list of budgets in a grid where each can be opened to the payments made on it. Query
 * reads budgets and payments from the database into two lists; fill then builds the in-memory
 * dataset behind the grid from those lists and from m_open, the set of budget numbers that are
 * open. Opening and closing change just that set and call fill again, without another query. The
 * caller has to set the data module, and BudgetToOpen if one is wanted, before ShowBudgets, which
 * starts the first query.
 */
#include "modules/expenses/reports/TViewVCA002Detail.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/forms/sheet/GridExport.h"
#include "modules/expenses/common/FieldValues.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::expenses {

namespace {

struct Column {
    const char* name;
    TFieldType type;
    const char* label;
    bool payment; // read from the payments, else from the budgets
};

// The order here is the order of the fields in the dataset and of the values in a Row, which are
// matched by position. A new entry needs a column of the same name in the query its payment flag
// points to, since the values are fetched by name. The toggle cell and the budget number are not
// listed, as fill adds them in front.
const Column Columns[] = {
    {"BudgetName", ftWideString, "预算名称", false}, {"BudgetKindName", ftWideString, "预算种类", false}, {"DeptNm", ftWideString, "预算执行部门", false},
    {"BudgetStartDt", ftDateTime, "预算开始日期", false}, {"BudgetCloseDt", ftDateTime, "预算结束日期", false},
    {"BudgetTatalSum", ftBCD, "预算金额", false}, {"ExpenseSum", ftBCD, "报销金额", false}, {"PaySum2", ftBCD, "付款金额", false},
    {"RemainBudgetSum", ftBCD, "预算余额", false}, {"PayBN", ftWideString, "付款单号", true}, {"SquareDt", ftDateTime, "结算日期", true},
    {"SquareSum", ftBCD, "结算金额", true}, {"BlProcStateName", ftWideString, "单据状态", true}, {"Memo", ftWideString, "备注", true}};

// Writes one named parameter per key and appends its value to args: two keys give :B0,:B1. Without
// keys the text is NULL, which keeps IN (...) valid SQL and matches no row. Numbering starts at B0
// on each call, so each query needs an argument list of its own.
QString placeholders(const QStringList& keys, bills::SqlArgs& args)
{
    QStringList marks;
    for (int i = 0; i < keys.size(); ++i) {
        const QString name = QStringLiteral("B%1").arg(i);
        marks << u':' + name;
        args.emplace_back(name, Variant(keys[i]));
    }
    return marks.isEmpty() ? QStringLiteral("NULL") : marks.join(u',');
}

} // namespace

TViewVCA002Detail::TViewVCA002Detail(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("ViewVCA002Detail"));
    setWindowTitle(QStringLiteral("预算付款明细窗"));
    resize(800, 600);
    auto* layout = new QVBoxLayout(ClientArea());
    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);
    bar->addWidget(new QLabel(QStringLiteral("结算日期:"), ClientArea()));
    DateFrom = new TDateEdit(ClientArea());
    DateTo = new TDateEdit(ClientArea());
    for (TDateEdit* d : {DateFrom, DateTo}) d->setDate(d->minimumDate());
    bar->addWidget(DateFrom);
    bar->addWidget(new QLabel(QStringLiteral("到"), ClientArea()));
    bar->addWidget(DateTo);
    BtnQuery = new QPushButton(QStringLiteral("查询"), ClientArea());
    bar->addWidget(BtnQuery);
    connect(BtnQuery, &QPushButton::clicked, this, [this] { Query(); });
    CheckBoxExpandAll = new QCheckBox(QStringLiteral("全部展开"), ClientArea());
    CheckBoxShrinkAll = new QCheckBox(QStringLiteral("全部收起"), ClientArea());
    // The two boxes exclude each other, though both may be off; clearing one by hand leaves the
    // rows as they are. The handlers hang on clicked, which setChecked does not emit, so clearing
    // the other box here or both in Query does not start a second fill. The pair's parts are
    // copied into plain locals for the lambda to capture.
    for (auto [box, open] : {std::pair{CheckBoxExpandAll, true}, {CheckBoxShrinkAll, false}}) {
        bar->addWidget(box);
        QCheckBox* const self = box;
        const bool expand = open;
        QCheckBox* other = expand ? CheckBoxShrinkAll : CheckBoxExpandAll;
        connect(self, &QCheckBox::clicked, this, [this, self, other, expand] {
            if (!self->isChecked()) return;
            other->setChecked(false);
            ExpandAll(expand);
        });
    }
    bar->addStretch(1);
    BtnExport = new QPushButton(QStringLiteral("导出"), ClientArea());
    BtnField = new QPushButton(QStringLiteral("字段"), ClientArea());
    for (QPushButton* button : {BtnExport, BtnField}) bar->addWidget(button);
    connect(BtnExport, &QPushButton::clicked, this, [this] { ExportRows(); });
    connect(BtnField, &QPushButton::clicked, this, [this] { ChooseColumns(); });
    auto* quit = new QPushButton(QStringLiteral("退出"), ClientArea());
    bar->addWidget(quit);
    connect(quit, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    MainGrid = new TDBGrid(ClientArea());
    MainGrid->setObjectName(QStringLiteral("MainGrid"));
    MainGrid->SetReadOnly(true);
    m_source.setDataSet(&MainVQClientDataSet);
    MainGrid->SetDataSource(&m_source);
    layout->addWidget(MainGrid, 1);
    connect(MainGrid, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // A click beyond the last column gives nullptr and is ignored. ToggleBudget works on the
        // dataset's current row, not on the index, and so relies on the click having moved there.
        const TColumn* c = index.column() < MainGrid->Columns().Count() ? &MainGrid->Columns()[index.column()] : nullptr;
        if (c && c->FieldName() == u"ExBtn") ToggleBudget();
    });
}

void TViewVCA002Detail::ExportRows()
{
    const QString name = QStringLiteral("TestFile");
    // A RunExport that is set takes the grid and the name in place of the save dialog.
    if (RunExport) RunExport(*MainGrid, name);
    else ExportGridWithSaveDlg(*MainGrid, name, QStringLiteral(".xls|.xls"));
}

void TViewVCA002Detail::ChooseColumns()
{
    if (!MainVQClientDataSet.Active()) return;
    QStringList amounts;
    // Gathers the fields of a numeric type for the chooser; the budget's dates and texts are not
    // among them.
    for (int i = 0; i < MainVQClientDataSet.FieldCount(); ++i) {
        const TField& f = MainVQClientDataSet.Fields(i);
        if (f.DataType() == ftCurrency || f.DataType() == ftFloat || f.DataType() == ftBCD) amounts << f.FieldName();
    }
    TDialogFilterColumn chooser(this);
    chooser.LoadFromGridEh(*MainGrid, &amounts);
    chooser.SetFieldKindMode(1);
    chooser.VQ_GroupBox1->setText(QStringLiteral("数值字段"));
    if ((RunColumns ? RunColumns(chooser) : chooser.ShowModal()) != mrOk) return;
    chooser.ApplyToGridEh(*MainGrid);
    // The toggle cell opens a budget: it stays first, and the budget number stays in sight.
    TDBGridColumns& columns = MainGrid->Columns();
    if (TColumn* toggle = columns.FindColumnByField(QStringLiteral("ExBtn"))) {
        toggle->SetVisible(true);
        toggle->SetIndex(0);
    }
    if (TColumn* number = columns.FindColumnByField(QStringLiteral("BlNo"))) number->SetVisible(true);
    // Comes after the two columns are forced visible, so that the layout saved is the one that can
    // still be worked with.
    SaveGridIndividuation(MainGrid);
}

void TViewVCA002Detail::ShowBudgets(const QStringList& budgets)
{
    // The list is kept so that the query button can read the same budgets again with other days.
    m_list = budgets;
    Query();
    // Query leaves the budgets closed, so the toggle here opens the one found. Locate makes it the
    // current row, which ToggleBudget acts on; a number not in the list opens nothing.
    if (!BudgetToOpen.isEmpty() && MainVQClientDataSet.Locate(QStringLiteral("BlNo"), Variant(BudgetToOpen))) ToggleBudget();
}

bool TViewVCA002Detail::Query()
{
    LastMessage.clear();
    // A first day needs a last day that is not before it, while a last day may stand alone and the
    // same day twice is a range of one day. A refused range returns before the lists are touched,
    // so the grid keeps its rows.
    if (!DateFrom->isEmpty() && (DateTo->isEmpty() || DateTo->date() < DateFrom->date())) {
        LastMessage = QStringLiteral("起始日期不能大于截止日期！请重新输入！");
        MessageBox(this, LastMessage, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    TADOConnection& c = DataModule()->DBConn;
    // Loads one query into a list. Columns belonging to the other query get a null, so the values
    // of a row line up with Columns by position whichever query it came from. The arguments are
    // taken by reference because placeholders still adds to them while the text of the call is
    // being built; they are complete once the body runs.
    const auto read = [&](const QString& text, const bills::SqlArgs& args, bool payment, std::vector<Row>& out) {
        out.clear();
        auto rows = bills::openRows(c, text, args);
        for (rows->First(); !rows->Eof(); rows->Next()) {
            Row row{textOf(*rows, "BlNo"), payment ? textOf(*rows, "PayBN") : QString(), {}};
            for (const Column& col : Columns)
                row.values.push_back(col.payment == payment ? rows->FieldByName(QString::fromLatin1(col.name)).Value() : Variant::null());
            out.push_back(std::move(row));
        }
    };
    bills::SqlArgs budgetArgs;
    // The aliases bring the view's names to those in Columns, by which read looks the values up.
    read(QStringLiteral("SELECT BlNo, BudgetName, BudgetKindName, DeptNm, BudgetStartDt, BudgetCloseDt, TrueBudgetTatalSum AS BudgetTatalSum, ExpenseSum, "
                        "PaySum AS PaySum2, RemainSum AS RemainBudgetSum FROM VCA002 WHERE BlNo IN (%1) ORDER BY BlNo")
             .arg(placeholders(m_list, budgetArgs)),
         budgetArgs, false, m_budgets);
    bills::SqlArgs paymentArgs;
    QString days;
    // The days restrict the payments alone: the budgets stay listed with their full paid amount,
    // so the payments shown below one may add up to less.
    if (!DateFrom->isEmpty()) {
        days += QStringLiteral(" AND P.SquareDt >= :From");
        paymentArgs.emplace_back(QStringLiteral("From"), Variant(DateTime::fromQDate(DateFrom->date())));
    }
    if (!DateTo->isEmpty()) {
        // The last day counts whole.
        days += QStringLiteral(" AND P.SquareDt < :To");
        paymentArgs.emplace_back(QStringLiteral("To"), Variant(DateTime::fromQDate(DateTo->date().addDays(1))));
    }
    read(QStringLiteral("SELECT P.BudgetBlNo AS BlNo, P.PayBN, P.SquareDt, P.SquareSum, P.BlProcStateNo AS BlProcStateName, P.Memo FROM VCB002 P "
                        "WHERE P.BudgetBlNo IN (%1)%2 ORDER BY P.BudgetBlNo, P.PayBN")
             .arg(placeholders(m_list, paymentArgs), days),
         paymentArgs, true, m_payments);
    // A new query closes what was open, and the boxes are cleared to match.
    m_open.clear();
    CheckBoxExpandAll->setChecked(false);
    CheckBoxShrinkAll->setChecked(false);
    fill({}, {});
    return true;
}

// Rebuilds the grid's rows from the lists: each budget, followed by its payments if it is open.
// With budget A open and holding payments P1 and P2, and B closed, the rows are A with "-", P1, P2
// and B with "+". Payment rows carry an empty toggle cell, by which ToggleBudget tells them apart,
// and the number of their budget.
void TViewVCA002Detail::fill(const QString& blNo, const QString& payBN)
{
    TClientDataSet& rows = MainVQClientDataSet;
    rows.Close();
    rows.FieldDefs().Clear();
    rows.FieldDefs().Add(QStringLiteral("ExBtn"), ftWideString, 10);
    rows.FieldDefs().Add(QStringLiteral("BlNo"), ftWideString, 20);
    for (const Column& col : Columns) rows.FieldDefs().Add(QString::fromLatin1(col.name), col.type, col.type == ftWideString ? 500 : 0);
    rows.CreateDataSet();
    // Labels and formats belong to the fields, which exist once the dataset is created, and have
    // to be set before the columns are rebuilt from them further down.
    rows.FieldByName(QStringLiteral("ExBtn")).SetDisplayLabel(QStringLiteral(" "));
    rows.FieldByName(QStringLiteral("BlNo")).SetDisplayLabel(QStringLiteral("预算单号"));
    for (const Column& col : Columns) {
        TField& f = rows.FieldByName(QString::fromLatin1(col.name));
        f.SetDisplayLabel(QString::fromUtf8(col.label));
        if (col.type == ftBCD) f.SetDisplayFormat(QStringLiteral("#,##0.00"));
    }
    const auto append = [&](const Row& row, const QString& button) {
        rows.Append();
        rows.FieldByName(QStringLiteral("ExBtn")).SetValue(Variant(button));
        rows.FieldByName(QStringLiteral("BlNo")).SetValue(Variant(row.blNo));
        for (size_t i = 0; i < row.values.size(); ++i) rows.FieldByName(QString::fromLatin1(Columns[i].name)).SetValue(row.values[i]);
        rows.Post();
    };
    for (const Row& budget : m_budgets) {
        const bool open = m_open.contains(budget.blNo);
        append(budget, open ? QStringLiteral("-") : QStringLiteral("+"));
        if (!open) continue;
        for (const Row& payment : m_payments)
            if (payment.blNo == budget.blNo) append(payment, QString());
    }
    MainGrid->Columns().RebuildFromFields(rows);
    // Closing the dataset has lost the current row, so it is looked up again. Payments carry their
    // budget's number too, but the budget's own row stands before them, so a search by number from
    // the top lands on it.
    rows.First();
    if (!payBN.isEmpty()) rows.Locate(QStringLiteral("PayBN"), Variant(payBN));
    else if (!blNo.isEmpty()) rows.Locate(QStringLiteral("BlNo"), Variant(blNo));
}

void TViewVCA002Detail::ToggleBudget()
{
    if (!MainVQClientDataSet.Active() || MainVQClientDataSet.IsEmpty()) return;
    // Both texts are copied before fill closes the dataset they come from.
    const QString button = textOf(MainVQClientDataSet, "ExBtn"), blNo = textOf(MainVQClientDataSet, "BlNo");
    // A payment row has no toggle, so a click there changes nothing.
    if (button.isEmpty()) return;
    if (button == u"+") m_open.insert(blNo);
    else m_open.remove(blNo);
    fill(blNo, {});
}

void TViewVCA002Detail::ExpandAll(bool open)
{
    // Keeps the budget of the current row in sight. When the user stands on a payment and closes
    // the rows, that payment disappears and the cursor goes to its budget.
    const QString blNo = MainVQClientDataSet.Active() && !MainVQClientDataSet.IsEmpty() ? textOf(MainVQClientDataSet, "BlNo") : QString();
    m_open.clear();
    if (open)
        for (const Row& budget : m_budgets) m_open.insert(budget.blNo);
    fill(blNo, {});
}

} // namespace orvia::modules::expenses
