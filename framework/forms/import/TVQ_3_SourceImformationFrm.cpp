/*
 * Shows in a read-only grid which outside origins one record came from: the constructor ties the
 * grid to DataSetSource once, and ShowSource refills that set for each number and kind asked for.
 */
#include "framework/forms/import/TVQ_3_SourceImformationFrm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QPushButton>

namespace orvia {

TVQ_3_SourceImformationFrm::TVQ_3_SourceImformationFrm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("VQ_3_SourceImformationFrm"));
    setCaption(QStringLiteral("数据来源信息窗"));
    resize(560, 300);
    auto* layout = new QVBoxLayout(this);
    GridSource = new TDBGrid(this);
    GridSource->setObjectName(QStringLiteral("GridSource"));
    GridSource->SetReadOnly(true);
    GridSource->SetRowSelect(true);
    GridSource->SetDataSet(&DataSetSource);
    layout->addWidget(GridSource);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnClose = new QPushButton(QStringLiteral("关闭"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
}

void TVQ_3_SourceImformationFrm::ShowSource(const QString& number, const QString& kind)
{
    // Connection, command text and parameters are changed on a closed set, so the same window can
    // be asked for another record.
    DataSetSource.Close();
    // Without a data module the set keeps whatever connection it already had.
    if (DataModule()) DataSetSource.SetConnection(&DataModule()->DBConn);
    // Never the password columns: the window shows where the record came from, not how to log in there.
    DataSetSource.SetCommandText(
        QStringLiteral("SELECT DataOriginNo, DataOriginServiceName, DataOriginSuiteNmName, StopUseState FROM TAF340 "
                       "WHERE DataOriginNo IN (SELECT DataOriginNo FROM TAF341 WHERE WithinNo = :No AND BasedKind = :Kind)"));
    // The parameters are looked up by name, so the command text that declares :No and :Kind has to
    // be set before this.
    DataSetSource.Parameters().ParamByName(QStringLiteral("No")).SetValue(number);
    DataSetSource.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(kind);
    DataSetSource.Open();
    const std::pair<const char*, const char*> labels[] = {
        {"DataOriginNo", "编码"}, {"DataOriginServiceName", "服务器名"}, {"DataOriginSuiteNmName", "账套名"}, {"StopUseState", "启用状态"}};
    // Runs after Open, when the columns are known; FindField lets a missing column pass without a
    // caption instead of raising.
    for (const auto& [field, label] : labels)
        if (TField* f = DataSetSource.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf8(label));
}

} // namespace orvia
