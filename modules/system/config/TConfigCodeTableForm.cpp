#include "modules/system/config/TConfigCodeTableForm.h"

#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>

namespace orvia::modules::system {

namespace {

class TCodeTableRule : public TDescribedRule {
public:
    TCodeTableRule(TADOConnection& connection, const TBillFormDescriptor& d, TADODataSet* master, TADODataSet* list,
                   TCodeTableChecks checks)
        : TDescribedRule(connection, d, master, nullptr, list), m_checks(std::move(checks))
    {
    }

    void AppendSave() override
    {
        TDatasetInfo* master = GetDatasetInfo(DatasetKind::Master);
        if (m_checks.StartsInUse && master && master->DataSet)
            if (TField* f = master->DataSet->FindField(QStringLiteral("StopUseState"))) {
                if (master->DataSet->State() == dsBrowse) master->DataSet->Edit();
                f->SetValue(true);
            }
        TDescribedRule::AppendSave();
    }

protected:
    void BeforeSave() override
    {
        TDatasetInfo* master = GetDatasetInfo(DatasetKind::Master);
        if (!master || !master->DataSet) return;
        const bool deleting = SaveMode == SaveModes::Delete;
        if (!m_checks.Required.isEmpty() && (!deleting || m_checks.RequiredOnDelete))
            checks::CheckRequiredFields(*master->DataSet, m_checks.Required);
        if (!m_checks.Unique.isEmpty() && !deleting) CheckUniqueFields(m_checks.Unique);
        TDescribedRule::BeforeSave();
    }

private:
    TCodeTableChecks m_checks;
};

} // namespace

TConfigCodeTableForm::TConfigCodeTableForm(const TBillFormDescriptor& descriptor, TCodeTableChecks checks, QWidget* parent)
    : TvqBaseCustomizeTableForm(descriptor, parent), m_checks(std::move(checks))
{
    m_strip = new QWidget(ClientArea());
    m_strip->setObjectName(QStringLiteral("panCondition"));
    m_stripLayout = new QHBoxLayout(m_strip);
    m_stripLayout->setContentsMargins(4, 2, 4, 2);
    m_stripLayout->addStretch(1);
    btnQuery = new QPushButton(QStringLiteral("查询"), m_strip);
    btnQuery->setObjectName(QStringLiteral("btnQuery"));
    m_stripLayout->addWidget(btnQuery);
    connect(btnQuery, &QPushButton::clicked, this, [this] { Query(); });
    auto* layout = qobject_cast<QBoxLayout*>(ClientArea()->layout());
    QWidget* split = ClientArea()->findChild<QSplitter*>(QStringLiteral("splitMain"));
    if (layout) layout->insertWidget(split ? layout->indexOf(split) : 0, m_strip);
    m_strip->hide(); // shown with its first box
}

QLineEdit* TConfigCodeTableForm::AddConditionBox(const QString& name, const QString& caption)
{
    auto* label = new QLabel(caption, m_strip);
    auto* box = new QLineEdit(m_strip);
    box->setObjectName(name);
    label->setBuddy(box);
    const int at = m_stripLayout->count() - 2; // before the stretch and the button
    m_stripLayout->insertWidget(at, label);
    m_stripLayout->insertWidget(at + 1, box);
    connect(box, &QLineEdit::returnPressed, this, [this] { Query(); });
    m_strip->show();
    return box;
}

std::unique_ptr<TRule> TConfigCodeTableForm::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    return std::make_unique<TCodeTableRule>(dm->DBConn, Descriptor(), &datasetMaster, &datasetResult, m_checks);
}

void TConfigCodeTableForm::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    if (m_checks.StartsInUse)
        if (TField* f = datasetMaster.FindField(QStringLiteral("StopUseState"))) f->SetValue(true);
}

void TConfigCodeTableForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster && &dataSet != &datasetResult) return;
    if (!DictionaryName.isEmpty()) SetDisplayLabels(dataSet, DictionaryName);
    // Fields the dictionary does not name keep the window's own captions.
    for (auto it = Labels.cbegin(); it != Labels.cend(); ++it)
        if (TField* f = dataSet.FindField(it.key()); f && f->DisplayLabel() == f->FieldName()) f->SetDisplayLabel(it.value());
}

} // namespace orvia::modules::system
