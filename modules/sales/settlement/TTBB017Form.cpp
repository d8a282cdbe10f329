#include "modules/sales/settlement/TTBB017Form.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/forms/DepartmentStaff.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "framework/forms/TRule.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/TitlePanel.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

namespace orvia::modules::sales {

namespace {

const QString Kind = QStringLiteral("TBB017");

QString field(const char* name) { return QString::fromLatin1(name); }

QString textOf(const TDataSet& ds, const char* name)
{
    const TField* f = ds.FindField(field(name));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// Takes the control's row out of the panel's form rows (its caption hidden), to be laid out elsewhere.
void takeOutOfRows(QWidget& panel, QWidget* control)
{
    auto* rows = qobject_cast<QFormLayout*>(panel.layout());
    if (!rows) return;
    const QFormLayout::TakeRowResult taken = rows->takeRow(control);
    if (taken.labelItem && taken.labelItem->widget()) taken.labelItem->widget()->hide();
    delete taken.labelItem;
    delete taken.fieldItem;
}

const QString RangeRefusal = QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。");

class TTBB017Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;

protected:
    void BeforeSave() override
    {
        if (SaveMode != SaveModes::Delete)
            checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet,
                                        QStringLiteral("SquareKindNo,MovOutDeptNo, MovOutEmpNo, ExComNo, MovInDeptNo, MovInEmpNo, "
                                                       "ImComNo, AscrpYearMonth, ProfitMovSum, RecDt, RecManNo"));
        TDescribedRule::BeforeSave();
    }
    // Inside the batch: the data server keeps a bill of a closed month as it is.
    void AfterAppendPost() override { queueClosedMonthCheck(); }
    void AfterEditPost() override { queueClosedMonthCheck(); }
    void BeforeDeleteBill() override
    {
        queueClosedMonthCheck();
        TDescribedRule::BeforeDeleteBill();
    }

private:
    void queueClosedMonthCheck()
    {
        const QString number = GetBillNo().toStringOr(QString()).trimmed();
        if (number.isEmpty()) return;
        bills::callProcedure(*Connection(), QStringLiteral("CheckClosedMonth;1"),
                             {{QStringLiteral("@BlKindNo"), Variant(Kind)}, {QStringLiteral("@BlNo"), Variant(number)}});
    }
};

} // namespace

TBillFormDescriptor TTBB017Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.KeyField = field("ID");
    d.BillNoField = field("BlNo");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TBB017"),
                QStringLiteral(" BlNo,MovOutDeptNo,MovOutEmpNo,ExComNo,MovInDeptNo,MovInEmpNo,ImComNo, AscrpYearMonth,ProfitMovSum,"
                               "MovCause,RecDt,RecManNo,BlKindNo,ExType,ImType, BlProcStateNo,BlActStateNo,SquareKindNo"),
                field("BlNo")};
    d.Result = {QStringLiteral("VBB017"), QStringLiteral("SELECT * FROM VBB017"), {}, field("BlNo")};
    d.MoneyFields = {field("ProfitMovSum"), field("ProfitMovSum2")};
    return d;
}

TTBB017Form::TTBB017Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBB017Form"));
    setWindowTitle(QStringLiteral("利润调拨单"));
    // What the transfer-in side books: the amount, negated when both sides book it alike.
    datasetMaster.CreateField(field("ProfitMovSum2"), ftCurrency, 0, fkCalculated).SetReadOnly(true);
    datasetMaster.OnCalcFields.add([](TDataSet& ds) {
        TField* in = ds.FindField(field("ProfitMovSum2"));
        const TField* amount = ds.FindField(field("ProfitMovSum"));
        if (!in || in->FieldKind() != fkCalculated || !amount) return;
        if (amount->IsNull()) return in->SetValue(Variant::null());
        const bool alike = textOf(ds, "ExType") == textOf(ds, "ImType");
        in->SetValue(Variant(alike ? Currency() - amount->AsCurrency() : amount->AsCurrency()));
    });
    // The bill's own fields two to a row, so that the bill fits the form shown on its own.
    auto* head = new QGridLayout;
    head->setObjectName(QStringLiteral("gridHead"));
    const auto inHead = [&](QWidget* control, const char* caption, int row, int column) {
        takeOutOfRows(*panSingleTable(), control);
        head->addWidget(new QLabel(QString::fromUtf8(caption), panSingleTable()), row, column * 2);
        head->addWidget(control, row, column * 2 + 1);
        return control;
    };
    inHead(MasterEdit(field("BlNo"), QStringLiteral("单据号码:")), "单据号码:", 0, 0)->setEnabled(false);
    inHead(MasterLookup(field("SquareKindNo"), field("TAF305"), QStringLiteral("内部结算科目:")), "内部结算科目:", 0, 1);
    inHead(MasterEdit(field("AscrpYearMonth"), QStringLiteral("业务日期:")), "业务日期:", 1, 0);
    // The two parties side by side, a row each under the headings.
    auto* parties = new QGridLayout;
    parties->setObjectName(QStringLiteral("gridParties"));
    const char* const headings[] = {"部门", "员工", "公司", "费用/利润", "结算金额"};
    for (int c = 0; c < 5; ++c) parties->addWidget(new QLabel(QString::fromUtf8(headings[c]), panSingleTable()), 0, c + 1);
    int row = 0;
    for (const auto& [dept, emp, com, type, sum, side] :
         {std::tuple{"MovOutDeptNo", "MovOutEmpNo", "ExComNo", "ExType", "ProfitMovSum", "转出"},
          {"MovInDeptNo", "MovInEmpNo", "ImComNo", "ImType", "ProfitMovSum2", "转入"}}) {
        const QString prefix = QString::fromUtf8(side);
        ++row;
        parties->addWidget(new QLabel(prefix, panSingleTable()), row, 0);
        QWidget* cells[5] = {MasterLookup(field(dept), field("TAF066_1"), prefix + QStringLiteral("部门:")),
                             MasterLookup(field(emp), field("TAF074"), prefix + QStringLiteral("员工:")),
                             MasterLookup(field(com), field("TAF022_All"), prefix + QStringLiteral("公司:")), nullptr,
                             MasterEdit(field(sum), prefix + QStringLiteral("结算金额:"))};
        static_cast<TDBEdit*>(cells[4])->setReadOnly(QLatin1String(sum) == u"ProfitMovSum2");
        auto* booking = new TDBComboBox(panSingleTable());
        booking->setObjectName(QStringLiteral("cmb") + field(type));
        booking->setStyle(TPopupCombo::TComboStyle::csDropDownList);
        booking->setMapList(true);
        booking->ShowNewItem = booking->ShowQueryItem = booking->ShowRefreshItem = false;
        booking->setItems({QStringLiteral("费用\t1"), QStringLiteral("利润\t2")});
        booking->setDataSource(DataSourceMaster());
        booking->setDataField(field(type));
        cells[3] = booking;
        for (int c = 0; c < 5; ++c) {
            // Out of the form's rows into the party's; the row caption gives way to the headings.
            if (c != 3) takeOutOfRows(*panSingleTable(), cells[c]);
            parties->addWidget(cells[c], row, c + 1);
        }
    }
    // A party's employees are those of its department.
    for (const auto& party : {std::pair{"MovOutEmpNo", "MovOutDeptNo"}, {"MovInEmpNo", "MovInDeptNo"}})
        if (auto* staff = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(field(party.first)))) {
            const char* dept = party.second;
            staff->DepNoCompent = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(field(dept)));
            new TDepartmentStaffOffer(*staff, *this, [this, dept]() -> std::optional<QString> {
                if (!entering()) return std::nullopt;
                return textOf(datasetMaster, dept);
            });
        }
    inHead(MasterEdit(field("RecManNo"), QStringLiteral("制单人:")), "制单人:", 1, 1)->setEnabled(false);
    inHead(MasterEdit(field("RecDt"), QStringLiteral("制单时间:")), "制单时间:", 2, 0)->setEnabled(false);
    inHead(MasterEdit(field("MovCause"), QStringLiteral("备注:")), "备注:", 2, 1);
    if (auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout())) {
        rows->addRow(head);
        rows->addRow(parties);
    }
    makeQueryPanel();
    // "复制新增" from the new-bill menu, the filter bar and the export; the old approval action goes.
    for (const char* name : {"ActCopyAppend", "ActFilterSet", "actExport"})
        if (TAction* a = Action(QString::fromLatin1(name))) {
            a->setTag(TagNoRightNeeded);
            a->setVisible(true);
            a->setEnabled(true);
        }
    if (QMenu* menu = NewMenu()) menu->addAction(Action(QStringLiteral("ActCopyAppend")));
    if (TAction* copy = Action(QStringLiteral("ActCopyAppend")))
        copy->OnUpdate = [this, inherited = copy->OnUpdate](TAction* a) {
            if (inherited) inherited(a);
            CheckPanel1()->hide();
        };
    if (TAction* old = Action(QStringLiteral("actExamine"))) old->setVisible(false);
    if (TDBGrid* grid = ResultGrid()) grid->OnColumnMoved = [this](int from, int to) { keepPartyColumns(from, to); };
    // Enter walks the bill as it is read: booking, amount, the other party, the remark.
    for (const auto& [from, to] : {std::pair{"cmbExType", "edtProfitMovSum"}, {"edtProfitMovSum", "cmbMovInDeptNo"}, {"cmbImType", "edtMovCause"}}) {
        QWidget* source = panSingleTable()->findChild<QWidget*>(QLatin1String(from));
        QWidget* target = panSingleTable()->findChild<QWidget*>(QLatin1String(to));
        if (!source || !target) continue;
        m_enterTargets.insert(source, target);
        source->installEventFilter(this);
        for (QWidget* inner : source->findChildren<QWidget*>()) {
            m_enterTargets.insert(inner, target);
            inner->installEventFilter(this);
        }
    }
}

bool TTBB017Form::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            if (QWidget* target = m_enterTargets.value(watched)) {
                target->setFocus(Qt::TabFocusReason);
                return true;
            }
    }
    return TvqBaseCustomizeTableForm::eventFilter(watched, event);
}

void TTBB017Form::keepPartyColumns(int from, int to)
{
    // The two parties' columns stay together, each in its order.
    static const QStringList out{QStringLiteral("EXCOMNAME"), QStringLiteral("MOVOUTDEPTNAME"), QStringLiteral("MOVOUTEMPNAME"),
                                 QStringLiteral("EXTYPENM"), QStringLiteral("PROFITMOVSUM")};
    static const QStringList in{QStringLiteral("IMCOMNAME"), QStringLiteral("MOVINDEPTNAME"), QStringLiteral("MOVINEMPNAME"),
                                QStringLiteral("IMTYPENM"), QStringLiteral("PROFITMOVSUM2")};
    TDBGridColumns& cols = ResultGrid()->Columns();
    if (to < 0 || to >= cols.Count() || from == to) return;
    const auto group = [&](int index) -> int {
        if (index < 0 || index >= cols.Count()) return 0;
        const QString name = cols[index].FieldName().toUpper();
        return out.contains(name) ? 1 : in.contains(name) ? 2 : 0;
    };
    const int own = group(to);
    const int before = group(to - 1), after = group(to + 1);
    if (own != 0 || (before != 0 && before == after)) cols[to].SetIndex(from);
}

void TTBB017Form::makeQueryPanel()
{
    // The controls sit on the condition panel itself, where the saved queries find them.
    QWidget* panel = panCondition();
    auto* rows = new QFormLayout;
    rows->setObjectName(QStringLiteral("panConditionEdits"));
    if (auto* outer = qobject_cast<QBoxLayout*>(panel->layout())) outer->addLayout(rows);
    else (new QVBoxLayout(panel))->addLayout(rows);
    const auto edit = [&](const char* name, const char* caption) {
        auto* e = new QLineEdit(panel);
        e->setObjectName(QLatin1String(name));
        if (caption) rows->addRow(QString::fromUtf8(caption), e);
        return e;
    };
    const auto lookup = [&](const char* name, const char* code, const char* caption) {
        auto* combo = new TvqLookUpComboBox2(panel);
        combo->setObjectName(QLatin1String(name));
        combo->setDispatchCode(QLatin1String(code));
        rows->addRow(QString::fromUtf8(caption), combo);
        return combo;
    };
    const auto range = [&](const char* caption, QWidget* from, QWidget* to) {
        auto* line = new QHBoxLayout;
        line->addWidget(from);
        line->addWidget(new QLabel(QStringLiteral("到"), panel));
        line->addWidget(to);
        rows->addRow(QString::fromUtf8(caption), line);
    };
    const auto date = [&](const char* name) {
        auto* d = new TDateEdit(panel);
        d->setObjectName(QLatin1String(name));
        return d;
    };
    const auto choice = [&](const char* name, const char* caption, QStringList items) {
        auto* group = new TRadioGroup(QString(), panel);
        group->setObjectName(QLatin1String(name));
        items.prepend(QStringLiteral("全部"));
        group->setItems(items);
        group->setItemIndex(0);
        rows->addRow(QString::fromUtf8(caption), group);
        return group;
    };
    QBlNo = edit("QBlNo", "单据号码:");
    QSquareKind = lookup("QSquareKind", "TAF305", "内部结算科目:");
    QComNo = lookup("vqLookUpComboBox23", "TAF022_All", "公司:");
    QDeptNo = lookup("vqLookUpComboBox21", "TAF066_1", "部门:");
    QEmpNo = lookup("vqLookUpComboBox22", "TAF074", "员工:");
    QSquareType = choice("QSquareType", "费用/利润:", {QStringLiteral("费用"), QStringLiteral("利润")});
    QSPRGroup = choice("QSPRGroup", "审批状态:", {QStringLiteral("已审批"), QStringLiteral("未审批")});
    QDtFrom = date("QDtFrom");
    QDtTo = date("QDtTo");
    range("业务日期:", QDtFrom, QDtTo);
    QSquareSum = edit("QSquareSum", nullptr);
    QSquareSum2 = edit("QSquareSum2", nullptr);
    for (QLineEdit* e : {QSquareSum, QSquareSum2}) e->setPlaceholderText(QStringLiteral("请输入数字"));
    range("结算金额:", QSquareSum, QSquareSum2);
    QRecManNo = lookup("QRecManNo", "TAF074", "制单人:");
    QRecDtFrom = date("QRecDtFrom");
    QRecDtTo = date("QRecDtTo");
    range("制单日期:", QRecDtFrom, QRecDtTo);
    const QDate today = BusinessClock::currentDate();
    QDtFrom->setDate(QDate(today.year(), today.month(), 1));
    QDtTo->setDate(today);
    for (TDateEdit* d : {QRecDtFrom, QRecDtTo}) d->clearDate();
    // Another department or company: the employee is chosen again.
    for (TvqLookUpComboBox2* owner : {QDeptNo, QComNo})
        connect(owner, &TvqLookUpComboBox2::VQOnChange, this, [this] { QEmpNo->SetValue(QString()); });
    // The employees offered are those of the chosen department, everyone without one.
    new TDepartmentStaffOffer(*QEmpNo, *this, [this]() -> std::optional<QString> {
        const QString dept = TQueryConditionBuilder::ControlValue(*QDeptNo);
        return dept.isEmpty() || dept.contains(u',') ? std::nullopt : std::optional(dept);
    });
}

QPoint TTBB017Form::GetInputDialogPos() const { return entering() ? QPoint(-1, -1) : QPoint(530, 350); }

void TTBB017Form::ShowInputDialog()
{
    CreateInputDialog();
    InputDialog()->SetNonModalSize(GetInputDialogPos());
    InputDialog()->SetModalSize(GetInputDialogSize());
    TvqBaseCustomizeTableForm::ShowInputDialog();
}

void TTBB017Form::SetPope()
{
    TvqBaseCustomizeTableForm::SetPope();
    CheckPanel1()->hide();
}

void TTBB017Form::showOnItsOwn()
{
    m_onItsOwn = true;
    // The record is entered on the form itself.
    LayoutFlags |= 2;
    panTitle()->hide();
    if (TitlePanel()) TitlePanel()->hide();
    for (QWidget* query : {static_cast<QWidget*>(panCondition()), QueryBoxPanel(), PanQueryClient()})
        if (query) query->hide();
    ResultGrid()->hide();
    ResultGrid()->setContextMenuPolicy(Qt::NoContextMenu);
    if (QWidget* strip = findChild<QWidget*>(QStringLiteral("PanelStatue"))) strip->hide();
    panSingleTable()->show();
    // The size is taken once the hidden parts no longer count in the layout.
    if (layout()) layout()->activate();
    resize(530, 300);
}

void TTBB017Form::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTableForm::SetFormState(state);
    if (m_onItsOwn) panSingleTable()->show();
}

void TTBB017Form::RegisterQueryConditions()
{
    TVQQueryTemplateDlg* dialog = QueryDialog();
    if (!dialog) return;
    // Field, control and the second control of a range.
    const struct {
        const char *field, *control, *second;
    } conditions[] = {{"BlNo", "QBlNo", ""},
                      {"SquareKindNo", "QSquareKind", ""},
                      {"ComNo", "vqLookUpComboBox23", ""},
                      {"DeptNo", "vqLookUpComboBox21", ""},
                      {"EmpNo", "vqLookUpComboBox22", ""},
                      {"TBB017Type", "QSquareType", ""},
                      {"SPState", "QSPRGroup", ""},
                      {"AscrpYearMonth", "QDtFrom", "QDtTo"},
                      {"SquareSum", "QSquareSum", "QSquareSum2"},
                      {"RecManNo", "QRecManNo", ""},
                      {"RecDt", "QRecDtFrom", "QRecDtTo"}};
    for (const auto& c : conditions)
        dialog->AddTemplateCondition(QString::fromLatin1(c.field), QString::fromLatin1(c.control), QString(), QString::fromLatin1(c.second));
}

TSqlCondition TTBB017Form::GetQueryCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    // A typed bill number is the whole condition.
    if (const QString no = QBlNo->text().trimmed(); !no.isEmpty()) {
        c.sql(QStringLiteral(" AND BlNo LIKE ")).value(LikeContainsPattern(no)).sql(QStringLiteral(" ESCAPE '\\'"));
        return c;
    }
    for (auto [from, to, months] : {std::tuple{QDtFrom, QDtTo, true}, {QRecDtFrom, QRecDtTo, false}}) {
        if (!from->isEmpty() && !to->isEmpty() && from->date() > to->date()) throw Exception(RangeRefusal);
        if (months) {
            // Whole months, by the month's text.
            if (!from->isEmpty()) c.sql(QStringLiteral(" AND YMonth >= ")).value(from->date().toString(QStringLiteral("yyyyMM")));
            if (!to->isEmpty()) c.sql(QStringLiteral(" AND YMonth <= ")).value(to->date().toString(QStringLiteral("yyyyMM")));
        } else {
            if (!from->isEmpty()) c.sql(QStringLiteral(" AND RecDt >= ")).value(Variant(DateTime::fromQDate(from->date())));
            if (!to->isEmpty()) c.sql(QStringLiteral(" AND RecDt < ")).value(Variant(DateTime::fromQDate(to->date().addDays(1))));
        }
    }
    if (const QString maker = TQueryConditionBuilder::ControlValue(*QRecManNo); !maker.isEmpty())
        c.sql(QStringLiteral(" AND RecManNo IN ")).valueList(maker.split(u',', Qt::SkipEmptyParts));
    if (const int approval = QSPRGroup->ItemIndex(); approval == 1)
        c.sql(QStringLiteral(" AND NOT (BlProcStateNo in('STA','INS'))"));
    else if (approval == 2)
        c.sql(QStringLiteral(" AND BlProcStateNo in ( 'STA','INS')"));
    if (const QString kinds = TQueryConditionBuilder::ControlValue(*QSquareKind); !kinds.isEmpty())
        c.sql(QStringLiteral(" AND SquareKindNo IN ")).valueList(kinds.split(u',', Qt::SkipEmptyParts));
    // Company, department and employee match either party; the booking is the transfer-out side's.
    for (auto [combo, out, in] : {std::tuple{QComNo, "ExComNo", "ImComNo"}, {QDeptNo, "MovOutDeptNo", "MovInDeptNo"},
                                  {QEmpNo, "MovOutEmpNo", "MovInEmpNo"}})
        if (const QString chosen = TQueryConditionBuilder::ControlValue(*combo); !chosen.isEmpty()) {
            const QStringList keys = chosen.split(u',', Qt::SkipEmptyParts);
            c.sql(QStringLiteral(" AND (%1 IN ").arg(QLatin1String(out))).valueList(keys);
            c.sql(QStringLiteral(" OR %1 IN ").arg(QLatin1String(in))).valueList(keys).sql(QStringLiteral(")"));
        }
    if (const int booking = QSquareType->ItemIndex(); booking > 0) c.sql(QStringLiteral(" AND ExType = ")).value(Variant(booking));
    for (auto [edit, op] : {std::pair{QSquareSum, ">="}, {QSquareSum2, "<="}})
        if (const QString typed = edit->text().trimmed().remove(u','); !typed.isEmpty()) {
            const std::optional<Currency> amount = Currency::parse(typed);
            if (!amount) throw Exception(QStringLiteral("请输入数字"));
            c.sql(QStringLiteral(" AND ProfitMovSum %1 ").arg(QLatin1String(op))).value(Variant(*amount));
        }
    return c;
}

std::unique_ptr<TRule> TTBB017Form::CreateRule()
{
    return std::make_unique<TTBB017Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

bool TTBB017Form::entering() const { return FormState == FormStates::Append || FormState == FormStates::Edit; }

void TTBB017Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    TvqDM* dm = DataModule();
    const DateTime now = BusinessClock::now();
    for (const auto& [name, value] :
         {std::pair{"RecManNo", Variant(dm ? dm->LoginInfo.HandlerNo.trimmed() : QString())}, {"RecDt", Variant(now)},
          {"AscrpYearMonth", Variant(DateTime::fromQDate(now.date()))}, {"BlKindNo", Variant(Kind)},
          {"BlProcStateNo", Variant(QStringLiteral("STA"))}, {"BlActStateNo", Variant(QStringLiteral("Active"))},
          {"ExType", Variant(1)}, {"ImType", Variant(1)}})
        datasetMaster.FieldByName(field(name)).SetValue(value);
}

void TTBB017Form::FormShow()
{
    if (FirstShow() && isWindow()) showOnItsOwn();
    TvqBaseCustomizeTableForm::FormShow();
    Action(QStringLiteral("actExport"))->setVisible(true);
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTBB017Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster) return;
    m_links.clear();
    struct Party {
        const char *employee, *department, *company;
    };
    for (const Party& p : {Party{"MovOutEmpNo", "MovOutDeptNo", "ExComNo"}, Party{"MovInEmpNo", "MovInDeptNo", "ImComNo"}}) {
        if (TField* f = datasetMaster.FindField(field(p.employee)))
            m_links.push_back(f->OnChange.connect([this, p](TField&) { employeeChosen(p.employee, p.company); }));
        if (TField* f = datasetMaster.FindField(field(p.department)))
            m_links.push_back(f->OnChange.connect([this, p](TField&) { departmentChosen(p.employee, p.company); }));
    }
}

void TTBB017Form::employeeChosen(const char* employee, const char* company)
{
    if (!entering()) return;
    const QString emp = textOf(datasetMaster, employee);
    Variant found;
    if (!emp.isEmpty()) {
        auto latest = bills::openRows(DataModule()->DBConn,
                                      QStringLiteral("SELECT ComNo FROM TAF182 WHERE ID = (SELECT MAX(ID) FROM TAF182 WHERE EmpNo = :Emp)"),
                                      {{QStringLiteral("Emp"), Variant(emp)}});
        if (!latest->IsEmpty() && !latest->Fields(0).IsNull()) found = Variant(latest->Fields(0).AsString().trimmed());
    }
    datasetMaster.FieldByName(field(company)).SetValue(found.isEmpty() ? Variant::null() : found);
}

void TTBB017Form::departmentChosen(const char* employee, const char* company)
{
    if (!entering()) return;
    // Another department: its employee and his company are chosen again.
    for (const char* name : {employee, company})
        if (TField* f = datasetMaster.FindField(field(name)); f && !f->IsNull()) f->SetValue(Variant::null());
}

bool TTBB017Form::openToChange(TDataSet& bill)
{
    const TField* date = bill.FindField(field("AscrpYearMonth"));
    if (date && !date->IsNull() && !checks::CheckDateAfterCheckout(date->AsDateTime(), &DataModule()->DBConn)) return false;
    if (TRule* rule = GetRule()) {
        rule->ComNo = Variant(textOf(bill, "ExComNo"));
        rule->DeptNo = Variant(textOf(bill, "MovOutDeptNo"));
        rule->EmpNo = Variant(textOf(bill, "MovOutEmpNo"));
        rule->CustNo = rule->Money = rule->OperationType = Variant();
        rule->BillDatetime = date && !date->IsNull() ? date->Value() : Variant();
        rule->CheckConstrainFlag = true;
    }
    return true;
}

bool TTBB017Form::CheckBeforePost()
{
    if (!TvqBaseCustomizeTableForm::CheckBeforePost()) return false;
    return openToChange(datasetMaster);
}

bool TTBB017Form::FormEditBefore()
{
    if (!TvqBaseCustomizeTableForm::FormEditBefore()) return false;
    return !datasetResult.Active() || datasetResult.IsEmpty() || openToChange(datasetResult);
}

bool TTBB017Form::FormDeleteBefore()
{
    if (!TvqBaseCustomizeTableForm::FormDeleteBefore()) return false;
    return !datasetResult.Active() || datasetResult.IsEmpty() || openToChange(datasetResult);
}

} // namespace orvia::modules::sales
