#include "modules/system/config/TControlTypeDlg.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvia::modules::system {

TControlTypeDlg::TControlTypeDlg(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("ControlTypeDlg"));
    new QVBoxLayout(ClientArea());
    ControlState = new QButtonGroup(this);
    ControlState->setObjectName(QStringLiteral("ControlState"));
    BtnOk = AddButton(QStringLiteral("BtnOk"), QStringLiteral("确定"));
    connect(BtnOk, &QPushButton::clicked, this, [this] {
        if (SaveControlType()) setModalResult(mrOk);
    });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    Initialize();
}

bool TControlTypeDlg::Load(const QString& functionNo)
{
    TvqDM* dm = DataModule();
    if (!dm) return false;
    m_function = functionNo;
    TADODataSet ds;
    ds.SetConnection(&dm->DBConn);
    ds.SetCommandText(QStringLiteral("SELECT FunctionName, ContlTypeProjList, ISNULL(StartType, 0) AS StartType FROM TAS115 "
                                     "WHERE FunctionNo = %1")
                          .arg(sql::quotedLiteral(functionNo)));
    ds.Open();
    if (ds.IsEmpty()) return false;
    const QString modes = ds.FieldByName(QStringLiteral("ContlTypeProjList")).AsString().trimmed();
    if (modes.isEmpty()) return false;
    setCaption(ds.FieldByName(QStringLiteral("FunctionName")).AsString() + QStringLiteral("_控制方式选择窗"));
    static const QString numerals = QStringLiteral("一二三四五六七八九");
    const QStringList items = modes.split(u'|');
    const int chosen = ds.FieldByName(QStringLiteral("StartType")).AsInteger();
    for (int i = 0; i < items.size(); ++i) {
        const QString head = i < numerals.size() ? QStringLiteral("方式") + numerals.at(i) + u':' : QStringLiteral("方式:");
        auto* choice = new QRadioButton(head + items.at(i), ClientArea());
        choice->setObjectName(QStringLiteral("ControlState%1").arg(i));
        choice->setMinimumHeight(50);
        ControlState->addButton(choice, i);
        ClientArea()->layout()->addWidget(choice);
        choice->setChecked(i == chosen);
    }
    return true;
}

bool TControlTypeDlg::ShowForFunction(const QString& functionNo) { return Load(functionNo) && ShowModal() == mrOk; }

bool TControlTypeDlg::SaveControlType()
{
    TvqDM* dm = DataModule();
    if (!dm || ControlState->checkedId() < 0) return false;
    try {
        SetFunctionStartType(dm->DBConn, m_function, ControlState->checkedId());
        SaveControlData(QStringLiteral("1"), dm->ProductNoList);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

} // namespace orvia::modules::system
