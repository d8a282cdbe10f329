#include "modules/customers/information/TCustomerInfoWindow.h"

#include "framework/forms/input/TInputGridList.h"
#include "modules/customers/information/TTAD035Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "modules/customers/information/TExteriorUnitDynamicControl.h"
#include "modules/customers/links/TTAD006Form.h"
#include "modules/customers/links/TTAD006Rule.h"
#include "modules/customers/rows/TUnitRowsForms.h"
#include "modules/customers/units/TTAF071Form.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia::modules::customers {

namespace {

struct PageOf {
    const char* sheet;
    const char* caption;
    const QMetaObject* form;
    const char* name;
    const char* kind; // the table whose object the embedded form works on
};
const PageOf Pages[] = {
    {"TAD035Sheet", "基本信息", &TTAD035Form::staticMetaObject, "TTAD035Form", "TAD035"},
    {"TBD030Sheet", "单位地址", &TTBD030_ExForm::staticMetaObject, "TTBD030Form", "TBD030"},
    {"TAD003Sheet", "客户部门", &TTAD003_ExForm::staticMetaObject, "TTAD003Form", "TAD003"},
    {"TAD007Sheet", "客户人员", &TTAD007_ExForm::staticMetaObject, "TTAD007_Form", "TAD007"},
    {"TAF074Sheet", "关联人", &TTAD006Form::staticMetaObject, "TAF074", "TAD006"},
    {"MessageSheet", "外部信息", nullptr, nullptr, nullptr},
};

QPushButton* toolButton(QWidget* parent, QHBoxLayout* layout, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QLatin1String(name));
    layout->addWidget(b);
    return b;
}

} // namespace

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
    for (const PageOf& p : Pages) {
        auto* sheet = new QWidget(PageControl1);
        sheet->setObjectName(QLatin1String(p.sheet));
        new QVBoxLayout(sheet);
        PageControl1->addTab(sheet, QString::fromUtf8(p.caption));
    }
    layout->addWidget(PageControl1, 1);

    connect(prior, &QPushButton::clicked, this, [this] {
        if (m_host.datasetResult.Active()) m_host.datasetResult.Prior();
    });
    connect(next, &QPushButton::clicked, this, [this] {
        if (m_host.datasetResult.Active()) m_host.datasetResult.Next();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    connect(CAUnitNmExand, &QLineEdit::textChanged, this, [this](const QString& text) { m_host.ApplyNameFilter(text); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        if (!isVisible()) return;
        showPage(page);
        // The field list shows the hidden columns of the page's current row.
        if (TvqBaseCustomizeTableForm* form = page == Values ? nullptr : PageForm(page); form && m_host.DataModule())
            m_host.DataModule()->LoadParamXML(TInputGridList::ListXml(form->objectName(), *form->ResultGrid()));
        bindToolButtons();
    });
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
    if (!withFields && PageControl1->currentIndex() == Values) PageControl1->setCurrentIndex(Addresses);
}

void TCustomerInfoWindow::FollowList()
{
    if (!isVisible()) return;
    showPage(PageControl1->currentIndex());
    bindToolButtons();
}

void TCustomerInfoWindow::SetNameFilter(const QString& text)
{
    if (CAUnitNmExand->text() == text) return;
    const QSignalBlocker quiet(CAUnitNmExand);
    CAUnitNmExand->setText(text);
}

TvqBaseCustomizeTableForm* TCustomerInfoWindow::PageForm(int page)
{
    ensurePage(page);
    const auto it = m_forms.find(page);
    return it == m_forms.end() ? nullptr : it->second;
}

void TCustomerInfoWindow::ensurePage(int page)
{
    if (page < 0 || page >= int(std::size(Pages)) || m_forms.count(page) || (page == Values && m_values)) return;
    QWidget* sheet = PageControl1->widget(page);
    TvqDM* dm = m_host.DataModule();
    if (!dm) return;
    if (page == Values) {
        m_values = new TExteriorUnitDynamicControl(dm->DBConn, TDynamicFieldTables::Units(), sheet);
        m_values->setObjectName(QStringLiteral("MessageValues"));
        m_values->SetReadOnly(true);
        sheet->layout()->addWidget(m_values);
        return;
    }
    const PageOf& p = Pages[page];
    TvqBaseCustomizeTableForm* form = m_host.CreateChildForm(*p.form, sheet, QLatin1String(p.name), false, QLatin1String(p.name),
                                                             dm->GetObjectNoOfBillKind(QLatin1String(p.kind)));
    if (!form) return;
    m_forms[page] = form;
    Remembered r;
    if (TAction* a = form->Action(QStringLiteral("actAppend"))) r.append = a->isVisible(), r.appendTag = a->Tag();
    if (TAction* a = form->Action(QStringLiteral("actEdit"))) r.edit = a->isVisible(), r.editTag = a->Tag();
    m_remembered[page] = r;
    // The page lists the customer's rows whatever their use state.
    for (const char* filter : {"actSX", "actNX", "actAll"})
        if (TAction* a = form->Action(QLatin1String(filter))) a->setVisible(false);
    // The page's own customer column says nothing here.
    for (const char* hidden : {"ExteriorUnitNm", "CustNm", "CustName", "StopUseState"})
        if (TField* f = form->datasetResult.FindField(QLatin1String(hidden))) f->SetVisible(false);
}

void TCustomerInfoWindow::showPage(int page)
{
    TADODataSet& list = m_host.datasetResult;
    const bool any = list.Active() && !list.IsEmpty();
    m_unit = any ? fieldText(list, QStringLiteral("CAUnitNo")) : QString();
    UnitName->setText(any ? fieldText(list, QStringLiteral("CAUnitNm")) : QString());
    ensurePage(page);
    if (page == Values) {
        if (m_values) {
            m_values->OwnerNo = m_unit;
            m_values->ShowValues(false, 1);
        }
        return;
    }
    TvqBaseCustomizeTableForm* form = PageForm(page);
    if (!form) return;
    const QString unit = m_unit.isEmpty() ? QStringLiteral("-1") : m_unit;
    const QString field = page == Addresses ? QStringLiteral("ExteriorUnitNo") : QStringLiteral("CustNo");
    form->ClearDefaultValues();
    form->AddDefaultValue(field, Variant(unit));
    if (auto* rows = qobject_cast<TUnitRowsForm*>(form)) {
        rows->SetUnitNo(unit);
    } else {
        form->QueryByDefaults();
    }
    form->DisableDefaultControls();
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
    return dialog.exec() == QDialog::Accepted ? emp->Value().trimmed() : QString();
}

void TCustomerInfoWindow::ActSetEmpExecute()
{
    TvqDM* dm = m_host.DataModule();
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
    if (!dm || !form || m_unit.isEmpty() || !form->datasetResult.Active() || form->datasetResult.IsEmpty()) return;
    if (m_host.MessageBox(this, QStringLiteral("确定要删除当前记录吗？"), QStringLiteral("提示"),
                          MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK)
        return;
    TTAD006Rule::UnlinkUnits(dm->DBConn, fieldText(form->datasetResult, QStringLiteral("EmpNo")), {m_unit});
    m_host.MessageBox(this, QStringLiteral("设置成功"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    showPage(Related);
}

} // namespace orvia::modules::customers
