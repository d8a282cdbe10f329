#include "modules/products/purchase/TTAF086Form.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/purchase/TTAF086Rule.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/grid/DBGrid.h"

#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

namespace orvia::modules::products {

TBillFormDescriptor TTAF086Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAF086");
    d.KeyField = d.BillNoField = QStringLiteral("StockClsNo");
    d.Master = {QStringLiteral("TAF086"), QStringLiteral("SELECT * FROM TAF086"), QStringLiteral("StockClsNo,StockClsName,StockClsCode"),
                QStringLiteral("StockClsNo")};
    return d;
}

TTAF086Form::TTAF086Form(QWidget* parent)
    : TGoodsCodeForm(Describe(), QStringLiteral("TAF086"),
                     {{"StockClsNo", "采购分类编码"}, {"StockClsName", "采购分类名称"}, {"StockClsCode", "采购分类简称"}}, parent)
{
    setObjectName(QStringLiteral("TAF086Form"));
    setWindowTitle(QStringLiteral("采购分类设置"));
    MasterEdit(QStringLiteral("StockClsNo"), QStringLiteral("采购分类编码"))->setReadOnly(true);
    MasterEdit(QStringLiteral("StockClsName"), QStringLiteral("采购分类名称"));
    MasterEdit(QStringLiteral("StockClsCode"), QStringLiteral("采购分类简称"));
    if (auto* split = ClientArea()->findChild<QSplitter*>(QStringLiteral("splitMain"))) {
        auto* sides = new QSplitter(Qt::Horizontal, ClientArea());
        auto* right = new QWidget(sides);
        auto* layout = new QVBoxLayout(right);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new QLabel(QStringLiteral("分类人员"), right));
        m_dutySource.setDataSet(&DataSetTAF074);
        DBGridEhTAF074 = new TDBGrid(right);
        DBGridEhTAF074->setObjectName(QStringLiteral("DBGridEhTAF074"));
        DBGridEhTAF074->SetDataSource(&m_dutySource);
        layout->addWidget(DBGridEhTAF074, 1);
        layout->addWidget(new QLabel(QStringLiteral("商品"), right));
        m_productsSource.setDataSet(&DataSetTAF068);
        DBGridEhTAF068 = new TDBGrid(right);
        DBGridEhTAF068->setObjectName(QStringLiteral("DBGridEhTAF068"));
        DBGridEhTAF068->SetDataSource(&m_productsSource);
        layout->addWidget(DBGridEhTAF068, 2);
        auto* outer = static_cast<QVBoxLayout*>(ClientArea()->layout());
        outer->replaceWidget(split, sides);
        outer->setStretchFactor(sides, 1);
        sides->addWidget(split);
        sides->addWidget(right);
    }
    datasetResult.AfterScroll.add([this](TDataSet&) {
        if (datasetResult.Active() && !datasetResult.IsEmpty()) LoadProducts(fieldText(datasetResult, QStringLiteral("StockClsNo")));
    });
}

TTAF086Rule* TTAF086Form::rule() const { return static_cast<TTAF086Rule*>(GetRule()); }

std::unique_ptr<TRule> TTAF086Form::CreateRule()
{
    return std::make_unique<TTAF086Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

void TTAF086Form::LoadProducts(const QString& stockClsNo)
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    const QString cls = sql::quotedLiteral(stockClsNo);
    const QString condition = stockClsNo == u"-1"   ? QStringLiteral("1=1")
                              : stockClsNo == u"-2" ? QStringLiteral("PrdWithinNo NOT IN (SELECT PrdWithinNo FROM TAF088)")
                                                    : QStringLiteral("PrdWithinNo IN (SELECT PrdWithinNo FROM TAF088 WHERE StockClsNo = %1)").arg(cls);
    DataSetTAF068.Close();
    DataSetTAF068.SetConnection(&dm->DBConn);
    DataSetTAF068.SetCommandText(QStringLiteral("SELECT PrdWithinNo, PrdCode, PrdNm, BrdClsName, PrdBrdNm, ClsName FROM VAF068 WHERE %1 "
                                                "ORDER BY PrdWithinNo")
                                     .arg(condition));
    DataSetTAF068.Open();
    SetDisplayLabels(DataSetTAF068, QStringLiteral("VAF068"));
    DataSetTAF074.Close();
    DataSetTAF074.SetConnection(&dm->DBConn);
    DataSetTAF074.SetCommandText(
        QStringLiteral("SELECT EmpNo, EmpNm FROM TAF074 WHERE EmpNo IN (SELECT DutyManNo FROM TAF087 WHERE StockClsNo = %1) ORDER BY EmpNo").arg(cls));
    DataSetTAF074.Open();
    DataSetTAF074.FieldByName(QStringLiteral("EmpNm")).SetDisplayLabel(QStringLiteral("姓名"));
    DataSetTAF074.FieldByName(QStringLiteral("EmpNo")).SetVisible(false);
}

} // namespace orvia::modules::products
