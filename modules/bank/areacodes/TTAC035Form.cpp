#include "modules/bank/areacodes/TTAC035Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/bank/areacodes/TAreaCodeImport.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvia::modules::bank {

TTAC035Form::TTAC035Form(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TTAC035Form"));
    setCaption(QStringLiteral("工行地区编码设置"));
    auto* column = new QVBoxLayout(ClientArea());
    column->setContentsMargins(4, 4, 4, 4);
    auto* row = new QHBoxLayout;
    const auto edit = [&](const char* name, const char* caption) {
        row->addWidget(new QLabel(QString::fromUtf8(caption), ClientArea()));
        auto* e = new QLineEdit(ClientArea());
        e->setObjectName(QString::fromLatin1(name));
        row->addWidget(e);
        return e;
    };
    Area = edit("Area", "地区编码:");
    Province = edit("Province", "省份:");
    City = edit("City", "城市:");
    AreaActions = new TActionList(this, QStringLiteral("AreaActions"));
    for (const auto& [name, caption] : {std::pair{"actQuery", "查询"}, {"actImport", "导入"}}) {
        auto* b = new TToolButton(ClientArea());
        b->setDefaultAction(AreaActions->addAction(QString::fromLatin1(name), QString::fromUtf8(caption)));
        row->addWidget(b);
    }
    row->addStretch(1);
    column->addLayout(row);
    AreaActions->findAction(QStringLiteral("actQuery"))->OnExecute = [this](TAction*) { Query(); };
    TAction* import = AreaActions->findAction(QStringLiteral("actImport"));
    import->setToolTip(QStringLiteral("导入工行区域代码"));
    import->OnExecute = [this](TAction*) { importFile(); };
    m_source = new TDataSource(this);
    m_source->setDataSet(&datasetResult);
    m_source->AutoEdit = false;
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("gridResult"));
    m_grid->SetDataSource(m_source);
    m_grid->SetReadOnly(true);
    m_grid->SetRowSelect(true);
    column->addWidget(m_grid, 1);
    ChooseOpenPath = [this] { return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("*.XML (*.XML *.xml)")); };
}

TTAC035Form::~TTAC035Form() { m_grid->SetDataSource(nullptr); }

void TTAC035Form::FormShow()
{
    TvqStandardForm::FormShow();
    if (DataModule()) Query();
}

void TTAC035Form::Query()
{
    // A code finds every code holding it, whatever the province and city say.
    QString where = QStringLiteral("1=1");
    std::vector<std::pair<QString, QString>> values;
    const QString area = Area->text().trimmed(), province = Province->text().trimmed(), city = City->text().trimmed();
    if (!area.isEmpty()) {
        where += QStringLiteral(" AND AreaNo LIKE :Area");
        values.emplace_back(QStringLiteral("Area"), u'%' + area + u'%');
    } else {
        if (!province.isEmpty()) {
            where += QStringLiteral(" AND ProvinceName LIKE :Province");
            values.emplace_back(QStringLiteral("Province"), u'%' + province + u'%');
        }
        if (!city.isEmpty()) {
            where += QStringLiteral(" AND CityName LIKE :City");
            values.emplace_back(QStringLiteral("City"), u'%' + city + u'%');
        }
    }
    datasetResult.Close();
    datasetResult.SetConnection(&DataModule()->DBConn);
    datasetResult.SetCommandText(QStringLiteral("SELECT ID, AreaNo, ProvinceName, CityName FROM TAC035 WHERE ") + where +
                                 QStringLiteral(" ORDER BY ProvinceName, CityName"));
    for (const auto& [name, value] : values) datasetResult.Parameters().ParamByName(name).SetValue(Variant(value));
    datasetResult.Open();
    SetDisplayLabels(datasetResult, QStringLiteral("TAC035"));
    datasetResult.FieldByName(QStringLiteral("ID")).SetVisible(false);
    m_grid->Columns().RebuildFromFields(datasetResult);
}

void TTAC035Form::importFile()
{
    const bool filled = !bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ID FROM TAC035 WHERE ID = (SELECT MIN(ID) FROM TAC035)"))->Eof();
    if (filled && MessageBox(this, QStringLiteral("是否重新导入"), QStringLiteral("提示"), MB_OKCANCEL) != IDOK) return;
    const QString path = ChooseOpenPath();
    if (path.isEmpty()) return;
    QFile file(path);
    try {
        if (!file.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("不能读取文件“%1”！").arg(path));
        const int stored = TAreaCodeImport(DataModule()->DBConn).Import(file.readAll());
        ShowMessage(QStringLiteral("已导入%1个地区编码。").arg(stored));
    } catch (const Exception& e) {
        ShowMessage(e.message());
    }
    Query();
}

} // namespace orvia::modules::bank
