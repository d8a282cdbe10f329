#include "modules/statements/openings/TTCC025Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QDateEdit>
#include <QSignalBlocker>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::statements {

namespace {
const QString Tip = QStringLiteral("提示");
}

TTCC025Form::TTCC025Form(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TTCC025Form"));
    setCaption(QStringLiteral("辅助核算项目期初录入"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("公司名称:"), this));
    ComNoBox = new TvqLookUpComboBox2(this);
    ComNoBox->setObjectName(QStringLiteral("ComNoBox"));
    ComNoBox->setDispatchCode(QStringLiteral("TAF022_1"));
    ComNoBox->setFilter(QStringLiteral("StopUseState=1"));
    ComNoBox->setFiltered(true);
    top->addWidget(ComNoBox, 1);
    top->addWidget(new QLabel(QStringLiteral("年月:"), this));
    YearMonth = new QDateEdit(this);
    YearMonth->setObjectName(QStringLiteral("YearMonth"));
    YearMonth->setDisplayFormat(QStringLiteral("yyyy年MM月"));
    top->addWidget(YearMonth);
    VYearMonth = new QLabel(this);
    VYearMonth->setObjectName(QStringLiteral("VYearMonth"));
    VWorkOutMan = new QLabel(this);
    VWorkOutMan->setObjectName(QStringLiteral("VWorkOutMan"));
    top->addWidget(VYearMonth);
    top->addWidget(VWorkOutMan);
    m_edit = new QPushButton(QStringLiteral("修改"), this);
    m_edit->setObjectName(QStringLiteral("btnEdit"));
    m_save = new QPushButton(QStringLiteral("保存"), this);
    m_save->setObjectName(QStringLiteral("btnSave"));
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* b : {m_edit, m_save, m_cancel}) top->addWidget(b);
    layout->addLayout(top);
    MasterGrid = new TDBGrid(this);
    MasterGrid->setObjectName(QStringLiteral("MasterGrid"));
    layout->addWidget(MasterGrid, 1);
    layout->addWidget(new QLabel(QStringLiteral("非末级科目：系统自动汇总    末级科目：用户直接录入"), this));
    connect(m_edit, &QPushButton::clicked, this, [this] { Edit(); });
    connect(m_save, &QPushButton::clicked, this, [this] { Post(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(ComNoBox, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        if (!m_editing) LoadCompany(ComNoBox->Value());
    });
    setEditing(false);
    Initialize();
}

TTCC025Form::~TTCC025Form() { m_links.clear(); }

void TTCC025Form::FormShow()
{
    TvqRootForm::FormShow();
    if (!m_rule && DataModule()) m_rule = std::make_unique<TTCC025Rule>(DataModule()->DBConn);
    if (ComNoBox->Value().trimmed().isEmpty()) ComNoBox->SelectFirstLimitID();
    if (!Rows.Active()) LoadCompany(ComNoBox->Value());
}

void TTCC025Form::LoadCompany(const QString& comNo)
{
    if (!DataModule()) return;
    if (!m_rule) m_rule = std::make_unique<TTCC025Rule>(DataModule()->DBConn);
    m_company = comNo.trimmed();
    if (ComNoBox->Value().trimmed() != m_company) {
        const QSignalBlocker quiet(ComNoBox);
        ComNoBox->SetValue(m_company);
    }
    m_links.clear();
    m_rule->Load(m_company, Rows);
    MasterGrid->SetDataSet(&Rows);
    const std::pair<const char*, const char*> shown[] = {{"CalcProjName", "核算项目"},      {"SubjectCode", "科目编码"},
                                                         {"SubjectName", "科目名称"},       {"JDOrientation2", "方向"},
                                                         {"StartDebitAddup", "期初累计借方"}, {"StartLendAddup", "期初累计贷方"},
                                                         {"StartBalance2", "期初余额"}};
    for (int i = 0; i < MasterGrid->Columns().Count(); ++i) {
        TColumn& c = MasterGrid->Columns()[i];
        c.SetVisible(false);
        for (const auto& [field, title] : shown)
            if (c.FieldName() == QLatin1String(field)) {
                c.SetVisible(true);
                c.SetTitle(QString::fromUtf8(title));
                c.SetReadOnly(QByteArray(field) != "StartDebitAddup" && QByteArray(field) != "StartLendAddup");
            }
    }
    const auto [month, preparer] = m_rule->StoredMonth(comNo);
    VYearMonth->setText(month.isValid() ? month.toString(QStringLiteral("yyyy年MM月")) : QString());
    VWorkOutMan->setText(preparer.isEmpty() ? QString() : QStringLiteral("编制人:") + preparer);
    // A parent's figures are its leaves': typed over, they come back; a leaf's move its parents.
    for (const char* field : {"StartDebitAddup", "StartLendAddup"})
        m_links.push_back(Rows.FieldByName(QString::fromLatin1(field)).OnChange.connect([this](TField&) {
            if (m_rolling) return;
            m_rolling = true;
            if (Rows.State() != dsBrowse) Rows.Post();
            TTCC025Rule::RollUp(Rows);
            m_rolling = false;
        }));
}

void TTCC025Form::setEditing(bool on)
{
    m_editing = on;
    MasterGrid->SetReadOnly(!on);
    ComNoBox->setEnabled(!on);
    YearMonth->setVisible(on);
    VYearMonth->setVisible(!on);
    m_edit->setEnabled(!on);
    m_save->setEnabled(on);
    m_cancel->setEnabled(on);
}

bool TTCC025Form::Edit()
{
    if (!m_rule || m_editing) return false;
    if (!Rows.Active() || Rows.IsEmpty()) {
        MessageBox(this, QStringLiteral("该公司没有需要录入期初的辅助核算项目。"), Tip, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    const QString company = m_company;
    const auto [stored, preparer] = m_rule->StoredMonth(company);
    YearMonth->setDate(stored.isValid() ? stored : m_rule->FirstMonth(company));
    VWorkOutMan->setText(QStringLiteral("编制人:") + (stored.isValid() ? preparer : DataModule()->LoginInfo.HandlerNm));
    setEditing(true);
    return true;
}

bool TTCC025Form::Post()
{
    if (!m_rule || !m_editing) return false;
    const QDate month = YearMonth->date();
    if (!month.isValid()) {
        MessageBox(this, QStringLiteral("请选择期初年月。"), Tip, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    try {
        m_rule->Save(m_company, QDate(month.year(), month.month(), 1), Rows);
    } catch (const Exception& e) {
        // The entry stays as typed, so that it can be saved again once the cause is mended.
        MessageBox(this, QStringLiteral("辅助核算项目期初保存失败。\n") + e.message(), Tip, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    setEditing(false);
    LoadCompany(m_company);
    return true;
}

void TTCC025Form::Cancel()
{
    if (!m_editing) return;
    setEditing(false);
    LoadCompany(m_company);
}

} // namespace orvia::modules::statements
