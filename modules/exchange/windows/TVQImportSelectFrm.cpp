/*
 * Lets the user query an outside database for records of one kind and choose which to import.
 * Execute opens the query pop-up first; its OK button runs Query, and the list window follows only
 * if that worked. The constructor turns the kind's conditions into controls and notes each in
 * m_terms, which BuildFilter walks to make the outside filter. Query reads the rows, drops those
 * already taken over and ties ViewDataSet to the grid and to m_select. Confirm asks once more
 * before closing, and GetSelectedKeys gives the chosen keys.
 */
#include "modules/exchange/windows/TVQImportSelectFrm.h"

#include "modules/exchange/windows/CheckedRows.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "framework/forms/query/TFilterBuilder.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/GridSelect.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvia::modules::exchange {

namespace {

// Stands for "no date". It is also the editors' minimum, so a date of this value is never a
// condition.
const QDate NoDate(1900, 1, 1);
// One name ties three places together: the calculated column FillCheckedRows makes, the visibility
// test in Query and the tick column TGridSelect works on.
const QString Check = QStringLiteral("SelectMark");

QDateEdit* dateEdit(QWidget* parent, const char* name)
{
    auto* e = new QDateEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    e->setMinimumDate(NoDate);
    // Qt shows this text in place of the minimum date, so an untouched editor looks blank. It is a
    // space because an empty text would switch the feature off.
    e->setSpecialValueText(QStringLiteral(" "));
    e->setCalendarPopup(true);
    e->setDate(NoDate);
    return e;
}

// Gives an invalid date for a blank editor, a null pointer or another sort of widget, so callers
// need only test isValid.
QDate dateOf(QWidget* w)
{
    auto* e = qobject_cast<QDateEdit*>(w);
    return e && e->date() != NoDate ? e->date() : QDate();
}

// The titles the lists show where the data dictionary has none for the column.
QString columnTitle(const QString& field)
{
    static const std::pair<const char*, const char16_t*> titles[] = {
        {"BlNo", u"单据号"},        {"ComNm", u"公司"},           {"DeptNm", u"部门"},         {"EmpNm", u"业务员"},
        {"CAUnitNm", u"往来单位"},  {"OperationDt", u"业务日期"}, {"RecManNm", u"制单人"},     {"memo", u"备注"},
        {"UnTxSum", u"不含税金额"}, {"Tax", u"税额"},             {"GathBN", u"收款单号"},     {"PayBN", u"付款单号"},
        {"SquareDt", u"结算日期"},  {"SquareManTypeNo", u"单位类型"}, {"SquareManNm", u"结算单位"}, {"SquareSum", u"结算金额"},
        {"GathPayTypeNo", u"收付款方式"}, {"TypeName", u"资金收付类型"}, {"BankSquareNo", u"银行结算号"}, {"BudgetBlNo", u"预算单号"},
        {"ContractNo", u"合同号"},  {"ProjNm", u"项目"},          {"ProjNo", u"项目编号"},     {"ProjName", u"项目名称"},
        {"ParentProjNm", u"上级项目"}, {"ProjDescr", u"项目描述"}, {"DeptNo", u"部门编号"},    {"DeptCode", u"部门简称"},
        {"UpDeptNm", u"上级部门"},  {"TypeNo", u"类型编号"},      {"TypeCode", u"类型简称"},   {"ParentName", u"上级类型"},
        {"NoPath", u"编号路径"},    {"NamePath", u"名称路径"}};
    // Case is ignored. A name not listed gives an empty text, which Query takes as leaving the
    // field's label alone.
    for (const auto& [name, title] : titles)
        if (field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return QString::fromUtf16(title);
    return {};
}

} // namespace

TVQImportSelectFrm::TVQImportSelectFrm(const ImportSelectKind& kind, TvqDM* dm, QWidget* parent)
    : TvqRootForm(parent), m_kind(kind), m_dm(dm)
{
    setObjectName(QStringLiteral("VQImportSelectFrm"));
    setDataModule(dm);
    setCaption(QString::fromUtf8(kind.caption));
    resize(820, 520);
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    layout->addLayout(tools);
    ToolButtonQuery = new QPushButton(QStringLiteral("查询"), this);
    ToolButtonQuery->setObjectName(QStringLiteral("ToolButtonQuery"));
    ToolButton1 = new QPushButton(QStringLiteral("过滤"), this);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    tools->addWidget(ToolButtonQuery);
    tools->addWidget(ToolButton1);
    tools->addStretch(1);
    connect(ToolButtonQuery, &QPushButton::clicked, this, [this] { ActQuery(); });
    connect(ToolButton1, &QPushButton::clicked, this, [this] { ActFilterSet(); });
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    layout->addWidget(Panel1);
    // Stays hidden until a filter builder has fields to show on it.
    Panel1->hide();

    // The query pop-up's panel: the origin, then the kind's conditions.
    QueryPanel = new QWidget(this);
    QueryPanel->setObjectName(QStringLiteral("QueryPanel"));
    QueryPanel->resize(457, 305);
    // Built as a hidden child of this form; ActQuery moves it into the pop-up the first time a
    // query is made.
    QueryPanel->hide();
    auto* queryLayout = new QVBoxLayout(QueryPanel);
    auto* query = new QGridLayout;
    queryLayout->addLayout(query);
    query->addWidget(new QLabel(QStringLiteral("服务器名:"), QueryPanel), 0, 0);
    vqLookUpComboBoxServer = new TvqLookUpComboBox2(QueryPanel);
    vqLookUpComboBoxServer->setObjectName(QStringLiteral("vqLookUpComboBoxServer"));
    vqLookUpComboBoxServer->setDispatchCode(QStringLiteral("TAF340"));
    vqLookUpComboBoxServer->setDisplayNullText(TvqLookUpComboBox2::AllText);
    query->addWidget(vqLookUpComboBoxServer, 0, 1);
    query->addWidget(new QLabel(QStringLiteral("数据库:"), QueryPanel), 0, 2);
    vqLookUpComboBoxDB = new TvqLookUpComboBox2(QueryPanel);
    vqLookUpComboBoxDB->setObjectName(QStringLiteral("vqLookUpComboBoxDB"));
    vqLookUpComboBoxDB->setDispatchCode(QStringLiteral("TAF340_1"));
    vqLookUpComboBoxDB->setDisplayNullText(TvqLookUpComboBox2::AllText);
    query->addWidget(vqLookUpComboBoxDB, 0, 3);
    connect(vqLookUpComboBoxServer, &TvqLookUpComboBox2::VQOnChange, this, [this] { filterDatabases(); });

    switch (kind.conditions) {
    case ImportSelectKind::Goods:
        addCombo(query, "公司:", "QComNo", "TAF022", "ComNm");
        addCombo(query, "部门:", "QDeptNo", "TAF066", "DeptNm");
        addCombo(query, "业务员:", "QEmpNo", "TAF074", "EmpNm");
        // The dispatch code picks both the label and the list: TAF071_2 is labelled as the
        // customer, the others as the supplier.
        addCombo(query, QString::fromLatin1(kind.party) == u"TAF071_2" ? "客户:" : "供应商:", "QCAUnitNo", kind.party, "CAUnitNm");
        addDates(query, "业务日期:", "QdtFrom", "QdtTo", "OperationDt", false);
        break;
    // The sixth character of the kind code decides: TCB001_2 has '1' there and is a receipt,
    // TCB002_1 has '2' and is a payment. A new cash kind must keep to that pattern.
    case ImportSelectKind::Cash: {
        // Receipts name the paying party, payments the party paid.
        const bool receipts = kind.kind[5] == '1';
        addCombo(query, receipts ? "收款单位:" : "付款单位:", "QComNo", "TAF022", "ComNm");
        const int row = query->rowCount();
        query->addWidget(new QLabel(QString::fromUtf8(receipts ? "付款单位类型:" : "收款单位类型:"), QueryPanel), row, 0);
        // Not entered in m_terms: the type only narrows the party list and adds no condition of
        // its own to the outside query.
        m_partyType = new QComboBox(QueryPanel);
        m_partyType->setObjectName(QStringLiteral("QSquareManTypeNo"));
        m_partyType->addItem(QStringLiteral("外部单位"), QStringLiteral("WLDW"));
        m_partyType->addItem(QStringLiteral("员工"), QStringLiteral("YG"));
        m_partyType->addItem(QStringLiteral("公司"), QStringLiteral("GS"));
        query->addWidget(m_partyType, row, 1);
        const char* partyName = receipts ? "QSquareManNo" : "QSquareMan";
        addCombo(query, receipts ? "付款单位:" : "收款单位:", partyName, "VAF120", "SquareManNm");
        if (auto* party = qobject_cast<TvqLookUpComboBox2*>(Control(QString::fromLatin1(partyName)))) {
            // The parties of the chosen type only; a new type clears the party.
            auto typeChanged = [this, party] {
                party->setFilter(QStringLiteral("SquareManTypeNo= ") + sql::quotedLiteral(m_partyType->currentData().toString()));
                party->setFiltered(true);
                party->SetValue(QString());
            };
            connect(m_partyType, &QComboBox::currentIndexChanged, this, typeChanged);
            // Called once by hand, because the items were added before the signal was connected
            // and the first type would otherwise not filter the list.
            typeChanged();
        }
        if (receipts) addDates(query, "收款日期:", "SquareStartDtFrom", "SquareStartDtTo", "SquareDt", false);
        else addDates(query, "付款日期:", "QdtFrom", "QdtTo", "SquareDt", false);
        addCombo(query, "业务部门:", "QDeptNo", "TAF066", "DeptNm");
        addCombo(query, "业务员:", "QEmpNo", "TAF074", "EmpNm");
        addText(query, "合同号:", "QContractNo", "ContractNo", "like");
        addCombo(query, "项目名称:", receipts ? "QProjNo" : "QProjNm", "TAF081", "ProjNm");
        break;
    }
    case ImportSelectKind::Projects:
        addText(query, "项目名称:", "ProjName", "ProjName", "like");
        // The true at the end makes the upper bound reach to the end of its day.
        addDates(query, "开始日期:", "StartDtFrom", "StartDtTo", "StartDt", true);
        addDates(query, "结束日期:", "EndDtFrom", "EndDtTo", "EndDt", true);
        addCombo(query, "完结人:", "QEndManNo", "TAF074", "EndManNo");
        addCombo(query, "登记人:", "RegManNo", "TAF074", "RegManNo");
        addDates(query, "登记日期:", "RegTimeFrom", "RegTimeTo", "RegTime", true);
        break;
    case ImportSelectKind::Codes: {
        const QStringList columns = QString::fromLatin1(kind.codeColumns).split(u',');
        const bool dept = columns.value(0) == u"DeptNo";
        // The column is left empty for now and filled in below from the kind's own list.
        addText(query, dept ? "部门编码:" : "资金收付类型编码:", "edtNo", "", "=");
        addText(query, dept ? "部门名称:" : "资金收付类型名称:", "edtName", "", "like");
        addText(query, dept ? "部门简称:" : "资金收付类型简称:", "edtCode", "", "like");
        // The three edits are the first terms added, so term i takes column i: for departments
        // edtNo gets DeptNo, edtName DeptNm and edtCode DeptCode. A term whose column stays empty
        // is passed over by BuildFilter.
        for (int i = 0; i < 3 && i < columns.size(); ++i) m_terms[size_t(i)].column = columns[i];
        break;
    }
    }
    queryLayout->addStretch(1);
    auto* queryButtons = new QHBoxLayout;
    queryButtons->setObjectName(QStringLiteral("QueryButtomPanel"));
    queryButtons->addStretch(1);
    btnQueryCancel = new QPushButton(QStringLiteral("取消"), QueryPanel);
    btnQueryCancel->setObjectName(QStringLiteral("btnQueryCancel"));
    btnQueryOK = new QPushButton(QStringLiteral("确定"), QueryPanel);
    btnQueryOK->setObjectName(QStringLiteral("btnQueryOK"));
    btnQueryOK->setDefault(true);
    queryButtons->addWidget(btnQueryCancel);
    queryButtons->addWidget(btnQueryOK);
    queryLayout->addLayout(queryButtons);
    connect(btnQueryOK, &QPushButton::clicked, this, [this] { ActQueryOK(); });
    connect(btnQueryCancel, &QPushButton::clicked, this, [this] {
        // The pop-up exists only after the first ActQuery, hence the test.
        if (m_popup) m_popup->setModalResult(mrCancel);
    });

    CheckAll = new QCheckBox(QStringLiteral("全选"), this);
    CheckAll->setObjectName(QStringLiteral("CheckAll"));
    layout->addWidget(CheckAll);
    connect(CheckAll, &QCheckBox::toggled, this, [this](bool on) { CheckAllRows(on); });
    gridResult = new TDBGrid(this);
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->SetReadOnly(true);
    gridResult->SetRowSelect(true);
    layout->addWidget(gridResult, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("ButtomPanel"));
    buttons->addStretch(1);
    btnActionImport = new QPushButton(QStringLiteral("确定"), this);
    btnActionImport->setObjectName(QStringLiteral("btnActionImport"));
    btnActionCancel = new QPushButton(QStringLiteral("取消"), this);
    btnActionCancel->setObjectName(QStringLiteral("btnActionCancel"));
    buttons->addWidget(btnActionImport);
    buttons->addWidget(btnActionCancel);
    layout->addLayout(buttons);
    connect(btnActionImport, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(btnActionCancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

TVQImportSelectFrm::~TVQImportSelectFrm()
{
    // The choice and the filter bar watch the grid and its dataset: they go first.
    m_select.reset();
    delete m_filter.data();
    // The grid is a child widget and is deleted later, by the QWidget destructor, so it must not
    // still point at ViewDataSet.
    gridResult->SetDataSet(nullptr);
}

// The search goes through all levels, so the query controls are still found after their panel has
// moved into the pop-up, itself a child of this form.
QWidget* TVQImportSelectFrm::Control(const QString& name) const { return findChild<QWidget*>(name); }

// `dispatch` names the code table the entries come from, `column` the column of the outside view
// they are matched with. The origin combos fill row 0, so rowCount gives 1 for the first
// condition, and each further one goes below.
void TVQImportSelectFrm::addCombo(QGridLayout* grid, const char* label, const char* name, const char* dispatch, const char* column)
{
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(QString::fromUtf8(label), QueryPanel), row, 0);
    auto* combo = new TvqLookUpComboBox2(QueryPanel);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setDispatchCode(QString::fromLatin1(dispatch));
    grid->addWidget(combo, row, 1, 1, 3);
    m_terms.push_back({combo, nullptr, QString::fromLatin1(column), QStringLiteral("in")});
}

// Both editors go into one term, the start as its control and the end as its second, so
// BuildFilter can compare them with each other.
void TVQImportSelectFrm::addDates(QGridLayout* grid, const char* label, const char* from, const char* to, const char* column, bool dayEnd)
{
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(QString::fromUtf8(label), QueryPanel), row, 0);
    QDateEdit* a = dateEdit(QueryPanel, from);
    QDateEdit* b = dateEdit(QueryPanel, to);
    grid->addWidget(a, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("至"), QueryPanel), row, 2);
    grid->addWidget(b, row, 3);
    m_terms.push_back({a, b, QString::fromLatin1(column), QStringLiteral("range"), dayEnd});
}

// `op` is "like" for a match anywhere in the text; another value makes BuildFilter test for
// equality.
void TVQImportSelectFrm::addText(QGridLayout* grid, const char* label, const char* name, const char* column, const char* op)
{
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(QString::fromUtf8(label), QueryPanel), row, 0);
    auto* edit = new QLineEdit(QueryPanel);
    edit->setObjectName(QString::fromLatin1(name));
    grid->addWidget(edit, row, 1, 1, 3);
    m_terms.push_back({edit, nullptr, QString::fromLatin1(column), QString::fromLatin1(op)});
}

void TVQImportSelectFrm::filterDatabases()
{
    // The databases of the chosen server only.
    vqLookUpComboBoxDB->setFilter(QStringLiteral("DataOriginServiceName = ") + sql::quotedLiteral(ServerName()));
    vqLookUpComboBoxDB->setFiltered(true);
}

// The database entry's key is the origin number itself; the server combo only narrows the list of
// databases.
QString TVQImportSelectFrm::OriginNo() const { return vqLookUpComboBoxDB->Value(); }

// With nothing chosen the list of names is empty and value(0) gives an empty text, which
// ActQueryOK tests for.
QString TVQImportSelectFrm::ServerName() const { return ChosenNames(vqLookUpComboBoxServer).value(0); }

QString TVQImportSelectFrm::DatabaseName() const { return ChosenNames(vqLookUpComboBoxDB).value(0); }

// The server is set first, then the database list is narrowed to it, and only then is the database
// chosen from that list.
void TVQImportSelectFrm::SelectOrigin(const QString& originNo)
{
    if (originNo.isEmpty() || !m_dm) return;
    auto rows = bills::openRows(m_dm->DBConn, QStringLiteral("SELECT DataOriginServiceName FROM TAF340 WHERE DataOriginNo = :No"),
                                {{QStringLiteral("No"), originNo}});
    // An unknown number leaves both combos as they were.
    if (rows->IsEmpty()) return;
    // A server's entry is known by its name (its number is that of one of its origins).
    const QString server = rows->Fields(0).AsString().trimmed();
    if (TDataSet* servers = vqLookUpComboBoxServer->GetLookupDataSet();
        servers && servers->Locate(QStringLiteral("Name"), Variant(server)))
        vqLookUpComboBoxServer->SetValue(servers->FieldByName(QStringLiteral("ID")).AsString().trimmed());
    // Called directly, so the list is narrowed even when the server combo did not change and sent
    // no signal.
    filterDatabases();
    vqLookUpComboBoxDB->SetValue(originNo);
}

// True only if the chosen origin has the kind's view. Without an origin or a data module it fails
// silently; a missing view or a failed read is reported to the user here, so callers just stop.
bool TVQImportSelectFrm::CheckInterfaceView()
{
    const QString origin = OriginNo();
    if (origin.isEmpty() || !m_dm) return false;
    try {
        if (HasOutsideView(m_dm->DBConn, origin, QString::fromLatin1(m_kind.kind), QString::fromLatin1(m_kind.view))) return true;
        MessageBox(this, QStringLiteral("来源账套") + DatabaseName() + QStringLiteral("不存在接口视图，不能进行数据导入！"), captionHint(),
                   MB_OK | MB_ICONINFORMATION);
    } catch (const std::exception& e) {
        // The reason the origin cannot be read (a missing driver, say) is the user's to see.
        ShowMessage(QString::fromUtf8(e.what()));
    }
    return false;
}

// True means the pop-up ended with mrOk, which ActQueryOK sets only after Query has filled the
// list.
bool TVQImportSelectFrm::ActQuery()
{
    if (!m_dm) return false;
    const QString kind = QString::fromLatin1(m_kind.kind);
    // Made once and kept, so the conditions typed for one query are still there for the next.
    if (!m_popup) {
        m_popup = new TvqRootForm(this);
        m_popup->setWindowFlag(Qt::Dialog);
        m_popup->setObjectName(QStringLiteral("QueryPopup"));
        m_popup->setDataModule(m_dm);
        m_popup->setCaption(QStringLiteral("导入") + m_dm->GetBillKindName(kind) + QStringLiteral("查询"));
        m_popup->resize(QueryPanel->width(), QueryPanel->height());
        auto* layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(0, 0, 0, 0);
        QueryPanel->setParent(m_popup);
        layout->addWidget(QueryPanel);
        // Needed because the panel was hidden when built, and setParent hides a widget as well.
        QueryPanel->show();
    }
    const QString origin = GetKindOrigin(m_dm->DBConn, kind);
    if (origin.isEmpty()) {
        // No origin for the kind: the origins' settings are offered.
        if (MessageBox(this, GetPhrase(6105), captionHint(), MB_YESNO | MB_ICONQUESTION) == IDYES)
            RunActionByName(QStringLiteral("TAF340"), QStringLiteral("连接设置"));
        // False even if the settings were opened: the user has to start the query again once an
        // origin is linked.
        return false;
    }
    SelectOrigin(origin);
    if (!CheckInterfaceView()) return false;
    // The kind's link fixes the origin.
    vqLookUpComboBoxServer->setEnabled(false);
    vqLookUpComboBoxDB->setEnabled(false);
    btnQueryOK->setFocus();
    const int result = runQueryPopup ? runQueryPopup(*m_popup) : m_popup->ShowModal();
    return result == mrOk;
}

bool TVQImportSelectFrm::ActQueryOK()
{
    if (ServerName().isEmpty()) {
        MessageBox(this, QStringLiteral("服务器不能为空，请选择服务器！"), captionHint(), MB_OKCANCEL | MB_ICONINFORMATION);
        return false;
    }
    if (OriginNo().isEmpty()) {
        MessageBox(this, QStringLiteral("数据库不能为空，请选择数据库！"), captionHint(), MB_OKCANCEL | MB_ICONINFORMATION);
        return false;
    }
    // A failed query leaves the pop-up open, so the conditions can be changed and tried again.
    if (!Query()) return false;
    if (m_popup) m_popup->setModalResult(mrOk);
    return true;
}

// The list window is never run without a query behind it: when the first query is given up, the
// whole choice counts as cancelled.
int TVQImportSelectFrm::Execute()
{
    if (!ActQuery()) {
        setModalResult(mrCancel);
        return mrCancel;
    }
    return runModal ? runModal(*this) : ShowModal();
}

// Conditions left blank add nothing to the filter. False means a range was refused and the user
// has been told, so the caller must not query.
bool TVQImportSelectFrm::BuildFilter(OutsideFilter& filter)
{
    // Zero is a real mark, so the test is for not negative: TCB001_1 asks for BankMark 0, TCB001_2
    // for 1, and -1 adds no term.
    if (m_kind.bankMark >= 0) filter.Equals(QStringLiteral("BankMark"), m_kind.bankMark);
    for (const Term& t : m_terms) {
        if (t.column.isEmpty()) continue;
        if (auto* combo = qobject_cast<TvqLookUpComboBox2*>(t.control)) {
            // Projects name their people by number; the others match by the chosen entries' names.
            const bool byKey = m_kind.conditions == ImportSelectKind::Projects;
            QStringList values = byKey ? combo->ChosenKeys() : ChosenNames(combo);
            // The same fallback as in ChosenNames, for a combo that holds a value but no chosen
            // keys.
            if (byKey && values.isEmpty() && !combo->Value().isEmpty()) values << combo->Value();
            if (!values.isEmpty()) filter.In(t.column, values);
        } else if (auto* edit = qobject_cast<QLineEdit*>(t.control)) {
            const QString typed = edit->text().trimmed();
            if (typed.isEmpty()) continue;
            if (t.op == u"like") {
                QString escaped = typed;
                // The backslash has to be doubled first, or those put before % and _ would be
                // doubled too. Typing 5%_a gives the pattern %5\%\_a%, which finds these
                // characters as typed.
                escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
                filter.Compare(t.column, QStringLiteral("like"), Variant(QString(u'%' + escaped + u'%')));
            } else {
                filter.Equals(t.column, Variant(typed));
            }
        } else if (t.op == u"range") {
            const QDate from = dateOf(t.control), to = dateOf(t.second);
            // Either end may be left open; the order is tested only when both are set.
            if (from.isValid() && to.isValid() && from > to && t.dayEnd) {
                ShowMessage(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
                return false;
            }
            if (from.isValid()) filter.Compare(t.column, QStringLiteral(">="), Variant(from.toString(QStringLiteral("yyyy-MM-dd"))));
            // With dayEnd the bound becomes 23:59:59 of that day, so a row stamped 15:20 on the
            // last day still matches. Without it the bare date is compared.
            if (to.isValid())
                filter.Compare(t.column, QStringLiteral("<="),
                               Variant(QString(to.toString(QStringLiteral("yyyy-MM-dd")) + (t.dayEnd ? QStringLiteral(" 23:59:59") : QString()))));
        }
    }
    return true;
}

// Reads this program's own database, not the outside one, and needs m_dm to be set. The keys are
// trimmed because FillCheckedRows compares them trimmed.
QStringList TVQImportSelectFrm::mappedKeys(const QString& originNo) const
{
    const QString sql = m_kind.baseData
                            ? QStringLiteral("SELECT ThirdpartyNo FROM TAF341 WHERE BasedKind = :Kind AND DataOriginNo = :Origin")
                            : QStringLiteral("SELECT ExteriorBlNo FROM TBC040 WHERE BlKindNo = :Kind AND DataOriginNo = :Origin");
    auto rows = bills::openRows(m_dm->DBConn, sql,
                                {{QStringLiteral("Kind"), QString::fromLatin1(m_kind.kind)}, {QStringLiteral("Origin"), originNo}});
    QStringList out;
    for (rows->First(); !rows->Eof(); rows->Next()) out << rows->Fields(0).AsString().trimmed();
    return out;
}

bool TVQImportSelectFrm::Query()
{
    const QString origin = OriginNo();
    if (origin.isEmpty()) {
        MessageBox(this, QStringLiteral("无法连接外部数据库！"), captionHint(), MB_OKCANCEL | MB_ICONINFORMATION);
        return false;
    }
    OutsideFilter filter;
    // The filter is built first, so a refused date range costs no check of the outside database.
    if (!BuildFilter(filter) || !CheckInterfaceView()) return false;
    const QString kind = QString::fromLatin1(m_kind.kind), view = QString::fromLatin1(m_kind.view);
    try {
        std::unique_ptr<TADOStoredProc> rows = OpenOutsideRows(m_dm->DBConn, origin, kind, view, filter);
        // The rows taken over from this origin for this kind are not offered again.
        const QStringList mapped = mappedKeys(origin);
        // The choice and the grid are detached before FillCheckedRows closes ViewDataSet and
        // removes its fields, since both work on those fields.
        m_select.reset();
        gridResult->SetDataSet(nullptr);
        const QString key = QString::fromLatin1(m_kind.keyField);
        FillCheckedRows(ViewDataSet, *rows, Check, key, QSet<QString>(mapped.begin(), mapped.end()));
        // Empty parts are skipped, so a kind that lists no columns gives an empty list here, and
        // that shows all of them.
        const QStringList visible = QString::fromLatin1(m_kind.visibleFields).split(u',', Qt::SkipEmptyParts);
        for (int i = 0; i < ViewDataSet.FieldCount(); ++i) {
            TField& f = ViewDataSet.Fields(i);
            const bool shown = visible.isEmpty() || f.FieldName() == Check ||
                               std::any_of(visible.begin(), visible.end(), [&](const QString& v) { return v.compare(f.FieldName(), Qt::CaseInsensitive) == 0; });
            f.SetVisible(shown);
            // Set before TranslateFields runs, so a title from the data dictionary can replace
            // this one.
            if (const QString label = columnTitle(f.FieldName()); !label.isEmpty()) f.SetDisplayLabel(label);
        }
        // Titles from the data dictionary of the kind's own view, where it has them.
        TDatasetTranslation(&ViewDataSet, 0).TranslateFields(QString::fromLatin1(m_kind.titles));
        // Bound again only when visibility and titles are settled. TGridSelect comes after it, as
        // it works on the grid and the tick column.
        gridResult->SetDataSet(&ViewDataSet);
        m_select = std::make_unique<TGridSelect>(gridResult, Check, key);
        m_select->Checkable = true;
        // The filter bar outlives a single query, so an existing one is refreshed for the new
        // rows.
        if (m_filter) m_filter->RefreshFilter();
        return true;
    } catch (const std::exception& e) {
        // The error ends as false, which keeps the pop-up open. If it came after the grid was
        // detached, m_select is null, a state CheckAllRows and GetSelectedKeys both allow for.
        ShowMessage(QString::fromUtf8(e.what()));
        return false;
    }
}

void TVQImportSelectFrm::CheckAllRows(bool on)
{
    // There is nothing to tick until a query has succeeded.
    if (!m_select) return;
    if (on) m_select->SelectAll();
    else m_select->UnselectAll();
}

QStringList TVQImportSelectFrm::GetSelectedKeys() const
{
    QStringList keys;
    if (m_select) m_select->GetSelectedList(keys);
    // With nothing ticked, the row the cursor is on counts as the choice; an empty list of keys
    // therefore means there are no rows.
    if (keys.isEmpty() && ViewDataSet.Active() && !ViewDataSet.IsEmpty())
        keys << ViewDataSet.FieldByName(QString::fromLatin1(m_kind.keyField)).AsString().trimmed();
    return keys;
}

bool TVQImportSelectFrm::Confirm()
{
    const QStringList keys = GetSelectedKeys();
    // Without keys, or when the question is declined, the window stays open and no result is set.
    if (keys.isEmpty()) return false;
    if (MessageBox(this,
                   QStringLiteral("是否从服务器（") + ServerName() + QStringLiteral("）中的数据库（") + DatabaseName() +
                       QStringLiteral("）导入以下记录：\n") + keys.join(u','),
                   captionHint(), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return false;
    setModalResult(mrOk);
    return true;
}

TFilterBuilder* TVQImportSelectFrm::FilterBuilder() const { return m_filter.data(); }

void TVQImportSelectFrm::makeFilterBuilder()
{
    // Built once, on first need, by FormShow or ActFilterSet. Execute queries before it shows the
    // window, so the grid normally has its columns by then.
    if (m_filter || !m_dm) return;
    // The kind is part of the name, as in TVQImportSelectFrm_TBC003, so each kind goes by a name
    // of its own.
    m_filter = new TFilterBuilder(QString::number(m_dm->LoginInfo.LoginID), &m_dm->DBConn, gridResult,
                                  QStringLiteral("TVQImportSelectFrm_") + QString::fromLatin1(m_kind.kind), this);
    m_filter->BuildOnPanel(Panel1, 0);
    Panel1->setVisible(!m_filter->FieldList().isEmpty());
    LoadContainerUI(Panel1);
}

void TVQImportSelectFrm::FormShow()
{
    TvqRootForm::FormShow();
    makeFilterBuilder();
}

void TVQImportSelectFrm::ActFilterSet()
{
    makeFilterBuilder();
    // Still null when there is no data module.
    if (!m_filter) return;
    // The controls of the panel are rebuilt: their look is forgotten before they go.
    ForgetContainerUI(Panel1);
    if (m_filter->ShowFilterSetDialog()) Panel1->setVisible(!m_filter->FieldList().isEmpty());
    // Runs whether or not the dialog was confirmed, because the look was forgotten before it
    // opened.
    LoadContainerUI(Panel1);
}

} // namespace orvia::modules::exchange
