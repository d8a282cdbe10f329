/*
 * Shows the records of the unit under the cursor of the host's list, one embedded form per tab,
 * and routes a single tool bar to the form on the current tab. Open, FollowList and a tab change
 * lead to showPage, which reads the unit from the host's dataset into m_unit, has ensurePage build
 * the tab's form on first need and queries it by that unit. Linking, unlinking and the work record
 * condition use m_unit as showPage last left it, so showPage has to run before them. The folding
 * side panels work separately: they keep forms of their own in m_side and query them when a panel
 * is opened.
 */
#include "modules/customers/information/TCustomerInfoWindow.h"

#include "framework/forms/input/TInputGridList.h"
#include "modules/customers/information/TTAD035Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/registry/BillClassRegistry.h"
#include "framework/data/datamodules/Permission.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "modules/customers/common/CustomerFormParts.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "modules/customers/common/TNavigationPanels.h"
#include "framework/controls/TvqFoldingPanel.h"
#include "modules/customers/information/TExteriorUnitDynamicControl.h"
#include "modules/customers/information/TTAF071_MessageForm.h"
#include "modules/customers/links/TTAD006Form.h"
#include "modules/customers/links/TTAD006Rule.h"
#include "modules/customers/rows/TUnitRowsForms.h"
#include "modules/customers/units/TTAF071Form.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QScrollArea>
#include <QToolButton>
#include <QHelpEvent>
#include <QToolTip>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia::modules::customers {

namespace {

// `name` becomes the embedded form's object name and `kind` selects the object number it works
// under. When `form` is null and `code` finds nothing, the page has no form of this kind: the work
// tab is then hidden, and the values tab is built by a separate branch in ensurePage.
struct PageOf {
    const char* sheet;
    const char* caption;
    const QMetaObject* form; // the page's own form (its fallback when `code` names a registered one)
    const char* name;
    const char* kind; // the table whose object the embedded form works on
    const char* code = nullptr; // the form some module registers for the page
};
// Indexed by the Page enum, and the tabs are added in this order too, so an entry's position is
// both its page number and its tab index: Pages[Work] is index 5. Moving an entry without the enum
// would make showPage filter a form by another page's field.
const PageOf Pages[] = {
    {"TAD035Sheet", "基本信息", &TTAD035Form::staticMetaObject, "TTAD035Form", "TAD035"},
    {"TBD030Sheet", "单位地址", &TTBD030_ExForm::staticMetaObject, "TTBD030Form", "TBD030"},
    {"TAD003Sheet", "客户部门", &TTAD003_ExForm::staticMetaObject, "TTAD003Form", "TAD003"},
    {"TAD007Sheet", "客户人员", &TTAD007_ExForm::staticMetaObject, "TTAD007_Form", "TAD007"},
    // The employees' form registered for "TAF074", showing the unit's related employees; without one the links themselves.
    {"TAF074Sheet", "关联人", &TTAD006Form::staticMetaObject, "TAF074", "TAF074", "TAF074"},
    // Made from the form registered for the work records; without one the page is not offered.
    {"TDF006Sheet", "工作记录", nullptr, "TTDF006Form", "TDF006", "TDF006Form"},
    {"MessageSheet", "外部信息", nullptr, nullptr, nullptr},
};

// A registered entry wins only if it carries a form class; otherwise the entry's own class is
// returned, which is null for the work page. Callers take null as "no form for this page".
const QMetaObject* pageClass(const PageOf& p)
{
    if (p.code)
        if (const TBillClassEntry* entry = FindBillClassEntry(QString::fromLatin1(p.code)); entry && entry->formClass) return entry->formClass;
    return p.form;
}

// The kind whose object the page's form works on: the links' own when the page falls back to them.
QString pageKind(const PageOf& p, const QMetaObject* cls)
{
    // The resolved class decides, not the page: the related page gives "TAF074" with a registered
    // employees' form, but "TAD006" once pageClass has fallen back to TTAD006Form. The object
    // number must belong to the table the form really shows.
    return cls == &TTAD006Form::staticMetaObject ? QStringLiteral("TAD006") : QLatin1String(p.kind);
}

QPushButton* toolButton(QWidget* parent, QHBoxLayout* layout, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QLatin1String(name));
    layout->addWidget(b);
    return b;
}

} // namespace

// Built as a child of the host, so Qt deletes it with the host. The signals are connected last,
// after tabs, work panel and side area exist, because the handlers use those members.
TCustomerInfoWindow::TCustomerInfoWindow(TTAF071Form& host) : QDialog(&host), m_host(host)
{
    setObjectName(QStringLiteral("InfoWindow"));
    setWindowTitle(QStringLiteral("客户信息管理"));
    setModal(false);
    resize(800, 600);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("客户名称:"), this));
    UnitName = new QLineEdit(this);
    UnitName->setObjectName(QStringLiteral("CAUnitNmShow"));
    UnitName->setReadOnly(true);
    top->addWidget(UnitName, 1);
    top->addWidget(new QLabel(QStringLiteral("客户:"), this));
    CAUnitNmExand = new QLineEdit(this);
    CAUnitNmExand->setObjectName(QStringLiteral("CAUnitNmExand"));
    top->addWidget(CAUnitNmExand);
    auto* prior = new QPushButton(QStringLiteral("《 "), this);
    prior->setObjectName(QStringLiteral("BitBtn4"));
    auto* next = new QPushButton(QStringLiteral(" 》"), this);
    next->setObjectName(QStringLiteral("BitBtn5"));
    top->addWidget(prior);
    top->addWidget(next);
    layout->addLayout(top);

    auto* bar = new QHBoxLayout;
    TBtnAppend = toolButton(this, bar, "TBtnAppend", "新增");
    TBtnDelete = toolButton(this, bar, "TBtnDelete", "删除");
    TBtnEdit = toolButton(this, bar, "TBtnEdit", "修改");
    TBtnOk = toolButton(this, bar, "TBtnOk", "确定");
    TBtnCancel = toolButton(this, bar, "TBtnCancel", "取消");
    ToolButton11 = toolButton(this, bar, "ToolButton11", "隐藏列");
    QPushButton* close = toolButton(this, bar, "TBtnClose", "退出");
    bar->addStretch(1);
    layout->addLayout(bar);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The sheets start empty apart from a layout. ensurePage fills a sheet when its page is first
    // needed, so no form is created or queried here.
    for (const PageOf& p : Pages) {
        auto* sheet = new QWidget(PageControl1);
        sheet->setObjectName(QLatin1String(p.sheet));
        new QVBoxLayout(sheet);
        PageControl1->addTab(sheet, QString::fromUtf8(p.caption));
    }
    layout->addWidget(PageControl1, 1);
    // A hidden tab keeps its index, so Values is still tab 6 when the work tab is not offered and
    // page numbers can go on serving as tab indexes.
    PageControl1->setTabVisible(Work, pageClass(Pages[Work]) != nullptr);
    makeWorkPanel();
    makeSideArea();

    // These two buttons only move the cursor of the host's list. Nothing is refreshed here; the
    // page follows through FollowList.
    connect(prior, &QPushButton::clicked, this, [this] {
        if (m_host.datasetResult.Active()) m_host.datasetResult.Prior();
    });
    connect(next, &QPushButton::clicked, this, [this] {
        if (m_host.datasetResult.Active()) m_host.datasetResult.Next();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    connect(CAUnitNmExand, &QLineEdit::textChanged, this, [this](const QString& text) { m_host.ApplyNameFilter(text); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        // A tab can change while the window is hidden, for example through ApplyInformationFields.
        // Such a change is skipped, and Open shows the then current page later.
        if (!isVisible()) return;
        showPage(page);
        // The field list shows the hidden columns of the page's current row.
        if (TvqBaseCustomizeTableForm* form = page == Values ? nullptr : PageForm(page); form && m_host.DataModule())
            m_host.DataModule()->LoadParamXML(TInputGridList::ListXml(form->objectName(), *form->ResultGrid()));
        bindToolButtons();
    });
    // On the related page append and delete change the link between employee and unit, so they
    // bypass the embedded form's own actions, which would work on that form's records instead.
    connect(TBtnAppend, &QPushButton::clicked, this, [this] {
        if (PageControl1->currentIndex() == Related) ActSetEmpExecute();
        else run("actAppend");
    });
    connect(TBtnDelete, &QPushButton::clicked, this, [this] {
        if (PageControl1->currentIndex() == Related) ActDelEmpExecute();
        else run("actDelete");
    });
    connect(TBtnEdit, &QPushButton::clicked, this, [this] { run("actEdit"); });
    connect(ToolButton11, &QPushButton::clicked, this, [this] { run("actViewCol"); });
    connect(TBtnOk, &QPushButton::clicked, this, [this] { run("actPost"); });
    connect(TBtnCancel, &QPushButton::clicked, this, [this] { run("actCancel"); });
}

TCustomerInfoWindow::~TCustomerInfoWindow() = default;

// The page is shown explicitly because currentChanged does not fire when the window reopens on the
// same tab, while the host's cursor may have moved since.
void TCustomerInfoWindow::Open()
{
    show();
    raise();
    showPage(PageControl1->currentIndex());
    bindToolButtons();
}

void TCustomerInfoWindow::ApplyInformationFields(bool withFields)
{
    PageControl1->setTabVisible(Values, withFields);
    // The switch runs only if the values tab is still current after being hidden. In a visible
    // window it passes through currentChanged, which queries the address page; in a hidden one
    // only the index changes.
    if (!withFields && PageControl1->currentIndex() == Values) PageControl1->setCurrentIndex(Addresses);
}

void TCustomerInfoWindow::FollowList()
{
    // While the window is hidden m_unit keeps the unit shown last; Open reads the current one
    // again.
    if (!isVisible()) return;
    showPage(PageControl1->currentIndex());
    bindToolButtons();
}

void TCustomerInfoWindow::SetNameFilter(const QString& text)
{
    // Takes over a filter text set elsewhere. The signals are blocked because textChanged would
    // otherwise hand the same text back to the host's ApplyNameFilter.
    if (CAUnitNmExand->text() == text) return;
    const QSignalBlocker quiet(CAUnitNmExand);
    CAUnitNmExand->setText(text);
}

// Asking for a form creates it if needed but does not filter it to the unit; that is showPage's
// part. The result is null for a page number out of range, without a data module, or when no class
// or form could be had, so callers have to test it.
TvqBaseCustomizeTableForm* TCustomerInfoWindow::PageForm(int page)
{
    ensurePage(page);
    const auto it = m_forms.find(page);
    return it == m_forms.end() ? nullptr : it->second;
}

void TCustomerInfoWindow::ensurePage(int page)
{
    // A page is built once. A failed attempt leaves no entry in m_forms, so the next call tries
    // again, for instance once the host has a data module.
    if (page < 0 || page >= int(std::size(Pages)) || m_forms.count(page) || (page == Values && m_values)) return;
    QWidget* sheet = PageControl1->widget(page);
    TvqDM* dm = m_host.DataModule();
    if (!dm) return;
    if (page == Values) {
        // The values page is the values form, embedded without its bar.
        m_values = new TTAF071_MessageForm(sheet);
        m_values->setObjectName(QStringLiteral("MessageValues"));
        // Qt::Widget makes the form an ordinary child laid out in the sheet instead of a window of
        // its own. Changing window flags can hide a widget, and a child added to a visible parent
        // starts hidden, hence the show() at the end.
        m_values->setWindowFlags(Qt::Widget);
        m_values->setDataModule(dm);
        m_values->Initialize();
        m_values->CoolBar()->hide();
        sheet->layout()->addWidget(m_values);
        m_values->show();
        return;
    }
    const PageOf& p = Pages[page];
    const QMetaObject* cls = pageClass(p);
    if (!cls) return;
    TvqBaseCustomizeTableForm* form = m_host.CreateChildForm(*cls, sheet, QLatin1String(p.name), false, QLatin1String(p.name),
                                                             dm->GetObjectNoOfBillKind(pageKind(p, cls)));
    if (!form) return;
    m_forms[page] = form;
    // The action's visibility and tag are noted straight after creation, before
    // RefreshChildFormActions overwrites them. Read later, they could be the values set for a
    // managed unit, and the form's original state would be lost.
    Remembered r;
    if (TAction* a = form->Action(QStringLiteral("actAppend"))) r.append = a->isVisible(), r.appendTag = a->Tag();
    if (TAction* a = form->Action(QStringLiteral("actEdit"))) r.edit = a->isVisible(), r.editTag = a->Tag();
    m_remembered[page] = r;
    // The page lists the customer's rows whatever their use state.
    for (const char* filter : {"actSX", "actNX", "actAll"})
        if (TAction* a = form->Action(QLatin1String(filter))) a->setVisible(false);
    // The page's own customer column says nothing here; the list's fields are made again at each query.
    const auto hide = [page](TDataSet& list) {
        // FindField gives null for a name the list does not have, so one set of names can serve
        // forms of different tables.
        for (const char* hidden : {"ExteriorUnitNm", "CustNm", "CustName", "StopUseState"})
            if (TField* f = list.FindField(QLatin1String(hidden))) f->SetVisible(false);
        if (page == Related)
            for (const char* hidden : {"ID2", "EmpNo", "EmpCode", "ComNm", "GH"})
                if (TField* f = list.FindField(QLatin1String(hidden))) f->SetVisible(false);
        if (page != Work) return;
        for (const char* hidden : {"RegTime", "AuditStateStr", "FinishStateNm", "FinishStateStr", "RegManNm", "Memo", "StartTime", "EndTime"})
            if (TField* f = list.FindField(QLatin1String(hidden))) f->SetVisible(false);
        if (TField* f = list.FindField(QStringLiteral("Dt"))) f->SetDisplayLabel(QStringLiteral("时间"));
    };
    // Applied at once for fields that may already exist, then after each opening. The lambda holds
    // `page` by value because the dataset keeps it long after this call has returned.
    hide(form->datasetResult);
    form->datasetResult.AfterOpen.add(hide);
    if (page != Work) return;
    // A record's hint is its day with the hours worked.
    form->ResultGrid()->viewport()->installEventFilter(this);
}

bool TCustomerInfoWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only tooltip events of the work grid's viewport are taken over. Returning true ends their
    // handling, so no other tooltip replaces the hint; with no record a hint still on screen is
    // removed.
    const auto it = m_forms.find(Work);
    if (event->type() == QEvent::ToolTip && it != m_forms.end() && watched == it->second->ResultGrid()->viewport()) {
        const QString hint = GetWorkRecordHint();
        if (hint.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), hint, it->second->ResultGrid());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The hint describes the dataset's current record, not the row beneath the mouse. A missing value
// leaves its place empty: a start of 08:30 with a null end gives the day, a space and "08:30:00～".
QString TCustomerInfoWindow::GetWorkRecordHint()
{
    const auto it = m_forms.find(Work);
    if (it == m_forms.end()) return {};
    TDataSet& records = it->second->datasetResult;
    if (!records.Active() || records.IsEmpty()) return {};
    // A value's text in `format`, empty when the record has none.
    const auto text = [&](const char* field, const char* format) {
        const TField* f = records.FindField(QLatin1String(field));
        return f && !f->IsNull() ? f->AsDateTime().toString(QLatin1String(format)) : QString();
    };
    const QString date = text("Dt", "yyyy-MM-dd");
    const auto time = [&](const char* field) { return text(field, "HH:mm:ss"); };
    return date + u' ' + time("StartTime") + QStringLiteral("～") + time("EndTime");
}

void TCustomerInfoWindow::makeWorkPanel()
{
    Panel8 = new QWidget(this);
    Panel8->setObjectName(QStringLiteral("Panel8"));
    auto* form = new QFormLayout(Panel8);
    OperationSwitch = AddConditionLookup(*form, "OperationSwitch", "TAD026", "工作种类:");
    OperationMan = AddConditionLookup(*form, "OperationMan", "TAF074", "工作人员:");
    DtFrom = new TDateEdit(Panel8);
    DtFrom->setObjectName(QStringLiteral("DtFrom"));
    DtTo = new TDateEdit(Panel8);
    DtTo->setObjectName(QStringLiteral("DtTo"));
    for (TDateEdit* e : {DtFrom, DtTo}) {
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        // Both dates start empty, which WorkRecordCondition reads as no limit on that side.
        e->clearDate();
    }
    form->addRow(QStringLiteral("业务日期:"), DtFrom);
    form->addRow(QStringLiteral("到:"), DtTo);
    SwitchDescr = new QLineEdit(Panel8);
    SwitchDescr->setObjectName(QStringLiteral("SwitchDescr"));
    form->addRow(QStringLiteral("工作描述:"), SwitchDescr);
    auto* query = new QPushButton(QStringLiteral("查询"), Panel8);
    query->setObjectName(QStringLiteral("BitBtn3"));
    form->addRow(query);
    connect(query, &QPushButton::clicked, this, [this] { QueryWorkRecords(); });
    Panel8->hide();
}

namespace {

// The side panels: caption, the page whose form they show (or the registered code of their form), its object's kind
// and the field naming the unit.
struct SideOf {
    const char* name;
    const char* caption;
    int page;
    const char* code;
    const char* kind;
    const char* unitField;
};
// Indexed by the Side enum and matched one to one with m_side, which holds five entries; another
// panel needs all three extended. A page of -1 means the form class comes from `code` instead of
// Pages.
const SideOf Sides[] = {
    {"TAD007Panel", "客户人员", TCustomerInfoWindow::Persons, nullptr, "TAD007", "CustNo"},
    {"TAD003Panel", "客户部门", TCustomerInfoWindow::Departments, nullptr, "TAD003", "CustNo"},
    {"TAD035Panel", "客户基本信息", TCustomerInfoWindow::Basic, nullptr, "TAD035", "CustNo"},
    {"TBD006Panel", "登记业务事件", -1, "TBD006Form_2", "TBD006", "CustNo"},
    {"TBD030Panel", "客户地址", TCustomerInfoWindow::Addresses, nullptr, "TBD030", "ExteriorUnitNo"},
};

} // namespace

void TCustomerInfoWindow::makeSideArea()
{
    ScrollBoxCondi = new QScrollArea(this);
    ScrollBoxCondi->setObjectName(QStringLiteral("ScrollBoxCondi"));
    auto* inner = new QWidget(ScrollBoxCondi);
    auto* column = new QVBoxLayout(inner);
    static_cast<QScrollArea*>(ScrollBoxCondi)->setWidget(inner);
    static_cast<QScrollArea*>(ScrollBoxCondi)->setWidgetResizable(true);
    for (int side = 0; side < int(std::size(Sides)); ++side) {
        auto* panel = new TvqFoldingPanel(inner);
        panel->setObjectName(QLatin1String(Sides[side].name));
        m_side[side].panel = panel;
        m_side[side].caption = QString::fromUtf8(Sides[side].caption);
        panel->SetTitleText(m_side[side].caption);
        new QVBoxLayout(panel);
        panel->SetExpanded(false);
        column->addWidget(panel);
        // Connected after the initial collapse, so building the panels does not run this handler.
        // Closing a panel puts the plain caption back, dropping whatever was appended to the title
        // while it was open.
        connect(panel, &TvqFoldingPanel::Expand, this, [this, side](bool expanded) {
            if (expanded) sideExpanded(side);
            else m_side[side].panel->SetTitleText(m_side[side].caption);
        });
    }
    column->addStretch(1);
    SpeedButtonToll = new QToolButton(this);
    SpeedButtonToll->setObjectName(QStringLiteral("SpeedButtonToll"));
    SpeedButtonToll->setToolTip(QStringLiteral("展开关联信息"));
    connect(SpeedButtonToll, &QToolButton::clicked, this, [this] {
        // isHidden() reads the area's own state, so the toggle also works while the window is not
        // on screen, where isVisible() would be false in either state.
        ScrollBoxCondi->setVisible(ScrollBoxCondi->isHidden());
        SpeedButtonToll->setToolTip(ScrollBoxCondi->isHidden() ? QStringLiteral("展开关联信息") : QStringLiteral("收起关联信息"));
    });
    ScrollBoxCondi->hide();
    SpeedButtonToll->hide();
}

void TCustomerInfoWindow::sideExpanded(int side)
{
    SideEntry& entry = m_side[side];
    const SideOf& of = Sides[side];
    TvqDM* dm = m_host.DataModule();
    if (!dm) return;
    // The form is made the first time the panel opens and reused afterwards; only the unit and the
    // query below are renewed at each opening. Without a class nothing is stored, so a later
    // opening tries again.
    if (!entry.form) {
        const TBillClassEntry* registered = of.code ? FindBillClassEntry(QString::fromLatin1(of.code)) : nullptr;
        const QMetaObject* cls = of.page >= 0 ? pageClass(Pages[of.page]) : registered ? registered->formClass : nullptr;
        if (!cls) return;
        // A form of its own: the page of the same records keeps the host's child of that class.
        auto* form = qobject_cast<TvqBaseCustomizeTableForm*>(cls->newInstance(Q_ARG(QWidget*, entry.panel)));
        if (!form) return;
        form->hide();
        form->setObjectName(QLatin1String(of.name) + QStringLiteral("Form"));
        form->setDataModule(dm);
        // Permission and ObjectNo come before TakeRights, which is given the rights looked up for
        // exactly that object.
        form->Permission = m_host.Permission;
        form->ObjectNo = dm->GetObjectNoOfBillKind(QLatin1String(of.kind));
        if (form->Permission) form->TakeRights(form->Permission->RightsOn(form->ObjectNo));
        form->Initialize();
        // Only the client area moves into the panel. The form itself stays hidden but must live
        // on, since its dataset is what the area shows; the "1=2" query opens that dataset without
        // rows.
        form->ClientArea()->setParent(entry.panel);
        entry.panel->layout()->addWidget(form->ClientArea());
        form->Query(QStringLiteral("1=2"));
        form->ClientArea()->show();
        entry.form = form;
    }
    TADODataSet& list = m_host.datasetResult;
    const bool any = list.Active() && !list.IsEmpty();
    // With no current unit the form is still filtered, by "-1", rather than left with the rows of
    // the unit before. The old default is cleared first for the same reason.
    const QString unit = any ? fieldText(list, QStringLiteral("CAUnitNo")) : QStringLiteral("-1");
    entry.form->ClearDefaultValues();
    entry.form->AddDefaultValue(QLatin1String(of.unitField), Variant(unit));
    if (auto* rows = qobject_cast<TUnitRowsForm*>(entry.form)) rows->SetUnitNo(unit);
    else entry.form->QueryByDefaults();
    // Comes last because the height depends on the rows just queried.
    FitPanelToRows(*entry.panel, entry.caption, TPanelFit{68, 6});
}

TSqlCondition TCustomerInfoWindow::WorkRecordCondition()
{
    TSqlCondition c;
    // The constant first term lets each optional part below begin with " and". Entered values are
    // added through value(), apart from the SQL text.
    c.sql(QStringLiteral("1=1"));
    if (const QString kind = OperationSwitch->Value().trimmed(); !kind.isEmpty())
        c.sql(QStringLiteral(" and OperationSwitchNo = ")).value(Variant(kind));
    if (const QString man = OperationMan->Value().trimmed(); !man.isEmpty()) c.sql(QStringLiteral(" and EmpNo = ")).value(Variant(man));
    // Emptiness is asked of the edit first, and an empty one becomes an invalid QDate. A single
    // filled date therefore gives a range open on the other side.
    QDate from = DtFrom->isEmpty() ? QDate() : DtFrom->date();
    QDate to = DtTo->isEmpty() ? QDate() : DtTo->date();
    // A reversed range is corrected rather than refused: from the 5th to the 3rd becomes the 5th
    // to the 5th, giving Dt from the 5th and before the 6th. The query goes on with that one day
    // after the message.
    if (from.isValid() && to.isValid() && to < from) {
        m_host.MessageBox(this, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        DtTo->setDate(from);
        to = from;
    }
    // The end day counts whole: the range ends before the next day.
    if (from.isValid()) c.sql(QStringLiteral(" and Dt >= ")).value(Variant(DateTime::fromQDate(from)));
    if (to.isValid()) c.sql(QStringLiteral(" and Dt < ")).value(Variant(DateTime::fromQDate(to.addDays(1))));
    appendContains(c, QStringLiteral("SwitchDescr"), SwitchDescr->text());
    // Uses the unit last shown, not the host's present cursor, and "-1" when there is none, so the
    // condition is never without a unit.
    c.sql(QStringLiteral(" and ExteriorUnitNo = ")).value(Variant(m_unit.isEmpty() ? QStringLiteral("-1") : m_unit));
    return c;
}

// Does nothing when the work page has no form. The condition is built inside the try as well, so
// an error there ends in the message box just as a failing query does.
void TCustomerInfoWindow::QueryWorkRecords()
{
    TvqBaseCustomizeTableForm* form = PageForm(Work);
    if (!form) return;
    try {
        form->GetRule()->Query(WorkRecordCondition(), false, true);
    } catch (const std::exception& e) {
        m_host.MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONERROR);
    }
}

void TCustomerInfoWindow::showPage(int page)
{
    TADODataSet& list = m_host.datasetResult;
    const bool any = list.Active() && !list.IsEmpty();
    // Without a current record m_unit is left empty, which stops linking and unlinking. The
    // queries below use "-1" instead, so the page is emptied rather than keeping the last unit's
    // rows.
    m_unit = any ? fieldText(list, QStringLiteral("CAUnitNo")) : QString();
    UnitName->setText(any ? fieldText(list, QStringLiteral("CAUnitNm")) : QString());
    ensurePage(page);
    if (page == Values) {
        if (m_values) m_values->LoadUnitValues(m_unit);
        return;
    }
    TvqBaseCustomizeTableForm* form = PageForm(page);
    if (!form) return;
    const QString unit = m_unit.isEmpty() ? QStringLiteral("-1") : m_unit;
    // The registered employees' form lists employees, so the unit is reached through the TAD006
    // links. The fallback TTAD006Form shows those links themselves and takes the CustNo path below
    // like other pages. Returning early skips no action update, as RefreshChildFormActions leaves
    // the related page out.
    if (page == Related && !qobject_cast<TTAD006Form*>(form)) {
        // The employees linked to the unit.
        form->ClearDefaultValues();
        TSqlCondition related;
        related.sql(QStringLiteral("EmpNo IN (SELECT EmpNo FROM TAD006 WHERE CustNo = ")).value(Variant(unit)).sql(QStringLiteral(")"));
        form->GetRule()->Query(related, false, true);
        return;
    }
    // The address and work record tables name the unit ExteriorUnitNo, the others CustNo. The same
    // field is the filter and the default value of a new row.
    const QString field = page == Addresses || page == Work ? QStringLiteral("ExteriorUnitNo") : QStringLiteral("CustNo");
    form->ClearDefaultValues();
    form->AddDefaultValue(field, Variant(unit));
    if (auto* rows = qobject_cast<TUnitRowsForm*>(form)) {
        rows->SetUnitNo(unit);
    } else {
        form->QueryByDefaults();
    }
    // A work record may be entered for another unit than the one shown.
    if (page != Work) form->DisableDefaultControls();
    RefreshChildFormActions();
}

void TCustomerInfoWindow::RefreshChildFormActions()
{
    const bool any = m_host.datasetResult.Active() && !m_host.datasetResult.IsEmpty();
    const bool own = m_host.CurrentUnitIsOwn();
    for (const auto& entry : m_forms) {
        const int page = entry.first;
        TvqBaseCustomizeTableForm* form = entry.second;
        if (page == Related) continue;
        const Remembered& r = m_remembered[page];
        // Each call starts from the remembered state, so an override does not stick. With append
        // hidden and tag 7, a managed unit shows it under TagNoRightNeeded; moving on to another
        // unit restores tag 7 and hides it again. An empty list hides both actions in either case.
        const auto apply = [&](const char* name, bool visible, int tag) {
            TAction* a = form->Action(QLatin1String(name));
            if (!a) return;
            a->setTag(own ? TagNoRightNeeded : tag);
            a->setVisible(any && (own || visible));
        };
        apply("actAppend", r.append, r.appendTag);
        apply("actEdit", r.edit, r.editTag);
    }
}

// On the related page only append, delete and the column chooser stay enabled; on the values page
// none of these six; elsewhere all of them. It must run after each page change.
void TCustomerInfoWindow::bindToolButtons()
{
    const int page = PageControl1->currentIndex();
    const bool related = page == Related;
    TBtnEdit->setEnabled(!related && page != Values);
    TBtnOk->setEnabled(!related && page != Values);
    TBtnCancel->setEnabled(!related && page != Values);
    TBtnAppend->setEnabled(page != Values);
    TBtnDelete->setEnabled(page != Values);
    ToolButton11->setEnabled(page != Values);
}

void TCustomerInfoWindow::run(const char* action)
{
    // A page without a form, or a form without the named action, is passed over silently.
    TvqBaseCustomizeTableForm* form = PageForm(PageControl1->currentIndex());
    if (!form) return;
    if (TAction* a = form->Action(QLatin1String(action))) a->Execute();
}

QString TCustomerInfoWindow::chooseEmployeeDialog()
{
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("设置关联人"));
    auto* form = new QFormLayout(&dialog);
    auto* emp = new TvqLookUpComboBox2(&dialog);
    emp->setObjectName(QStringLiteral("Emp"));
    emp->setDispatchCode(QStringLiteral("TAF074"));
    form->addRow(QStringLiteral("关联人:"), emp);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    dialog.resize(360, 125);
    // Cancelling and confirming without a choice both give an empty text, which the caller treats
    // as nothing to do.
    return dialog.exec() == QDialog::Accepted ? emp->Value().trimmed() : QString();
}

void TCustomerInfoWindow::ActSetEmpExecute()
{
    TvqDM* dm = m_host.DataModule();
    // The unit is tested before the question, so no employee is asked for when there is nothing to
    // link. If LinkUnits throws, both the success message and the new query are skipped.
    if (!dm || m_unit.isEmpty()) return;
    const QString emp = ChooseEmployee ? ChooseEmployee() : chooseEmployeeDialog();
    if (emp.isEmpty()) return;
    TTAD006Rule::LinkUnits(dm->DBConn, emp, {m_unit}, dm->LoginInfo.HandlerNo);
    m_host.MessageBox(this, QStringLiteral("设置成功"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    showPage(Related);
}

void TCustomerInfoWindow::ActDelEmpExecute()
{
    TvqDM* dm = m_host.DataModule();
    TvqBaseCustomizeTableForm* form = PageForm(Related);
    // Needs a current row on the related page, since its EmpNo names the employee. The question
    // starts on its second button, so pressing Enter cancels.
    if (!dm || !form || m_unit.isEmpty() || !form->datasetResult.Active() || form->datasetResult.IsEmpty()) return;
    if (m_host.MessageBox(this, QStringLiteral("确定要删除当前记录吗？"), QStringLiteral("提示"),
                          MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK)
        return;
    // Only the link between this employee and this unit is passed on for removal; the embedded
    // form's own delete is not used. showPage then queries the page again so the row disappears.
    TTAD006Rule::UnlinkUnits(dm->DBConn, fieldText(form->datasetResult, QStringLiteral("EmpNo")), {m_unit});
    m_host.MessageBox(this, QStringLiteral("设置成功"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    showPage(Related);
}

} // namespace orvia::modules::customers
