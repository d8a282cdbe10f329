#include "modules/system/config/TDataDictionaryForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/DBControls.h"

#include <QFormLayout>
#include <QLabel>

namespace orvia::modules::system {

namespace {

// Every row names its view, column and Chinese name; the first one missing
// stops the save, named by its column.
class TDataDicInputRule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;

protected:
    void BeforeSave() override
    {
        TDatasetInfo* master = GetDatasetInfo(DatasetKind::Master);
        if (!master || SaveMode == SaveModes::Delete) return;
        for (const char* field : {"ViewName", "FieldName", "FieldChsName"})
            if (master->DataSet->FieldByName(QString::fromLatin1(field)).AsString().trimmed().isEmpty())
                throw EDatabaseError(QString::fromLatin1(field));
    }
};

} // namespace

TBillFormDescriptor TDataDictionaryForm::Describe()
{
    TBillFormDescriptor d;
    d.KeyField = QStringLiteral("ID");
    d.BillNoField = QStringLiteral("ID");
    d.Master = {QStringLiteral("TAS005"), QStringLiteral("SELECT ID, ViewName, FieldName, FieldChsName FROM TAS005"),
                QStringLiteral("ViewName,FieldName,FieldChsName"), QStringLiteral("ViewName, FieldName")};
    return d;
}

TDataDictionaryForm::TDataDictionaryForm(QWidget* parent) : TvqBaseInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("DataDictionary"));
    setWindowTitle(QStringLiteral("数据字典维护"));
    cbViewName = new TDBComboBox(panSingleTable());
    cbViewName->setObjectName(QStringLiteral("cbViewName"));
    cbViewName->setDataSource(DataSourceMaster());
    cbViewName->setDataField(QStringLiteral("ViewName"));
    auto* label = new QLabel(QStringLiteral("视图名称"), panSingleTable());
    label->setObjectName(QStringLiteral("labViewName"));
    static_cast<QFormLayout*>(panSingleTable()->layout())->addRow(label, cbViewName);
    MasterEdit(QStringLiteral("FieldName"), QStringLiteral("字段英文"));
    MasterEdit(QStringLiteral("FieldChsName"), QStringLiteral("字段中文"));
}

std::unique_ptr<TRule> TDataDictionaryForm::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    return std::make_unique<TDataDicInputRule>(dm->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

QString TDataDictionaryForm::GetDefaultCondition() const
{
    if (m_views.isEmpty()) return QStringLiteral("1=2");
    QStringList quoted;
    for (const QString& v : m_views) quoted << sql::quotedLiteral(v);
    return QStringLiteral("ViewName in (%1)").arg(quoted.join(u','));
}

void TDataDictionaryForm::SetViews(const QString& views)
{
    m_views.clear();
    for (const QString& v : views.split(u',', Qt::SkipEmptyParts))
        if (!v.trimmed().isEmpty()) m_views << v.trimmed();
    cbViewName->setItems(m_views);
    Query();
}

void TDataDictionaryForm::SetFormState(uint8_t state)
{
    TvqBaseInputForm::SetFormState(state);
    // An existing row keeps its view.
    cbViewName->setEnabled(state == FormStates::Append);
}

} // namespace orvia::modules::system
