#include "modules/bank/batches/TPayBatchForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/BillOpening.h"
#include "framework/forms/TConditionRows.h"
#include "modules/bank/batches/TBatchSubmission.h"
#include "modules/bank/batches/TPayBatchRule.h"
#include "modules/bank/files/PayFileRows.h"
#include "modules/bank/pickers/TPayBillPicker.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridEhLink.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLocale>
#include <QRadioButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::bank {

namespace {

template <class Rule>
std::unique_ptr<TPayBatchRule> make(TADOConnection& connection)
{
    return std::make_unique<Rule>(connection);
}

constexpr int AppendHandle = 201;
constexpr int DeleteHandle = 204;
constexpr int SubmitHandle = 3850;
constexpr int StateQueryHandle = 3851;
constexpr int FileHandle = 3852;

} // namespace

TPayBatchForm::TPayBatchForm(const QString& name, const QString& caption, std::unique_ptr<TPayBatchRule> (*makeRule)(TADOConnection&),
                             PayFileLayout layout, QWidget* parent)
    : TvqStandardForm(parent), m_makeRule(makeRule), m_layout(layout)
{
    setObjectName(name);
    setCaption(caption);
    auto* column = new QVBoxLayout(ClientArea());
    column->setContentsMargins(4, 4, 4, 4);
    BatchActions = new TActionList(this, QStringLiteral("BatchActions"));
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* action, const char* text, int tag) {
        TAction* a = BatchActions->addAction(QString::fromLatin1(action), QString::fromUtf8(text), tag);
        auto* b = new TToolButton(ClientArea());
        b->setDefaultAction(a);
        buttons->addWidget(b);
        return a;
    };
    TAction* append = button("actAppend", "新增", AppendHandle);
    TAction* file = button("ActCreatePayFile", "生成支付文件", FileHandle);
    TAction* submit = button("ActPaySubmit", "支付指令提交", SubmitHandle);
    TAction* query = button("ActPayQuery", "支付指令查询", StateQueryHandle);
    TAction* remove = button("actDelete", "删除", DeleteHandle);
    buttons->addStretch(1);
    column->addLayout(buttons);
    append->OnExecute = [this](TAction*) { appendBatch(); };
    file->OnExecute = [this](TAction*) { run([this] { writeFile(); }, {}); };
    submit->OnExecute = [this](TAction*) {
        if (CurrentBatch().isEmpty()) return;
        if (submitted()) {
            ShowMessage(QStringLiteral("该批次的付款单已经被支付，不能重复支付！"));
            return;
        }
        if (MessageBox(this, QStringLiteral("您确定要使用网银支付当前选中记录吗？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        run([this] { TBatchSubmission(DataModule()->DBConn, *m_rule).Submit(CurrentBatch()); }, QStringLiteral("付款成功！"));
    };
    query->OnExecute = [this](TAction*) {
        run([this] { TBatchSubmission(DataModule()->DBConn, *m_rule).QueryStates(CurrentBatch()); }, QStringLiteral("刷新状态成功！"));
    };
    remove->OnExecute = [this](TAction*) { run([this] { m_rule->DeleteBatch(CurrentBatch()); }, QStringLiteral("删除成功！")); };
    const auto chosen = [this](TAction* a) { a->setEnabled(!CurrentBatch().isEmpty()); };
    file->OnUpdate = chosen;
    remove->OnUpdate = [this](TAction* a) { a->setEnabled(!CurrentBatch().isEmpty() && !submitted()); };
    submit->OnUpdate = [this](TAction* a) { a->setEnabled(!CurrentBatch().isEmpty() && !submitted()); };
    query->OnUpdate = [this](TAction* a) { a->setEnabled(!CurrentBatch().isEmpty() && submitted()); };

    auto* conditions = new QWidget(ClientArea());
    conditions->setObjectName(QStringLiteral("panCondition"));
    new QHBoxLayout(conditions);
    conditions->layout()->setContentsMargins(0, 0, 0, 0);
    TConditionRows rows(*conditions);
    QComNo = rows.Lookup("QComNo", "TAF022", "公司:");
    QAccount = rows.Lookup("QAccount", "TAC009_1", "账户:");
    std::tie(qDateFrom, qDateTo) = rows.DateRange("qDateFrom", "qDateTo", "制单时间:");
    QHandleEmp = rows.Lookup("QHandleEmp", "TAF074", "经办人:");
    QPayBatch = rows.Edit("QPayBatch", "批次号:");
    auto* find = new QPushButton(QStringLiteral("查询"), conditions);
    find->setObjectName(QStringLiteral("btnQuery"));
    rows.Add(QString(), find);
    connect(find, &QPushButton::clicked, this, [this] { RefreshBatches(); });
    connect(QComNo, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        // The company's bank accounts only; a change of company clears the account.
        QAccount->setFilter(QComNo->Value().isEmpty() ? QString() : QStringLiteral("ComNo=%1").arg(sql::quotedLiteral(QComNo->Value())));
        QAccount->setFiltered(!QComNo->Value().isEmpty());
        QAccount->SetValue(QString());
    });
    column->addWidget(conditions);
    column->addWidget(new QLabel(QStringLiteral("付款批次："), ClientArea()));
    m_batchSource = new TDataSource(this);
    m_batchSource->setDataSet(&Batches);
    m_batchSource->AutoEdit = false;
    m_batches = new TDBGrid(ClientArea());
    m_batches->setObjectName(QStringLiteral("gridResult"));
    m_batches->SetDataSource(m_batchSource);
    m_batches->SetReadOnly(true);
    m_batches->SetRowSelect(true);
    column->addWidget(m_batches, 1);
    if (layout != PayFileLayout::Supplier) {
        // The batch's payment opens from its number.
        auto* batchLinks = new TGridEhLink(m_batches);
        batchLinks->SetLinkFields(QStringLiteral(",PayBN,"));
        batchLinks->Mode = 2;
        batchLinks->OnLinkClick = [this](int, int, TColumn&) {
            const QString no = Batches.FieldByName(QStringLiteral("PayBN")).AsString().trimmed();
            if (!no.isEmpty()) OpenDetailBill(QStringLiteral("TCB002_2"), no);
        };
        m_batchLinks = batchLinks;
    }
    DetailCount = new QLabel(QStringLiteral("付款明细记录: 0 条"), ClientArea());
    DetailCount->setObjectName(QStringLiteral("DetailCount"));
    column->addWidget(DetailCount);
    m_detailSource = new TDataSource(this);
    m_detailSource->setDataSet(&Details);
    m_detailSource->AutoEdit = false;
    m_details = new TDBGrid(ClientArea());
    m_details->setObjectName(QStringLiteral("gridDetail"));
    m_details->SetDataSource(m_detailSource);
    m_details->SetReadOnly(true);
    m_details->SetFooterRowCount(1);
    auto* links = m_links = new TGridEhLink(m_details);
    // An expense batch's lines open the employees' payments merged, any other batch's its own bills.
    const QString linked = layout == PayFileLayout::Expense ? QStringLiteral("OriBlNo") : QStringLiteral("PayBN");
    links->SetLinkFields(u',' + linked + u',');
    links->Mode = 2;
    links->OnLinkClick = [this, linked](int, int, TColumn&) {
        const QString no = Details.FieldByName(linked).AsString().trimmed();
        if (no.isEmpty()) return;
        OpenDetailBill(Details.FieldByName(QStringLiteral("PayBlKindNo")).AsString().trimmed() == u"TCB002_2" ? QStringLiteral("TCB002_2")
                                                                                                           : QStringLiteral("TCB007_2"),
                       no);
    };
    OpenDetailBill = [](const QString& kind, const QString& no) {
        OpenBill(kind, no, kind == u"TCB002_2" ? QStringLiteral("PayBN") : QStringLiteral("ConvAccountBlNo"));
    };
    column->addWidget(m_details, 1);
    Batches.AfterScroll.add([this](TDataSet&) { refreshDetails(); });
    RunPicker = [](TPayBillPicker& picker) { return picker.ShowModal(); };
    ChooseSavePath = [this](const QString& suggested, const QString& filter) { return QFileDialog::getSaveFileName(this, QString(), suggested, filter); };
}

TPayBatchForm::~TPayBatchForm()
{
    m_batches->SetDataSource(nullptr);
    m_details->SetDataSource(nullptr);
}

void TPayBatchForm::FormShow()
{
    TvqStandardForm::FormShow();
    if (!DataModule()) return;
    m_rule = m_makeRule(DataModule()->DBConn);
    RefreshBatches();
}

QString TPayBatchForm::CurrentBatch() const
{
    if (!Batches.Active() || Batches.IsEmpty()) return {};
    return Batches.FieldByName(QStringLiteral("PayBatch")).AsString().trimmed();
}

bool TPayBatchForm::submitted() const
{
    return Batches.Active() && !Batches.IsEmpty() && Batches.FieldByName(QStringLiteral("Submitted")).AsInteger() > 0;
}

void TPayBatchForm::RefreshBatches(const QString& keep)
{
    // A batch number alone, else each condition given; the last day whole.
    QString condition;
    bills::SqlArgs params;
    const auto add = [&](const QString& text, const QString& name, const Variant& value) {
        condition += QStringLiteral(" AND ") + text;
        params.emplace_back(name, value);
    };
    if (!QPayBatch->text().trimmed().isEmpty()) add(QStringLiteral("B.PayBatch = :PayBatch"), QStringLiteral("PayBatch"), Variant(QPayBatch->text().trimmed()));
    else {
        if (!QComNo->Value().isEmpty()) add(QStringLiteral("A.ComNo = :ComNo"), QStringLiteral("ComNo"), Variant(QComNo->Value()));
        if (!QAccount->Value().isEmpty()) add(QStringLiteral("B.AccountNo = :AccountNo"), QStringLiteral("AccountNo"), Variant(QAccount->Value()));
        if (!qDateFrom->isEmpty()) add(QStringLiteral("B.PayTime >= :FromDt"), QStringLiteral("FromDt"), Variant(DateTime::fromQDate(qDateFrom->date())));
        if (!qDateTo->isEmpty()) add(QStringLiteral("B.PayTime < :ToDt"), QStringLiteral("ToDt"), Variant(DateTime::fromQDate(qDateTo->date().addDays(1))));
        if (!QHandleEmp->Value().isEmpty()) add(QStringLiteral("B.HandleEmpNo = :HandleEmpNo"), QStringLiteral("HandleEmpNo"), Variant(QHandleEmp->Value()));
    }
    Batches.Close();
    Batches.SetConnection(&DataModule()->DBConn);
    condition += BatchFilter();
    // An expense or wage batch pays one payment, named in the list; any batch shows what its bills come to.
    const QString payment = m_layout == PayFileLayout::Supplier
                                ? QString()
                                : QStringLiteral("(SELECT MIN(R.PayBN) FROM TCB012 R WHERE R.BlKindNo = B.BlKindNo AND R.PayBatch = B.PayBatch) AS PayBN, ");
    Batches.SetCommandText(QStringLiteral("SELECT B.PayBatch, C.ComNm, ") + payment +
                           QStringLiteral("(SELECT SUM(COALESCE(P.SquareSum, T.SquareSum)) FROM TCB012 R "
                                          "LEFT OUTER JOIN TCB002 P ON P.PayBN = R.PayBN AND P.BlKindNo = R.PayBlKindNo "
                                          "LEFT OUTER JOIN TCB007 T ON T.ConvAccountBlNo = R.PayBN AND T.BlKindNo = R.PayBlKindNo "
                                          "WHERE R.BlKindNo = B.BlKindNo AND R.PayBatch = B.PayBatch) AS SquareSum, "
                                          "B.AccountNo, A.AccountName, B.PayTime, B.PBatchFileTime, B.HandleEmpNo, E.EmpNm, B.Memo, "
                                          "(SELECT COUNT(*) FROM TCB012 R WHERE R.BlKindNo = B.BlKindNo AND R.PayBatch = B.PayBatch "
                                          "AND COALESCE(R.PaymentState, '') <> '') AS Submitted "
                                          "FROM TCB011 B LEFT OUTER JOIN TAC009 A ON A.AccountNo = B.AccountNo "
                                          "LEFT OUTER JOIN TAF022 C ON C.ComNo = A.ComNo LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.HandleEmpNo "
                                          "WHERE B.BlKindNo = :Kind") +
                           condition + QStringLiteral(" ORDER BY B.PayBatch"));
    Batches.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(Variant(m_rule->BatchKind()));
    for (const auto& [name, value] : params) Batches.Parameters().ParamByName(name).SetValue(value);
    Batches.Open();
    SetDisplayLabels(Batches, QStringLiteral("TCB011"));
    Batches.FieldByName(QStringLiteral("Submitted")).SetVisible(false);
    for (const auto& [field, label] : {std::pair{"AccountName", "账户名称"}, {"ComNm", "公司"}, {"EmpNm", "操作员"}, {"SquareSum", "金额"}})
        Batches.FieldByName(QString::fromLatin1(field)).SetDisplayLabel(QString::fromUtf8(label));
    Batches.FieldByName(QStringLiteral("SquareSum")).SetDisplayFormat(QStringLiteral("#,##0.00"));
    for (const char* hidden : {"AccountNo", "HandleEmpNo"}) Batches.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
    if (Batches.FindField(QStringLiteral("PayBN"))) Batches.FieldByName(QStringLiteral("PayBN")).SetDisplayLabel(QStringLiteral("付款单号"));
    m_batches->Columns().RebuildFromFields(Batches);
    if (!keep.isEmpty()) Batches.Locate(QStringLiteral("PayBatch"), Variant(keep));
    refreshDetails();
}

void TPayBatchForm::refreshDetails()
{
    Details.Close();
    Details.SetConnection(&DataModule()->DBConn);
    // An expense batch pays the employees' payments merged into its payment: those are its lines, each naming its bill.
    if (m_layout == PayFileLayout::Expense)
        Details.SetCommandText(QStringLiteral("SELECT R.PayBN, R.PayBlKindNo, P.PayBN AS OriBlNo, P.SquareManNo, P.SquareSum, P.BlProcStateNo, R.PaymentState, "
                                              "R.ExtendableMessage FROM TCB012 R INNER JOIN TCB002 P ON P.UniteSplitBlNo = R.PayBN AND P.BlKindNo = 'TCB002_2' "
                                              "WHERE R.BlKindNo = :Kind AND R.PayBatch = :Batch ORDER BY R.ID, P.PayBN"));
    else
        Details.SetCommandText(QStringLiteral("SELECT R.PayBN, R.PayBlKindNo, P.SquareManNo, P.SquareSum, P.BlProcStateNo, R.PaymentState, R.ExtendableMessage "
                                              "FROM TCB012 R LEFT OUTER JOIN TCB002 P ON P.PayBN = R.PayBN AND P.BlKindNo = R.PayBlKindNo "
                                              "WHERE R.BlKindNo = :Kind AND R.PayBatch = :Batch ORDER BY R.ID"));
    Details.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(Variant(m_rule ? m_rule->BatchKind() : QString()));
    Details.Parameters().ParamByName(QStringLiteral("Batch")).SetValue(Variant(CurrentBatch()));
    Details.Open();
    SetDisplayLabels(Details, QStringLiteral("TCB012"));
    for (const auto& [field, label] : {std::pair{"SquareManNo", "收款单位"}, {"SquareSum", "付款金额"}, {"BlProcStateNo", "付款单状态"}})
        Details.FieldByName(QString::fromLatin1(field)).SetDisplayLabel(QString::fromUtf8(label));
    if (m_layout == PayFileLayout::Expense) {
        Details.FieldByName(QStringLiteral("OriBlNo")).SetDisplayLabel(QStringLiteral("原付款单号"));
        Details.FieldByName(QStringLiteral("PayBN")).SetVisible(false);
    }
    Details.FieldByName(QStringLiteral("SquareSum")).SetDisplayFormat(QStringLiteral("#,##0.00"));
    m_details->Columns().RebuildFromFields(Details);
    if (TColumn* sum = m_details->Columns().FindColumnByField(QStringLiteral("SquareSum"))) sum->SetFooterValueType(fvtSum);
    if (m_details->Columns().Count() > 0) {
        m_details->Columns()[0].SetFooterValueType(fvtStaticText);
        m_details->Columns()[0].SetFooterText(QStringLiteral("合计"));
    }
    DetailCount->setText(QStringLiteral("付款明细记录: %1 条").arg(Details.RecordCount()));
    BatchActions->UpdateActions();
}

void TPayBatchForm::run(const std::function<void()>& work, const QString& done)
{
    const QString batch = CurrentBatch();
    if (batch.isEmpty()) return;
    try {
        work();
        if (!done.isEmpty()) ShowMessage(done);
    } catch (const Exception& e) {
        ShowMessage(e.message());
    }
    RefreshBatches(batch);
}

void TPayBatchForm::appendBatch()
{
    std::unique_ptr<TPayBillPicker> made;
    if (m_layout == PayFileLayout::Expense) made = std::make_unique<TTCB002Form_CreatePayFile_YG>(this);
    else if (m_layout == PayFileLayout::Wage) made = std::make_unique<TTCB002Form_CreatePayFile_GZ>(this);
    else made = std::make_unique<TTCB002Form_CreatePayFile>(this);
    TPayBillPicker& picker = *made;
    picker.setDataModule(DataModule());
    picker.LimitObjectNo = ObjectNo;
    if (RunPicker(picker) != mrOk) return;
    const std::vector<BatchBill> chosen = picker.Chosen();
    if (chosen.empty()) {
        ShowMessage(QStringLiteral("请选择付款单！"));
        return;
    }
    QString batch;
    try {
        batch = m_rule->SaveBatch(chosen, picker.ChosenAccount(), {}, picker.MergePayee());
    } catch (const Exception& e) {
        ShowMessage(e.message());
    }
    RefreshBatches(batch);
}

void TPayBatchForm::writeFile()
{
    TADOConnection& connection = DataModule()->DBConn;
    const QString batch = CurrentBatch();
    const PayFileLines lines = LoadPayFileLines(connection, m_rule->BatchKind(), batch);
    const std::vector<PayFileRow>& rows = lines.rows;
    // The bank's batch client takes only batches paid from its own accounts to payees of a known bank.
    if (const int check = CheckPayFileBankKinds(rows); check != 3) {
        MessageBox(this, GetPhrase(Variant(check == 2 ? 7647 : 7649)) + QStringLiteral("\r\n") + GetPhrase(Variant(7648)), GetPhrase(Variant(7008)),
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    const QString extension = PayFileExtension(lines.layout);
    const QString suggested = SuggestedPayFileName(Batches.FieldByName(QStringLiteral("AccountName")).AsString().trimmed(), batch, lines.layout);
    QString path;
    for (;;) {
        path = ChooseSavePath(suggested, extension + QStringLiteral("|*") + extension);
        if (path.isEmpty()) return;
        if (!AsksBeforeOverwrite || !QFileInfo::exists(path) ||
            MessageBox(this, QStringLiteral("该文件夹已经存在同名的文件，是否要覆盖？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) == IDYES)
            break;
    }
    WritePayFile(path, rows, lines.layout, LoadPayFilePlaces(connection), BusinessClock::currentDate());
    if (StampsFileTime) m_rule->StampFileTime(batch);
    ShowMessage(QStringLiteral("支付文件已生成！"));
}

TTCB011Form::TTCB011Form(QWidget* parent)
    : TPayBatchForm(QStringLiteral("TTCB011Form"), QStringLiteral("批量付款文件管理"), &make<TTCB011Rule>, PayFileLayout::Supplier, parent)
{
    TAction* manage = BatchActions->addAction(QStringLiteral("ActFileManage"), QStringLiteral("文件管理"));
    auto* b = new TToolButton(ClientArea());
    b->setDefaultAction(manage);
    if (auto* row = qobject_cast<QBoxLayout*>(ClientArea()->layout()->itemAt(0)->layout())) row->insertWidget(row->count() - 1, b);
    manage->OnExecute = [this](TAction*) {
        if (!Manage) {
            Manage = new TTCB011Form_CreatePayFileManage(this);
            Manage->setWindowFlag(Qt::Window);
            Manage->setAttribute(Qt::WA_DeleteOnClose);
            Manage->setDataModule(DataModule());
            Manage->Initialize();
        }
        Manage->show();
        Manage->raise();
    };
}

TTCB011Form_CreatePayFileManage::TTCB011Form_CreatePayFileManage(QWidget* parent)
    : TPayBatchForm(QStringLiteral("TTCB011Form_CreatePayFileManage"), QStringLiteral("批量付款文件管理"), &make<TTCB011Rule>, PayFileLayout::Supplier,
                    parent)
{
    AsksBeforeOverwrite = true;
    StampsFileTime = true;
    auto* kinds = new QGroupBox(ClientArea());
    kinds->setObjectName(QStringLiteral("RadioGroup1"));
    auto* row = new QHBoxLayout(kinds);
    row->setContentsMargins(4, 0, 4, 0);
    for (auto [button, name, caption] : {std::tuple{&AllBatches, "rbAll", "全部"}, {&Written, "rbWritten", "已生成"}, {&NotWritten, "rbNotWritten", "未生成"}}) {
        *button = new QRadioButton(QString::fromUtf8(caption), kinds);
        (*button)->setObjectName(QString::fromLatin1(name));
        row->addWidget(*button);
        connect(*button, &QRadioButton::clicked, this, [this] { RefreshBatches(CurrentBatch()); });
    }
    AllBatches->setChecked(true);
    auto* column = qobject_cast<QVBoxLayout*>(ClientArea()->layout());
    column->insertWidget(2, kinds);
    Totals = new QLabel(ClientArea());
    Totals->setObjectName(QStringLiteral("Totals"));
    column->addWidget(Totals);
    // The totals follow the batch's bills as they are read.
    Details.AfterOpen.add([this](TDataSet& details) {
        Currency sum;
        for (details.First(); !details.Eof(); details.Next()) sum += details.FieldByName(QStringLiteral("SquareSum")).AsCurrency();
        details.First();
        Totals->setText(QStringLiteral("记录数：%1    合计金额：%2").arg(details.RecordCount()).arg(QLocale(QLocale::English).toString(sum.toDouble(), 'f', 2)));
    });
}

QString TTCB011Form_CreatePayFileManage::BatchFilter() const
{
    if (Written && Written->isChecked()) return QStringLiteral(" AND B.PBatchFileTime IS NOT NULL");
    if (NotWritten && NotWritten->isChecked()) return QStringLiteral(" AND B.PBatchFileTime IS NULL");
    return {};
}

TTCB011_2Form::TTCB011_2Form(QWidget* parent)
    : TPayBatchForm(QStringLiteral("TTCB011_2Form"), QStringLiteral("批量付款文件管理"), &make<TTCB011_2Rule>, PayFileLayout::Expense, parent)
{
}

TTCB011_2WageForm::TTCB011_2WageForm(QWidget* parent)
    : TPayBatchForm(QStringLiteral("TTCB011_2WageForm"), QStringLiteral("批量付款文件管理"), &make<TTCB011_2GZRule>, PayFileLayout::Wage, parent)
{
}

} // namespace orvia::modules::bank
